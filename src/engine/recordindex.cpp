/*
 * Groups records in a hash under the list of their field texts, so that find is a single lookup
 * whose values must follow the field order given to the constructor.
 */
#include "recordindex.h"

#include "fieldreader.h"

#include <vector>

namespace VEL_Report {

RecordIndex::RecordIndex(const QList<QObject *> &records, const QStringList &fields)
{
    std::vector<FieldReader> readers;
    readers.reserve(size_t(fields.size()));
    for (const QString &field : fields)
        readers.emplace_back(field);

    QStringList values;
    for (QObject *record : records) {
        if (!record)
            continue;
        values.clear();
        // With an empty field list each non-null record stays complete and lands in one group,
        // which find returns for an empty list of values.
        bool complete = true;
        for (const FieldReader &reader : readers) {
            QString text;
            if (!reader.read(record, text)) {
                complete = false;
                break;
            }
            values.append(text);
        }
        if (complete)
            m_groups[values].append(record);
    }
}

QList<QObject *> RecordIndex::find(const QStringList &values) const
{
    return m_groups.value(values);
}

} // namespace VEL_Report
