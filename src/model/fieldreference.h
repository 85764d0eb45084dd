#ifndef FIELDREFERENCE_H
#define FIELDREFERENCE_H

#include "itemcommand.h"

#include <QtCore/QPair>
#include <QtCore/QString>

class QObject;

// Field references ("$F{table.field}") and their resolution against the data registry.
namespace VEL_Report {

// True when every (property, value) pair names a declared property of the
// record that reads equal as text; an empty list matches every record.
bool matchesConditions(const QObject *record, const FieldConditions &conditions);

// True when the text contains "$F" followed at any distance by "}".
bool isFieldReference(const QString &text);

// (table, field) of a reference; two null strings when the braces hold no "table." prefix.
QPair<QString, QString> parseFieldReference(const QString &text);
// The field of a reference, as parseFieldReference gives it, without a copy;
// a null reference when the braces hold no "table." prefix.
QStringRef referencedField(const QString &text);

// The field of the first record of the table that matches the conditions and
// has that field, as text; a null string when there is none. Never adds a
// table to the registry.
QString resolveFieldReference(const QString &text, const FieldConditions &conditions);

} // namespace VEL_Report

#endif // FIELDREFERENCE_H
