/*
 * Gives the header column its concrete class: create starts from a default record, while clone
 * duplicates the current one. Everything else comes from VELColumn.
 */
#include "velcolumnheader.h"
#include "velcolumnheader_p.h"

namespace VEL_Report {

VELColumnHeader::VELColumnHeader(QObject *parent)
    : VELColumnHeader(new VELColumnHeaderPrivate, parent)
{
}

VELColumnHeader::VELColumnHeader(VELColumnHeaderPrivate *d, QObject *parent)
    : VELColumn(d, parent)
{
}

VELBaseItemInterface *VELColumnHeader::create(QObject *parent) const
{
    return new VELColumnHeader(parent);
}

VELBaseItemInterface *VELColumnHeader::clone() const
{
    return new VELColumnHeader(new VELColumnHeaderPrivate(*d_func()), parent());
}

} // namespace VEL_Report
