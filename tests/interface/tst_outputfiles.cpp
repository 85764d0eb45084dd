// Every file the library writes, written over an existing file under a file
// size limit (SIGXFSZ ignored, as a full disk or a quota behaves): either the
// answer is success and the file's own reader opens the whole new file, or
// the answer is failure, the old file stays byte for byte, no temporary file
// is left and a warning names the file. Each write runs in a child process of
// its own, so the limit binds that write alone.
#include "adapter/baseband.h"
#include "adapter/baseformat.h"
#include "adapter/baseitem.h"
#include "adapter/report.h"
#include "adapter/reportadapter.h"
#include "interface/velreportc.h"
#include "interface/velreportcore.h"
#include "model/velreport.h"

#include "../wordserver/platformtestsupport.h"
#include "pdfreadback.h"

#include <QtCore/QDir>
#include <QtCore/QJsonDocument>
#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include <csignal>
#include <memory>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

using namespace VEL_Report;

namespace {

// The small templates stay below Qt's write buffer of 16 KiB, so their bytes
// reach the disk only when the file is flushed; the others are written at once.
// The picture PDFs hold a picture of noise stored lossless, handed to the file
// in one write far larger than the buffer, which the limit cuts short.
enum Writer { PdfCore, WordCore, PdfC, WordC, PicturePdfCore, PicturePdfC,
              TemplateCore, TemplateAdapter, SmallTemplateCore, SmallTemplateAdapter };
const QList<Writer> writers{PdfCore, WordCore, PdfC, WordC, PicturePdfCore, PicturePdfC,
                            TemplateCore, TemplateAdapter, SmallTemplateCore, SmallTemplateAdapter};

bool isTemplate(Writer writer)
{
    return writer >= TemplateCore;
}

bool isSmall(Writer writer)
{
    return writer == SmallTemplateCore || writer == SmallTemplateAdapter;
}

bool hasPicture(Writer writer)
{
    return writer == PicturePdfCore || writer == PicturePdfC;
}

constexpr int rows = 20;
constexpr int smallRows = 0; // the small templates' table has no cells
constexpr int columns = 3;

// "cell 3.2" and seeded words of random letters, which no compression takes
// away: every file is larger than 4 KiB.
QString cellText(int row, int column)
{
    QRandomGenerator random(quint32(row * columns + column));
    QString text = QStringLiteral("cell %1.%2").arg(row + 1).arg(column + 1);
    for (int word = 0; word < 8; ++word) {
        text += QLatin1Char(' ');
        for (int letter = 0; letter < 6; ++letter)
            text += QLatin1Char(char('a' + random.bounded(26)));
    }
    return text;
}

// The outside model of a report whose content band holds one fixed table of
// rowCount x columns texts, and below it a table of the picture at picturePath
// if one is named, owned as a host owns it.
class Model
{
public:
    explicit Model(int rowCount, const QString &picturePath = QString())
    {
        auto *content = make<ContentWrapper>();
        auto *table = make<Table>();
        auto *format = make<TableFormat>();
        format->rowCount = rowCount;
        format->columnCount = columns;
        for (int column = 0; column < columns; ++column) {
            format->widths.insert(column, 100.0 / columns);
            for (int row = 0; row < rowCount; ++row) {
                auto *cell = make<Cell>();
                cell->format = make<CellFormat>();
                cell->format->columnIndex = column;
                cell->format->rowIndex = row;
                auto *text = make<Text>();
                text->text = cellText(row, column);
                text->format = make<TextFormat>();
                auto *paragraph = make<Paragraph>();
                paragraph->format = make<ParagraphFormat>();
                paragraph->items.append(text);
                cell->paragraph = paragraph;
                table->cells[column][row] = cell;
            }
        }
        table->format = format;
        content->items.append(table);
        if (!picturePath.isEmpty())
            content->items.append(pictureTable(picturePath));
        report.bands.insert(QStringLiteral("content"), content);
    }

    Report report;

private:
    // A table of one cell that shows the picture.
    Table *pictureTable(const QString &path)
    {
        auto *table = make<Table>();
        auto *format = make<TableFormat>();
        format->rowCount = 1;
        format->columnCount = 1;
        format->widths.insert(0, 100.0);
        auto *picture = make<Image>();
        picture->text = path;
        picture->format = make<ImageFormat>();
        auto *paragraph = make<Paragraph>();
        paragraph->format = make<ParagraphFormat>();
        paragraph->items.append(picture);
        auto *cell = make<Cell>();
        cell->format = make<CellFormat>();
        cell->paragraph = paragraph;
        table->cells[0][0] = cell;
        table->format = format;
        return table;
    }

    template <class T>
    T *make()
    {
        auto object = std::make_shared<T>();
        m_owned.push_back(object);
        return object.get();
    }

    std::vector<std::shared_ptr<void>> m_owned;
};

// The file a writer writes, from the template file: 1 when it answers success.
int write(Writer writer, const QString &templateFile, const QString &path)
{
    switch (writer) {
    case PdfCore:
    case WordCore:
    case PicturePdfCore: {
        VELReportCore core;
        if (!core.loadReport(templateFile))
            return -100;
        return core.Export(path, writer == WordCore ? VELExportType::WORD : VELExportType::PDF) ? 1 : 0;
    }
    case PdfC:
    case WordC:
    case PicturePdfC: {
        FieldRecord record = {};
        const int counts[] = {1};
        const char *names[] = {"t"};
        const QByteArray base = QFile::encodeName(path.left(path.lastIndexOf(QLatin1Char('.'))));
        return CreateReport_64(&record, counts, names, 1, QFile::encodeName(templateFile).constData(),
                               base.constData(), writer == WordC ? VELREPORT_EXPORT_WORD : VELREPORT_EXPORT_PDF);
    }
    case TemplateCore:
    case SmallTemplateCore: {
        QFile file(templateFile);
        if (!file.open(QIODevice::ReadOnly))
            return -100;
        VELReportCore core;
        std::unique_ptr<QObject> report(core.deserialize(file.readAll()));
        if (!qobject_cast<VELReport *>(report.get()))
            return -100;
        return core.saveReport(path, static_cast<VELReport *>(report.get()), nullptr) ? 1 : 0;
    }
    case TemplateAdapter:
    case SmallTemplateAdapter: {
        const Model model(isSmall(writer) ? smallRows : rows);
        return ReportAdapter().MapToVELReport(&model.report, path);
    }
    }
    return -100;
}

QString extension(Writer writer)
{
    switch (writer) {
    case PdfCore:
    case PdfC:
    case PicturePdfCore:
    case PicturePdfC:
        return QStringLiteral(".pdf");
    case WordCore:
    case WordC:
        return QStringLiteral(".doc");
    default:
        return QStringLiteral(".xml");
    }
}

struct ChildRun
{
    int answer = -100; // the writer's answer; -100 when the child did not end normally
    QStringList warnings;
};

// Runs the writer in a child process (this program, see main) whose files may
// grow to limit bytes (0: no limit), as user uid unless it is negative.
ChildRun runChild(Writer writer, const QString &templateFile, const QString &path, qint64 limit, int uid)
{
    QProcess child;
    // The child is no leak test: under AddressSanitizer it runs without the
    // whole allocation stacks that only the leak check needs.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (environment.contains(QStringLiteral("ASAN_OPTIONS")))
        environment.insert(QStringLiteral("ASAN_OPTIONS"), environment.value(QStringLiteral("ASAN_OPTIONS"))
                                                               + QStringLiteral(":detect_leaks=0:fast_unwind_on_malloc=1"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--write-child"), QString::number(writer), QString::number(limit),
                 QString::number(uid), templateFile, path});
    ChildRun run;
    if (!child.waitForFinished(120000) || child.exitStatus() != QProcess::NormalExit)
        return run;
    run.answer = child.exitCode() - 10;
    run.warnings = QString::fromUtf8(child.readAllStandardError()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return run;
}

// The child: ignores SIGXFSZ (a write past the limit then fails as on a full
// disk), sets the limit, becomes the user and writes; its exit code is the
// writer's answer + 10.
int writeChild(char *argv[])
{
    const Writer writer = Writer(atoi(argv[2]));
    const qint64 limit = atoll(argv[3]);
    const int uid = atoi(argv[4]);
    std::signal(SIGXFSZ, SIG_IGN);
    if (limit > 0) {
        const rlimit size{rlim_t(limit), rlim_t(limit)};
        if (setrlimit(RLIMIT_FSIZE, &size) != 0)
            return 1;
    }
    if (uid >= 0 && (setgid(gid_t(uid)) != 0 || setuid(uid_t(uid)) != 0))
        return 1;
    const QString templateFile = QFile::decodeName(argv[5]);
    const QString path = QFile::decodeName(argv[6]);
    // A C host has no application object: the C function makes its own.
    if (writer == PdfC || writer == WordC)
        return write(writer, templateFile, path) + 10;
    int appArgc = 1;
    char *appArgv[] = {argv[0], nullptr};
    QApplication app(appArgc, appArgv);
    return write(writer, templateFile, path) + 10;
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class tst_OutputFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void underSizeLimit_data();
    void underSizeLimit();
    void directoryWithoutRoomForTemporaryFile_data();
    void directoryWithoutRoomForTemporaryFile();

private:
    // Empty when the reader opens the file at path as the writer's whole file;
    // otherwise what it found.
    QString readBack(Writer writer, const QString &path) const;
    QString nextPath(Writer writer);

    QTemporaryDir m_dir;
    // The template a writer starts from.
    QString templateFor(Writer writer) const
    {
        return isSmall(writer) ? m_smallTemplate : hasPicture(writer) ? m_pictureTemplate : m_template;
    }

    QString m_template;
    QString m_smallTemplate;
    QString m_pictureTemplate;
    QHash<int, qint64> m_wholeSize;       // by writer: the size of its file written without limit
    QHash<int, QByteArray> m_wholeTemplate; // by template writer: its bytes
    int m_files = 0;
};

void tst_OutputFiles::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Others than the owner reach the files (the rows that write as another user).
    QVERIFY(QFile::setPermissions(m_dir.path(), QFile::permissions(m_dir.path()) | QFile::ExeOther | QFile::ReadOther
                                                    | QFile::ExeGroup | QFile::ReadGroup));
    m_template = m_dir.filePath(QStringLiteral("template.xml"));
    const Model model(rows);
    QCOMPARE(ReportAdapter().MapToVELReport(&model.report, m_template), 1);
    m_smallTemplate = m_dir.filePath(QStringLiteral("small.xml"));
    const Model smallModel(smallRows);
    QCOMPARE(ReportAdapter().MapToVELReport(&smallModel.report, m_smallTemplate), 1);
    // Seeded noise, which no compression takes away.
    QImage noise(256, 256, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, random.generate() | 0xff000000u);
    const QString picture = m_dir.filePath(QStringLiteral("noise.png"));
    QVERIFY(noise.save(picture));
    m_pictureTemplate = m_dir.filePath(QStringLiteral("picture.xml"));
    const Model pictureModel(rows, picture);
    QCOMPARE(ReportAdapter().MapToVELReport(&pictureModel.report, m_pictureTemplate), 1);

    for (Writer writer : writers) {
        const QString path = nextPath(writer);
        const ChildRun run = runChild(writer, templateFor(writer), path, 0, -1);
        QCOMPARE(run.answer, 1);
        if (isTemplate(writer))
            m_wholeTemplate.insert(writer, contents(path));
        QCOMPARE(readBack(writer, path), QString());
        // Every limit row but the last cuts the file short, 4 KiB too.
        QVERIFY2(QFileInfo(path).size() > 4096,
                 qPrintable(QStringLiteral("%1: %2 bytes").arg(path).arg(QFileInfo(path).size())));
        QVERIFY2(!isTemplate(writer) || isSmall(writer) == (QFileInfo(path).size() < 16384),
                 qPrintable(QString::number(QFileInfo(path).size())));
        m_wholeSize.insert(writer, QFileInfo(path).size());
    }
}

QString tst_OutputFiles::nextPath(Writer writer)
{
    const QString directory = m_dir.filePath(QString::number(++m_files));
    return QDir().mkpath(directory) ? directory + QStringLiteral("/report") + extension(writer) : QString();
}

QString tst_OutputFiles::readBack(Writer writer, const QString &path) const
{
    switch (writer) {
    case PdfCore:
    case PdfC:
    case PicturePdfCore:
    case PicturePdfC: {
        const TestSupport::PdfDocument pdf = TestSupport::readPdf(path);
        if (!pdf.valid)
            return QStringLiteral("Poppler cannot open it");
        QString text;
        for (int page = 0; page < pdf.pageCount(); ++page)
            text += pdf.simplifiedText(page) + QLatin1Char(' ');
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column)
                if (!text.contains(cellText(row, column) + QLatin1Char(' ')))
                    return QStringLiteral("no \"%1\" in %2").arg(cellText(row, column), text);
        return QString();
    }
    case WordCore:
    case WordC: {
        if (!PlatformTest::partNames(path).contains(QStringLiteral("word/document.xml")))
            return QStringLiteral("no zip package with a document part");
        if (PlatformTest::python().isEmpty())
            return QString();
        const QByteArray read = PlatformTest::readWithPythonDocx(path).toJson(QJsonDocument::Compact);
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column)
                if (!read.contains(cellText(row, column).toUtf8()))
                    return QStringLiteral("python-docx finds no \"%1\"").arg(cellText(row, column));
        return QString();
    }
    case TemplateCore:
    case TemplateAdapter:
    case SmallTemplateCore:
    case SmallTemplateAdapter: {
        VELReportCore core;
        if (!core.loadReport(path))
            return QStringLiteral("the template does not load");
        if (m_wholeTemplate.contains(writer) && contents(path) != m_wholeTemplate.value(writer))
            return QStringLiteral("other bytes than the template written without a limit");
        return QString();
    }
    }
    return QStringLiteral("unknown writer");
}

void tst_OutputFiles::underSizeLimit_data()
{
    QTest::addColumn<int>("writer");
    // 0 4 KiB, 1 a third, 2 all but the last 64 bytes (a document's size varies
    // by a few bytes with its time stamps), 3 past the whole file
    QTest::addColumn<int>("limit");

    const QList<QPair<Writer, const char *>> writers{
        {PdfCore, "PDF (VELReportCore::Export)"},      {WordCore, "Word document (VELReportCore::Export)"},
        {PdfC, "PDF (CreateReport_64)"},               {WordC, "Word document (CreateReport_64)"},
        {PicturePdfCore, "PDF with a picture (VELReportCore::Export)"},
        {PicturePdfC, "PDF with a picture (CreateReport_64)"},
        {TemplateCore, "template (saveReport)"},       {TemplateAdapter, "template (ReportAdapter)"},
        {SmallTemplateCore, "small template (saveReport)"}, {SmallTemplateAdapter, "small template (ReportAdapter)"},
    };
    const char *const limits[] = {"4 KiB", "a third", "all but 64 bytes", "past the whole file"};
    for (const auto &writer : writers)
        for (int limit = 0; limit < 4; ++limit)
            QTest::addRow("%s, %s", writer.second, limits[limit]) << int(writer.first) << limit;
}

void tst_OutputFiles::underSizeLimit()
{
    QFETCH(int, writer);
    QFETCH(int, limit);

    const qint64 whole = m_wholeSize.value(writer);
    const qint64 bytes = QList<qint64>{4096, whole / 3, whole - 64, whole + (1 << 20)}.at(limit);
    const QString path = nextPath(Writer(writer));
    // The report the host had: seeded random bytes, so any change shows.
    QRandomGenerator random(quint32(writer * 16 + limit));
    QByteArray old(3000, Qt::Uninitialized);
    for (char &byte : old)
        byte = char(random.bounded(256));
    QFile oldFile(path);
    QVERIFY(oldFile.open(QIODevice::WriteOnly) && oldFile.write(old) == old.size());
    oldFile.close();

    const ChildRun run = runChild(Writer(writer), templateFor(Writer(writer)), path, bytes, -1);
    const QStringList left = QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(left, QStringList{QFileInfo(path).fileName()});
    if (bytes >= whole) {
        QCOMPARE(run.answer, 1);
        QCOMPARE(readBack(Writer(writer), path), QString());
        return;
    }
    QCOMPARE(run.answer, 0);
    QVERIFY(contents(path) == old);
    QVERIFY2(!run.warnings.filter(QDir::toNativeSeparators(path)).isEmpty(), qPrintable(run.warnings.join('\n')));
}

void tst_OutputFiles::directoryWithoutRoomForTemporaryFile_data()
{
    QTest::addColumn<int>("writer");
    QTest::addColumn<bool>("limited"); // to a third of the file

    const QList<QPair<Writer, const char *>> writers{{PdfCore, "PDF"},
                                                     {WordCore, "Word document"},
                                                     {SmallTemplateCore, "template (saveReport)"},
                                                     {SmallTemplateAdapter, "template (ReportAdapter)"}};
    for (const auto &writer : writers) {
        QTest::addRow("%s", writer.second) << int(writer.first) << false;
        QTest::addRow("%s, a third", writer.second) << int(writer.first) << true;
    }
}

void tst_OutputFiles::directoryWithoutRoomForTemporaryFile()
{
    QFETCH(int, writer);
    QFETCH(bool, limited);

    // A writable file in a directory its writer may not write to: no
    // temporary file can stand beside it, so the file is written in place,
    // and a short write still answers failure. As root, the child writes as
    // nobody to a directory root owns.
    const QString path = nextPath(Writer(writer));
    const QString directory = QFileInfo(path).path();
    QFile oldFile(path);
    QVERIFY(oldFile.open(QIODevice::WriteOnly) && oldFile.write("old report") == 10);
    oldFile.close();
    QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions(0x6666)));
    QVERIFY(QFile::setPermissions(directory, QFileDevice::Permissions(0x5555)));
    const int uid = geteuid() == 0 ? 65534 : -1;
    const qint64 limit = limited ? m_wholeSize.value(writer) / 3 : 0;

    const ChildRun run = runChild(Writer(writer), templateFor(Writer(writer)), path, limit, uid);
    QVERIFY(QFile::setPermissions(directory, QFileDevice::Permissions(0x7755)));
    QCOMPARE(QDir(directory).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(path).fileName()});
    if (limited) {
        QCOMPARE(run.answer, 0);
        QVERIFY2(!run.warnings.filter(path).isEmpty(), qPrintable(run.warnings.join('\n')));
        return;
    }
    QVERIFY2(run.answer == 1, qPrintable(run.warnings.join('\n')));
    QCOMPARE(readBack(Writer(writer), path), QString());
}

int main(int argc, char *argv[])
{
    if (argc == 7 && qstrcmp(argv[1], "--write-child") == 0)
        return writeChild(argv);
    QApplication app(argc, argv);
    tst_OutputFiles test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_outputfiles.moc"
