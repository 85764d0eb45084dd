#include "logcapture.h"

#include <QtCore/QLoggingCategory>

namespace TestSupport {

namespace {
CategoryLog *current = nullptr;
} // namespace

CategoryLog::CategoryLog(const QByteArrayList &categories)
    : m_categories(categories)
    , m_outer(current)
{
    current = this;
    m_previous = qInstallMessageHandler(&CategoryLog::handle);
}

CategoryLog::CategoryLog(const QByteArrayList &categories, const QString &filterRules)
    : CategoryLog(categories)
{
    m_filterRules = filterRules;
    QLoggingCategory::setFilterRules(filterRules);
}

CategoryLog::~CategoryLog()
{
    if (!m_filterRules.isEmpty())
        QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(m_previous);
    current = m_outer;
}

QStringList CategoryLog::texts(QtMsgType type) const
{
    const QMutexLocker lock(&m_mutex);
    QStringList result;
    for (const Line &line : m_lines)
        if (line.type == type)
            result.append(line.text);
    return result;
}

QStringList CategoryLog::lines() const
{
    const QMutexLocker lock(&m_mutex);
    QStringList result;
    for (const Line &line : m_lines)
        result.append(line.category + QLatin1String(": ") + line.text);
    return result;
}

int CategoryLog::count(const QString &fragment) const
{
    int found = 0;
    for (const QString &line : lines())
        found += line.contains(fragment) ? 1 : 0;
    return found;
}

void CategoryLog::clear()
{
    const QMutexLocker lock(&m_mutex);
    m_lines.clear();
}

void CategoryLog::setHook(std::function<void(const QString &)> hook)
{
    const QMutexLocker lock(&m_mutex);
    m_hook = std::move(hook);
}

void CategoryLog::collect(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const QByteArray category(context.category ? context.category : "");
    if (!m_categories.isEmpty() && !m_categories.contains(category))
        return;
    std::function<void(const QString &)> hook;
    {
        const QMutexLocker lock(&m_mutex);
        m_lines.append({type, QString::fromLatin1(category), message});
        hook = m_hook;
    }
    // Outside the lock: the hook may log itself.
    if (hook)
        hook(QString::fromLatin1(category) + QLatin1String(": ") + message);
}

void CategoryLog::handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    CategoryLog *log = current;
    if (!log)
        return;
    while (log) {
        log->collect(type, context, message);
        if (!log->m_outer)
            break;
        log = log->m_outer;
    }
    // The handler the outermost log replaced; the inner ones replaced a log's.
    if (log->m_previous)
        log->m_previous(type, context, message);
}

} // namespace TestSupport
