/*
 * Defines the lcEngine category; a filter rule for velreport.engine switches lcBinding along with
 * it.
 */
#include "enginelogging.h"

Q_LOGGING_CATEGORY(lcEngine, "velreport.engine")
