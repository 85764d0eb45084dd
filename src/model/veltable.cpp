/*
 * Keeps a table's settings and export geometry, turns column percents into pixel widths, and sends
 * binding commands to items. Settings and geometry sit in the private object, while the pixel
 * widths sit in the table itself. The widths are computed from realWidth() at the moment of the
 * call, so setRealWidth() must come before setColumnWidths(); columnWidth() and spanWidth() then
 * read the result. Binding goes out as an ItemCommand handed to an item's handleCommand(), and
 * only queryFieldName() reads an answer back.
 */
#include "veltable.h"
#include "veltable_p.h"

#include "velcolumnheader.h"

namespace VEL_Report {

namespace {

// Sends a binding command with these arguments down from item.
void sendCommand(VELBaseItemInterface *item, const QString &name, const FieldConditions &arguments)
{
    // A null item is skipped, so the result of a lookup such as firstColumnHeader(), null without
    // headers, can be passed straight in.
    if (!item)
        return;
    ItemCommand command;
    command.name = name;
    command.arguments = arguments;
    item->handleCommand(command);
}

} // namespace

VELTable::VELTable(QObject *parent)
    : VELTable(new VELTablePrivate, parent)
{
}

VELTable::VELTable(VELTablePrivate *d, QObject *parent)
    : VELItemInterface(d, parent)
{
}

int VELTable::tablewidth() const
{
    return d_func()->tablewidth;
}

void VELTable::setTablewidth(const int &tablewidth)
{
    d_func()->tablewidth = tablewidth;
}

int VELTable::height() const
{
    return d_func()->height;
}

void VELTable::setHeight(const int &height)
{
    d_func()->height = height;
}

int VELTable::rownum() const
{
    return d_func()->rownum;
}

void VELTable::setRownum(const int &rownum)
{
    d_func()->rownum = rownum;
}

int VELTable::colnum() const
{
    return d_func()->colnum;
}

void VELTable::setColnum(const int &colnum)
{
    d_func()->colnum = colnum;
}

int VELTable::marginleft() const
{
    return d_func()->marginleft;
}

void VELTable::setMarginleft(const int &marginleft)
{
    d_func()->marginleft = marginleft;
}

int VELTable::marginright() const
{
    return d_func()->marginright;
}

void VELTable::setMarginright(const int &marginright)
{
    d_func()->marginright = marginright;
}

bool VELTable::newpage() const
{
    return d_func()->newpage;
}

void VELTable::setNewpage(const bool &newpage)
{
    d_func()->newpage = newpage;
}

int VELTable::orientation() const
{
    return d_func()->orientation;
}

void VELTable::setOrientation(const int &orientation)
{
    d_func()->orientation = orientation;
}

double VELTable::padding() const
{
    return d_func()->padding;
}

void VELTable::setPadding(const double &padding)
{
    d_func()->padding = padding;
}

// Stores the two counts only; no cells or headers are added or removed.
void VELTable::setGridSize(const int &rows, const int &cols)
{
    Q_D(VELTable);
    d->rownum = rows;
    d->colnum = cols;
}

double VELTable::realWidth() const
{
    return d_func()->realWidth;
}

// Column widths already computed are not rescaled; call setColumnWidths() again after a change.
void VELTable::setRealWidth(const double &width)
{
    d_func()->realWidth = width;
}

double VELTable::availableHeight() const
{
    return d_func()->availableHeight;
}

void VELTable::setAvailableHeight(const double &height)
{
    d_func()->availableHeight = height;
}

QList<VELColumnHeader *> VELTable::columnHeaders() const
{
    return findChildren<VELColumnHeader *>(QString(), Qt::FindDirectChildrenOnly);
}

VELColumnHeader *VELTable::firstColumnHeader() const
{
    return findChild<VELColumnHeader *>(QString(), Qt::FindDirectChildrenOnly);
}

// Percents in child order, the form setColumnWidths() takes.
QList<double> VELTable::headerWidths() const
{
    QList<double> widths;
    const auto headers = columnHeaders();
    for (const VELColumnHeader *header : headers)
        widths.append(header->width());
    return widths;
}

QList<double> VELTable::columnWidths() const
{
    return m_columnWidths;
}

// With realWidth() 600 the factor is 6, so percents 25 and 75 become 150 and 450 pixels. The
// percents are not checked to add up to 100, and while realWidth() is 0 the widths come out as 0.
void VELTable::setColumnWidths(const QList<double> &percents)
{
    m_columnWidths.clear();
    const double factor = realWidth() / 100.0;
    for (double percent : percents)
        m_columnWidths.append(percent * factor);
}

double VELTable::columnWidth(int col) const
{
    // value() gives the fallback for a negative or too large index, where at() would not be
    // allowed.
    return m_columnWidths.value(col, 0.0);
}

double VELTable::spanWidth(int col, int span) const
{
    double width = columnWidth(col);
    // Also stops an unknown col, negative or past the end, before at() is used below. A first
    // column of width 0 makes the whole span 0, even when later columns are wide.
    if (width <= 0.0)
        return 0.0;
    // Columns past the last add nothing, so a span from a template, however
    // large, costs no more than the columns there are.
    const int end = col + qMin(span, m_columnWidths.size() - col);
    // Widths 150, 450 and 100 with col 1 and span 5 give end 1 + min(5, 2) = 3, so the result is
    // 450 + 100 = 550. A span of 1 or less leaves just the first column.
    for (int c = col + 1; c < end; ++c)
        width += m_columnWidths.at(c);
    return width;
}

void VELTable::sendParseValue(VELBaseItemInterface *item, const FieldConditions &conditions)
{
    sendCommand(item, QStringLiteral("parsevalue"), conditions);
}

void VELTable::parseColumn(VELBaseItemInterface *item, const FieldConditions &conditions)
{
    sendParseValue(item, conditions);
}

void VELTable::parseColumnHeaders(const FieldConditions &conditions) const
{
    const auto headers = columnHeaders();
    for (VELColumnHeader *header : headers)
        parseColumn(header, conditions);
}

void VELTable::sendSetValue(VELBaseItemInterface *item, const FieldConditions &pairs)
{
    sendCommand(item, QStringLiteral("setvalue"), pairs);
}

QString VELTable::queryFieldName(VELBaseItemInterface *item, const QString &text)
{
    if (!item)
        return QString();
    ItemCommand command;
    command.name = QStringLiteral("fieldname");
    if (!text.isEmpty())
        command.input.append(text);
    // The answer comes back in the results of this same object; with several, the first is taken.
    item->handleCommand(command);
    return command.results.isEmpty() ? QString() : command.results.first();
}

} // namespace VEL_Report
