#ifndef OUTPUTFILE_H
#define OUTPUTFILE_H

#include <QtCore/QByteArray>
#include <QtCore/QString>

class QSaveFile;

namespace VEL_Report {

// Every file the library writes replaces its target only once all of it is
// written: the bytes go to a temporary file beside the target, which is
// renamed over it when every write and the final flush succeeded; otherwise
// the target stays as it was. Where the directory allows no temporary file
// but the target itself is writable, the target is written in place (a
// failed write then still answers false). Errors are the reason only; the
// caller names the path.

// Opens file for writing.
bool openOutputFile(QSaveFile *file, QString *error);
// Flushes the file and replaces the target with it; false, and the target
// left as it was, when any write or the flush failed.
bool commitOutputFile(QSaveFile *file, QString *error);
// Writes bytes as the whole content of path.
bool writeOutputFile(const QString &path, const QByteArray &bytes, QString *error);

} // namespace VEL_Report

#endif // OUTPUTFILE_H
