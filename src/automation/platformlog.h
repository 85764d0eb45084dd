#ifndef PLATFORMLOG_H
#define PLATFORMLOG_H

#include <QtCore/QLoggingCategory>

// Warnings of the automation bridge and its in-process servers.
Q_DECLARE_LOGGING_CATEGORY(lcPlatform)

#endif // PLATFORMLOG_H
