/*
 * Checks the frames the upgrade flows send for given images, up to the end command. A Transfer
 * puts images and checksums into the globals, then runFlows has DataCommunication refill the queue
 * pass after pass, and decodes each frame taken from it. The tests compare the order of commands,
 * the split into chunks with their padding, and the state left afterwards. sendQueue and
 * commandList run in parallel, one command number for each frame, and a mismatch sets m_badFrame,
 * which tests check before they trust the payloads. A last table fixes the reply wait for each
 * command.
 */
#include "datacommunication.h"
#include "deviceimage.h"
#include "modelstate.h"
#include "protocoltiming.h"
#include "testmain.h"

namespace
{

// One firmware frame as the unit's loader reads it, decoded here without the program's frame code.
struct Command {
    int command = -1;
    QByteArray payload;
};

// A frame is a 4-byte preamble, 10 more header bytes, n payload bytes, a check byte and 0xAA, so n
// + 16 in all. Any breach returns the default Command, whose -1 matches no real command number,
// and so runFlows flags it.
Command decode(const QByteArray &frame)
{
    // Through uint8_t, since a signed char would turn bytes from 0x80 up negative and spoil the
    // comparisons and the length.
    const auto byte = [&frame](int i) { return uint8_t(frame.at(i)); };
    // Has to come first: the checks below read up to byte 13. The top size of 64 leaves 48 payload
    // bytes.
    if (frame.size() < 16 || frame.size() > 64)
        return {};
    // The length is little-endian: 0x30 0x00 means 48.
    const int n = byte(12) | byte(13) << 8;
    if (frame.size() != n + 16 || frame.left(4) != QByteArray("\x7C\x7C\x7C\xEE"))
        return {};
    // write, address 1, live set, block type 9, data id 0, reserved zero
    if (byte(4) != 0xA1 || byte(5) != 1 || byte(6) != 0 || byte(7) != 9 || byte(9) != 0 || byte(10) != 0 ||
        byte(11) != 0)
        return {};
    // The XOR starts after the preamble and runs to the last payload byte; with n = 1 it covers
    // bytes 4 to 14, and the check is byte 15.
    uint8_t check = 0;
    for (int i = 4; i < 14 + n; ++i)
        check ^= byte(i);
    if (byte(14 + n) != check || byte(15 + n) != 0xAA)
        return {};
    return {byte(8), frame.mid(14, n)};
}

// Image bytes that tell their position: byte i holds i + offset.
QByteArray image(int size, int offset)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i + offset);
    return bytes;
}

// Has no data of its own: building one fills the globals the flows read. The PAN and DSP flow
// states are not set here, so init() must have run before.
struct Transfer {
    Transfer(int panSize, int dspSize, int mcuSize, int mcuFlow)
    {
        // Different offsets give the images different bytes, so one sent in place of another shows
        // up.
        upgradeImageA = image(panSize, 1);
        upgradeImageB = image(dspSize, 101);
        upgradeImageC = image(mcuSize, 201);
        panImagePresent = panSize > 0;
        dspImagePresent = dspSize > 0;
        mcuImagePresent = mcuSize > 0;
        // Made-up values that don't come from the images: the flows have to send the stored
        // checksums, not compute new ones.
        panChecksum = 0x5C;
        mcuChecksum = 0xC5;
        mcuFlowState = mcuFlow;
        connectBurstRequest = true;
    }
};

} // namespace

class TestFirmwareFlows : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void commandOrder_data();
    void commandOrder();
    void panChunks_data();
    void panChunks();
    void dspChunks();
    void mcuImageAndChecksums();
    void connectBurstAndLoaderCommands();
    void replyWaits_data();
    void replyWaits();

private:
    // Refills and empties the queue the way the upgrade passes do, until no flow has anything left.
    QList<Command> runFlows();
    QList<int> commandsOf(const QList<Command> &commands, int only = -1);

    DataCommunication *m_comm = nullptr;
    bool m_badFrame = false;
};

void TestFirmwareFlows::init()
{
    resetProcessState();
    m_comm = new DataCommunication;
    m_badFrame = false;
}

// Runs after a failed test as well, so frames it left in the queues don't reach the next one.
void TestFirmwareFlows::cleanup()
{
    delete m_comm;
    sendQueue.clear();
    commandList.clear();
}

// Returns the frames of all passes in sending order. The cap of 1000 passes ends the loop if a
// flow never finishes.
QList<Command> TestFirmwareFlows::runFlows()
{
    QList<Command> sent;
    for (int pass = 0; pass < 1000 && m_comm->refillUpgradeQueue(); ++pass) {
        // Stops here because takeFirst on the shorter list would fail once it is empty.
        if (sendQueue.size() != commandList.size()) {
            m_badFrame = true;
            break;
        }
        while (!sendQueue.isEmpty()) {
            const Command command = decode(sendQueue.takeFirst());
            if (command.command != commandList.takeFirst())
                m_badFrame = true;
            sent.append(command);
        }
    }
    return sent;
}

QList<int> TestFirmwareFlows::commandsOf(const QList<Command> &commands, int only)
{
    QList<int> numbers;
    for (const Command &command : commands) {
        if (only < 0 || command.command == only)
            numbers.append(command.command);
    }
    return numbers;
}

void TestFirmwareFlows::commandOrder_data()
{
    QTest::addColumn<int>("pan");
    QTest::addColumn<int>("dsp");
    QTest::addColumn<int>("mcu");
    QTest::addColumn<int>("mcuFlow");
    QTest::addColumn<QList<int>>("commands");

    // The sizes settle the chunk counts: 100 PAN bytes are a 4-byte header and two chunks of 48,
    // 60 MCU bytes a header and two chunks, the last with 8 image bytes, and 89 DSP bytes three
    // chunks of up to 44 without a header command.
    QTest::newRow("PAN only") << 100 << 0 << 0 << 0 << QList<int>{255, 0x36, 0x36, 0x31, 0x32, 0x32, 0x33, 0x39};
    QTest::newRow("PAN and MCU, small file")
        << 100 << 0 << 60 << 1 << QList<int>{255, 0x36, 0x36, 0x31, 0x32, 0x32, 0x33, 0x37, 0x38, 0x38, 0x39};
    // Differs from the row before only in the MCU flow state: 0 adds an 0x36 ahead of the MCU
    // header 0x37, and 1 leaves it out.
    QTest::newRow("PAN and MCU, large file without DSP")
        << 100 << 0 << 60 << 0 << QList<int>{255, 0x36, 0x36, 0x31, 0x32, 0x32, 0x33, 0x36, 0x37, 0x38, 0x38, 0x39};
    QTest::newRow("DSP only") << 0 << 89 << 0 << 1 << QList<int>{255, 0x36, 0x3A, 0x3B, 0x3B, 0x3B, 0x39};
    QTest::newRow("DSP and MCU") << 0 << 89 << 60 << 1
                                 << QList<int>{255, 0x36, 0x3A, 0x3B, 0x3B, 0x3B, 0x37, 0x38, 0x38, 0x39};
    QTest::newRow("MCU only") << 0 << 0 << 60 << 0 << QList<int>{255, 0x36, 0x37, 0x38, 0x38, 0x39};
    // After the PAN check the DSP flow sends its own 0x36 before the 0x3A, while the MCU flow
    // starts at 0x37.
    QTest::newRow("all three") << 100 << 89 << 60 << 1 << QList<int>{255,  0x36, 0x36, 0x31, 0x32, 0x32, 0x33, 0x36,
                                                                     0x3A, 0x3B, 0x3B, 0x3B, 0x37, 0x38, 0x38, 0x39};
    QTest::newRow("PAN and DSP") << 100 << 89 << 0 << 1 << QList<int>{255,  0x36, 0x36, 0x31, 0x32, 0x32, 0x33,
                                                                      0x36, 0x3A, 0x3B, 0x3B, 0x3B, 0x39};
}

// Every image in the order PAN, DSP, MCU, each frame in one report, and exactly one end command, last.
void TestFirmwareFlows::commandOrder()
{
    QFETCH(int, pan);
    QFETCH(int, dsp);
    QFETCH(int, mcu);
    QFETCH(int, mcuFlow);
    QFETCH(QList<int>, commands);
    Transfer transfer(pan, dsp, mcu, mcuFlow);

    const QList<Command> sent = runFlows();
    QVERIFY(!m_badFrame);
    QCOMPARE(commandsOf(sent), commands);
    // Whichever flow sends them, the PAN check carries the PAN checksum and the end command the MCU checksum.
    for (const Command &command : sent) {
        if (command.command == 0x33)
            QCOMPARE(command.payload, QByteArray(1, char(0x5C)));
        if (command.command == 0x39)
            QCOMPARE(command.payload, QByteArray(1, char(0xC5)));
    }
    QVERIFY(!connectBurstRequest);
    QVERIFY(upgradeImageA.isEmpty() && upgradeImageB.isEmpty() && upgradeImageC.isEmpty());
    // A finished transfer must stay finished: one more refill returns false and queues nothing.
    QVERIFY(!m_comm->refillUpgradeQueue());
    QVERIFY(sendQueue.isEmpty() && commandList.isEmpty());
}

void TestFirmwareFlows::panChunks_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("chunks");

    // Chunks carry what follows the 4-byte header: 96 bytes fill two exactly and must not add an
    // empty third, while 97 bytes need three.
    QTest::newRow("100 bytes: last chunk exactly full") << 100 << 2;
    QTest::newRow("101 bytes: one byte in the last chunk") << 101 << 3;
    QTest::newRow("5 bytes: header and one byte") << 5 << 1;
    QTest::newRow("52 bytes: header and one full chunk") << 52 << 1;
}

void TestFirmwareFlows::panChunks()
{
    QFETCH(int, size);
    QFETCH(int, chunks);
    Transfer transfer(size, 0, 0, 0);
    // Kept because the flows empty the global image while sending it.
    const QByteArray original = upgradeImageA;

    const QList<Command> sent = runFlows();
    QVERIFY(!m_badFrame);
    QList<QByteArray> chunkPayloads;
    for (const Command &command : sent) {
        if (command.command == 0x31)
            QCOMPARE(command.payload, original.left(4));
        if (command.command == 0x32)
            chunkPayloads.append(command.payload);
        if (command.command == 0x33)
            QCOMPARE(command.payload, QByteArray(1, char(0x5C)));
    }
    QCOMPARE(chunkPayloads.size(), chunks);
    QByteArray carried;
    for (const QByteArray &payload : chunkPayloads) {
        QCOMPARE(payload.size(), 48);
        carried += payload;
    }
    const QByteArray body = original.mid(4);
    QCOMPARE(carried.left(body.size()), body);
    // The last chunk is filled up with 0xFF: for a 5-byte image, one body byte and 47 of filler.
    QCOMPARE(carried.mid(body.size()), QByteArray(carried.size() - body.size(), char(0xFF)));
}

void TestFirmwareFlows::dspChunks()
{
    Transfer transfer(0, 89, 0, 1);
    const QByteArray original = upgradeImageB;

    const QList<Command> sent = runFlows();
    QVERIFY(!m_badFrame);
    QList<QByteArray> chunks;
    for (const Command &command : sent) {
        if (command.command == 0x3B)
            chunks.append(command.payload);
    }
    QCOMPARE(chunks.size(), 3);
    // A DSP chunk is a 4-byte little-endian address and 44 image bytes, so 0x2c is 44 and 0x58 is
    // 88.
    QCOMPARE(chunks.at(0), QByteArray::fromHex("00000000") + original.mid(0, 44));
    QCOMPARE(chunks.at(1), QByteArray::fromHex("2c000000") + original.mid(44, 44));
    // Only byte 88 is left, and the filler is zero here, not the 0xFF of PAN and MCU chunks.
    QCOMPARE(chunks.at(2), QByteArray::fromHex("58000000") + original.mid(88, 1) + QByteArray(43, '\0'));
    // The address stays at the start of the last chunk and doesn't move on to 132.
    QCOMPARE(dspLoadAddress, 88u);
}

void TestFirmwareFlows::mcuImageAndChecksums()
{
    Transfer transfer(0, 0, 101, 0);
    const QByteArray original = upgradeImageC;

    const QList<Command> sent = runFlows();
    QVERIFY(!m_badFrame);
    QByteArray carried;
    for (const Command &command : sent) {
        if (command.command == 0x37)
            QCOMPARE(command.payload, original.left(4));
        if (command.command == 0x38) {
            QCOMPARE(command.payload.size(), 48);
            carried += command.payload;
        }
        if (command.command == 0x39)
            QCOMPARE(command.payload, QByteArray(1, char(0xC5)));
    }
    // 101 bytes less the header are 97, sent as three chunks of 48, so 144 - 97 = 47 bytes are
    // filler.
    QCOMPARE(carried, original.mid(4) + QByteArray(3 * 48 - 97, char(0xFF)));
}

// The burst frame has the full 48 zero bytes, while the loader commands 0x36 and 0x3A have 16.
void TestFirmwareFlows::connectBurstAndLoaderCommands()
{
    Transfer transfer(0, 89, 0, 1);

    const QList<Command> sent = runFlows();
    QVERIFY(!m_badFrame);
    QCOMPARE(sent.at(0).command, 255);
    QCOMPARE(sent.at(0).payload, QByteArray(48, '\0'));
    QCOMPARE(sent.at(1).command, 0x36);
    QCOMPARE(sent.at(1).payload, QByteArray(16, '\0'));
    QCOMPARE(sent.at(2).command, 0x3A);
    QCOMPARE(sent.at(2).payload, QByteArray(16, '\0'));
}

void TestFirmwareFlows::replyWaits_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("seconds");

    QTest::newRow("PAN header") << 0x31 << 12;
    QTest::newRow("PAN chunk") << 0x32 << 5;
    QTest::newRow("PAN check") << 0x33 << 3;
    QTest::newRow("enter loader") << 0x36 << 8;
    QTest::newRow("MCU header") << 0x37 << 12;
    QTest::newRow("MCU chunk") << 0x38 << 5;
    QTest::newRow("end of transfer") << 0x39 << 3;
    QTest::newRow("erase") << 0x3A << 40;
    QTest::newRow("DSP chunk") << 0x3B << 10;
    QTest::newRow("0x3C") << 0x3C << 20;
}

// How long the loader may take before the run counts as failed: too short a wait fails a working unit.
void TestFirmwareFlows::replyWaits()
{
    QFETCH(int, command);
    QFETCH(int, seconds);
    const ProtocolTiming timing;
    // The table is in seconds and the function answers in milliseconds: an erase, 0x3A, has to
    // give 40000.
    QCOMPARE(timing.upgradeReplyWaitMs(command), seconds * 1000);
}

ZVD_TEST_MAIN(TestFirmwareFlows)
#include "tst_firmwareflows.moc"
