#include "velbaseiteminterface.h"
#include "velbaseiteminterface_p.h"

#include "itemcommand.h"

namespace VEL_Report {

VELBaseItemInterfacePrivate::VELBaseItemInterfacePrivate()
{
    // In Qt a width of 0 makes a cosmetic pen, drawn one pixel wide whatever the painter's scale.
    borderPen.setWidth(0);
    borderPen.setJoinStyle(Qt::MiterJoin);
}

VELBaseItemInterfacePrivate::~VELBaseItemInterfacePrivate() = default;

// Takes ownership of d: the scoped pointer deletes it with the object, through the record's
// virtual destructor.
VELBaseItemInterface::VELBaseItemInterface(VELBaseItemInterfacePrivate *d, QObject *parent)
    : VELBaseInterface(parent)
    , d_ptr(d)
{
}

// Defined here because the scoped pointer needs the complete record type to delete it, and the
// public header only declares that type.
VELBaseItemInterface::~VELBaseItemInterface() = default;

bool VELBaseItemInterface::isItem(QObject *object) const
{
    return qobject_cast<VELBaseItemInterface *>(object) != nullptr;
}

QRectF VELBaseItemInterface::geometry() const
{
    return d_func()->geometry;
}

void VELBaseItemInterface::setGeometry(const QRectF &geometry)
{
    d_func()->geometry = geometry;
}

int VELBaseItemInterface::frame() const
{
    return d_func()->frame;
}

void VELBaseItemInterface::setFrame(int frame)
{
    d_func()->frame = frame;
}

QPen VELBaseItemInterface::borderPen() const
{
    return d_func()->borderPen;
}

void VELBaseItemInterface::setBorderPen(const QPen &pen)
{
    d_func()->borderPen = pen;
}

QBrush VELBaseItemInterface::backgroundBrush() const
{
    return d_func()->backgroundBrush;
}

void VELBaseItemInterface::setBackgroundBrush(const QBrush &brush)
{
    d_func()->backgroundBrush = brush;
}

int VELBaseItemInterface::borderType() const
{
    return d_func()->borderType;
}

void VELBaseItemInterface::setBorderType(int type)
{
    d_func()->borderType = type;
}

QList<VELBaseItemInterface *> VELBaseItemInterface::childItems() const
{
    return findChildren<VELBaseItemInterface *>(QString(), Qt::FindDirectChildrenOnly);
}

VELBaseItemInterface *VELBaseItemInterface::containerCopy(bool withChildren) const
{
    VELBaseItemInterface *result = clone();
    // The core is not part of the record, so the clone starts without one.
    result->setReportCore(reportCore());
    if (withChildren)
        copyChildItemsTo(result);
    return result;
}

void VELBaseItemInterface::copyChildItemsTo(VELBaseItemInterface *target) const
{
    // A snapshot: the copies are made beside the originals before they move,
    // and must not be copied again.
    const auto children = childItems();
    for (VELBaseItemInterface *child : children) {
        // Passing true makes each child copy its own subtree; a child that returns null is left
        // out.
        VELBaseItemInterface *copied = child->copy(true, false);
        if (!copied)
            continue;
        copied->setReportCore(child->reportCore());
        // The copy was created under the original's parent. Moving the copies one by one appends
        // them to target in the original order.
        copied->setParent(target);
        copied->setObjectName(child->objectName());
    }
}

// The children as they stand when the command arrives (a shared copy: no
// list is built), so that items a handler adds are not sent it again.
void VELBaseItemInterface::forwardCommand(ItemCommand &command) const
{
    const QObjectList items = children();
    for (QObject *child : items)
        if (auto *item = qobject_cast<VELBaseItemInterface *>(child))
            item->handleCommand(command);
}

void VELBaseItemInterface::forwardValue(const QString &value) const
{
    const auto children = childItems();
    for (VELBaseItemInterface *child : children)
        child->setValue(value, 0);
}

} // namespace VEL_Report
