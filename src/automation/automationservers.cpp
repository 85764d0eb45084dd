#include "automationservers.h"

#include "wordserver/wordapplication.h"

namespace VEL_Report {

namespace {

struct ServerEntry
{
    const char *progId;
    AutomationDispatchPtr (*create)();
};

const ServerEntry serverTable[] = {
    { "Word.Application", &WordApplication::create },
};

const ServerEntry *findServer(const QString &progId)
{
    for (const ServerEntry &entry : serverTable) {
        if (progId.trimmed().compare(QLatin1String(entry.progId), Qt::CaseInsensitive) == 0)
            return &entry;
    }
    return nullptr;
}

} // namespace

AutomationDispatchPtr AutomationServers::start(const QString &progId)
{
    const ServerEntry *entry = findServer(progId);
    return entry ? entry->create() : nullptr;
}

} // namespace VEL_Report
