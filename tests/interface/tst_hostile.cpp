// Hostile templates and records exported through VELReportCore: each export
// ends with a bounded number of pages or is refused with a log line; none
// crashes or hangs. The bounds follow from the layout, not from timing.
#include "interface/velmodeldataset.h"
#include "interface/velreportcore.h"

#include "interfacetestsupport.h"
#include "pdfreadback.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <memory>
#include <vector>

#include <sys/stat.h>

using namespace VEL_Report;
using TestSupport::CategoryLog;

namespace {

// A hundred thousand distinct keys make as many columns. Under AddressSanitizer
// every allocation records its whole stack (see tests/CMakeLists.txt), which
// takes minutes there; ten thousand keys make the same case.
#if defined(__SANITIZE_ADDRESS__)
constexpr int crossTabKeys = 10000;
#else
constexpr int crossTabKeys = 100000;
#endif

QString hostilePath(const QString &name)
{
    return QStringLiteral(VELREPORT_TEST_DATA_DIR "/hostile/") + name;
}

// Records a test hands to LoadData, owned here.
class Records
{
public:
    void add(const QString &table, const QStringList &fields)
    {
        auto record = std::make_unique<VELModelDataSet>();
        for (int f = 0; f < fields.size(); ++f)
            record->SetValue(f, fields.at(f));
        m_tables[table].append(record.get());
        m_owned.push_back(std::move(record));
    }
    QHash<QString, QList<QObject *>> tables() const { return m_tables; }

private:
    std::vector<std::unique_ptr<VELModelDataSet>> m_owned;
    QHash<QString, QList<QObject *>> m_tables;
};

} // namespace

class tst_Hostile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void exportsBounded_data();
    void exportsBounded();

private:
    QTemporaryDir m_dir;
};

void tst_Hostile::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("folder")));
    QCOMPARE(mkfifo(QFile::encodeName(m_dir.filePath(QStringLiteral("fifo"))).constData(), 0600), 0);
}

// records names the records the case binds: "groups" 200 records in 10
// groups, "crosstab" crossTabKeys distinct keys, "word:<n>" one text of n
// letters x without a blank, "image:<path>" an image path (a name without a
// slash lies in the test's directory). The content takes minPages to maxPages
// pages.
void tst_Hostile::exportsBounded_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("records");
    QTest::addColumn<int>("minPages");
    QTest::addColumn<int>("maxPages"); // -1: the template is refused when read

    QTest::newRow("rowspan INT_MAX") << "rowspan-intmax.xml" << QString() << 1 << 1;
    QTest::newRow("colspan INT_MAX") << "colspan-intmax.xml" << QString() << 1 << 1;
    QTest::newRow("heading grade of a billion") << "heading-grade-billion.xml" << QString() << 1 << 2;
    QTest::newRow("groups nested 64 deep") << "groups-nested-64.xml" << "groups" << -1 << -1;
    QTest::newRow("groups nested 57 deep") << "groups-nested-57.xml" << "groups" << 1 << 20;
    QTest::newRow("cross-tab of distinct keys") << "crosstab-keys.xml" << "crosstab" << 1 << 50;
    QTest::newRow("column of width 0") << "column-width-zero.xml" << QString() << 1 << 1;
    QTest::newRow("column of width -50") << "column-width-negative.xml" << QString() << 1 << 1;
    QTest::newRow("row taller than a page") << "row-taller-than-page.xml" << QString() << 2 << 4;
    QTest::newRow("a million characters without a blank, cut") << "long-word-cut.xml" << "word:1000000" << 1 << 1;
    QTest::newRow("100,000 characters without a blank, letters") << "long-word-letters.xml" << "word:100000" << 2 << 40;
    QTest::newRow("a million characters without a blank, words") << "long-word-words.xml" << "word:1000000" << 1 << 1;
    QTest::newRow("image path naming a directory") << "image-path.xml" << "image:folder" << 1 << 1;
    QTest::newRow("image path naming /dev/zero") << "image-path.xml" << "image:/dev/zero" << 1 << 1;
    QTest::newRow("image path naming a FIFO") << "image-path.xml" << "image:fifo" << 1 << 1;
    QTest::newRow("PNG header of 2^31 x 2^31 pixels") << "image-path.xml"
                                                      << "image:" + hostilePath(QStringLiteral("huge.png")) << 1 << 1;
    QTest::newRow("PNG of 20000 x 20000 pixels, 16 bytes of them")
        << "image-path.xml" << "image:" + hostilePath(QStringLiteral("large.png")) << 1 << 1;
    QTest::newRow("BMP header of 2^31 x 2^31 pixels") << "image-path.xml"
                                                      << "image:" + hostilePath(QStringLiteral("huge.bmp")) << 1 << 1;
}

void tst_Hostile::exportsBounded()
{
    QFETCH(QString, file);
    QFETCH(QString, records);
    QFETCH(int, minPages);
    QFETCH(int, maxPages);

    Records data;
    if (records == QLatin1String("groups")) {
        for (int r = 0; r < 200; ++r)
            data.add(QStringLiteral("g"), {QStringLiteral("group %1").arg(r % 10)});
    } else if (records == QLatin1String("crosstab")) {
        for (int k = 0; k < crossTabKeys; ++k)
            data.add(QStringLiteral("t"), {QStringLiteral("row %1").arg(k % 3), QString::number(k), QStringLiteral("1")});
    } else if (records.startsWith(QLatin1String("word:"))) {
        data.add(QStringLiteral("w"), {QString(records.mid(5).toInt(), QLatin1Char('x'))});
    } else if (records.startsWith(QLatin1String("image:"))) {
        const QString path = records.mid(6);
        data.add(QStringLiteral("img"), {path.contains(QLatin1Char('/')) ? path : m_dir.filePath(path)});
    }

    CategoryLog log;
    VELReportCore core;
    const bool loaded = core.loadReport(hostilePath(file));
    if (maxPages < 0) {
        QVERIFY(!loaded);
        QVERIFY(log.has(QStringLiteral("velreport.interface: the template file \"%1\" holds no readable template")
                            .arg(hostilePath(file))));
        return;
    }
    QVERIFY(loaded);
    core.LoadData(data.tables());
    const QString pdf = m_dir.filePath(QStringLiteral("out.pdf"));
    QFile::remove(pdf);
    QVERIFY(core.Export(pdf, VELExportType::PDF));
    const int pageCount = TestSupport::readPdfPageCount(pdf);
    QVERIFY(pageCount > 0);
    // The cover and the directory get a page each, empty or not.
    const int contentPages = pageCount - 2;
    QVERIFY2(contentPages >= minPages && contentPages <= maxPages, qPrintable(QString::number(contentPages)));
    // A text wrapped between letters loses none of them on the way over pages.
    if (records.startsWith(QLatin1String("word:")) && file.contains(QLatin1String("letters"))) {
        int letters = 0;
        for (const TestSupport::PdfPage &page : TestSupport::readPdf(pdf).pages)
            letters += page.text.count(QLatin1Char('x'));
        QCOMPARE(letters, records.mid(5).toInt());
    }
}

QTEST_MAIN(tst_Hostile)
#include "tst_hostile.moc"
