#ifndef VALUEREPORT_H
#define VALUEREPORT_H

#include "bindingfixtures.h"
#include "pdfreadback.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

namespace VEL_Report {
class VELBandContent;
class VELBaseItemInterface;
class VELCell;
} // namespace VEL_Report

// Record values in every kind of table cell, and what a reader finds of them.
namespace TestSupport {

// A cell of the column at (row, col) holding one text, its letters of the
// pixel size wrapped letter by letter so that nothing of a value is cut off;
// the text is bound under the conditions of its table.
VEL_Report::VELCell *addValueCell(VEL_Report::VELBaseItemInterface *column, int row, int col, const QString &text,
                                  int pixelSize = 30);

// The kinds of cell a record value reaches, each a word of letters: a fixed
// table's cell ("fixed") and numbered heading ("heading"); a dynamic table's
// title, record and bottom cells ("title", "record", "bottom") and its
// sub-table's record cell ("subtable"); a table group's cell ("group"); a
// cross-tab's row key, key and value cells ("rowkey", "key", "value"); a
// transposed table's record cell ("turned").
QStringList valueCellKinds();

// Adds to the content band tables of every kind, in that order; the cell of
// kind k shows the record value valueOf(k). The registry holds the records.
void addValueTables(VEL_Report::VELBandContent *content, BindingFixtures::Registry &registry,
                    const std::function<QString(const QString &kind)> &valueOf);

// The two words of kind's value in the line-end cases: kind + "Top" and kind + "End".
QStringList valueLineWords(const QString &kind);

// What is wrong with the lines of the values in a PDF, one line a problem:
// each kind's two words must each stand once, the second on a line below
// the first, in the same cell. Empty when every value shows its two lines.
QStringList valueLineProblems(const PdfDocument &pdf);

// The texts python-docx reads from a document's table cells and body
// paragraphs, in document order.
QStringList docxTexts(const QJsonDocument &docx);

// The words of every page, in page order.
QStringList pdfWords(const PdfDocument &pdf);

} // namespace TestSupport

#endif // VALUEREPORT_H
