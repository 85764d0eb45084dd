#ifndef VELGLOBALS_H
#define VELGLOBALS_H

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>

class QObject;

// The library's process-wide state. It is created empty when the library is
// loaded; the library's entry points (VELReportCore, the C functions) touch
// it only under the library lock (librarylock.h).
// Loading the library also registers Qt::Alignment with the meta-type system,
// with conversions to int and to its number as text, so that the `align`
// property reads alike by name in every process.
namespace VEL_Report {

class DirectoryNode;
class DirectoryTree;
class RecordLookup;

// Table name -> that table's records, in the order they were handed over.
// The registry does not own the records; whoever registers them deletes them.
using DataRegistry = QHash<QString, QList<QObject *>>;
extern DataRegistry dataRegistry;
// The records the library made from a host's chunk buffers (Fill) and has yet
// to delete; the C functions delete them when they drop them from the registry.
extern QSet<QObject *> filledRecords;

// The record look-up of the running binding (the engine's record indexes,
// installed and freed by the binding); null outside binding.
extern RecordLookup *recordLookup;

// The paths of the pictures the running export found missing or unreadable
// and said so, so that each is reported once; emptied as binding starts.
extern QSet<QString> reportedMissingPictures;

// Heading level -> current count at that level.
extern QHash<int, int> headingCounters;
// Heading level -> node of the latest heading of that level in the current
// branch. The nodes belong to directoryTree.
extern QHash<int, DirectoryNode *> lastHeadingNode;

// The directory of the running export; both null outside an export.
extern DirectoryNode *directoryRoot;
extern DirectoryTree *directoryTree;

// Start of data binding: a new tree with a root alone, and empty heading
// tables. A tree still standing from an earlier export is freed first.
void startDirectoryTree();
// End of an export: frees the tree with all its nodes, nulls both pointers
// and forgets the last heading per level. The counters stay.
void releaseDirectoryTree();

} // namespace VEL_Report

#endif // VELGLOBALS_H
