/*
 * Stores what texts and images have in common in a private object that the constructors pass down
 * to the base, so a subclass can hand in its own larger private and still use these accessors.
 */
#include "velitem.h"
#include "velitem_p.h"

#include "fieldreference.h"

namespace VEL_Report {

VELItem::VELItem(QObject *parent)
    : VELItem(new VELItemPrivate, parent)
{
}

VELItem::VELItem(VELItemPrivate *d, QObject *parent)
    : VELItemInterface(d, parent)
{
}

QString VELItem::text() const
{
    return d_func()->text;
}

void VELItem::setText(const QString &text)
{
    d_func()->text = text;
}

bool VELItem::group() const
{
    return d_func()->group;
}

void VELItem::setGroup(bool group)
{
    d_func()->group = group;
}

double VELItem::opacity() const
{
    return d_func()->opacity;
}

void VELItem::setOpacity(double opacity)
{
    d_func()->opacity = opacity;
}

double VELItem::angle() const
{
    return d_func()->angle;
}

void VELItem::setAngle(double angle)
{
    d_func()->angle = angle;
}

QString VELItem::fieldName() const
{
    // A plain text such as an image path is no reference, whatever its dots say.
    const QString own = text();
    const auto reference = parseFieldReference(own);
    // Both tests must pass: "$F{orders.total}" gives "total", while a reference without a table
    // part gives the empty text, as a plain text does.
    if (!isFieldReference(own) || reference.first.isEmpty())
        return QStringLiteral("");
    return reference.second;
}

VELBaseItemInterface *VELItem::clone() const
{
    // Null means no copy was made, so a subclass that can be cloned has to override this.
    return nullptr;
}

} // namespace VEL_Report
