#ifndef VELCOLUMN_H
#define VELCOLUMN_H

#include "veliteminterface.h"

namespace VEL_Report {

class VELColumnPrivate;

// Base of the three column classes. A column holds its cells; it passes every
// command to them and ignores values.
class VELColumn : public VELItemInterface
{
    Q_OBJECT
    Q_PROPERTY(int width READ width WRITE setWidth)
    Q_PROPERTY(bool dynamic READ dynamic WRITE setDynamic)
    Q_PROPERTY(bool breakrow READ breakrow WRITE setBreakrow)
    Q_PROPERTY(bool breakflag READ breakflag WRITE setBreakflag)
    Q_PROPERTY(bool colrepeatbreak READ colrepeatbreak WRITE setColrepeatbreak)

public:
    explicit VELColumn(QObject *parent = nullptr);

    // Width in whole percent of the table's width.
    int width() const;
    void setWidth(int width);
    bool dynamic() const;
    void setDynamic(bool dynamic);
    bool breakrow() const;
    void setBreakrow(bool breakrow);
    bool breakflag() const;
    void setBreakflag(bool breakflag);
    bool colrepeatbreak() const;
    void setColrepeatbreak(bool colrepeatbreak);

    // The first direct child item (a cell), or null.
    VELBaseItemInterface *firstChildItem() const;
    // Columns take no values; kept for the cross-tab expansion, which calls it.
    void fillValue(const QString &value, int index);

    // A new default column of the receiver's class beside it, with its core.
    VELColumn *createSibling() const;
    // The same, holding copies of the receiver's cells (without their names).
    VELColumn *createSiblingWithChildren() const;

    VELBaseItemInterface *copy(bool withChildren, bool topLevel) const override;
    void setValue(const QString &value, int index) override;
    // Every command reaches every direct child item, whatever its name.
    void handleCommand(ItemCommand &command) override;

protected:
    VELColumn(VELColumnPrivate *d, QObject *parent);

private:
    Q_DECLARE_PRIVATE(VELColumn)
};

} // namespace VEL_Report

#endif // VELCOLUMN_H
