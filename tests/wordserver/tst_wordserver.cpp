#include "logcapture.h"
#include "reportbuilder.h"
#include "worddriver.h"

#include <QtCore/QPointer>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

namespace {

// What a main story should hold, kept apart from the server: paragraphs
// (some ending sections) and tables of cell texts, with the positions the
// server must give them.
struct StoryModel
{
    struct Block
    {
        bool table = false;
        QString text;
        bool sectionEnd = false;
        QVector<QVector<QString>> cells;
    };
    QVector<Block> blocks { Block() };

    static int length(const Block &block)
    {
        if (!block.table)
            return block.text.size() + 1;
        int total = 0;
        for (const auto &row : block.cells) {
            for (const QString &cell : row)
                total += cell.size() + 1;
            ++total;
        }
        return total;
    }
    int start(int index) const
    {
        int position = 0;
        for (int i = 0; i < index; ++i)
            position += length(blocks.at(i));
        return position;
    }
    QString text() const
    {
        QString all;
        for (const Block &block : blocks) {
            if (!block.table) {
                all += block.text + (block.sectionEnd ? QChar(12) : QChar(13));
                continue;
            }
            for (const auto &row : block.cells) {
                for (const QString &cell : row)
                    all += cell + QChar(7);
                all += QChar(7);
            }
        }
        return all;
    }
    QVector<int> tables() const
    {
        QVector<int> found;
        for (int i = 0; i < blocks.size(); ++i)
            if (blocks.at(i).table)
                found.append(i);
        return found;
    }
    // The start of every section, in order.
    QVector<int> sectionStarts() const
    {
        QVector<int> starts { 0 };
        int position = 0;
        for (const Block &block : blocks) {
            position += length(block);
            if (block.sectionEnd)
                starts.append(position);
        }
        return starts;
    }
};

} // namespace

// The word-processor server's semantics as the Word layer relies on them:
// positions in one character stream per story, the live selection, tables,
// merges, sections with their headers and footers.
class tst_WordServer : public QObject
{
    Q_OBJECT

private:
    using Object = QScopedPointer<AutomationObject>;

    static QString documentText(WordDriver &word)
    {
        Object range(word.activeDocument->querySubObject("Range"));
        return range->property("Text").toString();
    }
    static QString cellText(AutomationObject *table, int row, int column)
    {
        AutomationObject *cell = table->querySubObject("Cell(int,int)", row, column);
        if (!cell)
            return QStringLiteral("<none>");
        QString text = cell->querySubObject("Range")->property("Text").toString();
        delete cell;
        return text;
    }
    static QString headerText(WordDriver &word, int section, bool footer = false)
    {
        word.goToSection(section);
        footer ? word.seekFooter() : word.seekHeader();
        Object selection(word.selection());
        AutomationObject *range = selection->querySubObject("HeaderFooter")->querySubObject("Range");
        const QString text = range->property("Text").toString();
        word.seekMainDocument();
        return text;
    }

private slots:
    void positionsCountMarksOfParagraphsCellsAndRows()
    {
        WordDriver word;
        QVERIFY(word.start());
        word.typeText(QStringLiteral("ab"));
        word.typeParagraph();
        word.insertTable(2, 2);
        // "ab", its mark, two rows of two cell marks and a row mark, the last paragraph mark.
        QCOMPARE(documentText(word), QStringLiteral("ab\r\a\a\a\a\a\a\r"));
        Object table(word.currentTable());
        Object first(word.cellRange(table.data(), 1, 1));
        QCOMPARE(first->property("Start").toInt(), 3);
        QCOMPARE(first->property("End").toInt(), 4);
        Object lower(word.cellRange(table.data(), 2, 2));
        QCOMPARE(lower->property("Start").toInt(), 7);

        // Text set on a cell range replaces the cell's text; the range keeps the cell mark.
        word.setRangeText(first.data(), QStringLiteral("xyz"), 0);
        QCOMPARE(first->property("Start").toInt(), 3);
        QCOMPARE(first->property("End").toInt(), 7);
        QCOMPARE(first->property("Text").toString(), QStringLiteral("xyz\a"));
        // A live range behind the edit moves with it.
        QCOMPARE(lower->property("Start").toInt(), 10);
        // Appending starts one before the end: the text goes in before the cell mark.
        word.setRangeText(first.data(), QStringLiteral("!"), 1);
        QCOMPARE(cellText(table.data(), 1, 1), QStringLiteral("xyz!\a"));
        word.setRangeText(first.data(), QStringLiteral("?"), 1);
        QCOMPARE(cellText(table.data(), 1, 1), QStringLiteral("xyz!?\a"));
        QCOMPARE(documentText(word), QStringLiteral("ab\rxyz!?\a\a\a\a\a\a\r"));

        // A page field goes in before the cell mark; the range handed back holds just the mark.
        AutomationObject *afterField = word.insertPageField(first.data(), 1);
        QCOMPARE(afterField->property("End").toInt() - afterField->property("Start").toInt(), 1);
        QCOMPARE(afterField->property("Text").toString(), QStringLiteral("\a"));
        word.setRangeText(afterField, QStringLiteral(" of "), 0);
        QCOMPARE(cellText(table.data(), 1, 1), QStringLiteral("xyz!?") + QChar(0xFFFC) + QStringLiteral(" of \a"));
        QCOMPARE(table->querySubObject("Cell(int,int)", 1, 1)->querySubObject("Range")->querySubObject("Fields")
                     ->property("Count").toInt(), 1);

        // The insertion point moves over the table to the end of the story and back.
        word.moveToEnd();
        Object selection(word.selection());
        QCOMPARE(selection->property("Start").toInt(), documentText(word).size() - 1);
        QVERIFY(selection->setProperty("Start", 1));
        QCOMPARE(selection->property("End").toInt(), documentText(word).size() - 1);
        QCOMPARE(selection->dynamicCall("GetText(void)").toString(), documentText(word).mid(1, documentText(word).size() - 2));
    }

    void positionsStayConsistentThroughRowChanges()
    {
        WordDriver word;
        QVERIFY(word.start());
        word.typeText(QStringLiteral("head"));
        word.typeParagraph();
        word.insertTable(4, 3);
        Object table(word.currentTable());
        auto fill = [&]() {
            const int rows = table->querySubObject("Rows")->property("Count").toInt();
            for (int r = 1; r <= rows; ++r) {
                for (int c = 1; c <= 3; ++c)
                    writeCellTexts(word, table.data(), r, c, { QStringLiteral("%1.%2").arg(r).arg(c) });
            }
            return rows;
        };
        // Every cell's range covers exactly its text and mark in the story's text.
        auto check = [&](int rows) {
            const QString text = documentText(word);
            for (int r = 1; r <= rows; ++r) {
                for (int c = 1; c <= 3; ++c) {
                    Object range(word.cellRange(table.data(), r, c));
                    const int start = range->property("Start").toInt();
                    const int end = range->property("End").toInt();
                    QCOMPARE(text.mid(start, end - start), QStringLiteral("%1.%2\a").arg(r).arg(c));
                }
            }
        };
        check(fill());
        Object(table->querySubObject("Cell(int,int)", 2, 2))->dynamicCall("Select(void)");
        Object(word.selection())->dynamicCall("InsertRowsBelow(Object)", 2);
        check(fill());
        Object before(table->querySubObject("Rows(int)", 1));
        Object(table->querySubObject("Rows"))->querySubObject("Add(Variant)", before->asVariant());
        check(fill());
        Object(table->querySubObject("Columns(int)", 3))->dynamicCall("Delete()");
        const QString text = documentText(word);
        QCOMPARE(text.count(QChar(7)), 7 * 3);
        QVERIFY(text.startsWith(QLatin1String("head\r1.1\a1.2\a\a2.1\a")));
    }

    void typedTextTakesTheFontSetAtTheInsertionPoint()
    {
        WordDriver word;
        QVERIFY(word.start());
        word.setFont(14, QStringLiteral("DejaVu Serif"), true);
        word.typeText(QStringLiteral("Bold"));
        word.setFont(9, QStringLiteral("DejaVu Sans"), false);
        word.setFontColor(QColor(255, 0, 0));
        word.typeText(QStringLiteral(" plain"));
        Object bold(word.activeDocument->querySubObject("Range(int,int)", 0, 4));
        QCOMPARE(bold->querySubObject("Font")->property("Bold").toInt(), -1);
        QCOMPARE(bold->querySubObject("Font")->property("Size").toDouble(), 14.0);
        Object plain(word.activeDocument->querySubObject("Range(int,int)", 5, 10));
        QCOMPARE(plain->querySubObject("Font")->property("Bold").toInt(), 0);
        QCOMPARE(plain->querySubObject("Font")->property("Name").toString(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(plain->querySubObject("Font")->property("Color").toInt(), 255);
        // Moving the insertion point drops what was set there without typing.
        word.setFont(30, QStringLiteral("X"), true);
        word.goToSection(1);
        word.typeText(QStringLiteral(">"));
        Object arrow(word.activeDocument->querySubObject("Range(int,int)", 0, 1));
        QCOMPARE(arrow->querySubObject("Font")->property("Size").toDouble(), 14.0);
    }

    void textSetOnACellTakesTheCellsFormat_data()
    {
        QTest::addColumn<int>("columns");
        QTest::newRow("one column: a row mark follows the cell") << 1;
        QTest::newRow("two columns") << 2;
    }
    void textSetOnACellTakesTheCellsFormat()
    {
        QFETCH(int, columns);
        WordDriver word;
        QVERIFY(word.start());
        word.insertTable(2, columns);
        Object table(word.currentTable());
        applyTableFormat(word, table.data(), 15, 10, true);
        writeCellTexts(word, table.data(), 1, 1, { QStringLiteral("first") });
        Object range(word.cellRange(table.data(), 1, 1));
        AutomationObject *font = range->querySubObject("Font");
        QCOMPARE(font->property("Name").toString(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(font->property("Size").toDouble(), 10.0);
        QCOMPARE(font->property("Bold").toInt(), -1);
    }

    void rejectedValuesChangeNothing_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::newRow("unknown name") << QVariant(QStringLiteral("wdAlignParagraphMiddle"));
        QTest::newRow("empty name") << QVariant(QString());
        QTest::newRow("number outside") << QVariant(4);
        QTest::newRow("no value") << QVariant();
    }
    void rejectedValuesChangeNothing()
    {
        QFETCH(QVariant, value);
        WordDriver word;
        QVERIFY(word.start());
        Object selection(word.selection());
        AutomationObject *format = selection->querySubObject("ParagraphFormat");
        QVERIFY(format->setProperty("Alignment", QStringLiteral("wdAlignParagraphRight")));
        QCOMPARE(format->property("Alignment").toInt(), 2);
        QVERIFY(format->setProperty("Alignment", 1));
        QCOMPARE(format->property("Alignment").toInt(), 1);
        const TestSupport::CategoryLog log({ "velreport.platform" });
        QVERIFY(!format->setProperty("Alignment", value));
        QCOMPARE(log.texts(QtWarningMsg).size(), 1);
        QVERIFY(log.texts(QtWarningMsg).first().contains(QLatin1String("Alignment")));
        if (value.userType() == QMetaType::QString && !value.toString().isEmpty())
            QVERIFY(log.texts(QtWarningMsg).first().contains(value.toString()));
        QCOMPARE(format->property("Alignment").toInt(), 1);
    }

    void mergingRenumbersTheCellsOfTheRow()
    {
        WordDriver word;
        QVERIFY(word.start());
        word.insertTable(3, 6);
        Object table(word.currentTable());
        for (int r = 1; r <= 3; ++r) {
            for (int c = 1; c <= 6; ++c)
                writeCellTexts(word, table.data(), r, c, { QStringLiteral("r%1c%2").arg(r).arg(c) });
        }
        // Two ranges of one row: the second's columns moved left by one after the first.
        word.mergeCells(2, 1, 2, 2);
        word.mergeCells(2, 3, 2, 4);
        QCOMPARE(table->querySubObject("Rows(int)", 2)->querySubObject("Cells")->property("Count").toInt(), 4);
        QCOMPARE(cellText(table.data(), 2, 1), QStringLiteral("r2c1\rr2c2\a"));
        QCOMPARE(cellText(table.data(), 2, 2), QStringLiteral("r2c3\a"));
        QCOMPARE(cellText(table.data(), 2, 3), QStringLiteral("r2c4\rr2c5\a"));
        QCOMPARE(cellText(table.data(), 2, 4), QStringLiteral("r2c6\a"));
        {
            const TestSupport::CategoryLog log({ "velreport.platform" });
            QCOMPARE(cellText(table.data(), 2, 5), QStringLiteral("<none>"));
            QCOMPARE(log.texts(QtWarningMsg).size(), 1);
        }
        // Down a column the rows keep their cells; the lower ones continue the merged cell.
        word.mergeCells(1, 6, 3, 6);
        QCOMPARE(cellText(table.data(), 1, 6), QStringLiteral("r1c6\rr2c6\rr3c6\a"));
        QCOMPARE(cellText(table.data(), 3, 6), QStringLiteral("\a"));
        QCOMPARE(cellText(table.data(), 2, 4), QStringLiteral("\a"));
        QCOMPARE(table->querySubObject("Rows(int)", 3)->querySubObject("Cells")->property("Count").toInt(), 6);
        QCOMPARE(documentText(word).count(QChar(7)), 3 + 6 + 4 + 6);
        // A block merge joins columns in every row it covers.
        word.mergeCells(1, 1, 3, 2);
        QCOMPARE(table->querySubObject("Rows(int)", 3)->querySubObject("Cells")->property("Count").toInt(), 5);
        QCOMPARE(cellText(table.data(), 1, 1), QStringLiteral("r1c1\rr1c2\rr2c1\rr2c2\rr3c1\rr3c2\a"));
    }

    void touchingTablesJoinAndCellsHoldTables()
    {
        WordDriver word;
        QVERIFY(word.start());
        word.insertTable(2, 3);
        word.moveToEnd();
        // A table added right behind another continues it, as tail rows do.
        word.insertTable(1, 3);
        Object tables(word.activeDocument->querySubObject("Tables"));
        QCOMPARE(tables->property("Count").toInt(), 1);
        Object table(word.currentTable());
        QCOMPARE(table->querySubObject("Rows")->property("Count").toInt(), 3);
        // A table added in a cell nests there, and the selection's table is the inner one.
        word.insertTable(2, 2);
        Object inner(word.currentTable());
        QCOMPARE(inner->querySubObject("Rows")->property("Count").toInt(), 2);
        QCOMPARE(tables->property("Count").toInt(), 1);
        writeCellTexts(word, inner.data(), 2, 2, { QStringLiteral("inside") });
        QVERIFY(cellText(table.data(), 3, 1).contains(QLatin1String("inside")));
        // Behind the last table the insertion point still reaches it.
        word.moveToEnd();
        Object behind(word.currentTable());
        QVERIFY(behind);
        QCOMPARE(behind->querySubObject("Rows")->property("Count").toInt(), 3);
    }

    void tailRowsContinueTheTableAboveThem()
    {
        WordDriver word;
        QVERIFY(word.start());
        word.insertTable(13, 3);
        word.moveToEnd();
        word.insertTable(1, 3);
        for (int r = 1; r <= 3; ++r)
            word.setHeadingRow(r);
        Object table(word.currentTable());
        QCOMPARE(table->querySubObject("Rows")->property("Count").toInt(), 14);
        // A tail cell is written through the selection: selected, then typed over.
        Object selection(word.selection());
        AutomationObject *cell = selection->querySubObject("Tables(int)", 1)->querySubObject("Cell(int,int)", 14, 2);
        cell->dynamicCall("Select(void)");
        word.setSelectionBorders(4 | 8);
        word.setFont(9, QStringLiteral("DejaVu Sans"), true);
        word.typeText(QStringLiteral("total"));
        word.typeParagraph();
        word.typeText(QStringLiteral("sum"));
        QCOMPARE(cellText(table.data(), 14, 2), QStringLiteral("total\rsum\a"));
        for (int r = 1; r <= 14; ++r)
            QCOMPARE(table->querySubObject("Rows(int)", r)->property("HeadingFormat").toInt(), r <= 3 ? -1 : 0);
        AutomationObject *borders = table->querySubObject("Cell(int,int)", 14, 2);
        QCOMPARE(borders->querySubObject("Borders(WdBorderType)", QStringLiteral("wdBorderBottom"))->property("LineStyle").toInt(), 1);
        QCOMPARE(borders->querySubObject("Borders(WdBorderType)", QStringLiteral("wdBorderLeft"))->property("LineStyle").toInt(), 0);
        Object typed(word.activeDocument->querySubObject("Range(int,int)", documentText(word).indexOf(QLatin1String("sum")),
                                                         documentText(word).indexOf(QLatin1String("sum")) + 3));
        QCOMPARE(typed->querySubObject("Font")->property("Bold").toInt(), -1);
    }

    void sectionsKeepTheirSetUpAndHeaders()
    {
        WordDriver word;
        QVERIFY(word.start());
        word.typeText(QStringLiteral("one"));
        word.insertSectionBreak();
        word.typeText(QStringLiteral("two"));
        word.setPageOrientation(1);
        word.insertSectionBreak();
        word.typeText(QStringLiteral("three"));
        word.setPageOrientation(0);
        auto orientation = [&](int section) {
            word.goToSection(section);
            Object selection(word.selection());
            return selection->querySubObject("PageSetUp")->property("Orientation").toInt();
        };
        QCOMPARE(orientation(1), 0);
        QCOMPARE(orientation(2), 1);
        QCOMPARE(orientation(3), 0);
        word.goToSection(3);
        QCOMPARE(Object(word.selection())->dynamicCall("GetText(void)").toString(), QString());
        QCOMPARE(Object(word.selection())->property("Start").toInt(), 8);
        // A section number beyond the document goes to its last section.
        word.goToSection(7);
        QCOMPARE(Object(word.selection())->property("Start").toInt(), 8);

        // Headers follow the previous section's until unlinked; unlinking keeps a copy.
        word.goToSection(1);
        word.seekHeader();
        word.typeText(QStringLiteral("shared"));
        word.seekMainDocument();
        QCOMPARE(headerText(word, 3), QStringLiteral("shared\r"));
        word.goToSection(3);
        word.seekHeader();
        word.prepareHeaderFooter();
        word.moveToEnd();
        word.typeText(QStringLiteral(" and own"));
        word.seekMainDocument();
        QCOMPARE(headerText(word, 1), QStringLiteral("shared\r"));
        QCOMPARE(headerText(word, 2), QStringLiteral("shared\r"));
        QCOMPARE(headerText(word, 3), QStringLiteral("shared and own\r"));
        QCOMPARE(headerText(word, 3, true), QStringLiteral("\r"));
        // Back in the main text, the insertion point stands where it was.
        word.goToSection(2);
        word.seekHeader();
        word.seekMainDocument();
        QCOMPARE(Object(word.selection())->property("Start").toInt(), 4);
    }

    void subObjectsGoWithTheirParent()
    {
        QPointer<AutomationObject> selection, font, range;
        QVariant kept;
        {
            WordDriver word;
            QVERIFY(word.start());
            selection = word.selection();
            font = selection->querySubObject("Font");
            range = selection->querySubObject("Range");
            kept = range->asVariant();
            QCOMPARE(font->parent(), selection.data());
            QCOMPARE(selection->parent(), word.app);
        }
        QVERIFY(!selection);
        QVERIFY(!font);
        QVERIFY(!range);
        // A range kept as an argument value outlives the application object safely.
        QVERIFY(kept.isValid());
        kept.clear();

        // An object whose model part is gone answers with a warning, not a crash.
        WordDriver word;
        QVERIFY(word.start());
        word.insertTable(2, 3);
        Object table(word.currentTable());
        Object cell(table->querySubObject("Cell(int,int)", 1, 3));
        Object(table->querySubObject("Columns(int)", 3))->dynamicCall("Delete()");
        const TestSupport::CategoryLog log({ "velreport.platform" });
        QVERIFY(!cell->querySubObject("Range"));
        QCOMPARE(log.texts(QtWarningMsg).size(), 1);
        QVERIFY(log.texts(QtWarningMsg).first().contains(QLatin1String("gone")));
        // Clearing the connection releases every sub-object with it.
        AutomationObject connection;
        QVERIFY(connection.setControl(QStringLiteral("Word.Application")));
        QPointer<AutomationObject> documents = connection.querySubObject("Documents");
        documents->dynamicCall("Add (void)");
        QPointer<AutomationObject> tableObject = connection.querySubObject("Selection")->querySubObject("Tables");
        QPointer<AutomationObject> fontObject = connection.querySubObject("Selection")->querySubObject("Font");
        QVERIFY(tableObject && fontObject);
        connection.clear();
        QVERIFY(!documents);
        QVERIFY(!tableObject);
        QVERIFY(!fontObject);
        QVERIFY(connection.isNull());
        QVERIFY(!connection.querySubObject("Selection"));
    }

    // Every object over a part of the document that is gone names the part
    // in its warning and answers nothing; the document itself goes on.
    void objectsOfPartsGoneSayWhatIsGone_data()
    {
        QTest::addColumn<QString>("part");
        QTest::addColumn<QByteArray>("member");
        QTest::addColumn<QString>("warning");
        QTest::newRow("cell") << "cell" << QByteArray("Range") << "Cell member Range belongs to a cell that is gone";
        QTest::newRow("cells of a row") << "cells" << QByteArray("Count") << "Cells member Count belongs to cells that are gone";
        QTest::newRow("row") << "row" << QByteArray("Range") << "Row member Range belongs to a row that is gone";
        QTest::newRow("rows") << "rows" << QByteArray("Count") << "Rows member Count belongs to a table that is gone";
        QTest::newRow("column") << "column" << QByteArray("Select") << "Column member Select belongs to a table that is gone";
        QTest::newRow("columns") << "columns" << QByteArray("Count") << "Columns member Count belongs to a table that is gone";
        QTest::newRow("table") << "table" << QByteArray("Range") << "Table member Range belongs to a table that is gone";
        QTest::newRow("table borders") << "borders" << QByteArray("OutsideLineStyle")
                                       << "Borders member OutsideLineStyle belongs to a table that is gone";
        QTest::newRow("picture") << "picture" << QByteArray("Width")
                                 << "InlineShape member Width belongs to a picture that is gone";
        QTest::newRow("table of contents") << "toc" << QByteArray("Update")
                                           << "TableOfContents member Update belongs to a table of contents that is gone";
        QTest::newRow("header of a section") << "header" << QByteArray("Range")
                                             << "Header member Range belongs to a section that is gone";
        QTest::newRow("page numbers of a section") << "numbers" << QByteArray("StartingNumber")
                                                   << "PageNumbers member StartingNumber belongs to a section that is gone";
    }
    void objectsOfPartsGoneSayWhatIsGone()
    {
        QFETCH(QString, part);
        QFETCH(QByteArray, member);
        QFETCH(QString, warning);
        QTemporaryDir directory;
        const QString picture = ReportPictures::write(directory.path()).logo;
        WordDriver word;
        QVERIFY(word.start());
        // A picture, a table of contents, a table, and a second section with a header.
        word.typeText(QStringLiteral("Heading"));
        Object start(word.activeDocument->querySubObject("Range(int,int)", 0, 0));
        start->querySubObject("InlineShapes")->dynamicCall("AddPicture(const QString&)", picture);
        word.typeParagraph();
        word.insertTableOfContents();
        word.moveToEnd();
        word.insertTable(2, 3);
        Object table(word.currentTable());
        word.moveToEnd();
        word.insertSectionBreak();
        word.typeText(QStringLiteral("second"));
        word.goToSection(2);
        word.seekHeader();
        Object selection(word.selection());
        Object header(selection->querySubObject("HeaderFooter"));
        word.seekMainDocument();

        const QHash<QString, std::function<AutomationObject *()>> parts {
            { "cell", [&] { return table->querySubObject("Cell(int,int)", 1, 2); } },
            { "cells", [&] { return table->querySubObject("Rows(int)", 1)->querySubObject("Cells"); } },
            { "row", [&] { return table->querySubObject("Rows(int)", 2); } },
            { "rows", [&] { return table->querySubObject("Rows"); } },
            { "column", [&] { return table->querySubObject("Columns(int)", 2); } },
            { "columns", [&] { return table->querySubObject("Columns"); } },
            { "table", [&] { return table.data(); } },
            { "borders", [&] { return table->querySubObject("Borders"); } },
            { "picture", [&] { return start->querySubObject("InlineShapes(int)", 1); } },
            { "toc", [&] { return word.activeDocument->querySubObject("TablesOfContents(int)", 1); } },
            { "header", [&] { return header.data(); } },
            { "numbers", [&] { return header->querySubObject("PageNumbers"); } },
        };
        QPointer<AutomationObject> object = parts.value(part)();
        QVERIFY(object);
        {
            const TestSupport::CategoryLog log({ "velreport.platform" });
            object->dynamicCall(member.constData());
            QCOMPARE(log.texts(QtWarningMsg), QStringList());
        }

        // All of the text goes, and the parts with it.
        Object all(word.activeDocument->querySubObject("Range"));
        QVERIFY(all->setProperty("Text", QString()));
        QCOMPARE(documentText(word), QStringLiteral("\r"));

        const TestSupport::CategoryLog log({ "velreport.platform" });
        QVERIFY(!object->dynamicCall(member.constData()).isValid());
        QCOMPARE(log.texts(QtWarningMsg), QStringList { warning });
        word.typeText(QStringLiteral("again"));
        QCOMPARE(documentText(word), QStringLiteral("again\r"));
    }

    void positionsFollowEditsAnywhere_data()
    {
        QTest::addColumn<quint32>("seed");
        for (quint32 seed : { 1u, 2u, 3u, 4u, 5u, 6u })
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
    }

    void positionsFollowEditsAnywhere()
    {
        QFETCH(quint32, seed);
        // Edits at the end, in earlier tables and paragraphs, and at section
        // ends: the text, every cell's range and every section's start stay
        // where an independent count of the story puts them.
        QRandomGenerator random(seed);
        WordDriver word;
        QVERIFY(word.start());
        StoryModel model;
        for (int step = 0; step < 60; ++step) {
            const QString mark = QStringLiteral("s%1").arg(step);
            const QVector<int> tables = model.tables();
            const int kind = random.bounded(8);
            if (kind == 0) {
                word.moveToEnd();
                word.typeText(mark);
                word.typeParagraph();
                model.blocks.last().text += mark;
                model.blocks.append(StoryModel::Block());
            } else if (kind == 1) {
                const int rows = 1 + random.bounded(3), columns = 1 + random.bounded(3);
                word.moveToEnd();
                word.insertTable(rows, columns);
                word.moveToEnd();
                word.typeText(mark);
                word.typeParagraph();
                // The table goes in before the last paragraph, split first when it holds text.
                if (!model.blocks.last().text.isEmpty()) {
                    StoryModel::Block before;
                    before.text = model.blocks.last().text;
                    model.blocks.last().text.clear();
                    model.blocks.insert(model.blocks.size() - 1, before);
                }
                StoryModel::Block table;
                table.table = true;
                table.cells = QVector<QVector<QString>>(rows, QVector<QString>(columns));
                model.blocks.insert(model.blocks.size() - 1, table);
                model.blocks.last().text = mark;
                model.blocks.append(StoryModel::Block());
            } else if (kind <= 4 && !tables.isEmpty()) {
                const int t = random.bounded(tables.size());
                StoryModel::Block &block = model.blocks[tables.at(t)];
                const int r = random.bounded(block.cells.size());
                const int c = random.bounded(block.cells.at(r).size());
                Object table(word.activeDocument->querySubObject("Tables")->querySubObject("Item(int)", t + 1));
                if (kind == 4) {
                    Object(table->querySubObject("Cell(int,int)", r + 1, c + 1))->dynamicCall("Select(void)");
                    Object(word.selection())->dynamicCall("InsertRowsBelow(Object)", 2);
                    block.cells.insert(r + 1, 2, QVector<QString>(block.cells.at(r).size()));
                } else {
                    Object range(word.cellRange(table.data(), r + 1, c + 1));
                    word.setRangeText(range.data(), mark, kind == 3 ? 1 : 0);
                    block.cells[r][c] = kind == 3 ? block.cells.at(r).at(c) + mark : mark;
                }
            } else if (kind == 5) {
                // Text at the start of an earlier paragraph.
                QVector<int> paragraphs;
                for (int i = 0; i < model.blocks.size(); ++i)
                    if (!model.blocks.at(i).table)
                        paragraphs.append(i);
                const int p = paragraphs.at(random.bounded(paragraphs.size()));
                const int at = model.start(p);
                Object range(word.activeDocument->querySubObject("Range(int,int)", at, at));
                range->setProperty("Text", mark);
                model.blocks[p].text.prepend(mark);
            } else if (kind == 6) {
                word.moveToEnd();
                word.insertSectionBreak();
                model.blocks.last().sectionEnd = true;
                model.blocks.append(StoryModel::Block());
            } else {
                // A paragraph mark between two paragraphs taken out.
                QVector<int> joins;
                for (int i = 1; i < model.blocks.size(); ++i)
                    if (!model.blocks.at(i).table && !model.blocks.at(i - 1).table)
                        joins.append(i);
                if (joins.isEmpty())
                    continue;
                const int p = joins.at(random.bounded(joins.size()));
                word.goToSection(1);
                Object selection(word.selection());
                selection->dynamicCall("SetRange(int,int)", model.start(p), model.start(p));
                selection->dynamicCall("TypeBackspace(void)");
                model.blocks[p].text.prepend(model.blocks.at(p - 1).text);
                model.blocks.remove(p - 1);
            }

            QCOMPARE(documentText(word), model.text());
            const QVector<int> now = model.tables();
            for (int t = 0; t < now.size(); ++t) {
                Object table(word.activeDocument->querySubObject("Tables")->querySubObject("Item(int)", t + 1));
                const StoryModel::Block &block = model.blocks.at(now.at(t));
                int position = model.start(now.at(t));
                for (int r = 0; r < block.cells.size(); ++r) {
                    for (int c = 0; c < block.cells.at(r).size(); ++c) {
                        Object range(word.cellRange(table.data(), r + 1, c + 1));
                        QCOMPARE(range->property("Start").toInt(), position);
                        position += block.cells.at(r).at(c).size() + 1;
                        QCOMPARE(range->property("End").toInt(), position);
                    }
                    ++position;
                }
            }
            const QVector<int> starts = model.sectionStarts();
            for (int section = 1; section <= starts.size(); ++section) {
                word.goToSection(section);
                QCOMPARE(Object(word.selection())->property("Start").toInt(), starts.at(section - 1));
            }
        }
    }
};

QTEST_MAIN(tst_WordServer)
#include "tst_wordserver.moc"
