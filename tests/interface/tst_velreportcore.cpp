#include "interface/velreportcore.h"
#include "interface/velreportcore_p.h"
#include "model/velbandappendix.h"
#include "model/velbandcontent.h"
#include "model/velbandcover.h"
#include "model/velbanddirectory.h"
#include "model/velbandfooter.h"
#include "model/velbandheader.h"
#include "model/velbandwater.h"
#include "model/velparagraph.h"
#include "model/velreport.h"
#include "model/veltablefix.h"
#include "model/veltemplate.h"

#include "interfacetestsupport.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <csignal>
#include <sys/stat.h>
#include <sys/resource.h>

using namespace VEL_Report;
using TestSupport::CategoryLog;

namespace {

// The object name is the mark by which a table is recognised after it has been written and read
// back. The parent owns the table.
VELTableFix *table(const char *name, QObject *parent)
{
    auto *made = new VELTableFix(parent);
    made->setObjectName(QLatin1String(name));
    return made;
}

// The band comes back without a parent, so the caller must delete it or give it one. A null
// tableName makes a band without children, which is how the empty content file is built.
template <typename Band>
Band *band(const QMargins &margins, const char *tableName)
{
    auto *made = new Band;
    made->setMargins(margins);
    if (tableName)
        table(tableName, made);
    return made;
}

// Also returned without a parent. The title ends up in the parentheses that describe() prints
// after "Directory".
VELBandDirectory *directory(const char *title)
{
    auto *made = new VELBandDirectory;
    made->setName(QString::fromUtf8(title));
    return made;
}

// The report's bands in child order with their direct children's names;
// the header and footer bands inside the content band.
QString describe(VELReport *report)
{
    // A missing report gives a text of its own, so a comparison fails with a readable difference
    // instead of a crash.
    if (!report)
        return QStringLiteral("none");
    // Lists children in child order. A header or footer is shown with the name of its first child,
    // as in "Header[header-t]", so such a band needs at least one child here.
    const auto names = [](const QObject *parent) {
        QStringList list;
        for (const QObject *child : parent->children()) {
            if (qobject_cast<const VELBandHeader *>(child))
                list.append(QLatin1String("Header[") + child->children().value(0)->objectName() + ']');
            else if (qobject_cast<const VELBandFooter *>(child))
                list.append(QLatin1String("Footer[") + child->children().value(0)->objectName() + ']');
            else
                list.append(child->objectName());
        }
        return list.join(QLatin1Char(','));
    };
    // Taken from a fresh band, not written out as a literal, so the expected strings do not depend
    // on the wording of the built-in title.
    const QString defaultTitle = VELBandDirectory().name();
    // The directory flag is a bool and prints as 0 or 1.
    QStringList parts{QStringLiteral("margins %1,%2,%3,%4 dir %5")
                          .arg(report->marginleft())
                          .arg(report->margintop())
                          .arg(report->marginright())
                          .arg(report->marginbottom())
                          .arg(report->hasdirectory())};
    for (const QObject *child : report->children()) {
        // Cuts the common prefix off the class name: "VEL_Report::VELBandCover" becomes "Cover".
        // The namespace is part of the name the meta-object reports.
        QString kind = QString::fromLatin1(child->metaObject()->className()).mid(int(strlen("VEL_Report::VELBand")));
        if (auto *dir = qobject_cast<const VELBandDirectory *>(child))
            kind += '(' + (dir->name() == defaultTitle ? QStringLiteral("default") : dir->name()) + ')';
        parts.append(kind + '[' + names(child) + ']');
    }
    return parts.join(QLatin1String("; "));
}

// The pointer is good only until the core replaces or drops its report. Tests that load again
// watch it with a QPointer or compare addresses.
VELReport *heldReport(VELReportCore &core)
{
    return VELReportCorePrivate::get(&core)->report;
}

} // namespace

class tst_VELReportCore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void loadReport_data();
    void loadReport();
    void loadReportFromFiles_data();
    void loadReportFromFiles();
    void loadReportFromFilesKeepsHeldReport_data();
    void loadReportFromFilesKeepsHeldReport();
    void nonRegularTemplates_data();
    void nonRegularTemplates();

    void saveReport_data();
    void saveReport();
    void saveReportReadsBack();
    void saveReportFailingWriteKeepsFile();
    void serializeRoundTrip();

    void loadDataReplacesRegistry();
    void registerTableReplacesList();
    void exportWithoutReport();
    void destructorLine();

private:
    // Does not check that the file exists. Names such as "missing" rely on that.
    QString path(const QString &name) const { return m_dir.filePath(name + QLatin1String(".xml")); }

    QTemporaryDir m_dir;
};

void tst_VELReportCore::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // A root belongs to the table of files until the loop below has written it and deletes it.
    struct File
    {
        const char *name;
        QObject *root;
    };
    auto *whole = new VELReport;
    // Four different values, so swapped sides would show up in the "margins 11,12,13,14" text.
    whole->setPageMargins(QMargins(11, 12, 13, 14));
    // table() returns the table, so parent() leads back to the new band, which then moves under
    // the report.
    table("report-cover-t", band<VELBandCover>(QMargins(), nullptr))->parent()->setParent(whole);
    table("report-content-t", band<VELBandContent>(QMargins(), nullptr))->parent()->setParent(whole);
    // This report has a directory band but its directory flag is left alone, so loading it is
    // expected to give "dir 0" together with a directory.
    auto *wholeWithDirectory = new VELReport;
    directory("Report contents")->setParent(wholeWithDirectory);
    // Margins of 9 mark the files whose margins must not turn up in a combined report. A 9 in a
    // result means that a later or unsuitable file decided them.
    const File files[] = {
        {"cover", band<VELBandCover>(QMargins(1, 2, 3, 4), "cover-t")},
        {"cover2", band<VELBandCover>(QMargins(9, 9, 9, 9), "cover2-t")},
        {"content", band<VELBandContent>(QMargins(5, 6, 7, 8), "content-t")},
        {"content2", band<VELBandContent>(QMargins(9, 9, 9, 9), "content2-t")},
        {"emptycontent", band<VELBandContent>(QMargins(9, 9, 9, 9), nullptr)},
        {"directory", directory("Contents A")},
        {"directory2", directory("Contents B")},
        {"header", band<VELBandHeader>(QMargins(9, 9, 9, 9), "header-t")},
        {"footer", band<VELBandFooter>(QMargins(9, 9, 9, 9), "footer-t")},
        {"appendix", band<VELBandAppendix>(QMargins(), "appendix-t")},
        {"water", band<VELBandWater>(QMargins(), "water-t")},
        {"report", whole},
        {"reportdir", wholeWithDirectory},
        {"paragraph", new VELParagraph},
        {"templatex", new VELTemplate},
    };
    for (const File &file : files) {
        QVERIFY(InterfaceTest::writeTemplate(file.root, path(QLatin1String(file.name))));
        // Deleting the root also deletes its bands and tables, as they are its children.
        delete file.root;
    }
    // Two ways to fail: bytes that are not XML at all, and well-formed XML whose root element
    // names nothing that can be created.
    QVERIFY(InterfaceTest::writeBytes(path(QStringLiteral("notxml")), "this is no template <"));
    QVERIFY(InterfaceTest::writeBytes(path(QStringLiteral("object")), "<!DOCTYPE VELReport><Object/>"));
}

// Each row says what the core holds after a second load, given that it already held a report. A
// failed load must leave that report in place.
void tst_VELReportCore::loadReport_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("held"); // "before", "none" or "new"

    QTest::newRow("whole report") << "report" << true << "new";
    // A file with a single band is read successfully, yet it is no report, so the old one goes and
    // nothing takes its place.
    QTest::newRow("one band: nothing held") << "cover" << true << "none";
    QTest::newRow("missing file") << "missing" << false << "before";
    QTest::newRow("not a template") << "notxml" << false << "before";
    QTest::newRow("root without a factory") << "object" << false << "before";
}

// Loads a first report, then the row's file, and checks both the result and the fate of the first
// report.
void tst_VELReportCore::loadReport()
{
    QFETCH(QString, file);
    QFETCH(bool, result);
    QFETCH(QString, held);

    VELReportCore core;
    QVERIFY(core.loadReport(path(QStringLiteral("reportdir"))));
    VELReport *before = heldReport(core);
    QVERIFY(before);
    // Turns null when the first report is deleted, which the plain pointer cannot show.
    QPointer<VELReport> watch(before);

    QCOMPARE(core.loadReport(path(file)), result);
    if (held == QLatin1String("before")) {
        QCOMPARE(heldReport(core), before);
    } else if (held == QLatin1String("none")) {
        QVERIFY(!heldReport(core));
        QVERIFY(!watch);
    } else {
        QVERIFY(heldReport(core));
        QVERIFY(!watch);
        QCOMPARE(heldReport(core)->objectName(), QStringLiteral("report"));
    }
}

// Expected texts are in the form made by describe(). The first file that places something settles
// the margins, and the band order follows the order of the files unless a whole report is among
// them.
void tst_VELReportCore::loadReportFromFiles_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("report");

    // A header cannot stand on its own, so a content band is made to hold it. The unnamed
    // directory band comes first although no file asked for one.
    QTest::newRow("header alone")
        << QStringList{"header"} << "margins 0,0,0,0 dir 0; Directory(default)[]; Content[Header[header-t]]";
    QTest::newRow("cover then content: cover margins")
        << QStringList{"cover", "content"}
        << "margins 1,2,3,4 dir 0; Directory(default)[]; Cover[cover-t]; Content[content-t]";
    QTest::newRow("content then cover: content margins")
        << QStringList{"content", "cover"}
        << "margins 5,6,7,8 dir 0; Directory(default)[]; Content[content-t]; Cover[cover-t]";
    // The header's own margins of 9 are not used, and the cover comes too late to supply its
    // 1,2,3,4.
    QTest::newRow("header first: margins of a new report")
        << QStringList{"header", "cover"}
        << "margins 0,0,0,0 dir 0; Directory(default)[]; Content[Header[header-t]]; Cover[cover-t]";
    QTest::newRow("two content files: items appended")
        << QStringList{"content", "content2"}
        << "margins 5,6,7,8 dir 0; Directory(default)[]; Content[content-t,content2-t]";
    // The content band already exists for the footer when the content file arrives, so its table
    // is added between footer and header, in file order.
    QTest::newRow("header and footer into the content band")
        << QStringList{"footer", "content", "header"}
        << "margins 0,0,0,0 dir 0; Directory(default)[]; Content[Footer[footer-t],content-t,Header[header-t]]";
    QTest::newRow("second cover deleted")
        << QStringList{"cover", "cover2"} << "margins 1,2,3,4 dir 0; Directory(default)[]; Cover[cover-t]";
    QTest::newRow("appendix and watermark")
        << QStringList{"appendix", "water", "appendix", "water"}
        << "margins 0,0,0,0 dir 0; Directory(default)[]; Appendix[appendix-t]; Water[water-t]";
    // The report's own margins and bands come first, then the cover that was read before it, then
    // the default directory. The expected text therefore has two covers, and it has no appendix.
    QTest::newRow("cover then whole report: provisional bands move over")
        << QStringList{"cover", "appendix", "report"}
        << "margins 11,12,13,14 dir 0; Cover[report-cover-t]; Content[report-content-t]; Cover[cover-t]; "
           "Directory(default)[]";
    QTest::newRow("whole report then directory: attached")
        << QStringList{"report", "directory"}
        << "margins 11,12,13,14 dir 1; Cover[report-cover-t]; Content[report-content-t]; Directory(Contents A)[]";
    // The directory file is dropped and does not raise the flag either, so the result still reads
    // "dir 0".
    QTest::newRow("whole report with a directory keeps its own")
        << QStringList{"reportdir", "directory"} << "margins 0,0,0,0 dir 0; Directory(Report contents)[]";
    // The default band is gone and the named one stands where its file came in the list, between
    // cover and content.
    QTest::newRow("directory file replaces the default band")
        << QStringList{"cover", "directory", "content"}
        << "margins 1,2,3,4 dir 1; Cover[cover-t]; Directory(Contents A)[]; Content[content-t]";
    // A directory also counts as the first thing placed: the margins stay at 0 although a cover
    // with 1,2,3,4 follows.
    QTest::newRow("second directory file deleted")
        << QStringList{"directory", "directory2", "cover"}
        << "margins 0,0,0,0 dir 1; Directory(Contents A)[]; Cover[cover-t]";
    QTest::newRow("no directory file: no directory asked for")
        << QStringList{"cover", "content", "header"}
        << "margins 1,2,3,4 dir 0; Directory(default)[]; Cover[cover-t]; Content[content-t,Header[header-t]]";
    // Skipped files do not count as the first one, so the cover in fifth place still sets the
    // margins.
    QTest::newRow("unreadable files passed over")
        << QStringList{"missing", "notxml", "paragraph", "templatex", "cover"}
        << "margins 1,2,3,4 dir 0; Directory(default)[]; Cover[cover-t]";
    QTest::newRow("an empty content file places nothing: margins of the next")
        << QStringList{"content", "emptycontent", "cover"}
        << "margins 5,6,7,8 dir 0; Directory(default)[]; Content[content-t]; Cover[cover-t]";
    QTest::newRow("duplicate cover first places nothing")
        << QStringList{"directory", "cover"} << "margins 0,0,0,0 dir 1; Directory(Contents A)[]; Cover[cover-t]";
}

// Starts from a core that holds nothing, so the described report is built from the listed files
// alone.
void tst_VELReportCore::loadReportFromFiles()
{
    QFETCH(QStringList, files);
    QFETCH(QString, report);

    QList<QString> paths;
    for (const QString &file : qAsConst(files))
        paths.append(path(file));
    VELReportCore core;
    QVERIFY(core.loadReportFromFiles(paths));
    QCOMPARE(describe(heldReport(core)), report);
}

// Each row is a list from which no band or report can be taken.
void tst_VELReportCore::loadReportFromFilesKeepsHeldReport_data()
{
    QTest::addColumn<QStringList>("files");

    QTest::newRow("no file") << QStringList();
    QTest::newRow("none opens") << QStringList{"missing", "missing2"};
    QTest::newRow("no readable template") << QStringList{"notxml", "object"};
    QTest::newRow("only unknown roots") << QStringList{"paragraph", "templatex"};
}

// The call must return false and leave the very same report object in place, not an equal copy.
void tst_VELReportCore::loadReportFromFilesKeepsHeldReport()
{
    QFETCH(QStringList, files);

    QList<QString> paths;
    for (const QString &file : qAsConst(files))
        paths.append(path(file));
    VELReportCore core;
    QVERIFY(core.loadReport(path(QStringLiteral("report"))));
    VELReport *before = heldReport(core);
    QVERIFY(!core.loadReportFromFiles(paths));
    QCOMPARE(heldReport(core), before);
}

void tst_VELReportCore::nonRegularTemplates_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("fromFiles"); // loadReportFromFiles, else loadReport

    for (const char *file : {"fifo", "/dev/zero", "folder"}) {
        QTest::addRow("loadReport, %s", file) << file << false;
        QTest::addRow("loadReportFromFiles, %s", file) << file << true;
    }
}

void tst_VELReportCore::nonRegularTemplates()
{
    QFETCH(QString, file);
    QFETCH(bool, fromFiles);

    // A FIFO would block the call until a writer comes, /dev/zero would
    // never end: anything but a regular file is refused before it is opened.
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    QCOMPARE(mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("fifo"))).constData(), 0600), 0);
    const QString named = file.startsWith('/') ? file : dir.filePath(file);
    VELReportCore core;
    QVERIFY(core.loadReport(path(QStringLiteral("reportdir"))));
    VELReport *before = heldReport(core);

    const InterfaceTest::FifoUnblocker unblocker(dir.filePath(QStringLiteral("fifo")));
    CategoryLog log;
    QVERIFY(!(fromFiles ? core.loadReportFromFiles({named}) : core.loadReport(named)));
    QCOMPARE(heldReport(core), before);
    QCOMPARE(log.lines(), QStringList{QStringLiteral("velreport.interface: cannot open the template file \"%1\": "
                                                   "not a regular file")
                                        .arg(named)});
}

// Targets are relative to a fresh temporary directory. The failing rows cover a missing parent
// folder, a folder with the target's name and a null report.
void tst_VELReportCore::saveReport_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("withReport");
    QTest::addColumn<bool>("result");

    QTest::newRow("new file") << "saved.xml" << true << true;
    QTest::newRow("directory missing") << "no/such/dir/saved.xml" << true << false;
    QTest::newRow("a directory in the way") << "inTheWay" << true << false;
    QTest::newRow("no report") << "existing.xml" << false << false;
}

void tst_VELReportCore::saveReport()
{
    QFETCH(QString, target);
    QFETCH(bool, withReport);
    QFETCH(bool, result);

    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("inTheWay")));
    const QByteArray good("<!DOCTYPE VELReport><Report/>");
    QVERIFY(InterfaceTest::writeBytes(dir.filePath(QStringLiteral("existing.xml")), good));
    const QString file = target.startsWith('/') ? target : dir.filePath(target);

    VELReport report;
    report.setPageMargins(QMargins(1, 2, 3, 4));
    // A marker value: the save leaves the caller's text alone on success and on failure alike.
    QString errorText = QStringLiteral("untouched");
    VELReportCore core;
    QCOMPARE(core.saveReport(file, withReport ? &report : nullptr, &errorText), result);
    QCOMPARE(errorText, QStringLiteral("untouched"));
    // A null report must be refused before the target is opened for writing, or the existing file
    // would lose its contents.
    if (!withReport) {
        QFile kept(file);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), good);
    }
    // No temporary file is left beside the target.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).size(), result ? 2 : 1);
}

// Unlike a load from several files, reading one report back adds no default directory band, so the
// expected text has the cover only.
void tst_VELReportCore::saveReportReadsBack()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("saved.xml"));
    QVERIFY(InterfaceTest::writeBytes(file, QByteArray(100000, 'x'))); // a longer file is replaced whole
    VELReport report;
    report.setPageMargins(QMargins(1, 2, 3, 4));
    // The report lives on the stack and deletes the band along with itself.
    band<VELBandCover>(QMargins(), "cover-t")->setParent(&report);
    VELReportCore core;
    QVERIFY(core.saveReport(file, &report, nullptr));
    QVERIFY(core.loadReport(file));
    QCOMPARE(describe(heldReport(core)), QStringLiteral("margins 1,2,3,4 dir 0; Cover[cover-t]"));
}

// The serialised report has to be longer than the limit, or the save would succeed and the test
// would fail.
void tst_VELReportCore::saveReportFailingWriteKeepsFile()
{
    // A file size limit stands in for a full disk: writing past 2000 bytes fails.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("saved.xml"));
    const QByteArray good("<!DOCTYPE VELReport><Report/>");
    QVERIFY(InterfaceTest::writeBytes(file, good));
    VELReport report;
    band<VELBandCover>(QMargins(), "cover-t")->setParent(&report);
    VELReportCore core;

    rlimit saved;
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default this signal ends the process. When it is ignored, the write that crosses the
    // limit returns an error that the save can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays, so the old value can be set again
    // without special rights.
    small.rlim_cur = 2000;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved_ok = core.saveReport(file, &report, nullptr);
    // Limit and handler go back before the first check, since a failing QVERIFY leaves the
    // function at once and would keep the limit for the rest of the process.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    QVERIFY(!saved_ok);
    QFile kept(file);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    // The old contents must survive whole, which rules out writing straight into the target.
    QCOMPARE(kept.readAll(), good);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{"saved.xml"});
}

// The directory flag is set to true so that there is a value to recognise after the round trip.
void tst_VELReportCore::serializeRoundTrip()
{
    VELReportCore core;
    VELReport report;
    report.setHasdirectory(true);
    bool ok = false;
    QString errorText;
    const QByteArray bytes = core.serialize(&report, &ok, &errorText, QStringLiteral("ignored"));
    QVERIFY(ok);
    QVERIFY(bytes.contains("<!DOCTYPE VELReport>"));
    // The caller owns the object that deserialize() returns.
    QScopedPointer<QObject> back(core.deserialize(bytes));
    QVERIFY(qobject_cast<VELReport *>(back.data()));
    QCOMPARE(back->property("hasdirectory").toBool(), true);

    QVERIFY(!core.deserialize("not xml"));
    // Preset to true, so the check below proves that the failing call writes false. A null error
    // text is accepted as well.
    ok = true;
    QVERIFY(core.serialize(nullptr, &ok, nullptr, QString()).isEmpty());
    QVERIFY(!ok);
}

// LoadData() swaps the whole registry: the "old" entry disappears, and the two records keep their
// order.
void tst_VELReportCore::loadDataReplacesRegistry()
{
    VELModelDataSet old, first, second;
    dataRegistry.insert(QStringLiteral("old"), {&old});
    VELReportCore core;
    QHash<QString, QList<QObject *>> records;
    records.insert(QStringLiteral("t"), {&first, &second});
    QVERIFY(core.LoadData(records));
    QCOMPARE(dataRegistry.keys(), QStringList{QStringLiteral("t")});
    QCOMPARE(dataRegistry.value(QStringLiteral("t")), (QList<QObject *>{&first, &second}));
    // The registry holds plain pointers to objects on this stack, so it is emptied before they go
    // out of scope.
    dataRegistry.clear();
}

// A second registration under "t" replaces that list and does not append to it, while "u" stays.
// This is narrower than LoadData(), which drops other names too.
void tst_VELReportCore::registerTableReplacesList()
{
    VELModelDataSet first, second, other;
    registerTable(QStringLiteral("t"), {&first});
    registerTable(QStringLiteral("u"), {&other});
    registerTable(QStringLiteral("t"), {&second});
    QCOMPARE(dataRegistry.value(QStringLiteral("t")), QList<QObject *>{&second});
    QCOMPARE(dataRegistry.value(QStringLiteral("u")), QList<QObject *>{&other});
    dataRegistry.clear();
}

void tst_VELReportCore::exportWithoutReport()
{
    VELReportCore core;
    CategoryLog log;
    QVERIFY(!core.Export(m_dir.filePath(QStringLiteral("none.pdf")), VELExportType::PDF));
    QVERIFY(log.lines().isEmpty());
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("none.pdf"))));
}

void tst_VELReportCore::destructorLine()
{
    CategoryLog log;
    {
        VELReportCore empty;
        VELReportCore loaded;
        QVERIFY(loaded.loadReport(path(QStringLiteral("report"))));
        VELReportCore initialised;
        QVERIFY(initialised.loadReport(path(QStringLiteral("report"))));
        initialised.Init();
        QVERIFY(!heldReport(initialised));
    }
    QCOMPARE(log.lines(), QStringList{QStringLiteral("velreport.interface: ~VELReportCore")});
}

QTEST_MAIN(tst_VELReportCore)
#include "tst_velreportcore.moc"
