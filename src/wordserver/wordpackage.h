#ifndef WORDPACKAGE_H
#define WORDPACKAGE_H

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace VEL_Report {

class WordDocument;

// A document as the bytes of a WordprocessingML package, and those bytes
// written under the exact name given, through a temporary file, so a failed
// save leaves an existing file intact.
class WordPackage
{
public:
    static bool build(const WordDocument &document, QByteArray *archive, QString *error);
    static bool save(const QByteArray &archive, const QString &fileName, QString *error);
};

} // namespace VEL_Report

#endif // WORDPACKAGE_H
