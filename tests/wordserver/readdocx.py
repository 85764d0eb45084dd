#!/usr/bin/env python3
"""Prints what python-docx reads from a Word document as JSON: sections with
their orientation, size, margins, header and footer texts, the tables as grids
of cells (a merged cell repeats at every place it covers, with its origin; its
text, width, vertical and paragraph alignment, its texts and pictures in order
its paragraphs' styles and whether each run shows bold) with their column
widths, the body paragraphs with their style, alignment, keep settings, texts
and pictures in order (links included) and bold runs, and every picture with its story, drawn size and the pixels of the
picture it shows. With --texts before the file name only the tables' texts, row by row."""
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


W = "{http://schemas.openxmlformats.org/wordprocessingml/2006/main}"


def items(paragraph):
    # The paragraph's texts and pictures in their order, a picture as "<picture>".
    result = []
    for element in paragraph._p.iter(W + "t", W + "drawing"):
        if element.tag == W + "drawing":
            result.append("<picture>")
        elif element.text:
            result.append(element.text)
    return result


def bold(paragraph):
    # Whether each run with text shows bold: its own setting, else its style's.
    shown = []
    for run in paragraph.runs:
        if not run.text:
            continue
        value = run.bold
        style = paragraph.style
        while value is None and style is not None:
            value = style.font.bold
            style = style.base_style
        shown.append(bool(value))
    return shown


def pictures(story, part):
    # The pictures of a story (inline or floating): drawn size in points and the
    # size in pixels of the image each one shows.
    found = []
    for drawing in story.iter(W + "drawing"):
        extent = drawing.find(".//{http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing}extent")
        blip = drawing.find(".//{http://schemas.openxmlformats.org/drawingml/2006/main}blip")
        embed = blip.get("{http://schemas.openxmlformats.org/officeDocument/2006/relationships}embed")
        image = part.related_parts[embed].image
        found.append({"width": int(extent.get("cx")) / 12700.0, "height": int(extent.get("cy")) / 12700.0,
                      "px_width": image.px_width, "px_height": image.px_height,
                      "content_type": image.content_type, "part": part.related_parts[embed].partname})
    return found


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
                          "alignment": name(first.alignment) if first is not None else None,
                          "items": [item for p in cell.paragraphs for item in items(p)],
                          "styles": [p.style.name if p.style else "" for p in cell.paragraphs],
                          "bold": [b for p in cell.paragraphs for b in bold(p)]})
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
    result = {"sections": [], "tables": [], "paragraphs": [], "pictures": []}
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
        if not section.header.is_linked_to_previous:
            for picture in pictures(section.header._element, section.header.part):
                picture["story"] = "header"
                result["pictures"].append(picture)
    for picture in pictures(document.element.body, document.part):
        picture["story"] = "body"
        result["pictures"].append(picture)
    for table in document.tables:
        result["tables"].append(grid(table))
        result.setdefault("columns", []).append([points(column.width) for column in table.columns])
    for paragraph in document.paragraphs:
        result["paragraphs"].append({"style": paragraph.style.name if paragraph.style else "",
                                     "text": paragraph.text,
                                     "items": items(paragraph),
                                     "bold": bold(paragraph),
                                     "alignment": name(paragraph.alignment),
                                     "keep_with_next": paragraph.paragraph_format.keep_with_next,
                                     "keep_together": paragraph.paragraph_format.keep_together})
    json.dump(result, sys.stdout)


if __name__ == "__main__":
    main()
