/*
 * Gives the closing column its concrete class: create starts from a default record, while clone
 * duplicates the current one. Everything else comes from VELColumn.
 */
#include "velcolumnbottom.h"
#include "velcolumnbottom_p.h"

namespace VEL_Report {

VELColumnBottom::VELColumnBottom(QObject *parent)
    : VELColumnBottom(new VELColumnBottomPrivate, parent)
{
}

VELColumnBottom::VELColumnBottom(VELColumnBottomPrivate *d, QObject *parent)
    : VELColumn(d, parent)
{
}

VELBaseItemInterface *VELColumnBottom::create(QObject *parent) const
{
    return new VELColumnBottom(parent);
}

VELBaseItemInterface *VELColumnBottom::clone() const
{
    return new VELColumnBottom(new VELColumnBottomPrivate(*d_func()), parent());
}

} // namespace VEL_Report
