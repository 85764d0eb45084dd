#include "velcolumncontent.h"
#include "velcolumncontent_p.h"

namespace VEL_Report {

VELColumnContent::VELColumnContent(QObject *parent)
    : VELColumnContent(new VELColumnContentPrivate, parent)
{
}

VELColumnContent::VELColumnContent(VELColumnContentPrivate *d, QObject *parent)
    : VELColumn(d, parent)
{
}

VELBaseItemInterface *VELColumnContent::create(QObject *parent) const
{
    return new VELColumnContent(parent);
}

VELBaseItemInterface *VELColumnContent::copy(bool withChildren, bool) const
{
    auto *result = static_cast<VELColumnContent *>(containerCopy(withChildren));
    result->columnKey = columnKey;
    result->hasColumnKey = hasColumnKey;
    return result;
}

VELBaseItemInterface *VELColumnContent::clone() const
{
    return new VELColumnContent(new VELColumnContentPrivate(*d_func()), parent());
}

} // namespace VEL_Report
