#include "automationdispatch.h"

namespace VEL_Report {

static QVariant literalArgument(const QByteArray &token, bool *isLiteral)
{
    *isLiteral = true;
    if (token.size() >= 2 && (token.startsWith('"') || token.startsWith('\''))
        && token.endsWith(token.at(0)))
        return QString::fromUtf8(token.mid(1, token.size() - 2));
    bool ok = false;
    const int asInt = token.toInt(&ok);
    if (ok)
        return asInt;
    const double asDouble = token.toDouble(&ok);
    if (ok)
        return asDouble;
    if (token == "true" || token == "false")
        return token == "true";
    *isLiteral = false;
    return QVariant();
}

AutomationMember AutomationMember::parse(const QByteArray &text)
{
    AutomationMember member;
    member.text = text;
    const QByteArray trimmed = text.trimmed();
    const int open = trimmed.indexOf('(');
    if (open < 0) {
        member.name = trimmed.toLower();
        member.valid = !member.name.isEmpty();
        return member;
    }
    if (!trimmed.endsWith(')'))
        return member;
    member.name = trimmed.left(open).trimmed().toLower();
    const QByteArray inner = trimmed.mid(open + 1, trimmed.size() - open - 2).trimmed();
    member.valid = !member.name.isEmpty() && !member.name.contains(' ');
    if (inner.isEmpty() || inner == "void")
        return member;
    for (const QByteArray &part : inner.split(',')) {
        const QByteArray token = part.trimmed();
        if (token.isEmpty()) {
            member.valid = false;
            return member;
        }
        bool isLiteral = false;
        const QVariant value = literalArgument(token, &isLiteral);
        if (isLiteral)
            member.literalArguments.append(value);
        else
            member.parameterTypes.append(token);
    }
    // A text either names parameter types or carries values, never both.
    if (!member.literalArguments.isEmpty() && !member.parameterTypes.isEmpty())
        member.valid = false;
    return member;
}

AutomationResult AutomationResult::success(const QVariant &value)
{
    AutomationResult result;
    result.ok = true;
    result.value = value;
    return result;
}

AutomationResult AutomationResult::withObject(const AutomationDispatchPtr &object)
{
    if (!object)
        return failure(QStringLiteral("gives no object"));
    AutomationResult result;
    result.ok = true;
    result.object = object;
    return result;
}

AutomationResult AutomationResult::failure(const QString &error)
{
    AutomationResult result;
    result.error = error;
    return result;
}

AutomationDispatch::~AutomationDispatch() = default;

namespace Automation {

bool toBool(const QVariant &value, bool *ok)
{
    *ok = true;
    switch (value.userType()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong:
    case QMetaType::ULongLong: case QMetaType::Double: case QMetaType::Float:
    case QMetaType::Short: case QMetaType::Long:
        return value.toDouble() != 0.0;
    case QMetaType::QString: {
        const QString text = value.toString().trimmed().toLower();
        if (text == QLatin1String("true") || text == QLatin1String("-1") || text == QLatin1String("1"))
            return true;
        if (text == QLatin1String("false") || text == QLatin1String("0"))
            return false;
        break;
    }
    default:
        break;
    }
    *ok = false;
    return false;
}

double toDouble(const QVariant &value, bool *ok)
{
    *ok = false;
    if (value.userType() == QMetaType::Bool)
        return (*ok = true, value.toBool() ? -1.0 : 0.0);
    if (value.userType() == QMetaType::QString)
        return value.toString().trimmed().toDouble(ok);
    if (!value.isValid() || !value.canConvert<double>())
        return 0.0;
    return value.toDouble(ok);
}

int toInt(const QVariant &value, bool *ok)
{
    const double number = toDouble(value, ok);
    if (!*ok)
        return 0;
    if (number > 2147483647.0 || number < -2147483648.0) {
        *ok = false;
        return 0;
    }
    return qRound(number);
}

AutomationDispatchPtr toObject(const QVariant &value)
{
    if (value.userType() != qMetaTypeId<AutomationHandle>())
        return nullptr;
    return value.value<AutomationHandle>().dispatch;
}

} // namespace Automation

} // namespace VEL_Report
