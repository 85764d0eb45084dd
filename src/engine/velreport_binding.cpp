// Binding of a report's items: fixed tables, dynamic tables and table groups.

#include "model/velreport.h"

#include "enginelogging.h"
#include "fieldreader.h"
#include "model/veltable.h"
#include "model/veltablegroup.h"
#include "recordfunctions.h"
#include "recordindexcache.h"

#include <QtCore/QPointer>
#include <QtCore/QSet>

#include <vector>

namespace VEL_Report {

namespace {

// Copies the group count - 1 times right after itself in its parent, before
// the parent's later children; returns the group and its copies in order.
QList<VELTableGroup *> multiplyGroup(VELTableGroup *group, int count)
{
    QList<VELTableGroup *> groups{group};
    QObject *parent = group->parent();
    if (count < 2)
        return groups;
    if (!parent) {
        qCWarning(lcEngine, "bindItems: a table group without a parent is bound for its first key tuple only");
        return groups;
    }

    const QObjectList siblings = parent->children();
    const QObjectList following = siblings.mid(siblings.indexOf(group) + 1);
    for (QObject *later : following)
        later->setParent(nullptr);
    for (int i = 1; i < count; ++i) {
        if (auto *copied = qobject_cast<VELTableGroup *>(group->copy(true, false))) {
            copied->setParent(parent);
            groups.append(copied);
        }
    }
    for (QObject *later : following)
        later->setParent(parent);
    return groups;
}

} // namespace

int VELReport::bindItems(QList<QObject *> items, const FieldConditions &conditions)
{
    RecordIndexCache::Scope indexes;
    // Binding deletes tables and groups: an item gone meanwhile is passed over.
    QList<QPointer<QObject>> walk;
    walk.reserve(items.size());
    for (QObject *item : qAsConst(items))
        walk.append(item);

    for (const QPointer<QObject> &item : qAsConst(walk)) {
        if (!item)
            continue;
        // className() includes the namespace, hence the search within the name; lower case makes
        // it independent of spelling. Items that match none of the three names are left untouched.
        const QString className = QString::fromLatin1(item->metaObject()->className()).toLower();
        if (className.contains(QLatin1String("veltablefix"))) {
            if (auto *table = qobject_cast<VELTable *>(item))
                table->fillData(conditions);
        } else if (className.contains(QLatin1String("veltabledynamic"))) {
            auto *table = qobject_cast<VELTable *>(item);
            // A result of -1 removes the dynamic table, whereas a fixed table stays whatever
            // fillData returns.
            if (table && table->fillData(conditions) == -1)
                delete table;
        } else if (className.contains(QLatin1String("veltablegroup"))) {
            auto *group = qobject_cast<VELTableGroup *>(item);
            if (!group)
                continue;
            const QStringList keys = group->fieldkeys();
            const QList<QObject *> records = RecordIndexCache::matching(group->tablenames().value(0), conditions);
            // The records were already matched against the conditions, so none are passed here.
            const QList<QStringList> tuples = groupKeyTuples(keys, records, FieldConditions());
            if (tuples.isEmpty()) {
                delete group;
                continue;
            }
            // All copies are made before the first group is bound, so no copy starts from bound
            // items. The list can be shorter than the tuples, as for a group without a parent,
            // which is why the loop runs over the groups.
            const QList<VELTableGroup *> groups = multiplyGroup(group, tuples.size());
            // A group's items are bound under its own key pairs only.
            for (int k = 0; k < groups.size(); ++k) {
                FieldConditions pairs;
                for (int i = 0; i < keys.size(); ++i)
                    pairs.append({keys.at(i), tuples.at(k).at(i)});
                const auto children = groups.at(k)->childItems();
                bindItems(QList<QObject *>(children.cbegin(), children.cend()), pairs);
            }
        }
    }
    return 0;
}

// Returns the distinct key values in the order in which they first occur: records (A, 1), (A, 2),
// (A, 1) give two tuples, hence two groups.
QList<QStringList> VELReport::groupKeyTuples(const QStringList &keys, const QList<QObject *> &records,
                                             const FieldConditions &conditions)
{
    std::vector<FieldReader> readers;
    readers.reserve(size_t(keys.size()));
    for (const QString &key : keys)
        readers.emplace_back(key);

    // Tuples are told apart by their lists of values, whatever the values hold.
    QSet<QStringList> seen;
    QList<QStringList> tuples;
    const QList<QObject *> passing = filterRecords(records, conditions);
    for (const QObject *record : passing) {
        QStringList values;
        for (const FieldReader &reader : readers) {
            QString text;
            // A key that cannot be read leaves the tuple short, and the size test below then drops
            // the whole record.
            if (!reader.read(record, text))
                break;
            values.append(text);
        }
        // Without keys the empty tuple passes once, so a group with at least one record is bound a
        // single time.
        if (values.size() == keys.size() && !seen.contains(values)) {
            seen.insert(values);
            tuples.append(values);
        }
    }
    return tuples;
}

} // namespace VEL_Report
