#ifndef EXPORTLOGGING_H
#define EXPORTLOGGING_H

#include <QtCore/QLoggingCategory>

// Warnings of the exporters (files that cannot be written).
Q_DECLARE_LOGGING_CATEGORY(lcExport)

#endif // EXPORTLOGGING_H
