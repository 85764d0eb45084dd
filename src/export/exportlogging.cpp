/*
 * Defines the logging category that the exporters' warnings are written to.
 */
#include "exportlogging.h"

Q_LOGGING_CATEGORY(lcExport, "velreport.export")
