#ifndef WORDLOG_H
#define WORDLOG_H

#include <QtCore/QLoggingCategory>

// Messages of the Word automation layer.
Q_DECLARE_LOGGING_CATEGORY(lcWord)

#endif // WORDLOG_H
