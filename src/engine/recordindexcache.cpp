/*
 * Answers condition lookups on registered tables from indexes held in the global recordIndexCache.
 * The outermost Scope creates the cache and deletes it again; a nested Scope finds the pointer set
 * and leaves it alone.
 */
#include "recordindexcache.h"

#include "recordfunctions.h"
#include "velglobals.h"

namespace VEL_Report {

RecordIndexCache::Scope::Scope()
{
    if (!recordIndexCache) {
        recordIndexCache = new RecordIndexCache;
        m_opened = true;
    }
}

RecordIndexCache::Scope::~Scope()
{
    if (m_opened) {
        delete recordIndexCache;
        recordIndexCache = nullptr;
    }
}

QList<QObject *> RecordIndexCache::matching(const QString &table, const FieldConditions &conditions)
{
    const auto registered = dataRegistry.constFind(table);
    if (registered == dataRegistry.constEnd())
        return {};
    if (!recordIndexCache)
        return filterRecords(*registered, conditions);

    QStringList fields;
    QStringList values;
    for (const auto &condition : conditions) {
        fields.append(condition.first);
        values.append(condition.second);
    }
    auto &indexes = recordIndexCache->m_indexes;
    // The key holds the field names in order but not the values, so lookups for id = 1 and id = 2
    // on one table share an index.
    const QPair<QString, QStringList> key(table, fields);
    auto index = indexes.find(key);
    if (index == indexes.end())
        index = indexes.insert(key, RecordIndex(*registered, fields));
    return index->find(values);
}

} // namespace VEL_Report
