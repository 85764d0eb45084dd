/*
 * Resolves a property name to an index for each record class and reads the value through that
 * index as text. Both read and text go through indexOn, which fills its caches although it is
 * const, so one reader must not be shared by threads without a lock.
 */
#include "fieldreader.h"

#include <QtCore/QMetaObject>
#include <QtCore/QMetaProperty>
#include <QtCore/QObject>
#include <QtCore/QVariant>

namespace VEL_Report {

FieldReader::FieldReader(const QString &field)
    : m_field(field)
    , m_name(field.toUtf8())
{
}

int FieldReader::indexOn(const QObject *record) const
{
    if (!record)
        return -1;
    const QMetaObject *meta = record->metaObject();
    if (meta == m_lastClass)
        return m_lastIndex;
    auto known = m_indexes.constFind(meta);
    // A class without the property is stored too, with -1, so the search by name is not repeated
    // for it.
    if (known == m_indexes.constEnd())
        known = m_indexes.insert(meta, meta->indexOfProperty(m_name.constData()));
    const int index = *known;
    m_lastClass = meta;
    m_lastIndex = index;
    return index;
}

bool FieldReader::read(const QObject *record, QString &text) const
{
    const int index = indexOn(record);
    if (index < 0)
        return false;
    text = record->metaObject()->property(index).read(record).toString();
    return true;
}

QString FieldReader::text(const QObject *record) const
{
    QString value;
    if (!read(record, value))
        return QStringLiteral("");
    return value;
}

} // namespace VEL_Report
