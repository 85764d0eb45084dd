#include "velbandcontent.h"
#include "velcell.h"
#include "velcolumnheader.h"
#include "velparagraph.h"
#include "velreportc.h"
#include "velreportcore.h"
#include "veltablefix.h"
#include "veltext.h"

#include "interfacetestsupport.h"
#include "packagecheck.h"

#include <QtCore/QPointer>
#include <QtCore/QProcess>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include <sys/mman.h>

#include <cstring>
#include <stdexcept>
#include <vector>

using namespace VEL_Report;
using InterfaceTest::LogCapture;

namespace {

// A content band holding one fixed table with one cell per text.
void writeContentTemplate(const QString &path, const QStringList &texts)
{
    VELBandContent content;
    content.setMargins(QMargins(10, 10, 10, 10));
    auto *table = new VELTableFix(&content);
    table->setGridSize(1, texts.size());
    for (int column = 0; column < texts.size(); ++column) {
        auto *header = new VELColumnHeader(table);
        header->setWidth(100 / int(texts.size()));
        auto *cell = new VELCell(0, column, header);
        auto *paragraph = new VELParagraph(cell);
        auto *text = new VELText(paragraph);
        text->setText(texts.at(column));
    }
    QVERIFY(InterfaceTest::writeTemplate(&content, path));
}

// FieldRecords of the given field texts, field a first.
std::vector<FieldRecord> fieldRecords(const QList<QList<QByteArray>> &records)
{
    std::vector<FieldRecord> buffer(size_t(qMax(records.size(), 1)));
    std::memset(buffer.data(), 0, buffer.size() * sizeof(FieldRecord));
    for (int r = 0; r < records.size(); ++r) {
        for (int f = 0; f < records.at(r).size(); ++f) {
            const QByteArray &field = records.at(r).at(f);
            std::memcpy(buffer[size_t(r)].fields[f], field.constData(), size_t(qMin(field.size(), 255)));
        }
    }
    return buffer;
}

std::vector<ChunkRecord> chunk(const QByteArray &text)
{
    std::vector<ChunkRecord> records(1);
    std::memset(records.data(), 0, sizeof(ChunkRecord));
    std::memcpy(records[0].text, text.constData(), size_t(text.size()));
    return records;
}

// The result of an exporting call matches what it did: 1 with the file
// written, 0 without it and a log line naming the file.
bool resultMatchesFile(int result, const QString &file, const LogCapture &log)
{
    if (result == 1)
        return QFile::exists(file);
    return result == 0 && !QFile::exists(file) && log.has(QLatin1String("no report written to \"") + file + QLatin1Char('"'));
}

// Records a host registers itself; reading its field "boom" throws.
class ThrowingRecord : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString boom READ boom)

public:
    explicit ThrowingRecord(bool standard)
        : m_standard(standard)
    {
    }
    QString boom() const
    {
        if (m_standard)
            throw std::runtime_error("record unreadable");
        throw 42;
    }

private:
    bool m_standard;
};

// The child processes: a host without an application object of its own.
// "calls TEMPLATE BASE": three exporting calls in a row, one line per result
// ("result exists app"), then "done".
int runChild(const QStringList &arguments)
{
    const QByteArray templateFile = QFile::encodeName(arguments.value(1));
    const QByteArray base = QFile::encodeName(arguments.value(2));
    QTextStream out(stdout);
    const std::vector<FieldRecord> records = fieldRecords({{"row 1"}});
    const int counts[] = {1};
    const char *names[] = {"t"};
    const char *templates[] = {templateFile.constData()};
    const auto report = [&](int result, const QByteArray &file) {
        out << result << ' ' << QFile::exists(QFile::decodeName(file)) << ' '
            << (QCoreApplication::instance() != nullptr) << ' ' << qEnvironmentVariable("QT_QPA_PLATFORM") << '\n';
        out.flush();
    };
    report(CreateReport_s_64(records.data(), counts, names, 1, templates, 1, base + "-1", 0), base + "-1.pdf");
    report(CreateReport_64(records.data(), counts, names, 1, templateFile.constData(), base + "-2", 0),
           base + "-2.pdf");
    const std::vector<ChunkRecord> chunks = chunk("n000000005row 1");
    Fill(chunks.data(), 1, "t");
    report(ExportReport_64(templates, 1, base + "-3", 0), base + "-3.pdf");
    out << "done\n";
    return 0;
}

} // namespace

class tst_CFunctions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void argumentChecks_data();
    void argumentChecks();
    void recordBuffers_data();
    void recordBuffers();
    void offsetsPast2GiB();
    void outputName_data();
    void outputName();
    void exportReportUsesFilledTables();
    void exportReportKeepsTablesWhenNoTemplate();
    void clearDeletesOnlyFilledRecords();
    void createReportDropsFilledRecords();
    void exceptionsStayInside_data();
    void exceptionsStayInside();
    void recordDumpsOffByDefault();
    void hostApplicationKept();
    void hostWithoutGuiApplication();
    void threeCallsInARow_data();
    void threeCallsInARow();
    void createReport1();

private:
    QString m_template;
    QString m_bandFiles[2];
    CheckedTemporaryDir m_dir;
};

void tst_CFunctions::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_template = m_dir.filePath(QStringLiteral("content.xml"));
    writeContentTemplate(m_template, {QStringLiteral("$F{t.a}"), QStringLiteral("$F{t.b}")});
    m_bandFiles[0] = m_dir.filePath(QStringLiteral("unknown.xml"));
    QVERIFY(InterfaceTest::writeBytes(m_bandFiles[0], "<!DOCTYPE VELReport><Paragraph/>"));
    m_bandFiles[1] = m_dir.filePath(QStringLiteral("boom.xml"));
    writeContentTemplate(m_bandFiles[1], {QStringLiteral("$F{boom.boom}")});
}

void tst_CFunctions::cleanup()
{
    Clear();
    QVERIFY(dataRegistry.isEmpty());
    VERIFY_NEW_PACKAGES(m_dir);
}

void tst_CFunctions::argumentChecks_data()
{
    QTest::addColumn<int>("function"); // 0 CreateReport_64, 1 CreateReport_s_64, 2 ExportReport_64
    QTest::addColumn<bool>("buffer");
    QTest::addColumn<int>("tableCount");
    QTest::addColumn<int>("templateCount");
    QTest::addColumn<QString>("templateFile");
    QTest::addColumn<int>("result");

    QTest::newRow("null buffer before table count 0") << 0 << false << 0 << 1 << "content.xml" << -1;
    QTest::newRow("null buffer, s") << 1 << false << 0 << 0 << "content.xml" << -1;
    QTest::newRow("table count 0") << 0 << true << 0 << 1 << "content.xml" << -2;
    QTest::newRow("table count 0, s") << 1 << true << 0 << 1 << "content.xml" << -2;
    QTest::newRow("template count 0") << 1 << true << 1 << 0 << "content.xml" << -2;
    QTest::newRow("negative template count loads nothing") << 1 << true << 1 << -1 << "content.xml" << -4;
    QTest::newRow("missing template") << 0 << true << 1 << 1 << "missing.xml" << -4;
    QTest::newRow("missing template, s") << 1 << true << 1 << 1 << "missing.xml" << -4;
    QTest::newRow("only unknown roots") << 1 << true << 1 << 1 << "unknown.xml" << -4;
    QTest::newRow("export: only unknown roots") << 2 << true << 0 << 1 << "unknown.xml" << -4;
    QTest::newRow("export: negative template count") << 2 << true << 0 << -5 << "content.xml" << -4;
}

void tst_CFunctions::argumentChecks()
{
    QFETCH(int, function);
    QFETCH(bool, buffer);
    QFETCH(int, tableCount);
    QFETCH(int, templateCount);
    QFETCH(QString, templateFile);
    QFETCH(int, result);

    const std::vector<FieldRecord> records = fieldRecords({{"x"}});
    const int counts[] = {1};
    const char *names[] = {"t"};
    const QByteArray file = QFile::encodeName(m_dir.filePath(templateFile));
    const char *templates[] = {file.constData()};
    const QByteArray base = QFile::encodeName(m_dir.filePath(QStringLiteral("out")));
    const void *data = buffer ? records.data() : nullptr;
    int got = 0;
    if (function == 0)
        got = CreateReport_64(data, counts, names, tableCount, file.constData(), base.constData(), 0);
    else if (function == 1)
        got = CreateReport_s_64(data, counts, names, tableCount, templates, templateCount, base.constData(), 0);
    else
        got = ExportReport_64(templates, templateCount, base.constData(), 0);
    QCOMPARE(got, result);
    QVERIFY(dataRegistry.isEmpty());
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("out.pdf"))));
}

void tst_CFunctions::recordBuffers_data()
{
    QTest::addColumn<QList<QList<QByteArray>>>("records");
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<QByteArrayList>("names");
    QTest::addColumn<QStringList>("registered");

    QTest::newRow("two tables")
        << QList<QList<QByteArray>>{{"1a", "1b"}, {"2a"}, {"3a"}} << QList<int>{2, 1}
        << QByteArrayList{"first", "second"} << QStringList{"first: 1a,1b | 2a", "second: 3a"};
    QTest::newRow("negative table count: no table")
        << QList<QList<QByteArray>>{{"1a"}} << QList<int>{1} << QByteArrayList{"t"} << QStringList{};
    QTest::newRow("counts of 0 or less: empty tables, position kept")
        << QList<QList<QByteArray>>{{"1a"}} << QList<int>{-3, 0, 1} << QByteArrayList{"neg", "zero", "t"}
        << QStringList{"neg: ", "t: 1a", "zero: "};
    QTest::newRow("two tables of one name: the second's records")
        << QList<QList<QByteArray>>{{"1a"}, {"2a"}} << QList<int>{1, 1} << QByteArrayList{"t", "t"}
        << QStringList{"t: 2a"};
    QTest::newRow("255 bytes without NUL")
        << QList<QList<QByteArray>>{{QByteArray(255, 'x'), "b"}} << QList<int>{1} << QByteArrayList{"t"}
        << QStringList{"t: " + QString(255, 'x') + ",b"};
    QTest::newRow("field starting with NUL is empty")
        << QList<QList<QByteArray>>{{QByteArray("\0hidden", 7), "b"}} << QList<int>{1} << QByteArrayList{"t"}
        << QStringList{"t: ,b"};
    QTest::newRow("UTF-8 table name")
        << QList<QList<QByteArray>>{{"1a"}} << QList<int>{1} << QByteArrayList{"t\xc3\xa4"}
        << QStringList{QString::fromUtf8("t\xc3\xa4: 1a")};
}

void tst_CFunctions::recordBuffers()
{
    QFETCH(QList<QList<QByteArray>>, records);
    QFETCH(QList<int>, counts);
    QFETCH(QByteArrayList, names);
    QFETCH(QStringList, registered);

    const std::vector<FieldRecord> buffer = fieldRecords(records);
    std::vector<const char *> namePointers;
    for (const QByteArray &name : qAsConst(names))
        namePointers.push_back(name.constData());
    const int tableCount = QByteArray(QTest::currentDataTag()).startsWith("negative table") ? -1 : names.size();
    const QByteArray file = QFile::encodeName(m_template);
    const char *templates[] = {file.constData()};
    const QByteArray base = QFile::encodeName(m_dir.filePath(QStringLiteral("records")));

    // The registry as the export sees it.
    LogCapture log;
    QStringList seen;
    bool exported = false;
    log.hook = [&](const QString &line) {
        if (line.endsWith(QLatin1String("VELReportCore: Success"))) {
            seen = InterfaceTest::registryText();
            exported = true;
        }
    };
    const std::vector<int> countArray(counts.cbegin(), counts.cend());
    const int result = CreateReport_s_64(buffer.data(), countArray.data(), namePointers.data(), tableCount,
                                         templates, 1, base.constData(), 0);
    QVERIFY(exported);
    QCOMPARE(seen, registered);
    QVERIFY(resultMatchesFile(result, m_dir.filePath(QStringLiteral("records.pdf")), log));
    QVERIFY(dataRegistry.isEmpty());
}

void tst_CFunctions::offsetsPast2GiB()
{
    // 324,000 records of 6630 bytes: the last ones lie past 2^31 bytes. The
    // buffer is a mapping of zero pages; only the last record is written.
    constexpr qint64 count = 324000;
    const size_t size = size_t(count) * sizeof(FieldRecord);
    void *mapping = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    QVERIFY(mapping != MAP_FAILED);
    auto *records = static_cast<FieldRecord *>(mapping);
    std::strcpy(records[count - 1].fields[0], "last");
    const int counts[] = {int(count)};
    const char *names[] = {"t"};
    const QByteArray base = QFile::encodeName(m_dir.filePath(QStringLiteral("large")));

    LogCapture log;
    QString last;
    int registered = 0;
    log.hook = [&](const QString &line) {
        if (line.endsWith(QLatin1String("VELReportCore: Success"))) {
            const QList<QObject *> table = dataRegistry.value(QStringLiteral("t"));
            registered = table.size();
            last = table.isEmpty() ? QString() : table.last()->property("a").toString();
        }
    };
    // The template reads no field, so the export does not walk the records.
    const QString plain = m_dir.filePath(QStringLiteral("plain.xml"));
    writeContentTemplate(plain, {QStringLiteral("no fields")});
    const QByteArray plainFile = QFile::encodeName(plain);
    const char *plainTemplates[] = {plainFile.constData()};
    CreateReport_s_64(records, counts, names, 1, plainTemplates, 1, base.constData(), 0);
    munmap(mapping, size);
    QCOMPARE(registered, int(count));
    QCOMPARE(last, QStringLiteral("last"));
    QVERIFY(dataRegistry.isEmpty());
}

void tst_CFunctions::outputName_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("extension");

    QTest::newRow("PDF") << 0 << ".pdf";
    QTest::newRow("Word") << 1 << ".doc";
    QTest::newRow("text gives a PDF") << 2 << ".pdf";
    QTest::newRow("HTML gives a PDF") << 3 << ".pdf";
    QTest::newRow("negative gives a PDF") << -7 << ".pdf";
}

void tst_CFunctions::outputName()
{
    QFETCH(int, type);
    QFETCH(QString, extension);

    const std::vector<FieldRecord> records = fieldRecords({{"x"}});
    const int counts[] = {1};
    const char *names[] = {"t"};
    const QByteArray file = QFile::encodeName(m_template);
    const QString base = m_dir.filePath(QStringLiteral("named-%1").arg(QTest::currentDataTag()).replace(' ', '-'));
    LogCapture log;
    const int result
        = CreateReport_64(records.data(), counts, names, 1, file.constData(), QFile::encodeName(base), type);
    QVERIFY(resultMatchesFile(result, base + extension, log));
}

void tst_CFunctions::exportReportUsesFilledTables()
{
    const std::vector<ChunkRecord> first = chunk("n000000005alpha");
    const std::vector<ChunkRecord> second = chunk("n000000004beta");
    Fill(first.data(), 1, "t");
    Fill(second.data(), 1, "u");
    const QPointer<QObject> filled = dataRegistry.value(QStringLiteral("t")).value(0);
    auto *hostRecord = new VELModelDataSet;
    hostRecord->SetA(QStringLiteral("host"));
    const QPointer<QObject> hosts(hostRecord);
    registerTable(QStringLiteral("h"), {hostRecord});

    LogCapture log;
    QStringList seen;
    log.hook = [&](const QString &line) {
        if (line.endsWith(QLatin1String("VELReportCore: Success")))
            seen = InterfaceTest::registryText();
    };
    const QByteArray file = QFile::encodeName(m_template);
    const char *templates[] = {file.constData()};
    const QString base = m_dir.filePath(QStringLiteral("filled"));
    const int result = ExportReport_64(templates, 1, QFile::encodeName(base), 0);
    QCOMPARE(seen, (QStringList{"h: host", "t: alpha", "u: beta"}));
    QVERIFY(log.has(QStringLiteral("loadReportFromFiles: Ok")));
    QVERIFY(log.has(QStringLiteral("m_listFileName: 1 \"") + QString::fromLatin1(file) + '"'));
    QVERIFY(resultMatchesFile(result, base + ".pdf", log));
    QVERIFY(dataRegistry.isEmpty());
    QVERIFY(!filled);
    QVERIFY(hosts); // the host's record stays the host's
    delete hostRecord;
}

void tst_CFunctions::exportReportKeepsTablesWhenNoTemplate()
{
    const std::vector<ChunkRecord> records = chunk("n000000005alpha");
    Fill(records.data(), 1, "t");
    const QByteArray file = QFile::encodeName(m_bandFiles[0]);
    const char *templates[] = {file.constData()};
    QCOMPARE(ExportReport_64(templates, 1, QFile::encodeName(m_dir.filePath(QStringLiteral("kept"))), 0), -4);
    QCOMPARE(InterfaceTest::registryText(), QStringList{"t: alpha"});
}

void tst_CFunctions::clearDeletesOnlyFilledRecords()
{
    const std::vector<ChunkRecord> records = chunk("n000000005alpha");
    Fill(records.data(), 1, "t");
    const QPointer<QObject> filled = dataRegistry.value(QStringLiteral("t")).value(0);
    VELModelDataSet host;
    registerTable(QStringLiteral("h"), {&host});
    Clear();
    QVERIFY(dataRegistry.isEmpty());
    QVERIFY(!filled);
    QVERIFY(filledRecords.isEmpty());
}

void tst_CFunctions::createReportDropsFilledRecords()
{
    const std::vector<ChunkRecord> chunks = chunk("n000000005alpha");
    Fill(chunks.data(), 1, "old");
    const QPointer<QObject> filled = dataRegistry.value(QStringLiteral("old")).value(0);
    const std::vector<FieldRecord> records = fieldRecords({{"x"}});
    const int counts[] = {1};
    const char *names[] = {"t"};
    LogCapture log;
    QStringList seen;
    log.hook = [&](const QString &line) {
        if (line.endsWith(QLatin1String("VELReportCore: Success")))
            seen = InterfaceTest::registryText();
    };
    CreateReport_64(records.data(), counts, names, 1, QFile::encodeName(m_template),
                    QFile::encodeName(m_dir.filePath(QStringLiteral("drop"))), 0);
    QCOMPARE(seen, QStringList{"t: x"});
    QVERIFY(!filled);
    QVERIFY(filledRecords.isEmpty());
}

void tst_CFunctions::exceptionsStayInside_data()
{
    QTest::addColumn<bool>("standard");
    QTest::addColumn<QString>("line");

    QTest::newRow("standard exception") << true << "ExportReport_64: record unreadable";
    QTest::newRow("any other exception") << false << "ExportReport_64: unknown exception";
}

void tst_CFunctions::exceptionsStayInside()
{
    QFETCH(bool, standard);
    QFETCH(QString, line);

    auto *record = new ThrowingRecord(standard);
    registerTable(QStringLiteral("boom"), {record});
    const QByteArray file = QFile::encodeName(m_bandFiles[1]);
    const char *templates[] = {file.constData()};
    LogCapture log;
    QCOMPARE(ExportReport_64(templates, 1, QFile::encodeName(m_dir.filePath(QStringLiteral("boom"))), 0), 0);
    QVERIFY2(log.has(QStringLiteral("velreport.interface: ") + line), qPrintable(log.lines.join('\n')));
    QVERIFY(dataRegistry.isEmpty());
    delete record; // the host's record: not deleted by the library
}

void tst_CFunctions::recordDumpsOffByDefault()
{
    const std::vector<FieldRecord> records = fieldRecords({{"personal"}});
    const int counts[] = {1};
    const char *names[] = {"t"};
    {
        LogCapture log;
        CreateReport_64(records.data(), counts, names, 1, QFile::encodeName(m_template),
                        QFile::encodeName(m_dir.filePath(QStringLiteral("dump"))), 0);
        QVERIFY(!log.has(QStringLiteral("personal")));
        QVERIFY(!log.has(QStringLiteral("velreport.interface.records")));
        QVERIFY(log.has(QStringLiteral("velreport.interface: VELReportCore: Success")));
    }
    LogCapture log(true);
    CreateReport_64(records.data(), counts, names, 1, QFile::encodeName(m_template),
                    QFile::encodeName(m_dir.filePath(QStringLiteral("dump"))), 0);
    const QString dump = QStringLiteral("velreport.interface.records: ");
    QVERIFY(log.has(dump + "j: 6630"));
    QVERIFY(log.has(dump + "data->a(): \"personal\""));
    QVERIFY(log.has(dump + "data->j(): \"\" \n"));
    QVERIFY(!log.has(dump + "data->f():"));
}

void tst_CFunctions::hostApplicationKept()
{
    QCoreApplication *host = QCoreApplication::instance();
    QVERIFY(qobject_cast<QApplication *>(host));
    const std::vector<FieldRecord> records = fieldRecords({{"x"}});
    const int counts[] = {1};
    const char *names[] = {"t"};
    const QString base = m_dir.filePath(QStringLiteral("hosted"));
    LogCapture log;
    const int result = CreateReport_64(records.data(), counts, names, 1, QFile::encodeName(m_template),
                                       QFile::encodeName(base), 0);
    QCOMPARE(QCoreApplication::instance(), host);
    QVERIFY(resultMatchesFile(result, base + ".pdf", log));
    QVERIFY(log.has(QStringLiteral("TransformReport: Success")));
}

void tst_CFunctions::hostWithoutGuiApplication()
{
    // The layout needs fonts, which need a GUI application: a host whose own
    // application object is a QCoreApplication gets 0 and a reason, not a crash.
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--core-child"), m_template,
                                                          m_dir.filePath(QStringLiteral("core-child"))});
    QVERIFY(child.waitForFinished(120000));
    QCOMPARE(child.exitCode(), 0);
    QCOMPARE(QString::fromLatin1(child.readAllStandardOutput()).trimmed(), QStringLiteral("0"));
    QVERIFY(QString::fromLocal8Bit(child.readAllStandardError())
                .contains(QLatin1String("CreateReport_64: the host's application object is not a QGuiApplication")));
}

void tst_CFunctions::threeCallsInARow_data()
{
    QTest::addColumn<bool>("headless");

    QTest::newRow("offscreen platform given") << false;
    QTest::newRow("no display variables") << true;
}

void tst_CFunctions::threeCallsInARow()
{
    QFETCH(bool, headless);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    if (!headless)
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess child;
    child.setProcessEnvironment(environment);
    const QString base = m_dir.filePath(QStringLiteral("row-%1").arg(headless));
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--host-child"), m_template, base});
    QVERIFY(child.waitForFinished(120000));
    const QString errors = QString::fromLocal8Bit(child.readAllStandardError());
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, qPrintable(errors));
    const QStringList lines = QString::fromLocal8Bit(child.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines.last(), QStringLiteral("done"));
    for (int call = 0; call < 3; ++call) {
        // "result file-exists application-left platform-left": the call's
        // application and platform setting end with it.
        const QStringList fields = lines.at(call).split(' ');
        QCOMPARE(fields.value(2), QStringLiteral("0"));
        QCOMPARE(fields.value(3), headless ? QString() : QStringLiteral("offscreen"));
        QVERIFY2(fields.value(0) == QLatin1String("1") ? fields.value(1) == QLatin1String("1")
                                                       : fields.value(0) == QLatin1String("0")
                         && fields.value(1) == QLatin1String("0"),
                 qPrintable(lines.at(call)));
    }
    QCOMPARE(errors.count(QStringLiteral("VELReportCore: Success")), 3);
    QCOMPARE(errors.count(QStringLiteral("TransformReport: Success")), 3);
}

void tst_CFunctions::createReport1()
{
    int dummy = 0;
    QCOMPARE(CreateReport1(&dummy), 0);
    QCOMPARE(CreateReport1(nullptr), 0);
}

int main(int argc, char *argv[])
{
    if (argc > 1 && qstrcmp(argv[1], "--host-child") == 0) {
        QStringList arguments;
        for (int i = 1; i < argc; ++i)
            arguments.append(QString::fromLocal8Bit(argv[i]));
        return runChild(arguments);
    }
    if (argc > 3 && qstrcmp(argv[1], "--core-child") == 0) {
        QCoreApplication app(argc, argv);
        const std::vector<FieldRecord> records = fieldRecords({{"x"}});
        const int counts[] = {1};
        const char *names[] = {"t"};
        QTextStream(stdout) << CreateReport_64(records.data(), counts, names, 1, argv[2], argv[3], 0) << '\n';
        return 0;
    }
    QApplication app(argc, argv);
    tst_CFunctions test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_cfunctions.moc"
