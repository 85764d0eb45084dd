#include "qwordprobe.h"
#include "packagecheck.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtTest/QtTest>

using VEL_Report::WordMergeRange;
using VEL_Report::WordTableFormat;

// Tables: addition, sizes, heading rows, merges, borders, paddings and the
// table format, read back from the document.
class tst_QWordTables : public QObject
{
    Q_OBJECT

private:
    using Object = QWordProbe::Object;

    // The outer sides and the inner lines of a 2 x 2 table, from its cells.
    static QList<int> tableBorders(AutomationObject *table)
    {
        // The cell is looked up anew for each side and freed on return. The result is the line
        // style: 0 for none, 1 for single.
        auto side = [table](int row, int column, const char *name) {
            Object cell(table->querySubObject("Cell(int,int)", row, column));
            return QWordProbe::border(cell.data(), name).toInt();
        };
        // In a 2 x 2 table the bottom of cell (1, 1) is the inner horizontal line and its right
        // side the inner vertical one. The order here has to match the lists in borders_data().
        return { side(1, 1, "wdBorderLeft"), side(1, 2, "wdBorderRight"), side(1, 1, "wdBorderTop"),
                 side(2, 1, "wdBorderBottom"), side(1, 1, "wdBorderBottom"), side(1, 1, "wdBorderRight") };
    }
    // The row is queried anew on every call, so the value comes from the document and not from an
    // older object. A row that cannot be had gives an invalid QVariant, which converts to 0.
    static QVariant rowProperty(AutomationObject *table, int row, const char *name)
    {
        Object rowObject(table->querySubObject("Rows(int)", row));
        return rowObject ? rowObject->property(name) : QVariant();
    }
    static QVariant columnProperty(AutomationObject *table, int column, const char *name)
    {
        Object columnObject(table->querySubObject("Columns(int)", column));
        return columnObject ? columnObject->property(name) : QVariant();
    }
    // Each cell gets its own row and column as text, so (2, 1) holds "21" and a moved cell can be
    // recognised. The texts stay distinct up to 9 rows and 9 columns.
    static void fill(QWord &word, AutomationObject *table, int rows, int columns)
    {
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= columns; ++c)
                word.setRangeText(word.cellRange(table, r, c), QStringLiteral("%1%2").arg(r).arg(c), 0);
    }

    CheckedTemporaryDir dir;

private slots:
    void cleanup() { VERIFY_NEW_PACKAGES(dir); }

    void mergeRangeKeepsItsNumbers_data()
    {
        // The key takes the row modulo 256, times 65536, plus the column modulo 256. Row 257
        // becomes 1 and column 300 becomes 44, so (257, 4) and (1, 4) share the key 65540. Keys
        // tell merges apart only up to 255.
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("key");
        QTest::newRow("row 3, column 2") << 3 << 2 << (3 * 65536 + 2);
        QTest::newRow("row 257 packs as row 1") << 257 << 4 << (1 * 65536 + 4);
        QTest::newRow("column 300 packs as 44") << 2 << 300 << (2 * 65536 + 44);
    }
    void mergeRangeKeepsItsNumbers()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(int, key);
        // The constructor takes row, column, row span, column span, border flags and alignment.
        // The fields keep the full numbers; only the key is cut down.
        const WordMergeRange range(row, column, 2, 3, 15 + 48, 128);
        QCOMPARE(range.key(), key);
        QCOMPARE(range.row, row);
        QCOMPARE(range.column, column);
        QCOMPARE(range.rowSpan, 2);
        QCOMPARE(range.colSpan, 3);
        QCOMPARE(range.borderFlags, 63);
        QCOMPARE(range.alignment, 128);
        // A fresh format asks for no borders, no colour, no font family and no merges, so callers
        // fill in just what they need.
        const WordTableFormat format;
        QCOMPARE(format.borderFlags, 0);
        QCOMPARE(format.alignment, 0);
        QVERIFY(!format.color.isValid());
        QVERIFY(format.fontFamily.isEmpty());
        QVERIFY(format.merges.isEmpty());
    }

    void insertTableAtTheInsertionPoint()
    {
        QWord word;
        QVERIFY(word.createNewWord(dir.filePath(QStringLiteral("insert.docx"))));
        // Outside a table there is no current table, and the call answers null instead of failing.
        QCOMPARE(word.currentTable(), nullptr);
        QCOMPARE(word.tableCount(), 0);
        word.typeText(QStringLiteral("before"));
        word.typeParagraph();
        word.insertTable(2, 3);
        QCOMPARE(word.tableCount(), 1);
        AutomationObject *table = word.currentTable();
        QVERIFY(table);
        QCOMPARE(table->querySubObject("Rows")->property("Count").toInt(), 2);
        QCOMPARE(table->querySubObject("Columns")->property("Count").toInt(), 3);
        AutomationObject *borders = table->querySubObject("Borders");
        // 1 is a single line: a new table has all its lines, which the border tests use as their
        // starting point.
        QCOMPARE(borders->property("InsideLineStyle").toInt(), 1);
        QCOMPARE(borders->property("OutsideLineStyle").toInt(), 1);
        // A raw pointer from currentTable() is freed through its parent. Where a test puts it into
        // an Object instead, that holder frees it.
        delete table->parent();
        word.moveToEnd();
        word.typeText(QStringLiteral("after"));
        // Each of the 2 rows has 3 cell marks and an end-of-row mark, which makes 8 times "\a".
        QCOMPARE(QWordProbe(word).text(), QStringLiteral("before\r\a\a\a\a\a\a\a\aafter\r"));
    }

    void sizes()
    {
        QWord word;
        QVERIFY(word.createNewWord(dir.filePath(QStringLiteral("sizes.docx"))));
        word.insertTable(3, 2);
        Object table(word.currentTable());
        // The numbers are left indent, row height and column width, in that order, and apply to
        // all rows and columns.
        word.setTableSizes(table.data(), 7.5, 20.0, 90.0);
        QCOMPARE(rowProperty(table.data(), 3, "Height").toDouble(), 20.0);
        QCOMPARE(rowProperty(table.data(), 1, "LeftIndent").toDouble(), 7.5);
        QCOMPARE(columnProperty(table.data(), 2, "Width").toDouble(), 90.0);
        // Only column 2 may change; column 1 has to keep its 90.
        word.setColumnWidth(table.data(), 2, 45.25);
        QCOMPARE(columnProperty(table.data(), 1, "Width").toDouble(), 90.0);
        QCOMPARE(columnProperty(table.data(), 2, "Width").toDouble(), 45.25);
        // Null tables are let alone.
        word.setTableSizes(nullptr, 1, 1, 1);
        word.setColumnWidth(nullptr, 1, 1);
        word.setRowHeight(nullptr, 1, 1);
    }

    void rowHeight_data()
    {
        // setRowHeight() raises anything below 1 to 1.0, so 0 and 0.5 both read back as 1.0.
        // setRowHeightAndIndent() passes the height on unchanged, so the same 0.5 stays 0.5. Code
        // that changes from one call to the other gets different rows for small heights.
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("expected");
        QTest::addColumn<double>("withIndent");
        QTest::newRow("0 goes as 1.0") << 0.0 << 1.0 << 0.0;
        QTest::newRow("0.5 goes as 1.0, with the indent as 0.5") << 0.5 << 1.0 << 0.5;
        QTest::newRow("12.5") << 12.5 << 12.5 << 12.5;
    }
    void rowHeight()
    {
        QFETCH(double, height);
        QFETCH(double, expected);
        QFETCH(double, withIndent);
        QWord word;
        QVERIFY(word.createNewWord(dir.filePath(QStringLiteral("rows.docx"))));
        // Two rows, so that each of the two calls has a row of its own to work on.
        word.insertTable(2, 1);
        Object table(word.currentTable());
        word.setRowHeight(table.data(), 1, height);
        QCOMPARE(rowProperty(table.data(), 1, "Height").toDouble(), expected);
        // Takes a row number but no table: it works on the table at the insertion point.
        word.setRowHeightAndIndent(2, height, 3.0);
        QCOMPARE(rowProperty(table.data(), 2, "Height").toDouble(), withIndent);
        QCOMPARE(rowProperty(table.data(), 2, "LeftIndent").toDouble(), 3.0);
    }

    void headingRow()
    {
        const QString name = dir.filePath(QStringLiteral("heading.docx"));
        QWord word;
        QVERIFY(word.createNewWord(name));
        word.insertTable(3, 1);
        word.setHeadingRow(1);
        Object table(word.currentTable());
        // -1 is automation's true. The second row has to stay at 0, so the mark is set on one row
        // alone.
        QCOMPARE(rowProperty(table.data(), 1, "HeadingFormat").toInt(), -1);
        QCOMPARE(rowProperty(table.data(), 2, "HeadingFormat").toInt(), 0);
        word.saveAs();
        QCOMPARE(savedDocument(name).elementsByTagNameNS(wordNamespace(), QStringLiteral("tblHeader")).size(), 1);
    }

    void mergeCells_data()
    {
        // The four numbers are the first cell's row and column and the last cell's row and column.
        // In the origins a merged place repeats the number of the cell that covers it: "11 11 13"
        // means that the second place belongs to the first cell. The last row names cell (3, 4),
        // outside the 2 x 3 table, and expects a grid with no merge at all.
        QTest::addColumn<QList<int>>("cells");
        QTest::addColumn<QString>("origins"); // the origin of each grid place, row by row
        QTest::newRow("across") << QList<int> { 1, 1, 1, 2 } << QStringLiteral("11 11 13|21 22 23");
        QTest::newRow("down") << QList<int> { 1, 3, 2, 3 } << QStringLiteral("11 12 13|21 22 13");
        QTest::newRow("outside the table") << QList<int> { 1, 1, 3, 4 } << QStringLiteral("11 12 13|21 22 23");
    }
    void mergeCells()
    {
        QFETCH(QList<int>, cells);
        QFETCH(QString, origins);
        const QString name = dir.filePath(QStringLiteral("merge.docx"));
        {
            // There is no saveAs() here: the test relies on the merged table being on disk once
            // the QWord has gone out of scope.
            QWord word;
            QVERIFY(word.createNewWord(name));
            word.insertTable(2, 3);
            word.mergeCells(cells[0], cells[1], cells[2], cells[3]);
        }
        const QJsonArray grid = PlatformTest::readWithPythonDocx(name).object().value(QStringLiteral("tables")).toArray().at(0).toArray();
        QStringList rows;
        for (const QJsonValue &row : grid) {
            QStringList places;
            for (const QJsonValue &cell : row.toArray()) {
                const QJsonArray origin = cell.toObject().value(QStringLiteral("origin")).toArray();
                // python-docx counts from 0, the expected strings from 1, so the origin [0, 2]
                // becomes "13".
                places << QStringLiteral("%1%2").arg(origin.at(0).toInt() + 1).arg(origin.at(1).toInt() + 1);
            }
            rows << places.join(QLatin1Char(' '));
        }
        QCOMPARE(rows.join(QLatin1Char('|')), origins);
    }

    void borders_data()
    {
        // Flags up to 8 stand for the outer sides, and a clear flag removes the line: 5 is 1 + 4
        // and leaves left and top. The inner flags 16 (horizontal) and 32 (vertical) work
        // differently: set, they keep the line as it is; clear, they remove it. The new table
        // starts with single lines everywhere, so a kept line reads 1.
        QTest::addColumn<int>("flags");
        QTest::addColumn<QList<int>>("expected"); // left, right, top, bottom, inner horizontal, inner vertical
        QTest::newRow("15: sides single, inner none") << 15 << QList<int> { 1, 1, 1, 1, 0, 0 };
        QTest::newRow("63: sides single, inner kept") << 63 << QList<int> { 1, 1, 1, 1, 1, 1 };
        QTest::newRow("0: all none") << 0 << QList<int> { 0, 0, 0, 0, 0, 0 };
        QTest::newRow("48: sides none, inner kept") << 48 << QList<int> { 0, 0, 0, 0, 1, 1 };
        QTest::newRow("16: horizontal kept") << 16 << QList<int> { 0, 0, 0, 0, 1, 0 };
        QTest::newRow("5: left and top") << 5 << QList<int> { 1, 0, 1, 0, 0, 0 };
    }
    void borders()
    {
        QFETCH(int, flags);
        QFETCH(QList<int>, expected);
        QWord word;
        QVERIFY(word.createNewWord(dir.filePath(QStringLiteral("borders.docx"))));
        word.insertTable(2, 2);
        // setBorders() is given a collection of cells, here those of the selection, so the whole
        // table has to be selected first.
        word.selectTable();
        Object selection(QWordProbe(word).app->querySubObject("Selection"));
        AutomationObject *cells = selection->querySubObject("Cells");
        word.setBorders(cells, flags);
        Object table(QWordProbe(word).table(1));
        QCOMPARE(tableBorders(table.data()), expected);
        // A null collection must do nothing.
        word.setBorders(nullptr, flags);
    }

    void cellPaddingAndVerticalAlignment_data() { addVerticalAlignmentRows(); }
    void cellPaddingAndVerticalAlignment()
    {
        QFETCH(int, code);
        QFETCH(int, expected);
        QWord word;
        QVERIFY(word.createNewWord(dir.filePath(QStringLiteral("padding.docx"))));
        word.insertTable(1, 2);
        word.setCellPadding(1, 2, 3, 4);
        Object selection(QWordProbe(word).app->querySubObject("Selection"));
        AutomationObject *cell = selection->querySubObject("Cells(1)");
        QCOMPARE(cell->property("TopPadding").toInt(), 1);
        QCOMPARE(cell->property("BottomPadding").toInt(), 2);
        QCOMPARE(cell->property("LeftPadding").toInt(), 3);
        QCOMPARE(cell->property("RightPadding").toInt(), 4);
        word.setVerticalAlignment(cell, 2);
        const CategoryLog log({"velreport.platform"});
        word.setVerticalAlignment(cell, code);
        QCOMPARE(cell->property("VerticalAlignment").toInt(), expected);
        QVERIFY(log.texts(QtWarningMsg).isEmpty());
    }

    void applyTableFormat_data()
    {
        // Alignment 128 centres, while 132 changes nothing and leaves the right alignment set
        // beforehand. A line spacing or font size of 0 means "leave it", so the last row expects
        // the 7 and the 14 from the setup and not 0.
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("lineSpacing");
        QTest::addColumn<int>("fontSize");
        QTest::addColumn<int>("expectedAlignment"); // left 0, centre 1, right 2
        QTest::addColumn<double>("expectedSpacing");
        QTest::addColumn<double>("expectedSize");
        QTest::newRow("128 centres, spacing and size set") << 128 << 12 << 9 << 1 << 12.0 << 9.0;
        QTest::newRow("132 leaves the alignment") << 132 << 12 << 9 << 2 << 12.0 << 9.0;
        QTest::newRow("spacing 0 and size 0 leave both") << 128 << 0 << 0 << 1 << 7.0 << 14.0;
    }
    void applyTableFormat()
    {
        QFETCH(int, alignment);
        QFETCH(int, lineSpacing);
        QFETCH(int, fontSize);
        QFETCH(int, expectedAlignment);
        QFETCH(double, expectedSpacing);
        QFETCH(double, expectedSize);
        QWord word;
        QVERIFY(word.createNewWord(dir.filePath(QStringLiteral("format.docx"))));
        // Set before the table is inserted, so that its cells start with size 14.
        word.setFontSize(14);
        word.insertTable(2, 2);
        Object table(word.currentTable());
        fill(word, table.data(), 2, 2);
        AutomationObject *first = word.cellRange(table.data(), 1, 1);
        // Right alignment, spacing 7 and paddings of 5 are there to be replaced. Each differs from
        // what the format asks for, so a setting that is skipped shows.
        word.setParagraphAlignment(first, 2);
        AutomationObject *format = first->querySubObject("ParagraphFormat");
        format->setProperty("LineSpacing", 7);
        for (const char *padding : { "TopPadding", "BottomPadding", "LeftPadding", "RightPadding" })
            table->setProperty(padding, 5);

        WordTableFormat tableFormat;
        tableFormat.borderFlags = 15;
        tableFormat.alignment = alignment;
        tableFormat.verticalAlignment = 2;
        // The 9 is not meant to reach the table's own paddings: all four are expected to read 0
        // afterwards, whatever the format holds.
        tableFormat.topPadding = tableFormat.bottomPadding = 9;
        tableFormat.lineSpacing = lineSpacing;
        tableFormat.fontSize = fontSize;
        tableFormat.bold = true;
        tableFormat.italic = true;
        tableFormat.fontFamily = QStringLiteral("DejaVu Sans Mono");
        word.applyTableFormat(table.data(), tableFormat);
        word.applyTableFormat(nullptr, tableFormat);

        for (const char *padding : { "TopPadding", "BottomPadding", "LeftPadding", "RightPadding" })
            QCOMPARE(table->property(padding).toInt(), 0);
        AutomationObject *range = word.cellRange(table.data(), 1, 1);
        AutomationObject *paragraph = range->querySubObject("ParagraphFormat");
        QCOMPARE(paragraph->property("Alignment").toInt(), expectedAlignment);
        QCOMPARE(paragraph->property("LineSpacing").toDouble(), expectedSpacing);
        // The font is read from the last cell, the alignment from the first, so a format applied
        // to one cell only would fail.
        AutomationObject *font = word.cellRange(table.data(), 2, 2)->querySubObject("Font");
        QCOMPARE(font->property("Size").toDouble(), expectedSize);
        QCOMPARE(font->property("Bold").toInt(), -1);
        QCOMPARE(font->property("Italic").toInt(), -1);
        QCOMPARE(font->property("Name").toString(), QStringLiteral("DejaVu Sans Mono"));
        AutomationObject *cell = table->querySubObject("Cell(int,int)", 2, 1);
        QCOMPARE(cell->property("VerticalAlignment").toInt(), 3);
        QCOMPARE(tableBorders(table.data()), (QList<int> { 1, 1, 1, 1, 0, 0 }));
    }

    void applyFontOnARange()
    {
        QWord word;
        QVERIFY(word.createNewWord(dir.filePath(QStringLiteral("font.docx"))));
        word.typeText(QStringLiteral("text"));
        Object document(QWordProbe(word).document());
        // Characters 0 to 4 are the word "text" without its paragraph mark.
        AutomationObject *font = document->querySubObject("Range(int,int)", 0, 4)->querySubObject("Font");
        font->setProperty("Size", 13);
        WordTableFormat format;
        // Size 0 keeps the 13 set above. Bold, italic and the family are applied in the same call,
        // so an italic flag left at false reads back as 0.
        format.fontSize = 0;
        format.bold = true;
        format.fontFamily = QStringLiteral("DejaVu Serif");
        word.applyFont(font, format);
        word.applyFont(nullptr, format);
        QCOMPARE(font->property("Size").toDouble(), 13.0);
        QCOMPARE(font->property("Bold").toInt(), -1);
        QCOMPARE(font->property("Italic").toInt(), 0);
        QCOMPARE(font->property("Name").toString(), QStringLiteral("DejaVu Serif"));
    }

    void gridTables()
    {
        QWord word;
        QVERIFY(word.createNewWord(dir.filePath(QStringLiteral("grid.docx"))));
        // Without a table number 1 nothing is added.
        word.insertGridTable(1, 2, 2);
        QCOMPARE(word.tableCount(), 0);
        // Works in a document without tables, unlike insertGridTable(), and so supplies the table
        // number 1 that the later call needs.
        word.addGridTableAt(1, 2, 2);
        QCOMPARE(word.tableCount(), 1);
        word.moveToEnd();
        word.typeText(QStringLiteral("between"));
        word.typeParagraph();
        // The same arguments style as the call that added nothing above; now that table 1 exists,
        // the count goes up to 2.
        word.insertGridTable(1, 1, 3);
        QCOMPARE(word.tableCount(), 2);
        QWordProbe probe(word);
        for (int n = 1; n <= 2; ++n) {
            Object table(probe.table(n));
            AutomationObject *borders = table->querySubObject("Borders");
            QCOMPARE(borders->property("InsideLineStyle").toInt(), 1);
            QCOMPARE(borders->property("OutsideLineStyle").toInt(), 1);
            QVERIFY2(!table->property("Style").toString().isEmpty(), "the grid style");
        }
        // One row of 3 cells and the end-of-row mark make 4 times "\a", so the second table in the
        // document is the new 1 x 3 one.
        QCOMPARE(QWordProbe::tableText(Object(probe.table(2)).data()), QStringLiteral("\a\a\a\a"));
    }

    void selectingAndInsertingRows()
    {
        QWord word;
        QVERIFY(word.createNewWord(dir.filePath(QStringLiteral("select.docx"))));
        word.insertTable(3, 2);
        Object table(word.currentTable());
        fill(word, table.data(), 3, 2);
        word.selectRow(2);
        // Two cell marks and the end-of-row mark: the selection takes in the whole row, not just
        // its text.
        QCOMPARE(word.selectionText(), QStringLiteral("21\a22\a\a"));
        word.selectTable();
        QCOMPARE(word.selectionText(), QStringLiteral("11\a12\a\a21\a22\a\a31\a32\a\a"));
        word.selectCell(1, 1);
        delete word.selectCell(1, 1)->parent();
        // Two rows go in below row 1, where the selected cell is. The table grows from 3 to 5
        // rows, rows 2 and 3 are empty, and the old row 2 with "21" becomes row 4.
        word.insertRowsBelow(2);
        QCOMPARE(table->querySubObject("Rows")->property("Count").toInt(), 5);
        QCOMPARE(QWordProbe::cellText(table.data(), 2, 1), QStringLiteral("\a"));
        QCOMPARE(QWordProbe::cellText(table.data(), 4, 1), QStringLiteral("21\a"));
    }

    void autoFit_data()
    {
        QTest::addColumn<int>("behavior");
        QTest::addColumn<bool>("fixed");
        // Each starts from a table fitted to its contents (behavior 1).
        QTest::newRow("0 fixes") << 0 << true;
        QTest::newRow("2 fits the window") << 2 << false;
        QTest::newRow("3 makes no call") << 3 << false;
        QTest::newRow("-1 makes no call") << -1 << false;
    }
    void autoFit()
    {
        QFETCH(int, behavior);
        QFETCH(bool, fixed);
        const QString name = dir.filePath(QStringLiteral("autofit.docx"));
        QWord word;
        QVERIFY(word.createNewWord(name));
        word.insertTable(1, 2);
        // Makes the starting point a table that is not fixed. A behavior that makes no call then
        // leaves it so, and only 0 can turn the layout to fixed.
        word.setTableAutoFitBehavior(1);
        word.setTableAutoFitBehavior(behavior);
        word.saveAs();
        QDomDocument saved = savedDocument(name);
        const QDomNodeList layouts = saved.elementsByTagNameNS(wordNamespace(), QStringLiteral("tblLayout"));
        // A package without the layout element counts as not fixed, the same as one that names
        // another type.
        const QString layout = layouts.isEmpty() ? QString() : layouts.at(0).toElement().attributeNS(wordNamespace(), QStringLiteral("type"));
        QCOMPARE(layout == QLatin1String("fixed"), fixed);
    }

    void documentRangeBounds()
    {
        QWord word;
        QVERIFY(word.createNewWord(dir.filePath(QStringLiteral("bounds.docx"))));
        word.insertTable(1, 1);
        // -5 is no possible row or column, so a value that was never written can be told from a
        // real one.
        int firstRow = -5, firstColumn = -5, lastRow = -5, lastColumn = -5;
        word.documentRangeBounds(&firstRow, &firstColumn, &lastRow, &lastColumn);
        // Counts of 1: the last row and column are the first ones.
        QVERIFY(firstRow != -5 && firstColumn != -5);
        QCOMPARE(lastRow, firstRow);
        QCOMPARE(lastColumn, firstColumn);
    }
};

QTEST_MAIN(tst_QWordTables)
#include "tst_qwordtables.moc"
