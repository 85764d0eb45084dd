#include "adapter/baseband.h"
#include "adapter/baseformat.h"
#include "adapter/baseitem.h"
#include "adapter/report.h"
#include "adapter/reportadapter.h"

#include "model/velbandcontent.h"
#include "model/velbandfooter.h"
#include "model/velbandheader.h"
#include "model/velcell.h"
#include "model/velcolumnbottom.h"
#include "model/velcolumncontent.h"
#include "model/velcolumnheader.h"
#include "model/velimage.h"
#include "model/velparagraph.h"
#include "model/velreport.h"
#include "model/velsubtable.h"
#include "model/veltabledynamic.h"
#include "model/veltablefix.h"
#include "model/veltablegroup.h"
#include "model/veltext.h"
#include "template/velserializerxml.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <sys/resource.h>

#include <csignal>
#include <functional>
#include <memory>
#include <vector>

using namespace VEL_Report;

namespace {

// An outside report model as a host builds it: the host owns every object
// and frees them all at the end.
class Model
{
public:
    // Creates an object that lives as long as the Model and returns a plain pointer to it, the way
    // a host would hand it to the adapter. The pointer stays valid while m_owned grows, because a
    // growing vector moves the shared pointers and not the objects they point to.
    template<class T>
    T *make()
    {
        // The shared pointer must be created as one to T: it remembers how to destroy a T even
        // after it is stored as a pointer to void. That lets one vector own tables, formats and
        // bands, which need no common base or virtual destructor for this.
        auto object = std::make_shared<T>();
        m_owned.push_back(object);
        return object.get();
    }

    // Gives the text its own format record, so a test can change one text without touching
    // another. Tests that need a text without a format reset the pointer afterwards.
    Text *text(const QString &content)
    {
        auto *item = make<Text>();
        item->text = content;
        item->format = make<TextFormat>();
        return item;
    }

    // The path goes into the same text field that a Text uses for its content. The file need not
    // exist: the tests only compare the path string and the settings.
    Image *image(const QString &path)
    {
        auto *item = make<Image>();
        item->text = path;
        item->format = make<ImageFormat>();
        return item;
    }

    // Takes over the list of pointers, not copies of the items, so an item put into two paragraphs
    // would be the same object in both.
    Paragraph *paragraph(const QList<BaseItem *> &items)
    {
        auto *result = make<Paragraph>();
        result->format = make<ParagraphFormat>();
        result->items = items;
        return result;
    }

    // A cell at (row, column) holding one text.
    Cell *cell(int row, int column, const QString &content = QStringLiteral("x"))
    {
        // Row and column are stored only in the format record. The caller still has to place the
        // cell in a table's maps, and the two positions are independent: cellContent() puts a cell
        // made for row 2, column 1 under the keys 0 and 0.
        auto *result = make<Cell>();
        result->format = make<CellFormat>();
        result->format->rowIndex = row;
        result->format->columnIndex = column;
        result->paragraph = paragraph({text(content)});
        return result;
    }

    // A fixed table of one cell per column and row.
    Table *fixedTable(int rows = 1, int columns = 1)
    {
        // The cell maps are keyed by column first and row second, while cell() takes the row
        // first. With fixedTable(2, 2), cells[1][0] therefore holds cell(0, 1), the first row of
        // the second column.
        auto *table = make<Table>();
        auto *format = make<TableFormat>();
        format->rowCount = rows;
        format->columnCount = columns;
        table->format = format;
        for (int column = 0; column < columns; ++column) {
            for (int row = 0; row < rows; ++row)
                table->cells[column][row] = cell(row, column);
        }
        return table;
    }

    // A dynamic table with one content cell.
    TableDynamic *dynamicTable(const QString &tableName = QStringLiteral("t"))
    {
        // Leaves the title cells, bottom cells and sub-table unset, so the mapped table has a
        // single content column and nothing else. That is the form dynamicTableShape spells out.
        auto *table = make<TableDynamic>();
        auto *format = make<TableFormat>();
        format->tableName = tableName;
        table->format = format;
        table->contentCells[0] = cell(0, 0);
        return table;
    }

    // A group may be changed after it is built, which the loop cases use: a group can only be
    // added to its own list once it exists.
    TableGroup *group(const QList<Table *> &tables)
    {
        auto *result = make<TableGroup>();
        result->tables = tables;
        return result;
    }

    // Works for each wrapper class as well as BaseBand. It does not touch the kind field, so a
    // band carries what its class gives it until a test overwrites it, as singleBand() does.
    template<class Wrapper>
    Wrapper *band(const QList<BaseItem *> &items = {})
    {
        auto *result = make<Wrapper>();
        result->format = make<BandFormat>();
        result->items = items;
        return result;
    }

private:
    // Keeps every object made by this Model alive and frees them with it. The void pointers still
    // call the right destructors, see make().
    std::vector<std::shared_ptr<void>> m_owned;
};

// The tree below an object as class names without the library's prefix, the
// children of each in brackets: "Report(BandContent,BandDirectory)".
QString shape(const QObject *object)
{
    // The class name comes with its namespace, so "VEL_Report::VELTableFix" is cut to "TableFix".
    // Children are visited in QObject child order and none is filtered out, so the string pins
    // down their order and would also show an unexpected extra child.
    QString name = QString::fromLatin1(object->metaObject()->className());
    name.remove(QStringLiteral("VEL_Report::VEL"));
    QStringList children;
    for (const QObject *child : object->children())
        children << shape(child);
    return children.isEmpty() ? name : name + QLatin1Char('(') + children.join(QLatin1Char(',')) + QLatin1Char(')');
}

// Returns an empty array both for an empty file and for one that cannot be opened. A test that
// relies on the content has to check for emptiness first, or two failed reads would compare as
// equal.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The template file read back through the template reader, as a user gets it.
std::unique_ptr<QObject> readBack(const QString &path)
{
    // The caller becomes the owner of the whole tree, and pointers found inside it die with the
    // returned object. A null result is possible and is caught by the callers with QVERIFY,
    // directly or after a qobject_cast, which passes null through.
    return std::unique_ptr<QObject>(VELSerializerXML().deserialize(fileBytes(path)));
}

// The first object of class T below root, depth first, or null.
template<class T>
T *findFirst(const QObject *root)
{
    // The root itself is no candidate, and an object is found before its own descendants. A search
    // for a dynamic table in a tree with sub-tables therefore gives the outer table, not the one
    // nested in it.
    return root->findChild<T *>(QString(), Qt::FindChildrenRecursively);
}

// The shape of a mapped cell that holds one text.
const QString textCellShape = QStringLiteral("Cell(Paragraph(Text))");
// These two strings describe exactly what Model::fixedTable() and Model::dynamicTable() map to
// with their default arguments. A change to those defaults has to be repeated here, or most shape
// cases fail. The cells of a fixed table stand below column headers, while the content cells of a
// dynamic table stand below content columns.
const QString fixedTableShape = QStringLiteral("TableFix(ColumnHeader(Cell(Paragraph(Text))))");
const QString dynamicTableShape = QStringLiteral("TableDynamic(ColumnContent(Cell(Paragraph(Text))))");

// The three bands every mapped report has, with what stands in each.
QString bandsShape(const QString &content = QString(), const QString &directory = QString(),
                    const QString &appendix = QString(), const QString &more = QString())
{
    // Writes a band without children as the bare name, with no empty brackets, because shape()
    // does the same.
    auto band = [](const QString &name, const QString &children) {
        return children.isEmpty() ? name : name + QLatin1Char('(') + children + QLatin1Char(')');
    };
    // Content, directory and appendix appear in this order even when the model has none of them:
    // bandsShape() gives "Report(BandContent,BandDirectory,BandAppendix)". An optional band such
    // as the cover comes last, after a comma that is added only when there is one.
    return QStringLiteral("Report(") + band(QStringLiteral("BandContent"), content) + QLatin1Char(',')
        + band(QStringLiteral("BandDirectory"), directory) + QLatin1Char(',')
        + band(QStringLiteral("BandAppendix"), appendix) + (more.isEmpty() ? QString() : QLatin1Char(',') + more)
        + QLatin1Char(')');
}

// Each case fills the report's bands; the rows of the shape test name them.
using ReportBuilder = std::function<void(Model &, Report &)>;

// One row of the shape test: a function that fills an empty report and the tree string expected
// after mapping. The builder gets the Model from outside, so the objects it makes outlive the call
// of the builder.
struct ReportCase
{
    // Points to a string literal, which stays valid after the list holding the case is gone.
    const char *name;
    ReportBuilder build;
    QString shape;
};

// Builds the list afresh on each call. The data function and the test function call it separately
// and meet only through the index, so the list must come out in the same order each time. The
// builders capture nothing and can be copied freely.
QList<ReportCase> reportCases()
{
    QList<ReportCase> cases;
    cases << ReportCase {"no bands", [](Model &, Report &) {}, bandsShape()};
    // An empty content band gives the same tree as no bands at all, since the mapped report has
    // its content band in any case.
    cases << ReportCase {"\"Content\" only",
                         [](Model &m, Report &r) { r.bands[QStringLiteral("Content")] = m.band<ContentWrapper>(); },
                         bandsShape()};
    // Keys are matched without regard to case. The directory is left out of the model here and
    // still appears, empty, between the two filled bands.
    cases << ReportCase {"band names in any case",
                         [](Model &m, Report &r) {
                             r.bands[QStringLiteral("CONTENT")] = m.band<ContentWrapper>({m.fixedTable()});
                             r.bands[QStringLiteral("Appendix")] = m.band<AppendixWrapper>({m.fixedTable()});
                         },
                         bandsShape(fixedTableShape, QString(), fixedTableShape)};
    // A key that names no band is skipped without failing the call. "header" and "footer" are no
    // report bands, since page bands hang on a content or directory wrapper, and the trailing
    // space in "content " is enough to miss the match.
    cases << ReportCase {"unknown band names",
                         [](Model &m, Report &r) {
                             r.bands[QStringLiteral("header")] = m.band<HeaderWrapper>({m.fixedTable()});
                             r.bands[QStringLiteral("footer")] = m.band<FooterWrapper>({m.fixedTable()});
                             r.bands[QStringLiteral("body")] = m.band<ContentWrapper>({m.fixedTable()});
                             r.bands[QStringLiteral("content ")] = m.band<ContentWrapper>({m.fixedTable()});
                         },
                         bandsShape()};
    // The cover is written only when the model has one, and it is placed after the three standing
    // bands, not in front of them.
    cases << ReportCase {"cover",
                         [](Model &m, Report &r) {
                             r.bands[QStringLiteral("Cover")] = m.band<CoverWrapper>({m.fixedTable()});
                         },
                         bandsShape(QString(), QString(), QString(), QStringLiteral("BandCover(") + fixedTableShape + ')')};
    cases << ReportCase {"watermark",
                         [](Model &m, Report &r) {
                             r.bands[QStringLiteral("water")] = m.band<WaterWrapper>({m.dynamicTable()});
                         },
                         bandsShape(QString(), QString(), QString(), QStringLiteral("BandWater(") + dynamicTableShape + ')')};
    // In a whole report the page header and footer of the content band come before its own tables.
    // The header and footer hold different table kinds, so swapping them would change the string.
    cases << ReportCase {"content with page header and footer",
                         [](Model &m, Report &r) {
                             auto *content = m.band<ContentWrapper>({m.fixedTable()});
                             content->header = m.band<HeaderWrapper>({m.fixedTable()});
                             content->footer = m.band<FooterWrapper>({m.dynamicTable()});
                             // The two arguments are filled in together, and the first is used
                             // twice: once inside the page header and once as the band's own
                             // table.
                             r.bands[QStringLiteral("content")] = content;
                         },
                         bandsShape(QStringLiteral("BandHeader(%1),BandFooter(%2),%1").arg(fixedTableShape, dynamicTableShape))};
    // The directory orders its children the other way round from the content band: its own tables
    // first, then page header and footer. The footer with two tables shows that page bands take
    // more than one.
    cases << ReportCase {"directory with page header and footer",
                         [](Model &m, Report &r) {
                             auto *directory = m.band<DirectoryWrapper>({m.fixedTable()});
                             directory->header = m.band<HeaderWrapper>({m.dynamicTable()});
                             directory->footer = m.band<FooterWrapper>({m.fixedTable(), m.fixedTable()});
                             r.bands[QStringLiteral("Directory")] = directory;
                         },
                         bandsShape(QString(),
                                     QStringLiteral("%1,BandHeader(%2),BandFooter(%1,%1)").arg(fixedTableShape, dynamicTableShape))};
    // Only tables are mapped as direct children of a band. A loose text or image is dropped while
    // the table after it is still mapped.
    cases << ReportCase {"texts and images directly in a band",
                         [](Model &m, Report &r) {
                             r.bands[QStringLiteral("content")] = m.band<ContentWrapper>(
                                 {m.text(QStringLiteral("loose")), m.image(QStringLiteral("a.png")), m.fixedTable()});
                         },
                         bandsShape(fixedTableShape)};
    // The key alone does not decide: the wrapper must also be of the class that belongs to it. A
    // mismatched cover gives no cover band, and a mismatched content wrapper leaves the standing
    // content band empty.
    cases << ReportCase {"wrapper class not the name's",
                         [](Model &m, Report &r) {
                             r.bands[QStringLiteral("cover")] = m.band<WaterWrapper>({m.fixedTable()});
                             r.bands[QStringLiteral("content")] = m.band<CoverWrapper>({m.fixedTable()});
                         },
                         bandsShape()};
    // An item is mapped only if its kind field, its class and the class of its format record
    // agree. Of the seven items, six break one of these rules and vanish, and only mixedCell
    // leaves a table, which is why the expected content is a single fixed table.
    cases << ReportCase {"item class or format not its kind's",
                         [](Model &m, Report &r) {
                             Table *asDynamic = m.fixedTable();
                             asDynamic->kind = 5;
                             TableDynamic *asGroup = m.dynamicTable();
                             asGroup->kind = 6;
                             Text *asTable = m.text(QStringLiteral("t"));
                             asTable->kind = 4;
                             // The kind and the class are right for these two tables, and only the
                             // format record is of a foreign class. That alone is enough for the
                             // table to be left out.
                             Table *cellFormatted = m.fixedTable();
                             cellFormatted->format = m.make<CellFormat>();
                             TableDynamic *textFormatted = m.dynamicTable();
                             textFormatted->format = m.make<TextFormat>();
                             Table *unknownKind = m.fixedTable();
                             unknownKind->kind = 3;
                             // In a paragraph: a text of the image kind and an image of the text kind.
                             Table *mixedCell = m.fixedTable();
                             // The same rule holds inside a paragraph. Both extra items are
                             // dropped, and the text that cell() put there first stays, so the
                             // cell still has the plain one-text shape.
                             Text *textAsImage = m.text(QStringLiteral("i"));
                             textAsImage->kind = 1;
                             Image *imageAsText = m.image(QStringLiteral("t.png"));
                             imageAsText->kind = 0;
                             mixedCell->cells[0][0]->paragraph->items << textAsImage << imageAsText;
                             r.bands[QStringLiteral("content")] = m.band<ContentWrapper>(
                                 {asDynamic, asGroup, asTable, cellFormatted, textFormatted, unknownKind, mixedCell});
                         },
                         bandsShape(fixedTableShape)};
    // Null pointers at each level are skipped or leave an empty object, but never stop the mapping
    // of what follows. The column's five entries give three cells: two bare ones and the complete
    // one, whose three unusable paragraph items are gone. A null content cell still yields an
    // empty content column. A dynamic table without a format disappears, while the content band
    // and page header survive without theirs. Null cover and water bands add nothing.
    cases << ReportCase {"null pointers",
                         [](Model &m, Report &r) {
                             Table *table = m.fixedTable();
                             table->cells[0].clear();
                             table->cells[0][0] = nullptr;
                             table->cells[0][1] = m.cell(1, 0);
                             table->cells[0][1]->paragraph = nullptr;
                             table->cells[0][2] = m.cell(2, 0);
                             table->cells[0][2]->format = nullptr;
                             table->cells[0][3] = m.cell(3, 0);
                             table->cells[0][3]->paragraph->format = nullptr;
                             table->cells[0][4] = m.cell(4, 0);
                             Text *unformatted = m.text(QStringLiteral("u"));
                             unformatted->format = nullptr;
                             Image *misformatted = m.image(QStringLiteral("i.png"));
                             misformatted->format = m.make<TextFormat>();
                             // Each prepend goes in front of the previous one, so the list ends up
                             // as null, unformatted text, misformatted image, good text. The good
                             // item stands last to show that mapping goes on past the unusable
                             // ones.
                             table->cells[0][4]->paragraph->items.prepend(misformatted);
                             table->cells[0][4]->paragraph->items.prepend(unformatted);
                             table->cells[0][4]->paragraph->items.prepend(nullptr);
                             TableDynamic *dynamic = m.dynamicTable();
                             dynamic->contentCells[1] = nullptr;
                             // The flag is set while subTable is left unset, so no sub-table
                             // object may appear next to the content columns.
                             dynamic->hasSubTable = true;
                             TableDynamic *unformattedDynamic = m.dynamicTable();
                             unformattedDynamic->format = nullptr;
                             TableGroup *group = m.group({nullptr, m.fixedTable()});
                             auto *content = m.band<ContentWrapper>({nullptr, table, dynamic, unformattedDynamic, group});
                             content->format = nullptr;
                             r.bands[QStringLiteral("content")] = content;
                             auto *directory = m.band<DirectoryWrapper>();
                             directory->header = m.band<HeaderWrapper>();
                             directory->header->format = nullptr;
                             r.bands[QStringLiteral("directory")] = directory;
                             r.bands[QStringLiteral("cover")] = nullptr;
                             r.bands[QStringLiteral("water")] = nullptr;
                         },
                         bandsShape(QStringLiteral("TableFix(ColumnHeader(Cell,Cell,%1)),"
                                                    "TableDynamic(ColumnContent(%1),ColumnContent),"
                                                    "TableGroup(%2)")
                                         .arg(textCellShape, fixedTableShape),
                                     QStringLiteral("BandHeader"))};
    // Sub-tables nest: each level is wrapped in a SubTable object that stands after the content
    // columns of its parent. The innermost table has no flag and ends the chain with the plain
    // dynamic table shape.
    cases << ReportCase {"two sub-table levels",
                         [](Model &m, Report &r) {
                             TableDynamic *outer = m.dynamicTable();
                             outer->hasSubTable = true;
                             outer->subTable = m.dynamicTable();
                             outer->subTable->hasSubTable = true;
                             outer->subTable->subTable = m.dynamicTable();
                             r.bands[QStringLiteral("content")] = m.band<ContentWrapper>({outer});
                         },
                         bandsShape(QStringLiteral("TableDynamic(ColumnContent(%1),SubTable("
                                                    "TableDynamic(ColumnContent(%1),SubTable(%2))))")
                                         .arg(textCellShape, dynamicTableShape))};
    // Both the flag and the pointer are needed for a sub-table. With either one missing the table
    // is mapped as if it had none, so both items give the same plain shape.
    cases << ReportCase {"sub-table flag without a sub-table, sub-table without the flag",
                         [](Model &m, Report &r) {
                             TableDynamic *flagged = m.dynamicTable();
                             flagged->hasSubTable = true;
                             TableDynamic *unflagged = m.dynamicTable();
                             unflagged->subTable = m.dynamicTable();
                             r.bands[QStringLiteral("content")] = m.band<ContentWrapper>({flagged, unflagged});
                         },
                         bandsShape(dynamicTableShape + ',' + dynamicTableShape)};
    // A chain that returns to a table already being mapped is cut at that point, otherwise the
    // mapping would never end. From first to second and back, the second table appears without a
    // sub-table of its own. The table that points to itself is mapped once, also without one.
    cases << ReportCase {"sub-table chain looping back",
                         [](Model &m, Report &r) {
                             TableDynamic *first = m.dynamicTable();
                             TableDynamic *second = m.dynamicTable();
                             first->hasSubTable = second->hasSubTable = true;
                             first->subTable = second;
                             second->subTable = first;
                             TableDynamic *self = m.dynamicTable();
                             self->hasSubTable = true;
                             self->subTable = self;
                             r.bands[QStringLiteral("content")] = m.band<ContentWrapper>({first, self});
                         },
                         bandsShape(QStringLiteral("TableDynamic(ColumnContent(%1),SubTable(%2)),%2")
                                         .arg(textCellShape, dynamicTableShape))};
    // Only a table that contains itself is cut short. The same object used side by side, or as a
    // sub-table elsewhere, is mapped in full each time, so the shared table appears three times
    // here: first, inside outer, and last.
    cases << ReportCase {"one table in two places",
                         [](Model &m, Report &r) {
                             TableDynamic *shared = m.dynamicTable();
                             TableDynamic *outer = m.dynamicTable();
                             outer->hasSubTable = true;
                             outer->subTable = shared;
                             r.bands[QStringLiteral("content")] = m.band<ContentWrapper>({shared, outer, shared});
                         },
                         bandsShape(QStringLiteral("%2,TableDynamic(ColumnContent(%1),SubTable(%2)),%2")
                                         .arg(textCellShape, dynamicTableShape))};
    // Groups may hold other groups. The fixed table whose kind is changed to 0 is skipped, and so
    // is each return to a group that is still being mapped, both outer within itself and outer
    // within inner. What remains is the dynamic table, the fixed table and the inner group with
    // its one table.
    cases << ReportCase {"table groups",
                         [](Model &m, Report &r) {
                             Table *textKind = m.fixedTable();
                             textKind->kind = 0;
                             TableGroup *inner = m.group({m.fixedTable()});
                             TableGroup *outer = m.group({m.dynamicTable(), m.fixedTable(), inner, textKind});
                             outer->tables << outer;
                             inner->tables << outer;
                             r.bands[QStringLiteral("content")] = m.band<ContentWrapper>({outer});
                         },
                         bandsShape(QStringLiteral("TableGroup(%1,%2,TableGroup(%2))").arg(dynamicTableShape, fixedTableShape))};
    return cases;
}

} // namespace

// Each test function maps a model into a file in a directory of its own and reads the result from
// there. init() has to run before path() is used, since m_dir is null until then; Qt Test calls it
// before every test function and before every data row.
class tst_ReportAdapter : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void reportShape_data();
    void reportShape();
    void reportSettings();
    void bandFormats();
    void fixedTable();
    void dynamicTable();
    void cellContent();
    void singleBand_data();
    void singleBand();
    void unwritablePath_data();
    void unwritablePath();
    void failedWriteKeepsTemplate_data();
    void failedWriteKeepsTemplate();
    void writtenTemplateReadsBack();

private:
    // Needs the directory made by init(). Without an argument it names the one output file most
    // tests share, so a second mapping in the same test overwrites the first.
    QString path(const QString &name = QStringLiteral("out.xml")) const { return m_dir->filePath(name); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_ReportAdapter::init()
{
    // Assigning the new directory destroys the previous one, which removes its files. A file left
    // by an earlier row can therefore not pass for the result of the current one, and tests may
    // check that no file exists.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void tst_ReportAdapter::reportShape_data()
{
    // The row carries only the position in the list. Putting the case itself into the table would
    // require ReportCase to be a registered metatype.
    QTest::addColumn<int>("index");
    const QList<ReportCase> cases = reportCases();
    for (int i = 0; i < cases.size(); ++i)
        QTest::newRow(cases.at(i).name) << i;
}

void tst_ReportAdapter::reportShape()
{
    QFETCH(int, index);
    // Copies the case out of the temporary list, which is gone after this statement. The model is
    // declared in this function so that its objects live until the mapping is done.
    const ReportCase testCase = reportCases().at(index);
    Model model;
    Report report;
    testCase.build(model, report);

    // The adapter answers 1 for success and 0 for failure, not true and false, so the tests
    // compare with the number.
    QCOMPARE(ReportAdapter().MapToVELReport(&report, path()), 1);
    const auto tree = readBack(path());
    QVERIFY(tree);
    QCOMPARE(shape(tree.get()), testCase.shape);
}

// Uses a different value for nearly every setting so that two fields mixed up on the way would
// show. The border sizes carry fractions on purpose, because the template stores them as whole
// numbers.
void tst_ReportAdapter::reportSettings()
{
    Report report;
    report.borderTop = 12.9;
    report.borderBottom = 3.2;
    report.borderLeft = -1.5;
    report.borderRight = 7.0;
    // QMargins takes left, top, right and bottom in that order, so the right margin is 3 and the
    // bottom margin 4.
    report.pageMargins = QMargins(1, 2, 3, 4);
    report.defaultFont = QFont(QStringLiteral("DejaVu Serif"), 13);
    report.numberStyle = 1;
    report.showBorder = true;
    report.hasDirectory = true;

    QCOMPARE(ReportAdapter().MapToVELReport(&report, path()), 1);
    const auto tree = readBack(path());
    auto *read = qobject_cast<VELReport *>(tree.get());
    QVERIFY(read);
    // Fractions are cut off towards zero, not rounded: 12.9 becomes 12, and -1.5 becomes -1, where
    // rounding down would give -2.
    QCOMPARE(read->bordertop(), 12);
    QCOMPARE(read->borderbottom(), 3);
    QCOMPARE(read->borderleft(), -1);
    QCOMPARE(read->borderright(), 7);
    QCOMPARE(read->marginleft(), 1);
    QCOMPARE(read->margintop(), 2);
    QCOMPARE(read->marginright(), 3);
    QCOMPARE(read->marginbottom(), 4);
    QCOMPARE(read->defaultfont().family(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(read->defaultfont().pointSize(), 13);
    QCOMPARE(read->numberstyle(), 1);
    QVERIFY(read->showborder());
    QVERIFY(read->hasdirectory());
}

// Band margins come from the wrapper's band format record: for a content band
// written on its own, and for the page header and footer. A content band of a
// whole report keeps its default margins.
void tst_ReportAdapter::bandFormats()
{
    Model model;
    auto *content = model.band<ContentWrapper>();
    // The cast is sound because band() gave the wrapper a BandFormat; the wrapper itself only
    // exposes it through the base class.
    auto *contentFormat = static_cast<BandFormat *>(content->format);
    contentFormat->marginLeft = 1;
    contentFormat->marginTop = 2;
    contentFormat->marginBottom = 3;
    contentFormat->marginRight = 4;
    content->header = model.band<HeaderWrapper>();
    auto *headerFormat = static_cast<BandFormat *>(content->header->format);
    headerFormat->marginLeft = 5;
    headerFormat->marginTop = 6;
    headerFormat->marginBottom = 7;
    headerFormat->marginRight = 8;
    headerFormat->separatorPen = QPen(QBrush(Qt::red), 3, Qt::DashLine);
    content->footer = model.band<FooterWrapper>();
    auto *footerFormat = static_cast<BandFormat *>(content->footer->format);
    footerFormat->marginLeft = 9;
    footerFormat->marginTop = 10;
    footerFormat->marginBottom = 11;
    footerFormat->marginRight = 12;
    footerFormat->separatorPen = QPen(QBrush(Qt::blue), 2, Qt::DotLine);

    // Templates carry a pen's width and style, not its colour.
    auto checkPageBands = [](const VELBandContent *band) {
        // A failed check in here leaves only the lambda, not the test function around it. The
        // caller has to ask currentTestFailed() before going on.
        const VELBandHeader *header = band->headerBand();
        QVERIFY(header);
        // The record is filled in the order left, top, bottom, right, while QMargins takes right
        // before bottom. The header's 5, 6, 7, 8 is therefore expected as (5, 6, 8, 7), and the
        // footer's 9, 10, 11, 12 as (9, 10, 12, 11).
        QCOMPARE(header->margins(), QMargins(5, 6, 8, 7));
        QCOMPARE(header->showline().style(), Qt::DashLine);
        QCOMPARE(header->showline().width(), 3);
        const VELBandFooter *footer = band->footerBand();
        QVERIFY(footer);
        QCOMPARE(footer->margins(), QMargins(9, 10, 12, 11));
        QCOMPARE(footer->showline().style(), Qt::DotLine);
        QCOMPARE(footer->showline().width(), 2);
    };

    QCOMPARE(ReportAdapter().MapToVELBand(content, path()), 1);
    auto tree = readBack(path());
    auto *band = qobject_cast<VELBandContent *>(tree.get());
    QVERIFY(band);
    QCOMPARE(band->margins(), QMargins(1, 2, 4, 3));
    checkPageBands(band);
    if (QTest::currentTestFailed())
        return;

    // The same wrapper goes in again, now as part of a report, and overwrites the file of the
    // single band. Its margins of 1 to 4 are still set, so the zero margins expected below show
    // that they are not taken over on this path.
    Report report;
    report.bands[QStringLiteral("content")] = content;
    QCOMPARE(ReportAdapter().MapToVELReport(&report, path()), 1);
    // Frees the first tree and with it the object band points to, so band must be set anew before
    // it is used again.
    tree = readBack(path());
    QVERIFY(tree);
    band = qobject_cast<VELReport *>(tree.get())->contentBand();
    QVERIFY(band);
    QCOMPARE(band->margins(), QMargins());
    checkPageBands(band);
}

void tst_ReportAdapter::fixedTable()
{
    Model model;
    Table *table = model.make<Table>();
    auto *format = model.make<TableFormat>();
    format->newPage = true;
    format->marginLeft = 5;
    format->marginRight = 6;
    format->orientation = 1;
    format->rowCount = 2;
    format->columnCount = 3;
    // Covers three cases with three columns: column 0 has a fractional width, column 1 has none,
    // and key 9 belongs to no column. The result is 30, 0 and 45: the fraction is cut, the gap
    // becomes 0 and the surplus entry is ignored.
    format->widths = {{0, 30.7}, {2, 45.0}, {9, 20.0}};
    table->format = format;
    // Keys in descending order: columns and cells follow ascending keys.
    table->cells[2][0] = model.cell(0, 2, QStringLiteral("c"));
    table->cells[1][0] = model.cell(0, 1, QStringLiteral("b"));
    // The break is set on a cell but read back from its column, so one flagged cell is enough to
    // mark column 1, and its neighbours stay unmarked.
    table->cells[1][0]->format->breakRow = true;
    table->cells[0][1] = model.cell(1, 0, QStringLiteral("a1"));
    table->cells[0][0] = model.cell(0, 0, QStringLiteral("a0"));

    Report report;
    report.bands[QStringLiteral("content")] = model.band<ContentWrapper>({table});
    QCOMPARE(ReportAdapter().MapToVELReport(&report, path()), 1);
    const auto tree = readBack(path());
    QVERIFY(tree);
    auto *read = findFirst<VELTableFix>(tree.get());
    QVERIFY(read);
    QCOMPARE(read->tablewidth(), 100);
    QCOMPARE(read->rownum(), 2);
    QCOMPARE(read->colnum(), 3);
    QCOMPARE(read->marginleft(), 5);
    QCOMPARE(read->marginright(), 6);
    QVERIFY(read->newpage());
    QCOMPARE(read->orientation(), 1);

    const QList<VELColumnHeader *> columns = read->columnHeaders();
    QCOMPARE(columns.size(), 3);
    QCOMPARE(read->headerWidths(), (QList<double> {30, 0, 45}));
    QStringList texts;
    for (const VELColumnHeader *column : columns) {
        // Only direct children are taken, in child order, which is the row order the string below
        // expects.
        for (const VELCell *cell : column->findChildren<VELCell *>(QString(), Qt::FindDirectChildrenOnly))
            texts << findFirst<VELText>(cell)->text();
        // The bar closes each column, so a cell that lands in the wrong column changes the string
        // even if the order of the texts stays the same.
        texts << QStringLiteral("|");
    }
    QCOMPARE(texts.join(QLatin1Char(' ')), QStringLiteral("a0 a1 | b | c |"));
    QCOMPARE(columns.at(0)->breakrow(), false);
    QCOMPARE(columns.at(1)->breakrow(), true);
    QCOMPARE(columns.at(2)->breakrow(), false);
}

void tst_ReportAdapter::dynamicTable()
{
    Model model;
    TableDynamic *table = model.make<TableDynamic>();
    auto *format = model.make<TableFormat>();
    format->newPage = true;
    format->marginLeft = 3;
    format->marginRight = 4;
    format->orientation = 1;
    format->rowCount = 1;
    format->columnCount = 3;
    format->transpose = true;
    format->showNoRecord = false;
    format->columnShow = false;
    format->tableName = QStringLiteral("orders");
    format->breakType = 2;
    format->tableBorderType = 5;
    format->widths = {{0, 20.0}, {2, 12.9}};
    table->format = format;
    // Title cells: column 0 repeats after a column break, column 1 breaks,
    // column 2 is data-driven.
    table->cells[0][0] = model.cell(0, 0);
    // Both title cells of the column carry the flag. Column 0 is also the only one with two title
    // rows, which the cell count of 2 further down relies on.
    table->cells[0][0]->format->columnRepeatBreak = true;
    table->cells[0][1] = model.cell(1, 0);
    table->cells[0][1]->format->columnRepeatBreak = true;
    table->cells[1][0] = model.cell(0, 1);
    table->cells[1][0]->format->breakRow = true;
    table->cells[2][0] = model.cell(0, 2);
    table->cells[2][0]->format->dynamic = true;
    for (int column = 0; column < 3; ++column)
        table->contentCells[column] = model.cell(0, column, QStringLiteral("$F{orders.f%1}").arg(column));
    // Only column 0 gets bottom cells, in two rows. The mapped table must then have one bottom
    // column with two cells, not one for each content column.
    table->bottomCells[0][0] = model.cell(0, 0, QStringLiteral("sum"));
    table->bottomCells[0][1] = model.cell(1, 0, QStringLiteral("end"));
    table->hasSubTable = true;
    table->subHeaderPos = 1;
    table->fieldKeys = QStringList {QStringLiteral("id"), QStringLiteral("day")};
    // The different table name tells the inner table from the outer one after reading back.
    table->subTable = model.dynamicTable(QStringLiteral("lines"));

    Report report;
    report.bands[QStringLiteral("content")] = model.band<ContentWrapper>({table});
    QCOMPARE(ReportAdapter().MapToVELReport(&report, path()), 1);
    const auto tree = readBack(path());
    QVERIFY(tree);
    // The sub-table is a VELTableDynamic as well; the outer one is found because it is the
    // ancestor.
    auto *read = findFirst<VELTableDynamic>(tree.get());
    QVERIFY(read);
    QCOMPARE(read->tablewidth(), 100);
    QCOMPARE(read->rownum(), 1);
    QCOMPARE(read->colnum(), 3);
    QCOMPARE(read->marginleft(), 3);
    QCOMPARE(read->marginright(), 4);
    QVERIFY(read->newpage());
    QCOMPARE(read->orientation(), 1);
    QVERIFY(read->transpose());
    QVERIFY(!read->shownorecord());
    QVERIFY(!read->colshow());
    // The format holds a single name, while the template keeps a list, so the name comes back as a
    // list of one.
    QCOMPARE(read->tablenames(), QStringList {QStringLiteral("orders")});
    QCOMPARE(read->breaktype(), 2);
    QCOMPARE(read->tablebordertype(), 5);
    QCOMPARE(read->subHeaderPos(), 1);

    const QList<VELColumnHeader *> titles = read->columnHeaders();
    QCOMPARE(titles.size(), 3);
    // Column 1 has no width entry and reads 0, and 12.9 is cut to 12. The content columns below
    // follow the same widths.
    QCOMPARE(read->headerWidths(), (QList<double> {20, 0, 12}));
    QCOMPARE(titles.at(0)->findChildren<VELCell *>(QString(), Qt::FindDirectChildrenOnly).size(), 2);
    QCOMPARE((QList<bool> {titles.at(0)->colrepeatbreak(), titles.at(1)->colrepeatbreak(), titles.at(2)->colrepeatbreak()}),
             (QList<bool> {true, false, false}));
    QCOMPARE((QList<bool> {titles.at(0)->breakrow(), titles.at(1)->breakrow(), titles.at(2)->breakrow()}),
             (QList<bool> {false, true, false}));
    QCOMPARE((QList<bool> {titles.at(0)->dynamic(), titles.at(1)->dynamic(), titles.at(2)->dynamic()}),
             (QList<bool> {false, false, true}));

    const QList<VELColumnContent *> contents = read->contentColumns();
    QCOMPARE(contents.size(), 3);
    QCOMPARE((QList<int> {contents.at(0)->width(), contents.at(1)->width(), contents.at(2)->width()}),
             (QList<int> {20, 0, 12}));
    // No content cell sets this flag. The content column takes it from the title cells of the same
    // column, so that title and content repeat together.
    QCOMPARE((QList<bool> {contents.at(0)->colrepeatbreak(), contents.at(1)->colrepeatbreak(),
                           contents.at(2)->colrepeatbreak()}),
             (QList<bool> {true, false, false}));
    QCOMPARE(findFirst<VELText>(contents.at(2))->text(), QStringLiteral("$F{orders.f2}"));

    const QList<VELColumnBottom *> bottoms = read->bottomColumns();
    QCOMPARE(bottoms.size(), 1);
    // The bottom column takes its width from the same table as the other columns, here the entry
    // for column 0.
    QCOMPARE(bottoms.at(0)->width(), 20);
    QCOMPARE(bottoms.at(0)->findChildren<VELCell *>(QString(), Qt::FindDirectChildrenOnly).size(), 2);

    const QList<VELSubTable *> subTables = read->subTables();
    QCOMPARE(subTables.size(), 1);
    QCOMPARE(subTables.at(0)->fieldkeys(), table->fieldKeys);
    // value(0) gives null for an empty list instead of failing an assertion, so a missing inner
    // table is reported by the check below.
    auto *inner = qobject_cast<VELTableDynamic *>(subTables.at(0)->childItems().value(0));
    QVERIFY(inner);
    QCOMPARE(inner->tablenames(), QStringList {QStringLiteral("lines")});
}

// Cells, paragraphs, texts and images take every field of their format records.
void tst_ReportAdapter::cellContent()
{
    Model model;
    // The position differs from the map keys the cell gets later, 0 and 0. The expected row 2 and
    // column 1 therefore prove that the position is read from the format record.
    Cell *cell = model.cell(2, 1);
    CellFormat *cellFormat = cell->format;
    cellFormat->rowSpan = 2;
    cellFormat->columnSpan = 3;
    cellFormat->dynamic = true;
    cellFormat->transposedRow = true;
    cellFormat->group = true;
    cellFormat->padding = 4.5;
    cellFormat->cellFrame = 5;
    cellFormat->alignment = int(Qt::AlignRight | Qt::AlignBottom);

    ParagraphFormat *paragraphFormat = cell->paragraph->format;
    paragraphFormat->grade = 2;
    paragraphFormat->firstIndent = 4;
    paragraphFormat->alignment = int(Qt::AlignLeft | Qt::AlignTop);
    paragraphFormat->font = QFont(QStringLiteral("DejaVu Sans"), 11);
    paragraphFormat->showGrade = true;
    paragraphFormat->lineSpace = 1.5;
    paragraphFormat->distanceBefore = 2.25;
    paragraphFormat->distanceAfter = 3.75;

    // The first item is the text that cell() created together with a TextFormat, so both casts
    // match the real classes.
    auto *text = static_cast<Text *>(cell->paragraph->items.first());
    text->text = QStringLiteral("Total $F{t.sum}");
    auto *textFormat = static_cast<TextFormat *>(text->format);
    textFormat->group = true;
    textFormat->charFormat = 32;
    textFormat->spaceFlag = 1;
    textFormat->angle = 90.0;
    textFormat->borderPen = QPen(QBrush(Qt::green), 4, Qt::DashDotLine);
    textFormat->font = QFont(QStringLiteral("DejaVu Serif"), 9);
    textFormat->textColor = QColor(10, 20, 30);
    textFormat->wrapFlag = 1;

    Image *image = model.image(QStringLiteral("/pictures/logo.png"));
    auto *imageFormat = static_cast<ImageFormat *>(image->format);
    // Width and height are set although the template does not carry them; the last check of this
    // test depends on that.
    imageFormat->width = 120.7;
    imageFormat->height = 80.2;
    imageFormat->opacity = 0.5;
    imageFormat->widthMode = 1;
    imageFormat->heightMode = 2;
    imageFormat->angle = 45.0;
    // Appended after the text, so the paragraph must come back with the text first and the image
    // second.
    cell->paragraph->items << image;

    Table *table = model.fixedTable();
    table->cells[0][0] = cell;
    Report report;
    report.bands[QStringLiteral("content")] = model.band<ContentWrapper>({table});
    QCOMPARE(ReportAdapter().MapToVELReport(&report, path()), 1);
    const auto tree = readBack(path());
    QVERIFY(tree);

    auto *readCell = findFirst<VELCell>(tree.get());
    QVERIFY(readCell);
    QCOMPARE(readCell->rowindex(), 2);
    QCOMPARE(readCell->colindex(), 1);
    QCOMPARE(readCell->rowspan(), 2);
    QCOMPARE(readCell->colspan(), 3);
    QVERIFY(readCell->dynamic());
    QVERIFY(readCell->tranrow());
    QVERIFY(readCell->group());
    // Padding keeps its fraction, unlike borders and column widths, which are cut to whole
    // numbers.
    QCOMPARE(readCell->padding(), 4.5);
    QCOMPARE(readCell->cellframe(), 5);
    QCOMPARE(readCell->align(), Qt::AlignRight | Qt::AlignBottom);

    auto *paragraph = findFirst<VELParagraph>(readCell);
    QVERIFY(paragraph);
    QCOMPARE(paragraph->grade(), 2);
    QCOMPARE(paragraph->identification(), QString());
    QCOMPARE(paragraph->firstident(), 4);
    QCOMPARE(paragraph->align(), Qt::AlignLeft | Qt::AlignTop);
    QCOMPARE(paragraph->font().family(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(paragraph->font().pointSize(), 11);
    QVERIFY(paragraph->showgrade());
    QCOMPARE(paragraph->linespace(), 1.5);
    QCOMPARE(paragraph->distancebefore(), 2.25);
    QCOMPARE(paragraph->distanceafter(), 3.75);
    // Also establishes that there is exactly one text and one image, so the two searches below can
    // be used without a check for null.
    QCOMPARE(shape(paragraph), QStringLiteral("Paragraph(Text,Image)"));

    auto *readText = findFirst<VELText>(paragraph);
    QCOMPARE(readText->text(), QStringLiteral("Total $F{t.sum}"));
    QVERIFY(readText->group());
    QCOMPARE(readText->charformat(), 32);
    QCOMPARE(readText->spaceflag(), 1);
    QCOMPARE(readText->angle(), 90.0);
    QCOMPARE(readText->borderPen().style(), Qt::DashDotLine);
    QCOMPARE(readText->borderPen().width(), 4);
    QCOMPARE(readText->font().family(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(readText->textcolor(), QColor(10, 20, 30));
    QCOMPARE(readText->wrapflag(), 1);

    auto *readImage = findFirst<VELImage>(paragraph);
    QCOMPARE(readImage->text(), QStringLiteral("/pictures/logo.png"));
    QCOMPARE(readImage->widthmode(), 1);
    QCOMPARE(readImage->heightmode(), 2);
    QCOMPARE(readImage->angle(), 45.0);
    QCOMPARE(readImage->opacity(), 0.5);
    // The natural size is no property: it does not reach the template.
    QVERIFY(!readImage->imageSize().isValid());
}

// Lists the kind numbers that MapToVELBand() accepts and the wrapper class each one needs. Rows
// with the result 0 leave the shape empty, because the test stops before reading anything back.
void tst_ReportAdapter::singleBand_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("wrapperClass");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("shape");

    QTest::newRow("0 cover") << 0 << QStringLiteral("cover") << 1 << QStringLiteral("BandCover(%1)").arg(fixedTableShape);
    QTest::newRow("1 page header") << 1 << QStringLiteral("header") << 1 << QStringLiteral("BandHeader(%1)").arg(fixedTableShape);
    QTest::newRow("2 page footer") << 2 << QStringLiteral("footer") << 1 << QStringLiteral("BandFooter(%1)").arg(fixedTableShape);
    // The wrapper does get a page header and footer in the test, and the expected shape leaves
    // them out: a directory written on its own has only its tables.
    QTest::newRow("3 directory, without its page bands")
        << 3 << QStringLiteral("directory") << 1 << QStringLiteral("BandDirectory(%1)").arg(fixedTableShape);
    // A content band written on its own puts its tables before the page header and footer, while
    // the shape cases for a whole report expect them after.
    QTest::newRow("4 content with page header and footer")
        << 4 << QStringLiteral("content") << 1
        << QStringLiteral("BandContent(%1,BandHeader(%2),BandFooter(%2))").arg(fixedTableShape, dynamicTableShape);
    QTest::newRow("5 appendix") << 5 << QStringLiteral("appendix") << 1 << QStringLiteral("BandAppendix(%1)").arg(fixedTableShape);
    QTest::newRow("7 watermark") << 7 << QStringLiteral("water") << 1 << QStringLiteral("BandWater(%1)").arg(fixedTableShape);
    // The kinds 6 and 8 lie outside the accepted ones, so the call fails even though the wrapper
    // is a valid cover.
    QTest::newRow("6 unknown kind") << 6 << QStringLiteral("cover") << 0 << QString();
    QTest::newRow("8 unknown kind") << 8 << QStringLiteral("cover") << 0 << QString();
    QTest::newRow("-1 plain band") << -1 << QStringLiteral("base") << 0 << QString();
    // A known kind is refused too when the wrapper is of another class, so kind and class must
    // agree here as they must in a whole report.
    QTest::newRow("0 on a watermark wrapper") << 0 << QStringLiteral("water") << 0 << QString();
    QTest::newRow("4 on a directory wrapper") << 4 << QStringLiteral("directory") << 0 << QString();
    QTest::newRow("null band") << 0 << QStringLiteral("null") << 0 << QString();
}

void tst_ReportAdapter::singleBand()
{
    QFETCH(int, kind);
    QFETCH(QString, wrapperClass);
    QFETCH(int, result);
    QFETCH(QString, shape);

    Model model;
    const QList<BaseItem *> items {model.fixedTable()};
    // Stays null for the row "null", the one class name that no branch below handles.
    BaseBand *band = nullptr;
    if (wrapperClass == QLatin1String("cover"))
        band = model.band<CoverWrapper>(items);
    else if (wrapperClass == QLatin1String("header"))
        band = model.band<HeaderWrapper>(items);
    else if (wrapperClass == QLatin1String("footer"))
        band = model.band<FooterWrapper>(items);
    else if (wrapperClass == QLatin1String("appendix"))
        band = model.band<AppendixWrapper>(items);
    else if (wrapperClass == QLatin1String("water"))
        band = model.band<WaterWrapper>(items);
    else if (wrapperClass == QLatin1String("base"))
        band = model.band<BaseBand>(items);
    else if (wrapperClass == QLatin1String("content")) {
        // The page bands hold dynamic tables and the band itself a fixed one, so the shape tells
        // which table came from where.
        auto *content = model.band<ContentWrapper>(items);
        content->header = model.band<HeaderWrapper>({model.dynamicTable()});
        content->footer = model.band<FooterWrapper>({model.dynamicTable()});
        band = content;
    } else if (wrapperClass == QLatin1String("directory")) {
        auto *directory = model.band<DirectoryWrapper>(items);
        directory->header = model.band<HeaderWrapper>({model.dynamicTable()});
        directory->footer = model.band<FooterWrapper>({model.dynamicTable()});
        band = directory;
    }
    // Overwrites the kind that came with the wrapper, which is how a row can pair a kind with a
    // class that does not fit it.
    if (band)
        band->kind = kind;

    QCOMPARE(ReportAdapter().MapToVELBand(band, path()), result);
    if (!result) {
        // A refused band must not create a file either. The check is meaningful because init()
        // provides an empty directory for each row.
        QVERIFY(!QFile::exists(path()));
        return;
    }
    const auto tree = readBack(path());
    QVERIFY(tree);
    // The global qualifier is needed because the fetched column named shape hides the function of
    // the same name.
    QCOMPARE(::shape(tree.get()), shape);
}

// A file that cannot be written gives 0 from both calls and leaves nothing
// behind. A path below a regular file fails for every user, root included.
void tst_ReportAdapter::unwritablePath_data()
{
    QTest::addColumn<bool>("wholeReport");
    QTest::addColumn<QString>("relativePath");

    QTest::newRow("report, below a regular file") << true << QStringLiteral("file.txt/out.xml");
    QTest::newRow("band, below a regular file") << false << QStringLiteral("file.txt/out.xml");
    QTest::newRow("report, in a missing directory") << true << QStringLiteral("missing/out.xml");
    QTest::newRow("band, onto a directory") << false << QStringLiteral("directory");
    QTest::newRow("report, empty path") << true << QStringLiteral("");
}

void tst_ReportAdapter::unwritablePath()
{
    QFETCH(bool, wholeReport);
    QFETCH(QString, relativePath);

    // The rows that go below a regular file need this file to exist, and the row that writes onto
    // a directory needs the one made after it. Both are made for each row, so the listing expected
    // at the end is the same for all.
    QFile regular(path(QStringLiteral("file.txt")));
    QVERIFY(regular.open(QIODevice::WriteOnly));
    regular.close();
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("directory")));
    // path() with an empty name would give the location of the temporary directory, not an empty
    // path, so the empty case is passed on without it.
    const QString target = relativePath.isEmpty() ? QString() : path(relativePath);

    Model model;
    auto *content = model.band<ContentWrapper>({model.fixedTable()});
    Report report;
    report.bands[QStringLiteral("content")] = content;
    ReportAdapter adapter;
    QCOMPARE(wholeReport ? adapter.MapToVELReport(&report, target) : adapter.MapToVELBand(content, target), 0);
    // The listing is sorted by name, so the directory comes before the file. Any other entry would
    // be a remnant of the failed write.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             (QStringList {QStringLiteral("directory"), QStringLiteral("file.txt")}));
    // The listing above does not look inside the directory, so its content is checked separately.
    QVERIFY(QDir(path(QStringLiteral("directory"))).isEmpty());
}

void tst_ReportAdapter::failedWriteKeepsTemplate_data()
{
    QTest::addColumn<bool>("wholeReport");
    QTest::newRow("report") << true;
    QTest::newRow("band") << false;
}

// A write that stops part way (here: the process may write no file larger
// than the good template) gives 0 and leaves the good template as it was.
void tst_ReportAdapter::failedWriteKeepsTemplate()
{
    QFETCH(bool, wholeReport);

    Model model;
    auto *content = model.band<ContentWrapper>({model.fixedTable()});
    Report report;
    report.bands[QStringLiteral("content")] = content;
    ReportAdapter adapter;
    // A cover without tables makes a small but valid template. Its size serves as the limit below,
    // so the larger write cannot finish.
    QCOMPARE(adapter.MapToVELBand(model.band<CoverWrapper>(), path()), 1);
    const QByteArray good = fileBytes(path());
    QVERIFY(!good.isEmpty());

    // Adds 40 tables of four cells each to the one already there, 161 cells in all, which makes
    // the new template far larger than the good one.
    for (int i = 0; i < 40; ++i)
        content->items << model.fixedTable(2, 2);

    rlimit saved {};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default this signal ends the process when a write passes the file size limit. Ignored, it
    // lets the write call return an error, and the adapter can report the failure.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    // Lowers only the soft limit. The hard limit stays as it was, which is what allows an ordinary
    // user to raise the soft limit again afterwards.
    limited.rlim_cur = rlim_t(good.size());
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
    // The result is only stored here. A failed QCOMPARE would return at once and leave the limit
    // and the signal handling in place for the tests that follow, so both are restored before
    // anything is checked.
    const int result = wholeReport ? adapter.MapToVELReport(&report, path()) : adapter.MapToVELBand(content, path());
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    QCOMPARE(result, 0);
    QCOMPARE(fileBytes(path()), good);
    // The good template must be the only entry, so a partly written file under another name would
    // be noticed as well.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList {QStringLiteral("out.xml")});

    // Without the limit the same call replaces the template.
    QCOMPARE(wholeReport ? adapter.MapToVELReport(&report, path()) : adapter.MapToVELBand(content, path()), 1);
    // The template has grown past the limit used above, which confirms that the earlier write
    // really had to exceed it.
    QVERIFY(fileBytes(path()).size() > good.size());
}

// A report using every band and table kind loads back into the whole tree:
// written again, the tree read back gives the same bytes.
void tst_ReportAdapter::writtenTemplateReadsBack()
{
    Model model;
    TableDynamic *dynamic = model.dynamicTable(QStringLiteral("orders"));
    dynamic->cells[0][0] = model.cell(0, 0, QStringLiteral("Order"));
    dynamic->bottomCells[0][0] = model.cell(0, 0, QStringLiteral("End"));
    dynamic->hasSubTable = true;
    dynamic->fieldKeys = QStringList {QStringLiteral("id")};
    dynamic->subTable = model.dynamicTable(QStringLiteral("lines"));
    Table *withImage = model.fixedTable(2, 2);
    withImage->cells[1][1]->paragraph->items << model.image(QStringLiteral("logo.png"));
    TableGroup *group = model.group({model.fixedTable(), model.dynamicTable(QStringLiteral("g"))});
    // group() fills in only the tables, so the names and keys of the group itself are set here.
    group->tableNames = QStringList {QStringLiteral("g")};
    group->fieldKeys = QStringList {QStringLiteral("k")};

    auto *content = model.band<ContentWrapper>({withImage, dynamic, group});
    content->header = model.band<HeaderWrapper>({model.fixedTable()});
    content->footer = model.band<FooterWrapper>({model.fixedTable()});
    Report report;
    report.bands[QStringLiteral("content")] = content;
    report.bands[QStringLiteral("cover")] = model.band<CoverWrapper>({model.fixedTable()});
    report.bands[QStringLiteral("directory")] = model.band<DirectoryWrapper>({model.fixedTable()});
    report.bands[QStringLiteral("appendix")] = model.band<AppendixWrapper>({model.fixedTable()});
    report.bands[QStringLiteral("water")] = model.band<WaterWrapper>({model.fixedTable()});

    QCOMPARE(ReportAdapter().MapToVELReport(&report, path()), 1);
    const QByteArray written = fileBytes(path());
    // Fixes the start of the file: the document type, a line break, then the root element without
    // attributes.
    QVERIFY(written.startsWith("<!DOCTYPE VELReport>\n<Report>"));
    const auto tree = readBack(path());
    auto *read = qobject_cast<VELReport *>(tree.get());
    QVERIFY(read);
    QVERIFY(read->coverBand());
    QVERIFY(read->waterBand());
    QVERIFY(read->contentBand()->headerBand());
    QVERIFY(read->contentBand()->footerBand());
    QCOMPARE(findFirst<VELTableGroup>(read)->tablenames(), group->tableNames);
    // Comparing bytes covers more than the single checks above: any property or child that the
    // writer puts out and the reader loses or reorders would change the second output.
    QCOMPARE(VELSerializerXML().serialize(read, nullptr), written);
}

// Runs the tests with a QCoreApplication instead of a GUI application, so no display is needed.
QTEST_GUILESS_MAIN(tst_ReportAdapter)
#include "tst_reportadapter.moc"
