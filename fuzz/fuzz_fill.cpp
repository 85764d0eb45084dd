// Chunk buffers of arbitrary bytes through Fill, one to four tables of them
// (readRecordInput), then, when the first byte says so, an export with
// ExportReport_64, and always Clear. Each table's chunks are copied into a
// buffer of exactly their size, so a read past the last chunk is caught;
// nothing may crash or leak.
// With VELREPORT_FUZZ_APPLICATION=per-call every export makes its own
// application object, as in a host without one (fuzzsupport.h).

#include "fuzzrecordtemplate.h"
#include "fuzzsupport.h"
#include "interface/velreportc.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

FuzzSupport::RecordFiles files;

void exportReport()
{
    const char *const templates[] = {files.templatePath.constData()};
    ExportReport_64(templates, 1, files.outputBase.constData(), 0);
    files.removeOutput();
}

// One chunk through Fill and a whole export.
void warmUp()
{
    ChunkRecord chunk = {};
    std::memcpy(chunk.text, "n000000007warm-up", 17);
    Fill(&chunk, 1, FuzzSupport::recordTableNames[0]);
    exportReport();
    Clear();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    files = FuzzSupport::writeRecordTemplate();
    FuzzSupport::startCalls(argc, argv, warmUp);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The top bit of byte 0 asks for an export after the fills.
    FuzzSupport::RecordInput input;
    if (!FuzzSupport::readRecordInput(data, size, VELREPORT_CHUNK_RECORD_SIZE, &input))
        return 0;
    const uint8_t *chunks = input.records;
    for (const FuzzSupport::TableShare &table : input.tables) {
        std::vector<ChunkRecord> buffer(size_t(qMax(table.count, 0)));
        if (table.count > 0) {
            std::memcpy(buffer.data(), chunks, size_t(table.count) * VELREPORT_CHUNK_RECORD_SIZE);
            chunks += size_t(table.count) * VELREPORT_CHUNK_RECORD_SIZE;
        }
        Fill(buffer.empty() ? nullptr : buffer.data(), table.count, table.name);
    }
    if (input.topBit)
        exportReport();
    Clear();
    return 0;
}
