#ifndef BINDINGLOG_H
#define BINDINGLOG_H

#include <QtCore/QLoggingCategory>

// Diagnostics of data binding.
Q_DECLARE_LOGGING_CATEGORY(lcBinding)

#endif // BINDINGLOG_H
