/*
 * Checks the byte frames that BufDataProce builds from a RequestHeader, and how it then cuts a
 * frame into output reports. Before each run the global records are filled with different byte
 * patterns, so the bytes in a write frame show which record and offset they came from. Data tables
 * pair request fields with the expected source, offset and length, and the test functions rebuild
 * the expected bytes independently and compare. Read requests must carry a zero payload, and the
 * cut reports joined together must give back the frame plus zero padding.
 */
#include "bufdataproce.h"
#include "deviceframe.h"
#include "deviceimage.h"
#include "modelstate.h"
#include "testmain.h"

#include <cstring>

namespace
{

// The values 1 to 6 have no enumerator and are passed as plain numbers, which is why the table
// columns are int and the named values are cast.
enum Source { NoSource = -1, SentGroup = 0, LiveGroup = 7, SentSysData = 8 }; // 1..6: stored preset p

// Returns the start of the record a row expects its payload from. NoSource must be filtered out by
// the caller: it would fall through to the last return and index userPresets with -2.
const uint8_t *sourceBytes(int source)
{
    if (source == SentGroup)
        return reinterpret_cast<const uint8_t *>(&sentGroup);
    if (source == LiveGroup)
        return reinterpret_cast<const uint8_t *>(&liveGroup);
    if (source == SentSysData)
        return reinterpret_cast<const uint8_t *>(&sentSysData);
    // Presets are numbered from 1 but the array starts at 0, so preset 2 is userPresets[1].
    return reinterpret_cast<const uint8_t *>(&userPresets[source - 1]);
}

// Different bytes in every record and at every offset, so a payload from the wrong record or offset shows.
void fillDistinct(void *record, size_t size, uint32_t seed)
{
    auto *bytes = static_cast<uint8_t *>(record);
    for (size_t i = 0; i < size; ++i) {
        uint32_t x = uint32_t(i) * 2654435761u ^ seed * 0x9E3779B9u;
        x ^= x >> 15;
        x *= 0x2C1B3C6Du;
        x ^= x >> 12;
        // Setting the low bit keeps every byte non-zero, so a copied byte can't be mistaken for
        // zero fill or padding.
        bytes[i] = uint8_t(x | 1);
    }
}

// Byte offset inside GroupData of a position in an output channel. Channels are 296 bytes apart,
// so outputAt(7, 240) is 408 + 2072 + 240 = 2720.
int outputAt(int channel, int offset)
{
    return 408 + 296 * channel + offset;
}

// Byte offset inside GroupData of a position in the input block. The block is 112 bytes long and
// ends at 296 + 112 = 408, exactly where output channel 0 begins.
int musicAt(int offset)
{
    return 296 + offset;
}

} // namespace

// Qt Test runs the private slots as tests and pairs each one with the slot of the same name ending
// in _data, which supplies its rows. Renaming one of a pair breaks the link.
class TestDeviceFrame : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void versionRequest();
    void statusPoll();
    void writePayload_data();
    void writePayload();
    void readCarriesZeroPayload_data();
    void readCarriesZeroPayload();
    void reportCutting_data();
    void reportCutting();
};

// Qt Test calls this before every test function and every data row, so no row sees records changed
// by an earlier one. The reset has to come first, or it could undo the fills. Each record gets its
// own seed, 1 to 10.
void TestDeviceFrame::init()
{
    resetProcessState();
    fillDistinct(&sentGroup, sizeof sentGroup, 1);
    for (int p = 1; p <= 6; ++p)
        fillDistinct(userPreset(p), sizeof(GroupData), uint32_t(1 + p));
    fillDistinct(&liveGroup, sizeof liveGroup, 8);
    fillDistinct(&sentSysData, sizeof sentSysData, 9);
    // No row names sysData as a source. It gets its own pattern so that a payload taken from it
    // instead of sentSysData would fail the comparison.
    fillDistinct(&sysData, sizeof sysData, 10);
}

void TestDeviceFrame::versionRequest()
{
    // The byte before the closing aa is the XOR of everything after the four leading bytes: a2 ^
    // 01 ^ 09 ^ 04 ^ 08 = a6.
    const QByteArray expected = QByteArray::fromHex("7c7c7cee a2 01 00 09 04 00 0000 0800 0000000000000000 a6 aa");
    const QByteArray frame = BufDataProce::buildFrame(RequestHeader::forRead(9, 4, 0, 0));
    QCOMPARE(frame.toHex(' '), expected.toHex(' '));

    BufDataProce chunker;
    chunker.loadPacket(frame);
    QVERIFY(chunker.nextReport());
    // A report is 65 bytes: one leading zero, then 64 bytes of frame data. This 24-byte frame
    // therefore needs 40 bytes of padding.
    QCOMPARE(chunker.outputReport().toHex(' '), (QByteArray(1, '\0') + expected + QByteArray(40, '\0')).toHex(' '));
    QVERIFY(!chunker.nextReport());
}

void TestDeviceFrame::statusPoll()
{
    const QByteArray expected = QByteArray::fromHex("7c7c7cee a2 01 00 09 03 00 0000 0800 0000000000000000 a1 aa");
    QCOMPARE(BufDataProce::buildFrame(RequestHeader::forRead(9, 3, 0, 0)).toHex(' '), expected.toHex(' '));
}

// Each row gives the request fields, the payload length, and where the first copied bytes come
// from; the rest of the payload must be zero. A single item is 8 bytes at dataId * 8 within its
// block, so band 30 of an output lies at 240.
void TestDeviceFrame::writePayload_data()
{
    QTest::addColumn<int>("blockType");
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("dataId");
    QTest::addColumn<int>("preset");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("copied");

    QTest::newRow("output 3 whole, live set")
        << 4 << 3 << 0 << 0 << true << 296 << int(SentGroup) << outputAt(3, 0) << 296;
    QTest::newRow("output 5 whole, preset 2") << 4 << 5 << 0 << 2 << true << 296 << 2 << outputAt(5, 0) << 296;
    QTest::newRow("output 7 whole, preset 6") << 4 << 7 << 0 << 6 << true << 296 << 6 << outputAt(7, 0) << 296;
    QTest::newRow("output 0 band 0") << 4 << 0 << 0 << 0 << false << 8 << int(SentGroup) << outputAt(0, 0) << 8;
    QTest::newRow("output 7 band 30") << 4 << 7 << 30 << 0 << false << 8 << int(SentGroup) << outputAt(7, 240) << 8;
    QTest::newRow("output 2 settings") << 4 << 2 << 31 << 0 << false << 8 << int(SentGroup) << outputAt(2, 248) << 8;
    QTest::newRow("output 2 crossover") << 4 << 2 << 32 << 0 << false << 8 << int(SentGroup) << outputAt(2, 256) << 8;
    QTest::newRow("output 2 mix 1..8") << 4 << 2 << 33 << 0 << false << 8 << int(SentGroup) << outputAt(2, 264) << 8;
    QTest::newRow("output 2 mix 9..16") << 4 << 2 << 34 << 0 << false << 8 << int(SentGroup) << outputAt(2, 272) << 8;
    QTest::newRow("output 2 block 35") << 4 << 2 << 35 << 0 << false << 8 << int(SentGroup) << outputAt(2, 280) << 8;
    QTest::newRow("output 2 lock block") << 4 << 2 << 36 << 0 << false << 8 << int(SentGroup) << outputAt(2, 288) << 8;
    // Id 36 fills the last 8 bytes of the 296-byte channel. Id 37 would reach into the next
    // channel, so the frame keeps its length but its payload must be all zero.
    QTest::newRow("output 2 id 37") << 4 << 2 << 37 << 0 << false << 8 << int(NoSource) << 0 << 0;
    QTest::newRow("output 8 does not exist") << 4 << 8 << 0 << 0 << true << 296 << int(NoSource) << 0 << 0;
    QTest::newRow("output of preset 7") << 4 << 0 << 0 << 7 << true << 296 << int(NoSource) << 0 << 0;

    QTest::newRow("input block whole, live set")
        << 3 << 0 << 0 << 0 << true << 112 << int(SentGroup) << musicAt(0) << 112;
    QTest::newRow("input block whole, preset 4") << 3 << 0 << 0 << 4 << true << 112 << 4 << musicAt(0) << 112;
    QTest::newRow("input band 0") << 3 << 0 << 0 << 0 << false << 8 << int(SentGroup) << musicAt(0) << 8;
    QTest::newRow("input band 9") << 3 << 0 << 9 << 0 << false << 8 << int(SentGroup) << musicAt(72) << 8;
    QTest::newRow("input settings") << 3 << 0 << 10 << 0 << false << 8 << int(SentGroup) << musicAt(80) << 8;
    QTest::newRow("input crossover") << 3 << 0 << 11 << 0 << false << 8 << int(SentGroup) << musicAt(88) << 8;
    QTest::newRow("input block 12") << 3 << 0 << 12 << 0 << false << 8 << int(SentGroup) << musicAt(96) << 8;
    QTest::newRow("input name") << 3 << 0 << 13 << 0 << false << 8 << int(SentGroup) << musicAt(104) << 8;
    QTest::newRow("input id 14") << 3 << 0 << 14 << 0 << false << 8 << int(NoSource) << 0 << 0;

    // A name payload is 16 bytes but only 15 are copied, so the last byte stays zero. With preset
    // 0 the name comes from liveGroup, whereas the output and input rows above use sentGroup.
    QTest::newRow("name of the live set") << 9 << 0 << 0 << 0 << false << 16 << int(LiveGroup) << 0 << 15;
    QTest::newRow("name of preset 1") << 9 << 0 << 0 << 1 << false << 16 << 1 << 0 << 15;
    QTest::newRow("name of preset 6") << 9 << 0 << 0 << 6 << false << 16 << 6 << 0 << 15;
    QTest::newRow("name of preset 7") << 9 << 0 << 0 << 7 << false << 16 << int(NoSource) << 0 << 0;
    QTest::newRow("system item 2") << 9 << 2 << 0 << 0 << false << 8 << int(SentSysData) << 0 << 8;
    QTest::newRow("system item 5") << 9 << 5 << 0 << 0 << false << 8 << int(SentSysData) << 8 << 8;
    QTest::newRow("system item 6") << 9 << 6 << 0 << 0 << false << 8 << int(SentSysData) << 16 << 8;
    QTest::newRow("system item 7") << 9 << 7 << 0 << 0 << false << 8 << int(SentSysData) << 24 << 8;
    // Items 7 and 52 share the same 8 bytes at offset 24.
    QTest::newRow("system item 52") << 9 << 52 << 0 << 0 << false << 8 << int(SentSysData) << 24 << 8;
    QTest::newRow("system item 8") << 9 << 8 << 0 << 0 << false << 8 << int(SentSysData) << 32 << 8;
    QTest::newRow("system item 18") << 9 << 18 << 0 << 0 << false << 8 << int(NoSource) << 0 << 0;
    QTest::newRow("factory reset") << 9 << 96 << 0 << 0 << false << 8 << int(NoSource) << 0 << 0;
    QTest::newRow("block type 10") << 10 << 0 << 0 << 0 << false << 16 << int(NoSource) << 0 << 0;
    QTest::newRow("block type 11") << 11 << 0 << 0 << 0 << true << 8 << int(NoSource) << 0 << 0;
}

void TestDeviceFrame::writePayload()
{
    QFETCH(int, blockType);
    QFETCH(int, item);
    QFETCH(int, dataId);
    QFETCH(int, preset);
    QFETCH(bool, whole);
    QFETCH(int, length);
    QFETCH(int, source);
    QFETCH(int, offset);
    QFETCH(int, copied);

    const QByteArray frame = BufDataProce::buildFrame(RequestHeader::forWrite(blockType, item, dataId, preset, whole));
    // 14 header bytes, a check byte and an end byte surround the payload. QCOMPARE leaves the
    // function on failure, so the indexing below relies on this size.
    QCOMPARE(frame.size(), length + 16);
    // The payload length is stored low byte first: 296 is 0x128 and appears as 28 01.
    const QByteArray header = QByteArray::fromHex("7c7c7ceea101") + char(preset) + char(blockType) + char(item) +
                              char(dataId) + QByteArray(2, '\0') + char(length & 0xFF) + char(length >> 8);
    QCOMPARE(frame.left(14).toHex(' '), header.toHex(' '));

    QByteArray payload(length, '\0');
    if (source != NoSource)
        std::memcpy(payload.data(), sourceBytes(source) + offset, size_t(copied));
    QCOMPARE(frame.mid(14, length).toHex(' '), payload.toHex(' '));

    uint8_t check = 0;
    // Starts at 4 because the four leading bytes aren't part of the check value.
    for (int i = 4; i < 14 + length; ++i)
        check ^= uint8_t(frame[i]);
    QCOMPARE(uint8_t(frame[14 + length]), check);
    QCOMPARE(uint8_t(frame[15 + length]), uint8_t(0xAA));
}

void TestDeviceFrame::readCarriesZeroPayload_data()
{
    QTest::addColumn<int>("blockType");
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("dataId");
    QTest::addColumn<int>("preset");
    // The non-zero dataId shows that a read passes the field through unchanged, even for a
    // whole-channel request.
    QTest::newRow("whole output 3 of preset 2") << 4 << 3 << 0x77 << 2;
    QTest::newRow("set name of preset 5") << 9 << 0 << 0 << 5;
    QTest::newRow("system item 2") << 9 << 2 << 0 << 0;
}

void TestDeviceFrame::readCarriesZeroPayload()
{
    QFETCH(int, blockType);
    QFETCH(int, item);
    QFETCH(int, dataId);
    QFETCH(int, preset);
    const QByteArray frame = BufDataProce::buildFrame(RequestHeader::forRead(blockType, item, dataId, preset));
    // A read is always 14 + 8 + 2 = 24 bytes, whatever amount of data is being asked for.
    QCOMPARE(frame.size(), 24);
    QCOMPARE(frame.mid(4, 10).toHex(' '), (QByteArray::fromHex("a201") + char(preset) + char(blockType) + char(item) +
                                           char(dataId) + QByteArray::fromHex("00000800"))
                                              .toHex(' '));
    QCOMPARE(frame.mid(14, 8), QByteArray(8, '\0'));
}

// Length is the payload alone; the frame adds 16 bytes. 296 gives 312 bytes and five reports,
// while 112 and 48 give exactly 128 and 64, which must not produce an extra empty report.
void TestDeviceFrame::reportCutting_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("reports");
    QTest::newRow("whole output channel") << 296 << 5;
    QTest::newRow("whole input block") << 112 << 2;
    QTest::newRow("connect request size") << 48 << 1;
    QTest::newRow("set name") << 16 << 1;
    QTest::newRow("one item") << 8 << 1;
}

void TestDeviceFrame::reportCutting()
{
    QFETCH(int, length);
    QFETCH(int, reports);

    // A longer frame goes through the chunker first: nothing of it may show in the padding of the next one.
    BufDataProce chunker;
    chunker.loadPacket(QByteArray(312, '\xff'));
    while (chunker.nextReport()) {
    }

    QByteArray frame(length + 16, '\0');
    fillDistinct(frame.data(), size_t(frame.size()), uint32_t(length));
    chunker.loadPacket(frame);

    QByteArray stream;
    int count = 0;
    while (chunker.nextReport()) {
        const QByteArray report = chunker.outputReport();
        QCOMPARE(int(report[0]), 0);
        stream += report.mid(1);
        ++count;
    }
    QCOMPARE(count, reports);
    // The count has already been checked, so the padding size can't be negative: 5 * 64 - 312 = 8
    // for the longest frame, and 0 for those that fill their reports exactly.
    QCOMPARE(stream.toHex(' '), (frame + QByteArray(reports * 64 - frame.size(), '\0')).toHex(' '));

    // Loading again after the chunker has run dry must start from the first byte of the frame.
    chunker.loadPacket(frame);
    QVERIFY(chunker.nextReport());
    QCOMPARE(chunker.outputReport().mid(1, 16), frame.left(16));
}

// The class with Q_OBJECT is declared in a .cpp file, so its generated moc code has to be included
// after it.
ZVD_TEST_MAIN(TestDeviceFrame)
#include "tst_deviceframe.moc"
