#!/usr/bin/env python3
"""Writes the hostile templates of this directory. Each holds a report with one
content band; only the properties that make the case are written, the rest
keep their defaults when read."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def props(**values):
    kinds = {bool: 'bool', int: 'int', str: 'QString'}
    lines = []
    for name, value in values.items():
        if isinstance(value, list):
            items = ''.join('<string type="QString">%s</string>' % v for v in value)
            lines.append('<%s type="QStringList">%s</%s>' % (name, items, name))
            continue
        text = ('true' if value else 'false') if isinstance(value, bool) else str(value)
        lines.append('<%s type="%s">%s</%s>' % (name, kinds[type(value)], text, name))
    return '<properties>' + ''.join(lines) + '</properties>'


def node(tag, properties, *children):
    inner = '<children>' + ''.join(children) + '</children>' if children else ''
    return '<%s>%s%s</%s>\n' % (tag, properties, inner, tag)


def text(value, grade=0, wrap=-1):
    # wrap: -1 cuts the text at the cell's width, 0 wraps between letters, 1 between words.
    return node('Paragraph', props(grade=grade), node('Text', props(text=value, wrapflag=wrap)))


def image(value):
    return node('Paragraph', props(grade=0), node('Image', props(text=value)))


def cell(row, col, content, rowspan=1, colspan=1, dynamic=False):
    return node('Cell', props(rowspan=rowspan, colspan=colspan, rowindex=row, colindex=col, dynamic=dynamic), content)


def column(tag, width, *cells, dynamic=False):
    return node(tag, props(width=width, dynamic=dynamic), *cells)


def fixed(name, rows, cols, *columns, height=0):
    return node('FTable', props(objectName=name, rownum=rows, colnum=cols, height=height), *columns)


def report(*tables, directory=False):
    children = []
    if directory:
        children.append(node('Directroy', props(objectName='dir', name='Contents')))
    children.append(node('Content', props(), *tables))
    return '<!DOCTYPE VELReport>\n' + node('Report', props(hasdirectory=directory), *children)


def write(name, document):
    with open(os.path.join(HERE, name), 'w', encoding='utf-8') as out:
        out.write(document)


INT_MAX = 2147483647

write('rowspan-intmax.xml', report(fixed('t', 2, 2,
    column('ColHeader', 50, cell(0, 0, text('spans every row'), rowspan=INT_MAX), cell(1, 0, text('under'))),
    column('ColHeader', 50, cell(0, 1, text('right')), cell(1, 1, text('right below'))))))

write('colspan-intmax.xml', report(fixed('t', 2, 2,
    column('ColHeader', 50, cell(0, 0, text('spans every column'), colspan=INT_MAX), cell(1, 0, text('below'))),
    column('ColHeader', 50, cell(0, 1, text('beside')), cell(1, 1, text('beside below'))))))

write('heading-grade-billion.xml', report(
    fixed('h', 1, 1, column('ColHeader', 100, cell(0, 0, text('Deep heading', grade=1000000000)))),
    fixed('h2', 1, 1, column('ColHeader', 100, cell(0, 0, text('Top heading', grade=1)))),
    directory=True))


def nested_groups(depth):
    inner = node('DTable', props(objectName='g', rownum=1, colnum=1, tablenames=['g']),
                 column('ColHeader', 100, cell(0, 0, text('Name'))),
                 column('ColContent', 100, cell(0, 0, text('$F{g.a}'))))
    for _ in range(depth):
        inner = node('TableGroup', props(objectName='g', groupflag=True, tablenames=['g'], fieldkeys=['a']), inner)
    return inner


# A template nests at most 64 objects: 64 groups are refused, 57 are the most
# that hold a table.
write('groups-nested-64.xml', report(nested_groups(64)))
write('groups-nested-57.xml', report(nested_groups(57)))

write('crosstab-keys.xml', report(node('DTable', props(objectName='t', rownum=2, colnum=2, tablenames=['t']),
    column('ColHeader', 40, cell(0, 0, text('Name'), rowspan=2)),
    column('ColHeader', 60, cell(0, 1, text('Sales')), cell(1, 1, text('$F{t.b}'), dynamic=True), dynamic=True),
    column('ColContent', 40, cell(0, 0, text('$F{t.a}'))),
    column('ColContent', 60, cell(0, 1, text('$F{t.c}'))))))

for name, width in (('column-width-zero.xml', 0), ('column-width-negative.xml', -50)):
    write(name, report(fixed('t', 1, 2,
        column('ColHeader', width, cell(0, 0, text('no room'))),
        column('ColHeader', 100, cell(0, 1, text('all the room'))))))

# One cell in a tenth of the width, its text wrapped between letters over about three pages.
write('row-taller-than-page.xml', report(fixed('t', 1, 2,
    column('ColHeader', 10, cell(0, 0, text(''.join('word%d' % n for n in range(1500)), wrap=0))),
    column('ColHeader', 90, cell(0, 1, text('beside'))))))

# The text comes from the record: a million characters without a blank.
for name, wrap in (('long-word-cut.xml', -1), ('long-word-letters.xml', 0), ('long-word-words.xml', 1)):
    write(name, report(fixed('t', 1, 2,
        column('ColHeader', 10, cell(0, 0, text('$F{w.a}', wrap=wrap))),
        column('ColHeader', 90, cell(0, 1, text('beside'))))))

# The image path comes from the record.
write('image-path.xml', report(fixed('t', 1, 1,
    column('ColHeader', 100, cell(0, 0, image('$F{img.a}'))))))


def png_chunk(kind, data):
    import struct, zlib
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))


def png_header(width, height):
    import struct
    return b'\x89PNG\r\n\x1a\n' + png_chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0))


with open(os.path.join(HERE, 'huge.png'), 'wb') as out:
    out.write(png_header(2 ** 31, 2 ** 31))
# A size a reader could allocate (1.6 GB), with a few bytes of pixels.
with open(os.path.join(HERE, 'large.png'), 'wb') as out:
    import zlib
    out.write(png_header(20000, 20000) + png_chunk(b'IDAT', zlib.compress(b'\0' * 16)))
with open(os.path.join(HERE, 'huge.bmp'), 'wb') as out:
    import struct
    out.write(b'BM' + struct.pack('<IHHI', 54, 0, 0, 54) + struct.pack('<IiiHHIIiiII', 40, -2 ** 31, -2 ** 31, 1, 24, 0, 0, 0, 0, 0, 0))
