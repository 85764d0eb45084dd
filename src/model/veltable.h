#ifndef VELTABLE_H
#define VELTABLE_H

#include "itemcommand.h"
#include "veliteminterface.h"

#include <QtCore/QList>
#include <QtCore/QString>

namespace VEL_Report {

class TextFragment;
class VELCell;
class VELColumnHeader;
class VELImage;
class VELParagraph;
class VELRenderTable;
class VELRenderTableCell;
class VELTablePrivate;
class VELText;

// Base of the fixed and dynamic tables: size and placement in percent of the
// page content width, the pixel geometry an export gives the table, the
// absolute widths of its columns, the senders of the binding commands and the
// layout of one template cell into one render cell.
class VELTable : public VELItemInterface
{
    Q_OBJECT
    Q_PROPERTY(int tablewidth READ tablewidth WRITE setTablewidth)
    Q_PROPERTY(int height READ height WRITE setHeight)
    Q_PROPERTY(int rownum READ rownum WRITE setRownum)
    Q_PROPERTY(int colnum READ colnum WRITE setColnum)
    Q_PROPERTY(int marginleft READ marginleft WRITE setMarginleft)
    Q_PROPERTY(int marginright READ marginright WRITE setMarginright)
    Q_PROPERTY(bool newpage READ newpage WRITE setNewpage)
    Q_PROPERTY(int orientation READ orientation WRITE setOrientation)
    Q_PROPERTY(double padding READ padding WRITE setPadding)

public:
    explicit VELTable(QObject *parent = nullptr);

    // Width in percent of the page content width.
    int tablewidth() const;
    void setTablewidth(const int &tablewidth);
    int height() const;
    void setHeight(const int &height);
    int rownum() const;
    void setRownum(const int &rownum);
    int colnum() const;
    void setColnum(const int &colnum);
    // Indents in percent of the content width; pixels once an export has
    // laid the table out.
    int marginleft() const;
    void setMarginleft(const int &marginleft);
    int marginright() const;
    void setMarginright(const int &marginright);
    bool newpage() const;
    void setNewpage(const bool &newpage);
    // A VELReportType::OrientationFlag.
    int orientation() const;
    void setOrientation(const int &orientation);
    double padding() const;
    void setPadding(const double &padding);
    void setGridSize(const int &rows, const int &cols);

    // Working values of an export, in pixels; a clone starts at 0.
    double realWidth() const;
    void setRealWidth(const double &width);
    double availableHeight() const;
    void setAvailableHeight(const double &height);

    // The direct VELColumnHeader children, in child order.
    QList<VELColumnHeader *> columnHeaders() const;
    VELColumnHeader *firstColumnHeader() const;
    // The width (percent) of each column header, in order.
    QList<double> headerWidths() const;

    // Pixel width of each column, in column order; not carried by clones.
    QList<double> columnWidths() const;
    // Replaces the pixel widths by the given percents of realWidth.
    void setColumnWidths(const QList<double> &percents);
    // Pixel width of one column; 0.0 for a column the table has no width for.
    double columnWidth(int col) const;
    // Pixel width of span columns from col; columns past the last add nothing.
    double spanWidth(int col, int span) const;

    // Binding commands, each handed by reference to item's command handler.
    static void sendParseValue(VELBaseItemInterface *item, const FieldConditions &conditions);
    static void parseColumn(VELBaseItemInterface *item, const FieldConditions &conditions);
    void parseColumnHeaders(const FieldConditions &conditions) const;
    static void sendSetValue(VELBaseItemInterface *item, const FieldConditions &pairs);
    // The first field name the items below answer, or an empty string.
    static QString queryFieldName(VELBaseItemInterface *item, const QString &text);

    // Lays the cell's paragraph out into renderCell, a master cell at x with
    // the given width. A null render cell or a cell without paragraph leaves
    // the render cell as it is.
    void fillRenderCell(const VELCell *cell, VELRenderTableCell *renderCell, double x, double width) const;
    // Spans, paddings, background colour, frame and alignment of the cell.
    static void applyCellAppearance(VELRenderTableCell *renderCell, const VELCell *cell);
    // Numbers a heading paragraph (hanging its node into the directory during
    // an export) and lays its texts, or its first image, out into renderCell.
    void layoutParagraph(VELRenderTableCell *renderCell, VELParagraph *paragraph, double width) const;
    // The run of an image in a cell of the given width: scaled down to the
    // width, or to it when the width mode asks, and never taller than a page's
    // content height. An image of unknown size or zero width is drawn 0 x 0.
    // The caller owns the fragment.
    TextFragment *imageFragment(const VELImage *image, double width) const;
    // The run of a text item in its font, colour, placement and wrap mode.
    // The caller owns the fragment.
    static TextFragment *textFragment(const VELText *text);

    // A new render table built from the table; the caller owns it.
    virtual VELRenderTable *createRenderTable() = 0;
    // Binds the table to the data registry; -1 when the table is to be dropped.
    virtual int fillData(const FieldConditions &conditions) = 0;

protected:
    VELTable(VELTablePrivate *d, QObject *parent);

private:
    Q_DECLARE_PRIVATE(VELTable)

    QList<double> m_columnWidths;
};

} // namespace VEL_Report

#endif // VELTABLE_H
