#include "outputfile.h"

#include <QtCore/QSaveFile>

namespace VEL_Report {

bool openOutputFile(QSaveFile *file, QString *error)
{
    file->setDirectWriteFallback(true);
    if (file->open(QIODevice::WriteOnly))
        return true;
    *error = file->errorString();
    return false;
}

bool commitOutputFile(QSaveFile *file, QString *error)
{
    // Buffered bytes fail only when they are flushed, and QSaveFile::commit
    // does not look at that: flush first. A failed write stops every later
    // one, so its error still stands here.
    if (!file->flush() || file->error() != QFileDevice::NoError) {
        *error = file->errorString();
        file->cancelWriting();
        return false;
    }
    if (!file->commit()) {
        *error = file->error() != QFileDevice::NoError ? file->errorString() : QStringLiteral("a write failed");
        return false;
    }
    return true;
}

bool writeOutputFile(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    if (!openOutputFile(&file, error))
        return false;
    if (file.write(bytes) != bytes.size()) {
        *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    return commitOutputFile(&file, error);
}

} // namespace VEL_Report
