#ifndef VELBASEITEMINTERFACE_P_H
#define VELBASEITEMINTERFACE_P_H

#include <QtCore/QRectF>
#include <QtGui/QBrush>
#include <QtGui/QPen>

namespace VEL_Report {

// Root of the private records. Each report class X keeps its own properties in
// XPrivate, derived from the record of X's base; cloning copy-constructs it.
class VELBaseItemInterfacePrivate
{
public:
    VELBaseItemInterfacePrivate();
    VELBaseItemInterfacePrivate(const VELBaseItemInterfacePrivate &other) = default;
    VELBaseItemInterfacePrivate &operator=(const VELBaseItemInterfacePrivate &) = delete;
    virtual ~VELBaseItemInterfacePrivate();

    QPen borderPen;
    QBrush backgroundBrush;
    QRectF geometry;
    int frame = 0;
    int borderType = 1;
};

} // namespace VEL_Report

#endif // VELBASEITEMINTERFACE_P_H
