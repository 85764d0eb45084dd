#ifndef LOGCAPTURE_H
#define LOGCAPTURE_H

#include <QtCore/QByteArrayList>
#include <QtCore/QList>
#include <QtCore/QMutex>
#include <QtCore/QStringList>

#include <functional>

namespace TestSupport {

// Collects the messages of the named logging categories (of every category
// when none is named) while it lives, and hands every message on to the
// handler it replaced. Logs may nest: each collects what it names.
class CategoryLog
{
public:
    explicit CategoryLog(const QByteArrayList &categories = {});
    // Sets the filter rules while it lives ("velreport.x.debug=true"), so
    // that messages of disabled types reach it too.
    CategoryLog(const QByteArrayList &categories, const QString &filterRules);
    ~CategoryLog();
    CategoryLog(const CategoryLog &) = delete;
    CategoryLog &operator=(const CategoryLog &) = delete;

    // The messages of that type, in order.
    QStringList texts(QtMsgType type) const;
    // Every message as "category: message", in order.
    QStringList lines() const;
    // The lines that contain fragment.
    int count(const QString &fragment) const;
    bool has(const QString &fragment) const { return count(fragment) > 0; }
    void clear();

    // Called with each line as it is written, inside the call that logs it.
    void setHook(std::function<void(const QString &line)> hook);

private:
    struct Line
    {
        QtMsgType type;
        QString category;
        QString text;
    };

    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message);
    void collect(QtMsgType type, const QMessageLogContext &context, const QString &message);

    QByteArrayList m_categories;
    QString m_filterRules;
    mutable QMutex m_mutex;
    QList<Line> m_lines;
    std::function<void(const QString &)> m_hook;
    CategoryLog *m_outer = nullptr;
    QtMessageHandler m_previous = nullptr;
};

} // namespace TestSupport

#endif // LOGCAPTURE_H
