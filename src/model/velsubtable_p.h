/*
 * Holds the data of a sub-table behind its public class.
 */
#ifndef VELSUBTABLE_P_H
#define VELSUBTABLE_P_H

#include "velbaseiteminterface_p.h"

#include <QtCore/QStringList>

namespace VEL_Report {

class VELSubTablePrivate : public VELBaseItemInterfacePrivate
{
public:
    VELSubTablePrivate() = default;
    // Used by VELSubTable::clone(); a member added below is copied too.
    VELSubTablePrivate(const VELSubTablePrivate &other) = default;

    QStringList fieldkeys;
};

} // namespace VEL_Report

#endif // VELSUBTABLE_P_H
