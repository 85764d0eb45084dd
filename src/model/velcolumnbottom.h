#ifndef VELCOLUMNBOTTOM_H
#define VELCOLUMNBOTTOM_H

#include "velcolumn.h"

namespace VEL_Report {

class VELColumnBottomPrivate;

// A closing column of a dynamic table, below its records.
class VELColumnBottom : public VELColumn
{
    Q_OBJECT

public:
    explicit VELColumnBottom(QObject *parent = nullptr);

    VELBaseItemInterface *create(QObject *parent) const override;
    VELBaseItemInterface *clone() const override;

protected:
    VELColumnBottom(VELColumnBottomPrivate *d, QObject *parent);

private:
    Q_DECLARE_PRIVATE(VELColumnBottom)
};

} // namespace VEL_Report

#endif // VELCOLUMNBOTTOM_H
