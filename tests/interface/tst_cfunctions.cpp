#include "interface/velreportc.h"
#include "interface/velreportcore.h"

#include "interfacetestsupport.h"
#include "packagecheck.h"
#include "pdfreadback.h"

#include <QtCore/QPointer>
#include <QtCore/QProcess>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include <cstring>
#include <stdexcept>
#include <vector>

using namespace VEL_Report;
using TestSupport::CategoryLog;

namespace {

// FieldRecords of the given field texts, field a first.
std::vector<FieldRecord> fieldRecords(const QList<QList<QByteArray>> &records)
{
    // At least one record is allocated, so data() points to a real zeroed record even for an empty
    // list.
    std::vector<FieldRecord> buffer(size_t(qMax(records.size(), 1)));
    std::memset(buffer.data(), 0, buffer.size() * sizeof(FieldRecord));
    for (int r = 0; r < records.size(); ++r) {
        for (int f = 0; f < records.at(r).size(); ++f) {
            const QByteArray &field = records.at(r).at(f);
            // Shorter texts are ended by the zeros from the memset. A text of 255 bytes or more
            // fills the field completely and leaves no NUL, which one row of recordBuffers relies
            // on. The inner loop takes as many texts as it is given, so a record must not list
            // more than FieldRecord has fields.
            std::memcpy(buffer[size_t(r)].fields[f], field.constData(), size_t(qMin(field.size(), 255)));
        }
    }
    return buffer;
}

// Builds one zeroed chunk record. In the callers' texts the digits equal the byte length of what
// follows them: 5 in "n000000005alpha", 4 in "n000000004beta". Keep the two in step when changing
// a text, and keep the whole text within the record's text field, since the length is not checked
// here.
std::vector<ChunkRecord> chunk(const QByteArray &text)
{
    std::vector<ChunkRecord> records(1);
    std::memset(records.data(), 0, sizeof(ChunkRecord));
    std::memcpy(records[0].text, text.constData(), size_t(text.size()));
    return records;
}

// The result of an exporting call matches what it did: 1 with the file
// written, 0 without it and a log line naming the file.
bool resultMatchesFile(int result, const QString &file, const CategoryLog &log)
{
    if (result == 1)
        return QFile::exists(file);
    return result == 0 && !QFile::exists(file) && log.has(QLatin1String("no report written to \"") + file + QLatin1Char('"'));
}

// The names in a directory as the file system holds them, bytes and all.
QByteArrayList rawEntries(const QString &directory)
{
    QByteArrayList names;
    if (DIR *dir = opendir(QFile::encodeName(directory).constData())) {
        while (const dirent *entry = readdir(dir)) {
            const QByteArray name(entry->d_name);
            if (name != "." && name != "..")
                names.append(name);
        }
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Calls the exporting C function (0 CreateReport_64, 1 CreateReport_s_64,
// 2 ExportReport_64) with one record ("x") of table t.
int exportingCall(int function, const QByteArray &templateFile, const char *base, int type = 0)
{
    const std::vector<FieldRecord> records = fieldRecords({{"x"}});
    const int counts[] = {1};
    const char *names[] = {"t"};
    const char *templates[] = {templateFile.constData()};
    if (function == 0)
        return CreateReport_64(records.data(), counts, names, 1, templateFile.constData(), base, type);
    if (function == 1)
        return CreateReport_s_64(records.data(), counts, names, 1, templates, 1, base, type);
    return ExportReport_64(templates, 1, base, type);
}

const char *const functionNames[] = {"CreateReport_64", "CreateReport_s_64", "ExportReport_64"};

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
        // An int does not derive from std::exception, so a handler for standard exceptions lets it
        // through and only a more general one can stop it. The two branches therefore lead to the
        // two different log lines expected in exceptionsStayInside.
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
    // Index 0 holds the switch itself, because main copies the arguments from argv[1] on. The
    // encoded names are kept in variables since the C arrays below store bare pointers into them.
    const QByteArray templateFile = QFile::encodeName(arguments.value(1));
    const QByteArray base = QFile::encodeName(arguments.value(2));
    QTextStream out(stdout);
    const std::vector<FieldRecord> records = fieldRecords({{"row 1"}});
    const int counts[] = {1};
    const char *names[] = {"t"};
    const char *templates[] = {templateFile.constData()};
    // The exporting call is an argument of this lambda, so it has finished before the body looks
    // at the file, the application object and the platform variable. A line reads "1 1 0
    // offscreen" for a written file with no application left behind.
    const auto report = [&](int result, const QByteArray &file) {
        out << result << ' ' << QFile::exists(QFile::decodeName(file)) << ' '
            << (QCoreApplication::instance() != nullptr) << ' ' << qEnvironmentVariable("QT_QPA_PLATFORM") << '\n';
        // Without the flush, lines of finished calls could still sit in the buffer and be lost if
        // a later call ended the process.
        out.flush();
    };
    report(CreateReport_s_64(records.data(), counts, names, 1, templates, 1, base + "-1", 0), base + "-1.pdf");
    report(CreateReport_64(records.data(), counts, names, 1, templateFile.constData(), base + "-2", 0),
           base + "-2.pdf");
    // The third call takes its table from Fill instead of a record buffer, so the sequence also
    // shows that filling works after two complete exports.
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
    void outputNameMissing_data();
    void outputNameMissing();
    void fileNamesNotText_data();
    void fileNamesNotText();
    void failedWriteAnswersZero_data();
    void failedWriteAnswersZero();
    void unreachableTableNames_data();
    void unreachableTableNames();
    void exportReportUsesFilledTables();
    void exportReportKeepsTablesWhenNoTemplate();
    void clearDeletesOnlyFilledRecords();
    void createReportDropsFilledRecords();
    void exceptionsStayInside_data();
    void exceptionsStayInside();
    void recordDumpsOffByDefault();
    void hostApplicationKept();
    void hostWithoutGuiApplication();
    void hostGuiApplicationWithoutFonts();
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
    QVERIFY(InterfaceTest::writeContentTemplate(m_template, {QStringLiteral("$F{t.a}"), QStringLiteral("$F{t.b}")}));
    m_bandFiles[0] = m_dir.filePath(QStringLiteral("unknown.xml"));
    QVERIFY(InterfaceTest::writeBytes(m_bandFiles[0], "<!DOCTYPE VELReport><Paragraph/>"));
    m_bandFiles[1] = m_dir.filePath(QStringLiteral("boom.xml"));
    QVERIFY(InterfaceTest::writeContentTemplate(m_bandFiles[1], {QStringLiteral("$F{boom.boom}")}));
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("folder")));
    QCOMPARE(mkfifo(QFile::encodeName(m_dir.filePath(QStringLiteral("fifo"))).constData(), 0600), 0);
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
    QTest::addColumn<QString>("missing"); // "counts" or "names": that array is null
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("line"); // a log line the call writes; %1 the template's path

    QTest::newRow("null buffer before table count 0") << 0 << false << 0 << 1 << "content.xml" << "" << -1
                                                      << "CreateReport_64: no record buffer given";
    QTest::newRow("null buffer, s") << 1 << false << 0 << 0 << "content.xml" << "" << -1
                                    << "CreateReport_s_64: no record buffer given";
    QTest::newRow("table count 0") << 0 << true << 0 << 1 << "content.xml" << "" << -2 << "";
    QTest::newRow("table count 0, s") << 1 << true << 0 << 1 << "content.xml" << "" << -2 << "";
    QTest::newRow("template count 0") << 1 << true << 1 << 0 << "content.xml" << "" << -2 << "";
    QTest::newRow("negative template count loads nothing") << 1 << true << 1 << -1 << "content.xml" << "" << -4 << "";
    QTest::newRow("missing template") << 0 << true << 1 << 1 << "missing.xml" << "" << -4 << "";
    QTest::newRow("missing template, s") << 1 << true << 1 << 1 << "missing.xml" << "" << -4 << "";
    QTest::newRow("only unknown roots") << 1 << true << 1 << 1 << "unknown.xml" << "" << -4 << "";
    QTest::newRow("export: only unknown roots") << 2 << true << 0 << 1 << "unknown.xml" << "" << -4 << "";
    QTest::newRow("export: negative template count") << 2 << true << 0 << -5 << "content.xml" << "" << -4 << "";
    QTest::newRow("null record counts") << 0 << true << 1 << 1 << "content.xml" << "counts" << -1
                                        << "CreateReport_64: no record counts given for a table count of 1";
    QTest::newRow("null table names, s") << 1 << true << 2 << 1 << "content.xml" << "names" << -1
                                         << "CreateReport_s_64: no table names given for a table count of 2";
    const QString notRegular = QStringLiteral("cannot open the template file \"%1\": not a regular file");
    QTest::newRow("template is a FIFO") << 0 << true << 1 << 1 << "fifo" << "" << -4 << notRegular;
    QTest::newRow("template is /dev/zero, s") << 1 << true << 1 << 1 << "/dev/zero" << "" << -4 << notRegular;
    QTest::newRow("export: template is a directory") << 2 << true << 0 << 1 << "folder" << "" << -4 << notRegular;
    QTest::newRow("export: template is a FIFO") << 2 << true << 0 << 1 << "fifo" << "" << -4 << notRegular;
}

void tst_CFunctions::argumentChecks()
{
    QFETCH(int, function);
    QFETCH(bool, buffer);
    QFETCH(int, tableCount);
    QFETCH(int, templateCount);
    QFETCH(QString, templateFile);
    QFETCH(QString, missing);
    QFETCH(int, result);
    QFETCH(QString, line);

    const std::vector<FieldRecord> records = fieldRecords({{"x"}, {"y"}});
    const int counts[] = {1, 1};
    const char *names[] = {"t", "u"};
    const QString templatePath = templateFile.startsWith('/') ? templateFile : m_dir.filePath(templateFile);
    const QByteArray file = QFile::encodeName(templatePath);
    const char *templates[] = {file.constData()};
    const QByteArray base = QFile::encodeName(m_dir.filePath(QStringLiteral("out")));
    const void *data = buffer ? records.data() : nullptr;
    const int *countArray = missing == QLatin1String("counts") ? nullptr : counts;
    const char *const *nameArray = missing == QLatin1String("names") ? nullptr : names;
    const InterfaceTest::FifoUnblocker unblocker(m_dir.filePath(QStringLiteral("fifo")));
    CategoryLog log;
    int got = 0;
    if (function == 0)
        got = CreateReport_64(data, countArray, nameArray, tableCount, file.constData(), base.constData(), 0);
    else if (function == 1)
        got = CreateReport_s_64(data, countArray, nameArray, tableCount, templates, templateCount, base.constData(), 0);
    else
        got = ExportReport_64(templates, templateCount, base.constData(), 0);
    QCOMPARE(got, result);
    if (!line.isEmpty())
        QVERIFY2(log.has(line.arg(templatePath)), qPrintable(log.lines().join('\n')));
    QVERIFY(dataRegistry.isEmpty());
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("out.pdf"))));
}

void tst_CFunctions::recordBuffers_data()
{
    QTest::addColumn<QList<QList<QByteArray>>>("records");
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<QByteArrayList>("names");
    QTest::addColumn<QStringList>("registered");

    // The records of all tables lie one after another in a single buffer, and the counts cut it
    // up: with 2 and 1, records 0 and 1 go to "first" and record 2 to "second".
    QTest::newRow("two tables")
        << QList<QList<QByteArray>>{{"1a", "1b"}, {"2a"}, {"3a"}} << QList<int>{2, 1}
        << QByteArrayList{"first", "second"} << QStringList{"first: 1a,1b | 2a", "second: 3a"};
    QTest::newRow("negative table count: no table")
        << QList<QList<QByteArray>>{{"1a"}} << QList<int>{1} << QByteArrayList{"t"} << QStringList{};
    // Counts of -3 and 0 must not move the read position, so "t" still starts at record 0 and gets
    // "1a". The expected list is in sorted order because registryText sorts its lines, which puts
    // "t" before "zero".
    QTest::newRow("counts of 0 or less: empty tables, position kept")
        << QList<QList<QByteArray>>{{"1a"}} << QList<int>{-3, 0, 1} << QByteArrayList{"neg", "zero", "t"}
        << QStringList{"neg: ", "t: 1a", "zero: "};
    QTest::newRow("two tables of one name: the second's records")
        << QList<QList<QByteArray>>{{"1a"}, {"2a"}} << QList<int>{1, 1} << QByteArrayList{"t", "t"}
        << QStringList{"t: 2a"};
    // Field a is full to its last byte and field b follows directly. Reading a as an ordinary C
    // string would run on into b, so the expected text stops at 255 characters.
    QTest::newRow("255 bytes without NUL")
        << QList<QList<QByteArray>>{{QByteArray(255, 'x'), "b"}} << QList<int>{1} << QByteArrayList{"t"}
        << QStringList{"t: " + QString(255, 'x') + ",b"};
    // The explicit length of 7 is needed: without it QByteArray would stop at the leading NUL and
    // the bytes behind it would never reach the buffer.
    QTest::newRow("field starting with NUL is empty")
        << QList<QList<QByteArray>>{{QByteArray("\0hidden", 7), "b"}} << QList<int>{1} << QByteArrayList{"t"}
        << QStringList{"t: ,b"};
    // The last two bytes are one character in UTF-8. Decoding the name as Latin-1 would give three
    // characters instead of two and miss the expected line.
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
    CategoryLog log;
    QStringList seen;
    bool exported = false;
    log.setHook([&](const QString &line) {
        if (line.endsWith(QLatin1String("VELReportCore: Success"))) {
            seen = InterfaceTest::registryText();
            exported = true;
        }
    });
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

    CategoryLog log;
    QString last;
    int registered = 0;
    log.setHook([&](const QString &line) {
        if (line.endsWith(QLatin1String("VELReportCore: Success"))) {
            const QList<QObject *> table = dataRegistry.value(QStringLiteral("t"));
            registered = table.size();
            last = table.isEmpty() ? QString() : table.last()->property("a").toString();
        }
    });
    // The template reads no field, so the export does not walk the records.
    const QString plain = m_dir.filePath(QStringLiteral("plain.xml"));
    QVERIFY(InterfaceTest::writeContentTemplate(plain, {QStringLiteral("no fields")}));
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

    // Only type 1 changes the extension. Every other value listed, including a negative one, has
    // to end up as a PDF.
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
    CategoryLog log;
    const int result
        = CreateReport_64(records.data(), counts, names, 1, file.constData(), QFile::encodeName(base), type);
    QVERIFY(resultMatchesFile(result, base + extension, log));
}

void tst_CFunctions::outputNameMissing_data()
{
    QTest::addColumn<int>("function");
    QTest::addColumn<bool>("null");

    for (int function = 0; function < 3; ++function) {
        QTest::addRow("%s, null", functionNames[function]) << function << true;
        QTest::addRow("%s, empty", functionNames[function]) << function << false;
    }
}

void tst_CFunctions::outputNameMissing()
{
    QFETCH(int, function);
    QFETCH(bool, null);

    // Nothing is written, not even a hidden ".pdf" in the working directory,
    // and the tables Fill registered stay for a later call.
    QTemporaryDir work;
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(work.path()));
    const std::vector<ChunkRecord> chunks = chunk("n000000005alpha");
    Fill(chunks.data(), 1, "filled");
    CategoryLog log;
    const int result = exportingCall(function, QFile::encodeName(m_template), null ? nullptr : "");
    QDir::setCurrent(previous);
    QCOMPARE(result, 0);
    QVERIFY2(log.has(QLatin1String(functionNames[function]) + QLatin1String(": no output file name given; nothing written")),
             qPrintable(log.lines().join('\n')));
    QCOMPARE(rawEntries(work.path()), QByteArrayList());
    QCOMPARE(InterfaceTest::registryText(), QStringList{"filled: alpha"});
}

void tst_CFunctions::fileNamesNotText_data()
{
    QTest::addColumn<int>("function");
    QTest::addColumn<bool>("outputName"); // else the template's name

    for (int function = 0; function < 3; ++function) {
        QTest::addRow("%s, output name", functionNames[function]) << function << true;
        QTest::addRow("%s, template name", functionNames[function]) << function << false;
    }
}

void tst_CFunctions::fileNamesNotText()
{
    QFETCH(int, function);
    QFETCH(bool, outputName);

    // Bytes that are no text in a UTF-8 locale: the call either uses them as
    // they are or refuses them; it never writes or reads another name.
    QTemporaryDir dir;
    const QByteArray odd = QFile::encodeName(dir.path()) + "/odd-\xff\xfe";
    QFile plainTemplate(m_template);
    QVERIFY(plainTemplate.open(QIODevice::ReadOnly));
    const QByteArray templateBytes = plainTemplate.readAll();
    const QByteArray templateName = outputName ? QFile::encodeName(m_template) : odd + ".xml";
    if (!outputName) {
        const int fd = ::open(templateName.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, templateBytes.constData(), size_t(templateBytes.size())), ssize_t(templateBytes.size()));
        ::close(fd);
    }
    const QByteArray base = outputName ? odd : QFile::encodeName(dir.filePath(QStringLiteral("out")));
    const QByteArrayList before = rawEntries(dir.path());
    CategoryLog log;
    const int result = exportingCall(function, templateName, base.constData());

    const QByteArray named = outputName ? odd : templateName;
    if (QFile::encodeName(QFile::decodeName(named)) == named) {
        // This locale's encoding takes every byte: the name is used as given.
        QCOMPARE(result, 1);
        QVERIFY(QFileInfo::exists(QFile::decodeName(base + ".pdf")));
        return;
    }
    QCOMPARE(result, outputName ? 0 : -4);
    QVERIFY2(log.has(QLatin1String(functionNames[function]) + QLatin1String(": the file name \"")
                     + QString::fromLatin1(named).left(int(named.indexOf('\xff'))))
                 && log.has(QLatin1String("is no valid text in the locale's encoding; it is not used")),
             qPrintable(log.lines().join('\n')));
    QCOMPARE(rawEntries(dir.path()), before);
}

void tst_CFunctions::failedWriteAnswersZero_data()
{
    QTest::addColumn<int>("function");
    QTest::addColumn<int>("type");

    for (int function = 0; function < 3; ++function) {
        QTest::addRow("%s, PDF", functionNames[function]) << function << 0;
        QTest::addRow("%s, Word", functionNames[function]) << function << 1;
    }
}

void tst_CFunctions::failedWriteAnswersZero()
{
    QFETCH(int, function);
    QFETCH(int, type);

    // The output directory does not exist: no file, 0, and a line naming the
    // function called and the file.
    const QString base = m_dir.filePath(QStringLiteral("no/such/dir/report"));
    const QString file = base + (type == 1 ? QStringLiteral(".doc") : QStringLiteral(".pdf"));
    const std::vector<ChunkRecord> chunks = chunk("n000000001x");
    Fill(chunks.data(), 1, "t");
    CategoryLog log;
    QCOMPARE(exportingCall(function, QFile::encodeName(m_template), QFile::encodeName(base).constData(), type), 0);
    QVERIFY(!QFileInfo::exists(file));
    QVERIFY2(log.has(QStringLiteral("velreport.interface: %1: no report written to \"%2\"")
                         .arg(QLatin1String(functionNames[function]), file)),
             qPrintable(log.lines().join('\n')));
}

void tst_CFunctions::unreachableTableNames_data()
{
    QTest::addColumn<int>("function"); // 0 CreateReport_64, 1 CreateReport_s_64, 3 Fill
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("warned");

    const QList<QPair<const char *, bool>> names{{"", true}, {"a.b", true}, {"a}", true}, {"t", false},
                                                 {"a{b", false}};
    for (const auto &name : names) {
        QTest::addRow("CreateReport_64, \"%s\"", name.first) << 0 << QByteArray(name.first) << name.second;
        QTest::addRow("CreateReport_s_64, \"%s\"", name.first) << 1 << QByteArray(name.first) << name.second;
        QTest::addRow("Fill, \"%s\"", name.first) << 3 << QByteArray(name.first) << name.second;
    }
}

void tst_CFunctions::unreachableTableNames()
{
    QFETCH(int, function);
    QFETCH(QByteArray, name);
    QFETCH(bool, warned);

    // No field reference reads such a table; the call still answers as it
    // always did, with a warning naming the table.
    const std::vector<FieldRecord> records = fieldRecords({{"x"}});
    const int counts[] = {1};
    const char *names[] = {name.constData()};
    const QByteArray file = QFile::encodeName(m_template);
    const char *templates[] = {file.constData()};
    const QString base = m_dir.filePath(QStringLiteral("unreachable"));
    const std::vector<ChunkRecord> chunks = chunk("n000000001x");
    CategoryLog log;
    if (function == 0)
        QCOMPARE(CreateReport_64(records.data(), counts, names, 1, file.constData(), QFile::encodeName(base), 0), 1);
    else if (function == 1)
        QCOMPARE(CreateReport_s_64(records.data(), counts, names, 1, templates, 1, QFile::encodeName(base), 0), 1);
    else
        Fill(chunks.data(), 1, name.constData());
    const char *caller = function == 3 ? "Fill" : functionNames[function];
    const QString line = QStringLiteral("velreport.interface: %1: no field reference can name the table \"%2\"; "
                                        "its records reach no report")
                             .arg(QLatin1String(caller), QString::fromUtf8(name));
    QCOMPARE(log.count(line), warned ? 1 : 0);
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

    CategoryLog log;
    QStringList seen;
    log.setHook([&](const QString &line) {
        if (line.endsWith(QLatin1String("VELReportCore: Success")))
            seen = InterfaceTest::registryText();
    });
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
    // When no template loads, the call ends with -4 and the filled table stays registered, in
    // contrast to an export that runs, which empties the registry.
    QCOMPARE(InterfaceTest::registryText(), QStringList{"t: alpha"});
}

void tst_CFunctions::clearDeletesOnlyFilledRecords()
{
    const std::vector<ChunkRecord> records = chunk("n000000005alpha");
    Fill(records.data(), 1, "t");
    const QPointer<QObject> filled = dataRegistry.value(QStringLiteral("t")).value(0);
    // This record lives on the stack, so Clear may drop its table entry but must not delete the
    // object.
    VELModelDataSet host;
    registerTable(QStringLiteral("h"), {&host});
    Clear();
    QVERIFY(dataRegistry.isEmpty());
    QVERIFY(!filled);
    // The list has to be emptied along with the registry, as pointers left in it would refer to
    // deleted records.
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
    CategoryLog log;
    QStringList seen;
    log.setHook([&](const QString &line) {
        if (line.endsWith(QLatin1String("VELReportCore: Success")))
            seen = InterfaceTest::registryText();
    });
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
    CategoryLog log;
    QCOMPARE(ExportReport_64(templates, 1, QFile::encodeName(m_dir.filePath(QStringLiteral("boom"))), 0), 0);
    QVERIFY2(log.has(QStringLiteral("velreport.interface: ") + line), qPrintable(log.lines().join('\n')));
    QVERIFY(dataRegistry.isEmpty());
    delete record; // the host's record: not deleted by the library
}

void tst_CFunctions::recordDumpsOffByDefault()
{
    const std::vector<FieldRecord> records = fieldRecords({{"personal"}});
    const int counts[] = {1};
    const char *names[] = {"t"};
    {
        CategoryLog log;
        CreateReport_64(records.data(), counts, names, 1, QFile::encodeName(m_template),
                        QFile::encodeName(m_dir.filePath(QStringLiteral("dump"))), 0);
        QVERIFY(!log.has(QStringLiteral("personal")));
        QVERIFY(!log.has(QStringLiteral("velreport.interface.records")));
        QVERIFY(log.has(QStringLiteral("velreport.interface: VELReportCore: Success")));
    }
    CategoryLog log({}, QStringLiteral("velreport.interface.records.debug=true"));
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
    CategoryLog log;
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
    // The comparison is exact, so the child may print nothing but the result on standard output.
    // The reason for it is expected on standard error.
    QCOMPARE(QString::fromLatin1(child.readAllStandardOutput()).trimmed(), QStringLiteral("0"));
    QVERIFY(QString::fromLocal8Bit(child.readAllStandardError())
                .contains(QLatin1String("CreateReport_64: the host's application object is not a QGuiApplication")));
}

void tst_CFunctions::hostGuiApplicationWithoutFonts()
{
    // A host's own GUI application on a platform without fonts: the report
    // would show every glyph as a box, so none is written.
    const QString base = m_dir.filePath(QStringLiteral("minimal-host"));
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--minimal-child"), m_template, base});
    QVERIFY(child.waitForFinished(120000));
    QCOMPARE(child.exitCode(), 0);
    QCOMPARE(QString::fromLatin1(child.readAllStandardOutput()).trimmed(), QStringLiteral("0 minimal"));
    const QString errors = QString::fromLocal8Bit(child.readAllStandardError());
    QVERIFY2(errors.contains(QStringLiteral("exportFile: the platform \"minimal\" offers no fonts; not writing \"%1.pdf\"")
                                 .arg(base)),
             qPrintable(errors));
    QVERIFY(errors.contains(QStringLiteral("CreateReport_64: no report written to \"%1.pdf\"").arg(base)));
    QVERIFY(!QFileInfo::exists(base + QStringLiteral(".pdf")));
}

void tst_CFunctions::threeCallsInARow_data()
{
    // The environment of a host without an application object of its own:
    // the variables given are set, the others unset.
    QTest::addColumn<QStringList>("variables"); // NAME=value
    QTest::addColumn<bool>("staleRuntimeDir"); // XDG_RUNTIME_DIR names a directory without a Wayland socket

    QTest::newRow("offscreen platform given") << QStringList{"QT_QPA_PLATFORM=offscreen"} << false;
    QTest::newRow("no display variables") << QStringList() << false;
    QTest::newRow("stale DISPLAY") << QStringList{"DISPLAY=:99"} << false;
    QTest::newRow("Wayland socket gone") << QStringList{"WAYLAND_DISPLAY=wayland-9"} << true;
    QTest::newRow("xcb platform without a display") << QStringList{"QT_QPA_PLATFORM=xcb"} << false;
    QTest::newRow("xcb platform, stale DISPLAY") << QStringList{"QT_QPA_PLATFORM=xcb", "DISPLAY=:99"} << false;
    QTest::newRow("misspelt platform") << QStringList{"QT_QPA_PLATFORM=offscren"} << false;
    QTest::newRow("minimal platform") << QStringList{"QT_QPA_PLATFORM=minimal"} << false;
    QTest::newRow("Wayland platform, socket gone")
        << QStringList{"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=wayland-9"} << true;
}

void tst_CFunctions::threeCallsInARow()
{
    QFETCH(QStringList, variables);
    QFETCH(bool, staleRuntimeDir);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(name));
    QString platform;
    for (const QString &variable : qAsConst(variables)) {
        const int equals = variable.indexOf(QLatin1Char('='));
        environment.insert(variable.left(equals), variable.mid(equals + 1));
        if (variable.startsWith(QLatin1String("QT_QPA_PLATFORM=")))
            platform = variable.mid(equals + 1);
    }
    QTemporaryDir runtime;
    if (staleRuntimeDir)
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    QProcess child;
    child.setProcessEnvironment(environment);
    const QString base = m_dir.filePath(QStringLiteral("row-%1").arg(QTest::currentDataTag()).replace(' ', '-'));
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--host-child"), m_template, base});
    QVERIFY(child.waitForFinished(120000));
    const QString errors = QString::fromLocal8Bit(child.readAllStandardError());
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, qPrintable(errors));
    const QStringList lines = QString::fromLocal8Bit(child.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines.last(), QStringLiteral("done"));
    for (int call = 0; call < 3; ++call) {
        // "result file-exists application-left platform-left": every call
        // writes its report; its application ends with it and the host's
        // platform setting stays as the host had it.
        const QStringList fields = lines.at(call).split(' ');
        QCOMPARE(fields.value(0), QStringLiteral("1"));
        QCOMPARE(fields.value(1), QStringLiteral("1"));
        QCOMPARE(fields.value(2), QStringLiteral("0"));
        QCOMPARE(fields.value(3), platform);
        const TestSupport::PdfDocument pdf = TestSupport::readPdf(base + QStringLiteral("-%1.pdf").arg(call + 1));
        QVERIFY(pdf.valid);
        QVERIFY2(pdf.simplifiedText(pdf.pageCount() - 1).contains(QLatin1String("row 1")),
                 qPrintable(pdf.simplifiedText(pdf.pageCount() - 1)));
        QVERIFY(pdf.allFontsEmbedded && !pdf.fonts.isEmpty());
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
    if (argc > 3 && qstrcmp(argv[1], "--minimal-child") == 0) {
        int appArgc = 3;
        char platformOption[] = "-platform";
        char platform[] = "minimal";
        char *appArgv[] = {argv[0], platformOption, platform, nullptr};
        QGuiApplication app(appArgc, appArgv);
        const std::vector<FieldRecord> records = fieldRecords({{"x"}});
        const int counts[] = {1};
        const char *names[] = {"t"};
        QTextStream(stdout) << CreateReport_64(records.data(), counts, names, 1, argv[2], argv[3], 0) << ' '
                            << QGuiApplication::platformName() << '\n';
        return 0;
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
