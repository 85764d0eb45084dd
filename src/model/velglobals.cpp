#include "velglobals.h"

#include "directorynode.h"
#include "directorytree.h"

#include <QtCore/QMetaType>
#include <QtCore/QObject>

namespace VEL_Report {

namespace {

// A property of a flags type (`align`) reads as an int until something in
// the process registers the type with the meta-type system, and as that type,
// which converts to nothing, after. Registering it with its conversions when
// the library is loaded makes it read the same whatever ran before.
void registerValueTypes()
{
    qRegisterMetaType<Qt::Alignment>();
    if (!QMetaType::hasRegisteredConverterFunction<Qt::Alignment, int>())
        QMetaType::registerConverter<Qt::Alignment, int>([](Qt::Alignment value) { return int(value); });
    if (!QMetaType::hasRegisteredConverterFunction<Qt::Alignment, QString>())
        QMetaType::registerConverter<Qt::Alignment, QString>(
            [](Qt::Alignment value) { return QString::number(int(value)); });
}
Q_CONSTRUCTOR_FUNCTION(registerValueTypes)

} // namespace

DataRegistry dataRegistry;
QSet<QObject *> filledRecords;

RecordLookup *recordLookup = nullptr;

QSet<QString> reportedMissingPictures;

QHash<int, int> headingCounters;
QHash<int, DirectoryNode *> lastHeadingNode;

DirectoryNode *directoryRoot = nullptr;
DirectoryTree *directoryTree = nullptr;

void startDirectoryTree()
{
    releaseDirectoryTree();
    directoryRoot = new DirectoryNode(QStringLiteral("root"));
    directoryTree = new DirectoryTree(directoryRoot);
    headingCounters.clear();
    lastHeadingNode.clear();
}

void releaseDirectoryTree()
{
    // The last headings point into the tree: forget them with it.
    lastHeadingNode.clear();
    delete directoryTree;
    directoryTree = nullptr;
    directoryRoot = nullptr;
}

} // namespace VEL_Report
