#ifndef WORDTABLEFORMAT_H
#define WORDTABLEFORMAT_H


#include <QtCore/QList>
#include <QtCore/QString>
#include <QtGui/QColor>

namespace VEL_Report {

// A merged cell range of a Word table. Row and column are the 1-based numbers
// of its first cell, kept whole; key() packs their low eight bits the way
// readers of the packed form expect.
class WordMergeRange
{
public:
    WordMergeRange() = default;
    WordMergeRange(int row, int column, int rowSpan, int colSpan, int borderFlags, int alignment)
        : row(row), column(column), rowSpan(rowSpan), colSpan(colSpan), borderFlags(borderFlags),
          alignment(alignment) {}

    int key() const { return ((row & 255) << 16) | (column & 255); }

    int row = 0;
    int column = 0;
    int rowSpan = 1;
    int colSpan = 1;
    int borderFlags = 0;
    int alignment = 0;
};

// How the Word exporter wants one table formatted; filled once per table and
// read by QWord. Border bits: 1 left, 2 right, 4 top, 8 bottom give single
// lines; 16 keeps the inner horizontal, 32 the inner vertical lines.
class WordTableFormat
{
public:
    WordTableFormat() = default;
    ~WordTableFormat() = default;

    int borderFlags = 0;
    double rowHeight = 0.0;
    double columnWidth = 0.0;
    int alignment = 0;
    int verticalAlignment = 0;
    int topPadding = 0;
    int bottomPadding = 0;
    int leftPadding = 0;
    int rightPadding = 0;
    int lineSpacing = 0;
    int fontSize = 0;
    bool bold = false;
    bool italic = false;
    QColor color;
    QString fontFamily;
    QList<WordMergeRange> merges;

private:
    Q_DISABLE_COPY(WordTableFormat)
};

} // namespace VEL_Report

#endif // WORDTABLEFORMAT_H
