#ifndef VELEXPORTWORD_H
#define VELEXPORTWORD_H

#include "velexportinterface.h"

#include <functional>

class QWord;

namespace VEL_Report {

class AutomationObject;
class VELExportWORDPrivate;
class VELRenderGrid;
class VELRenderTableCell;
class TextFragment;
class WordTableFormat;

// Writes a report as a word-processor document through a QWord connection:
// page set-up, an empty or cover first section, the directory section (title
// and the word processor's own table of contents), the content section with
// page header, footer and watermark picture. The word processor lays out the
// pages; the render tables become Word tables and heading paragraphs.
class VELExportWORD : public VELExportInterface
{
    Q_OBJECT

public:
    explicit VELExportWORD(QObject *parent = nullptr);
    explicit VELExportWORD(VELReport *report, QObject *parent = nullptr);
    ~VELExportWORD() override;

    QString typeName() const override;
    VELExportInterface *create(QObject *parent) const override;
    VELExportInterface *copy(bool withChildren, bool topLevel) const override;
    void setValue(const QString &value, int index) override;
    // Builds the document and saves it at path; false when the document
    // cannot be created or the file was not saved.
    bool exportFile(const QString &path) override;
    VELExportInterface *createDetached() const override;

    QWord *word() const;

    // Document flow
    bool openDocument(const QString &path);
    void writeDocument();
    void writeCover();
    void writeContent();
    void writeDirectory();
    void writeWatermark();
    void writeHeader();
    void writeFooter();
    void writeRenderTables(const QList<VELRenderTable *> &tables);
    void writeRenderTable(VELRenderTable *table);
    void writeDirectoryTables(const QList<VELRenderTable *> &tables);
    // The content's page numbers restart at 1 in its first section.
    void numberContentPages();

    // Tables
    void writeGrid(VELRenderGrid *grid);
    void writeHeadingParagraph(const VELRenderTableCell *cell);
    void writeDynamicTable(VELRenderTable *table);
    void writeGridPiece(VELRenderTable *table, int piece);
    void writeWordTable(VELRenderGrid *head, VELRenderGrid *body, VELRenderGrid *tail);
    void prepareTableFormat(AutomationObject *table, const VELRenderGrid *grid, WordTableFormat &format);
    static double firstRowHeight(const VELRenderGrid *grid, int &row);
    static double firstColumnWidth(const VELRenderGrid *grid);
    void writeGridCells(AutomationObject *table, VELRenderGrid *grid, int rowOffset, const VELRenderGrid *other,
                        WordTableFormat &format);
    static int borderFromAbove(const VELRenderGrid *grid, int rowOffset, const VELRenderGrid *other, int row,
                               int column);
    static int borderFromBelow(const VELRenderGrid *grid, int rowOffset, const VELRenderGrid *other, int row,
                               int column);
    static int borderFromLeft(const VELRenderGrid *grid, int rowOffset, const VELRenderGrid *other, int row,
                              int column);
    static int borderFromRight(const VELRenderGrid *grid, int rowOffset, const VELRenderGrid *other, int row,
                               int column);
    void writeCellRange(AutomationObject *table, const VELRenderTableCell *cell, int row, int column,
                        WordTableFormat &format);
    void writeTailRows(VELRenderGrid *tail, int rowsAbove);
    void writeCellSelection(const VELRenderTableCell *cell, int row, int column);
    void applyMergesAndBorders(AutomationObject *table, WordTableFormat &format);

private:
    // The file a picture fragment is inserted from (vector pictures drawn at their size).
    QString pictureFile(const TextFragment &picture);
    // Layout pixels from the left page margin, in points: where the word
    // processor measures indents from.
    double indentPoints(double x) const;
    // A table of rows x columns at the insertion point: what one addition
    // takes, the further rows added below it in steps. False when the table
    // lacks rows then.
    bool insertWordTable(int rows, int columns);
    // Grids wider than one table takes, written as consecutive tables of
    // their column pieces, each with its title rows.
    void writeColumnPieces(VELRenderGrid *head, VELRenderGrid *body, VELRenderGrid *tail);
    void writeGridPieces(VELRenderGrid *grid);
    // Calls write (first column, column count) for each piece of the grid's
    // columns that one table takes, with a paragraph between the tables.
    void writeInColumnPieces(const VELRenderGrid *grid, const std::function<void(int, int)> &write);
    // Notes a table that cannot be written: a log line naming it, and the
    // export's answer becomes failure.
    void tableLeftOut(const QString &reason);
    // The report's content margins, on every section.
    void setPageMargins();
    // The orientation of the section at the insertion point, with the margins.
    void setSectionOrientation(int orientation);
    // Writes the tables from the insertion point on, each in a section of its
    // orientation, as on the report's pages: a change of orientation starts a
    // section (on a new page). Answers the number of sections it started.
    int writeInSections(const QList<VELRenderTable *> &tables);
    void keepOwnWidths(AutomationObject *table, const VELRenderGrid *grid, int row, int wordRow);

    Q_DECLARE_PRIVATE(VELExportWORD)
};

} // namespace VEL_Report

#endif // VELEXPORTWORD_H
