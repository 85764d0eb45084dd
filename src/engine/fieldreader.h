#ifndef FIELDREADER_H
#define FIELDREADER_H

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QString>

class QMetaObject;
class QObject;

namespace VEL_Report {

// Reads one field (a declared Qt property) of many records. The property
// index is looked up once per record class, not once per record; dynamic
// properties are not fields.
class FieldReader
{
public:
    explicit FieldReader(const QString &field);

    QString field() const { return m_field; }
    // Index of the field on the record's class; -1 for a null record or a
    // class that declares no such property.
    int indexOn(const QObject *record) const;
    // The field as text into text; false when the record lacks the field.
    bool read(const QObject *record, QString &text) const;
    // The field as text; the empty text when the record lacks it.
    QString text(const QObject *record) const;

private:
    QString m_field;
    QByteArray m_name;
    // Records of one list mostly share a class: the last class answers first.
    mutable const QMetaObject *m_lastClass = nullptr;
    mutable int m_lastIndex = -1;
    mutable QHash<const QMetaObject *, int> m_indexes;
};

} // namespace VEL_Report

#endif // FIELDREADER_H
