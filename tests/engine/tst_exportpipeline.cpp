#include "bindingfixtures.h"
#include "logcapture.h"
#include "pdfreadback.h"
#include "testsupport.h"

#include "model/textfragment.h"
#include "model/velbandcontent.h"
#include "model/velbandcover.h"
#include "model/velbandheader.h"
#include "model/velbandwater.h"
#include "model/velcell.h"
#include "model/velcolumnbottom.h"
#include "model/velcolumncontent.h"
#include "model/velcolumnheader.h"
#include "model/velglobals.h"
#include "model/velimage.h"
#include "model/velparagraph.h"
#include "model/velrendergrid.h"
#include "model/velrendertable.h"
#include "model/velrendertablecell.h"
#include "model/velreport.h"
#include "model/velsubtable.h"
#include "model/veltabledynamic.h"
#include "model/veltablefix.h"
#include "model/veltext.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtTest/QtTest>

using namespace VEL_Report;

class tst_ExportPipeline : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void stagesLogInOrder_data();
    void stagesLogInOrder();
    void secondExportIsRefused();
    void coverOnlyWithoutContentBand();
    void headerTableLaidOutForBothOrientations();
    void renderTablesStandInChildOrder();
    void subTablesFollowTheirRecords_data();
    void subTablesFollowTheirRecords();
    void recordRowsShowTheirValues_data();
    void recordRowsShowTheirValues();
    void recordRowsShowTheirPictures();
    void waterinfoIsResolved_data();
    void waterinfoIsResolved();
    void marginsInPixels();
    void watermarkImage_data();
    void watermarkImage();
};

namespace {

// Collects the messages of the engine's logging category.
struct EngineLog : TestSupport::CategoryLog
{
    // Messages logged before the object exists are not in it, so it is created just before the
    // call under test.
    EngineLog() : CategoryLog({QByteArrayLiteral("velreport.engine")}) {}
};

// A fixed table of one row and one column holding text, under parent.
VELTableFix *addFixedTable(QObject *parent, const QString &text, int widthPercent = 100)
{
    auto *table = new VELTableFix(parent);
    // setProperty finds the property by its text. A misspelt name would still compile and merely
    // add a dynamic property, leaving the table's own value as it was.
    table->setProperty("rownum", 1);
    table->setProperty("colnum", 1);
    table->setProperty("tablewidth", widthPercent);
    auto *column = new VELColumnHeader(table);
    column->setProperty("width", 100);
    auto *cell = new VELCell(0, 0, column);
    // Text, paragraph, cell and column each hang under the one before, up to the table, so
    // deleting the parent frees them all.
    auto *item = new VELText(new VELParagraph(cell));
    item->setText(text);
    return table;
}

// Lists direct children only, in child order. Sub-tables belong to their root table and do not
// show up here.
QStringList renderTableKeys(const VELReport &report)
{
    QStringList keys;
    for (const VELRenderTable *table : report.findChildren<VELRenderTable *>(QString(), Qt::FindDirectChildrenOnly))
        keys.append(table->objectName());
    return keys;
}

} // namespace

void tst_ExportPipeline::cleanup()
{
    // waterinfoIsResolved registers a record that lives on its own stack, so the pointer must not
    // stay in the global registry for the next test.
    dataRegistry.clear();
}

void tst_ExportPipeline::stagesLogInOrder_data()
{
    // The number passed to exportReport selects the format. Types 2 and 3 write no file, so the
    // tests below use them when only the transformed report matters.
    QTest::addColumn<int>("exportType");
    QTest::addColumn<bool>("writes");
    QTest::newRow("pdf") << 0 << true;
    QTest::newRow("word") << 1 << true;
    QTest::newRow("txt") << 2 << false;
    QTest::newRow("html") << 3 << false;
}

void tst_ExportPipeline::stagesLogInOrder()
{
    QFETCH(int, exportType);
    QFETCH(bool, writes);
    QTemporaryDir dir;
    // The name stays the same for all four types; the format follows from the number and not from
    // the suffix.
    const QString path = dir.filePath(QStringLiteral("out.pdf"));
    VELReport report;
    addFixedTable(new VELBandContent(&report), QStringLiteral("body"));

    EngineLog log;
    // The last stage logs success only when the exporter wrote the file.
    QCOMPARE(report.exportReport(path, exportType), writes);
    // The first three stages succeed for every type, since writing comes last. The whole list is
    // compared, so an extra or misplaced debug message fails too.
    QStringList stages = {QStringLiteral("PreHandleMargin: Success"), QStringLiteral("BindData: Success"),
                          QStringLiteral("TransformReport: Success")};
    if (writes)
        stages.append(QStringLiteral("ExportFile: Success"));
    QCOMPARE(log.texts(QtDebugMsg), stages);
    // An export that writes must not warn at all; one that does not must name the target path in
    // its last warning.
    const QStringList warnings = log.texts(QtWarningMsg);
    if (writes)
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    else
        QVERIFY2(warnings.last().contains(path), qPrintable(warnings.join('\n')));
    QCOMPARE(QFile::exists(path), writes);
    // The render table exists even when no file was written.
    QCOMPARE(renderTableKeys(report), QStringList({QStringLiteral("CONTENT")}));
    // The directory of the export is gone once it ends.
    QVERIFY(!directoryRoot);
    QVERIFY(!directoryTree);
}

void tst_ExportPipeline::secondExportIsRefused()
{
    VELReport report;
    addFixedTable(new VELBandContent(&report), QStringLiteral("body"));
    // This export writes nothing and returns false, yet it uses up the report: the call below is
    // refused all the same.
    report.exportReport(QStringLiteral("/nonexistent/a.pdf"), 2);
    EngineLog log;
    QVERIFY(!report.exportReport(QStringLiteral("/nonexistent/a.pdf"), 2));
    // No stage may start, so the refusal shows as a single warning and no debug message.
    QVERIFY(log.texts(QtDebugMsg).isEmpty());
    QCOMPARE(log.texts(QtWarningMsg).size(), 1);
    // Nothing was transformed a second time.
    QCOMPARE(renderTableKeys(report), QStringList({QStringLiteral("CONTENT")}));
}

void tst_ExportPipeline::coverOnlyWithoutContentBand()
{
    VELReport report;
    auto *cover = new VELBandCover(&report);
    addFixedTable(cover, QStringLiteral("title"));
    // The watermark band has a table but gets no render table here, because the report has no
    // content band. With one it does, as renderTablesStandInChildOrder shows.
    addFixedTable(new VELBandWater(&report), QStringLiteral("water"));
    // Read before the export, so that any recalculation of the margins would show in the
    // comparison.
    const QMarginsF headerDefault = report.headerMargins();
    const QMarginsF footerDefault = report.footerMargins();

    report.exportReport(QString(), 2);
    QCOMPARE(renderTableKeys(report), QStringList({QStringLiteral("COVER")}));
    QCOMPARE(report.headerMargins(), headerDefault);
    QCOMPARE(report.footerMargins(), footerDefault);
}

void tst_ExportPipeline::headerTableLaidOutForBothOrientations()
{
    VELReport report;
    auto *content = new VELBandContent(&report);
    auto *header = new VELBandHeader(content);
    // The content band holds no table of its own, so the two header tables are the only render
    // tables expected.
    VELTableFix *table = addFixedTable(header, QStringLiteral("page $D{PAGENO}"));
    table->setMarginleft(5);
    table->setMarginright(5);
    // A text directly in the band is no table and must not lead to a render table.
    auto *loose = new VELText(header);
    loose->setText(QStringLiteral("not a table"));

    report.exportReport(QString(), 2);
    QCOMPARE(renderTableKeys(report), QStringList({QStringLiteral("HEADER-P"), QStringLiteral("HEADER-L")}));
    const auto tables = report.findChildren<VELRenderTable *>(QString(), Qt::FindDirectChildrenOnly);
    // Each orientation's table spans that page's width less 5 % on either side,
    // from the whole pixel at 5 % of it.
    QCOMPARE(tables.at(0)->headWidth(), 2479 * 0.9);
    QCOMPARE(tables.at(1)->headWidth(), 3508 * 0.9);
    // 5 % of 2479 is 123.95 and 5 % of 3508 is 175.4; both are cut to the whole pixel. The widths
    // are not rounded: 2231.1 and 3157.2.
    QCOMPARE(tables.at(0)->headGrids().value(0)->cell(0, 0)->x(), 123.0);
    QCOMPARE(tables.at(1)->headGrids().value(0)->cell(0, 0)->x(), 175.0);
    // The template keeps its percent margins.
    QCOMPARE(table->marginleft(), 5);
    QCOMPARE(table->marginright(), 5);
}

void tst_ExportPipeline::renderTablesStandInChildOrder()
{
    VELReport report;
    // Content is created before the cover on purpose: the expected order puts the cover first, so
    // it depends on the kind of band and not on creation.
    auto *content = new VELBandContent(&report);
    auto *cover = new VELBandCover(&report);
    addFixedTable(cover, QStringLiteral("c1"));
    addFixedTable(content, QStringLiteral("t1"));
    // Stands between the two tables to show that it neither gets a render table nor disturbs their
    // order.
    new VELText(content);
    addFixedTable(content, QStringLiteral("t2"));
    addFixedTable(new VELBandWater(&report), QStringLiteral("w"));

    report.exportReport(QString(), 3);
    QCOMPARE(renderTableKeys(report), QStringList({QStringLiteral("COVER"), QStringLiteral("CONTENT"),
                                                   QStringLiteral("CONTENT"), QStringLiteral("WATER")}));
    const auto tables = report.findChildren<VELRenderTable *>(QString(), Qt::FindDirectChildrenOnly);
    // Both content tables have the same object name, so only their text tells them apart. A fixed
    // table from addFixedTable consists of header columns, hence the head grid.
    const auto firstText = [](const VELRenderTable *table) {
        return table->headGrids().value(0)->cell(0, 0)->lines().value(0).value(0)->text;
    };
    QCOMPARE(firstText(tables.at(1)), QStringLiteral("t1"));
    QCOMPARE(firstText(tables.at(2)), QStringLiteral("t2"));
}

// A dynamic table of the named registry table: a title "$F{t.name}", one
// content column per field and no bottom row.
VELTableDynamic *dynamicTable(QObject *parent, const QString &table, const QString &field)
{
    using namespace BindingFixtures;
    auto *dynamic = new VELTableDynamic(parent);
    dynamic->setTablenames({table});
    dynamic->setRownum(1);
    dynamic->setColnum(1);
    // The title is plain text such as "title of p"; only the content cell refers to a field, for
    // example "$F{p.name}".
    addCell(addColumn<VELColumnHeader>(dynamic, 100), QStringLiteral("title of %1").arg(table));
    addCell(addColumn<VELColumnContent>(dynamic, 100), QStringLiteral("$F{%1.%2}").arg(table, field));
    return dynamic;
}

// A content band with a dynamic table over records of table r, one a value,
// whose content cell's paragraph is left empty for the caller's items.
VELParagraph *recordTable(VELReport &report, BindingFixtures::Registry &registry, const QStringList &values)
{
    QList<QObject *> records;
    for (const QString &value : values)
        records.append(BindingFixtures::record({{"a", value}}));
    registry.add(QStringLiteral("r"), records);
    VELTableDynamic *table = dynamicTable(new VELBandContent(&report), QStringLiteral("r"), QStringLiteral("a"));
    auto *paragraph = table->contentColumns().first()->findChild<VELParagraph *>();
    qDeleteAll(paragraph->children());
    return paragraph;
}

void tst_ExportPipeline::subTablesFollowTheirRecords_data()
{
    QTest::addColumn<int>("subHeaderPos");
    QTest::newRow("titles merged into the root") << 1;
    QTest::newRow("each sub-table keeps its titles") << 0;
}

void tst_ExportPipeline::subTablesFollowTheirRecords()
{
    QFETCH(int, subHeaderPos);
    using namespace BindingFixtures;
    Registry registry;
    // Parents and children pair up by id, one child each, so sub-table number i must show the text
    // c followed by i + 1.
    registry.add(QStringLiteral("p"), {record({{"id", "1"}, {"name", "P1"}}), record({{"id", "2"}, {"name", "P2"}}),
                                       record({{"id", "3"}, {"name", "P3"}})});
    registry.add(QStringLiteral("c"), {record({{"id", "1"}, {"name", "c1"}}), record({{"id", "2"}, {"name", "c2"}}),
                                       record({{"id", "3"}, {"name", "c3"}})});
    VELReport report;
    auto *content = new VELBandContent(&report);
    VELTableDynamic *table = dynamicTable(content, QStringLiteral("p"), QStringLiteral("name"));
    table->setSubHeaderPos(subHeaderPos);
    auto *sub = new VELSubTable(table);
    sub->setFieldkeys({QStringLiteral("id")});
    dynamicTable(sub, QStringLiteral("c"), QStringLiteral("name"));

    report.exportReport(QString(), 2);
    const auto tables = report.findChildren<VELRenderTable *>(QString(), Qt::FindDirectChildrenOnly);
    // Only the root hangs directly under the report; the sub-tables are reached through it.
    QCOMPARE(tables.size(), 1);
    const VELRenderTable *root = tables.first();
    const auto subTables = root->subTables();
    // Sub-tables are keyed by the position of their parent record, counted from 0.
    QCOMPARE(subTables.keys(), QList<int>({0, 1, 2}));
    // Gives an empty text for a missing grid, a missing cell or a cell without lines, so a wrong
    // layout fails as a comparison instead of a null access.
    const auto text = [](const VELRenderGrid *grid, int row) {
        const VELRenderTableCell *cell = grid ? grid->cell(row, 0) : nullptr;
        return cell && !cell->lines().isEmpty() ? cell->lines().first().first()->text : QString();
    };
    for (int i = 0; i < 3; ++i) {
        const VELRenderTable *child = subTables.value(i);
        QCOMPARE(child->parentTable(), root);
        QCOMPARE(text(child->bodyGrids().value(0), 0), QStringLiteral("c%1").arg(i + 1));
        // Titles stand once, in the root, or with every sub-table.
        QCOMPARE(child->headGrids().isEmpty(), subHeaderPos == 1);
    }
    // Merged titles stand beside the root's, the sub-table's taking the last column.
    QCOMPARE(text(root->headGrids().value(0), 0),
             subHeaderPos == 1 ? QStringLiteral("title of c") : QStringLiteral("title of p"));
}

void tst_ExportPipeline::recordRowsShowTheirValues_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<int>("grade");
    QTest::addColumn<QString>("shown");
    // The first text names the cell's field.
    const QStringList field{QStringLiteral("$F{r.a}"), QStringLiteral(" done.")};
    QTest::newRow("plain values") << field << QStringList{"one", "two", "three", "four"} << 0
                                  << "one done. two done. three done. four done.";
    QTest::newRow("markup among plain values")
        << field << QStringList{"one", "<xml color=7>two</xml>", "three", "<xml color=8>four</xml>"} << 0
        << "one done. two done. three done. four done.";
    QTest::newRow("values that read like page placeholders")
        << field << QStringList{"$D{PAGENO}", "x", "$D{PAGETOTAL}", "y"} << 0
        << "$D{PAGENO} done. x done. $D{PAGETOTAL} done. y done.";
    QTest::newRow("a page placeholder beside the value")
        << QStringList{"$F{r.a}", "-", "$D{PAGENO}"} << QStringList{"one", "two", "three", "four"} << 0
        << "one-1 two-1 three-1 four-1";
    QTest::newRow("the field named twice") << QStringList{"$F{r.a}", "/", "$F{r.a}"}
                                           << QStringList{"one", "two", "three"} << 0 << "one/one two/two three/three";
    // A field the records lack is not the row's value: its reference stays.
    QTest::newRow("another field named beside the value")
        << QStringList{"$F{r.a}", "/", "$F{r.b}"} << QStringList{"one", "two", "three"} << 0
        << "one/$F{r.b} two/$F{r.b} three/$F{r.b}";
    QTest::newRow("headings numbered record by record")
        << field << QStringList{"one", "two", "three"} << 1 << "1 one done. 2 two done. 3 three done.";
}

// Every record's row shows its own value where the template names the field,
// and the template's texts everywhere else, whatever the rows before it held.
void tst_ExportPipeline::recordRowsShowTheirValues()
{
    QFETCH(QStringList, texts);
    QFETCH(QStringList, values);
    QFETCH(int, grade);
    QFETCH(QString, shown);
    BindingFixtures::Registry registry;
    VELReport report;
    VELParagraph *paragraph = recordTable(report, registry, values);
    paragraph->setGrade(grade);
    paragraph->setShowgrade(grade > 0);
    for (const QString &text : qAsConst(texts))
        (new VELText(paragraph))->setText(text);

    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rows.pdf"));
    QVERIFY(report.exportReport(path, 0));
    const TestSupport::PdfDocument pdf = TestSupport::readPdf(path);
    QVERIFY(pdf.valid);
    // An empty cover page and an empty directory page come first.
    QCOMPARE(pdf.pageCount(), 3);
    QCOMPARE(pdf.simplifiedText(2), QStringLiteral("title of r ") + shown);
}

// A picture named by the record is measured for every row: each row is as
// high as its own picture, whichever picture the row before it showed.
void tst_ExportPipeline::recordRowsShowTheirPictures()
{
    const QTemporaryDir dir;
    QStringList paths;
    for (int height : {20, 60, 40}) {
        QImage picture(30, height, QImage::Format_RGB32);
        picture.fill(Qt::red);
        paths.append(dir.filePath(QStringLiteral("%1.png").arg(height)));
        QVERIFY(picture.save(paths.last()));
    }
    QStringList values;
    for (int i : {0, 1, 2, 1, 0, 2})
        values.append(paths.at(i));
    BindingFixtures::Registry registry;
    VELReport report;
    (new VELImage(recordTable(report, registry, values)))->setText(QStringLiteral("$F{r.a}"));

    report.exportReport(QString(), 2);
    const auto tables = report.findChildren<VELRenderTable *>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(tables.size(), 1);
    const VELRenderGrid *body = tables.first()->bodyGrids().value(0);
    QVERIFY(body);
    QCOMPARE(body->rowHeights, QList<double>({20, 60, 40, 60, 20, 40}));
}

void tst_ExportPipeline::waterinfoIsResolved_data()
{
    QTest::addColumn<QString>("waterinfo");
    QTest::addColumn<QString>("expected");
    QTest::newRow("field reference") << QStringLiteral("$F{mark.v}") << QStringLiteral("CONFIDENTIAL");
    // Text without a $F reference is not carried over: the result is empty, just as for a table
    // that is not registered.
    QTest::newRow("plain text is no reference") << QStringLiteral("DRAFT") << QString();
    QTest::newRow("unknown table") << QStringLiteral("$F{nothing.v}") << QString();
    QTest::newRow("empty stays empty") << QString() << QString();
}

void tst_ExportPipeline::waterinfoIsResolved()
{
    QFETCH(QString, waterinfo);
    QFETCH(QString, expected);
    // Declared before the report so that it outlives it; the registry holds just a pointer to it.
    TestSupport::TestRecord record(QStringLiteral("k"), QStringLiteral("CONFIDENTIAL"));
    dataRegistry.insert(QStringLiteral("mark"), {&record});
    VELReport report;
    report.setWaterinfo(waterinfo);
    report.exportReport(QString(), 2);
    QCOMPARE(report.waterinfo(), expected);
    // QCOMPARE treats a null and an empty QString as equal, so this checks separately that a null
    // text comes out only where a null text went in.
    QVERIFY(!report.waterinfo().isNull() || waterinfo.isNull());
    // Looking up an unknown table must not create an entry for it, as the index operator of a Qt
    // container would.
    QVERIFY(!dataRegistry.contains(QStringLiteral("nothing")));
}

void tst_ExportPipeline::marginsInPixels()
{
    VELReport report;
    // The margins are percentages: left and right refer to the page width, 10 % of 2479 = 247.9,
    // top and bottom to its height, 5 % of 3508 = 175.4.
    report.setPageMargins(QMargins(10, 5, 10, 5));
    auto *content = new VELBandContent(&report);
    auto *header = new VELBandHeader(content);
    header->setMargins(QMargins(2, 1, 2, 3));
    report.exportReport(QString(), 2);
    QCOMPARE(report.portraitPageSize(), QSize(2479, 3508));
    QCOMPARE(report.contentMargins(), QMarginsF(247.9, 175.4, 247.9, 175.4));
    QCOMPARE(report.headerMargins(), VELReport::percentMarginsToPixels(QMargins(2, 1, 2, 3), QSize(2479, 3508)));
    // No footer band: the class default stays.
    QCOMPARE(report.footerMargins(), VELReport().footerMargins());
}

void tst_ExportPipeline::watermarkImage_data()
{
    QTest::addColumn<QSize>("pictureSize");
    QTest::addColumn<QString>("text");
    // A default QSize is invalid and stands for no picture.
    QTest::newRow("neither") << QSize() << QString();
    QTest::newRow("text alone") << QSize() << QStringLiteral("CONFIDENTIAL");
    QTest::newRow("picture alone") << QSize(120, 40) << QString();
    QTest::newRow("picture and text") << QSize(120, 40) << QStringLiteral("CONFIDENTIAL COPY FOR REVIEW");
}

void tst_ExportPipeline::watermarkImage()
{
    QFETCH(QSize, pictureSize);
    QFETCH(QString, text);
    // The picture file lies in this directory, which must still exist when the image is composed.
    QTemporaryDir dir;
    VELReport report;
    QFont font;
    // The same font goes to the report and to the metrics below, so the expected sizes hold
    // whatever font the platform provides.
    font.setPixelSize(20);
    report.setDefaultfont(font);
    report.setWaterinfo(text);
    if (pictureSize.isValid()) {
        QImage picture(pictureSize, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        const QString path = dir.filePath(QStringLiteral("mark.png"));
        QVERIFY(picture.save(path));
        report.setWaterpath(path);
    }

    const QImage image = report.composeWatermarkImage();
    const QFontMetrics metrics(font);
    const int textWidth = metrics.horizontalAdvance(text);
    // With nothing to draw the result is a null image, and the size and pixel checks below would
    // make no sense.
    if (!pictureSize.isValid() && text.isEmpty()) {
        QVERIFY(image.isNull());
        return;
    }
    QCOMPARE(image.format(), QImage::Format_ARGB32);
    if (!pictureSize.isValid()) {
        QCOMPARE(image.size(), QSize(textWidth, metrics.height()));
    } else {
        // Whole division plus one: a text 300 wide over a picture 120 wide gives 300 / 120 + 1 = 3
        // lines. Without text it is still one line, so a picture alone also gets an empty strip of
        // one line height below it.
        const int lines = textWidth / pictureSize.width() + 1;
        QCOMPARE(image.size(), QSize(pictureSize.width(), pictureSize.height() + lines * metrics.height()));
        // The point lies inside the picture of 120 by 40, which therefore has to start at the top
        // left.
        QCOMPARE(image.pixelColor(5, 5), QColor(Qt::red));
    }
    // Transparent where nothing was drawn.
    QCOMPARE(qAlpha(image.pixel(image.width() - 1, image.height() - 1)), 0);
    if (!text.isEmpty()) {
        bool inked = false;
        // The search starts where the picture ends, since its opaque red would otherwise count as
        // ink, and covers the first text line only.
        const int top = pictureSize.isValid() ? pictureSize.height() : 0;
        for (int y = top; y < top + metrics.height() && !inked; ++y)
            for (int x = 0; x < image.width() && !inked; ++x)
                inked = qAlpha(image.pixel(x, y)) > 0;
        QVERIFY2(inked, "the text is drawn below the picture");
    }
}

// Fonts and metrics need a running GUI application object, which this macro creates before the
// tests start.
QTEST_MAIN(tst_ExportPipeline)
#include "tst_exportpipeline.moc"
