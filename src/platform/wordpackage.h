#ifndef WORDPACKAGE_H
#define WORDPACKAGE_H

#include <QtCore/QString>

namespace VEL_Report {

class WordDocument;

// Writes a document as a WordprocessingML package under the exact name given,
// through a temporary file, so a failed save leaves an existing file intact.
class WordPackage
{
public:
    static bool save(const WordDocument &document, const QString &fileName, QString *error);
};

} // namespace VEL_Report

#endif // WORDPACKAGE_H
