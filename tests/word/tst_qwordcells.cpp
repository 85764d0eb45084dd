#include "qwordprobe.h"
#include "packagecheck.h"

#include <QtGui/QImage>
#include <QtTest/QtTest>

// Cells of the selected table and of table n of the document, read back from
// the document.
class tst_QWordCells : public QObject
{
    Q_OBJECT

private:
    using Object = QWordProbe::Object;

    // A started word with a 3 x 2 table whose cells read "rc", the insertion point in it.
    struct Fixture
    {
        // The text and paragraph before the table keep it away from the start of the document. The
        // result of the start is stored for the test to check, because QVERIFY in a constructor
        // would not end the test.
        explicit Fixture(const QString &name)
        {
            started = word.createNewWord(name);
            word.typeText(QStringLiteral("before"));
            word.typeParagraph();
            word.insertTable(3, 2);
            table.reset(word.currentTable());
            // Rows and columns count from 1. Row 2, column 1 gets 21, and reads back as 21\a,
            // since the cell's end mark is part of its text.
            for (int r = 1; r <= 3; ++r)
                for (int c = 1; c <= 2; ++c)
                    word.setRangeText(word.cellRange(table.data(), r, c), QStringLiteral("%1%2").arg(r).arg(c), 0);
        }
        ~Fixture()
        {
            // take() empties the scoped pointer first; deleting the parent then deletes the table
            // with it, and the member does not delete it a second time.
            if (table)
                delete table.take()->parent();
        }
        QString cell(int row, int column) const { return QWordProbe::cellText(table.data(), row, column); }
        int rows() const { return table->querySubObject("Rows")->property("Count").toInt(); }

        // Declared before the table, so it is destroyed after it.
        QWord word;
        bool started = false;
        Object table;
    };

    // The natural size, 30 x 30, is none of the sizes the tests ask for, so a picture left unsized
    // is noticed.
    static QString picture(const QString &dir)
    {
        QImage image(30, 30, QImage::Format_RGB32);
        image.fill(Qt::red);
        const QString path = dir + QStringLiteral("/cell.png");
        image.save(path);
        return path;
    }
    static QList<QPair<int, int>> pictureSizes(AutomationObject *range)
    {
        QList<QPair<int, int>> sizes;
        const int count = range->querySubObject("InlineShapes")->property("Count").toInt();
        for (int i = 1; i <= count; ++i) {
            AutomationObject *shape = range->querySubObject("InlineShapes(int)", i);
            sizes << qMakePair(shape->property("Height").toInt(), shape->property("Width").toInt());
        }
        // Sorted by height, then width, so the result does not depend on where in the cell a later
        // picture lands: 40 x 20 followed by 10 x 5 gives (10, 5), (40, 20).
        std::sort(sizes.begin(), sizes.end());
        return sizes;
    }

    CheckedTemporaryDir dir;
    QString name() const { return dir.filePath(QStringLiteral("cells.docx")); }

private slots:
    void cleanup() { VERIFY_NEW_PACKAGES(dir); }

    void selectCellMovesTheInsertionPoint()
    {
        Fixture f(name());
        QVERIFY(f.started);
        AutomationObject *range = f.word.selectCell(2, 1);
        QVERIFY(range);
        QCOMPARE(range->property("Text").toString(), QStringLiteral("21\a"));
        delete range->parent();
        // The typed text replaces 21 instead of joining it, which shows that the whole content of
        // the cell was selected.
        f.word.typeText(QStringLiteral("x"));
        QCOMPARE(f.cell(2, 1), QStringLiteral("x\a"));
        // Outside the 3 x 2 table, by row here and by column below, and without a table, the
        // answer is null.
        QCOMPARE(f.word.selectCell(4, 1), nullptr);
        QCOMPARE(f.word.cellRange(f.table.data(), 1, 3), nullptr);
        QCOMPARE(f.word.cellRange(nullptr, 1, 1), nullptr);
        AutomationObject *lower = f.word.cellRange(f.table.data(), 3, 2);
        QCOMPARE(lower->property("Text").toString(), QStringLiteral("32\a"));
    }

    void cellVerticalAlignment_data() { addVerticalAlignmentRows(); }
    void cellVerticalAlignment()
    {
        QFETCH(int, code);
        QFETCH(int, expected);
        Fixture f(name());
        f.word.selectCell(1, 1);
        f.word.setCellVerticalAlignment(2, 2, 2);
        f.word.setCellVerticalAlignment(2, 2, code);
        Object cell(f.table->querySubObject("Cell(int,int)", 2, 2));
        QCOMPARE(cell->property("VerticalAlignment").toInt(), expected);
        Object other(f.table->querySubObject("Cell(int,int)", 1, 2));
        QCOMPARE(other->property("VerticalAlignment").toInt(), 0);
    }

    void cellPicturesAreSizedAsAdded()
    {
        Fixture f(name());
        const QString path = picture(dir.path());
        // Height comes before width, in the call as in the pairs of pictureSizes. The second
        // picture must not change the size of the first.
        f.word.insertCellPicture(1, 2, path, 40, 20);
        f.word.insertCellPicture(1, 2, path, 10, 5);
        QCOMPARE(pictureSizes(f.word.cellRange(f.table.data(), 1, 2)), (QList<QPair<int, int>> { { 10, 5 }, { 40, 20 } }));
        // Table 1 of the document, the same way.
        f.word.insertTableCellPictureAt(1, 3, 1, path, 16, 8);
        f.word.insertTableCellPictureAt(1, 3, 1, path, 12, 6);
        QCOMPARE(pictureSizes(f.word.cellRange(f.table.data(), 3, 1)), (QList<QPair<int, int>> { { 12, 6 }, { 16, 8 } }));
        // Resizing goes to the first picture of the cell.
        f.word.insertCellPicture(2, 2, path, 10, 10);
        f.word.setCellPictureSize(2, 2, 24, 12);
        QCOMPARE(pictureSizes(f.word.cellRange(f.table.data(), 2, 2)), (QList<QPair<int, int>> { { 24, 12 } }));
    }

    void selectedTableCells()
    {
        Fixture f(name());
        f.word.setCellText(1, 1, QStringLiteral("set"));
        QCOMPARE(f.cell(1, 1), QStringLiteral("set\a"));
        QCOMPARE(f.word.cellText(1, 1).toString(), QStringLiteral("set\a"));
        QCOMPARE(f.word.cellText(2, 2).toString(), QStringLiteral("22\a"));
        QVERIFY(!f.word.cellText(9, 9).isValid());
        // The bool goes to SetBold(int) as it is: true makes the cell bold, false plain.
        f.word.setCellBold(1, 2, true);
        AutomationObject *bold = f.word.cellRange(f.table.data(), 1, 2);
        // Word reports a true font property as -1. The range object is read again after the second
        // call, so it has to follow the document rather than hold a copy.
        QCOMPARE(bold->querySubObject("Font")->property("Bold").toInt(), -1);
        f.word.setCellBold(1, 2, false);
        QCOMPARE(bold->querySubObject("Font")->property("Bold").toInt(), 0);
        f.word.setCellFontSize(2, 1, 17);
        QCOMPARE(f.word.cellRange(f.table.data(), 2, 1)->querySubObject("Font")->property("Size").toDouble(), 17.0);
        f.word.setCellWidth(3, 1, 80);
        f.word.setCellHeight(3, 1, 30);
        Object cell(f.table->querySubObject("Cell(int,int)", 3, 1));
        QCOMPARE(cell->property("Width").toInt(), 80);
        QCOMPARE(cell->property("Height").toInt(), 30);
    }

    void cellTextWithoutATableIsEmpty()
    {
        QWord word;
        QVERIFY(word.createNewWord(name()));
        QVERIFY(!word.cellText(1, 1).isValid());
    }

    void columns()
    {
        Fixture f(name());
        f.word.setTableColumnWidthAt(1, 2, 111);
        QCOMPARE(f.table->querySubObject("Columns(int)", 2)->property("Width").toInt(), 111);
        // "Hight" is sent as it is spelt; the word processor knows no such
        // member and the columns stay as they were.
        {
            const CategoryLog log({"velreport.platform"});
            f.word.setColumnHight(1, 5);
            f.word.setTableColumnHightAt(1, 1, 5);
            QCOMPARE(log.texts(QtWarningMsg).filter(QStringLiteral("Hight")).size(), 2);
        }
        QCOMPARE(f.table->querySubObject("Columns")->property("Count").toInt(), 2);
        f.word.deleteColumn(1);
        QCOMPARE(f.table->querySubObject("Columns")->property("Count").toInt(), 1);
        QCOMPARE(f.cell(1, 1), QStringLiteral("12\a"));
    }

    void documentTableCells()
    {
        Fixture f(name());
        f.word.setTableCellTextAt(1, 2, 2, QStringLiteral("at"));
        QCOMPARE(f.cell(2, 2), QStringLiteral("at\a"));
        f.word.setTableCellBoldAt(1, 3, 2, true);
        QCOMPARE(f.word.cellRange(f.table.data(), 3, 2)->querySubObject("Font")->property("Bold").toInt(), -1);
        f.word.setTableCellFontSizeAt(1, 3, 1, 21);
        QCOMPARE(f.word.cellRange(f.table.data(), 3, 1)->querySubObject("Font")->property("Size").toDouble(), 21.0);
        // A table number the document lacks: nothing.
        f.word.setTableCellTextAt(2, 1, 1, QStringLiteral("lost"));
        QCOMPARE(f.cell(1, 1), QStringLiteral("11\a"));
    }

    void insertTableRowsAt_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("firstColumn");
        const QString empty = QStringLiteral("\a");
        QTest::newRow("row 0") << 0 << 2 << QStringList { "11\a", "21\a", "31\a" };
        // The table has rows 1 to 3, so 4 is not taken as a request to append.
        QTest::newRow("row beyond the table") << 4 << 2 << QStringList { "11\a", "21\a", "31\a" };
        QTest::newRow("count 0") << 2 << 0 << QStringList { "11\a", "21\a", "31\a" };
        // Item(2), Item(3), Item(4): each addition goes before the row of that number.
        QTest::newRow("row 2, count 3") << 2 << 3 << QStringList { "11\a", empty, empty, empty, "21\a", "31\a" };
        QTest::newRow("row 3, count 1") << 3 << 1 << QStringList { "11\a", "21\a", empty, "31\a" };
    }
    void insertTableRowsAt()
    {
        QFETCH(int, row);
        QFETCH(int, count);
        QFETCH(QStringList, firstColumn);
        Fixture f(name());
        f.word.insertTableRowsAt(1, row, count);
        QStringList texts;
        // The number of rows is asked for anew on each turn; with row 2 and count 3 it is 6.
        for (int r = 1; r <= f.rows(); ++r)
            texts << f.cell(r, 1);
        QCOMPARE(texts, firstColumn);
    }

    void tableRowAlignment_data() { addParagraphAlignmentRows(); }
    void tableRowAlignment()
    {
        QFETCH(int, code);
        QFETCH(int, expected);
        Fixture f(name());
        f.word.selectCell(1, 1);
        f.word.setTableRowAlignment(2, 2);
        f.word.setTableRowAlignment(2, code);
        for (int column = 1; column <= 2; ++column) {
            AutomationObject *range = f.word.cellRange(f.table.data(), 2, column);
            QCOMPARE(range->querySubObject("ParagraphFormat")->property("Alignment").toInt(), expected);
        }
        AutomationObject *other = f.word.cellRange(f.table.data(), 1, 1);
        QCOMPARE(other->querySubObject("ParagraphFormat")->property("Alignment").toInt(), 0);
    }
};

QTEST_MAIN(tst_QWordCells)
#include "tst_qwordcells.moc"
