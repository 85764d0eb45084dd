/*
 * Installs a process-wide Qt message handler that keeps messages of chosen categories and passes
 * messages on to the handler it replaced. The constructor publishes the object in current, because
 * the static handler has no other way to reach it.
 */
#include "logcapture.h"

namespace TestSupport {

namespace {
CategoryLog *current = nullptr;
} // namespace

CategoryLog::CategoryLog(const QByteArrayList &categories)
    : m_categories(categories)
{
    // Set before the handler is installed, since handle drops messages while this is null.
    current = this;
    m_previous = qInstallMessageHandler(&CategoryLog::handle);
}

CategoryLog::~CategoryLog()
{
    qInstallMessageHandler(m_previous);
    current = nullptr;
}

QStringList CategoryLog::texts(QtMsgType type) const
{
    QStringList result;
    for (const auto &line : m_lines)
        if (line.first == type)
            result.append(line.second);
    return result;
}

void CategoryLog::handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!current)
        return;
    if (current->m_categories.contains(QByteArray(context.category)))
        current->m_lines.append(qMakePair(type, message));
    if (current->m_previous)
        current->m_previous(type, context, message);
}

} // namespace TestSupport
