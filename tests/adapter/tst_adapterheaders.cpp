// A host's view of the adapter: this file includes nothing of the library but
// the headers installed for hosts.
#include "adapter/baseband.h"
#include "adapter/baseformat.h"
#include "adapter/baseitem.h"
#include "adapter/report.h"
#include "adapter/reportadapter.h"

#include <QtCore/QDir>
#include <QtCore/QLibraryInfo>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtXml/QDomDocument>

using namespace VEL_Report;

namespace {

// The installed headers of the adapter, and the one they build on.
const QStringList publicHeaders = {
    QStringLiteral("adapter/baseadapter.h"), QStringLiteral("adapter/baseband.h"),
    QStringLiteral("adapter/baseformat.h"),  QStringLiteral("adapter/baseitem.h"),
    QStringLiteral("adapter/report.h"),      QStringLiteral("adapter/reportadapter.h"),
    QStringLiteral("velreportglobal.h"),
};

QString sourceDir()
{
    return QDir::cleanPath(QStringLiteral(VELREPORT_TEST_DATA_DIR "/../../src"));
}

// A page header whose format record the host keeps elsewhere.
class StyledHeader : public HeaderWrapper
{
public:
    BaseFormat *formatRecord() const override { return const_cast<BandFormat *>(&style); }

    BandFormat style;
};

// A host's own table class, derived from the model's.
class OrderTable : public Table
{
public:
    QString orderNumber;
};

// The text of a property element of the first element with the tag.
QString propertyText(const QDomDocument &document, const QString &tag, const QString &property)
{
    return document.elementsByTagName(tag)
        .item(0)
        .firstChildElement(QStringLiteral("properties"))
        .firstChildElement(property)
        .text();
}

} // namespace

class tst_AdapterHeaders : public QObject
{
    Q_OBJECT

private slots:
    void hostModelMaps();
    void eachHeaderStandsAlone();
};

// A host builds its model as plain objects of its own, subclasses included,
// and keeps them; the adapter only reads them.
void tst_AdapterHeaders::hostModelMaps()
{
    TextFormat textFormat;
    Text text;
    text.text = QStringLiteral("Orders");
    text.format = &textFormat;
    ParagraphFormat paragraphFormat;
    Paragraph paragraph;
    paragraph.format = &paragraphFormat;
    paragraph.items << &text;
    CellFormat cellFormat;
    Cell cell;
    cell.format = &cellFormat;
    cell.paragraph = &paragraph;
    TableFormat tableFormat;
    tableFormat.widths[0] = 100.0;
    OrderTable table;
    table.format = &tableFormat;
    table.cells[0][0] = &cell;

    StyledHeader header;
    header.style.marginLeft = 7;
    header.items << &table;
    ContentWrapper content;
    content.header = &header;
    content.items << &table;
    Report report;
    report.bands.insert(QStringLiteral("content"), &content);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("report.xml"));
    ReportAdapter adapter;
    QCOMPARE(adapter.MapToVELReport(&report, path), 1);

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QDomDocument document;
    QVERIFY(document.setContent(&file));
    QCOMPARE(document.doctype().name(), QStringLiteral("VELReport"));
    QCOMPARE(document.elementsByTagName(QStringLiteral("FTable")).size(), 2);
    QCOMPARE(propertyText(document, QStringLiteral("Header"), QStringLiteral("marginLeft")), QStringLiteral("7"));
    QCOMPARE(propertyText(document, QStringLiteral("Text"), QStringLiteral("text")), QStringLiteral("Orders"));
    QCOMPARE(propertyText(document, QStringLiteral("ColHeader"), QStringLiteral("width")), QStringLiteral("100"));
}

// Each installed header compiles on its own, warning-free, with nothing but
// the installed headers and Qt on the include path.
void tst_AdapterHeaders::eachHeaderStandsAlone()
{
    const QString compiler = QStandardPaths::findExecutable(qEnvironmentVariable("CXX", QStringLiteral("c++")));
    if (compiler.isEmpty())
        QSKIP("no C++ compiler to build a host with");

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QDir include(dir.filePath(QStringLiteral("include")));
    QVERIFY(QDir().mkpath(include.path()));
    for (const QString &header : publicHeaders) {
        const QString copy = include.filePath(QFileInfo(header).fileName());
        QVERIFY2(QFile::copy(sourceDir() + QLatin1Char('/') + header, copy), qPrintable(header));
    }

    const QString qtHeaders = QLibraryInfo::location(QLibraryInfo::HeadersPath);
    for (const QString &header : publicHeaders) {
        const QString name = QFileInfo(header).fileName();
        const QString source = dir.filePath(name + QStringLiteral(".cpp"));
        QFile file(source);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#include \"" + name.toUtf8() + "\"\n");
        file.close();

        QProcess process;
        process.start(compiler, {QStringLiteral("-std=c++17"), QStringLiteral("-fsyntax-only"), QStringLiteral("-fPIC"),
                                 QStringLiteral("-Wall"), QStringLiteral("-Wextra"), QStringLiteral("-Werror"),
                                 QStringLiteral("-I") + include.path(), QStringLiteral("-isystem"), qtHeaders, source});
        QVERIFY(process.waitForFinished(120000));
        QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
                 qPrintable(name + QStringLiteral(": ") + QString::fromLocal8Bit(process.readAllStandardError())));
    }
}

QTEST_GUILESS_MAIN(tst_AdapterHeaders)
#include "tst_adapterheaders.moc"
