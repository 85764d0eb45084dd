#include "qwordprobe.h"
#include "packagecheck.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtGui/QImage>
#include <QtTest/QtTest>

using VEL_Report::WordTableFormat;

// A document built through QWord alone, the way the Word exporter builds one,
// opened by the readers a user has: LibreOffice and python-docx.
class tst_QWordReaders : public QObject
{
    Q_OBJECT

private:
    using Object = QWordProbe::Object;

    // The name keeps the cell picture and the watermark in separate files. The format has an alpha
    // channel, which the half-transparent watermark needs.
    static QString picture(const QString &dir, const char *name, const QColor &color)
    {
        QImage image(60, 30, QImage::Format_ARGB32);
        image.fill(color);
        const QString path = dir + QLatin1Char('/') + QLatin1String(name);
        image.save(path);
        return path;
    }
    static void heading(QWord &word, int level, const QString &text)
    {
        // The style goes first, so that size and bold are laid over it. The size of 14 stays in
        // force after the call, so callers set their own size for the text that follows.
        word.setHeadingStyle(level, 0);
        word.setFontSize(14);
        word.setFontBold(true);
        word.typeText(text);
        word.typeParagraph();
        // The new paragraph would otherwise go on as a heading, and its text would turn up in the
        // table of contents.
        word.setHeadingStyle(0, 0);
        word.setFontBold(false);
    }
    // A one-cell rule table with page fields, as in the page footer.
    static void pageFooter(QWord &word)
    {
        word.insertTable(1, 1);
        word.setSelectionBorders(4);
        Object table(word.currentTable());
        // Text and fields are chained through the ranges handed back: "Page ", the page number
        // (kind 1), " of ", the total (kind 2).
        AutomationObject *range = word.setRangeText(word.cellRange(table.data(), 1, 1), QStringLiteral("Page "), 0);
        AutomationObject *afterPage = word.insertPageField(range, 1);
        word.setRangeText(afterPage, QStringLiteral(" of "), 0);
        AutomationObject *afterTotal = word.insertPageField(afterPage, 2);
        // Each range is freed through its parent, the later one first. That order also holds if
        // the second chain hangs below the first, where the reverse would delete it twice.
        delete afterTotal->parent();
        delete afterPage->parent();
    }

    CheckedTemporaryDir dir;

private slots:
    void cleanup() { VERIFY_NEW_PACKAGES(dir); }

    void libreOfficeReadsADocumentOfEveryKind()
    {
        // Without LibreOffice the whole test is skipped, the python-docx checks included.
        if (PlatformTest::soffice().isEmpty())
            QSKIP("LibreOffice (soffice) is not installed");
        const QString name = dir.filePath(QStringLiteral("everything.docx"));
        const QString cellPicture = picture(dir.path(), "cell.png", Qt::darkGreen);
        const QString watermark = picture(dir.path(), "watermark.png", QColor(0, 0, 255, 60));
        {
            QWord word;
            QVERIFY(word.createNewWord(name));
            // The page is set up while there is one section, and the breaks below hand these
            // settings on to the new sections. In points, 56.7 is 20 mm and 42.5 is 15 mm.
            word.setPageMargins(56.7f, 56.7f, 42.5f, 42.5f);
            word.setHeaderFooterDistance(0, 0);
            word.setTinyParagraph();

            // Cover
            word.setFontSize(20);
            word.setFontColor(QColor(200, 0, 0));
            word.typeText(QStringLiteral("Quarterly Report"));
            word.insertSectionBreak();
            word.typeParagraph();

            // Directory
            word.setFontColor(QColor(0, 0, 0));
            // The cover's size of 20 would otherwise carry on into this text.
            word.setFontSize(12);
            word.typeText(QStringLiteral("Contents"));
            word.typeParagraph();
            word.setTocStyles(1, 0.0, QStringLiteral("DejaVu Sans"), 10, false);
            word.insertTableOfContents();
            // Takes the insertion point out of the table of contents, so that the break comes
            // after it.
            word.moveDown();
            word.insertSectionBreak();

            // Content
            heading(word, 1, QStringLiteral("Measurements"));
            // Replaces the 14 that heading() leaves behind.
            word.setFontSize(10);
            word.typeText(QStringLiteral("Values of the quarter"));
            // Switched on for the "1" alone. The plain text has no superscript, so it is read back
            // as "quarter1".
            word.setSuperscript(true);
            word.typeText(QStringLiteral("1"));
            word.setSuperscript(false);
            word.typeParagraph();

            word.insertTable(3, 3);
            Object table(word.currentTable());
            // The sizes for all rows and columns come first; the wider first column and the taller
            // first row then override them. The other way round they would be lost.
            word.setTableSizes(table.data(), 0.0, 18.0, 120.0);
            word.setColumnWidth(table.data(), 1, 160.0);
            word.setRowHeight(table.data(), 1, 22.0);
            WordTableFormat format;
            // 15 is the four outer sides without inner lines, and the alignment 128 centres.
            format.borderFlags = 15;
            format.alignment = 128;
            format.verticalAlignment = 1;
            format.lineSpacing = 12;
            format.fontSize = 10;
            format.fontFamily = QStringLiteral("DejaVu Sans");
            // Applied before the cells are filled and styled, since the format covers the whole
            // table and would undo the bold header, the green value and the right alignment.
            word.applyTableFormat(table.data(), format);
            word.setHeadingRow(1);
            const QStringList header { QStringLiteral("Region"), QStringLiteral("Q1"), QStringLiteral("Q2") };
            for (int c = 1; c <= 3; ++c) {
                AutomationObject *range = word.setRangeText(word.cellRange(table.data(), 1, c), header.at(c - 1), 0);
                word.setRangeBold(range, true);
            }
            word.setRangeText(word.cellRange(table.data(), 2, 1), QStringLiteral("North"), 0);
            AutomationObject *value = word.setRangeText(word.cellRange(table.data(), 2, 2), QStringLiteral("1200"), 0);
            word.setRangeFontColor(value, QColor(0, 128, 0));
            // The 1 adds to the text already there, where the calls with 0 set it. The cell is
            // read back as "1200 units".
            word.setRangeText(value, QStringLiteral(" units"), 1);
            word.setParagraphAlignment(word.cellRange(table.data(), 2, 2), 2);
            word.insertRangePicture(word.cellRange(table.data(), 2, 3), cellPicture, 15, 30);
            word.setRangeText(word.cellRange(table.data(), 3, 1), QStringLiteral("Total"), 0);
            word.setRangeText(word.cellRange(table.data(), 3, 2), QStringLiteral("3400"), 0);
            // Merging waits until the cells are filled, because it changes the cell numbers in row
            // 3. The cell merged away is empty, so the text stays "3400".
            word.mergeCells(3, 2, 3, 3);
            // The table is freed by its parent. take() makes the holder let go first, or the table
            // would be deleted a second time at the end of the block.
            delete table.take()->parent();
            word.moveToEnd();
            word.setTinyParagraph();
            word.typeParagraph();

            heading(word, 2, QStringLiteral("Remarks"));
            word.setFontSize(10);
            word.setFontItalic(true);
            word.typeText(QStringLiteral("Figures are preliminary."));
            word.setFontItalic(false);
            word.typeParagraph();

            // Page header and footer of the content section, with the watermark.
            word.goToSection(3);
            // Text and footer follow the same steps: choose the section, seek, prepare, type,
            // return to the body.
            word.seekHeader();
            word.prepareHeaderFooter();
            word.typeText(QStringLiteral("ACME Corporation"));
            word.seekMainDocument();
            word.goToSection(3);
            word.seekFooter();
            word.prepareHeaderFooter();
            pageFooter(word);
            word.seekMainDocument();
            word.goToSection(3);
            word.insertHeaderPicture(watermark, 300, 150);
            word.seekMainDocument();

            // The entries can be built only now, with both headings typed.
            word.updateTableOfContents();
            word.setVisible(true);
            word.saveAs();
        }

        const QString out = dir.filePath(QStringLiteral("out"));
        const QString profile = dir.filePath(QStringLiteral("profile"));
        // Output and profile lie below the temporary directory, so the run does not touch the
        // user's own LibreOffice profile and leaves nothing behind.
        QVERIFY(PlatformTest::convert({ name }, QStringLiteral("txt:Text"), out, profile));
        QFile text(out + QStringLiteral("/everything.txt"));
        QVERIFY(text.open(QIODevice::ReadOnly));
        const QString plain = QString::fromUtf8(text.readAll());
        int at = 0;
        // Each text has to be found after the start of the one before. "Measurements" and
        // "Remarks" are listed twice: the first pair is found in the table of contents, the second
        // as the headings. Without a filled table of contents the search fails at the second
        // "Measurements".
        for (const char *expected : { "Quarterly Report", "Contents", "Measurements", "Remarks", "Measurements",
                                      "Values of the quarter1", "Region", "Q1", "Q2", "North", "1200 units", "Total",
                                      "3400", "Remarks", "Figures are preliminary." }) {
            const int found = plain.indexOf(QLatin1String(expected), at);
            // The document text is filled in last, so that a percent sign in it cannot be taken
            // for a place marker.
            QVERIFY2(found >= 0, qPrintable(QStringLiteral("%1 not after %2 in:\n%3").arg(QLatin1String(expected)).arg(at).arg(plain)));
            at = found + 1;
        }

        const QJsonObject read = PlatformTest::readWithPythonDocx(name).object();
        const QJsonArray sections = read.value(QStringLiteral("sections")).toArray();
        QCOMPARE(sections.size(), 3);
        QCOMPARE(sections.at(2).toObject().value(QStringLiteral("header")).toString(), QStringLiteral("ACME Corporation"));
        // Only the start is compared, since the rest depends on how the fields are rendered.
        QVERIFY(sections.at(2).toObject().value(QStringLiteral("footer")).toString().startsWith(QLatin1String("Page ")));
        const QJsonArray table = read.value(QStringLiteral("tables")).toArray().at(0).toArray();
        QCOMPARE(table.size(), 3);
        const QJsonArray total = table.at(2).toArray();
        QCOMPARE(total.at(1).toObject().value(QStringLiteral("text")).toString(), QStringLiteral("3400"));
        // Counting from 0, the last place of row 2 belongs to the cell that starts at row 2,
        // column 1: the merge made above as (3, 2) to (3, 3).
        QCOMPARE(total.at(2).toObject().value(QStringLiteral("origin")).toArray(), (QJsonArray { 2, 1 }));
        QStringList styles;
        for (const QJsonValue &paragraph : read.value(QStringLiteral("paragraphs")).toArray())
            if (paragraph.toObject().value(QStringLiteral("style")).toString().startsWith(QLatin1String("Heading")))
                styles << paragraph.toObject().value(QStringLiteral("text")).toString();
        // Exactly two paragraphs with a heading style also shows that heading() returned to body
        // text each time.
        QCOMPARE(styles, (QStringList { QStringLiteral("Measurements"), QStringLiteral("Remarks") }));
    }
};

QTEST_MAIN(tst_QWordReaders)
#include "tst_qwordreaders.moc"
