#ifndef AUTOMATIONSERVERS_H
#define AUTOMATIONSERVERS_H

#include "automationdispatch.h"

namespace VEL_Report {

// The automation servers this process carries, found by ProgID
// (case-insensitive, as ProgIDs are). Each start creates a new root object.
class AutomationServers
{
public:
    static AutomationDispatchPtr start(const QString &progId);
};

} // namespace VEL_Report

#endif // AUTOMATIONSERVERS_H
