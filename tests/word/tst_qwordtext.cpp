#include "qwordprobe.h"
#include "packagecheck.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtGui/QImage>
#include <QtTest/QtTest>

// Typing, fonts, paragraph formats and ranges, read back from the document.
class tst_QWordText : public QObject
{
    Q_OBJECT

private:
    using Object = QWordProbe::Object;

    // The values travel through the test data as plain ints. nullRangesDoNothing walks from Size
    // to Subscript, so a new setter belongs between those two and needs a case in both
    // dispatchers.
    enum FontSetter { Size, Name, Bold, Color, Italic, Superscript, Subscript };

    // The switch is on an int, so the compiler cannot point out a missing case; an unmatched
    // setter just leaves the document as it was.
    static void applyToSelection(QWord &word, int setter, const QVariant &value)
    {
        switch (setter) {
        case Size: word.setFontSize(value.toInt()); break;
        case Name: word.setFontName(value.toString()); break;
        case Bold: word.setFontBold(value.toBool()); break;
        case Color: word.setFontColor(value.value<QColor>()); break;
        case Italic: word.setFontItalic(value.toBool()); break;
        case Superscript: word.setSuperscript(value.toBool()); break;
        case Subscript: word.setSubscript(value.toBool()); break;
        }
    }
    // The range is passed on unchecked, null included, because nullRangesDoNothing uses this
    // function to reach the null handling of the setters.
    static void applyToRange(QWord &word, AutomationObject *range, int setter, const QVariant &value)
    {
        switch (setter) {
        case Size: word.setRangeFontSize(range, value.toInt()); break;
        case Name: word.setRangeFontName(range, value.toString()); break;
        case Bold: word.setRangeBold(range, value.toBool()); break;
        case Color: word.setRangeFontColor(range, value.value<QColor>()); break;
        case Italic: word.setRangeItalic(range, value.toBool()); break;
        case Superscript: word.setRangeSuperscript(range, value.toBool()); break;
        case Subscript: word.setRangeSubscript(range, value.toBool()); break;
        }
    }
    static QString picture(const QString &dir, const char *name)
    {
        // Twice as wide as high. The sizes asked for in the picture test, 30 by 60 and 12 by 24 as
        // height by width, keep that proportion, so the expected numbers hold whether or not the
        // aspect ratio is locked.
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString path = dir + QLatin1Char('/') + QLatin1String(name);
        image.save(path);
        return path;
    }

    CheckedTemporaryDir dir;

private slots:
    void cleanup() { VERIFY_NEW_PACKAGES(dir); }

    void typing()
    {
        QWord word;
        QVERIFY(word.createNewWord(dir.filePath(QStringLiteral("typing.docx"))));
        word.typeText(QStringLiteral("abc"));
        word.typeBackspace();
        word.typeParagraph();
        word.typeText(QStringLiteral("next"));
        word.insertNewPage();
        word.typeText(QStringLiteral("page two"));
        // A line break stays within the paragraph, one character as in Word.
        word.insertLineBreak();
        word.typeText(QStringLiteral("line"));
        const QString text = QWordProbe(word).text();
        QVERIFY2(text.startsWith(QStringLiteral("ab\rnext")), qPrintable(text));
        QVERIFY2(text.endsWith(QStringLiteral("page two\vline\r")), qPrintable(text));
        QCOMPARE(text.size(), QStringLiteral("ab\rnext?page two\vline\r").size());

        // The range of the new paragraph is the caller's; the selection goes with it.
        AutomationObject *range = word.typeParagraphRange();
        QVERIFY(range);
        QCOMPARE(range->property("Start").toInt(), text.size());
        delete range->parent();
    }

    void selectionFont_data()
    {
        QTest::addColumn<int>("setter");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("expected");
        // Both sides are compared as strings, so the int 14 going in and the double 14.0 expected
        // back cause no mismatch.
        QTest::newRow("size") << int(Size) << QVariant(14) << QByteArray("Size") << QVariant(14.0);
        QTest::newRow("name") << int(Name) << QVariant(QStringLiteral("DejaVu Serif")) << QByteArray("Name")
                              << QVariant(QStringLiteral("DejaVu Serif"));
        // Automation reports a true font flag as -1, not 1.
        QTest::newRow("bold") << int(Bold) << QVariant(true) << QByteArray("Bold") << QVariant(-1);
        // Colours read back as one number with red in the lowest byte: red is 255, blue is 255 *
        // 65536 = 16711680. These two rows would catch swapped channels; white, being the same
        // either way round, could not.
        QTest::newRow("red") << int(Color) << QVariant(QColor(255, 0, 0)) << QByteArray("Color") << QVariant(255);
        QTest::newRow("blue") << int(Color) << QVariant(QColor(0, 0, 255)) << QByteArray("Color") << QVariant(255 * 65536);
        QTest::newRow("white") << int(Color) << QVariant(QColor(Qt::white)) << QByteArray("Color") << QVariant(16777215);
        QTest::newRow("italic") << int(Italic) << QVariant(true) << QByteArray("Italic") << QVariant(-1);
        QTest::newRow("superscript") << int(Superscript) << QVariant(true) << QByteArray("Superscript") << QVariant(-1);
        QTest::newRow("subscript") << int(Subscript) << QVariant(true) << QByteArray("Subscript") << QVariant(-1);
    }
    void selectionFont()
    {
        QFETCH(int, setter);
        QFETCH(QVariant, value);
        QFETCH(QByteArray, property);
        QFETCH(QVariant, expected);
        QWord word;
        QVERIFY(word.createNewWord(dir.filePath(QStringLiteral("font.docx"))));
        word.typeText(QStringLiteral("a"));
        // Set between the two letters with nothing selected, so it has to affect what is typed
        // next, "b" at 1 to 2, and leave "a" at 0 to 1 alone.
        applyToSelection(word, setter, value);
        word.typeText(QStringLiteral("b"));
        QWordProbe probe(word);
        QCOMPARE(probe.font(1, 2, property.constData()).toString(), expected.toString());
        // Guards against a setter that formats the whole document, and against an expected value
        // that is simply the default.
        QVERIFY(probe.font(0, 1, property.constData()).toString() != expected.toString());
    }

    void rangeFont_data() { selectionFont_data(); }
    void rangeFont()
    {
        QFETCH(int, setter);
        QFETCH(QVariant, value);
        QFETCH(QByteArray, property);
        QFETCH(QVariant, expected);
        QWord word;
        QVERIFY(word.createNewWord(dir.filePath(QStringLiteral("rangefont.docx"))));
        word.insertTable(1, 2);
        Object table(word.currentTable());
        // The setters format the text just written into the range.
        AutomationObject *range = word.setRangeText(word.cellRange(table.data(), 1, 1), QStringLiteral("x"), 0);
        applyToRange(word, range, setter, value);
        Object other(word.cellRange(table.data(), 1, 2));
        // The second cell gets text but no formatting, and so shows whether a setter reached
        // beyond its own range.
        word.setRangeText(other.data(), QStringLiteral("y"), 0);
        QCOMPARE(range->querySubObject("Font")->property(property.constData()).toString(), expected.toString());
        QVERIFY(other->querySubObject("Font")->property(property.constData()).toString() != expected.toString());
    }

    void rangeText_data()
    {
        QTest::addColumn<QStringList>("fragments");
        QTest::addColumn<QList<int>>("appends");
        QTest::addColumn<QString>("expected");
        // The closing \a marks the end of the cell and is part of what cellText returns.
        QTest::newRow("0 replaces") << QStringList { QStringLiteral("old"), QStringLiteral("new") } << QList<int> { 0, 0 }
                                    << QStringLiteral("new\a");
        // The 7 shows that appending is not tied to the value 1. The cell grows from "one" to "one
        // two" to "one two!".
        QTest::newRow("1 appends") << QStringList { QStringLiteral("one"), QStringLiteral(" two"), QStringLiteral("!") }
                                   << QList<int> { 0, 1, 7 } << QStringLiteral("one two!\a");
    }
    void rangeText()
    {
        QFETCH(QStringList, fragments);
        QFETCH(QList<int>, appends);
        QFETCH(QString, expected);
        QWord word;
        QVERIFY(word.createNewWord(dir.filePath(QStringLiteral("rangetext.docx"))));
        word.insertTable(1, 1);
        Object table(word.currentTable());
        AutomationObject *range = word.cellRange(table.data(), 1, 1);
        // The same range is used for every fragment, so it must stay usable after each write, and
        // each call must return that very pointer.
        for (int i = 0; i < fragments.size(); ++i)
            QCOMPARE(word.setRangeText(range, fragments.at(i), appends.at(i)), range);
        QCOMPARE(QWordProbe::cellText(table.data(), 1, 1), expected);
    }

    void tabsReachTheDocument_data()
    {
        QTest::addColumn<bool>("inCell");
        QTest::newRow("typed at the insertion point") << false;
        QTest::newRow("written into a cell's range") << true;
    }
    void tabsReachTheDocument()
    {
        QFETCH(bool, inCell);
        const QString name = dir.filePath(QStringLiteral("tabs.docx"));
        const QString text = QStringLiteral("Name\tValue\t\tEnd");
        {
            QWord word;
            QVERIFY(word.createNewWord(name));
            if (inCell) {
                word.insertTable(1, 1);
                Object table(word.currentTable());
                word.setRangeText(word.cellRange(table.data(), 1, 1), text, 0);
            } else {
                word.typeText(text);
            }
            word.saveAs();
        }
        const QJsonObject read = PlatformTest::readWithPythonDocx(name).object();
        const QString found = inCell ? read.value(QStringLiteral("tables")).toArray().at(0).toArray().at(0).toArray()
                                           .at(0).toObject().value(QStringLiteral("text")).toString()
                                     : read.value(QStringLiteral("paragraphs")).toArray().at(0).toObject()
                                           .value(QStringLiteral("text")).toString();
        QCOMPARE(found, text);
        QCOMPARE(PlatformTest::part(name, QStringLiteral("word/document.xml")).count("<w:tab/>"), 3);
    }

    void paragraphAlignment_data() { addParagraphAlignmentRows(); }
    void paragraphAlignment()
    {
        QFETCH(int, code);
        QFETCH(int, expected);
        QWord word;
        QVERIFY(word.createNewWord(dir.filePath(QStringLiteral("align.docx"))));
        word.insertTable(1, 1);
        Object table(word.currentTable());
        AutomationObject *range = word.cellRange(table.data(), 1, 1);
        word.setParagraphAlignment(range, 2);
        const CategoryLog log({"velreport.platform"});
        word.setParagraphAlignment(range, code);
        QCOMPARE(range->querySubObject("ParagraphFormat")->property("Alignment").toInt(), expected);
        QVERIFY(log.texts(QtWarningMsg).isEmpty());
    }

    void nullRangesDoNothing()
    {
        QWord word;
        QVERIFY(word.createNewWord(dir.filePath(QStringLiteral("null.docx"))));
        const CategoryLog log({"velreport.platform"});
        word.setParagraphAlignment(nullptr, 0);
        QCOMPARE(word.setRangeText(nullptr, QStringLiteral("x"), 1), nullptr);
        for (int setter = Size; setter <= Subscript; ++setter)
            applyToRange(word, nullptr, setter, QVariant(1));
        word.insertRangePicture(nullptr, picture(dir.path(), "null.png"), 10, 10);
        QCOMPARE(word.insertPageField(nullptr, 1), nullptr);
        QCOMPARE(QWordProbe(word).text(), QStringLiteral("\r"));
        QVERIFY(log.texts(QtWarningMsg).isEmpty());
    }

    void tinyParagraph()
    {
        QWord word;
        QVERIFY(word.createNewWord(dir.filePath(QStringLiteral("tiny.docx"))));
        word.setTinyParagraph();
        word.typeText(QStringLiteral("t"));
        QWordProbe probe(word);
        QCOMPARE(probe.paragraph(0, 1, "LineSpacingRule").toInt(), 3);
        QCOMPARE(probe.paragraph(0, 1, "LineSpacing").toDouble(), 1.0);
        QCOMPARE(probe.font(0, 1, "Size").toDouble(), 1.0);
    }

    void lineSpacingAtLeast_data()
    {
        QTest::addColumn<float>("spacing");
        QTest::addColumn<double>("expected");
        // A spacing below 1.0 is raised to 1.0, while 12.0 and 13.5 go through unchanged. All the
        // numbers are exact in binary; a value such as 12.1 would differ between float and double
        // and fail the comparison.
        QTest::newRow("0.5 goes as 1.0") << 0.5f << 1.0;
        QTest::newRow("12.0") << 12.0f << 12.0;
        QTest::newRow("13.5") << 13.5f << 13.5;
    }
    void lineSpacingAtLeast()
    {
        QFETCH(float, spacing);
        QFETCH(double, expected);
        QWord word;
        QVERIFY(word.createNewWord(dir.filePath(QStringLiteral("spacing.docx"))));
        word.setLineSpacingAtLeast(spacing);
        // Called after the spacing so that the checks below also show that neither setting undoes
        // the other.
        word.setLeftIndentTen();
        word.typeText(QStringLiteral("s"));
        QWordProbe probe(word);
        QCOMPARE(probe.paragraph(0, 1, "LineSpacingRule").toInt(), 3); // at least
        QCOMPARE(probe.paragraph(0, 1, "LineSpacing").toDouble(), expected);
        QCOMPARE(probe.paragraph(0, 1, "LeftIndent").toDouble(), 10.0);
    }

    void selectionBorders_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<QList<int>>("expected"); // top, left, bottom, right
        // Read the flags as bits: 15 sets all four sides and 4 is the top. 9 is 8 + 1 and gives
        // left and bottom, which leaves 2 for the right. 16 and 32 draw none of the four outer
        // sides.
        QTest::newRow("0: none") << 0 << QList<int> { 0, 0, 0, 0 };
        QTest::newRow("15: all") << 15 << QList<int> { 1, 1, 1, 1 };
        QTest::newRow("16 alone: none") << 16 << QList<int> { 0, 0, 0, 0 };
        QTest::newRow("32 alone: none") << 32 << QList<int> { 0, 0, 0, 0 };
        QTest::newRow("4: the rule of the header table") << 4 << QList<int> { 1, 0, 0, 0 };
        QTest::newRow("9: left and bottom") << 9 << QList<int> { 0, 1, 1, 0 };
    }
    void selectionBorders()
    {
        QFETCH(int, flags);
        QFETCH(QList<int>, expected);
        QWord word;
        QVERIFY(word.createNewWord(dir.filePath(QStringLiteral("borders.docx"))));
        word.insertTable(1, 1);
        word.setSelectionBorders(flags);
        Object table(QWordProbe(word).table(1));
        // With a single cell, the four sides of the cell are also the outer sides of the table.
        AutomationObject *cell = table->querySubObject("Cell(int,int)", 1, 1);
        const QList<int> styles { QWordProbe::border(cell, "wdBorderTop").toInt(), QWordProbe::border(cell, "wdBorderLeft").toInt(),
                                  QWordProbe::border(cell, "wdBorderBottom").toInt(), QWordProbe::border(cell, "wdBorderRight").toInt() };
        QCOMPARE(styles, expected);
    }

    void clearParagraphBorders()
    {
        CheckedTemporaryDir target;
        const QString name = target.filePath(QStringLiteral("pborders.docx"));
        QWord word;
        QVERIFY(word.createNewWord(name));
        word.typeText(QStringLiteral("p"));
        QWordProbe probe(word);
        Object selection(probe.app->querySubObject("Selection"));
        AutomationObject *format = selection->querySubObject("ParagraphFormat");
        for (const char *side : { "wdBorderTop", "wdBorderLeft", "wdBorderRight", "wdBorderBottom" })
            format->querySubObject("Borders(WdBorderType)", QString::fromLatin1(side))->setProperty("LineStyle", 1);
        QCOMPARE(QWordProbe::border(format, "wdBorderBottom").toInt(), 1);
        word.clearParagraphBorders();
        for (const char *side : { "wdBorderTop", "wdBorderLeft", "wdBorderRight", "wdBorderBottom" })
            QCOMPARE(QWordProbe::border(format, side).toInt(), 0);
    }

    void selectionTextAndRange()
    {
        QWord word;
        QVERIFY(word.createNewWord(dir.filePath(QStringLiteral("seltext.docx"))));
        word.typeText(QStringLiteral("hello world"));
        // The end is exclusive: "hello " fills 0 to 5, so 6 to 11 covers "world".
        word.setSelectionRange(6, 11);
        QCOMPARE(word.selectionText(), QStringLiteral("world"));
        // Typing over a selection replaces it, so "world" must be gone from the text.
        word.typeText(QStringLiteral("there"));
        QCOMPARE(QWordProbe(word).text(), QStringLiteral("hello there\r"));
    }

    void rangePictureSizesThePictureJustAdded()
    {
        QWord word;
        QVERIFY(word.createNewWord(dir.filePath(QStringLiteral("picture.docx"))));
        word.insertTable(1, 1);
        Object table(word.currentTable());
        AutomationObject *range = word.cellRange(table.data(), 1, 1);
        const QString path = picture(dir.path(), "cell.png");
        word.insertRangePicture(range, path, 30, 60);
        // The second insert is the point of the test: sizing the first shape found in the range
        // would resize the earlier picture and leave the new one at its own size.
        word.insertRangePicture(range, path, 12, 24);
        // Fetched again so that it spans the whole cell with both pictures, whatever the inserts
        // did to the first range.
        AutomationObject *cellRange = word.cellRange(table.data(), 1, 1);
        QCOMPARE(cellRange->querySubObject("InlineShapes")->property("Count").toInt(), 2);
        QList<QPair<int, int>> sizes;
        for (int i = 1; i <= 2; ++i) {
            AutomationObject *shape = cellRange->querySubObject("InlineShapes(int)", i);
            // Height comes first, matching the order in which insertRangePicture takes its two
            // sizes.
            sizes << qMakePair(shape->property("Height").toInt(), shape->property("Width").toInt());
        }
        // Both keep the size they were given, in either order.
        QVERIFY2(sizes.contains(qMakePair(30, 60)) && sizes.contains(qMakePair(12, 24)),
                 qPrintable(QStringLiteral("%1x%2 %3x%4").arg(sizes[0].first).arg(sizes[0].second)
                                .arg(sizes[1].first).arg(sizes[1].second)));
    }
};

QTEST_MAIN(tst_QWordText)
#include "tst_qwordtext.moc"
