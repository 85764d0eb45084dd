#ifndef VELGLOBALS_H
#define VELGLOBALS_H

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>

class QObject;

// The library's process-wide state. It is created empty when the library is
// loaded and is not synchronised: calls into the library must not overlap.
namespace VEL_Report {

// Table name -> that table's records, in the order they were handed over.
// The registry does not own the records; whoever registers them deletes them.
using DataRegistry = QHash<QString, QList<QObject *>>;
extern DataRegistry dataRegistry;

} // namespace VEL_Report

#endif // VELGLOBALS_H
