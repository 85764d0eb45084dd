#ifndef RECORDLOOKUP_H
#define RECORDLOOKUP_H

#include "itemcommand.h"

#include <QtCore/QList>
#include <QtCore/QString>

class QObject;

namespace VEL_Report {

// Finds the records of a registry table that pass field conditions. The
// binding installs one for its run (see recordLookup in velglobals.h), so
// that field references resolve without a scan each; the model knows only
// this interface.
class RecordLookup
{
public:
    virtual ~RecordLookup() = default;

    // The records registered under table that pass the conditions, in list
    // order; none for a table the registry lacks.
    virtual QList<QObject *> records(const QString &table, const FieldConditions &conditions) = 0;
};

} // namespace VEL_Report

#endif // RECORDLOOKUP_H
