#ifndef VELTABLEFIX_H
#define VELTABLEFIX_H

#include "veltable.h"

namespace VEL_Report {

class VELTableFixPrivate;

// A table whose rows and columns the template gives: rownum x colnum cells,
// each placed by its own indexes in the columns (VELColumnHeader) that are
// the table's children. Binding fills its texts and images in place.
class VELTableFix : public VELTable
{
    Q_OBJECT
    // A second "frame" beside the inherited one: both read the table's own
    // value; writing by name finds this one first and sets the own value.
    Q_PROPERTY(int frame READ frame WRITE setFrame)

public:
    explicit VELTableFix(QObject *parent = nullptr);

    // The table's own frame value, whichever property is read.
    int frame() const override;
    // Sets the own frame value. Takes a const reference on purpose, so that it
    // does not override the inherited setter, which keeps storing into the
    // record a value the table never reports (hiding it is the point).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"
    void setFrame(const int &frame);
#pragma GCC diagnostic pop

    VELBaseItemInterface *create(QObject *parent) const override;
    // The container copy; the own frame value is not carried over.
    VELBaseItemInterface *copy(bool withChildren, bool topLevel) const override;
    void setValue(const QString &value, int index) override;
    // Every command reaches every column, whatever its name.
    void handleCommand(ItemCommand &command) override;
    VELBaseItemInterface *clone() const override;
    // One head grid of rownum x colnum cells, each laid out from the template
    // cell at its row and column index; the caller owns the render table.
    VELRenderTable *createRenderTable() override;
    // Sends "parsevalue" with the conditions to every column header; returns 0.
    int fillData(const FieldConditions &conditions) override;

protected:
    VELTableFix(VELTableFixPrivate *d, QObject *parent);

private:
    Q_DECLARE_PRIVATE(VELTableFix)

    int m_frame = 0;
};

} // namespace VEL_Report

#endif // VELTABLEFIX_H
