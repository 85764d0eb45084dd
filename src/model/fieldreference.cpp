#include "fieldreference.h"

#include "recordlookup.h"
#include "velglobals.h"

#include <QtCore/QMetaProperty>
#include <QtCore/QObject>
#include <QtCore/QRegExp>
#include <QtCore/QVariant>

namespace VEL_Report {

namespace {

// Index of the declared property, or -1; dynamic properties are not fields.
int fieldIndex(const QObject *record, const QString &name)
{
    return record->metaObject()->indexOfProperty(name.toUtf8().constData());
}

// A value that QVariant cannot turn into text reads as an empty string.
QString fieldText(const QObject *record, int index)
{
    return record->metaObject()->property(index).read(record).toString();
}

} // namespace

bool matchesConditions(const QObject *record, const FieldConditions &conditions)
{
    for (const auto &condition : conditions) {
        const int index = fieldIndex(record, condition.first);
        // An undeclared property fails the match even when the expected value is empty; the index
        // is tested first so that no invalid property is read.
        if (index < 0 || fieldText(record, index) != condition.second)
            return false;
    }
    return true;
}

bool isFieldReference(const QString &text)
{
    static const QRegExp pattern(QStringLiteral("\\$[F]\\{*.*\\}"), Qt::CaseSensitive, QRegExp::RegExp);
    return pattern.indexIn(text) >= 0;
}

namespace {

// The text between the braces and the place of its first dot.
QStringRef referenceInner(const QString &text, int *dot)
{
    const int open = text.indexOf(QLatin1Char('{'));
    const int close = text.indexOf(QLatin1Char('}'));
    const QStringRef inner = text.midRef(open + 1, close - open - 1);
    *dot = inner.indexOf(QLatin1Char('.'));
    return inner;
}

} // namespace

QPair<QString, QString> parseFieldReference(const QString &text)
{
    int dot = 0;
    const QStringRef inner = referenceInner(text, &dot);
    if (dot <= 0)
        return {};
    return {inner.left(dot).toString(), inner.mid(dot + 1).toString()};
}

QStringRef referencedField(const QString &text)
{
    int dot = 0;
    const QStringRef inner = referenceInner(text, &dot);
    return dot <= 0 ? QStringRef() : inner.mid(dot + 1);
}

QString resolveFieldReference(const QString &text, const FieldConditions &conditions)
{
    if (!isFieldReference(text))
        return QString();
    const auto reference = parseFieldReference(text);
    const auto table = dataRegistry.constFind(reference.first);
    if (table == dataRegistry.constEnd())
        return QString();
    // While binding runs, the matching records come from its indexes: the
    // texts of many table copies then cost no scan each.
    if (recordLookup) {
        const QList<QObject *> matching = recordLookup->records(reference.first, conditions);
        for (const QObject *record : matching) {
            const int index = fieldIndex(record, reference.second);
            if (index >= 0)
                return fieldText(record, index);
        }
        return QString();
    }
    for (const QObject *record : *table) {
        if (!record || !matchesConditions(record, conditions))
            continue;
        const int index = fieldIndex(record, reference.second);
        if (index >= 0)
            return fieldText(record, index);
    }
    return QString();
}

} // namespace VEL_Report
