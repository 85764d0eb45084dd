#include "packagecheck.h"

#include "testsupport.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>

namespace PackageCheck {

namespace {

// Runs a program to its end; its exit code, -1 when it could not run or did not end.
int run(const QString &program, const QStringList &arguments, QByteArray *errors = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    if (errors)
        *errors = process.readAllStandardError();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

} // namespace

QStringList problems(const QString &package)
{
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
    if (xmllint.isEmpty() || unzip.isEmpty())
        return { QStringLiteral("xmllint or unzip is missing: install libxml2-utils and unzip (scripts/setup.sh)") };

    QTemporaryDir parts;
    if (!parts.isValid())
        return { QStringLiteral("no temporary directory for the parts of %1").arg(package) };
    if (run(unzip, { QStringLiteral("-qq"), QStringLiteral("-o"), package, QStringLiteral("-d"), parts.path() }) != 0)
        return { QStringLiteral("%1 cannot be unpacked").arg(package) };

    QStringList found;
    QStringList xmlParts;
    const QDir root(parts.path());
    QDirIterator files(parts.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString name = root.relativeFilePath(path);
        if (name.endsWith(QLatin1String(".xml")) || name.endsWith(QLatin1String(".rels")))
            xmlParts.append(path);
        else if (!name.startsWith(QLatin1String("word/media/")))
            found.append(QStringLiteral("%1:%2 is neither an XML part nor a picture").arg(package, name));
    }
    if (xmlParts.isEmpty())
        return found << QStringLiteral("%1 holds no XML part").arg(package);

    // One schema set for every kind of part: the wrapper imports the
    // WordprocessingML, content-type, relationship and core-property schemas.
    QStringList arguments { QStringLiteral("--nonet"), QStringLiteral("--noout"), QStringLiteral("--schema"),
                            TestSupport::dataPath(QStringLiteral("ooxml-schemas/package-parts.xsd")) };
    arguments += xmlParts;
    QByteArray errors;
    const int exitCode = run(xmllint, arguments, &errors);
    for (const QString &line : QString::fromUtf8(errors).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (!line.endsWith(QLatin1String(" validates")))
            found.append(QString(line).replace(parts.path() + QLatin1Char('/'), package + QLatin1Char(':')));
    }
    if (exitCode != 0 && found.isEmpty())
        found.append(QStringLiteral("xmllint failed on %1 (exit code %2)").arg(package).arg(exitCode));
    return found;
}

} // namespace PackageCheck

CheckedTemporaryDir::~CheckedTemporaryDir()
{
    const QStringList problems = checkNewPackages();
    if (problems.isEmpty())
        return;
    const QByteArray message = problems.join(QLatin1Char('\n')).toUtf8();
    // Outside a test function no failure can be recorded: stop the run.
    if (!QTest::currentTestFunction())
        qFatal("%s", message.constData());
    QTest::qFail(message.constData(), __FILE__, __LINE__);
}

QStringList CheckedTemporaryDir::checkNewPackages()
{
    QStringList found;
    if (!isValid())
        return found;
    QDirIterator files(path(), { QStringLiteral("*.doc"), QStringLiteral("*.docx") }, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString package = files.next();
        QFile file(package);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        // Files a test wrote itself in place of a package are none.
        if (!bytes.startsWith("PK\x03\x04"))
            continue;
        const QByteArray digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
        if (m_checked.value(package) == digest)
            continue;
        m_checked.insert(package, digest);
        found += PackageCheck::problems(package);
    }
    return found;
}
