/*
 * Holds the settings of a table group and their starting values; copying it copies every field.
 */
#ifndef VELTABLEGROUP_P_H
#define VELTABLEGROUP_P_H

#include "velbaseiteminterface_p.h"

#include <QtCore/QStringList>

namespace VEL_Report {

class VELTableGroupPrivate : public VELBaseItemInterfacePrivate
{
public:
    VELTableGroupPrivate() = default;
    VELTableGroupPrivate(const VELTableGroupPrivate &other) = default;

    bool groupflag = false;
    QStringList tablenames;
    QStringList fieldkeys;
    // Unlike groupflag, this is on in a new group.
    bool recordpage = true;
};

} // namespace VEL_Report

#endif // VELTABLEGROUP_P_H
