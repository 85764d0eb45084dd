#ifndef WARNINGLOG_H
#define WARNINGLOG_H

// Collects the warnings of the automation bridge while it lives.

#include <QtCore/QLoggingCategory>
#include <QtCore/QStringList>

class WarningLog
{
public:
    WarningLog() : previous(qInstallMessageHandler(&WarningLog::handle)) { current() = this; }
    ~WarningLog()
    {
        qInstallMessageHandler(previous);
        current() = nullptr;
    }

    QStringList lines;

private:
    static WarningLog *&current()
    {
        static WarningLog *log = nullptr;
        return log;
    }
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (current() && type == QtWarningMsg && qstrcmp(context.category, "velreport.platform") == 0)
            current()->lines << message;
        else if (current() && current()->previous)
            current()->previous(type, context, message);
    }

    QtMessageHandler previous;
};

#endif // WARNINGLOG_H
