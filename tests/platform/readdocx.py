#!/usr/bin/env python3
"""Prints what python-docx reads from a Word document as JSON: sections with
their orientation, size, margins, header and footer texts, the tables as grids
of cells (a merged cell repeats at every place it covers, with its origin; its
text, width, vertical and paragraph alignment) with their column widths, and
the body paragraphs with their style, alignment and keep settings."""
import json
import sys

import docx
from docx.enum.section import WD_ORIENT


def story_text(part):
    texts = [p.text for p in part.paragraphs]
    for table in part.tables:
        for row in table.rows:
            for cell in row.cells:
                texts.append(cell.text)
                for inner in cell.tables:
                    for inner_row in inner.rows:
                        texts.extend(c.text for c in inner_row.cells)
    return "\n".join(t for t in texts if t)


def name(value):
    # An enumeration member by its name; None where nothing is set.
    return None if value is None else str(value).split(" ")[0]


def points(length):
    return None if length is None else length.pt


def grid(table):
    # A merged cell repeats at every grid place it covers; its origin is the
    # first place it stands at.
    places = [list(row.cells) for row in table.rows]
    rows = []
    for r, row in enumerate(places):
        cells = []
        for c, cell in enumerate(row):
            origin = next([rr, cc] for rr in range(r + 1) for cc, other in enumerate(places[rr])
                          if other._tc is cell._tc)
            first = cell.paragraphs[0] if cell.paragraphs else None
            cells.append({"text": cell.text, "origin": origin, "width": points(cell.width),
                          "vertical": name(cell.vertical_alignment),
                          "alignment": name(first.alignment) if first is not None else None})
        rows.append(cells)
    return rows


def main():
    document = docx.Document(sys.argv[1])
    result = {"sections": [], "tables": [], "paragraphs": []}
    for section in document.sections:
        result["sections"].append({
            "orientation": "landscape" if section.orientation == WD_ORIENT.LANDSCAPE else "portrait",
            "width": section.page_width.pt if section.page_width else 0,
            "height": section.page_height.pt if section.page_height else 0,
            "margins": [points(section.top_margin), points(section.bottom_margin), points(section.left_margin),
                        points(section.right_margin)],
            "header_linked": section.header.is_linked_to_previous,
            "footer_linked": section.footer.is_linked_to_previous,
            "header": story_text(section.header),
            "footer": story_text(section.footer),
        })
    for table in document.tables:
        result["tables"].append(grid(table))
        result.setdefault("columns", []).append([points(column.width) for column in table.columns])
    for paragraph in document.paragraphs:
        result["paragraphs"].append({"style": paragraph.style.name if paragraph.style else "",
                                     "text": paragraph.text,
                                     "alignment": name(paragraph.alignment),
                                     "keep_with_next": paragraph.paragraph_format.keep_with_next,
                                     "keep_together": paragraph.paragraph_format.keep_together})
    json.dump(result, sys.stdout)


if __name__ == "__main__":
    main()
