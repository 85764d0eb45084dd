#ifndef RECORDINDEXCACHE_H
#define RECORDINDEXCACHE_H

#include "model/recordlookup.h"
#include "recordindex.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QStringList>

class QObject;

namespace VEL_Report {

// The record indexes of one binding run: one index per (registry table,
// condition fields), built on first use, so that the many table copies of
// groups and sub-tables find their records without a scan each. Records do
// not change while binding runs; the cache goes when the outermost scope
// ends.
class RecordIndexCache : public RecordLookup
{
public:
    // Opens the cache as the running look-up (recordLookup in velglobals.h),
    // or joins the one already open.
    class Scope
    {
    public:
        Scope();
        ~Scope();

    private:
        Q_DISABLE_COPY(Scope)
        bool m_opened = false;
    };

    // The records registered under table that pass the conditions, in list
    // order; none for a table the registry lacks, which it leaves unchanged.
    // Without an open cache the list is scanned.
    static QList<QObject *> matching(const QString &table, const FieldConditions &conditions);

    // The same from this cache's indexes, building the one needed on first use.
    QList<QObject *> records(const QString &table, const FieldConditions &conditions) override;

private:
    QHash<QPair<QString, QStringList>, RecordIndex> m_indexes;
};

} // namespace VEL_Report

#endif // RECORDINDEXCACHE_H
