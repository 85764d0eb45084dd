// The small template the record-buffer targets export their records with.

#ifndef FUZZRECORDTEMPLATE_H
#define FUZZRECORDTEMPLATE_H

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace FuzzSupport {

// A dynamic table over t0 and a fixed table naming t1 and t2, with a cut,
// a letter-wrapped and a word-wrapped text.
inline const char recordTemplate[] = R"(<!DOCTYPE VELReport>
<Report><properties><hasdirectory type="bool">true</hasdirectory></properties><children>
<Content><properties/><children>
<FTable><properties><objectName type="QString">f</objectName><rownum type="int">1</rownum><colnum type="int">2</colnum></properties><children>
<ColHeader><properties><width type="int">30</width></properties><children>
<Cell><properties><rowindex type="int">0</rowindex><colindex type="int">0</colindex></properties><children>
<Paragraph><properties><grade type="int">1</grade></properties><children><Text><properties><text type="QString">$F{t1.a}</text><wrapflag type="int">0</wrapflag></properties></Text></children></Paragraph>
</children></Cell></children></ColHeader>
<ColHeader><properties><width type="int">70</width></properties><children>
<Cell><properties><rowindex type="int">0</rowindex><colindex type="int">1</colindex></properties><children>
<Paragraph><properties/><children><Text><properties><text type="QString">$F{t2.b} $F{t1.c}</text><wrapflag type="int">1</wrapflag></properties></Text></children></Paragraph>
</children></Cell></children></ColHeader>
</children></FTable>
<DTable><properties><objectName type="QString">t0</objectName><rownum type="int">1</rownum><colnum type="int">2</colnum><tablenames type="QStringList"><string type="QString">t0</string></tablenames></properties><children>
<ColHeader><properties><width type="int">40</width></properties><children><Cell><properties><rowindex type="int">0</rowindex><colindex type="int">0</colindex></properties><children><Paragraph><properties/><children><Text><properties><text type="QString">A</text></properties></Text></children></Paragraph></children></Cell></children></ColHeader>
<ColHeader><properties><width type="int">60</width></properties><children><Cell><properties><rowindex type="int">0</rowindex><colindex type="int">1</colindex></properties><children><Paragraph><properties/><children><Text><properties><text type="QString">B</text></properties></Text></children></Paragraph></children></Cell></children></ColHeader>
<ColContent><properties><width type="int">40</width></properties><children><Cell><properties><rowindex type="int">0</rowindex><colindex type="int">0</colindex></properties><children><Paragraph><properties/><children><Text><properties><text type="QString">$F{t0.a}</text><wrapflag type="int">0</wrapflag></properties></Text></children></Paragraph></children></Cell></children></ColContent>
<ColContent><properties><width type="int">60</width></properties><children><Cell><properties><rowindex type="int">0</rowindex><colindex type="int">1</colindex></properties><children><Paragraph><properties/><children><Text><properties><text type="QString">$F{t0.b}</text></properties></Text></children></Paragraph></children></Cell></children></ColContent>
</children></DTable>
</children></Content></children></Report>
)";

// The table names the records are registered under.
inline const char *const recordTableNames[] = {"t0", "t1", "t2", ""};

// The files of one record-buffer target, in a folder that lasts as long as
// the process: the template, written once, and the output's base name.
struct RecordFiles
{
    QByteArray templatePath;
    QByteArray outputBase;

    void removeOutput() const { QFile::remove(QFile::decodeName(outputBase) + QStringLiteral(".pdf")); }
};

inline RecordFiles writeRecordTemplate()
{
    static QTemporaryDir dir;
    RecordFiles files;
    files.templatePath = QFile::encodeName(dir.filePath(QStringLiteral("template.xml")));
    files.outputBase = QFile::encodeName(dir.filePath(QStringLiteral("out")));
    QFile file(QFile::decodeName(files.templatePath));
    if (!file.open(QIODevice::WriteOnly) || file.write(recordTemplate) != qint64(sizeof recordTemplate - 1))
        std::abort();
    return files;
}

// One table's records as an input gives them.
struct TableShare
{
    const char *name;
    int count; // 0 or less when the input says so
};

// An input of a record-buffer target. Byte 0: the table count (1 to 4) in its
// low bits, a choice of the target in its top bit. One byte per table: its
// name in the low two bits, its share of the records above (the last table
// takes the rest); a share with the top bit set gives a count of 0 or less.
// The rest are the records, so the counts never claim more bytes than the
// input holds.
struct RecordInput
{
    bool topBit = false;
    std::vector<TableShare> tables;
    const uint8_t *records = nullptr; // to the input's end
};

// False when the input is too short for its header.
inline bool readRecordInput(const uint8_t *data, size_t size, size_t recordSize, RecordInput *input)
{
    if (size < 1)
        return false;
    const int tableCount = 1 + (data[0] & 3);
    const size_t header = 1 + size_t(tableCount);
    if (size < header)
        return false;
    input->topBit = (data[0] & 0x80) != 0;
    input->records = data + header;
    int available = int((size - header) / recordSize);
    for (int i = 0; i < tableCount; ++i) {
        const uint8_t byte = data[1 + i];
        const int share = (byte >> 2) & 0x1F;
        int count = -share;
        if (!(byte & 0x80)) {
            count = i + 1 == tableCount ? available : qMin(available, share);
            available -= count;
        }
        input->tables.push_back({recordTableNames[byte & 3], count});
    }
    return true;
}

} // namespace FuzzSupport

#endif // FUZZRECORDTEMPLATE_H
