#ifndef VELREPORT_BASEFORMAT_H
#define VELREPORT_BASEFORMAT_H

#include "velreportglobal.h"

#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QPen>

namespace VEL_Report {

// Format records of the outside report model: plain data a host fills and
// owns. Each kind of band or item carries the record of its own class; the
// adapter tells them apart by their run-time type. Defaults are those of a
// new report object, so an untouched record maps to a default object.
class VELREPORT_EXPORT BaseFormat
{
public:
    virtual ~BaseFormat();
};

// Margins of a band in whole percent of the page; the separator pen is read
// for the page header and page footer only.
class VELREPORT_EXPORT BandFormat : public BaseFormat
{
public:
    ~BandFormat() override;

    int marginLeft = 0;
    int marginTop = 0;
    int marginBottom = 0;
    int marginRight = 0;
    QPen separatorPen = QPen(Qt::NoPen);
};

// A fixed or dynamic table. The entries from transpose to table border type
// are read for dynamic tables only.
class VELREPORT_EXPORT TableFormat : public BaseFormat
{
public:
    ~TableFormat() override;

    bool newPage = false;
    // Indents in whole percent of the page content width.
    int marginLeft = 0;
    int marginRight = 0;
    int orientation = 0;
    int rowCount = 0;
    int columnCount = 0;
    bool transpose = false;
    bool showNoRecord = true;
    bool columnShow = true;
    // The data table whose records a dynamic table shows.
    QString tableName;
    int breakType = 0;
    int tableBorderType = 0;
    // Column key to width in percent of the table width; truncated to whole
    // percent, a column without an entry gets 0.
    QMap<int, double> widths;
};

class VELREPORT_EXPORT CellFormat : public BaseFormat
{
public:
    ~CellFormat() override;

    int rowIndex = 0;
    int columnIndex = 0;
    int rowSpan = 1;
    int columnSpan = 1;
    bool dynamic = false;
    bool transposedRow = false;
    bool group = false;
    // Set on a cell, these mark the cell's column.
    bool breakRow = false;
    bool columnRepeatBreak = false;
    double padding = 0.0;
    // VELFrame bits.
    int cellFrame = 15;
    // Qt::Alignment flags.
    int alignment = int(Qt::AlignCenter);
};

class VELREPORT_EXPORT ParagraphFormat : public BaseFormat
{
public:
    ~ParagraphFormat() override;

    // Heading level; 0 is no heading.
    int grade = 0;
    // First-line indent in blanks.
    int firstIndent = 0;
    // Qt::Alignment flags.
    int alignment = int(Qt::AlignCenter);
    QFont font;
    bool showGrade = false;
    double lineSpace = 0.0;
    double distanceBefore = 0.0;
    double distanceAfter = 0.0;
};

class VELREPORT_EXPORT TextFormat : public BaseFormat
{
public:
    ~TextFormat() override;

    bool group = false;
    // 128 normal, 32 superscript, 64 subscript.
    int charFormat = 128;
    int spaceFlag = 0;
    double angle = 0.0;
    QPen borderPen;
    QFont font;
    QColor textColor;
    // -1 cut, 0 by letter, 1 by word.
    int wrapFlag = -1;
};

class VELREPORT_EXPORT ImageFormat : public BaseFormat
{
public:
    ~ImageFormat() override;

    // The picture's natural size in its own pixels, truncated to whole pixels;
    // a height of 0 or less has the size measured from the file instead.
    double height = 0.0;
    double width = 0.0;
    double opacity = 0.0;
    int widthMode = 0;
    int heightMode = 0;
    double angle = 0.0;
};

} // namespace VEL_Report

#endif // VELREPORT_BASEFORMAT_H
