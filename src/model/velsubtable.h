#ifndef VELSUBTABLE_H
#define VELSUBTABLE_H

#include "velbaseiteminterface.h"

#include <QtCore/QStringList>

namespace VEL_Report {

class VELSubTablePrivate;

// A sub-table of a dynamic table: holds the dynamic table that repeats once
// per record of the enclosing table (the template, then one per record once
// bound). Values and commands stop here.
class VELSubTable : public VELBaseItemInterface
{
    Q_OBJECT
    Q_PROPERTY(QStringList fieldkeys READ fieldkeys WRITE setFieldkeys)

public:
    explicit VELSubTable(QObject *parent = nullptr);

    // The first entry is the join field tying a record of the sub-table to a
    // record of the enclosing table.
    QStringList fieldkeys() const;
    void setFieldkeys(const QStringList &fieldkeys);

    VELBaseItemInterface *create(QObject *parent) const override;
    VELBaseItemInterface *copy(bool withChildren, bool topLevel) const override;
    void setValue(const QString &value, int index) override;
    void handleCommand(ItemCommand &command) override;
    VELBaseItemInterface *clone() const override;

protected:
    VELSubTable(VELSubTablePrivate *d, QObject *parent);

private:
    Q_DECLARE_PRIVATE(VELSubTable)
};

} // namespace VEL_Report

#endif // VELSUBTABLE_H
