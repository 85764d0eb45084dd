#ifndef AUTOMATIONOBJECT_P_H
#define AUTOMATIONOBJECT_P_H

#include "automationdispatch.h"

#include <QtCore/QHash>

namespace VEL_Report {

// Member texts parsed once per server connection, shared by its sub-objects;
// found again by the address of the caller's text (its literal) first.
struct AutomationMemberCache
{
    QHash<QByteArray, AutomationMember> byText;
    QHash<const char *, const AutomationMember *> byAddress;
};

class AutomationObjectPrivate
{
public:
    QString control;
    AutomationDispatchPtr dispatch;
    std::shared_ptr<AutomationMemberCache> members;

    const AutomationMember &member(const char *text);
};

} // namespace VEL_Report

#endif // AUTOMATIONOBJECT_P_H
