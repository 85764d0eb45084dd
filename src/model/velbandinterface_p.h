/*
 * Keeps the band properties as plain values (margins, an orientation, a line pen and a font), so
 * the defaulted copy constructor duplicates them whenever a band is cloned.
 */
#ifndef VELBANDINTERFACE_P_H
#define VELBANDINTERFACE_P_H

#include "velbaseiteminterface_p.h"

#include <QtGui/QFont>
#include <QtGui/QPen>

namespace VEL_Report {

class VELBandInterfacePrivate : public VELBaseItemInterfacePrivate
{
public:
    VELBandInterfacePrivate() = default;
    VELBandInterfacePrivate(const VELBandInterfacePrivate &other) = default;

    int marginLeft = 0;
    int marginTop = 0;
    int marginBottom = 0;
    int marginRight = 0;
    int orientation = 0;
    QPen showline = QPen(Qt::NoPen);
    QFont font;
};

} // namespace VEL_Report

#endif // VELBANDINTERFACE_P_H
