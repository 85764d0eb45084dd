/*
 * Holds the directory band's settings and their starting values, which apply to every new band
 * until a setter replaces them.
 */
#ifndef VELBANDDIRECTORY_P_H
#define VELBANDDIRECTORY_P_H

#include "velbandinterface_p.h"

#include <QtCore/QString>
#include <QtGui/QFont>

namespace VEL_Report {

class VELBandDirectoryPrivate : public VELBandInterfacePrivate
{
public:
    VELBandDirectoryPrivate() = default;
    VELBandDirectoryPrivate(const VELBandDirectoryPrivate &other) = default;

    int pagenum = 0;
    int dirtype = 0;
    bool manual = false;
    // A band made by create() starts at 4 again, even if this one was changed.
    int dirgrade = 4;
    QString name = QStringLiteral("目录");
    QFont namefont;
    int namealgin = 0;
};

} // namespace VEL_Report

#endif // VELBANDDIRECTORY_P_H
