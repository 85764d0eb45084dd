#ifndef ADAPTERLOGGING_H
#define ADAPTERLOGGING_H

#include <QtCore/QLoggingCategory>

// Warnings of the outside-model adapter.
Q_DECLARE_LOGGING_CATEGORY(lcAdapter)

#endif // ADAPTERLOGGING_H
