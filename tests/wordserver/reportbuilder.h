#ifndef REPORTBUILDER_H
#define REPORTBUILDER_H

// Builds the reference report through QWord, in the order of a Word export:
// cover, content (a long table with title rows and merged cells, and a
// landscape section), directory with its table of contents, watermark, page
// header with a picture, page footer with "Page N of M", table-of-contents update.

#include "automation/automationobject.h"
#include "word/qword.h"

#include <QtCore/QScopedPointer>
#include <QtCore/QStringList>
#include <QtGui/QImage>
#include <QtGui/QPainter>

using VEL_Report::AutomationObject;

struct ReportPictures
{
    QString logo;
    QString watermark;

    static ReportPictures write(const QString &directory)
    {
        ReportPictures pictures;
        QImage logo(120, 60, QImage::Format_RGB32);
        logo.fill(QColor(30, 90, 200));
        {
            QPainter painter(&logo);
            painter.fillRect(10, 10, 40, 40, Qt::yellow);
        }
        pictures.logo = directory + QStringLiteral("/logo.png");
        logo.save(pictures.logo, "PNG");
        QImage mark(200, 200, QImage::Format_ARGB32);
        mark.fill(QColor(200, 200, 200, 80));
        pictures.watermark = directory + QStringLiteral("/watermask2.png");
        mark.save(pictures.watermark, "PNG");
        return pictures;
    }
};

// The table format of the exporter: no paddings, centred, the given borders and font.
inline void applyTableFormat(QWord &word, AutomationObject *table, int borderFlags, int fontSize, bool bold = false)
{
    QWord::WordTableFormat format;
    format.borderFlags = borderFlags;
    format.alignment = 128;
    format.verticalAlignment = 1;
    format.fontSize = fontSize;
    format.bold = bold;
    format.fontFamily = QStringLiteral("DejaVu Sans");
    word.applyTableFormat(table, format);
}

// Writes the texts of one cell the way the exporter does, with page fields for the placeholders.
inline void writeCellTexts(QWord &word, AutomationObject *table, int row, int column, const QStringList &fragments)
{
    AutomationObject *range = word.cellRange(table, row, column);
    int append = 0;
    for (const QString &fragment : fragments) {
        if (!range)
            return;
        if (fragment == QLatin1String("$D{PAGENO}") || fragment == QLatin1String("$D{PAGETOTAL}")) {
            range = word.insertPageField(range, fragment == QLatin1String("$D{PAGENO}") ? 1 : 2);
            append = 0;
        } else {
            range = word.setRangeText(range, fragment, append);
            append = 1;
        }
    }
    delete range;
}

inline void writeGridTable(QWord &word, const QList<QStringList> &rows, double width)
{
    const int columns = rows.first().size();
    word.insertTable(rows.size(), columns);
    QScopedPointer<AutomationObject> table(word.currentTable());
    word.setTableSizes(table.data(), 0.0, 18.0, width / columns);
    applyTableFormat(word, table.data(), 15 | 16 | 32, 10);
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < columns; ++c)
            writeCellTexts(word, table.data(), r + 1, c + 1, { rows.at(r).at(c) });
    }
}

inline void writeHeading(QWord &word, int level, const QString &text)
{
    word.setHeadingStyle(level, 0);
    word.setFontSize(level == 1 ? 16 : 13);
    word.setFontName(QStringLiteral("DejaVu Sans"));
    word.setFontBold(true);
    word.typeText(text);
}

inline void afterTable(QWord &word)
{
    word.moveToEnd();
    word.setTinyParagraph();
    word.typeParagraph();
}

inline bool buildReport(const QString &fileName, const ReportPictures &pictures, int bodyRows = 60)
{
    QWord word;
    if (!word.createNewWord(fileName))
        return false;
    word.setPageMargins(56.64f, 56.64f, 56.64f, 56.64f);
    word.setHeaderFooterDistance(0, 0);
    word.setTinyParagraph();

    // Cover.
    writeGridTable(word, { { QStringLiteral("Annual Report") }, { QStringLiteral("Prepared by the test suite") } }, 480);
    afterTable(word);
    word.insertSectionBreak();
    word.typeParagraph();

    // Content: a heading, a long table with three title rows and merged cells.
    writeHeading(word, 1, QStringLiteral("1 Measurements"));
    const int columns = 4;
    const int rows = 3 + bodyRows;
    word.insertTable(rows, columns);
    {
        QScopedPointer<AutomationObject> table(word.currentTable());
        word.setTableSizes(table.data(), 0.0, 20.0, 120.0);
        applyTableFormat(word, table.data(), 15 | 16 | 32, 10);
        writeCellTexts(word, table.data(), 1, 1, { QStringLiteral("Station") });
        writeCellTexts(word, table.data(), 1, 2, { QStringLiteral("Readings") });
        writeCellTexts(word, table.data(), 2, 2, { QStringLiteral("Morning") });
        writeCellTexts(word, table.data(), 2, 3, { QStringLiteral("Evening") });
        writeCellTexts(word, table.data(), 1, 4, { QStringLiteral("Note") });
        for (int c = 1; c <= columns; ++c)
            writeCellTexts(word, table.data(), 3, c, { QStringLiteral("unit %1").arg(c) });
        for (int r = 0; r < bodyRows; ++r) {
            writeCellTexts(word, table.data(), 4 + r, 1, { QStringLiteral("S%1").arg(r + 1) });
            writeCellTexts(word, table.data(), 4 + r, 2, { QStringLiteral("%1.5").arg(r) });
            writeCellTexts(word, table.data(), 4 + r, 3, { QStringLiteral("%1.25").arg(r) });
            writeCellTexts(word, table.data(), 4 + r, 4, { r == 4 ? QStringLiteral("merged note") : QString() });
        }
        word.moveToEnd();
        for (int r = 1; r <= 3; ++r)
            word.setHeadingRow(r);
        // "Station" spans the first two title rows, "Readings" two columns,
        // and body row 5 joins its note with the next body row's.
        word.mergeCells(1, 1, 2, 1);
        word.mergeCells(1, 2, 1, 3);
        word.mergeCells(8, 4, 9, 4);
    }
    afterTable(word);
    writeHeading(word, 2, QStringLiteral("1.1 Summary"));
    writeGridTable(word, { { QStringLiteral("Total"), QStringLiteral("%1 stations").arg(bodyRows) } }, 480);
    afterTable(word);

    // A landscape section for wide material.
    word.insertSectionBreak();
    word.setPageOrientation(1);
    writeHeading(word, 1, QStringLiteral("2 Wide tables"));
    writeGridTable(word, { { QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                             QStringLiteral("E"), QStringLiteral("F") },
                           { QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                             QStringLiteral("5"), QStringLiteral("6") } }, 700);
    afterTable(word);

    // Directory: a title table and the table of contents in front of the content.
    word.goToSection(2);
    writeGridTable(word, { { QStringLiteral("Contents") } }, 480);
    word.moveToLineEnd();
    word.typeParagraph();
    word.setTocStyles(1, 0.0, QStringLiteral("DejaVu Sans"), 12, false);
    word.insertTableOfContents();
    word.moveDown();
    word.insertSectionBreak();

    // Watermark, page header with a logo, page footer with the page numbers.
    word.insertHeaderPicture(pictures.watermark, 150, 150);
    word.seekMainDocument();
    word.goToSection(3);
    word.seekHeader();
    word.prepareHeaderFooter();
    word.insertTable(1, 2);
    {
        QScopedPointer<AutomationObject> table(word.currentTable());
        word.setTableSizes(table.data(), 0.0, 30.0, 240.0);
        applyTableFormat(word, table.data(), 0, 9);
        QScopedPointer<AutomationObject> logo(word.cellRange(table.data(), 1, 1));
        word.insertRangePicture(logo.data(), pictures.logo, 24, 48);
        writeCellTexts(word, table.data(), 1, 2, { QStringLiteral("Report header") });
    }
    word.moveToEnd();
    word.setTinyParagraph();
    word.typeParagraph();
    word.insertTable(1, 1);
    word.setSelectionBorders(4);
    word.seekMainDocument();

    word.goToSection(3);
    word.seekFooter();
    word.prepareHeaderFooter();
    word.insertTable(1, 1);
    word.setSelectionBorders(4);
    word.insertTable(1, 1);
    {
        QScopedPointer<AutomationObject> table(word.currentTable());
        word.setTableSizes(table.data(), 0.0, 14.0, 400.0);
        applyTableFormat(word, table.data(), 0, 9);
        writeCellTexts(word, table.data(), 1, 1, { QStringLiteral("Page "), QStringLiteral("$D{PAGENO}"),
                                                  QStringLiteral(" of "), QStringLiteral("$D{PAGETOTAL}") });
    }
    word.moveToEnd();
    word.seekMainDocument();

    word.updateTableOfContents();
    word.setVisible(true);
    const bool saved = word.saveAs();
    word.discard();
    return saved;
}

#endif // REPORTBUILDER_H
