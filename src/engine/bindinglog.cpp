/*
 * Defines the lcBinding category; its name velreport.engine is also that of lcEngine, so one
 * filter rule governs both.
 */
#include "bindinglog.h"

Q_LOGGING_CATEGORY(lcBinding, "velreport.engine")
