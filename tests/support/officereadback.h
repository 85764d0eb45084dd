#ifndef OFFICEREADBACK_H
#define OFFICEREADBACK_H

// Word documents read back as a user sees them: converted by LibreOffice
// headless (a profile of its own) and read with python-docx.

#include <QtCore/QJsonDocument>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace OfficeReadback {

// True when soffice can be run here.
bool haveOffice();
// True when python3 with python-docx can be run here.
bool havePythonDocx();
// Converts document into outDir with the filter ("pdf", "txt:Text (encoded):UTF8");
// the converted file's path, or empty when the conversion failed.
QString convert(const QString &document, const QString &filter, const QString &extension, const QString &outDir);
// The document's text as LibreOffice writes it out as plain text.
QString plainText(const QString &document, const QString &outDir);
// What python-docx reads: sections, headers, footers, tables, paragraphs.
QJsonDocument readDocx(const QString &document);
// The texts of the tables python-docx reads ("tables": rows of texts), quick
// for large tables.
QJsonDocument readDocxTableTexts(const QString &document);

} // namespace OfficeReadback

#endif // OFFICEREADBACK_H
