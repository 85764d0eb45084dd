#!/usr/bin/env python3
"""Prints what python-docx reads from a Word document as JSON: sections with
their orientation, size, margins, header and footer texts, the tables as grids
of cells (a merged cell repeats at every place it covers, with its origin; its
text, width, vertical and paragraph alignment) with their column widths, and
the body paragraphs with their style, alignment and keep settings. With
--texts before the file name only the tables' texts, row by row."""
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
    # first place it stands at. The places are read once for the whole table
    # (reading them row by row reads the table again for every row).
    columns = len(table.columns)
    every = table._cells
    places = [every[r:r + columns] for r in range(0, len(every), columns)] if columns else []
    origins = {}
    for r, row in enumerate(places):
        for c, cell in enumerate(row):
            origins.setdefault(id(cell._tc), [r, c])
    rows = []
    for r, row in enumerate(places):
        cells = []
        for c, cell in enumerate(row):
            origin = origins[id(cell._tc)]
            first = cell.paragraphs[0] if cell.paragraphs else None
            cells.append({"text": cell.text, "origin": origin, "width": points(cell.width),
                          "vertical": name(cell.vertical_alignment),
                          "alignment": name(first.alignment) if first is not None else None})
        rows.append(cells)
    return rows


def table_texts(table):
    # Only the texts of the grid's places, row by row: quick to read for large tables.
    columns = len(table.columns)
    every = table._cells
    return [[cell.text for cell in every[r:r + columns]] for r in range(0, len(every), columns)] if columns else []


def main():
    if sys.argv[1] == "--texts":
        document = docx.Document(sys.argv[2])
        json.dump({"tables": [table_texts(table) for table in document.tables]}, sys.stdout)
        return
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
