#include "modellogging.h"

Q_LOGGING_CATEGORY(lcRender, "velreport.render", QtInfoMsg)
Q_LOGGING_CATEGORY(lcModel, "velreport.model")
