#!/usr/bin/env python3
"""Prints what python-docx reads from a Word document as JSON: sections with
their orientation, header and footer texts, the tables as grids of cell texts
(a merged cell repeats its text, with its origin), and the body paragraphs."""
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
            cells.append({"text": cell.text, "origin": origin})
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
            "header_linked": section.header.is_linked_to_previous,
            "footer_linked": section.footer.is_linked_to_previous,
            "header": story_text(section.header),
            "footer": story_text(section.footer),
        })
    for table in document.tables:
        result["tables"].append(grid(table))
    for paragraph in document.paragraphs:
        result["paragraphs"].append({"style": paragraph.style.name if paragraph.style else "",
                                     "text": paragraph.text})
    json.dump(result, sys.stdout)


if __name__ == "__main__":
    main()
