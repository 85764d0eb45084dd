/*
 * Holds the values behind VELItem, copied member by member when an item is cloned.
 */
#ifndef VELITEM_P_H
#define VELITEM_P_H

#include "veliteminterface_p.h"

#include <QtCore/QString>

namespace VEL_Report {

class VELItemPrivate : public VELItemInterfacePrivate
{
public:
    VELItemPrivate() = default;
    VELItemPrivate(const VELItemPrivate &other) = default;

    QString text = QStringLiteral("");
    bool group = false;
    // VELImagePrivate declares an opacity of its own, which hides this one.
    double opacity = 0.0;
    double angle = 0.0;
};

} // namespace VEL_Report

#endif // VELITEM_P_H
