#ifndef QWORD_H
#define QWORD_H

#include "wordtableformat.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtGui/QColor>

namespace VEL_Report {
// Only pointers to this type appear here, so a forward declaration is enough. Code that deletes a
// returned object must include the full definition, or its destructor may not run.
class AutomationObject;
}

// The connection to the word processor: starts its automation server, holds
// one document and forwards every operation at once to the server's object
// model. Each operation obtains its root object afresh, stops at the first
// missing object and releases what it obtained, except objects it hands back,
// which the caller deletes.
class QWord : public QObject
{
    Q_OBJECT

public:
    using AutomationObject = VEL_Report::AutomationObject;
    using WordTableFormat = VEL_Report::WordTableFormat;

    // parent is accepted for the callers' sake; the application object is
    // owned by this QWord.
    explicit QWord(QObject *parent = nullptr);
    ~QWord() override;

    // Connection and document
    bool createNewWord(const QString &filePath);
    bool createNewWordWithDialog(const QString &startDirectory);
    bool openTemplate(const QString &templatePath, bool visible);
    bool open(bool visible);
    bool isOpen() const;
    void close();
    QString lastError() const;
    // True when a person can answer a modal box: in a widget application on
    // a real display, asked from the application's own thread. Where nobody
    // can, the message goes to the log instead.
    static bool canAskUser();

    void save();
    // Saves under the file name given at the start; true when the document
    // was written. A failed save is not tried again on close.
    bool saveAs();
    // Forgets the file name: closing saves nothing, and a file of that name
    // stays as it is.
    void discard();
    void setVisible(bool visible);
    void setPageMargins(float top, float bottom, float left, float right);
    void setHeaderFooterDistance(float header, float footer);
    void setPageOrientation(int orientation);
    void setViewType(int viewType);
    void setSpellingChecks(bool on);
    void insertSectionBreak();
    void goToSection(int section);
    void moveToEnd();
    void moveToLineEnd();
    void moveDown();
    void moveRight();

    // Text, fonts and paragraphs at the insertion point
    void typeText(const QString &text);
    void typeParagraph();
    // A line break within the paragraph (a manual line break).
    void insertLineBreak();
    void typeBackspace();
    void insertNewPage();
    AutomationObject *typeParagraphRange();
    void setFontSize(int size);
    void setFontName(const QString &family);
    void setFontBold(bool bold);
    void setFontColor(const QColor &color);
    void setFontItalic(bool italic);
    void setSuperscript(bool on);
    void setSubscript(bool on);
    void setTinyParagraph();
    void setLineSpacingAtLeast(float spacing);
    void setLeftIndentTen();
    void clearParagraphBorders();
    void setSelectionBorders(int flags);
    // The alignment of the paragraphs at the insertion point, by the codes of
    // setParagraphAlignment.
    void setSelectionParagraphAlignment(int alignment);
    QString selectionText();
    void setSelectionRange(int start, int end);

    // Ranges the caller holds
    void setParagraphAlignment(AutomationObject *range, int alignment);
    AutomationObject *setRangeText(AutomationObject *range, const QString &text, int append);
    void setRangeFontSize(AutomationObject *range, int size);
    void setRangeSuperscript(AutomationObject *range, bool on);
    void setRangeSubscript(AutomationObject *range, bool on);
    void setRangeBold(AutomationObject *range, bool bold);
    void setRangeFontName(AutomationObject *range, const QString &family);
    void setRangeFontColor(AutomationObject *range, const QColor &color);
    void setRangeItalic(AutomationObject *range, bool italic);
    void insertRangePicture(AutomationObject *range, const QString &path, int height, int width);
    // A picture after what the range holds, before its last character (a
    // cell's end mark), as texts are appended.
    void appendRangePicture(AutomationObject *range, const QString &path, int height, int width);
    // The range's paragraphs in the heading style of the level (1 and up),
    // kept free to break across pages like the text around them.
    void setRangeHeadingStyle(AutomationObject *range, int level);

    // Headers, footers, fields, styles and the table of contents
    void seekHeader();
    void seekFooter();
    void seekMainDocument();
    void prepareHeaderFooter();
    // The section at the insertion point counts its pages from 1, in Arabic
    // digits, whether or not it has a header or footer of its own.
    void restartPageNumbering();
    void insertFooterPageNumbers();
    void insertHeaderPicture(const QString &path, int height, int width);
    // Kinds of page field: the page number; the number of the page that
    // markContentEnd marked, which is the number of content pages where the
    // content's page numbers start at 1; any other kind the document's number
    // of pages.
    enum PageFieldKind { PageNumberField = 1, PageCountField = 2, ContentPageTotalField = 3 };
    AutomationObject *insertPageField(AutomationObject *range, int kind);
    // A page field at the insertion point, for text typed where no range is at hand.
    void insertPageFieldAtInsertionPoint(int kind);
    // A picture at the insertion point, for text typed where no range is at hand.
    void insertPictureAtInsertionPoint(const QString &path, int height, int width);
    // Marks the insertion point as the end of the content (a bookmark), for
    // the content's page total.
    void markContentEnd();
    void setHeadingStyle(int level, int leftIndent);
    void setBuiltinStyle(int styleNumber, double indent, const QString &family, int size, bool bold);
    void setTocStyles(int firstLevel, double indent, const QString &family, int size, bool bold);
    void insertTableOfContents();
    void updateTableOfContents();

    // Tables
    void insertTable(int rows, int columns);
    AutomationObject *currentTable();
    void setTableSizes(AutomationObject *table, double leftIndent, double height, double width);
    void setColumnWidth(AutomationObject *table, int column, double width);
    void setRowHeight(AutomationObject *table, int row, double height);
    // Height precedes the indent here, while setTableSizes() takes the indent first; both are
    // double, so a swap still compiles.
    void setRowHeightAndIndent(int row, double height, double leftIndent);
    void setHeadingRow(int row);
    // Takes two corner cells, not spans: a range at row 2, column 3 spanning 2 rows and 3 columns
    // ends at row 3, column 5. Word renumbers the cells to the right of a merge within a row, so
    // later column numbers shift.
    void mergeCells(int row1, int column1, int row2, int column2);
    void setBorders(AutomationObject *target, int flags);
    void setCellPadding(int top, int bottom, int left, int right);
    void setVerticalAlignment(AutomationObject *target, int code);
    // The format cannot be copied, hence the reference. Its border bits add up: 15 asks for the
    // four outer lines, 63 for the inner ones too. Locate merges by row and column, not key(),
    // which keeps eight bits of each and gives rows 1 and 257 the same value.
    void applyTableFormat(AutomationObject *table, const WordTableFormat &format);
    void applyFont(AutomationObject *font, const WordTableFormat &format);
    void insertGridTable(int index, int rows, int columns);
    void addGridTableAt(int index, int rows, int columns);
    void setTableAutoFitBehavior(int behavior);
    void selectTable();
    void selectRow(int row);
    void insertRowsBelow(int count);
    int tableCount();
    void documentRangeBounds(int *firstRow, int *firstColumn, int *lastRow, int *lastColumn);

    // Cells
    AutomationObject *selectCell(int row, int column);
    AutomationObject *cellRange(AutomationObject *table, int row, int column);
    void setCellVerticalAlignment(int row, int column, int code);
    void insertCellPicture(int row, int column, const QString &path, int height, int width);
    void setCellText(int row, int column, const QString &text);
    void setCellBold(int row, int column, bool bold);
    void setCellFontSize(int row, int column, int size);
    void setCellPictureSize(int row, int column, int height, int width);
    void setCellWidth(int row, int column, int width);
    void setCellHeight(int row, int column, int height);
    // An invalid QVariant also converts to an empty string, so test isValid() where the difference
    // matters.
    QVariant cellText(int row, int column);
    void deleteColumn(int column);
    void setColumnHight(int column, int value);
    // The table number comes first in these At forms, before row and column.
    void setTableColumnWidthAt(int table, int column, int width);
    void setTableColumnHightAt(int table, int column, int value);
    void setTableCellTextAt(int table, int row, int column, const QString &text);
    void insertTableCellPictureAt(int table, int row, int column, const QString &path, int height, int width);
    void setTableCellBoldAt(int table, int row, int column, bool bold);
    void setTableCellFontSizeAt(int table, int row, int column, int size);
    void insertTableRowsAt(int table, int row, int count);
    void setTableRowAlignment(int row, int code);

private:
    bool startDocument();
    AutomationObject *selection() const;
    AutomationObject *documentTables() const;
    void seekView(const QString &view);
    void setGridStyleAndBorders(AutomationObject *table);
    static void setPictureSize(AutomationObject *picture, int height, int width);
    static void numberPagesFromOne(AutomationObject *numbers);
    static void addPageField(AutomationObject *fields, AutomationObject *point, int kind);
    static void informUser(const QString &title, const QString &text);

    // Null until assigned, so code can test for a connection before using it.
    AutomationObject *app = nullptr;
    AutomationObject *documents = nullptr;
    AutomationObject *activeDocument = nullptr;
    QString fileName;
    QString errorText;
    // Shares its name with the parameter of openTemplate(); a definition that keeps that parameter
    // name must write this->templatePath to reach the field.
    QString templatePath;
    bool opened = false;
};

#endif // QWORD_H
