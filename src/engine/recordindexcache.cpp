#include "recordindexcache.h"

#include "model/velglobals.h"
#include "recordfunctions.h"

namespace VEL_Report {

RecordIndexCache::Scope::Scope()
{
    if (!recordLookup) {
        recordLookup = new RecordIndexCache;
        m_opened = true;
    }
}

RecordIndexCache::Scope::~Scope()
{
    if (m_opened) {
        delete recordLookup;
        recordLookup = nullptr;
    }
}

QList<QObject *> RecordIndexCache::matching(const QString &table, const FieldConditions &conditions)
{
    if (recordLookup)
        return recordLookup->records(table, conditions);
    const auto registered = dataRegistry.constFind(table);
    if (registered == dataRegistry.constEnd())
        return {};
    return filterRecords(*registered, conditions);
}

QList<QObject *> RecordIndexCache::records(const QString &table, const FieldConditions &conditions)
{
    const auto registered = dataRegistry.constFind(table);
    if (registered == dataRegistry.constEnd())
        return {};

    QStringList fields;
    QStringList values;
    for (const auto &condition : conditions) {
        fields.append(condition.first);
        values.append(condition.second);
    }
    const QPair<QString, QStringList> key(table, fields);
    auto index = m_indexes.find(key);
    if (index == m_indexes.end())
        index = m_indexes.insert(key, RecordIndex(*registered, fields));
    return index->find(values);
}

} // namespace VEL_Report
