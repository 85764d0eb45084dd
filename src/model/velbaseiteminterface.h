#ifndef VELBASEITEMINTERFACE_H
#define VELBASEITEMINTERFACE_H

#include "velbaseinterface.h"

#include <QtCore/QList>
#include <QtCore/QRectF>
#include <QtCore/QScopedPointer>
#include <QtGui/QBrush>
#include <QtGui/QPen>

namespace VEL_Report {

struct ItemCommand;
class VELBaseItemInterfacePrivate;

// Base of every band and item. Owns the object's private record and offers
// the protocol through which the system creates, copies and binds objects.
class VELBaseItemInterface : public VELBaseInterface
{
    Q_OBJECT
    Q_PROPERTY(QRectF geometry READ geometry WRITE setGeometry)
    Q_PROPERTY(int frame READ frame WRITE setFrame)
    Q_PROPERTY(QPen borderPen READ borderPen WRITE setBorderPen)
    Q_PROPERTY(QBrush backgroundBrush READ backgroundBrush WRITE setBackgroundBrush)
    Q_PROPERTY(int borderType READ borderType WRITE setBorderType)

public:
    enum BorderType { Middle = 0, Inner = 1, Outer = 2 };
    Q_ENUM(BorderType)

    ~VELBaseItemInterface() override;

    // A new default object of the receiver's class under parent.
    virtual VELBaseItemInterface *create(QObject *parent) const = 0;
    // A clone carrying the creating core; with withChildren, deep copies of the
    // direct child items under it, keeping their names. topLevel has no effect.
    virtual VELBaseItemInterface *copy(bool withChildren, bool topLevel) const = 0;
    virtual void setValue(const QString &value, int index) = 0;
    virtual void handleCommand(ItemCommand &command) = 0;
    virtual bool isItem(QObject *object) const;

    virtual QRectF geometry() const;
    virtual void setGeometry(const QRectF &geometry);
    virtual int frame() const;
    virtual void setFrame(int frame);
    virtual QPen borderPen() const;
    virtual void setBorderPen(const QPen &pen);
    virtual QBrush backgroundBrush() const;
    virtual void setBackgroundBrush(const QBrush &brush);
    virtual int borderType() const;
    virtual void setBorderType(int type);

    // A new object of the receiver's class with a copy of its record, last under
    // the receiver's parent: no children, no name, no core.
    virtual VELBaseItemInterface *clone() const = 0;

    // The direct children that are report items, in child order.
    QList<VELBaseItemInterface *> childItems() const;

protected:
    VELBaseItemInterface(VELBaseItemInterfacePrivate *d, QObject *parent);

    // The container copy: clone with the core pointer, then (withChildren)
    // the children copied into it.
    VELBaseItemInterface *containerCopy(bool withChildren) const;
    // Deep copies of the direct child items, re-parented to target with their names.
    void copyChildItemsTo(VELBaseItemInterface *target) const;
    // Every direct child item receives the command, in child order.
    void forwardCommand(ItemCommand &command) const;
    // Every direct child item receives the value with index 0, in child order.
    void forwardValue(const QString &value) const;

    QScopedPointer<VELBaseItemInterfacePrivate> d_ptr;

private:
    Q_DECLARE_PRIVATE(VELBaseItemInterface)
    Q_DISABLE_COPY(VELBaseItemInterface)
};

} // namespace VEL_Report

#endif // VELBASEITEMINTERFACE_H
