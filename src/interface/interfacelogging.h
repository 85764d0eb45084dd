#ifndef INTERFACELOGGING_H
#define INTERFACELOGGING_H

#include <QtCore/QLoggingCategory>

// Stage lines of the library interface ("loadReportFromFiles: Ok",
// "VELReportCore: Success") and its warnings; on by default.
Q_DECLARE_LOGGING_CATEGORY(lcInterface)
// Dumps of every record and field handed over by a host ("data->a():",
// "m_a:", "iPos--new:" ...). They carry the host's data and grow with it, so
// they are off unless switched on, e.g.
// QT_LOGGING_RULES="velreport.interface.records.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcRecordDump)

#endif // INTERFACELOGGING_H
