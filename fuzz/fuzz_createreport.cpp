// Record buffers of arbitrary bytes through CreateReport_64 with a small fixed
// template. The first bytes choose the table count, the tables' names and how
// the records divide among them, and the export type (readRecordInput); the
// rest are the records. The call must neither crash nor leak.
// With VELREPORT_FUZZ_APPLICATION=per-call every call makes its own
// application object, as in a host without one (fuzzsupport.h).

#include "fuzzrecordtemplate.h"
#include "fuzzsupport.h"
#include "interface/velreportc.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

FuzzSupport::RecordFiles files;

// One record through a whole call.
void warmUp()
{
    FieldRecord record = {};
    std::strcpy(record.fields[0], "warm-up");
    const int counts[] = {1};
    const char *names[] = {FuzzSupport::recordTableNames[0]};
    CreateReport_64(&record, counts, names, 1, files.templatePath.constData(), files.outputBase.constData(), 0);
    files.removeOutput();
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
    // The top bit of byte 0 asks for the export type 1.
    FuzzSupport::RecordInput input;
    if (!FuzzSupport::readRecordInput(data, size, VELREPORT_FIELD_RECORD_SIZE, &input))
        return 0;
    std::vector<int> counts;
    std::vector<const char *> tableNames;
    for (const FuzzSupport::TableShare &table : input.tables) {
        counts.push_back(table.count);
        tableNames.push_back(table.name);
    }
    // Copied, so a read past the records' end is caught.
    std::vector<char> buffer(input.records, data + size);
    CreateReport_64(buffer.empty() ? "" : buffer.data(), counts.data(), tableNames.data(), int(counts.size()),
                    files.templatePath.constData(), files.outputBase.constData(), input.topBit ? 1 : 0);
    files.removeOutput();
    return 0;
}
