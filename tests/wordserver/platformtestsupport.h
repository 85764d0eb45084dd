#ifndef PLATFORMTESTSUPPORT_H
#define PLATFORMTESTSUPPORT_H

// Reading saved packages back: the parts through unzip, the document through
// LibreOffice headless and python-docx.

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonDocument>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QStringList>

namespace PlatformTest {

inline QByteArray run(const QString &program, const QStringList &arguments, int *exitCode = nullptr,
                      int timeout = 240000)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(timeout)) {
        process.kill();
        process.waitForFinished();
        if (exitCode)
            *exitCode = -1;
        return QByteArray();
    }
    if (exitCode)
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return process.readAllStandardOutput();
}

inline QStringList partNames(const QString &package)
{
    const QString names = QString::fromUtf8(run(QStringLiteral("unzip"), { QStringLiteral("-Z1"), package }));
    return names.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

inline QByteArray part(const QString &package, const QString &name)
{
    // unzip reads member names as wildcard patterns.
    QString pattern = name;
    pattern.replace(QLatin1Char('['), QStringLiteral("\\[")).replace(QLatin1Char(']'), QStringLiteral("\\]"));
    return run(QStringLiteral("unzip"), { QStringLiteral("-p"), package, pattern });
}

inline QString soffice()
{
    return QStandardPaths::findExecutable(QStringLiteral("soffice"));
}

// Converts the documents in one LibreOffice run, with a profile of its own.
inline bool convert(const QStringList &files, const QString &filter, const QString &outDir, const QString &profile)
{
    QStringList arguments { QStringLiteral("-env:UserInstallation=file://") + profile, QStringLiteral("--headless"),
                            QStringLiteral("--convert-to"), filter, QStringLiteral("--outdir"), outDir };
    arguments += files;
    int exitCode = 0;
    run(soffice(), arguments, &exitCode);
    return exitCode == 0;
}

// python3 with python-docx: the system one first, as the packages come from Debian.
inline QString python()
{
    for (const QString &candidate : { QStringLiteral("/usr/bin/python3"), QStandardPaths::findExecutable(QStringLiteral("python3")) }) {
        if (candidate.isEmpty() || !QFileInfo(candidate).isExecutable())
            continue;
        int exitCode = 0;
        run(candidate, { QStringLiteral("-c"), QStringLiteral("import docx") }, &exitCode);
        if (exitCode == 0)
            return candidate;
    }
    return QString();
}

inline QJsonDocument readWithPythonDocx(const QString &file, const QStringList &options = {})
{
    const QString script = QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/readdocx.py");
    return QJsonDocument::fromJson(run(python(), QStringList { script } + options + QStringList { file }));
}

} // namespace PlatformTest

#endif // PLATFORMTESTSUPPORT_H
