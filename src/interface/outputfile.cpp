#include "outputfile.h"

namespace VEL_Report {

qint64 OutputFile::writeData(const char *data, qint64 length)
{
    qint64 written = 0;
    while (written < length) {
        const qint64 step = QSaveFile::writeData(data + written, length - written);
        if (step <= 0) {
            m_writeFailed = true;
            return -1;
        }
        written += step;
    }
    return written;
}

bool openOutputFile(OutputFile *file, QString *error)
{
    file->setDirectWriteFallback(true);
    if (file->open(QIODevice::WriteOnly))
        return true;
    *error = file->errorString();
    return false;
}

bool commitOutputFile(OutputFile *file, QString *error)
{
    // Buffered bytes fail only when they are flushed, and QSaveFile::commit
    // does not look at that: flush first. A failed write stops every later
    // one, so its error still stands here.
    if (!file->flush() || file->error() != QFileDevice::NoError || file->writeFailed()) {
        *error = file->error() != QFileDevice::NoError ? file->errorString() : QStringLiteral("a write failed");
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
    OutputFile file(path);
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
