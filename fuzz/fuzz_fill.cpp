// Chunk buffers of arbitrary bytes through Fill, one to four tables of them,
// then, when the first byte says so, an export with ExportReport_64, and
// always Clear. Each table's chunks are copied into a buffer of exactly their
// size, so a read past the last chunk is caught; nothing may crash or leak.
// With VELREPORT_FUZZ_APPLICATION=per-call every export makes its own
// application object, as in a host without one (fuzzsupport.h).

#include "fuzzrecordtemplate.h"
#include "fuzzsupport.h"
#include "interface/velreportc.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using FuzzSupport::recordTableNames;
using FuzzSupport::recordTemplate;

QByteArray templatePath;
QByteArray outputBase;

// One chunk through Fill and a whole export.
void warmUp()
{
    ChunkRecord chunk = {};
    std::memcpy(chunk.text, "n000000007warm-up", 17);
    Fill(&chunk, 1, recordTableNames[0]);
    const char *const templates[] = {templatePath.constData()};
    ExportReport_64(templates, 1, outputBase.constData(), 0);
    QFile::remove(QFile::decodeName(outputBase) + QStringLiteral(".pdf"));
    Clear();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QTemporaryDir dir;
    templatePath = QFile::encodeName(dir.filePath(QStringLiteral("template.xml")));
    outputBase = QFile::encodeName(dir.filePath(QStringLiteral("out")));
    QFile file(QFile::decodeName(templatePath));
    if (!file.open(QIODevice::WriteOnly) || file.write(recordTemplate) != qint64(sizeof recordTemplate - 1))
        abort();
    file.close();
    FuzzSupport::startCalls(argc, argv, warmUp);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Byte 0: the table count (1 to 4) in its low bits, an export in its top
    // bit. One byte per table: its name in the low two bits, its share of the
    // chunks above (the last table takes the rest); a share with the top bit
    // set passes a count of 0 or less. The rest are the chunks.
    if (size < 1)
        return 0;
    const int tableCount = 1 + (data[0] & 3);
    const bool exportAfter = (data[0] & 0x80) != 0;
    const size_t header = 1 + size_t(tableCount);
    if (size < header)
        return 0;
    const uint8_t *chunks = data + header;
    int available = int((size - header) / VELREPORT_CHUNK_RECORD_SIZE);

    for (int i = 0; i < tableCount; ++i) {
        const uint8_t byte = data[1 + i];
        const int share = (byte >> 2) & 0x1F;
        int count = (byte & 0x80) ? -share : (i + 1 == tableCount ? available : qMin(available, share));
        std::vector<ChunkRecord> buffer(size_t(qMax(count, 0)));
        if (count > 0) {
            std::memcpy(buffer.data(), chunks, size_t(count) * VELREPORT_CHUNK_RECORD_SIZE);
            chunks += size_t(count) * VELREPORT_CHUNK_RECORD_SIZE;
            available -= count;
        }
        Fill(buffer.empty() ? nullptr : buffer.data(), count, recordTableNames[byte & 3]);
    }
    if (exportAfter) {
        const char *const templates[] = {templatePath.constData()};
        ExportReport_64(templates, 1, outputBase.constData(), 0);
        QFile::remove(QFile::decodeName(outputBase) + QStringLiteral(".pdf"));
    }
    Clear();
    return 0;
}
