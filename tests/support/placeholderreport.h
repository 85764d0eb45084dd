#ifndef PLACEHOLDERREPORT_H
#define PLACEHOLDERREPORT_H

#include "bindingfixtures.h"

#include <QtCore/QString>

namespace VEL_Report {
class VELBandContent;
} // namespace VEL_Report

// Tables of a few pages whose page placeholders stand in one kind of cell.
namespace TestSupport {

// The template text of every placeholder cell.
QString pagePlaceholderText();

// Adds to the content band a dynamic table of records ("rec1" ...) over
// table t, three columns wide, and puts
// pagePlaceholderText() into the cells named by where: "body" (a record
// column), "title" (a title cell), "sub-table" (a column of a sub-table
// after each record), "bottom" (a bottom cell) or "fixed" (a fixed table
// after the records). The registry holds the records.
void addPlaceholderTables(VEL_Report::VELBandContent *content, BindingFixtures::Registry &registry,
                          const QString &where, int records);

// The test data of the readers of those cells: the columns "where" and
// "everyPage" (a placeholder on every page, else once), one row per kind.
void addPlaceholderRows();

} // namespace TestSupport

#endif // PLACEHOLDERREPORT_H
