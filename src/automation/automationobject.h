#ifndef AUTOMATIONOBJECT_H
#define AUTOMATIONOBJECT_H


#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QScopedPointer>
#include <QtCore/QVariant>

#include <memory>

namespace VEL_Report {

class AutomationObjectPrivate;
struct AutomationMemberCache;

// A client-side handle of an automation object of an in-process server.
// Attach it to a server by ProgID, then reach sub-objects, call methods and
// read or write properties by member text. Sub-objects are children of the
// object they came from and go with it. A member the server does not know, or
// an argument it rejects, gives a warning naming the member and a null result.
class AutomationObject : public QObject
{
    Q_OBJECT

public:
    explicit AutomationObject(QObject *parent = nullptr);
    explicit AutomationObject(const QString &progId, QObject *parent = nullptr);
    ~AutomationObject() override;

    // Stands where a COM client initialises its thread: the servers here run
    // in-process on the caller's thread and need nothing, so this does nothing.
    static void initializeThread() {}

    bool setControl(const QString &progId);
    QString control() const;
    void clear();
    bool isNull() const;

    AutomationObject *querySubObject(const char *name,
                                     const QVariant &var1 = QVariant(), const QVariant &var2 = QVariant(),
                                     const QVariant &var3 = QVariant(), const QVariant &var4 = QVariant(),
                                     const QVariant &var5 = QVariant(), const QVariant &var6 = QVariant(),
                                     const QVariant &var7 = QVariant(), const QVariant &var8 = QVariant());
    AutomationObject *querySubObject(const char *name, QList<QVariant> &vars);

    QVariant dynamicCall(const char *name,
                         const QVariant &var1 = QVariant(), const QVariant &var2 = QVariant(),
                         const QVariant &var3 = QVariant(), const QVariant &var4 = QVariant(),
                         const QVariant &var5 = QVariant(), const QVariant &var6 = QVariant(),
                         const QVariant &var7 = QVariant(), const QVariant &var8 = QVariant());
    QVariant dynamicCall(const char *name, QList<QVariant> &vars);

    // This object as a call argument of another member.
    QVariant asVariant() const;

    // Members of the server object (these hide QObject's own property access).
    QVariant property(const char *name) const;
    bool setProperty(const char *name, const QVariant &value);

private:
    // A sub-object, sharing its parent's parsed member texts.
    AutomationObject(QObject *parent, const std::shared_ptr<AutomationMemberCache> &members);
    QVariant access(const char *name, bool put, const QVariantList &arguments,
                    AutomationObject **subObject) const;

    QScopedPointer<AutomationObjectPrivate> d_ptr;
    Q_DECLARE_PRIVATE(AutomationObject)
    Q_DISABLE_COPY(AutomationObject)
};

} // namespace VEL_Report

#endif // AUTOMATIONOBJECT_H
