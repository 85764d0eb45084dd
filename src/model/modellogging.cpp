/*
 * Defines the lcRender logging category, enabled from info level upwards.
 */
#include "modellogging.h"

Q_LOGGING_CATEGORY(lcRender, "velreport.render", QtInfoMsg)
