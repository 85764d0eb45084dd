#ifndef RANDOMREPORTCHECK_H
#define RANDOMREPORTCHECK_H

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace TestSupport {

class RandomReport;

// One thing a reader of an exported random report finds wrong.
struct ReadingFault
{
    enum Kind {
        Unreadable,       // no PDF, or pages missing or of the wrong size or orientation
        WordsLost,        // a word given is not found as often as given
        WordsDuplicated,  // a word is found more often than given
        WordsOutOfOrder,  // the words of a cell or column are found in another order
        LineNotWhole,     // a laid-out line is not found whole where it is painted
        LineOutsideCell,  // a laid-out line is painted outside its cell's frame
        TextOutsideCells, // text lies in no cell, or in a cell that holds none
        CellOutsideBand,  // a cell reaches above or below its page's band
        CellPastEdge,     // a cell reaches past the content's left or right edge
        CellsOverlap,
        PageNumberWrong,  // a "Page N of M" cell does not read its page and the page count
        WrongOrientation, // a table's cells stand on pages of the other orientation
    };

    Kind kind;
    // The laid-out pages already show the fault: it is none of painting's.
    bool inLayout = false;
    QString text;
};

QString faultKindName(ReadingFault::Kind kind);

// Reads the PDF of an exported random report as a reader would and holds it
// against the streams the report was made of and the pages it was laid out
// on: every word found exactly as often as given (title rows once per page
// they stand on, repeated columns once per column piece) and in order within
// its cell or column; every laid-out line inside its cell and found whole in
// its place; no cell
// outside its page's band or the content's edges, none over another; each
// "Page N of M" reading its page and the page count; a table's cells on
// pages of its orientation. At most faultsPerKind faults of each kind are given.
QList<ReadingFault> readExportedReport(const RandomReport &report, const QString &pdfPath, int faultsPerKind = 3);

// The faults one a line, the first of each kind, for a failure message.
QStringList faultLines(const QList<ReadingFault> &faults);

} // namespace TestSupport

#endif // RANDOMREPORTCHECK_H
