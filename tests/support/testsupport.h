#ifndef TESTSUPPORT_H
#define TESTSUPPORT_H

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariant>

// Shared fixtures for the test suite.
namespace TestSupport {

// Path of a file under tests/data.
QString dataPath(const QString &relative);

// A data record with declared text properties, as the registry reads them.
class TestRecord : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString k MEMBER k)
    Q_PROPERTY(QString v MEMBER v)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QVariant any MEMBER any)

public:
    explicit TestRecord(const QString &k = QString(), const QString &v = QString(), QObject *parent = nullptr)
        : QObject(parent), k(k), v(v)
    {
    }

    QString k;
    QString v;
    QString id;
    QVariant any;
};

} // namespace TestSupport

#endif // TESTSUPPORT_H
