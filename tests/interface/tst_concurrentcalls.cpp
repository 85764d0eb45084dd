// Hosts that call the library from several threads at once: a C host whose
// threads call CreateReport_s_64, and a Qt host whose worker threads export
// through VELReportCore objects of their own (and the C functions beside
// them). Every report, read back with Poppler, must be the one its own
// records make alone.
#include "concurrentrecords.h"

#include "interface/velmodeldataset.h"
#include "interface/velreportcore.h"
#include "model/velbandcontent.h"
#include "model/velcell.h"
#include "model/velcolumnheader.h"
#include "model/velimage.h"
#include "model/velparagraph.h"
#include "model/veltablefix.h"

#include "interfacetestsupport.h"
#include "pdfreadback.h"
#include "reportfixtures.h"

#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

using namespace VEL_Report;

namespace {

constexpr int Workers = 8;

QByteArray token(int thread, int report)
{
    return "t" + QByteArray::number(thread) + "r" + QByteArray::number(report);
}

// Holds every thread that arrives until the last one is there.
class Rendezvous
{
public:
    explicit Rendezvous(int count)
        : m_waiting(count)
    {
    }
    void arriveAndWait()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (--m_waiting == 0)
            m_allThere.notify_all();
        m_allThere.wait(lock, [this] { return m_waiting == 0; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_allThere;
    int m_waiting;
};

// A report as a reader sees it.
struct Readback
{
    QStringList pages;
    int images = -1;
};

Readback readBack(const QString &pdf)
{
    const TestSupport::PdfDocument document = TestSupport::readPdf(pdf);
    Readback readback;
    if (!document.valid)
        return readback;
    for (const TestSupport::PdfPage &page : document.pages)
        readback.pages.append(page.text);
    readback.images = document.imageObjects;
    return readback;
}

// The report tokens a text shows.
QSet<QString> tokensIn(const QStringList &pages)
{
    QSet<QString> tokens;
    static const QRegularExpression pattern(QStringLiteral("\\bt\\dr\\d\\b"));
    auto match = pattern.globalMatch(pages.join('\n'));
    while (match.hasNext())
        tokens.insert(match.next().captured());
    return tokens;
}

QStringList withoutToken(QStringList pages, const QByteArray &token)
{
    for (QString &page : pages)
        page.replace(QString::fromLatin1(token), QStringLiteral("#"));
    return pages;
}

// The host's own records, built as a Qt host builds them and owned by it.
class HostRecords
{
public:
    explicit HostRecords(const ConcurrentRecords &buffer)
    {
        int row = 0;
        for (int t = 0; t < buffer.tableCount; ++t) {
            for (int r = 0; r < buffer.recordCounts[t]; ++r, ++row) {
                auto record = std::make_unique<VELModelDataSet>();
                for (int f = 0; f < VELREPORT_FIELD_COUNT; ++f)
                    record->SetValue(f, QString::fromUtf8(buffer.records[row].fields[f]));
                tables[QString::fromUtf8(buffer.tableNames[t])].append(record.get());
                m_owned.push_back(std::move(record));
            }
        }
    }

    QHash<QString, QList<QObject *>> tables;

private:
    std::vector<std::unique_ptr<VELModelDataSet>> m_owned;
};

// One export through a core of its own; waits at loaded (when given) once
// the templates and records are handed over. 1 when the file was written.
int exportThroughCore(const QStringList &templates, const ConcurrentRecords &buffer, const QString &pdf,
                      Rendezvous *loaded)
{
    HostRecords records(buffer);
    VELReportCore core;
    core.loadReportFromFiles(templates);
    core.LoadData(records.tables);
    if (loaded)
        loaded->arriveAndWait();
    return core.Export(pdf, VELExportType::PDF) ? 1 : 0;
}

int exportThroughC(const QStringList &templates, const ConcurrentRecords &buffer, const QString &base)
{
    QByteArrayList files;
    std::vector<const char *> names;
    for (const QString &path : templates)
        files.append(QFile::encodeName(path));
    for (const QByteArray &file : qAsConst(files))
        names.push_back(file.constData());
    return CreateReport_s_64(buffer.records, buffer.recordCounts, buffer.tableNames, buffer.tableCount,
                             names.data(), int(names.size()), QFile::encodeName(base).constData(),
                             VELREPORT_EXPORT_PDF);
}

} // namespace

class tst_ConcurrentCalls : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void cHostThreads_data();
    void cHostThreads();
    void qtHostThreads_data();
    void qtHostThreads();
    void interleavedCalls_data();
    void interleavedCalls();

private:
    QTemporaryDir m_dir;
    // The example report's band files (the watermark aside) and a content file with a picture.
    QStringList m_templates;
    QString m_missingTemplate;
    // A content band showing the fields $F{t.a} and $F{u.a}.
    QString m_fieldsTemplate;
    ConcurrentRecords m_records[Workers];
    // Each worker's report, exported alone.
    Readback m_alone[Workers];
};

void tst_ConcurrentCalls::initTestCase()
{
#ifndef VELREPORT_HAVE_POPPLER
    QSKIP("Poppler is missing: the reports cannot be read back");
#endif
    QVERIFY(m_dir.isValid());
    QImage picture(60, 40, QImage::Format_RGB32);
    picture.fill(QColor(0, 90, 200));
    const QString picturePath = m_dir.filePath(QStringLiteral("logo.png"));
    QVERIFY(picture.save(picturePath));
    VELBandContent content;
    auto *table = new VELTableFix(&content);
    table->setGridSize(1, 1);
    auto *header = new VELColumnHeader(table);
    header->setWidth(100);
    auto *paragraph = new VELParagraph(new VELCell(0, 0, header));
    TestSupport::makeImage(picturePath, paragraph)->setSize(QSize(120, 80));
    const QString pictureTemplate = m_dir.filePath(QStringLiteral("picture.xml"));
    QVERIFY(InterfaceTest::writeTemplate(&content, pictureTemplate));

    const QDir examples(QStringLiteral(VELREPORT_EXAMPLE_TEMPLATES));
    for (const char *band : {"cover.xml", "directory.xml", "content.xml"})
        m_templates.append(examples.filePath(QLatin1String(band)));
    m_templates.append(pictureTemplate);
    m_missingTemplate = m_dir.filePath(QStringLiteral("missing.xml"));
    m_fieldsTemplate = m_dir.filePath(QStringLiteral("fields.xml"));
    QVERIFY(InterfaceTest::writeContentTemplate(m_fieldsTemplate, {QStringLiteral("$F{t.a}"), QStringLiteral("$F{u.a}")}));

    for (int w = 0; w < Workers; ++w) {
        concurrentRecords(&m_records[w], token(w, 0).constData());
        const QString pdf = m_dir.filePath(QStringLiteral("alone-%1.pdf").arg(w));
        QCOMPARE(exportThroughCore(m_templates, m_records[w], pdf, nullptr), 1);
        m_alone[w] = readBack(pdf);
        // Cover, directory and content pages with this worker's records, and the picture.
        QVERIFY2(m_alone[w].pages.size() >= 3, qPrintable(m_alone[w].pages.join('\n')));
        QCOMPARE(tokensIn(m_alone[w].pages), QSet<QString>{QString::fromLatin1(token(w, 0))});
        QVERIFY(m_alone[w].pages.join('\n').contains(QLatin1String("Chevalier ") + token(w, 0)));
        QCOMPARE(m_alone[w].images, 1);
    }
}

void tst_ConcurrentCalls::cleanup()
{
    // The registry keeps the last records handed over; the hosts have freed them.
    Clear();
}

void tst_ConcurrentCalls::cHostThreads_data()
{
    QTest::addColumn<QString>("failing"); // "thread.report" given a missing template

    // Under AddressSanitizer an export takes some ten times as long (see
    // tests/CMakeLists.txt): the host runs once there, with the failing call.
#if !defined(__SANITIZE_ADDRESS__)
    QTest::newRow("run 1") << "-";
    QTest::newRow("run 2") << "-";
    QTest::newRow("run 3") << "-";
#endif
    QTest::newRow("one call without its template") << "5.1";
}

void tst_ConcurrentCalls::cHostThreads()
{
    QFETCH(QString, failing);

    const QString out = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-'));
    QVERIFY(QDir().mkpath(out));
    QProcess host;
    host.start(QStringLiteral(VELREPORT_CONCURRENT_HOST), QStringList{out, failing} + m_templates);
    QVERIFY(host.waitForFinished(240000));
    const QString errors = QString::fromLocal8Bit(host.readAllStandardError()).right(3000);
    QVERIFY2(host.exitStatus() == QProcess::NormalExit && host.exitCode() == 0, qPrintable(errors));
    const QStringList lines = QString::fromLatin1(host.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 1 + 8 * 3);

    QCOMPARE(lines.first(), QStringLiteral("alone 1"));
    const Readback alone = readBack(out + QStringLiteral("/alone.pdf"));
    QVERIFY2(alone.pages.size() >= 3, qPrintable(alone.pages.join('\n')));
    QCOMPARE(tokensIn(alone.pages), QSet<QString>{QStringLiteral("t9r9")});
    QCOMPARE(alone.images, 1);
    const QStringList expected = withoutToken(alone.pages, "t9r9");

    for (int i = 1; i < lines.size(); ++i) {
        const QStringList fields = lines.at(i).split(' ');
        QCOMPARE(fields.size(), 3);
        const QByteArray own = token(fields.at(0).toInt(), fields.at(1).toInt());
        const QString pdf = out + QLatin1Char('/') + QString::fromLatin1(own) + QStringLiteral(".pdf");
        if (fields.at(0) + QLatin1Char('.') + fields.at(1) == failing) {
            QCOMPARE(fields.at(2), QStringLiteral("-4"));
            QVERIFY(!QFile::exists(pdf));
            continue;
        }
        QVERIFY2(fields.at(2) == QLatin1String("1"), qPrintable(lines.at(i)));
        const Readback report = readBack(pdf);
        QCOMPARE(tokensIn(report.pages), QSet<QString>{QString::fromLatin1(own)});
        QCOMPARE(withoutToken(report.pages, own), expected);
        QCOMPARE(report.images, alone.images);
    }
}

void tst_ConcurrentCalls::qtHostThreads_data()
{
    QTest::addColumn<int>("cWorkers"); // the last ones call CreateReport_s_64
    QTest::addColumn<int>("failing");  // the worker given a missing template, or -1

    QTest::newRow("eight cores") << 0 << -1;
    QTest::newRow("four cores and four C calls") << 4 << -1;
    QTest::newRow("a core without its template") << 0 << 2;
    QTest::newRow("a C call without its template") << 4 << 6;
}

void tst_ConcurrentCalls::qtHostThreads()
{
    QFETCH(int, cWorkers);
    QFETCH(int, failing);

    const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-');
    QString bases[Workers];
    for (int w = 0; w < Workers; ++w)
        bases[w] = m_dir.filePath(QStringLiteral("%1-%2").arg(tag).arg(w));
    // Every worker starts at once; the cores export only once every core has
    // handed its records over.
    Rendezvous started(Workers);
    Rendezvous loaded(Workers);
    int answers[Workers] = {};
    std::vector<std::thread> threads;
    for (int w = 0; w < Workers; ++w) {
        threads.emplace_back([&, w] {
            const QStringList templates = w == failing ? QStringList{m_missingTemplate} : m_templates;
            started.arriveAndWait();
            if (w >= Workers - cWorkers) {
                loaded.arriveAndWait();
                answers[w] = exportThroughC(templates, m_records[w], bases[w]);
            } else {
                answers[w] = exportThroughCore(templates, m_records[w], bases[w] + QStringLiteral(".pdf"), &loaded);
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();

    for (int w = 0; w < Workers; ++w) {
        const QString pdf = bases[w] + QStringLiteral(".pdf");
        if (w == failing) {
            QCOMPARE(answers[w], w >= Workers - cWorkers ? -4 : 0);
            QVERIFY(!QFile::exists(pdf));
            continue;
        }
        QCOMPARE(answers[w], 1);
        const Readback report = readBack(pdf);
        QCOMPARE(report.pages, m_alone[w].pages);
        QCOMPARE(report.images, m_alone[w].images);
    }
}

void tst_ConcurrentCalls::interleavedCalls_data()
{
    QTest::addColumn<QString>("between"); // what runs between the core's LoadData and its Export
    QTest::addColumn<QString>("shown");

    // A reference to a table not registered keeps its text.
    QTest::newRow("nothing") << "nothing" << "own $F{u.a}";
    QTest::newRow("another core's LoadData") << "core" << "own $F{u.a}";
    QTest::newRow("an exporting C call") << "create" << "own $F{u.a}";
    QTest::newRow("Clear") << "clear" << "own $F{u.a}";
    QTest::newRow("a table registered beside") << "register" << "own extra";
    QTest::newRow("no LoadData: the registry as it stands") << "noload" << "registered $F{u.a}";
}

// One thread, calls one after another: a core's export binds the records its
// LoadData was handed, whatever ran in between; tables registered beside
// them stay visible, and a core never handed records binds the registry.
void tst_ConcurrentCalls::interleavedCalls()
{
    QFETCH(QString, between);
    QFETCH(QString, shown);

    VELModelDataSet own, other, extra, registered;
    own.SetA(QStringLiteral("own"));
    other.SetA(QStringLiteral("other"));
    extra.SetA(QStringLiteral("extra"));
    registered.SetA(QStringLiteral("registered"));
    VELReportCore core;
    QVERIFY(core.loadReportFromFiles({m_fieldsTemplate}));
    if (between == QLatin1String("noload"))
        registerTable(QStringLiteral("t"), {&registered});
    else
        core.LoadData({{QStringLiteral("t"), {&own}}});

    VELReportCore otherCore;
    if (between == QLatin1String("core")) {
        otherCore.LoadData({{QStringLiteral("t"), {&other}}});
    } else if (between == QLatin1String("create")) {
        FieldRecord record = {};
        std::strcpy(record.fields[0], "other");
        const int counts[] = {1};
        const char *names[] = {"t"};
        QCOMPARE(CreateReport_64(&record, counts, names, 1, QFile::encodeName(m_fieldsTemplate).constData(),
                                 QFile::encodeName(m_dir.filePath(QStringLiteral("between"))).constData(), 0),
                 1);
    } else if (between == QLatin1String("clear")) {
        Clear();
    } else if (between == QLatin1String("register")) {
        registerTable(QStringLiteral("u"), {&extra});
    }

    const QString pdf = m_dir.filePath(QStringLiteral("interleaved-%1.pdf").arg(between));
    QVERIFY(core.Export(pdf, VELExportType::PDF));
    const TestSupport::PdfDocument document = TestSupport::readPdf(pdf);
    QStringList texts;
    for (int page = 0; page < document.pageCount(); ++page)
        texts.append(document.simplifiedText(page));
    texts.removeAll(QString());
    QCOMPARE(texts.join(QLatin1Char(' ')), shown);
}

QTEST_MAIN(tst_ConcurrentCalls)

#include "tst_concurrentcalls.moc"
