#include "automationobject.h"
#include "automationobject_p.h"

#include "automationservers.h"
#include "platformlog.h"

namespace VEL_Report {

const AutomationMember &AutomationObjectPrivate::member(const char *text)
{
    if (!text)
        text = "";
    // An address seen before may hold another text now: the text decides.
    const AutomationMember *known = members->byAddress.value(text);
    if (known && qstrcmp(known->text.constData(), text) == 0)
        return *known;
    const QByteArray key(text);
    auto found = members->byText.constFind(key);
    if (found == members->byText.constEnd())
        found = members->byText.insert(key, AutomationMember::parse(key));
    members->byAddress.insert(text, &found.value());
    return found.value();
}

AutomationObject::AutomationObject(QObject *parent)
    : AutomationObject(parent, std::make_shared<AutomationMemberCache>())
{
}

AutomationObject::AutomationObject(QObject *parent, const std::shared_ptr<AutomationMemberCache> &members)
    : QObject(parent), d_ptr(new AutomationObjectPrivate)
{
    d_ptr->members = members;
}

AutomationObject::AutomationObject(const QString &progId, QObject *parent)
    : AutomationObject(parent)
{
    setControl(progId);
}

AutomationObject::~AutomationObject() = default;

bool AutomationObject::setControl(const QString &progId)
{
    Q_D(AutomationObject);
    clear();
    d->dispatch = AutomationServers::start(progId);
    if (!d->dispatch) {
        qCWarning(lcPlatform) << "no automation server is registered as" << progId;
        return false;
    }
    d->control = progId;
    return true;
}

QString AutomationObject::control() const
{
    return d_ptr->control;
}

void AutomationObject::clear()
{
    Q_D(AutomationObject);
    // Sub-objects hang from this object and go with its server connection.
    qDeleteAll(findChildren<AutomationObject *>(QString(), Qt::FindDirectChildrenOnly));
    d->dispatch.reset();
    d->control.clear();
}

bool AutomationObject::isNull() const
{
    return !d_ptr->dispatch;
}

static QVariantList collectArguments(std::initializer_list<const QVariant *> vars)
{
    // Up to the last valid one: empty arguments after it are none.
    int count = 0;
    int position = 0;
    for (const QVariant *var : vars) {
        ++position;
        if (var->isValid())
            count = position;
    }
    QVariantList arguments;
    if (count == 0)
        return arguments;
    arguments.reserve(count);
    for (const QVariant *var : vars) {
        if (arguments.size() == count)
            break;
        arguments.append(*var);
    }
    return arguments;
}

QVariant AutomationObject::access(const char *name, bool put, const QVariantList &arguments,
                                  AutomationObject **subObject) const
{
    AutomationObjectPrivate *d = const_cast<AutomationObjectPrivate *>(d_ptr.data());
    if (subObject)
        *subObject = nullptr;
    if (!d->dispatch) {
        qCWarning(lcPlatform) << "member" << name << "asked of an automation object without a server";
        return QVariant();
    }
    const AutomationMember &member = d->member(name);
    if (!member.valid) {
        qCWarning(lcPlatform) << "malformed member text" << name << "of" << d->dispatch->typeName();
        return QVariant();
    }
    QVariantList values = member.literalArguments;
    values.append(arguments);
    const AutomationResult result = d->dispatch->invoke(
        member.name, put ? AutomationDispatch::Put : AutomationDispatch::Get, values);
    if (!result.ok) {
        qCWarning(lcPlatform).noquote() << d->dispatch->typeName() << "member"
                                        << QString::fromUtf8(member.text) << result.error;
        return QVariant();
    }
    if (subObject) {
        // A member that ran and gives no object answers a null sub-object.
        if (!result.object)
            return QVariant();
        auto *child = new AutomationObject(const_cast<AutomationObject *>(this), d->members);
        child->d_ptr->dispatch = result.object;
        child->d_ptr->control = d->control;
        *subObject = child;
        return QVariant();
    }
    if (result.object)
        return QVariant::fromValue(AutomationHandle { result.object });
    return result.value;
}

AutomationObject *AutomationObject::querySubObject(const char *name,
                                                   const QVariant &var1, const QVariant &var2,
                                                   const QVariant &var3, const QVariant &var4,
                                                   const QVariant &var5, const QVariant &var6,
                                                   const QVariant &var7, const QVariant &var8)
{
    AutomationObject *child = nullptr;
    access(name, false, collectArguments({ &var1, &var2, &var3, &var4, &var5, &var6, &var7, &var8 }),
           &child);
    return child;
}

AutomationObject *AutomationObject::querySubObject(const char *name, QList<QVariant> &vars)
{
    AutomationObject *child = nullptr;
    access(name, false, vars, &child);
    return child;
}

QVariant AutomationObject::dynamicCall(const char *name,
                                       const QVariant &var1, const QVariant &var2,
                                       const QVariant &var3, const QVariant &var4,
                                       const QVariant &var5, const QVariant &var6,
                                       const QVariant &var7, const QVariant &var8)
{
    return access(name, false,
                  collectArguments({ &var1, &var2, &var3, &var4, &var5, &var6, &var7, &var8 }),
                  nullptr);
}

QVariant AutomationObject::dynamicCall(const char *name, QList<QVariant> &vars)
{
    return access(name, false, vars, nullptr);
}

QVariant AutomationObject::asVariant() const
{
    if (!d_ptr->dispatch)
        return QVariant();
    return QVariant::fromValue(AutomationHandle { d_ptr->dispatch });
}

QVariant AutomationObject::property(const char *name) const
{
    return access(name, false, QVariantList(), nullptr);
}

bool AutomationObject::setProperty(const char *name, const QVariant &value)
{
    Q_D(AutomationObject);
    if (!d->dispatch) {
        qCWarning(lcPlatform) << "property" << name << "written to an automation object without a server";
        return false;
    }
    const AutomationMember &member = d->member(name);
    if (!member.valid || !member.literalArguments.isEmpty() || !member.parameterTypes.isEmpty()) {
        qCWarning(lcPlatform) << "malformed property name" << name << "of" << d->dispatch->typeName();
        return false;
    }
    const AutomationResult result = d->dispatch->invoke(member.name, AutomationDispatch::Put,
                                                        QVariantList { value });
    if (!result.ok) {
        qCWarning(lcPlatform).noquote() << d->dispatch->typeName() << "property"
                                        << QString::fromUtf8(member.text) << result.error;
        return false;
    }
    return true;
}

} // namespace VEL_Report
