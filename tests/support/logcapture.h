#ifndef LOGCAPTURE_H
#define LOGCAPTURE_H

#include <QtCore/QByteArrayList>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace TestSupport {

// Collects the messages of the named logging categories while it lives, and
// hands every message on to the handler it replaced.
class CategoryLog
{
public:
    explicit CategoryLog(const QByteArrayList &categories);
    ~CategoryLog();
    CategoryLog(const CategoryLog &) = delete;
    CategoryLog &operator=(const CategoryLog &) = delete;

    // The messages of that type, in order.
    QStringList texts(QtMsgType type) const;

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message);

    QByteArrayList m_categories;
    QList<QPair<QtMsgType, QString>> m_lines;
    QtMessageHandler m_previous = nullptr;
};

} // namespace TestSupport

#endif // LOGCAPTURE_H
