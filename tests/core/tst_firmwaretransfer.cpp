/*
 * Runs whole firmware upgrades against a simulated unit and checks the exact command sequence, the
 * image bytes the unit received and the signals of the upgrade thread. init() shortens the
 * protocol waits, installs the simulated unit as HID backend and opens it; a test then fills the
 * shared upgrade state, directly or through a container, calls start() and waits for the end.
 * Commands go out on the upgrade thread, while the watcher's slots run in the test thread and
 * reopen the unit after a restart. Expected sequences are compared with the frames the simulated
 * processor recorded. cleanup() has to join the thread before watcher, backend and unit go.
 */
#include "datacommunication.h"
#include "deviceimage.h"
#include "firmwarecontainer.h"
#include "firmwarepattern.h"
#include "hidlink.h"
#include "modelstate.h"
#include "protocoltiming.h"
#include "simulatedunit.h"
#include "testmain.h"
#include "wholepass.h"

#include <functional>
#include <memory>

namespace
{

const QString unitPath = QStringLiteral("/dev/hidraw3");
// A restart changes the node but not this location, so it is what identifies the unit when it has
// to be found again.
const QString unitLocation = QStringLiteral("2-1");

using Reply = SimulatedProcessor::Reply;

struct Command {
    // -1 cannot come from a frame, whose command byte gives 0 to 255.
    int command = -1;
    QByteArray payload;
};

// Picks the firmware commands out of all recorded frames and skips other traffic. The payload
// starts at byte 14 and ends before the last two bytes, so a 16-byte frame gives an empty payload
// and a 20-byte frame gives four bytes.
QList<Command> firmwareCommands(const QList<QByteArray> &frames)
{
    QList<Command> commands;
    for (const QByteArray &frame : frames) {
        // The size test must come first: it covers the fixed indexes and keeps the payload length
        // from going negative, which mid() would take as "up to the end". The cast matters where
        // char is signed, as 0xA1 would then compare as a negative number.
        if (frame.size() >= 16 && uint8_t(frame.at(4)) == 0xA1 && frame.at(7) == 9)
            commands.append({uint8_t(frame.at(8)), frame.mid(14, frame.size() - 16)});
    }
    return commands;
}

// Order and repeats are kept, so one comparison checks both the sequence and the absence of
// resends.
QList<int> numbers(const QList<Command> &commands)
{
    QList<int> list;
    for (const Command &command : commands)
        list.append(command.command);
    return list;
}

// What the loader ends up holding: the header command's payload, then the chunks' image bytes.
QByteArray received(const QList<Command> &commands, int start, int chunk, int skip = 0)
{
    // Bytes are joined in sending order, so a swapped, lost or repeated chunk shows as a mismatch.
    // The skip applies to chunks only, for flows that put a prefix before the image bytes of each
    // chunk.
    QByteArray bytes;
    for (const Command &command : commands) {
        if (command.command == start)
            bytes += command.payload;
        if (command.command == chunk)
            bytes += command.payload.mid(skip);
    }
    return bytes;
}

// Independent calculation of the checksum the end command carries. The first four image bytes are
// left out: for 01 02 03 04 05 06 the result is 0x12 ^ 0x05 ^ 0x06 = 0x11, and an image of four
// bytes or fewer gives the seed 0x12.
uint8_t xorAfterHeader(const QByteArray &image)
{
    uint8_t sum = 0x12;
    for (int i = 4; i < image.size(); ++i)
        sum ^= uint8_t(image.at(i));
    return sum;
}

// A burst report is the zero report ID followed by 32 pairs of 0x43 0x11. The last pair sits at 63
// and 64, so the size test also bounds the loop's i + 1.
bool isBurstReport(const QByteArray &report)
{
    if (report.size() != 65 || report.at(0) != 0)
        return false;
    for (int i = 1; i < 65; i += 2) {
        if (report.at(i) != 0x43 || report.at(i + 1) != 0x11)
            return false;
    }
    return true;
}

} // namespace

// Collects the upgrade thread's signals in the test thread, as the main window gets them.
class UpgradeWatcher : public QObject
{
    Q_OBJECT
public:
    QList<int> progress;
    QStringList texts;
    // The ends are counted, not flagged, so that a run reporting its end twice is noticed.
    int closed = 0;
    int finished = 0;
    int reopens = 0;
    QStringList reopenedPaths;
    // Lets a test change the simulated unit at the moment between its restart and the attempt to
    // open it again.
    std::function<void(int)> beforeReopen;
    // Not owned. start() sets it before the thread runs, because reopen() needs it when the unit
    // stays away.
    DataCommunication *comm = nullptr;

public slots:
    void reopen()
    {
        // Counted before the hook runs, so the hook sees 1 at the first restart.
        ++reopens;
        if (beforeReopen)
            beforeReopen(reopens);
        // As the main window: a unit that does not come back ends the run.
        if (reopenUsb())
            reopenedPaths.append(currentHidPath);
        else
            comm->stopThread();
    }
};

class TestFirmwareTransfer : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void panAndMcuFromContainer();
    void dspAndMcu();
    void mcuBehindUnsentPanEntersLoader();
    void failures_data();
    void failures();
    void headNeverTaken();
    void missingReplyToEnterLoader();
    void reopenFails();

private:
    void start();
    bool waitForEnd(int ms = 10000);
    // Decodes everything recorded since init(), so tests call it after the run has ended.
    QList<Command> sent() const { return firmwareCommands(unit->processor().receivedFrames()); }

    std::unique_ptr<SimulatedUnit> unit;
    // Owned by hand and deleted in cleanup(). Qt Test runs all test functions on this one object,
    // so it has to be null again before the next test.
    DataCommunication *comm = nullptr;
    std::unique_ptr<UpgradeWatcher> watcher;
};

void TestFirmwareTransfer::init()
{
    resetProcessState();
    // Shortened waits keep a run to fractions of a second; cleanup() puts the defaults back.
    protocolTiming.upgradeWaitStepMs = 40;
    protocolTiming.connectBurstMs = 40;
    protocolTiming.loaderRestartMs = 30;
    protocolTiming.upgradeIdleMs = 5;
    unit = std::make_unique<SimulatedUnit>();
    unit->addDevice(unitPath, unitLocation);
    unit->processor().setAnswering(true);
    unit->setWriteDelay(1);
    // The backend is only borrowed here; the unit stays owned by this object and must outlive its
    // use.
    setHidBackend(unit.get());
    // The list and the index together name the unit being upgraded; reopenUsb() looks for that one
    // after a restart.
    upgradePaths = QStringList{unitPath};
    upgradePathIndex = 0;
    currentHidPath = unitPath;
    QVERIFY(openHidDevice());
    watcher = std::make_unique<UpgradeWatcher>();
}

void TestFirmwareTransfer::cleanup()
{
    // Stop, join and delete come first: until the thread has ended it may still use the backend
    // and signal the watcher. The backend pointer is then cleared before the unit behind it is
    // destroyed.
    if (comm) {
        comm->stopThread();
        QVERIFY(comm->wait(5000));
        delete comm;
        comm = nullptr;
    }
    watcher.reset();
    closeUsb();
    setHidBackend(nullptr);
    unit.reset();
    protocolTiming = ProtocolTiming();
}

void TestFirmwareTransfer::start()
{
    // Both flags are set and all signals connected before the thread starts, so its first pass
    // already finds an upgrade to do and no early signal is lost.
    upgradeMode = true;
    commEnabled = true;
    comm = new DataCommunication;
    watcher->comm = comm;
    UpgradeWatcher *w = watcher.get();
    // With w as context object the lambdas run in the test thread, so the watcher's plain members
    // need no lock.
    connect(comm, &DataCommunication::submitPersent, w, [w](int n) { w->progress.append(n); });
    connect(comm, &DataCommunication::showHexProcess, w, [w](const QString &text) { w->texts.append(text); });
    connect(comm, &DataCommunication::USB_Closed, w, [w] { ++w->closed; });
    connect(comm, &DataCommunication::closeUpDateHex, w, [w] { ++w->finished; });
    // Emitted in this thread while the upgrade thread waits for the unit to be open again.
    connect(comm, &DataCommunication::ReOpenUSB, w, &UpgradeWatcher::reopen);
    comm->start();
}

bool TestFirmwareTransfer::waitForEnd(int ms)
{
    // qWaitFor() keeps the event loop turning, which delivers the queued signals and lets reopen()
    // run; a blocking wait would leave the upgrade thread without its reopened unit. The
    // isFinished() test covers a thread that stops without either end signal.
    if (!QTest::qWaitFor([this] { return watcher->closed + watcher->finished > 0 || comm->isFinished(); }, ms))
        return false;
    // Whatever the end, nothing more may follow it: a whole pass after it sends and tells nothing.
    return waitForWholePass(*comm);
}

void TestFirmwareTransfer::panAndMcuFromContainer()
{
    const QByteArray mcuImage = firmwarePattern(148, 1);
    const QByteArray panImage = firmwarePattern(101, 2);
    FirmwareContainer container;
    // The MCU image stands first in the container, yet the PAN image must be sent first. read()
    // also fills the shared state that other tests set by hand.
    QCOMPARE(container.read("WMCU" + mcuImage + "WPAN" + panImage), FirmwareContainer::Accepted);
    start();
    QVERIFY(waitForEnd());

    QCOMPARE(watcher->finished, 1);
    QCOMPARE(watcher->closed, 0);
    const QList<Command> commands = sent();
    // Two enter-loader commands, then the PAN image as 0x31, three 0x32 and 0x33, then the MCU
    // image as 0x37, three 0x38 and 0x39.
    QCOMPARE(numbers(commands), (QList<int>{0x36, 0x36, 0x31, 0x32, 0x32, 0x32, 0x33, 0x37, 0x38, 0x38, 0x38, 0x39}));
    // Only the image's own length is compared, as the last chunk may carry bytes beyond it.
    QCOMPARE(received(commands, 0x31, 0x32).left(panImage.size()), panImage);
    QCOMPARE(received(commands, 0x37, 0x38).left(mcuImage.size()), mcuImage);
    // Index 6 is the 0x33 that ends the PAN image; its one payload byte is the checksum.
    QCOMPARE(commands.at(6).payload, QByteArray(1, char(xorAfterHeader(panImage))));
    QCOMPARE(commands.last().payload, QByteArray(1, char(xorAfterHeader(mcuImage))));

    // The burst comes first and is answered by nothing.
    const QList<QByteArray> reports = unit->receivedReports();
    QVERIFY(!reports.isEmpty() && isBurstReport(reports.first()));
    QVERIFY(watcher->texts.contains(QStringLiteral("连接Usb")));

    // Each enter-loader command restarted the unit under a new node, where it was opened again.
    QCOMPARE(watcher->reopens, 2);
    QCOMPARE(watcher->reopenedPaths, (QStringList{unitPath + "+", unitPath + "++"}));
    QCOMPARE(unit->openPath(), unitPath + "++");

    // Progress is the running command number, here 1 to 12, followed by the total once the run is
    // complete.
    QList<int> expected;
    for (int n = 1; n <= commands.size(); ++n)
        expected.append(n);
    expected.append(upgradeTotal);
    QCOMPARE(watcher->progress, expected);
    QCOMPARE(comm->packetCount(), commands.size());
    QCOMPARE(lastUpgradeCommand.load(), 0x39);
}

void TestFirmwareTransfer::dspAndMcu()
{
    upgradeImageB = firmwarePattern(89, 3);
    upgradeImageC = firmwarePattern(60, 4);
    // Copies taken before the run, so the comparison does not depend on what the upgrade leaves in
    // the shared images.
    const QByteArray dspImage = upgradeImageB;
    const QByteArray mcuImage = upgradeImageC;
    dspImagePresent = mcuImagePresent = true;
    mcuChecksum = xorAfterHeader(mcuImage);
    mcuFlowState = 1;
    upgradeTotal = 30;
    connectBurstRequest = true;
    start();
    QVERIFY(waitForEnd());

    QCOMPARE(watcher->finished, 1);
    QCOMPARE(watcher->closed, 0);
    const QList<Command> commands = sent();
    QCOMPARE(numbers(commands), (QList<int>{0x36, 0x3A, 0x3B, 0x3B, 0x3B, 0x37, 0x38, 0x38, 0x39}));
    // This flow has no header command, so -1 matches nothing; each 0x3B chunk has four bytes ahead
    // of its image data.
    QCOMPARE(received(commands, -1, 0x3B, 4).left(dspImage.size()), dspImage);
    // Read as little-endian, the third chunk's prefix is 0x58 = 88, in an image of 89 bytes.
    QCOMPARE(commands.at(4).payload.left(4), QByteArray::fromHex("58000000"));
    QCOMPARE(received(commands, 0x37, 0x38).left(mcuImage.size()), mcuImage);
    QVERIFY(watcher->texts.contains(QStringLiteral("擦除中...")));
    QCOMPARE(watcher->reopens, 1);
    QCOMPARE(watcher->progress.last(), 30);
}

// A PAN image of its header only is not sent; the unit, still out of its loader, must be sent there by the MCU
// flow itself before it takes the MCU image.
void TestFirmwareTransfer::mcuBehindUnsentPanEntersLoader()
{
    const QByteArray mcuImage = firmwarePattern(148, 9);
    FirmwareContainer container;
    // "head" is just the four header bytes, with no image data behind them.
    QCOMPARE(container.read("WMCU" + mcuImage + "WPANhead"), FirmwareContainer::Accepted);
    start();
    QVERIFY(waitForEnd());

    QCOMPARE(watcher->closed, 0);
    QCOMPARE(watcher->finished, 1);
    const QList<Command> commands = sent();
    // One 0x36 is enough here, where a run that sends a PAN image has two.
    QCOMPARE(numbers(commands), (QList<int>{0x36, 0x37, 0x38, 0x38, 0x38, 0x39}));
    QCOMPARE(received(commands, 0x37, 0x38).left(mcuImage.size()), mcuImage);
    QCOMPARE(commands.last().payload, QByteArray(1, char(xorAfterHeader(mcuImage))));
    QCOMPARE(watcher->reopens, 1);
}

void TestFirmwareTransfer::failures_data()
{
    QTest::addColumn<int>("faultyCommand");
    QTest::addColumn<int>("status"); // -1: keep
    QTest::addColumn<int>("item");   // -1: keep
    QTest::addColumn<bool>("silent");

    QTest::newRow("silence") << 0x31 << -1 << -1 << true;
    // The reply to 0x32 names 0x33, so it must not count as an answer to the chunk.
    QTest::newRow("wrong item byte") << 0x32 << -1 << 0x33 << false;
    QTest::newRow("not final") << 0x32 << 0x52 << -1 << false;
    QTest::newRow("end command not final") << 0x39 << 0x52 << -1 << false;
    QTest::newRow("end command with another status") << 0x39 << 0x45 << -1 << false;
    QTest::newRow("end command, wrong item") << 0x39 << -1 << 0x38 << false;
}

// Every way of not taking a command ends the run as failed, at that command, and nothing is sent after it.
void TestFirmwareTransfer::failures()
{
    QFETCH(int, faultyCommand);
    QFETCH(int, status);
    QFETCH(int, item);
    QFETCH(bool, silent);
    upgradeImageA = firmwarePattern(60, 5);
    panImagePresent = true;
    upgradeTotal = 9;
    connectBurstRequest = true;
    SimulatedProcessor &processor = unit->processor();
    // A PAN run restarts the unit twice, so silence from the second reopen on first hits 0x31.
    if (silent) {
        // Silent only once the loader is running: a silent enter-loader command is no failure.
        watcher->beforeReopen = [&processor](int reopens) {
            if (reopens == 2)
                processor.setSilent(true);
        };
    } else {
        processor.editReplies(
            [=](Reply &reply) {
                // Replies to other commands pass unchanged, so the run reaches the faulty command
                // normally. The test uses the item before it may be overwritten below.
                if (reply.item != faultyCommand)
                    return;
                if (status >= 0)
                    reply.status = uint8_t(status);
                if (item >= 0)
                    reply.item = uint8_t(item);
            },
            1000);
    }
    start();
    QVERIFY(waitForEnd());

    QCOMPARE(watcher->finished, 0);
    QVERIFY(watcher->closed >= 1);
    const QList<Command> commands = sent();
    QVERIFY(!commands.isEmpty());
    QCOMPARE(commands.last().command, faultyCommand);
    // A count of one shows that the refused command was not repeated.
    QCOMPARE(numbers(commands).count(faultyCommand), 1);
    if (silent)
        QVERIFY(!hidConnected);
    QVERIFY(!watcher->progress.contains(upgradeTotal));
}

void TestFirmwareTransfer::headNeverTaken()
{
    upgradeImageA = firmwarePattern(60, 6);
    panImagePresent = true;
    upgradeTotal = 9;
    connectBurstRequest = true;
    unit->processor().editReplies(
        [](Reply &reply) {
            if (reply.item == 0x31)
                reply.status = 0x45;
        },
        1000);
    start();
    QVERIFY(waitForEnd());

    QCOMPARE(watcher->finished, 0);
    QCOMPARE(watcher->closed, 1);
    const QList<int> commands = numbers(sent());
    // Unlike the cases in failures(), a 0x31 answered with status 0x45 is sent again, up to the
    // limit, before the run fails once.
    QCOMPARE(commands.count(0x31), DataCommunication::unansweredLimit);
    QCOMPARE(commands.last(), 0x31);
}

// The unit may restart before its answer to the enter-loader command is out; the run goes on.
void TestFirmwareTransfer::missingReplyToEnterLoader()
{
    upgradeImageC = firmwarePattern(70, 7);
    const QByteArray mcuImage = upgradeImageC;
    mcuImagePresent = true;
    mcuChecksum = xorAfterHeader(mcuImage);
    upgradeTotal = 9;
    connectBurstRequest = true;
    // The unit disappears on the very first request, the enter-loader command, so no reply comes
    // and no new node appears by itself.
    unit->processor().vanishOnRequest(1);
    SimulatedUnit *device = unit.get();
    // Stands in for the restart: same location under another node, already in loader mode. The
    // location is what lets reopenUsb() find it.
    watcher->beforeReopen = [device](int) {
        device->addDevice(QStringLiteral("/dev/hidraw8"), unitLocation);
        device->processor().setLoaderMode(true);
    };
    start();
    QVERIFY(waitForEnd());

    QCOMPARE(watcher->closed, 0);
    QCOMPARE(watcher->finished, 1);
    QCOMPARE(watcher->reopenedPaths, QStringList{QStringLiteral("/dev/hidraw8")});
    const QList<Command> commands = sent();
    QCOMPARE(numbers(commands), (QList<int>{0x36, 0x37, 0x38, 0x38, 0x39}));
    QCOMPARE(received(commands, 0x37, 0x38).left(mcuImage.size()), mcuImage);
}

void TestFirmwareTransfer::reopenFails()
{
    upgradeImageC = firmwarePattern(70, 8);
    mcuImagePresent = true;
    upgradeTotal = 9;
    connectBurstRequest = true;
    SimulatedUnit *device = unit.get();
    // Takes away the node the restarted unit has just got, so reopenUsb() finds nothing and the
    // watcher stops the thread.
    watcher->beforeReopen = [device](int) { device->removeDevice(unitPath + "+"); };
    start();
    // The slot stops the thread while the thread waits for it: the stop must not wait for the queue's lock.
    QTRY_VERIFY_WITH_TIMEOUT(comm->isFinished(), 5000);

    QCOMPARE(watcher->reopens, 1);
    QCOMPARE(watcher->finished, 0);
    // Nothing may follow the enter-loader command when the unit does not return.
    QCOMPARE(numbers(sent()), QList<int>{0x36});
}

ZVD_TEST_MAIN(TestFirmwareTransfer)
#include "tst_firmwaretransfer.moc"
