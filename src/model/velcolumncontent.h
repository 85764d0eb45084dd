#ifndef VELCOLUMNCONTENT_H
#define VELCOLUMNCONTENT_H

#include "velcolumn.h"

#include <QtCore/QString>

namespace VEL_Report {

class VELColumnContentPrivate;

// A body column of a dynamic table, whose cells are repeated per record.
class VELColumnContent : public VELColumn
{
    Q_OBJECT

public:
    explicit VELColumnContent(QObject *parent = nullptr);

    VELBaseItemInterface *create(QObject *parent) const override;
    // The container copy, taking over the cross-tab key.
    VELBaseItemInterface *copy(bool withChildren, bool topLevel) const override;
    VELBaseItemInterface *clone() const override;

    // Key value of a column made by a cross-tab expansion; empty on template
    // columns and on clones. Templates do not carry it.
    QString columnKey;
    // True on a column made by a cross-tab expansion, whose cells show the
    // values under columnKey: an empty key is a key like any other.
    bool hasColumnKey = false;

protected:
    VELColumnContent(VELColumnContentPrivate *d, QObject *parent);

private:
    Q_DECLARE_PRIVATE(VELColumnContent)
};

} // namespace VEL_Report

#endif // VELCOLUMNCONTENT_H
