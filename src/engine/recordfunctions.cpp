/*
 * Filters, reads and groups QObject records by the texts of their properties. Filtering runs
 * through ConditionMatcher, which keeps one FieldReader per condition, while groupChildRecords
 * builds a RecordIndex so that many parents share one pass over the children. The cross-tab
 * grouping plans each record class once and then reads by property index. Results hold the
 * caller's own record pointers; no record is copied or deleted here.
 */
#include "recordfunctions.h"

#include "fieldreader.h"
#include "recordindex.h"

#include <QtCore/QMetaObject>
#include <QtCore/QMetaProperty>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QVariant>

#include <vector>

namespace VEL_Report {

namespace {

// The conditions with their property indexes resolved once per record class.
class ConditionMatcher
{
public:
    explicit ConditionMatcher(const FieldConditions &conditions)
    {
        m_readers.reserve(size_t(conditions.size()));
        for (const auto &condition : conditions) {
            m_readers.emplace_back(condition.first);
            m_values.append(condition.second);
        }
    }

    // Without conditions each record but null passes. Texts are compared exactly, case included,
    // and a record that lacks a condition's field fails even when the wanted value is empty.
    bool matches(const QObject *record) const
    {
        if (!record)
            return false;
        for (size_t i = 0; i < m_readers.size(); ++i) {
            QString text;
            if (!m_readers[i].read(record, text) || text != m_values.at(int(i)))
                return false;
        }
        return true;
    }

private:
    // Entry i here belongs to entry i of m_values; both are filled together in the constructor.
    std::vector<FieldReader> m_readers;
    QStringList m_values;
};

// What each property of a record class means to a cross-tab.
struct CrossTabPlan
{
    enum Role { RowKey, Key, Value };
    struct Step
    {
        int index;
        Role role;
        QString name;
    };
    std::vector<Step> steps;
};

// Walks the properties in index order, inherited ones included: the first
// property of a row-key name is that row key; of the rest, one named as the
// key field gives the key value, one named as the value field the value.
CrossTabPlan crossTabPlan(const QMetaObject *meta, const QString &keyField, const QString &valueField,
                          const QStringList &rowKeyFields)
{
    CrossTabPlan plan;
    QSet<QString> seenRowKeys;
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QString name = QString::fromLatin1(meta->property(i).name());
        // The row-key role wins over the two others. A property redeclared in a derived class
        // appears twice under one name, and its second appearance falls through to the tests
        // below: when "id" is both row key and key field, the first id becomes the row key and the
        // second the key value.
        if (rowKeyFields.contains(name) && !seenRowKeys.contains(name)) {
            seenRowKeys.insert(name);
            plan.steps.push_back({i, CrossTabPlan::RowKey, name});
        } else if (name == keyField) {
            plan.steps.push_back({i, CrossTabPlan::Key, name});
        } else if (name == valueField) {
            plan.steps.push_back({i, CrossTabPlan::Value, name});
        }
    }
    return plan;
}

} // namespace

QList<QObject *> filterRecords(const QList<QObject *> &records, const FieldConditions &conditions)
{
    const ConditionMatcher matcher(conditions);
    QList<QObject *> result;
    for (QObject *record : records) {
        if (matcher.matches(record))
            result.append(record);
    }
    return result;
}

QString fieldValue(const QObject *record, const QString &field)
{
    return FieldReader(field).text(record);
}

QStringList fieldValues(const QList<QObject *> &records, const QString &field)
{
    const FieldReader reader(field);
    QStringList values;
    values.reserve(records.size());
    for (const QObject *record : records)
        values.append(reader.text(record));
    return values;
}

QStringList distinctFieldValues(const QString &field, const QList<QObject *> &records,
                                const FieldConditions &conditions)
{
    const ConditionMatcher matcher(conditions);
    const FieldReader reader(field);
    QSet<QString> seen;
    QStringList values;
    for (const QObject *record : records) {
        QString text;
        // A field that reads as empty is a value like others and is listed once; a record without
        // the field adds nothing.
        if (!matcher.matches(record) || !reader.read(record, text) || seen.contains(text))
            continue;
        seen.insert(text);
        values.append(text);
    }
    return values;
}

QList<QObject *> matchingRecords(const FieldConditions &pairs, const QList<QObject *> &records,
                                 const FieldConditions &conditions)
{
    // Both lists may name the same field, and then both conditions must hold: a = 1 in pairs with
    // a = 2 in conditions selects nothing.
    return filterRecords(records, pairs + conditions);
}

QList<QList<QObject *>> groupChildRecords(const QStringList &parentKeys, const QString &field,
                                          const QList<QObject *> &childRecords,
                                          const FieldConditions &conditions)
{
    // One index over the join field followed by the condition fields: each
    // parent then finds its children by its key and the condition values.
    QStringList fields{field};
    // Slot 0 is filled with each parent key in turn, while the condition values behind it stay.
    // With the condition type = A and the parent keys 1 and 2, the lookups are (1, A) and (2, A).
    QStringList values{QString()};
    for (const auto &condition : conditions) {
        fields.append(condition.first);
        values.append(condition.second);
    }
    const RecordIndex index(childRecords, fields);
    QList<QList<QObject *>> groups;
    groups.reserve(parentKeys.size());
    for (const QString &key : parentKeys) {
        values[0] = key;
        // A parent without children still adds an empty list, and a repeated key gets its children
        // again, so entry i stays in step with parentKeys.
        groups.append(index.find(values));
    }
    return groups;
}

CrossTabRows groupCrossTabRows(const QString &keyField, const QString &valueField,
                               const QStringList &rowKeyFields, const QList<QObject *> &records,
                               const FieldConditions &conditions)
{
    const ConditionMatcher matcher(conditions);
    // The list may mix record classes, whose property indexes differ, so each class has a plan of
    // its own.
    QHash<const QMetaObject *, CrossTabPlan> plans;
    QHash<QStringList, int> rowOfKeys;
    CrossTabRows rows;
    for (const QObject *record : records) {
        if (!matcher.matches(record))
            continue;
        const QMetaObject *meta = record->metaObject();
        auto plan = plans.find(meta);
        if (plan == plans.end())
            plan = plans.insert(meta, crossTabPlan(meta, keyField, valueField, rowKeyFields));

        CrossTabRow row;
        // A record whose class lacks the key or value property keeps the empty text for it and
        // still opens or joins a row.
        QString key = QStringLiteral("");
        QString value = QStringLiteral("");
        for (const CrossTabPlan::Step &step : plan->steps) {
            const QString text = meta->property(step.index).read(record).toString();
            switch (step.role) {
            case CrossTabPlan::RowKey:
                row.keyValues.append(text);
                row.fields.insert(step.name, text);
                break;
            case CrossTabPlan::Key:
                key = text;
                break;
            case CrossTabPlan::Value:
                value = text;
                break;
            }
        }

        // The records (A, 1, 5), (A, 2, 7) and (B, 1, 3), read as row key, key and value, give row
        // A with 1 -> 5 and 2 -> 7, and row B with 1 -> 3.
        auto known = rowOfKeys.constFind(row.keyValues);
        if (known == rowOfKeys.constEnd()) {
            // The size is read before the append below, so it is the position the new row is about
            // to take.
            rowOfKeys.insert(row.keyValues, rows.size());
            row.values.insert(key, value);
            rows.append(row);
        } else {
            rows[*known].values.insert(key, value);
        }
    }
    return rows;
}

QString zeroPaddedNumber(int number, int width)
{
    // The number 7 with width 4 uses the format %04d and gives 0007. A longer number is not cut,
    // and a minus sign counts towards the width: -7 gives -007.
    const QByteArray format = "%0" + QByteArray::number(width) + "d";
    return QString::asprintf(format.constData(), number);
}

} // namespace VEL_Report
