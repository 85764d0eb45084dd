#include "chunkreader.h"

#include "interfacelogging.h"
#include "velmodeldataset.h"

#include <QtCore/QByteArray>
#include <QtCore/QMap>
#include <QtCore/QVector>

#include <cstring>

namespace VEL_Report {

namespace {

constexpr int textSize = VELREPORT_CHUNK_TEXT_SIZE;
constexpr int markerSize = 1;
constexpr int lengthSize = 9;
// A segment is a marker, a nine-character length and the data: with length 5 at offset 0, the data
// fill 10 to 14 and the next segment starts at 15.
constexpr int headSize = markerSize + lengthSize;

// Unlike isspace, this is independent of the locale and defined for negative char values.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The length as atoi reads it (blanks, an optional sign, digits up to the
// first other character; no digits give 0), but from [begin, end) only.
int readLength(const char *begin, const char *end)
{
    const char *p = begin;
    while (p < end && isBlank(*p))
        ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    int value = 0; // at most nine digits: no overflow
    for (; p < end && *p >= '0' && *p <= '9'; ++p)
        value = value * 10 + (*p - '0');
    return negative ? -value : value;
}

int32_t dataSetIndex(const ChunkRecord &record)
{
    int32_t index;
    std::memcpy(&index, &record.dataSetIndex, sizeof index);
    return index;
}

// Reads the segments of one chunk into the field texts, from field number on.
void readSegments(const char *text, int textEnd, QMap<int, QByteArray> &fields, int &fieldNumber)
{
    int offset = 0;
    for (;;) {
        const int lengthBegin = offset + markerSize;
        // When the text ends inside the head, only the characters before that end are read as the
        // length; with none left the length is 0.
        const int lengthEnd = qMin(offset + headSize, textEnd);
        const int length = lengthBegin < lengthEnd ? readLength(text + lengthBegin, text + lengthEnd) : 0;
        qCDebug(lcRecordDump) << "iNum:" << length;
        // A negative length ends the chunk before a field is stored or the number advances.
        if (length < 0)
            return;

        // The data stand as they are, NUL bytes included, within the area.
        const qint64 dataBegin = qMin<qint64>(offset + headSize, textSize);
        const qint64 dataEnd = qMin<qint64>(qint64(offset) + headSize + length, textSize);
        const QByteArray data(text + dataBegin, int(dataEnd - dataBegin));
        auto field = fields.find(fieldNumber);
        if (field != fields.end()) {
            qCDebug(lcRecordDump) << "iPos--old:" << fieldNumber;
            field->append(data);
        } else {
            qCDebug(lcRecordDump) << "iPos--new:" << fieldNumber;
            fields.insert(fieldNumber, data);
        }
        // Empty fields count too, so the ones after them keep their numbers.
        ++fieldNumber;

        const qint64 next = qint64(offset) + headSize + length;
        qCDebug(lcRecordDump) << "iStart:" << next;
        if (next >= textSize || next >= textEnd)
            return;
        offset = int(next);
    }
}

VELModelDataSet *readDataSet(const ChunkRecord *chunks, int chunkCount)
{
    QMap<int, QByteArray> fields;
    int fieldNumber = 0;
    for (int c = 0; c < chunkCount; ++c) {
        const char *text = chunks[c].text;
        const void *nul = std::memchr(text, '\0', textSize);
        const int textEnd = nul ? int(static_cast<const char *>(nul) - text) : textSize;
        if (textEnd == 0) {
            qCDebug(lcRecordDump, "Y:");
            continue;
        }
        if (text[0] != 'n') {
            qCDebug(lcRecordDump, "Y:");
            // The first segment continues the last field. With no field
            // before it, it lands at number -1 and is dropped; the segments
            // after it start fields as usual.
            --fieldNumber;
        }
        readSegments(text, textEnd, fields, fieldNumber);
        // A chunk that read not even its first segment leaves no field to drop.
        fieldNumber = qMax(fieldNumber, 0);
    }

    auto *record = new VELModelDataSet;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        record->SetValue(it.key(), QString::fromLocal8Bit(it.value()));
    return record;
}

} // namespace

QList<VELModelDataSet *> readChunkRecords(const ChunkRecord *records, int count)
{
    QList<VELModelDataSet *> dataSets;
    if (!records || count <= 0)
        return dataSets;

    QVector<int> counters(count, 0);
    for (int c = 0; c < count; ++c) {
        const int32_t index = dataSetIndex(records[c]);
        if (index >= 0 && index < count)
            ++counters[index];
    }
    // Three records with indexes 0, 0 and 2 give the counts 2, 0, 1, then 2, 1: an unused index
    // makes no data set.
    counters.removeAll(0);
    for (int j = 0; j < counters.size(); ++j)
        qCDebug(lcRecordDump).nospace() << "i: " << j << " --- " << counters.at(j);

    // Runs are cut by position, so the chunks of a data set must be adjacent and in rising index
    // order.
    int first = 0;
    for (int chunkCount : qAsConst(counters)) {
        dataSets.append(readDataSet(records + first, chunkCount));
        first += chunkCount;
    }
    return dataSets;
}

} // namespace VEL_Report
