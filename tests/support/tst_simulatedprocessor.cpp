// The simulated unit is checked against the program's own frame code only where a fault in it would hide a
// fault of the program: what it answers must be frames the program's reassembler accepts, with the fields and
// payloads of the unit's image, and its loader must behave as the firmware transfer expects.

#include "bufdataproce.h"
#include "deviceimage.h"
#include "modelstate.h"
#include "recordbytes.h"
#include "replyassembler.h"
#include "simulatedunit.h"
#include "testmain.h"

#include <cstring>

namespace
{

// Writes one request as the program cuts it into reports.
SimulatedProcessor::Event write(SimulatedProcessor &processor, const RequestHeader &header)
{
    // The chunker splits one frame into fixed-size reports, so a frame with a long payload, such
    // as a whole output, takes several turns of the loop below.
    BufDataProce chunker;
    chunker.loadPacket(BufDataProce::buildFrame(header));
    SimulatedProcessor::Event event = SimulatedProcessor::Event::None;
    // The + 1 skips the byte in front of the 64 data bytes; answerOf() puts such a byte back for
    // the other direction. The event is overwritten on each turn, so the caller gets the one
    // raised by the last report, or None if the chunker gave no report.
    while (chunker.nextReport())
        event = processor.receive(reinterpret_cast<const uint8_t *>(chunker.outputReport().constData()) + 1, 64);
    return event;
}

// If the processor's queue runs dry in the middle of a frame, complete stays false. Tests
// therefore check complete before they rely on the header or the payload.
struct Answer {
    bool complete = false;
    ReplyHeader header;
    QByteArray payload;
};

// Reads what the processor has sent through the program's reassembler.
Answer answerOf(SimulatedProcessor &processor)
{
    Answer answer;
    ReplyAssembler assembler;
    // The callback runs inside feedReport() and writes straight into the local answer, so the
    // payload is in place by the time the loop ends.
    assembler.onData = [&](const ReplyHeader &, const QByteArray &payload) { answer.payload = payload; };
    uint8_t data[64];
    // takeReport() fills these two as well, but they are not looked at here: the reports are
    // drained without waiting for their due time.
    SimulatedProcessor::Clock::time_point due;
    bool restart = false;
    // Stops at the first complete frame and leaves later ones queued. heldRepliesWaitForRelease()
    // depends on this when it calls the function twice to get two replies.
    while (!answer.complete && processor.takeReport(data, &due, &restart))
        answer.complete = assembler.feedReport(QByteArray(1, '\0') + QByteArray(reinterpret_cast<char *>(data), 64));
    answer.header = assembler.replyHeader();
    return answer;
}

} // namespace

// The tests share the program's global state (sentGroup, sentSysData, the user presets,
// hidConnected) but build their own processor or unit, so the reset in init() is what separates
// them.
class TestSimulatedProcessor : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void readsAndWrites_data();
    void readsAndWrites();
    void loaderRestartsUnderNewPath();
    void connectBurstIsIgnored();
    void statusFollowsSystemBlock();
    void heldRepliesWaitForRelease();
};

void TestSimulatedProcessor::init()
{
    // Qt Test calls init() before each test function and also before each data row, so the
    // patterns and values one row writes into the globals do not reach the next.
    resetProcessState();
}

void TestSimulatedProcessor::readsAndWrites_data()
{
    // The values of a row are streamed in the order of these columns. In the last one the first
    // word picks the check made in readsAndWrites() and the following words are its numbers:
    // "system 24 8" means 8 bytes from offset 24 of the system block.
    QTest::addColumn<bool>("isWrite");
    QTest::addColumn<int>("blockType");
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("dataId");
    QTest::addColumn<int>("preset");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("expected"); // what the payload or the changed image must equal

    QTest::newRow("item 2") << false << 9 << 2 << 0 << 0 << int('S') << "system 0 8";
    QTest::newRow("item 52") << false << 9 << 52 << 0 << 0 << int('S') << "system 24 8";
    QTest::newRow("device information") << false << 9 << 18 << 0 << 0 << int('S') << "system 40 48";
    QTest::newRow("name of preset 3") << false << 9 << 0 << 0 << 3 << int('S') << "name 3";
    QTest::newRow("version") << false << 9 << 4 << 0 << 0 << int('S') << "version";
    QTest::newRow("whole live output 5") << false << 4 << 5 << 0x77 << 0 << int('S') << "output 0 5";
    // Reading an output of a stored preset does more than answer: the check for this row also
    // expects the output to have been copied into the live set.
    QTest::newRow("recall output 2 of preset 4") << false << 4 << 2 << 0 << 4 << int('S') << "recall 4 2";
    // The band number travels as the data id. A data id of 0 stands for the whole output in the
    // write rows, as in the next one.
    QTest::newRow("write band 3 of output 1") << true << 4 << 1 << 3 << 0 << int('Q') << "band 1 3";
    QTest::newRow("write whole output 6 of preset 2") << true << 4 << 6 << 0 << 2 << int('Q') << "stored 2 6";
    QTest::newRow("write item 5") << true << 9 << 5 << 0 << 0 << int('Q') << "item 5";
    // Its number lies among the firmware commands, which a running unit leaves unanswered.
    QTest::newRow("write item 52") << true << 9 << 52 << 0 << 0 << int('Q') << "item 52";
}

void TestSimulatedProcessor::readsAndWrites()
{
    QFETCH(bool, isWrite);
    QFETCH(int, blockType);
    QFETCH(int, item);
    QFETCH(int, dataId);
    QFETCH(int, preset);
    QFETCH(int, status);
    QFETCH(QString, expected);

    // The two byte patterns differ at every offset: 3i + 1 and 5i + 2 are 2i + 1 apart, which is
    // odd and so never 0 modulo 256. Data taken from the wrong set would therefore show up in the
    // comparisons.
    for (size_t i = 0; i < sizeof sentGroup; ++i)
        reinterpret_cast<uint8_t *>(&sentGroup)[i] = uint8_t(i * 3 + 1);
    for (size_t i = 0; i < sizeof(GroupData); ++i)
        reinterpret_cast<uint8_t *>(userPreset(2))[i] = uint8_t(i * 5 + 2);
    // The rows for items 5 and 52 look for these two values in the unit's system block after the
    // write.
    sentSysData.masterVolume = 31;
    sentSysData.currentPreset = 4;

    SimulatedProcessor processor;
    processor.setAnswering(true);
    // A copy taken before the request, so that what the write changed can be told from what it had
    // to leave alone.
    const GroupData liveBefore = processor.liveSet();
    // The globals must be filled before the frame is built, since buildFrame() gets just the
    // header and takes the payload of a write from them. The last argument is true for a whole
    // output and false for band 3.
    const RequestHeader header = isWrite ? RequestHeader::forWrite(blockType, item, dataId, preset, dataId == 0)
                                         : RequestHeader::forRead(blockType, item, dataId, preset);
    write(processor, header);
    const Answer answer = answerOf(processor);

    QVERIFY(answer.complete);
    QCOMPARE(int(answer.header.status), status);
    QCOMPARE(int(answer.header.preset), preset);
    QCOMPARE(int(answer.header.blockType), blockType);
    QCOMPARE(int(answer.header.item), item);
    QCOMPARE(int(answer.header.dataId), dataId);
    // Exactly one frame must have arrived, byte for byte. Building it a second time gives the same
    // bytes because the globals have not changed since.
    QCOMPARE(processor.receivedFrames(), QList<QByteArray>{BufDataProce::buildFrame(header)});

    const QStringList e = expected.split(' ');
    // Read after the exchange, so the write rows see the block as the request left it.
    const SysData system = processor.systemBlock();
    if (e[0] == "system") {
        QCOMPARE(answer.payload, bytesOf(system).mid(e[1].toInt(), e[2].toInt()));
    } else if (e[0] == "name") {
        QCOMPARE(answer.payload, bytesOf(processor.preset(e[1].toInt()).name));
    } else if (e[0] == "version") {
        QCOMPARE(answer.payload, QByteArray("KTLV-XV2.00"));
    } else if (e[0] == "output") {
        QCOMPARE(answer.payload, bytesOf(liveBefore.outputs[e[2].toInt()]));
    } else if (e[0] == "recall") {
        // Preset 4 is the source, and both the reply and live output 2 must match it.
        const OutputData stored = processor.preset(e[1].toInt()).outputs[e[2].toInt()];
        QCOMPARE(answer.payload, bytesOf(stored));
        QCOMPARE(bytesOf(processor.liveSet().outputs[e[2].toInt()]), bytesOf(stored));
    } else if (e[0] == "band") {
        // A write is acknowledged without payload. Band 3 must now hold the program's data, while
        // its neighbour, band 4, must still be as it was before.
        QCOMPARE(answer.header.length, uint16_t(0));
        QCOMPARE(bytesOf(processor.liveSet().outputs[1].bands[3]), bytesOf(sentGroup.outputs[1].bands[3]));
        QCOMPARE(bytesOf(processor.liveSet().outputs[1].bands[4]), bytesOf(liveBefore.outputs[1].bands[4]));
    } else if (e[0] == "stored") {
        QCOMPARE(bytesOf(processor.preset(2).outputs[6]), bytesOf(userPreset(2)->outputs[6]));
    } else if (e[0] == "item") {
        // Item 5 must have stored the master volume, 31, and item 52 the current preset, 4.
        QCOMPARE(e[1] == "5" ? int(system.masterVolume) : int(system.currentPreset), e[1] == "5" ? 31 : 4);
    }
}

void TestSimulatedProcessor::loaderRestartsUnderNewPath()
{
    SimulatedUnit unit;
    unit.addDevice(QStringLiteral("/dev/hidraw1"), QStringLiteral("1-2"));
    unit.processor().setAnswering(true);
    QVERIFY(unit.open(QStringLiteral("/dev/hidraw1")));
    hidConnected = true;

    BufDataProce chunker;
    // This command sends the unit into its loader. The acknowledgement has to be read first,
    // because the unit disappears from its old path right after it.
    chunker.loadPacket(BufDataProce::buildFrame(RequestHeader::forWrite(9, 0x36, 0, 0, false)));
    QVERIFY(chunker.nextReport());
    QVERIFY(unit.writeReport(chunker.outputReport()));
    QByteArray report;
    QCOMPARE(unit.readReport(report, 100), HidBackend::ReadResult::Report);
    // The loader's acknowledgement starts in the first data byte, so byte 9 of the report is its item.
    QCOMPARE(uint8_t(report.at(9)), uint8_t(0x36));
    QCOMPARE(report.at(5), 'Q');

    // Failed, not TimedOut: the open device is gone. It must then be listed once, under a new path
    // but at the same USB location, which is what ties the two paths to one unit.
    QCOMPARE(unit.readReport(report, 100), HidBackend::ReadResult::Failed);
    const QList<HidDeviceInfo> devices = unit.enumerate();
    QCOMPARE(devices.size(), 1);
    QVERIFY(devices.first().path != QStringLiteral("/dev/hidraw1"));
    QCOMPARE(unit.usbLocation(devices.first().path), QStringLiteral("1-2"));
    QVERIFY(unit.processor().loaderMode());

    // The old handle is of no use after the restart, so the loader can be reached only by opening
    // the path just enumerated.
    QVERIFY(unit.open(devices.first().path));
    chunker.loadPacket(BufDataProce::buildFrame(RequestHeader::forWrite(9, 0x3B, 0, 0, false)));
    QVERIFY(chunker.nextReport());
    QVERIFY(unit.writeReport(chunker.outputReport()));
    QCOMPARE(unit.readReport(report, 100), HidBackend::ReadResult::Report);
    QCOMPARE(uint8_t(report.at(9)), uint8_t(0x3B));

    // The loader answers firmware commands only.
    chunker.loadPacket(BufDataProce::buildFrame(RequestHeader::forRead(9, 4, 0, 0)));
    QVERIFY(chunker.nextReport());
    QVERIFY(unit.writeReport(chunker.outputReport()));
    // A time-out shows that the link is still up and the request was merely left unanswered.
    QCOMPARE(unit.readReport(report, 60), HidBackend::ReadResult::TimedOut);
    unit.close();
}

void TestSimulatedProcessor::connectBurstIsIgnored()
{
    SimulatedProcessor processor;
    processor.setAnswering(true);
    processor.setLoaderMode(true);
    uint8_t burst[64];
    // Fills the report with the pair 0x43 0x11, 32 times over, so it holds no frame that could be
    // counted or answered.
    for (int i = 0; i < 64; i += 2) {
        burst[i] = 0x43;
        burst[i + 1] = 0x11;
    }
    for (int i = 0; i < 20; ++i)
        processor.receive(burst, 64);
    QCOMPARE(processor.receivedCount(), 0);
    uint8_t data[64];
    SimulatedProcessor::Clock::time_point due;
    bool restart = false;
    QVERIFY(!processor.takeReport(data, &due, &restart));
}

// Sources, master volume and sound-on switch in the status report, from the block the writes changed.
void TestSimulatedProcessor::statusFollowsSystemBlock()
{
    SimulatedProcessor processor;
    processor.setAnswering(true);
    processor.setStatusFromSystem(true);
    SysData system = processor.systemBlock();
    system.mainSource = 3;
    system.auxSource = 255;
    // The two bytes differ so that their order is tested: the low byte 0x23 must come at offset 8
    // and the high byte 0x01 at offset 9.
    system.masterVolume = 0x0123;
    system.soundOn = 0;
    processor.setSystemBlock(system);
    // Starts from the processor's own status bytes, so the test pins down the five bytes set below
    // and merely expects the others to be sent unchanged.
    QByteArray expected = processor.statusBytes();
    expected[0] = char(3);
    expected[1] = char(255);
    expected[8] = char(0x23);
    expected[9] = char(0x01);
    expected[14] = char(0);

    write(processor, RequestHeader::forRead(9, 3, 0, 0));
    const Answer answer = answerOf(processor);
    QVERIFY(answer.complete);
    QCOMPARE(answer.payload, expected);
}

// Held replies go out in order once released; meanwhile the device half is told to look again soon, so a reader
// waiting for its time-out sees the release.
void TestSimulatedProcessor::heldRepliesWaitForRelease()
{
    SimulatedProcessor processor;
    processor.setAnswering(true);
    // Holding starts before the requests, so both replies queue up.
    processor.holdReplies();
    write(processor, RequestHeader::forRead(9, 4, 0, 0));
    write(processor, RequestHeader::forRead(9, 2, 0, 0));
    uint8_t data[64];
    SimulatedProcessor::Clock::time_point due;
    bool restart = false;
    QVERIFY(!processor.takeReport(data, &due, &restart));
    // The due time is set even though no report was handed out; it is what tells the caller when
    // to ask again.
    QVERIFY(due < SimulatedProcessor::Clock::now() + std::chrono::milliseconds(50));

    processor.releaseReplies();
    const Answer version = answerOf(processor);
    QVERIFY(version.complete);
    QCOMPARE(int(version.header.item), 4);
    QCOMPARE(version.payload, QByteArray("KTLV-XV2.00"));
    const Answer system = answerOf(processor);
    QVERIFY(system.complete);
    QCOMPARE(int(system.header.item), 2);
}

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included after it
// for the test to link.
ZVD_TEST_MAIN(TestSimulatedProcessor)
#include "tst_simulatedprocessor.moc"
