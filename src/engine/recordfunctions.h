#ifndef RECORDFUNCTIONS_H
#define RECORDFUNCTIONS_H

#include "model/itemcommand.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

class QObject;

// Functions over data records. A record is any QObject; its fields are the
// declared Qt properties of its class, read as text. A null pointer is no
// record: it passes no condition and has no field.
namespace VEL_Report {

// One row of a cross-tab: the records that share their row-key values.
struct CrossTabRow
{
    // The row-key values in the order the record declares the fields; two
    // records belong to one row exactly when these lists are equal.
    QStringList keyValues;
    // Row-key field -> value, from the row's first record.
    QHash<QString, QString> fields;
    // Cross-tab key value -> value; a later record replaces an earlier one.
    QHash<QString, QString> values;
};

// Cross-tab rows in the order their row-key values first appear.
using CrossTabRows = QList<CrossTabRow>;

// The records that pass the conditions (see matchesConditions), in order.
QList<QObject *> filterRecords(const QList<QObject *> &records, const FieldConditions &conditions);

// The field as text; the empty text when the record has no such field.
QString fieldValue(const QObject *record, const QString &field);
// One fieldValue per record, in order.
QStringList fieldValues(const QList<QObject *> &records, const QString &field);

// The distinct texts of the field among the records that pass the conditions
// and have the field, in order of first appearance.
QStringList distinctFieldValues(const QString &field, const QList<QObject *> &records,
                                const FieldConditions &conditions);

// The records that pass the pairs followed by the conditions.
QList<QObject *> matchingRecords(const FieldConditions &pairs, const QList<QObject *> &records,
                                 const FieldConditions &conditions);

// Entry i: the child records whose field reads as the i-th parent key and
// which pass the conditions. One pass over the children.
QList<QList<QObject *>> groupChildRecords(const QStringList &parentKeys, const QString &field,
                                          const QList<QObject *> &childRecords,
                                          const FieldConditions &conditions);

// The cross-tab rows of the records that pass the conditions: the key field's
// values become the columns of each row, holding the value field's values.
CrossTabRows groupCrossTabRows(const QString &keyField, const QString &valueField,
                               const QStringList &rowKeyFields, const QList<QObject *> &records,
                               const FieldConditions &conditions);

// The number in decimal, padded with leading zeros to the width.
QString zeroPaddedNumber(int number, int width);

} // namespace VEL_Report

#endif // RECORDFUNCTIONS_H
