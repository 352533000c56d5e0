/*
 * Runs DataCommunication against a SimulatedUnit installed as the HID backend, and checks the
 * frames the unit receives, the global model and the signals. init() installs the unit with short
 * time limits, startSession() opens it, attaches the spies and starts the thread, and cleanup()
 * stops the thread before the unit goes away. A session then runs by itself: the version read, 21
 * reads of the unit's settings, then status polls, with writes for edits. Tests wait with qWait()
 * or the QTRY macros so that queued signals are delivered meanwhile. replyFields() and
 * replyStores() also call the reply checks and the parser directly.
 */
#include "datacommunication.h"
#include "deviceimage.h"
#include "hidlink.h"
#include "modelstate.h"
#include "protocoltiming.h"
#include "recordbytes.h"
#include "requestframe.h"
#include "simulatedunit.h"
#include "testmain.h"
#include "wholepass.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QSignalSpy>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <iterator>
#include <memory>
#include <thread>

namespace
{

// init() registers the simulated device under this path and startSession() opens the same one, so
// both have to use this constant.
const QString unitPath = QStringLiteral("/dev/hidraw5");

using Frame = RequestFrame;

// The image as far as replies can change it.
struct ImageSnapshot {
    QByteArray live, sent, presets, system, sentSystem;
    bool operator==(const ImageSnapshot &o) const
    {
        return live == o.live && sent == o.sent && presets == o.presets && system == o.system &&
               sentSystem == o.sentSystem;
    }
};

// The braces fill the fields in the order of their declaration. They share one type, so exchanging
// two of them would still compile.
ImageSnapshot snapshot()
{
    return {bytesOf(liveGroup), bytesOf(sentGroup), bytesOf(userPresets), bytesOf(sysData), bytesOf(sentSysData)};
}

using Reply = SimulatedProcessor::Reply;

} // namespace

// The members are shared between the helpers and the tests. comm is a raw pointer because
// deletedAfterLastNote() gives the object up to deleteLater, while cleanup() deletes it in the
// other cases.
class TestDataCommunication : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void replyFields_data();
    void replyFields();
    void replyStores_data();
    void replyStores();

    void wholeSession();
    void steadyStateSendsOneWritePerEdit();
    void storedPresetsReadThenRecalled();
    void handshake_data();
    void handshake();
    void versionReadNotAnswered_data();
    void versionReadNotAnswered();
    void nothingWhileLinkDown();
    void silentUnitClosesLink();
    void busyUnit_data();
    void busyUnit();
    void failedWrite_data();
    void failedWrite();
    void unitVanishesMidTransaction();
    void splitReply();
    void statusReplyLength_data();
    void statusReplyLength();
    void headNeverTaken_data();
    void headNeverTaken();
    void stopDuringTransaction();
    void blockedWrite_data();
    void blockedWrite();
    void stopWhileWriteBlocked();
    void deletedAfterLastNote();
    void editDuringReadOutReachesUnit();
    void systemEditDuringReadOutReachesUnit();

private:
    void startSession();
    bool waitForReadOut();
    QList<Frame> received(int from = 0) const;
    QList<Frame> writes(int from) const;

    std::unique_ptr<SimulatedUnit> unit;
    DataCommunication *comm = nullptr;
    std::unique_ptr<QSignalSpy> closedSpy;
    std::unique_ptr<QSignalSpy> progressSpy;
    std::unique_ptr<QSignalSpy> dataOverSpy;
    std::unique_ptr<QSignalSpy> lampSpy;
    std::unique_ptr<QSignalSpy> barSpy;
};

// Runs before each data row. A test that needs other limits changes protocolTiming before
// startSession(), so that the thread starts out with them; cleanup() puts the defaults back.
void TestDataCommunication::init()
{
    resetProcessState();
    // Short enough for the tests that wait for them, long enough for a loaded machine under the race checker.
    protocolTiming.reportTimeoutMs = 1500;
    protocolTiming.transactionLimitMs = 1500;
    protocolTiming.passPauseMs = 2;
    unit = std::make_unique<SimulatedUnit>();
    unit->addDevice(unitPath, QStringLiteral("1-4"));
    unit->processor().setAnswering(true);
    // The backend is handed over as a raw pointer and the unit stays owned by this object, which
    // is why cleanup() has to clear the backend before it resets the unit.
    setHidBackend(unit.get());
}

// The order matters: the thread must have ended before its object is deleted, the link is closed
// while the backend is still installed, and the unit is destroyed last. If the thread does not end
// within five seconds, QVERIFY leaves here and the running thread's object is not deleted.
void TestDataCommunication::cleanup()
{
    if (comm) {
        comm->stopThread();
        QVERIFY(comm->wait(5000));
        delete comm;
        comm = nullptr;
    }
    closeUsb();
    setHidBackend(nullptr);
    unit.reset();
    protocolTiming = ProtocolTiming();
}

// Opens the unit and starts the thread as the main window does, closing the link on USB_Closed as it does.
void TestDataCommunication::startSession()
{
    // openHidDevice() takes no argument, so the path has to be in place first. The spies are
    // attached before start(), so that no early signal is missed.
    currentHidPath = unitPath;
    QVERIFY(openHidDevice());
    commEnabled = true;
    comm = new DataCommunication;
    closedSpy = std::make_unique<QSignalSpy>(comm, &DataCommunication::USB_Closed);
    progressSpy = std::make_unique<QSignalSpy>(comm, &DataCommunication::submitPersent);
    dataOverSpy = std::make_unique<QSignalSpy>(comm, &DataCommunication::reDataOver);
    lampSpy = std::make_unique<QSignalSpy>(comm, &DataCommunication::reLampDataOver);
    barSpy = std::make_unique<QSignalSpy>(comm, &DataCommunication::showProcessBar);
    connect(comm, &DataCommunication::USB_Closed, comm, [this] {
        comm->stopThread();
        closeUsb();
    });
    QVERIFY(comm->beginSession());
    comm->start();
}

// Processes events until the first read-out is over or the link closes, for 20 seconds at most.
// True means exactly one reDataOver and no USB_Closed, so it suits the first read-out of a session
// and not a later recall, which brings the count to 2.
bool TestDataCommunication::waitForReadOut()
{
    QElapsedTimer clock;
    clock.start();
    while (dataOverSpy->isEmpty() && closedSpy->isEmpty() && clock.elapsed() < 20000)
        QTest::qWait(5);
    return dataOverSpy->count() == 1 && closedSpy->isEmpty();
}

// Decodes the frames the unit has received, starting at index from. Tests take receivedCount()
// beforehand and pass it here to leave out the earlier traffic.
QList<Frame> TestDataCommunication::received(int from) const
{
    QList<Frame> list;
    const QList<QByteArray> frames = unit->processor().receivedFrames();
    for (int i = from; i < frames.size(); ++i)
        list.append(decodeRequest(frames.at(i)));
    return list;
}

// Command 0xA1 marks a write to the unit; the version read and the read-out carry 0xA2. An empty
// list therefore means that nothing in the unit was changed by a write.
QList<Frame> TestDataCommunication::writes(int from) const
{
    QList<Frame> list;
    for (const Frame &f : received(from)) {
        if (f.command == 0xA1)
            list.append(f);
    }
    return list;
}

// The rows sit on both sides of each limit. Presets run from 0, the live set, to 6, output
// channels from 0 to 7, and a whole output is exactly 296 bytes: 295 and 297 are both refused.
void TestDataCommunication::replyFields_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<int>("blockType");
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("dataId");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<bool>("stray"); // also sent by the unit as a stray frame in a running session

    QTest::newRow("whole live output") << 0 << 4 << 7 << 0x77 << 296 << true << true;
    QTest::newRow("whole stored output") << 6 << 4 << 0 << 0x77 << 296 << true << false;
    QTest::newRow("recalled output") << 3 << 4 << 2 << 0 << 296 << true << false;
    QTest::newRow("output channel 8") << 0 << 4 << 8 << 0x77 << 296 << false << true;
    QTest::newRow("stored preset 7") << 7 << 4 << 0 << 0x77 << 296 << false << true;
    QTest::newRow("output longer than a channel") << 0 << 4 << 1 << 0x77 << 297 << false << true;
    QTest::newRow("whole output cut short") << 0 << 4 << 1 << 0x77 << 295 << false << true;
    // With dataId 0 instead of 0x77 a shorter reply is possible, but 7 bytes are less than one
    // slot of 8.
    QTest::newRow("output shorter than a slot") << 0 << 4 << 1 << 0 << 7 << false << false;
    QTest::newRow("whole input block") << 0 << 3 << 0 << 0x77 << 112 << true << false;
    QTest::newRow("input longer than its block") << 0 << 3 << 0 << 0x77 << 113 << false << true;
    QTest::newRow("input channel 9") << 0 << 3 << 9 << 0 << 8 << false << false;
    QTest::newRow("name") << 0 << 9 << 0 << 0 << 16 << true << false;
    // A name is accepted from 13 to 16 bytes, as the rows with 12 and 17 show.
    QTest::newRow("name of 13 bytes") << 6 << 9 << 0 << 0 << 13 << true << false;
    QTest::newRow("name of 12 bytes") << 0 << 9 << 0 << 0 << 12 << false << true;
    QTest::newRow("name of 17 bytes") << 0 << 9 << 0 << 0 << 17 << false << false;
    QTest::newRow("name of preset 7") << 7 << 9 << 0 << 0 << 16 << false << true;
    QTest::newRow("item 2") << 0 << 9 << 2 << 0 << 8 << true << false;
    QTest::newRow("item 52 too long") << 0 << 9 << 52 << 0 << 9 << false << true;
    QTest::newRow("item 7 too short") << 0 << 9 << 7 << 0 << 7 << false << true;
    QTest::newRow("device information") << 0 << 9 << 18 << 0 << 48 << true << false;
    // Item 18 needs its full 48 bytes; 40 are not taken as a shorter version of it.
    QTest::newRow("device information cut short") << 0 << 9 << 18 << 0 << 40 << false << true;
    // 200 bytes are accepted although lampData has 30 entries; replyStores() shows that the
    // surplus is not kept.
    QTest::newRow("long status") << 0 << 9 << 3 << 0 << 200 << true << false;
    QTest::newRow("version") << 0 << 9 << 4 << 0 << 11 << true << false;
    // An unknown item passes the check. That it changes nothing is covered by the row of the same
    // name in replyStores_data().
    QTest::newRow("item nobody keeps") << 0 << 9 << 77 << 0 << 3 << true << false;
}

// Whether a data reply fits the slot it names. One that does not stores nothing, also when the unit sends it as a
// stray frame just before the proper reply to a status poll (the fitting live output is stored: the control).
void TestDataCommunication::replyFields()
{
    QFETCH(int, preset);
    QFETCH(int, blockType);
    QFETCH(int, item);
    QFETCH(int, dataId);
    QFETCH(int, length);
    QFETCH(bool, fits);
    QFETCH(bool, stray);

    ReplyHeader header;
    header.status = DeviceFrame::statusData;
    header.preset = uint8_t(preset);
    header.blockType = uint8_t(blockType);
    header.item = uint8_t(item);
    header.dataId = uint8_t(dataId);
    header.length = uint16_t(length);
    // The header alone decides, so this check needs neither a thread nor a payload. Rows without
    // the stray mark end here.
    QCOMPARE(DataCommunication::replyFitsImage(header), fits);
    if (!stray)
        return;

    startSession();
    QVERIFY(waitForReadOut());
    // One status reply after the read-out shows that the session has reached its polling state.
    // The snapshot is taken from there, so that no regular read can change the image afterwards.
    QTRY_VERIFY_WITH_TIMEOUT(lampSpy->count() >= 1, 10000);
    const ImageSnapshot before = snapshot();
    const int progressBefore = progressSpy->count();

    // One reply is affected, and the edited frame comes in addition to the proper one. 0xE7 fills
    // the payload so that stored bytes are easy to tell from the unit's own.
    unit->processor().editReplies(
        [=](Reply &r) {
            r.status = 'S';
            r.preset = uint8_t(preset);
            r.blockType = uint8_t(blockType);
            r.item = uint8_t(item);
            r.dataId = uint8_t(dataId);
            r.payload = QByteArray(length, char(0xE7));
        },
        1, true);
    const int lamps = lampSpy->count();
    // A status reply may already have been under way when the edit was set, so three more are
    // awaited before the stray frame counts as handled.
    QTRY_VERIFY_WITH_TIMEOUT(lampSpy->count() >= lamps + 3, 10000);

    if (fits) {
        QCOMPARE(bytesOf(liveGroup.outputs[item]), QByteArray(length, char(0xE7)));
    } else {
        QVERIFY(snapshot() == before);
    }
    // The stray frame must neither count as a step of a read sequence nor cost the link.
    QCOMPARE(progressSpy->count(), progressBefore);
    QCOMPARE(closedSpy->count(), 0);
}

// What each data reply stores, which copies follow and which signal it gives; the parser is called as the
// GUI thread calls it, on an image where every record holds a pattern of its own.
void TestDataCommunication::replyStores_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<int>("blockType");
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("dataId");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("target"); // where the payload lands
    QTest::addColumn<int>("offset");     // in the system block
    QTest::addColumn<bool>("sentCopy");  // sentGroup's output, or the item in sentSysData, follows
    QTest::addColumn<QString>("signal");

    QTest::newRow("stored preset 6, output 7")
        << 6 << 4 << 7 << 0x77 << 296 << "preset output" << 0 << false << "readOutAllData";
    QTest::newRow("stored preset 2, output 3") << 2 << 4 << 3 << 0x77 << 296 << "preset output" << 0 << false << "";
    QTest::newRow("stored preset 5, output 7") << 5 << 4 << 7 << 0x77 << 296 << "preset output" << 0 << false << "";
    QTest::newRow("live output 7") << 0 << 4 << 7 << 0x77 << 296 << "live output" << 0 << true << "reDataOver";
    QTest::newRow("live output 3") << 0 << 4 << 3 << 0x77 << 296 << "live output" << 0 << true << "";
    QTest::newRow("recalled output 7 of preset 4")
        << 4 << 4 << 7 << 0 << 296 << "live output" << 0 << true << "reDataOver";
    QTest::newRow("one slot of live output 1") << 0 << 4 << 1 << 5 << 8 << "live output" << 0 << true << "";
    QTest::newRow("stored preset 3, input block") << 3 << 3 << 0 << 0x77 << 112 << "preset input" << 0 << false << "";
    // The input block gets no sent copy, unlike the live outputs.
    QTest::newRow("live input block") << 0 << 3 << 0 << 0 << 112 << "live input" << 0 << false << "";
    QTest::newRow("input slot read for preset 3") << 3 << 3 << 0 << 11 << 8 << "live input" << 0 << false << "";
    QTest::newRow("name of the live set") << 0 << 9 << 0 << 0 << 16 << "live name" << 0 << false << "";
    QTest::newRow("name of preset 5, 13 bytes") << 5 << 9 << 0 << 0 << 13 << "preset name" << 0 << false << "";
    QTest::newRow("item 2") << 0 << 9 << 2 << 0 << 8 << "system" << 0 << true << "";
    QTest::newRow("item 5") << 0 << 9 << 5 << 0 << 8 << "system" << 8 << true << "";
    QTest::newRow("item 6") << 0 << 9 << 6 << 0 << 8 << "system" << 16 << true << "";
    // Items 52 and 7 share the same eight bytes at offset 24.
    QTest::newRow("item 52") << 0 << 9 << 52 << 0 << 8 << "system" << 24 << true << "";
    QTest::newRow("item 7") << 0 << 9 << 7 << 0 << 8 << "system" << 24 << true << "";
    QTest::newRow("item 8") << 0 << 9 << 8 << 0 << 8 << "system" << 32 << true << "";
    QTest::newRow("item 18") << 0 << 9 << 18 << 0 << 48 << "system" << 40 << true << "";
    QTest::newRow("status of 20 bytes") << 0 << 9 << 3 << 0 << 20 << "status" << 0 << false << "reLampDataOver";
    QTest::newRow("status of 40 bytes") << 0 << 9 << 3 << 0 << 40 << "status" << 0 << false << "reLampDataOver";
    // The last rows have an empty target and no signal: the expected records stay equal to the
    // filled ones, so storing anything at all would fail.
    QTest::newRow("item nobody keeps") << 0 << 9 << 77 << 0 << 8 << "" << 0 << false << "";
    QTest::newRow("output channel 8") << 0 << 4 << 8 << 0x77 << 296 << "" << 0 << false << "";
    QTest::newRow("stored preset 7") << 7 << 4 << 0 << 0x77 << 296 << "" << 0 << false << "";
}

void TestDataCommunication::replyStores()
{
    QFETCH(int, preset);
    QFETCH(int, blockType);
    QFETCH(int, item);
    QFETCH(int, dataId);
    QFETCH(int, length);
    QFETCH(QString, target);
    QFETCH(int, offset);
    QFETCH(bool, sentCopy);
    QFETCH(QString, signal);

    // Each record gets its own pattern number, 1 and 2 for the live and sent groups, 3 to 8 for
    // the presets, 9 and 10 for the system blocks. A payload stored in the wrong record, or a copy
    // from the wrong source, then shows up.
    fillPattern(liveGroup, 1);
    fillPattern(sentGroup, 2);
    for (int p = 1; p <= 6; ++p)
        fillPattern(*userPreset(p), 2 + p);
    fillPattern(sysData, 9);
    fillPattern(sentSysData, 10);
    // Status bytes lie between 0 and 255, so -1 marks an entry that was never written.
    for (int &entry : lampData)
        entry = -1;
    QByteArray payload;
    // The values run from 0x80 to 0xE3, so a zero in the result can come from a terminator and not
    // from the payload.
    for (int i = 0; i < length; ++i)
        payload.append(char(0x80 + i % 100)); // no zero byte
    const auto put = [&payload](void *record, int count) { std::memcpy(record, payload.constData(), size_t(count)); };

    // The expected image starts as a copy of the filled one. The branches below apply the single
    // change the row describes, and the comparisons then cover whole records, including the parts
    // that must stay as they were.
    GroupData live = liveGroup;
    GroupData sent = sentGroup;
    GroupData presets[6];
    std::copy(std::begin(userPresets), std::end(userPresets), presets);
    SysData system = sysData;
    SysData sentSystem = sentSysData;
    int lamps[30];
    std::fill(std::begin(lamps), std::end(lamps), -1);
    if (target == "preset output") {
        put(&presets[preset - 1].outputs[item], length);
    } else if (target == "live output") {
        put(&live.outputs[item], length);
    } else if (target == "preset input") {
        put(&presets[preset - 1].music, length);
    } else if (target == "live input") {
        put(&live.music, length);
    } else if (target.endsWith("name")) {
        // Thirteen characters are kept and two zeros follow, also when the reply has 16 bytes.
        // Byte 15 is not touched and keeps its pattern.
        uint8_t *name = target == "live name" ? live.name : presets[preset - 1].name;
        put(name, 13);
        name[13] = 0;
        name[14] = 0;
    } else if (target == "system") {
        put(reinterpret_cast<uint8_t *>(&system) + offset, length);
    } else if (target == "status") {
        // At most 30 bytes are kept. After a reply of 20 bytes the entries 20 to 29 are still -1.
        for (int i = 0; i < qMin(length, 30); ++i)
            lamps[i] = uint8_t(payload.at(i));
    }
    // The sent copy takes the whole live output, not just the payload: after the 8-byte reply the
    // other 288 bytes are expected from the live record as well.
    if (sentCopy && blockType == 4)
        sent.outputs[item] = live.outputs[item];
    // For the system block just the bytes of the item itself are marked as sent. An edit in
    // another item thereby stays a difference that the detector can still find.
    if (sentCopy && blockType == 9)
        put(reinterpret_cast<uint8_t *>(&sentSystem) + offset, length);

    // The thread of this object is never started; parseReply() runs directly in the test.
    DataCommunication parser;
    const char *signalNames[] = {"reDataOver", "readOutAllData", "reLampDataOver"};
    QSignalSpy dataOver(&parser, &DataCommunication::reDataOver);
    QSignalSpy allData(&parser, &DataCommunication::readOutAllData);
    QSignalSpy lamp(&parser, &DataCommunication::reLampDataOver);
    QSignalSpy closed(&parser, &DataCommunication::USB_Closed);
    ReplyHeader header;
    header.status = DeviceFrame::statusData;
    header.preset = uint8_t(preset);
    header.blockType = uint8_t(blockType);
    header.item = uint8_t(item);
    header.dataId = uint8_t(dataId);
    header.length = uint16_t(length);
    parser.parseReply(header, payload);

    QCOMPARE(bytesOf(liveGroup), bytesOf(live));
    QCOMPARE(bytesOf(sentGroup), bytesOf(sent));
    QCOMPARE(bytesOf(userPresets), bytesOf(presets));
    QCOMPARE(bytesOf(sysData), bytesOf(system));
    QCOMPARE(bytesOf(sentSysData), bytesOf(sentSystem));
    QCOMPARE(bytesOf(lampData), bytesOf(lamps));
    const QSignalSpy *spies[] = {&dataOver, &allData, &lamp};
    // The spies are listed in the same order as signalNames, so index i means the same signal in
    // both. An empty signal in the row expects 0 from all three.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(spies[i]->count(), signal == signalNames[i] ? 1 : 0);
    QCOMPARE(closed.count(), 0);
    std::lock_guard<std::mutex> lock(sendQueueMutex);
    // Storing a reply must not queue a request of its own. The queue is read under its mutex, as
    // everywhere in these tests.
    QVERIFY(sendQueue.isEmpty());
}

void TestDataCommunication::wholeSession()
{
    // The name fills 15 characters and a zero, longer than the 13 that a read keeps. Further down
    // it is expected as ABCDEFGHIJKLM with two zeros behind it.
    GroupData preset2 = unit->processor().preset(2);
    std::memcpy(preset2.name, "ABCDEFGHIJKLMNO", 16); // 15 letters and a zero
    unit->processor().setPreset(2, preset2);

    startSession();
    QVERIFY(waitForReadOut());
    QCOMPARE(deviceVersion, QStringLiteral("KTLV-XV2.00"));
    QCOMPARE(barSpy->count(), 1);
    QList<int> progress;
    for (const QList<QVariant> &args : qAsConst(*progressSpy))
        progress.append(args.first().toInt());
    // The 21 steps are six system items, seven names and eight outputs. The version read comes
    // before them and is not counted as progress.
    QList<int> expectedProgress;
    for (int i = 1; i <= 21; ++i)
        expectedProgress.append(i);
    QCOMPARE(progress, expectedProgress);
    QCOMPARE(comm->packetCount(), 21);

    // The version read, then the 21 reads in their order.
    const QList<Frame> frames = received();
    // Frame 0 is the version read, 1 to 6 are the system items, 7 to 13 the names of the live set
    // and presets 1 to 6, and 14 to 21 the outputs. Polls may already follow, hence at least 22
    // and not exactly 22.
    QVERIFY(frames.size() >= 22);
    QCOMPARE(frames.at(0).item, 4);
    const int items[] = {2, 5, 6, 52, 8, 18};
    for (int i = 0; i < 6; ++i)
        QCOMPARE(frames.at(1 + i).item, items[i]);
    for (int p = 0; p <= 6; ++p) {
        QCOMPARE(frames.at(7 + p).item, 0);
        QCOMPARE(frames.at(7 + p).preset, p);
    }
    for (int c = 0; c < 8; ++c) {
        QCOMPARE(frames.at(14 + c).blockType, 4);
        QCOMPARE(frames.at(14 + c).item, c);
        QCOMPARE(frames.at(14 + c).dataId, 0x77);
    }
    for (int i = 0; i < 22; ++i) {
        QVERIFY(frames.at(i).wellFormed);
        QCOMPARE(frames.at(i).command, 0xA2);
        QCOMPARE(frames.at(i).payload, QByteArray(8, '\0'));
        if (i < 14)
            QCOMPARE(frames.at(i).blockType, 9);
        if (i < 7)
            QCOMPARE(frames.at(i).preset, 0);
    }

    // The image is the unit's, and what was read counts as sent.
    const GroupData unitLive = unit->processor().liveSet();
    // The outputs are compared on their own because the input block is not among the 21 reads. The
    // system block can be compared whole: its six items cover bytes 0 to 87.
    QCOMPARE(bytesOf(liveGroup.outputs), bytesOf(unitLive.outputs));
    QCOMPARE(bytesOf(sentGroup.outputs), bytesOf(liveGroup.outputs));
    QCOMPARE(bytesOf(sysData), bytesOf(unit->processor().systemBlock()));
    QCOMPARE(bytesOf(sentSysData), bytesOf(sysData));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(liveGroup.name), 15),
             QByteArray(reinterpret_cast<const char *>(unitLive.name), 13) + QByteArray(2, '\0'));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(userPreset(2)->name), 15),
             QByteArray("ABCDEFGHIJKLM") + QByteArray(2, '\0'));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(userPreset(6)->name), 13),
             QByteArray(reinterpret_cast<const char *>(unit->processor().preset(6).name), 13));

    // Then status polls, and nothing read is echoed back.
    QTRY_VERIFY_WITH_TIMEOUT(lampSpy->count() >= 3, 10000);
    const QByteArray status = unit->processor().statusBytes();
    for (int i = 0; i < 30; ++i)
        QCOMPARE(lampData[i], int(uint8_t(status.at(i))));
    // Had a reply failed to update the sent copies, the detector would have found a difference and
    // written the unit's own settings back to it.
    QVERIFY(writes(0).isEmpty());
    QCOMPARE(dataOverSpy->count(), 1);
    QCOMPARE(closedSpy->count(), 0);
}

// One edit in the live set must lead to one write of that band and one of the name, and to no
// repetition afterwards.
void TestDataCommunication::steadyStateSendsOneWritePerEdit()
{
    startSession();
    QVERIFY(waitForReadOut());
    QTRY_VERIFY_WITH_TIMEOUT(lampSpy->count() >= 1, 10000);
    const int before = unit->processor().receivedCount();

    liveGroup.outputs[3].bands[5].gain = uint16_t(liveGroup.outputs[3].bands[5].gain + 10);
    QTRY_COMPARE_WITH_TIMEOUT(bytesOf(unit->processor().liveSet().outputs[3].bands[5]),
                              bytesOf(liveGroup.outputs[3].bands[5]), 10000);
    // Three further status replies give the detector time for more writes, so that the count of
    // two below means there are no others.
    const int lamps = lampSpy->count();
    QTRY_VERIFY_WITH_TIMEOUT(lampSpy->count() >= lamps + 3, 10000);

    // The band, then the name the edited mark gave the set.
    const QList<Frame> sent = writes(before);
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent.at(0).blockType, 4);
    QCOMPARE(sent.at(0).item, 3);
    QCOMPARE(sent.at(0).dataId, 5);
    QCOMPARE(sent.at(0).payload, bytesOf(liveGroup.outputs[3].bands[5]));
    QCOMPARE(sent.at(1).blockType, 9);
    QCOMPARE(sent.at(1).item, 0);
    QCOMPARE(sent.at(1).preset, 0);
    // The explicit length of 7 includes the terminating zero, so a longer name that merely begins
    // with Custom would fail.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(unit->processor().liveSet().name), 7),
             QByteArray("Custom\0", 7));
    QCOMPARE(bytesOf(unit->processor().liveSet().outputs), bytesOf(liveGroup.outputs));
    QCOMPARE(int(sysData.currentPreset), 0);
    QCOMPARE(closedSpy->count(), 0);
}

// The stored presets read for a whole-unit file, then one recalled into the live set, as the detector asks.
void TestDataCommunication::storedPresetsReadThenRecalled()
{
    startSession();
    QVERIFY(waitForReadOut());
    QSignalSpy allData(comm, &DataCommunication::readOutAllData);
    const GroupData liveBefore = liveGroup;
    const int before = unit->processor().receivedCount();

    // Sets the flag directly, as a request from outside would; the detector then asks for the
    // stored presets.
    readAllPresetsRequest = true;
    QTRY_COMPARE_WITH_TIMEOUT(allData.count(), 1, 10000);
    for (int p = 1; p <= 6; ++p)
        QCOMPARE(bytesOf(userPreset(p)->outputs), bytesOf(unit->processor().preset(p).outputs));
    // Reading the presets must leave the live set and its sent outputs alone and must not signal
    // another finished read-out. The count of reDataOver moves to 2 with the recall further down.
    QCOMPARE(bytesOf(liveGroup), bytesOf(liveBefore));
    QCOMPARE(bytesOf(sentGroup.outputs), bytesOf(liveBefore.outputs));
    QCOMPARE(dataOverSpy->count(), 1);

    queuePresetJob(PresetJob::Recall, 4);
    QTRY_COMPARE_WITH_TIMEOUT(dataOverSpy->count(), 2, 10000);
    const GroupData recalled = unit->processor().preset(4);
    QCOMPARE(bytesOf(liveGroup.outputs), bytesOf(recalled.outputs));
    // After a recall the outputs count as sent. If they did not, the polls awaited next would come
    // with writes of the same data.
    QCOMPARE(bytesOf(sentGroup.outputs), bytesOf(recalled.outputs));
    const int lamps = lampSpy->count();
    QTRY_VERIFY_WITH_TIMEOUT(lampSpy->count() >= lamps + 3, 10000);
    QCOMPARE(bytesOf(unit->processor().liveSet().outputs), bytesOf(recalled.outputs));

    // Each sequence numbered from 1 through the thread; nothing read was written back.
    QList<int> progress;
    for (const QList<QVariant> &args : qAsConst(*progressSpy))
        progress.append(args.first().toInt());
    QList<int> expected;
    // 21 steps for the first read-out, 48 for six presets of eight outputs each, and 11 for the
    // recall, each starting again at 1.
    for (int count : {21, 48, 11}) {
        for (int i = 1; i <= count; ++i)
            expected.append(i);
    }
    QCOMPARE(progress, expected);
    // Writes to items 5 and 0 of block type 9 are allowed; a write of block type 4 would mean that
    // outputs just read were sent back.
    for (const Frame &f : writes(before))
        QVERIFY(f.blockType == 9 && (f.item == 5 || f.item == 0));
    QCOMPARE(closedSpy->count(), 0);
}

// A change in the last digit passes. A change in front of the dot does not, nor does a text that
// ends after KTLV-XV2.
void TestDataCommunication::handshake_data()
{
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<bool>("passes");
    QTest::newRow("another build of the same firmware") << QByteArray("KTLV-XV2.07") << true;
    QTest::newRow("ninth character differs") << QByteArray("KTLV-XV3.00") << false;
    // The length is given because the array would otherwise end at the first zero.
    QTest::newRow("zero after eight characters") << QByteArray("KTLV-XV2\0\0\0", 11) << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void TestDataCommunication::handshake()
{
    QFETCH(QByteArray, version);
    QFETCH(bool, passes);

    unit->processor().setVersion(version);
    startSession();
    if (passes) {
        QVERIFY(waitForReadOut());
        QCOMPARE(deviceVersion, QString::fromLatin1(version));
        return;
    }
    // The refusal comes after the single version read: no settings are read, no progress bar is
    // asked for and no version is kept.
    QTRY_VERIFY_WITH_TIMEOUT(!closedSpy->isEmpty(), 10000);
    QVERIFY(deviceVersion.isEmpty());
    // USB_Closed stopped the thread; once it has ended, nothing more can go out.
    QVERIFY(comm->wait(5000));
    QCOMPARE(unit->processor().receivedCount(), 1);
    QCOMPARE(barSpy->count(), 0);
    QVERIFY(!hidConnected);
}

void TestDataCommunication::versionReadNotAnswered_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("item");
    // 1000 is far more than the number of times the read is asked, so every attempt in those rows
    // gets the wrong kind of reply.
    QTest::addColumn<int>("replies"); // how many version reads are answered so before a proper reply
    QTest::addColumn<bool>("closes");
    QTest::newRow("acknowledged every time") << int('Q') << 4 << 1000 << true;
    QTest::newRow("a status reply every time") << int('S') << 3 << 1000 << true;
    QTest::newRow("acknowledged three times") << int('Q') << 4 << 3 << false;
    QTest::newRow("a status reply three times") << int('S') << 3 << 3 << false;
}

// A reply that takes the version read without answering it leaves the queue empty while the detector must not
// run yet: the read is asked again, three times at most, and then the link is closed. The unit never gets the
// PC's settings written over its own.
void TestDataCommunication::versionReadNotAnswered()
{
    QFETCH(int, status);
    QFETCH(int, item);
    QFETCH(int, replies);
    QFETCH(bool, closes);

    unit->processor().editReplies(
        [=](Reply &r) {
            r.status = uint8_t(status);
            r.item = uint8_t(item);
            // A status reply gets a length that is valid for item 3, so that it is refused for
            // being the wrong answer and not for its size.
            r.payload = QByteArray(status == 'S' ? 20 : 8, '\0');
        },
        replies);
    startSession();
    if (!closes) {
        QVERIFY(waitForReadOut());
        // Three reads with the wrong reply and a fourth with the proper one, all for item 4.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(received().at(i).item, 4);
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(!closedSpy->isEmpty(), 10000);
    QVERIFY(comm->wait(5000));
    const QList<Frame> frames = received();
    // The first read and its three repetitions, with nothing else in between or after them.
    QCOMPARE(frames.size(), 4);
    for (const Frame &f : frames) {
        QCOMPARE(f.command, 0xA2);
        QCOMPARE(f.item, 4);
    }
    QCOMPARE(closedSpy->count(), 1);
    QVERIFY(!hidConnected);
    QVERIFY(deviceVersion.isEmpty());
    QCOMPARE(barSpy->count(), 0);
}

// With the link marked down and the queue empty, no pass writes anything or runs the change detector.
void TestDataCommunication::nothingWhileLinkDown()
{
    startSession();
    QVERIFY(waitForReadOut());
    QTRY_VERIFY_WITH_TIMEOUT(lampSpy->count() >= 1, 10000);
    int before = 0;
    {
        // Holding the mutex while the flag, both lists and the counter are handled keeps a new
        // request from going out between clearing the queue and reading the count.
        std::lock_guard<std::mutex> lock(sendQueueMutex); // between two transactions
        hidConnected = false;
        sendQueue.clear();
        progressList.clear();
        before = unit->processor().receivedCount();
    }
    // Serves as bait: a detector call would ask for the name and lower the flag. That it is still
    // up after a whole pass shows that the detector did not run.
    nameChanged = true;
    QVERIFY(waitForWholePass(*comm));
    QCOMPARE(unit->processor().receivedCount(), before);
    QVERIFY(nameChanged);
    QCOMPARE(closedSpy->count(), 0);
}

void TestDataCommunication::silentUnitClosesLink()
{
    unit->processor().setSilent(true);
    QElapsedTimer clock;
    clock.start();
    startSession();
    QTRY_VERIFY_WITH_TIMEOUT(!closedSpy->isEmpty(), 10000);
    // The link must not be given up before the report timeout has passed; 20 ms are allowed for
    // the coarseness of the clocks.
    QVERIFY(clock.elapsed() >= protocolTiming.reportTimeoutMs - 20);
    QVERIFY(deviceVersion.isEmpty());
}

void TestDataCommunication::busyUnit_data()
{
    QTest::addColumn<int>("busyMs");
    QTest::addColumn<bool>("closes");
    QTest::newRow("busy for a moment") << 30 << false;
    // 8000 ms lies well beyond the limit of 1500 ms set in init(), so the link has to close while
    // the unit is still busy.
    QTest::newRow("busy past the transaction limit") << 8000 << true;
}

void TestDataCommunication::busyUnit()
{
    QFETCH(int, busyMs);
    QFETCH(bool, closes);

    unit->processor().setBusy(busyMs, 10);
    QElapsedTimer clock;
    clock.start();
    startSession();
    if (!closes) {
        QVERIFY(waitForReadOut());
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(!closedSpy->isEmpty(), 10000);
    // Busy replies kept coming, so only the transaction limit can have ended it.
    QVERIFY(clock.elapsed() >= protocolTiming.transactionLimitMs);
    // Closing before the busy time is over rules out that the unit answered properly first.
    QVERIFY(clock.elapsed() < busyMs);
    QVERIFY(deviceVersion.isEmpty());
}

void TestDataCommunication::failedWrite_data()
{
    QTest::addColumn<bool>("fails");
    QTest::addColumn<int>("delayMs");
    QTest::newRow("write error") << true << 0;
}

// A report that cannot be written ends the session like a missing reply: USB_Closed, no version
// and no read-out.
void TestDataCommunication::failedWrite()
{
    QFETCH(bool, fails);
    QFETCH(int, delayMs);

    unit->setWriteFailure(fails);
    unit->setWriteDelay(delayMs);
    startSession();
    QTRY_VERIFY_WITH_TIMEOUT(!closedSpy->isEmpty(), 10000);
    QVERIFY(deviceVersion.isEmpty());
    QCOMPARE(barSpy->count(), 0);
}

void TestDataCommunication::unitVanishesMidTransaction()
{
    // The limits are raised to 5000 ms so that closing earlier proves the loss itself was noticed
    // and not a timeout.
    protocolTiming.reportTimeoutMs = 5000;
    protocolTiming.transactionLimitMs = 5000;
    unit->processor().vanishOnRequest(5);
    QElapsedTimer clock;
    clock.start();
    startSession();
    QTRY_VERIFY_WITH_TIMEOUT(!closedSpy->isEmpty(), 10000);
    QVERIFY(clock.elapsed() < protocolTiming.reportTimeoutMs);
    // Request 1 is the version read, requests 2 to 4 bring items 2, 5 and 6, and the unit goes at
    // request 5. That makes three steps of progress.
    QCOMPARE(progressSpy->count(), 3);
    QCOMPARE(dataOverSpy->count(), 0);
}

void TestDataCommunication::splitReply()
{
    // A whole channel then starts 40 bytes into a report and ends in its sixth.
    unit->processor().setSplitOffset(40);
    startSession();
    QVERIFY(waitForReadOut());
    // Both the long replies of the outputs and the short ones of the system items must come out
    // complete when they are spread over reports differently.
    QCOMPARE(bytesOf(liveGroup.outputs), bytesOf(unit->processor().liveSet().outputs));
    QCOMPARE(bytesOf(sysData), bytesOf(unit->processor().systemBlock()));
}

void TestDataCommunication::statusReplyLength_data()
{
    QTest::addColumn<int>("length");
    QTest::newRow("20 bytes") << 20;
    QTest::newRow("40 bytes") << 40;
}

void TestDataCommunication::statusReplyLength()
{
    QFETCH(int, length);

    QByteArray status;
    // Values from 200 to 249 need the unsigned conversion below; read as signed char they would be
    // negative and could not match.
    for (int i = 0; i < length; ++i)
        status.append(char(200 + i % 50));
    unit->processor().setStatusBytes(status);
    // Written before the session starts, so that entries beyond a 20-byte reply can be recognised
    // by their -1.
    for (int &entry : lampData)
        entry = -1;
    startSession();
    QVERIFY(waitForReadOut());
    QTRY_VERIFY_WITH_TIMEOUT(lampSpy->count() >= 1, 10000);
    for (int i = 0; i < 30; ++i)
        QCOMPARE(lampData[i], i < length ? int(uint8_t(status.at(i))) : -1);
}

// The rows lie on the two sides of unansweredLimit: one unusable reply less than the limit still
// allows the session to go on, the limit itself closes it.
void TestDataCommunication::headNeverTaken_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("blockType");
    QTest::addColumn<int>("replies");
    QTest::addColumn<bool>("closes");
    const int limit = DataCommunication::unansweredLimit;
    QTest::newRow("another status, once less than the limit") << int('E') << 9 << limit - 1 << false;
    QTest::newRow("another status, up to the limit") << int('E') << 9 << limit << true;
    QTest::newRow("data of another block type, up to the limit") << int('S') << 5 << limit << true;
}

// The version read is answered so that it stays queued, a given number of times before a proper reply.
void TestDataCommunication::headNeverTaken()
{
    QFETCH(int, status);
    QFETCH(int, blockType);
    QFETCH(int, replies);
    QFETCH(bool, closes);

    unit->processor().editReplies(
        [=](Reply &r) {
            r.status = uint8_t(status);
            r.blockType = uint8_t(blockType);
        },
        replies);
    startSession();
    if (!closes) {
        QVERIFY(waitForReadOut());
        // The read goes out once for each unusable reply and once more for the proper one, hence
        // the inclusive bound.
        for (int i = 0; i <= replies; ++i)
            QCOMPARE(received().at(i).item, 4);
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(!closedSpy->isEmpty(), 10000);
    QVERIFY(deviceVersion.isEmpty());
    QCOMPARE(dataOverSpy->count(), 0);
}

void TestDataCommunication::stopDuringTransaction()
{
    // With limits of 5000 ms, the 400 ms allowed below can be met only if stopThread() ends the
    // waiting read instead of letting it time out.
    protocolTiming.reportTimeoutMs = 5000;
    protocolTiming.transactionLimitMs = 5000;
    unit->processor().setSilent(true);
    startSession();
    // The thread is waiting for the reply to its first request.
    QTRY_VERIFY_WITH_TIMEOUT(unit->processor().receivedCount() >= 1 && unit->readWaiting(), 10000);

    QElapsedTimer clock;
    clock.start();
    comm->stopThread();
    QVERIFY2(clock.elapsed() < 400, qPrintable(QString::number(clock.elapsed())));
    // The device is already closed when stopThread() returns, before the thread has been waited
    // for.
    QVERIFY(unit->openPath().isEmpty());
    QVERIFY(comm->wait(2000));
    // A stop asked for from outside is not a lost link, so USB_Closed must stay silent, and no
    // request may remain for a later session.
    QCOMPARE(closedSpy->count(), 0);
    std::lock_guard<std::mutex> lock(sendQueueMutex);
    QVERIFY(sendQueue.isEmpty());
    QVERIFY(progressList.isEmpty());
}

void TestDataCommunication::blockedWrite_data()
{
    QTest::addColumn<int>("delayMs");
    QTest::newRow("longer than the transaction limit") << 10000;
    QTest::newRow("until released") << -1;
}

// The device holds the first report: the transaction ends with USB_Closed at its limit while the write still
// runs, and the handle is closed only after the write has returned.
void TestDataCommunication::blockedWrite()
{
    QFETCH(int, delayMs);

    // Far below the 1500 ms of the report timeout and the 10 seconds of the held write, so the
    // limit is what ends the transaction.
    protocolTiming.transactionLimitMs = 200;
    unit->setWriteDelay(delayMs);
    startSession();
    QTRY_VERIFY_WITH_TIMEOUT(!closedSpy->isEmpty(), 10000);
    QVERIFY(unit->writeRunning());
    // The handler of USB_Closed has called closeUsb() by now or will shortly, yet the path must
    // remain open as long as the write is running.
    QVERIFY(!unit->openPath().isEmpty());
    QVERIFY(deviceVersion.isEmpty());

    unit->releaseWrites();
    QTRY_VERIFY_WITH_TIMEOUT(!hidBackend()->isOpen(), 10000);
    QVERIFY(unit->openPath().isEmpty());
    QVERIFY(!unit->closedUnderWrite());
    QCOMPARE(closedSpy->count(), 1);
    QCOMPARE(barSpy->count(), 0);
}

// stopThread returns while the device still holds the write; a stop that waited for it would find the write
// over (the writes are let go after two seconds so that such a fault fails instead of hanging).
void TestDataCommunication::stopWhileWriteBlocked()
{
    // Long enough that the limit cannot end the transaction during the test; what is measured is
    // stopThread() alone.
    protocolTiming.transactionLimitMs = 60000;
    unit->setWriteDelay(-1);
    startSession();
    QTRY_VERIFY_WITH_TIMEOUT(unit->writeRunning(), 10000);
    std::thread release([this] {
        std::this_thread::sleep_for(std::chrono::seconds(2));
        unit->releaseWrites();
    });
    comm->stopThread();
    // Recorded first and checked after the join. A failing QVERIFY returns at once, and destroying
    // a std::thread that has not been joined ends the program.
    const bool stillWriting = unit->writeRunning();
    release.join();
    QVERIFY(stillWriting);
    QTRY_VERIFY_WITH_TIMEOUT(unit->openPath().isEmpty(), 10000);
    QVERIFY(!unit->closedUnderWrite());
    QCOMPARE(closedSpy->count(), 0);
    QVERIFY(comm->wait(5000));
}

// As the main window does it: the object is deleted once the thread's last note is in, never waited for.
void TestDataCommunication::deletedAfterLastNote()
{
    startSession();
    QVERIFY(waitForReadOut());
    // Becomes null when the object is destroyed, which makes the deletion visible without touching
    // the object.
    QPointer<DataCommunication> watched(comm);
    QSignalSpy ended(comm, &DataCommunication::sessionEnded);
    connect(comm, &DataCommunication::sessionEnded, comm, &QObject::deleteLater);
    comm->stopThread();
    closeUsb();
    // From here the object belongs to deleteLater. cleanup() must not find the pointer, or it
    // would stop and delete the object a second time.
    comm = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(watched.isNull(), 10000);
    QCOMPARE(ended.count(), 1);
}

// The read-out is under way when the user edits an output that has already been read.
void TestDataCommunication::editDuringReadOutReachesUnit()
{
    startSession();
    // Progress 15 comes right after output 0 has been stored: the user edits it while outputs 1..7 are read.
    connect(comm, &DataCommunication::submitPersent, comm, [](int sequence) {
        // Output 0 is the fourteenth read, after six system items and seven names, so its reply
        // has been stored by the time step 15 is reported.
        if (sequence == 15)
            liveGroup.outputs[0].crossover.hpFrequency = 123;
    });

    QVERIFY(waitForReadOut());
    // None of the later replies may overwrite the edit, and the end of the read-out must not mark
    // it as sent; otherwise the unit would never receive the 123.
    QCOMPARE(int(liveGroup.outputs[0].crossover.hpFrequency), 123);
    QTRY_COMPARE_WITH_TIMEOUT(int(unit->processor().liveSet().outputs[0].crossover.hpFrequency), 123, 10000);
}

// Item 2 has been read when the user changes it; the replies of items 8 and 18 come later and must not mark the
// edit as sent.
void TestDataCommunication::systemEditDuringReadOutReachesUnit()
{
    // Read from the unit before the session, so that the edited value is certain to differ from
    // what the read of item 2 delivers.
    const uint8_t unitSource = unit->processor().systemBlock().mainSource;
    startSession();
    // Progress 2 comes right after item 2 has been stored.
    connect(comm, &DataCommunication::submitPersent, comm, [unitSource](int sequence) {
        // Item 2 is the first of the 21 reads, and the reply to item 5 is the second.
        if (sequence == 2)
            sysData.mainSource = uint8_t(unitSource + 1);
    });

    QVERIFY(waitForReadOut());
    // The edit has to survive the remaining system replies in sysData before the detector can send
    // it to the unit.
    QCOMPARE(int(sysData.mainSource), unitSource + 1);
    QTRY_COMPARE_WITH_TIMEOUT(int(unit->processor().systemBlock().mainSource), unitSource + 1, 10000);
}

ZVD_TEST_MAIN(TestDataCommunication)
#include "tst_datacommunication.moc"
