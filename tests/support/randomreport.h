#ifndef RANDOMREPORT_H
#define RANDOMREPORT_H

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

namespace VEL_Report {
class VELRenderTableCell;
class VELReport;
} // namespace VEL_Report

namespace TestSupport {

// The words of one text of a random report, in the order a reader meets them:
// a cell of a fixed table, a title or bottom cell of a dynamic table, or a
// content column whose records follow one another.
struct RandomStream
{
    enum Kind { FixedCell, TitleCell, ContentColumn, BottomCell, HeaderCell, PageNumberCell, FooterCell };

    // Whole copies a reader finds of the stream's words: an exact number,
    // or one of these.
    enum Copies {
        AnyCopies = -1, // one or more: title rows repeat on the pages their records reach
        PerPage = -2,   // one on every content page: the page header and footer
    };

    Kind kind = FixedCell;
    QString where;           // "table 2 (dynamic), content column 3"
    QStringList words;       // every word, each one unique in the report
    QList<int> recordStarts; // the index of each record's first word (content columns)
    int copies = 1;
    int orientation = 0;     // of the pages its cells stand on
};

// A random report built through the model classes from a seed: fixed tables
// with row and column spans; dynamic tables of every break type with marked
// or automatic column breaks, repeated columns, sub-tables and bottom rows;
// portrait and landscape tables (set, or switched because the columns are
// too wide), new pages, paddings, line spacing, 20 to 60 pixel fonts, every
// wrap mode and 0 to 500 words per cell, with line ends of every kind ("\r\n",
// "\n", "\r") between some; on some a "Page N of M" page header, on some a
// page footer whose area may start anywhere above its text.
//
// Every word is a short code unique in the report ("K3bq"), so that a reader
// can tell each one apart. All texts of one stream are drawn in one colour of
// their own, a near black, so that every laid-out piece of text names its
// stream (streamOfCell).
//
// The records are registered in the data registry for the report's lifetime:
// one random report at a time. A change to what the generator draws, or in
// which order, changes the report of every seed: the seeds tests name were
// chosen for the generator as it stands.
class RandomReport
{
public:
    explicit RandomReport(quint32 seed);
    ~RandomReport();

    quint32 seed() const;
    // The report, not exported yet; it serves one export.
    VEL_Report::VELReport *report() const;
    const QList<RandomStream> &streams() const;
    // The index of the stream a laid-out cell shows, by the colour of its
    // texts (blank ones too: a cell of no words has one), or -1.
    static int streamOfCell(const VEL_Report::VELRenderTableCell *cell);
    // One line per table saying how it is made.
    QStringList shape() const;
    // Writes the template with VELReportCore::saveReport (before the export:
    // the export changes the report); false when it cannot be written.
    bool saveTemplate(const QString &path) const;
    // The records, one a line: the table name, then the fields a to z,
    // separated by tabs, a carriage return written as \r and a line
    // feed as \n.
    QByteArray recordsText() const;

private:
    struct Data;
    friend class RandomReportBuilder;
    std::unique_ptr<Data> d;
};

} // namespace TestSupport

#endif // RANDOMREPORT_H
