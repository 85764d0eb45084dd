#include "interface/velreportc.h"

#include "interfacetestsupport.h"

#include <QtCore/QPointer>
#include <QtTest/QtTest>

#include <cstring>
#include <vector>

using namespace VEL_Report;
using TestSupport::CategoryLog;

namespace {

// Test-side form of one ChunkRecord; chunks with the same index belong to the same data set.
struct Chunk
{
    int index;
    QByteArray text; // up to 4096 bytes; shorter texts end with NUL
};

// A segment: marker, nine length characters, data.
QByteArray segment(char marker, const QByteArray &data, const QByteArray &length = QByteArray())
{
    // A null length means that the real size is written, so "hello" with marker n gives
    // "n000000005hello". A length passed in is used as it stands, which lets a row state a wrong
    // one.
    return marker + (length.isNull() ? QByteArray::number(data.size()).rightJustified(9, '0') : length) + data;
}

// Chunk records exactly as large as the count says, so any read past them is caught.
std::vector<ChunkRecord> chunkRecords(const QList<Chunk> &chunks)
{
    std::vector<ChunkRecord> records(size_t(chunks.size()));
    for (int c = 0; c < chunks.size(); ++c) {
        ChunkRecord &record = records[size_t(c)];
        // Bytes not set below stay 'r' instead of zero, so code that relies on zeroed memory does
        // not pass by luck.
        std::memset(&record, 'r', sizeof record);
        record.dataSetIndex = chunks.at(c).index;
        std::memset(record.text, 0, sizeof record.text);
        // Copying stops at 4096 bytes. A shorter text is followed by the zeros set above, while a
        // text of 4096 bytes has no NUL at all.
        std::memcpy(record.text, chunks.at(c).text.constData(), size_t(qMin(chunks.at(c).text.size(), 4096)));
    }
    return records;
}

QString table(const QString &name)
{
    // The name goes into the pattern unescaped, so it must hold no special characters. An
    // unregistered table gives an empty string, while a registered empty one gives "t: ".
    return InterfaceTest::registryText().filter(QRegularExpression('^' + name + ':')).value(0);
}

} // namespace

Q_DECLARE_METATYPE(QList<Chunk>)

class tst_Fill : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test and each data row. Without it the next Fill for "t" would keep the old
    // records, as sameNameTwice shows.
    void cleanup() { Clear(); }

    void chunks_data();
    void chunks();
    void textAreaWithoutNul();
    void lengthPastTheArea();
    void sameNameTwice();
    void dumpsAreOffByDefault();
    void dumpLines();
};

void tst_Fill::chunks_data()
{
    QTest::addColumn<QList<Chunk>>("chunks");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("records");

    const QByteArray hello = segment('n', "hello");
    QTest::newRow("two segments in one chunk")
        << QList<Chunk>{{0, hello + segment('?', "abc")}} << 1 << "t: hello,abc";
    QTest::newRow("marker continues the last field")
        << QList<Chunk>{{0, hello}, {0, segment('x', " world")}} << 2 << "t: hello world";
    QTest::newRow("continuation first in its data set is skipped")
        << QList<Chunk>{{0, segment('x', " world")}, {0, hello}} << 2 << "t: hello";
    QTest::newRow("continuation, then further fields")
        << QList<Chunk>{{0, hello + segment('n', "b")}, {0, segment('x', "+") + segment('x', "c")}} << 2
        << "t: hello,b+,c";
    QTest::newRow("counters 2,0,1: two data sets in buffer order")
        << QList<Chunk>{{0, segment('n', "one")}, {0, segment('x', "-1")}, {2, segment('n', "two")}} << 3
        << "t: one-1 | two";
    QTest::newRow("index outside the count: last chunk left over")
        << QList<Chunk>{{0, segment('n', "one")}, {7, segment('n', "two")}} << 2 << "t: one";
    QTest::newRow("count 0 registers an empty table") << QList<Chunk>{} << 0 << "t: ";
    QTest::newRow("negative count registers an empty table") << QList<Chunk>{} << -3 << "t: ";
    QTest::newRow("empty chunk text") << QList<Chunk>{{0, QByteArray()}, {0, hello}} << 2 << "t: hello";
    QTest::newRow("continuation with no field before it: its first segment dropped")
        << QList<Chunk>{{0, QByteArray()}, {0, segment('x', "abc") + segment('y', "def")}} << 2 << "t: def";
    QTest::newRow("continuation first in its data set: its later segments are fields")
        << QList<Chunk>{{0, segment('x', "cont") + segment('n', "new1") + segment('n', "new2")}} << 1
        << "t: new1,new2";
    QTest::newRow("continuation that ends before its first segment, then a new field")
        << QList<Chunk>{{0, segment('x', "", "-00000001")}, {0, hello}} << 2 << "t: hello";
    QTest::newRow("length of blanks and digits")
        << QList<Chunk>{{0, segment('n', "twelve bytes", "       12")}} << 1 << "t: twelve bytes";
    QTest::newRow("length of letters: an empty field")
        << QList<Chunk>{{0, segment('n', "", "abcdefghi") + segment('n', "b")}} << 1 << "t: ,b";
    QTest::newRow("negative length ends the chunk")
        << QList<Chunk>{{0, segment('n', "ab") + segment('n', "", "-00000001") + segment('n', "c")}} << 1
        << "t: ab";
    QTest::newRow("length cut by the text's end") << QList<Chunk>{{0, QByteArray("n0000")}} << 1 << "t: ";
    QByteArray many;
    for (int s = 0; s < 27; ++s)
        many += segment('n', QByteArray(1, char('A' + s)));
    QTest::newRow("27 segments: the 27th dropped")
        << QList<Chunk>{{0, many}} << 1 << "t: A,B,C,D,E,F,G,H,I,J,K,L,M,N,O,P,Q,R,S,T,U,V,W,X,Y,Z";
}

void tst_Fill::chunks()
{
    QFETCH(QList<Chunk>, chunks);
    QFETCH(int, count);
    QFETCH(QString, records);

    const std::vector<ChunkRecord> buffer = chunkRecords(chunks);
    // An empty vector may or may not return a null pointer, so null is passed explicitly for the
    // rows without chunks.
    Fill(buffer.empty() ? nullptr : buffer.data(), count, "t");
    QCOMPARE(table(QStringLiteral("t")), records);
}

void tst_Fill::textAreaWithoutNul()
{
    // The segment fills the whole area: its text ends at the area's end.
    const QByteArray data(4096 - 10, 'd');
    // Marker and length take 10 bytes, so 4086 data bytes fill all 4096 and leave no room for a
    // NUL.
    const std::vector<ChunkRecord> buffer = chunkRecords({{0, segment('n', data)}});
    Fill(buffer.data(), 1, "t");
    QCOMPARE(dataRegistry.value(QStringLiteral("t")).value(0)->property("a").toString().size(), 4086);
}

void tst_Fill::lengthPastTheArea()
{
    // The length claims 999999999 bytes, but the area holds only 4086 after the header; the field
    // must end there.
    const std::vector<ChunkRecord> buffer
        = chunkRecords({{0, segment('n', QByteArray(5000, 'd'), "999999999").left(4096)}});
    Fill(buffer.data(), 1, "t");
    QCOMPARE(dataRegistry.value(QStringLiteral("t")).value(0)->property("a").toString(), QString(4086, 'd'));
}

void tst_Fill::sameNameTwice()
{
    CategoryLog log({}, QStringLiteral("velreport.interface.records.debug=true"));
    const std::vector<ChunkRecord> first = chunkRecords({{0, segment('n', "first")}});
    const std::vector<ChunkRecord> second = chunkRecords({{0, segment('n', "second")}});
    Fill(first.data(), 1, "t");
    const QPointer<QObject> kept = dataRegistry.value(QStringLiteral("t")).value(0);
    log.clear();
    Fill(second.data(), 1, "t");
    QCOMPARE(table(QStringLiteral("t")), QStringLiteral("t: first"));
    QVERIFY(kept);
    // The dump shows the records that stay registered.
    QVERIFY(log.has(QStringLiteral("m_a: \"first\"")));
    QVERIFY(!log.has(QStringLiteral("second")));
}

void tst_Fill::dumpsAreOffByDefault()
{
    CategoryLog log;
    const std::vector<ChunkRecord> buffer = chunkRecords({{0, segment('n', "personal")}});
    Fill(buffer.data(), 1, "t");
    QCOMPARE(log.lines(), QStringList{QStringLiteral("velreport.interface: strName: \"t\"")});
}

void tst_Fill::dumpLines()
{
    CategoryLog log({}, QStringLiteral("velreport.interface.records.debug=true"));
    const std::vector<ChunkRecord> buffer
        = chunkRecords({{0, segment('n', "ab") + segment('n', "c")}, {0, segment('x', "d")}});
    Fill(buffer.data(), 2, "t");
    const QString dump = QStringLiteral("velreport.interface.records: ");
    const QStringList expected{
        QStringLiteral("velreport.interface: strName: \"t\""),
        dump + "i: 0 --- 2",
        dump + "iNum: 2",
        dump + "iPos--new: 0",
        dump + "iStart: 12",
        dump + "iNum: 1",
        dump + "iPos--new: 1",
        dump + "iStart: 23",
        dump + "Y:",
        dump + "iNum: 1",
        dump + "iPos--old: 1",
        dump + "iStart: 11",
    };
    QCOMPARE(log.lines().mid(0, expected.size()), expected);
    QCOMPARE(log.lines().mid(expected.size()).size(), 26);
    QCOMPARE(log.lines().at(expected.size() + 1), dump + "m_b: \"cd\"\n");
}

// Runs without an application object, so nothing called from these tests may need one.
QTEST_APPLESS_MAIN(tst_Fill)
#include "tst_fill.moc"
