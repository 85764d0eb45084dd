#!/usr/bin/env python3
"""Writes report.xml and records.tsv of this directory: a report of a few
hundred rows over several pages, the way a host's larger reports look. A cover,
a directory, numbered headings, a fixed table with row and column spans, a
table of merged blocks, a dynamic table with sub-tables and a tail row whose
first cell spans two columns, a long dynamic table with markup and cells
aligned left and right (align 129 and 130), a ten-column landscape table, a
table that turns landscape by itself as its columns need more than the page's
width, and a page header with "Page N of M". Only the properties that make the report are
written; the rest keep their defaults when read."""
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))
FONT = 'DejaVu Sans,-1,40,5,50,0,0,0,0,0'
BOLD = 'DejaVu Sans,-1,40,5,75,0,0,0,0,0'
HEADING = 'DejaVu Sans,-1,56,5,75,0,0,0,0,0'


def props(**values):
    kinds = {bool: 'bool', int: 'int', str: 'QString'}
    lines = []
    for name, value in values.items():
        if name == 'font':
            lines.append('<font type="QFont">%s</font>' % value)
            continue
        if isinstance(value, list):
            items = ''.join('<string type="QString">%s</string>' % v for v in value)
            lines.append('<%s type="QStringList">%s</%s>' % (name, items, name))
            continue
        text = ('true' if value else 'false') if isinstance(value, bool) else str(value)
        lines.append('<%s type="%s">%s</%s>' % (name, kinds[type(value)], escape(text), name))
    return '<properties>' + ''.join(lines) + '</properties>'


def escape(text):
    return text.replace('&', '&amp;').replace('<', '&lt;').replace('>', '&gt;')


def node(tag, properties, *children):
    inner = '<children>' + ''.join(children) + '</children>' if children else ''
    return '<%s>%s%s</%s>\n' % (tag, properties, inner, tag)


def paragraph(value, grade=0, font=FONT, wrap=1):
    # wrap 1 breaks lines between words; a heading's number takes the paragraph's font.
    return node('Paragraph', props(grade=grade, showgrade=grade > 0, font=font),
                node('Text', props(text=value, font=font, wrapflag=wrap)))


def cell(row, col, value, rowspan=1, colspan=1, align=132, font=FONT, grade=0):
    return node('Cell', props(rowspan=rowspan, colspan=colspan, rowindex=row, colindex=col, align=align,
                              cellframe=15, padding=10),
                paragraph(value, grade, font))


def column(tag, width, *cells):
    return node(tag, props(width=width), *cells)


def fixed(rows, cols, *columns, orientation=0):
    return node('FTable', props(rownum=rows, colnum=cols, tablewidth=100, orientation=orientation), *columns)


def heading(text, grade, orientation=0):
    return fixed(1, 1, column('ColHeader', 100, cell(0, 0, text, font=HEADING, grade=grade)),
                 orientation=orientation)


def dynamic(table, titles, fields, widths, aligns=None, orientation=0, bottom=(), subtable=None, switching=False):
    aligns = aligns or [132] * len(titles)
    columns = []
    for i, (title, width) in enumerate(zip(titles, widths)):
        columns.append(column('ColHeader', width, cell(0, i, title, font=BOLD)))
    for i, (field, width) in enumerate(zip(fields, widths)):
        columns.append(column('ColContent', width, cell(0, i, '$F{%s.%s}' % (table, field), align=aligns[i])))
    columns.extend(bottom)
    if subtable:
        columns.append(subtable)
    # A switching table turns landscape by itself when its columns need more
    # than the page's width, and breaks them into pieces.
    extra = dict(dynamic=True, breaktype=1) if switching else {}
    return node('DTable', props(rownum=1, colnum=len(titles), tablewidth=100, tablenames=[table],
                                orientation=orientation, shownorecord=True, **extra), *columns)


def spans_table():
    # Row and column spans: the first column's cell covers two rows, blocks
    # cover two and four columns.
    return fixed(5, 4,
                 column('ColHeader', 25,
                        cell(0, 0, 'Region block', colspan=2, font=BOLD),
                        cell(1, 0, 'North and South', rowspan=2, align=129),
                        cell(3, 0, 'West', align=129),
                        cell(4, 0, '$F{summary.c}', colspan=4, align=129)),
                 column('ColHeader', 25,
                        cell(1, 1, 'Anna Berg', align=129),
                        cell(2, 1, 'Carlos Diaz', align=129),
                        cell(3, 1, 'Mei Lin', align=129)),
                 column('ColHeader', 25,
                        cell(0, 2, 'Totals block', colspan=2, font=BOLD),
                        cell(1, 2, '18,400.00', align=130),
                        cell(2, 2, '13,600.00', align=130),
                        cell(3, 2, '9,250.00 in 3 orders', colspan=2, align=130)),
                 column('ColHeader', 25,
                        cell(1, 3, '5 orders', align=130),
                        cell(2, 3, '4 orders', align=130)))


def blocks_table():
    # Every row holds two blocks of two columns: no cell of one column.
    names = ['Measure', 'Regions', 'Orders', 'Lines']
    values = ['Value', '$F{summary.a}', '$F{summary.b}', '$F{summary.d}']
    return fixed(4, 4,
                 column('ColHeader', 20, *[cell(r, 0, names[r], colspan=2, align=129) for r in range(4)]),
                 column('ColHeader', 30),
                 column('ColHeader', 30, *[cell(r, 2, values[r], colspan=2, align=130) for r in range(4)]),
                 column('ColHeader', 20))


def region_table():
    orders = dynamic('order', ['Order', 'Customer', 'Amount'], ['b', 'c', 'd'], [30, 45, 25],
                     aligns=[129, 129, 130])
    tail = [column('ColBottom', 40, cell(0, 0, 'Total of all regions', colspan=2, align=129, font=BOLD)),
            column('ColBottom', 35),
            column('ColBottom', 25, cell(0, 2, '$F{summary.c}', align=130, font=BOLD))]
    return dynamic('region', ['Region', 'Manager', 'Sales'], ['a', 'b', 'c'], [40, 35, 25],
                   aligns=[129, 129, 130], bottom=tail,
                   subtable=node('SubTable', props(fieldkeys=['a']), orders))


def report():
    cover = node('Cover', props(),
                 fixed(2, 1, column('ColHeader', 100, cell(0, 0, '$F{report.a}', font=HEADING),
                                    cell(1, 0, '$F{report.b}'))))
    directory = node('Directroy', props(name='Contents'))
    header = node('Header', props(marginLeft=10, marginTop=1, marginRight=10, marginBottom=96),
                  fixed(1, 2, column('ColHeader', 60, cell(0, 0, '$F{report.c}', align=129)),
                        column('ColHeader', 40, cell(0, 1, 'Page $D{PAGENO} of $D{PAGETOTAL}', align=130))))
    footer = node('Footer', props(marginLeft=10, marginTop=96, marginRight=10, marginBottom=1),
                  fixed(1, 1, column('ColHeader', 100, cell(0, 0, '$F{report.d}'))))
    wide_fields = list('abcdefghij')
    content = node('Content', props(), header, footer,
                   heading('Summary', 1), spans_table(), blocks_table(),
                   heading('Orders by region', 1), region_table(),
                   heading('Order lines', 2),
                   dynamic('line', ['Line', 'Item', 'Note', 'Amount'], ['a', 'b', 'c', 'd'], [12, 38, 35, 15],
                           aligns=[129, 129, 132, 130]),
                   heading('Wide register', 1, orientation=1),
                   dynamic('wide', ['Col %d' % (i + 1) for i in range(10)], wide_fields, [10] * 10,
                           orientation=1),
                   heading('Stock by warehouse', 1),
                   dynamic('stock', ['Item'] + ['Store %d' % (i + 1) for i in range(11)], list('abcdefghijkl'),
                           [12] + [9] * 11, switching=True),
                   heading('Closing notes', 1),
                   fixed(1, 1, column('ColHeader', 100, cell(0, 0, '$F{report.e}', align=129))))
    return '<!DOCTYPE VELReport>\n' + node('Report', props(marginleft=10, margintop=6, marginright=10,
                                                           marginbottom=6, hasdirectory=True),
                                           cover, directory, content)


def records():
    rng = random.Random(22)
    lines = ['# Records of report.xml: one record a line, the table name and then the fields a, b, c ...',
             'report\tRiverside Supply Ltd.\tAnnual order review\tRiverside Supply - annual order review\t'
             'Made by the Word export tests\tLines marked in red need a follow-up; all amounts in euro.']
    line_count = 300
    lines.append('summary\t3\t7\t41,250.00\t%d' % line_count)
    regions = [('North', 'Anna Berg', '18,400.00'), ('South', 'Carlos Diaz', '13,600.00'),
               ('West', 'Mei Lin', '9,250.00')]
    for region in regions:
        lines.append('region\t' + '\t'.join(region))
    orders = [('North', '10248', 'Vins et alcools Chevalier', '7,200.00'),
              ('North', '10251', 'Victuailles en stock', '11,200.00'),
              ('South', '10249', 'Toms Spezialitaten', '6,100.00'),
              ('South', '10250', 'Hanari Carnes', '7,500.00'),
              ('West', '10252', 'Supremes delices', '4,000.00'),
              ('West', '10253', 'Chop-suey Chinese', '3,150.00'),
              ('West', '10254', 'Richter Supermarkt', '2,100.00')]
    for order in orders:
        lines.append('order\t' + '\t'.join(order))
    items = ['Chai', 'Chang', 'Aniseed Syrup', 'Tofu', 'Pavlova', 'Ikura', 'Konbu', 'Geitost', 'Inlagd Sill',
             'Gravad lax', 'Chartreuse verte', 'Boston Crab Meat', 'Maxilaku', 'Valkoinen suklaa']
    for n in range(1, line_count + 1):
        item = '%s %s' % (rng.choice(items), rng.choice(['box', 'crate', 'case of twelve', 'sample pack']))
        if n % 17 == 0:
            note = '<xml color=7,italic=true>follow-up</xml> agreed with %s' % rng.choice(regions)[1]
        elif n % 5 == 0:
            note = 'delivered in two parts'
        else:
            note = 'shipped'
        amount = '%d.%02d' % (rng.randint(10, 2500), rng.randint(0, 99))
        lines.append('line\tL%03d\t%s\t%s\t%s' % (n, item, note, amount))
    for n in range(1, 41):
        lines.append('wide\t' + '\t'.join('W%02d-%s' % (n, letter) for letter in 'abcdefghij'))
    for n in range(1, 21):
        lines.append('stock\tS%02d\t' % n + '\t'.join(str(rng.randint(0, 400)) for _ in range(11)))
    return '\n'.join(lines) + '\n'


def write(name, text):
    with open(os.path.join(HERE, name), 'w', encoding='utf-8') as out:
        out.write(text)


write('report.xml', report())
write('records.tsv', records())
