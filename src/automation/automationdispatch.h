#ifndef AUTOMATIONDISPATCH_H
#define AUTOMATIONDISPATCH_H


#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <memory>

namespace VEL_Report {

class AutomationDispatch;
using AutomationDispatchPtr = std::shared_ptr<AutomationDispatch>;

// A member text as callers write it ("Tables(int)", "Cell(int, int )",
// "Add (void)", "Item(4)"), parsed once: the lower-case name and either the
// parameter types or the literal arguments the text carries.
struct AutomationMember
{
    QByteArray text;
    QByteArray name;
    QList<QByteArray> parameterTypes;
    QVariantList literalArguments;
    bool valid = false;

    static AutomationMember parse(const QByteArray &text);
};

// What a server answers to one access of a member.
struct AutomationResult
{
    bool ok = false;
    QVariant value;
    AutomationDispatchPtr object;
    QString error;

    static AutomationResult success(const QVariant &value = QVariant());
    static AutomationResult withObject(const AutomationDispatchPtr &object);
    static AutomationResult failure(const QString &error);
};

// The server side of an automation object: members reached by name, as
// property reads and calls (Get) or property writes (Put).
class AutomationDispatch : public std::enable_shared_from_this<AutomationDispatch>
{
public:
    enum Access { Get, Put };

    virtual ~AutomationDispatch();
    virtual QString typeName() const = 0;
    virtual AutomationResult invoke(const QByteArray &name, Access access,
                                    const QVariantList &arguments) = 0;
};

// An automation object travelling as a call argument.
struct AutomationHandle
{
    AutomationDispatchPtr dispatch;
};

// Argument conversions shared by the servers; each names the member it serves
// in its warning when the value does not fit.
namespace Automation {
bool toBool(const QVariant &value, bool *ok);
int toInt(const QVariant &value, bool *ok);
double toDouble(const QVariant &value, bool *ok);
AutomationDispatchPtr toObject(const QVariant &value);
}

} // namespace VEL_Report

Q_DECLARE_METATYPE(VEL_Report::AutomationHandle)

#endif // AUTOMATIONDISPATCH_H
