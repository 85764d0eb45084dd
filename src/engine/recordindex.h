#ifndef RECORDINDEX_H
#define RECORDINDEX_H

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QStringList>

class QObject;

namespace VEL_Report {

// The records of a list grouped by the texts of some fields, built in one
// pass: looking up the records whose fields read a list of values costs no
// scan. A record that lacks one of the fields is in no group.
class RecordIndex
{
public:
    RecordIndex() = default;
    RecordIndex(const QList<QObject *> &records, const QStringList &fields);

    // The records whose fields read these values, one per field in order,
    // in list order.
    QList<QObject *> find(const QStringList &values) const;

private:
    QHash<QStringList, QList<QObject *>> m_groups;
};

} // namespace VEL_Report

#endif // RECORDINDEX_H
