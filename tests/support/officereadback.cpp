#include "officereadback.h"

#include "../wordserver/platformtestsupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace OfficeReadback {

bool haveOffice()
{
    return !PlatformTest::soffice().isEmpty();
}

bool havePythonDocx()
{
    return !PlatformTest::python().isEmpty();
}

QString convert(const QString &document, const QString &filter, const QString &extension, const QString &outDir)
{
    const QString profile = QDir(outDir).filePath(QStringLiteral("office-profile"));
    if (!PlatformTest::convert({document}, filter, outDir, profile))
        return QString();
    // completeBaseName drops only the last suffix: "a.b.docx" converted to "pdf" is looked for as
    // "a.b.pdf" in outDir.
    const QString converted = QDir(outDir).filePath(QFileInfo(document).completeBaseName() + QLatin1Char('.') + extension);
    return QFileInfo::exists(converted) ? converted : QString();
}

QString plainText(const QString &document, const QString &outDir)
{
    const QString text = convert(document, QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral("txt"), outDir);
    QFile file(text);
    if (text.isEmpty() || !file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

QJsonDocument readDocx(const QString &document)
{
    return PlatformTest::readWithPythonDocx(document);
}

QJsonDocument readDocxTableTexts(const QString &document)
{
    return PlatformTest::readWithPythonDocx(document, { QStringLiteral("--texts") });
}

} // namespace OfficeReadback
