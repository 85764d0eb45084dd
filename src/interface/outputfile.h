#ifndef OUTPUTFILE_H
#define OUTPUTFILE_H

#include <QtCore/QByteArray>
#include <QtCore/QSaveFile>
#include <QtCore/QString>

namespace VEL_Report {

// The file every writer writes through: a write the system takes only in
// part (a full disk or a file-size limit cuts a large write short without
// an error) is carried on with the rest, which then fails with the system's
// error, so that a short file is never committed.
class OutputFile : public QSaveFile
{
public:
    using QSaveFile::QSaveFile;

    // True once a write failed, also where the system named no error.
    bool writeFailed() const { return m_writeFailed; }

protected:
    qint64 writeData(const char *data, qint64 length) override;

private:
    bool m_writeFailed = false;
};

// Every file the library writes replaces its target only once all of it is
// written: the bytes go to a temporary file beside the target, which is
// renamed over it when every write and the final flush succeeded; otherwise
// the target stays as it was. Where the directory allows no temporary file
// but the target itself is writable, the target is written in place (a
// failed write then still answers false). Errors are the reason only; the
// caller names the path.

// Opens file for writing.
bool openOutputFile(OutputFile *file, QString *error);
// Flushes the file and replaces the target with it; false, and the target
// left as it was, when any write or the flush failed.
bool commitOutputFile(OutputFile *file, QString *error);
// Writes bytes as the whole content of path.
bool writeOutputFile(const QString &path, const QByteArray &bytes, QString *error);

} // namespace VEL_Report

#endif // OUTPUTFILE_H
