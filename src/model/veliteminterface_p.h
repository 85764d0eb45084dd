/*
 * Holds the look shared by band contents, copied along whenever a derived private is copied.
 */
#ifndef VELITEMINTERFACE_P_H
#define VELITEMINTERFACE_P_H

#include "velbaseiteminterface_p.h"

#include <QtGui/QColor>
#include <QtGui/QFont>

namespace VEL_Report {

class VELItemInterfacePrivate : public VELBaseItemInterfacePrivate
{
public:
    VELItemInterfacePrivate() = default;
    VELItemInterfacePrivate(const VELItemInterfacePrivate &other) = default;

    // A default QColor is invalid, which tells "not set" from black.
    QColor backcolor;
    QColor textcolor;
    QFont font;
    // Centres both horizontally and vertically.
    Qt::Alignment align = Qt::AlignCenter;
};

} // namespace VEL_Report

#endif // VELITEMINTERFACE_P_H
