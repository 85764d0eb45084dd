// Record buffers of arbitrary bytes through CreateReport_64 with a small fixed
// template. The first bytes choose the table count, the tables' names and how
// the records divide among them; the rest are the records, so the counts never
// claim more bytes than the input holds. The call must neither crash nor leak.
// With VELREPORT_FUZZ_APPLICATION=per-call every call makes its own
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

QTemporaryDir *directory = nullptr;
QByteArray templatePath;
QByteArray outputBase;

// One record through a whole call.
void warmUp()
{
    FieldRecord record = {};
    std::strcpy(record.fields[0], "warm-up");
    const int counts[] = {1};
    const char *names[] = {recordTableNames[0]};
    CreateReport_64(&record, counts, names, 1, templatePath.constData(), outputBase.constData(), 0);
    QFile::remove(QFile::decodeName(outputBase) + QStringLiteral(".pdf"));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QTemporaryDir dir;
    directory = &dir;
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
    // Byte 0: the table count (1 to 4) in its low bits, the export type in
    // its top bit. One byte per table: its name in the low two bits, its share
    // of the records above; a share with the top bit set gives a count of 0
    // or less.
    if (size < 1)
        return 0;
    const int tableCount = 1 + (data[0] & 3);
    const int exportType = (data[0] & 0x80) ? 1 : 0;
    const size_t header = 1 + size_t(tableCount);
    if (size < header)
        return 0;
    const uint8_t *records = data + header;
    int available = int((size - header) / VELREPORT_FIELD_RECORD_SIZE);

    std::vector<int> counts(size_t(tableCount), 0);
    std::vector<const char *> tableNames(size_t(tableCount), nullptr);
    for (int i = 0; i < tableCount; ++i) {
        const uint8_t byte = data[1 + i];
        tableNames[size_t(i)] = recordTableNames[byte & 3];
        const int share = (byte >> 2) & 0x1F;
        if (byte & 0x80) {
            counts[size_t(i)] = -share;
            continue;
        }
        const int count = i + 1 == tableCount ? available : qMin(available, share);
        counts[size_t(i)] = count;
        available -= count;
    }
    // Copied, so a read past the records' end is caught.
    std::vector<char> buffer(records, data + size);
    CreateReport_64(buffer.empty() ? "" : buffer.data(), counts.data(), tableNames.data(), tableCount,
                    templatePath.constData(), outputBase.constData(), exportType);
    QFile::remove(QFile::decodeName(outputBase) + QStringLiteral(".pdf"));
    return 0;
}
