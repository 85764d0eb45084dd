/*
 * Holds the single definition of the logging category wordlog.h declares.
 */
#include "wordlog.h"

Q_LOGGING_CATEGORY(lcWord, "velreport.word")
