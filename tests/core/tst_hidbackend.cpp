/*
 * Fixes the behaviour every HID backend owes its callers, tested on the simulated one: identity
 * checks on open, 65-byte reports with the ID first, time-outs, and the different results for a
 * closed, failed or silent link. A test adds a device, opens it and sets hidConnected, because I/O
 * needs both the open handle and that shared flag. Two tests block a read in a second thread and
 * end it from the test thread, once through the flag and once through close().
 */
#include "deviceimage.h"
#include "hidbackend.h"
#include "modelstate.h"
#include "simulatedunit.h"
#include "testmain.h"

#include <QElapsedTimer>
#include <atomic>
#include <memory>
#include <thread>

namespace
{

const QString node = QStringLiteral("/dev/hidraw0");

// A read running in its own thread, as the communication thread's would.
class ReaderThread
{
public:
    // The backend is held by reference and must outlive this object, whose destructor joins the
    // thread. If a check fails early, that join lasts until the read returns, at worst its full
    // time-out.
    ReaderThread(HidBackend &backend, int timeoutMs)
        : m_thread([this, &backend, timeoutMs] {
              QByteArray report;
              // The result is stored before done is set, so whoever sees done also sees the final
              // result.
              result = backend.readReport(report, timeoutMs);
              done = true;
          })
    {
    }
    ~ReaderThread() { m_thread.join(); }

    std::atomic<bool> done{false};
    // Starts as Report, which neither test expects, so an unset result cannot pass for a right
    // one.
    std::atomic<HidBackend::ReadResult> result{HidBackend::ReadResult::Report};

private:
    // Declared last on purpose: members are initialised in order, so both atomics exist before the
    // thread can write to them.
    std::thread m_thread;
};

} // namespace

class TestHidBackend : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void openChecksNodeAndIdentity_data();
    void openChecksNodeAndIdentity();
    void readPutsReportIdFirst_data();
    void readPutsReportIdFirst();
    void readTimesOut();
    void writeTakesWholeReportsOnly();
    void linkFlagStopsIo();
    void purgeDropsQueuedReports();
    void vanishedUnitFailsIo();
    void droppingLinkFlagEndsPendingRead();
    void closeEndsPendingRead();

private:
    std::unique_ptr<SimulatedUnit> sim;
};

void TestHidBackend::init()
{
    resetProcessState();
    sim = std::make_unique<SimulatedUnit>();
}

void TestHidBackend::cleanup()
{
    sim.reset();
}

void TestHidBackend::openChecksNodeAndIdentity_data()
{
    QTest::addColumn<int>("product");
    QTest::addColumn<int>("release");
    QTest::addColumn<bool>("held");
    QTest::addColumn<bool>("opens");
    QTest::newRow("unit") << 0x5750 << 0x0200 << false << true;
    QTest::newRow("held by another program") << 0x5750 << 0x0200 << true << false;
    // Vendor and product match and only the release differs by one; that alone must refuse the
    // node.
    QTest::newRow("other release on the node") << 0x5750 << 0x0201 << false << false;
    QTest::newRow("other device on the node") << 0x5751 << 0x0200 << false << false;
}

void TestHidBackend::openChecksNodeAndIdentity()
{
    QFETCH(int, product);
    QFETCH(int, release);
    QFETCH(bool, held);
    QFETCH(bool, opens);
    sim->addDevice(node, QStringLiteral("1-1"), unitVendorId, uint16_t(product), uint16_t(release));
    sim->setHeld(node, held);
    QCOMPARE(sim->open(node), opens);
    QCOMPARE(sim->isOpen(), opens);
    QCOMPARE(sim->openPath(), opens ? node : QString());
    // Where the first open succeeded, this also shows that a failed open of another node leaves
    // the backend closed and does not keep the earlier handle.
    QVERIFY(!sim->open(QStringLiteral("/dev/hidraw9")));
    QVERIFY(!sim->isOpen());
}

void TestHidBackend::readPutsReportIdFirst_data()
{
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<QByteArray>("expected");
    // Values 0x80 to 0xBF, all negative where char is signed, so a sign error on the way would
    // show.
    QByteArray full(64, '\0');
    for (int i = 0; i < 64; ++i)
        full[i] = char(0x80 + i);
    QTest::newRow("64 bytes") << full << QByteArray(1, '\0') + full;
    // 4 bytes become 1 + 4 + 60 = 65: ID, data, zero padding. The explicit lengths are needed
    // because the expected bytes begin with a zero, which would end a C string.
    QTest::newRow("short report") << QByteArray("\x7c\x7c\x7c\xee", 4)
                                  << QByteArray("\0\x7c\x7c\x7c\xee", 5) + QByteArray(60, '\0');
}

void TestHidBackend::readPutsReportIdFirst()
{
    QFETCH(QByteArray, sent);
    QFETCH(QByteArray, expected);
    sim->addDevice(node, QStringLiteral("1-1"));
    QVERIFY(sim->open(node));
    hidConnected = true;
    sim->queueReply(sent);
    // Old content and a wrong length, both of which the read has to replace.
    QByteArray report("stale");
    QCOMPARE(sim->readReport(report, 100), HidBackend::ReadResult::Report);
    QCOMPARE(report, expected);
}

void TestHidBackend::readTimesOut()
{
    sim->addDevice(node, QStringLiteral("1-1"));
    QVERIFY(sim->open(node));
    hidConnected = true;
    QElapsedTimer clock;
    clock.start();
    QByteArray report;
    QCOMPARE(sim->readReport(report, 130), HidBackend::ReadResult::TimedOut);
    QVERIFY(clock.elapsed() >= 130);
    // After a time-out the buffer is a full report of zeros, so a caller never finds stale bytes
    // in it.
    QCOMPARE(report, QByteArray(HidBackend::reportSize, '\0'));
    // A zero time-out polls: with nothing queued it reports at once.
    QCOMPARE(sim->readReport(report, 0), HidBackend::ReadResult::TimedOut);
}

void TestHidBackend::writeTakesWholeReportsOnly()
{
    sim->addDevice(node, QStringLiteral("1-1"));
    QVERIFY(sim->open(node));
    hidConnected = true;
    QByteArray report(HidBackend::reportSize, '\0');
    report[1] = char(0x7c);
    QVERIFY(sim->writeReport(report));
    // One byte short, then one byte too long; both are refused as a whole, and only the first
    // report has reached the unit.
    QVERIFY(!sim->writeReport(report.left(64)));
    QVERIFY(!sim->writeReport(report + '\0'));
    QCOMPARE(sim->receivedReports(), QList<QByteArray>{report});
}

// The link marked closed stops every report write and read, though the handle is still open.
void TestHidBackend::linkFlagStopsIo()
{
    sim->addDevice(node, QStringLiteral("1-1"));
    QVERIFY(sim->open(node));
    sim->queueReply(QByteArray(64, 'r'));
    hidConnected = false;
    QByteArray report;
    QCOMPARE(sim->readReport(report, 100), HidBackend::ReadResult::Closed);
    QVERIFY(!sim->writeReport(QByteArray(HidBackend::reportSize, '\0')));
    QVERIFY(sim->receivedReports().isEmpty());
    // The refused read took nothing from the queue.
    QCOMPARE(sim->pendingReplies(), 1);

    // The reverse case: the flag is set but no handle is open. Either condition alone has to stop
    // I/O.
    sim->close();
    hidConnected = true;
    QCOMPARE(sim->readReport(report, 100), HidBackend::ReadResult::Closed);
    QVERIFY(!sim->writeReport(QByteArray(HidBackend::reportSize, '\0')));
}

void TestHidBackend::purgeDropsQueuedReports()
{
    sim->addDevice(node, QStringLiteral("1-1"));
    QVERIFY(sim->open(node));
    hidConnected = true;
    for (int i = 0; i < 5; ++i)
        sim->queueReply(QByteArray(64, char('a' + i)));
    sim->purge();
    QCOMPARE(sim->pendingReplies(), 0);
    QByteArray report;
    // TimedOut, not Closed: purging empties the queue and leaves the link usable.
    QCOMPARE(sim->readReport(report, 0), HidBackend::ReadResult::TimedOut);
}

void TestHidBackend::vanishedUnitFailsIo()
{
    sim->addDevice(node, QStringLiteral("1-1"));
    QVERIFY(sim->open(node));
    hidConnected = true;
    // The device moves to another node and the open handle does not follow it. I/O then reports
    // Failed, which tells a lost unit from a link closed on purpose.
    sim->replugDevice(node, QStringLiteral("/dev/hidraw4"));
    QByteArray report;
    QCOMPARE(sim->readReport(report, 100), HidBackend::ReadResult::Failed);
    QVERIFY(!sim->writeReport(QByteArray(HidBackend::reportSize, '\0')));
    QVERIFY(sim->openPath().isEmpty());
}

void TestHidBackend::droppingLinkFlagEndsPendingRead()
{
    sim->addDevice(node, QStringLiteral("1-1"));
    QVERIFY(sim->open(node));
    hidConnected = true;
    QElapsedTimer clock;
    clock.start();
    {
        ReaderThread reader(*sim, 5000);
        // Waits until the read is really blocked; otherwise the flag could drop before the read
        // begins, and only the check on entry would be tested.
        QTRY_VERIFY(sim->readWaiting());
        QVERIFY(!reader.done);
        hidConnected = false;
        QTRY_VERIFY_WITH_TIMEOUT(reader.done, 1000);
        QCOMPARE(reader.result.load(), HidBackend::ReadResult::Closed);
    }
    // Measured after the block, so it includes the join: the thread as a whole ended well before
    // its 5000 ms.
    QVERIFY(clock.elapsed() < 2000);
    // Clearing the flag ends the read but does not release the handle; that is left to close().
    QVERIFY(sim->isOpen());
}

// close() from the GUI thread must not pull the handle from under a read in progress, nor wait for its time-out.
void TestHidBackend::closeEndsPendingRead()
{
    sim->addDevice(node, QStringLiteral("1-1"));
    QVERIFY(sim->open(node));
    hidConnected = true;
    // Joined when the function returns, before cleanup() destroys the unit it reads from.
    ReaderThread reader(*sim, 5000);
    QTRY_VERIFY(sim->readWaiting());
    QElapsedTimer clock;
    clock.start();
    sim->close();
    // close() itself has to return quickly; waiting for the read to expire would take about 5
    // seconds.
    QVERIFY(clock.elapsed() < 1000);
    QVERIFY(!sim->isOpen());
    QTRY_VERIFY_WITH_TIMEOUT(reader.done, 1000);
    QCOMPARE(reader.result.load(), HidBackend::ReadResult::Closed);
}

ZVD_TEST_MAIN(TestHidBackend)
#include "tst_hidbackend.moc"
