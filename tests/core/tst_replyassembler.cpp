/*
 * Builds reply frames byte by byte, cuts them into 65-byte reports and feeds these to a
 * ReplyAssembler, checking when it signals a finished transaction and which callbacks it fires.
 * The tables shift, cut or damage valid frames from replyFrame, and reportsOf turns the resulting
 * stream into reports. A Recorder notes the callbacks in order, so a test can compare the event
 * list, the payload bytes and the return values of feedReport. It has to be attached before the
 * first report is fed, or early events are lost.
 */
#include "replyassembler.h"
#include "testmain.h"

namespace
{

// A frame is 4 opening bytes, 10 header bytes, the payload, a check byte and the end byte 0xAA, so
// it is 16 bytes longer than its payload: 8 payload bytes make a frame of 24.
QByteArray replyFrame(uint8_t status, uint8_t blockType, uint8_t item, const QByteArray &payload, uint8_t preset = 0,
                      uint8_t dataId = 0)
{
    QByteArray frame = QByteArray::fromHex("7c7c7cee");
    frame += char(status);
    frame += char(0x01);
    frame += char(preset);
    frame += char(blockType);
    frame += char(item);
    frame += char(dataId);
    frame += QByteArray(2, '\0');
    // The length goes low byte first: 296 is 0x0128 and is sent as 28 01.
    frame += char(payload.size() & 0xFF);
    frame += char(payload.size() >> 8);
    frame += payload;
    // XOR from the status at index 4 to the end of the payload. The opening bytes are left out,
    // and the loop has to run before the check byte itself is appended.
    char check = 0;
    for (int i = 4; i < frame.size(); ++i)
        check ^= frame[i];
    frame += check;
    frame += char(0xAA);
    return frame;
}

// Status 0x53 with block type 9 is a pair whose payload is delivered, so such a frame completes a
// transaction with data.
QByteArray dataReply(const QByteArray &payload)
{
    return replyFrame(0x53, 9, 2, payload);
}

// Neighbouring bytes differ by 13 modulo 256, so a pattern cannot contain the run of 0x7c that
// opens a frame. The seed shifts the start: seed 1 begins at 76, seed 2 at 147.
QByteArray pattern(int size, int seed)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 13 + seed * 71 + 5) & 0xFF);
    return bytes;
}

QByteArray padToReport(const QByteArray &bytes)
{
    // The outer modulo keeps a full report from growing: 24 bytes gain 40 zeros, 64 bytes gain
    // none.
    return bytes + QByteArray((64 - bytes.size() % 64) % 64, '\0');
}

// The stream as 65-byte input reports: report id, then 64 stream bytes.
QList<QByteArray> reportsOf(const QByteArray &stream)
{
    QList<QByteArray> reports;
    const QByteArray padded = padToReport(stream);
    for (int at = 0; at < padded.size(); at += 64)
        reports << QByteArray(1, '\0') + padded.mid(at, 64);
    return reports;
}

// One shared event list keeps the order across the callbacks, which separate counters would lose.
struct Recorder {
    QStringList events;
    QList<QByteArray> payloads;
    QList<ReplyHeader> headers;

    // The lambdas hold a pointer to this recorder, so it must stay in place as long as the
    // assembler is fed.
    void attach(ReplyAssembler &assembler)
    {
        assembler.onProgress = [this](const ReplyHeader &header) {
            events << QStringLiteral("progress");
            headers << header;
        };
        assembler.onData = [this](const ReplyHeader &, const QByteArray &payload) {
            events << QStringLiteral("data");
            payloads << payload;
        };
        assembler.onRemoveHead = [this] { events << QStringLiteral("remove"); };
    }
};

} // namespace

class TestReplyAssembler : public QObject
{
    Q_OBJECT
private slots:
    void reassembly_data();
    void reassembly();
    void statusActions_data();
    void statusActions();
    void notFinalThenData();
    void replyHeaderFields();
    void shortReports();
    void refusedFrameIsDropped();
};

// Frames of 24 bytes fit twice into a report, so several rows put A and B side by side; the
// differing payloads show which one was taken.
void TestReplyAssembler::reassembly_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<int>("doneAt"); // report whose feed completes the transaction; -1: none does
    QTest::addColumn<QByteArray>("payload");

    const QByteArray a = pattern(8, 1);
    const QByteArray b = pattern(8, 2);
    const QByteArray frameA = dataReply(a);
    const QByteArray frameB = dataReply(b);

    QTest::newRow("frame at the report start") << frameA << 0 << a;
    QTest::newRow("noise before the sync") << QByteArray::fromHex("0155ee7c7cee7c00") + frameA << 0 << a;
    // The fourth 0x7c spoils frame A, and frame B follows within the same 64 bytes (1 + 24 + 24 =
    // 49), so the hunt must resume inside the report.
    QTest::newRow("four syncs do not start a frame") << QByteArray(1, '\x7c') + frameA + frameB << 0 << b;
    QTest::newRow("two syncs do not start a frame") << frameA.mid(1) + frameB << 0 << b;
    // After 62 filler bytes only two sync bytes fit into report 0, so the count of syncs seen must
    // survive into the next report. With 61, all three fit and only 0xEE crosses over.
    QTest::newRow("sync split over two reports") << QByteArray(62, '\x11') + frameA << 1 << a;
    QTest::newRow("start byte alone in the next report") << QByteArray(61, '\x11') + frameA << 1 << a;

    // 40 filler bytes plus a frame of 166 make 206, which takes four reports, so the frame ends in
    // index 3.
    const QByteArray long150 = pattern(150, 3);
    QTest::newRow("starts mid-report, ends three reports later")
        << QByteArray(40, '\x22') + dataReply(long150) << 3 << long150;
    const QByteArray channel = pattern(296, 4);
    QTest::newRow("whole output channel") << replyFrame(0x53, 4, 2, channel, 0, 0x77) << 4 << channel;
    QTest::newRow("empty payload") << dataReply(QByteArray()) << 0 << QByteArray();

    // The check byte is second from the end. Flipping one bit makes it wrong while the length and
    // the end byte stay right.
    QByteArray badCheck = frameA;
    badCheck[badCheck.size() - 2] = char(badCheck[badCheck.size() - 2] ^ 0x01);
    // Padding moves frame B into report 1, because a bad frame uses up the rest of its report. The
    // unpadded row further down shows the other side: there frame B is lost.
    QTest::newRow("bad check byte, next frame taken") << padToReport(badCheck) + frameB << 1 << b;
    QByteArray badEnd = frameA;
    badEnd[badEnd.size() - 1] = char(0xAB);
    QTest::newRow("bad end byte, next frame taken") << padToReport(badEnd) + frameB << 1 << b;
    QTest::newRow("bad frame ends the report") << badCheck + frameB << -1 << QByteArray();

    // A declared length beyond the frame buffer is dropped once the length is known; the hunt goes on at once.
    QTest::newRow("oversize length") << QByteArray::fromHex("7c7c7cee530100090200000084 01") + frameB << 0 << b;
    // With 14 header bytes and 1200 filler bytes, frame B runs from byte 1214 to 1237, which ends
    // in report 19.
    QTest::newRow("maximum length") << QByteArray::fromHex("7c7c7cee5301000902000000ffff") + QByteArray(1200, '\x55') +
                                           frameB
                                    << 19 << b;
    // 387 is the last length accepted; the oversize row above declares 0x0184, which is 388. The
    // frame of 403 bytes ends in the seventh report.
    const QByteArray largest = pattern(387, 5);
    QTest::newRow("largest length that fits") << dataReply(largest) << 6 << largest;

    // The two pieces join up to frame A again. Frame B behind it in the same report must cause no
    // second set of events.
    QTest::newRow("bytes after the end byte are not used")
        << frameA.left(frameA.size() - 1) + QByteArray::fromHex("aa") + frameB << 0 << a;
}

void TestReplyAssembler::reassembly()
{
    QFETCH(QByteArray, stream);
    QFETCH(int, doneAt);
    QFETCH(QByteArray, payload);

    ReplyAssembler assembler;
    Recorder recorder;
    recorder.attach(assembler);
    const QList<QByteArray> reports = reportsOf(stream);
    int done = -1;
    for (int i = 0; i < reports.size(); ++i) {
        const bool finished = assembler.feedReport(reports[i]);
        if (finished) {
            // A second completion fails here, because done is then no longer -1.
            QCOMPARE(done, -1);
            done = i;
        }
    }
    QCOMPARE(done, doneAt);
    // Without a completed frame even the progress callback must stay silent.
    if (doneAt < 0) {
        QVERIFY(recorder.events.isEmpty());
        return;
    }
    QCOMPARE(recorder.events, QStringList({"progress", "data", "remove"}));
    QCOMPARE(recorder.payloads.first().toHex(' '), payload.toHex(' '));
}

// Under status 0x53 the payload is delivered for block types 3, 4 and 9 only; the other types
// tested finish without data or removal. Of the statuses listed, just 0x52 leaves the transaction
// open.
void TestReplyAssembler::statusActions_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("blockType");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<bool>("done");

    const QStringList stored{"progress", "data", "remove"};
    QTest::newRow("S input block") << 0x53 << 3 << stored << true;
    QTest::newRow("S output channel") << 0x53 << 4 << stored << true;
    QTest::newRow("S system item") << 0x53 << 9 << stored << true;
    QTest::newRow("S block type 10 stays queued") << 0x53 << 10 << QStringList{"progress"} << true;
    QTest::newRow("S block type 0 stays queued") << 0x53 << 0 << QStringList{"progress"} << true;
    QTest::newRow("Q for another item removes the head") << 0x51 << 4 << QStringList{"progress", "remove"} << true;
    QTest::newRow("Q of block type 10 removes the head") << 0x51 << 10 << QStringList{"progress", "remove"} << true;
    QTest::newRow("R reads on") << 0x52 << 9 << QStringList{"progress"} << false;
    QTest::newRow("status 0 ends the transaction") << 0x00 << 9 << QStringList{"progress"} << true;
    QTest::newRow("status T ends the transaction") << 0x54 << 4 << QStringList{"progress"} << true;
}

void TestReplyAssembler::statusActions()
{
    QFETCH(int, status);
    QFETCH(int, blockType);
    QFETCH(QStringList, events);
    QFETCH(bool, done);

    ReplyAssembler assembler;
    Recorder recorder;
    recorder.attach(assembler);
    // The frame is 24 bytes long, so report 0 holds all of it and one call gives the final answer.
    QCOMPARE(assembler.feedReport(reportsOf(replyFrame(uint8_t(status), uint8_t(blockType), 5, pattern(8, 6)))[0]),
             done);
    QCOMPARE(recorder.events, events);
}

// The first reply reports progress, but its payload is withheld. The different seeds prove that
// the delivered payload comes from the second reply.
void TestReplyAssembler::notFinalThenData()
{
    ReplyAssembler assembler;
    Recorder recorder;
    recorder.attach(assembler);
    QVERIFY(!assembler.feedReport(reportsOf(replyFrame(0x52, 4, 1, pattern(8, 7)))[0]));
    QVERIFY(assembler.feedReport(reportsOf(replyFrame(0x53, 4, 1, pattern(8, 8)))[0]));
    QCOMPARE(recorder.events, QStringList({"progress", "progress", "data", "remove"}));
    QCOMPARE(recorder.payloads, QList<QByteArray>{pattern(8, 8)});
}

void TestReplyAssembler::replyHeaderFields()
{
    ReplyAssembler assembler;
    Recorder recorder;
    recorder.attach(assembler);
    // 312 bytes make five reports, yet progress must fire once, for the whole frame. A length of
    // 296 also needs both length bytes to be read.
    const QList<QByteArray> reports = reportsOf(replyFrame(0x53, 4, 7, pattern(296, 9), 3, 0x77));
    for (const QByteArray &report : reports)
        assembler.feedReport(report);
    const ReplyHeader &header = assembler.replyHeader();
    QCOMPARE(int(header.status), 0x53);
    QCOMPARE(int(header.preset), 3);
    QCOMPARE(int(header.blockType), 4);
    QCOMPARE(int(header.item), 7);
    QCOMPARE(int(header.dataId), 0x77);
    QCOMPARE(int(header.length), 296);
    QCOMPARE(recorder.headers.size(), 1);
    QCOMPARE(int(recorder.headers.first().item), 7);
}

void TestReplyAssembler::shortReports()
{
    // Whatever the link hands over, only the bytes it holds are read.
    ReplyAssembler assembler;
    Recorder recorder;
    recorder.attach(assembler);
    // An empty report lacks even the report id; it must return false and leave the assembler able
    // to take the next frame.
    QVERIFY(!assembler.feedReport(QByteArray()));
    const QByteArray frame = dataReply(pattern(8, 10));
    bool done = false;
    // The 24 bytes arrive as 9, 9 and 6, cutting first the header and then the payload. Only the
    // last return value is kept, since earlier pieces cannot complete the frame.
    for (int at = 0; at < frame.size(); at += 9)
        done = assembler.feedReport(QByteArray(1, '\0') + frame.mid(at, 9));
    QVERIFY(done);
    QCOMPARE(recorder.payloads, QList<QByteArray>{pattern(8, 10)});
}

void TestReplyAssembler::refusedFrameIsDropped()
{
    // A frame the owner refuses counts as one with a bad check byte: nothing happens and the hunt goes on.
    ReplyAssembler assembler;
    Recorder recorder;
    recorder.attach(assembler);
    // The test looks at the parsed header, so item 8 is turned away although its check and end
    // bytes are right, while item 2 passes.
    assembler.accepts = [](const ReplyHeader &header) { return header.item != 8; };
    QVERIFY(!assembler.feedReport(reportsOf(replyFrame(0x53, 4, 8, pattern(8, 11)))[0]));
    QVERIFY(recorder.events.isEmpty());
    QVERIFY(assembler.feedReport(reportsOf(replyFrame(0x53, 4, 2, pattern(8, 12)))[0]));
    QCOMPARE(recorder.events, QStringList({"progress", "data", "remove"}));
    QCOMPARE(recorder.payloads, QList<QByteArray>{pattern(8, 12)});
    QCOMPARE(int(assembler.replyHeader().item), 2);
}

ZVD_TEST_MAIN(TestReplyAssembler)
#include "tst_replyassembler.moc"
