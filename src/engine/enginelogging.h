#ifndef ENGINELOGGING_H
#define ENGINELOGGING_H

#include <QtCore/QLoggingCategory>

// Stage lines and warnings of the report engine (export pipeline, binding).
Q_DECLARE_LOGGING_CATEGORY(lcEngine)

#endif // ENGINELOGGING_H
