/*
 * Defines both logging categories; record dumps start at info level, which silences their debug
 * lines.
 */
#include "interfacelogging.h"

Q_LOGGING_CATEGORY(lcInterface, "velreport.interface")
Q_LOGGING_CATEGORY(lcRecordDump, "velreport.interface.records", QtInfoMsg)
