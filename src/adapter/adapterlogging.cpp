#include "adapterlogging.h"

Q_LOGGING_CATEGORY(lcAdapter, "velreport.adapter")
