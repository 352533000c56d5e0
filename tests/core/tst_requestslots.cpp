/*
 * Calls the sending methods of DataCommunication and decodes what they leave in the send queue,
 * without a device. Before each row init fills the live, sent and preset images with known
 * patterns, so payloads can be compared byte for byte. queued() takes a snapshot of the queue
 * together with its sequence numbers, and compareRequest checks one entry against its expected
 * fields. Single writes carry sequence 0, while longer sequences count from 1 and set the packet
 * count. Images and queue are process-wide, so expected bytes depend on when they are read.
 */
#include "datacommunication.h"
#include "deviceimage.h"
#include "modelstate.h"
#include "recordbytes.h"
#include "requestframe.h"
#include "testmain.h"

#include <QSignalSpy>
#include <cstring>

namespace
{

// A queued request with its sequence number.
struct Request : RequestFrame {
    int sequence = -1;
};

Request decode(const QByteArray &frame, int sequence)
{
    Request r;
    // Only the base part is assigned here, so the sequence number has to be set separately.
    static_cast<RequestFrame &>(r) = decodeRequest(frame);
    r.sequence = sequence;
    return r;
}

// Copies the queue, so later sends do not alter the list a test holds. Callers must not hold
// sendQueueMutex, as a std::mutex cannot be locked twice by one thread.
QList<Request> queued()
{
    // One lock covers both lists, so a frame and the number at the same index belong together. A
    // missing number becomes -1, which no expected sequence matches.
    std::lock_guard<std::mutex> lock(sendQueueMutex);
    QList<Request> list;
    for (int i = 0; i < sendQueue.size(); ++i)
        list.append(decode(sendQueue.at(i), progressList.value(i, -1)));
    return list;
}

constexpr int W = 0xA1;
constexpr int R = 0xA2;

// Kind of request expected: command, block type, item, data id, preset, payload length.
struct Expected {
    int command, blockType, item, dataId, preset, length;
};

// A failed check returns from this helper only and marks the test as failed; the calling test goes
// on to its next line.
void compareRequest(const Request &r, const Expected &e, int sequence)
{
    QVERIFY(r.wellFormed);
    QCOMPARE(r.command, e.command);
    QCOMPARE(r.blockType, e.blockType);
    QCOMPARE(r.item, e.item);
    QCOMPARE(r.dataId, e.dataId);
    QCOMPARE(r.preset, e.preset);
    QCOMPARE(r.length, e.length);
    QCOMPARE(r.sequence, sequence);
    // A read has no data to send but still carries 8 zero bytes, which is why reads are expected
    // with length 8.
    if (e.command == R)
        QCOMPARE(r.payload, QByteArray(8, '\0'));
}

// The 16 bytes a name write carries for the live set (0) or a stored preset.
QByteArray namePayload(int preset)
{
    // Any number but 0 is dereferenced as a stored preset, so callers pass 0 to 6.
    const GroupData &group = preset == 0 ? liveGroup : *userPreset(preset);
    // The last of the 16 bytes is forced to zero whatever the image holds there, so the name on
    // the wire is always terminated.
    return bytesOf(group.name).left(15) + QByteArray(1, '\0');
}

// The 8 bytes of a system item in the sent block.
QByteArray sentItem(int offset)
{
    // Reads the sent block at the time of the call. The offsets used are 0 for item 2, 8 for item
    // 5, 16 for item 6, 24 for item 52 and 32 for item 8.
    return bytesOf(sentSysData).mid(offset, 8);
}

// Item 5 with the sound switch set to the given marker: 0 mutes, 1 sounds. Working on a copy
// leaves sentSysData alone, and the other bytes of the item must match the sent block.
QByteArray markerPayload(int marker)
{
    SysData expected = sentSysData;
    expected.soundOn = uint8_t(marker);
    return bytesOf(expected).mid(8, 8);
}

} // namespace

class TestRequestSlots : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void singleItemWrite_data();
    void singleItemWrite();
    void editedMark_data();
    void editedMark();

    void shareFileSequence_data();
    void shareFileSequence();
    void storeSequence_data();
    void storeSequence();
    void recallSequence_data();
    void recallSequence();
    void presetOutsideRangeQueuesNothing_data();
    void presetOutsideRangeQueuesNothing();
    void readAllPresets();
    void deletePreset();
    void speakerConfiguration_data();
    void speakerConfiguration();
    void secondSequenceQueuesBehindFirst();
    void versionReadAndReadOut();

private:
    QList<Request> sequenceOf(int count);
};

// Qt Test runs this before each test row. The seeds differ from image to image, so a payload taken
// from the wrong image or preset shows up as a mismatch.
void TestRequestSlots::init()
{
    resetProcessState();
    fillPattern(sentGroup, 1);
    fillPattern(liveGroup, 2);
    for (int p = 1; p <= 6; ++p)
        fillPattern(*userPreset(p), 10 + p);
    fillPattern(sentSysData, 3);
    // Has to follow the fill, which overwrites the switch. The tests expect sequences to end with
    // the switch at 1.
    sentSysData.soundOn = 1;
}

void TestRequestSlots::singleItemWrite_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("blockType");
    QTest::addColumn<int>("length");
    QTest::addColumn<QByteArray>("payload");

    // Qt Test calls the data function before init has run for the first row, so the images must be
    // filled here for the expected payloads to be computed. The later init then fills them with
    // the same seeds.
    init();
    const QByteArray zero8(8, '\0');
    QByteArray liveName = bytesOf(liveGroup.name).left(15) + QByteArray(1, '\0');
    // Item 3 is the one system item in this table that is read; the others are written.
    QTest::newRow("status poll is a read") << "sys" << 3 << 0 << R << 9 << 8 << zero8;
    QTest::newRow("item 5 from the sent block") << "sys" << 5 << 0 << W << 9 << 8 << bytesOf(sentSysData).mid(8, 8);
    QTest::newRow("item 52") << "sys" << 52 << 0 << W << 9 << 8 << bytesOf(sentSysData).mid(24, 8);
    QTest::newRow("set name of the live set") << "sys" << 0 << 0 << W << 9 << 16 << liveName;
    QTest::newRow("factory reset") << "sys" << 96 << 0 << W << 9 << 8 << zero8;
    // The second number goes out as the data id and picks the 8-byte block inside the channel,
    // here band 7; 36 picks the lock block.
    QTest::newRow("band 7 of output 2") << "out" << 2 << 7 << W << 4 << 8 << bytesOf(sentGroup.outputs[2].bands[7]);
    QTest::newRow("lock block of output 0")
        << "out" << 0 << 36 << W << 4 << 8 << bytesOf(sentGroup.outputs[0].lockBlock);
    QTest::newRow("input crossover") << "music" << 0 << 11 << W << 3 << 8 << bytesOf(sentGroup.music.crossover);
}

void TestRequestSlots::singleItemWrite()
{
    QFETCH(QString, slot);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, command);
    QFETCH(int, blockType);
    QFETCH(int, length);
    QFETCH(QByteArray, payload);

    DataCommunication comm;
    if (slot == "sys")
        comm.SendSYSID(a);
    else if (slot == "out")
        comm.SendOutDataID(a, b);
    else
        comm.SendMusicDataID(a, b);

    const QList<Request> list = queued();
    QCOMPARE(list.size(), 1);
    // System items have no sub-block, so b is unused for them and the data id must be 0.
    const int dataId = slot == "sys" ? 0 : b;
    compareRequest(list.first(), {command, blockType, a, dataId, 0, length}, 0);
    QCOMPARE(list.first().payload, payload);
    // A single write is no sequence: its number is 0 and the packet count stays untouched.
    QCOMPARE(comm.packetCount(), 0);
}

void TestRequestSlots::editedMark_data()
{
    QTest::addColumn<bool>("music");
    QTest::addColumn<bool>("edited");
    QTest::newRow("output band, edited") << false << true;
    QTest::newRow("output band, not edited") << false << false;
    QTest::newRow("input band, edited") << true << true;
    QTest::newRow("input band, not edited") << true << false;
}

// The first write after an edit detaches the live set from its preset: the preset number drops to
// 0 in both system blocks, the name becomes "Custom" and the flag is cleared. Without the flag the
// same write must leave all of that as it was.
void TestRequestSlots::editedMark()
{
    QFETCH(bool, music);
    QFETCH(bool, edited);

    editedFlag = edited;
    // 4 is neither the reset value expected after an edit nor an accident of the fill pattern, so
    // a change to 0 is visible in both blocks.
    sysData.currentPreset = 4;
    sentSysData.currentPreset = 4;
    const GroupData liveBefore = liveGroup;
    DataCommunication comm;
    QSignalSpy nameSpy(&comm, &DataCommunication::updateEffName);
    if (music)
        comm.SendMusicDataID(0, 3);
    else
        comm.SendOutDataID(2, 7);

    const QList<Request> list = queued();
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.first().sequence, 0);
    QCOMPARE(list.first().blockType, music ? 3 : 4);
    QVERIFY(!editedFlag);
    QCOMPARE(nameSpy.count(), edited ? 1 : 0);
    QCOMPARE(nameChanged, edited);
    QCOMPARE(int(sysData.currentPreset), edited ? 0 : 4);
    QCOMPARE(int(sentSysData.currentPreset), edited ? 0 : 4);
    if (edited) {
        // Only 14 of the 16 name bytes are rewritten: six letters and eight zeros. The two bytes
        // behind them must keep their old values.
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(liveGroup.name), 14),
                 QByteArray("Custom") + QByteArray(8, '\0'));
        QCOMPARE(liveGroup.name[14], liveBefore.name[14]);
        QCOMPARE(liveGroup.name[15], liveBefore.name[15]);
    } else {
        QCOMPARE(bytesOf(liveGroup), bytesOf(liveBefore));
    }
}

// Returns the queue only if it holds exactly count well-formed requests numbered 1, 2, 3 and so
// on, otherwise an empty list. The size check in the caller then stops the test before any index
// is used. It suits a queue with a single sequence, since a second one would start again at 1.
QList<Request> TestRequestSlots::sequenceOf(int count)
{
    const QList<Request> list = queued();
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).sequence != i + 1 || !list.at(i).wellFormed)
            return {};
    }
    return list.size() == count ? list : QList<Request>();
}

void TestRequestSlots::shareFileSequence_data()
{
    QTest::addColumn<bool>("outputs");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<int>("count");
    // 10 is a mute marker, 8 outputs and a sound marker. The whole unit has 1 + 5 system items + 8
    // live outputs + 6 presets of 9 requests + 1 = 69, and both together add 8 outputs for 77.
    QTest::newRow("single set") << true << false << 10;
    QTest::newRow("whole unit") << false << true << 69;
    QTest::newRow("both") << true << true << 77;
}

void TestRequestSlots::shareFileSequence()
{
    QFETCH(bool, outputs);
    QFETCH(bool, whole);
    QFETCH(int, count);

    // The two flags choose what DownPresetFile sends; it must clear them both, so a later call
    // does not repeat the work.
    sendOutputsRequest = outputs;
    sendWholeFileRequest = whole;
    const SysData liveSysBefore = sysData;
    DataCommunication comm;
    QSignalSpy doneSpy(&comm, &DataCommunication::sendDownPresetFile);
    comm.DownPresetFile();

    const QList<Request> list = sequenceOf(count);
    QCOMPARE(list.size(), count);
    QCOMPARE(comm.packetCount(), count);
    QVERIFY(!sendOutputsRequest);
    QVERIFY(!sendWholeFileRequest);
    QCOMPARE(doneSpy.count(), 1);
    QCOMPARE(doneSpy.first().first().toBool(), true);
    // Muting goes through the sent block alone: the live block must not change, and the sent
    // switch must be back at 1 once everything is queued.
    QCOMPARE(bytesOf(sysData), bytesOf(liveSysBefore));
    QCOMPARE(int(sentSysData.soundOn), 1);

    // Muted first, sounding again last.
    compareRequest(list.first(), {W, 9, 5, 0, 0, 8}, 1);
    QCOMPARE(list.first().payload, markerPayload(0));
    compareRequest(list.last(), {W, 9, 5, 0, 0, 8}, count);
    QCOMPARE(list.last().payload, markerPayload(1));

    // Index 0 was the mute marker, so the walk starts at 1. Sequence numbers are one ahead of the
    // index, hence next + 1 throughout.
    int next = 1;
    if (outputs) {
        for (int c = 0; c < 8; ++c, ++next) {
            compareRequest(list.at(next), {W, 4, c, 0, 0, 296}, next + 1);
            QCOMPARE(list.at(next).payload, bytesOf(sentGroup.outputs[c]));
        }
    }
    if (!whole)
        return;
    const int items[] = {2, 5, 6, 52, 8};
    const int offsets[] = {0, 8, 16, 24, 32};
    for (int i = 0; i < 5; ++i) {
        compareRequest(list.at(next), {W, 9, items[i], 0, 0, 8}, next + 1);
        // The switch still muted inside item 5.
        QCOMPARE(list.at(next).payload, items[i] == 5 ? markerPayload(0) : sentItem(offsets[i]));
        ++next;
    }
    for (int c = 0; c < 8; ++c, ++next) {
        compareRequest(list.at(next), {W, 4, c, 0, 0, 296}, next + 1);
        QCOMPARE(list.at(next).payload, bytesOf(sentGroup.outputs[c]));
    }
    // Fixed positions guard against a mistake in the running index: 1 marker, 5 items and 8
    // outputs put the name of preset 1 at index 14, with sequence 15.
    if (!outputs) {
        QCOMPARE(list.at(3).item, 6);
        compareRequest(list.at(14), {W, 9, 0, 0, 1, 16}, 15);
    }
    for (int p = 1; p <= 6; ++p) {
        compareRequest(list.at(next), {W, 9, 0, 0, p, 16}, next + 1);
        QCOMPARE(list.at(next).payload, namePayload(p));
        ++next;
        for (int c = 0; c < 8; ++c, ++next) {
            compareRequest(list.at(next), {W, 4, c, 0, p, 296}, next + 1);
            QCOMPARE(list.at(next).payload, bytesOf(userPreset(p)->outputs[c]));
        }
    }
    // Only the closing sound marker may be left, and it was checked above; for 69 requests next
    // ends at 68.
    QCOMPARE(next, count - 1);
}

void TestRequestSlots::storeSequence_data()
{
    QTest::addColumn<bool>("plainForm");
    QTest::addColumn<bool>("flag");
    QTest::newRow("store") << true << true;
    QTest::newRow("flag true") << false << true;
    QTest::newRow("between mute markers") << false << false;
}

// The one-argument call must behave like flag true: the name of preset 3, the live name and 8
// outputs make 10 requests. With flag false the live name is left out and two markers enclose the
// rest, which makes 11.
void TestRequestSlots::storeSequence()
{
    QFETCH(bool, plainForm);
    QFETCH(bool, flag);

    DataCommunication comm;
    QSignalSpy barSpy(&comm, &DataCommunication::showProcessBar);
    QSignalSpy nameSpy(&comm, &DataCommunication::updateEffName);
    if (plainForm)
        comm.DownMCUPreset(3);
    else
        comm.DownMCUPreset(3, flag);

    const int count = flag ? 10 : 11;
    const QList<Request> list = sequenceOf(count);
    QCOMPARE(list.size(), count);
    QCOMPARE(comm.packetCount(), count);
    QCOMPARE(barSpy.count(), 1);
    QCOMPARE(nameSpy.count(), 1);

    int next = 0;
    if (!flag) {
        compareRequest(list.at(next), {W, 9, 5, 0, 0, 8}, next + 1);
        QCOMPARE(list.at(next++).payload, markerPayload(0));
    }
    compareRequest(list.at(next), {W, 9, 0, 0, 3, 16}, next + 1);
    QCOMPARE(list.at(next).payload, namePayload(3));
    ++next;
    if (flag) {
        compareRequest(list.at(next), {W, 9, 0, 0, 0, 16}, next + 1);
        QCOMPARE(list.at(next).payload, namePayload(0));
        ++next;
    }
    for (int c = 0; c < 8; ++c, ++next) {
        compareRequest(list.at(next), {W, 4, c, 0, 3, 296}, next + 1);
        // Expected bytes come from preset 3 as it stands after the call, so the queue is compared
        // with the image the call left behind.
        QCOMPARE(list.at(next).payload, bytesOf(userPreset(3)->outputs[c]));
    }
    if (!flag) {
        compareRequest(list.at(next), {W, 9, 5, 0, 0, 8}, next + 1);
        QCOMPARE(list.at(next).payload, markerPayload(1));
    }
}

void TestRequestSlots::recallSequence_data()
{
    QTest::addColumn<int>("preset");
    QTest::newRow("stored preset 4") << 4;
    QTest::newRow("live set") << 0;
}

// A stored preset is read into the live set between mute markers and named; the live set (0) is only read again.
void TestRequestSlots::recallSequence()
{
    QFETCH(int, preset);
    const SysData sentBefore = sentSysData;
    const QByteArray liveNameBefore = bytesOf(liveGroup.name);
    DataCommunication comm;
    QSignalSpy barSpy(&comm, &DataCommunication::showProcessBar);
    QSignalSpy nameSpy(&comm, &DataCommunication::updateEffName);
    comm.UpMCUPreset(preset);

    // Preset 4 takes a mute marker, 8 reads, the live name and a sound marker. The live set needs
    // the 8 reads alone, so they start at index 0 instead of 1.
    const int count = preset == 0 ? 8 : 11;
    const int first = preset == 0 ? 0 : 1;
    const QList<Request> list = queued();
    QCOMPARE(list.size(), count);
    QCOMPARE(comm.packetCount(), count);
    for (int c = 0; c < 8; ++c)
        compareRequest(list.at(first + c), {R, 4, c, 0, preset, 8}, first + c + 1);
    QCOMPARE(barSpy.count(), 1);
    QCOMPARE(nameSpy.count(), 1);
    // Queueing the reads must not touch the live name yet, as no reply has come in.
    QCOMPARE(bytesOf(liveGroup.name), liveNameBefore);
    if (preset == 0) {
        QCOMPARE(bytesOf(sentSysData), bytesOf(sentBefore));
        return;
    }
    compareRequest(list.at(0), {W, 9, 5, 0, 0, 8}, 1);
    QCOMPARE(list.at(0).payload, markerPayload(0));
    compareRequest(list.at(9), {W, 9, 0, 0, 0, 16}, 10);
    QCOMPARE(list.at(9).payload, namePayload(0));
    compareRequest(list.at(10), {W, 9, 5, 0, 0, 8}, 11);
    QCOMPARE(list.at(10).payload, markerPayload(1));
}

void TestRequestSlots::presetOutsideRangeQueuesNothing_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<int>("preset");
    // Preset 0 is the live set, which can be recalled (read again) but not stored or deleted.
    for (int preset : {0, 7, -1}) {
        for (const QString &slot : {QStringLiteral("recall"), QStringLiteral("store"), QStringLiteral("delete")}) {
            // Leaves out recall of preset 0, the one valid pair, so 8 of the 9 combinations become
            // rows.
            if (preset != 0 || slot != QLatin1String("recall"))
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(slot).arg(preset))) << slot << preset;
        }
    }
}

void TestRequestSlots::presetOutsideRangeQueuesNothing()
{
    QFETCH(QString, slot);
    QFETCH(int, preset);

    DataCommunication comm;
    comm.GetAllUserProgroms(); // a packet count of 48 that must survive
    const int before = queued().size();
    // The spies are made after the read of all presets, so that its own signals do not count.
    QSignalSpy barSpy(&comm, &DataCommunication::showProcessBar);
    QSignalSpy nameSpy(&comm, &DataCommunication::updateEffName);
    const SysData sentBefore = sentSysData;
    if (slot == "recall")
        comm.UpMCUPreset(preset);
    else if (slot == "store")
        comm.DownMCUPreset(preset);
    else
        comm.DelPGGroupID(preset);

    QCOMPARE(queued().size(), before);
    QCOMPARE(comm.packetCount(), 48);
    QCOMPARE(barSpy.count(), 0);
    QCOMPARE(nameSpy.count(), 0);
    // A refused call must not have muted the sent block on its way out.
    QCOMPARE(bytesOf(sentSysData), bytesOf(sentBefore));
}

void TestRequestSlots::readAllPresets()
{
    DataCommunication comm;
    QSignalSpy doneSpy(&comm, &DataCommunication::sendDownPresetFile);
    comm.GetAllUserProgroms();

    const QList<Request> list = sequenceOf(48);
    QCOMPARE(list.size(), 48);
    QCOMPARE(comm.packetCount(), 48);
    // The outputs run fastest: i = 17 is item 1 of preset 3 with sequence 18.
    for (int i = 0; i < 48; ++i)
        compareRequest(list.at(i), {R, 4, i % 8, 0x77, 1 + i / 8, 8}, i + 1);
    QCOMPARE(doneSpy.count(), 1);
    // The same signal carries false after queueing reads and true after DownPresetFile.
    QCOMPARE(doneSpy.first().first().toBool(), false);
}

// Three single writes, all with sequence 0: the preset's name, the live name and item 52. As they
// form no sequence, no signal is sent and the packet count stays 0.
void TestRequestSlots::deletePreset()
{
    DataCommunication comm;
    QSignalSpy doneSpy(&comm, &DataCommunication::sendDownPresetFile);
    QSignalSpy barSpy(&comm, &DataCommunication::showProcessBar);
    QSignalSpy nameSpy(&comm, &DataCommunication::updateEffName);
    comm.DelPGGroupID(4);

    const QList<Request> list = queued();
    QCOMPARE(list.size(), 3);
    compareRequest(list.at(0), {W, 9, 0, 0, 4, 16}, 0);
    QCOMPARE(list.at(0).payload, namePayload(4));
    compareRequest(list.at(1), {W, 9, 0, 0, 0, 16}, 0);
    QCOMPARE(list.at(1).payload, namePayload(0));
    compareRequest(list.at(2), {W, 9, 52, 0, 0, 8}, 0);
    QCOMPARE(list.at(2).payload, bytesOf(sentSysData).mid(24, 8));
    QCOMPARE(doneSpy.count() + barSpy.count() + nameSpy.count(), 0);
    QCOMPARE(comm.packetCount(), 0);
}

void TestRequestSlots::speakerConfiguration_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("count");
    // Routing is a marker, 2 system items, the input block, 3 pieces for each of 8 outputs and a
    // marker, 29 in all. The other kind sends 8 whole outputs instead and comes to 12.
    QTest::newRow("routing") << 3 << 29;
    QTest::newRow("outputs") << 4 << 12;
}

void TestRequestSlots::speakerConfiguration()
{
    QFETCH(int, kind);
    QFETCH(int, count);

    DataCommunication comm;
    QSignalSpy barSpy(&comm, &DataCommunication::showProcessBar);
    comm.SetCHType_Config(kind);

    const QList<Request> list = sequenceOf(count);
    QCOMPARE(list.size(), count);
    QCOMPARE(comm.packetCount(), count);
    QCOMPARE(barSpy.count(), 1);
    compareRequest(list.first(), {W, 9, 5, 0, 0, 8}, 1);
    QCOMPARE(list.first().payload, markerPayload(0));
    compareRequest(list.at(1), {W, 9, 2, 0, 0, 8}, 2);
    QCOMPARE(list.at(1).payload, sentItem(0));
    compareRequest(list.at(2), {W, 9, 6, 0, 0, 8}, 3);
    QCOMPARE(list.at(2).payload, sentItem(16));
    if (kind == 3) {
        compareRequest(list.at(3), {W, 3, 0, 0, 0, 112}, 4);
        QCOMPARE(list.at(3).payload, bytesOf(sentGroup.music));
        for (int c = 0; c < 8; ++c) {
            // The input-mix row in two halves, then the 8-byte block after it.
            const OutputData &o = sentGroup.outputs[c];
            const QByteArray expected[] = {bytesOf(o.inputMix).left(8), bytesOf(o.inputMix).mid(8, 8),
                                           bytesOf(&o.value20, 8)};
            // Data ids 33 to 35 select the three pieces. For output 2 and k = 1 the index is 4 + 6
            // + 1 = 11, with data id 34 and sequence 12.
            for (int k = 0; k < 3; ++k) {
                compareRequest(list.at(4 + c * 3 + k), {W, 4, c, 33 + k, 0, 8}, 5 + c * 3 + k);
                QCOMPARE(list.at(4 + c * 3 + k).payload, expected[k]);
            }
        }
    } else {
        for (int c = 0; c < 8; ++c) {
            compareRequest(list.at(3 + c), {W, 4, c, 0, 0, 296}, 4 + c);
            QCOMPARE(list.at(3 + c).payload, bytesOf(sentGroup.outputs[c]));
        }
    }
    compareRequest(list.last(), {W, 9, 5, 0, 0, 8}, count);
    QCOMPARE(list.last().payload, markerPayload(1));
}

void TestRequestSlots::secondSequenceQueuesBehindFirst()
{
    DataCommunication comm;
    comm.GetAllUserProgroms();
    sendOutputsRequest = true;
    comm.DownPresetFile();

    // Taken with queued() because the numbering starts again at 1 halfway, which sequenceOf would
    // reject.
    const QList<Request> list = queued();
    QCOMPARE(list.size(), 58);
    for (int i = 0; i < 48; ++i) {
        QCOMPARE(list.at(i).command, R);
        QCOMPARE(list.at(i).sequence, i + 1);
    }
    for (int i = 0; i < 10; ++i)
        QCOMPARE(list.at(48 + i).sequence, i + 1);
    QCOMPARE(list.at(48).item, 5);
    // The packet count belongs to the sequence queued last, not to the sum of 58.
    QCOMPARE(comm.packetCount(), 10);
}

void TestRequestSlots::versionReadAndReadOut()
{
    {
        // The inner block ends the lock before queued() takes the same mutex. The leftovers in all
        // three lists must be gone after beginSession, leaving just the version read.
        std::lock_guard<std::mutex> lock(sendQueueMutex);
        sendQueue.append(QByteArray("stale"));
        progressList.append(7);
        commandList.append(0x38);
    }
    DataCommunication comm;
    QVERIFY(comm.beginSession());
    QList<Request> list = queued();
    QCOMPARE(list.size(), 1);
    compareRequest(list.first(), {R, 9, 4, 0, 0, 8}, 0);
    QVERIFY(commandList.isEmpty());

    QVERIFY(comm.fullReadOut());
    QCOMPARE(comm.packetCount(), 21);
    // The version read is still waiting at index 0, so it is cut off before the read-out is
    // checked.
    list = queued().mid(1);
    QCOMPARE(list.size(), 21);
    const int items[] = {2, 5, 6, 52, 8, 18};
    for (int i = 0; i < 6; ++i)
        compareRequest(list.at(i), {R, 9, items[i], 0, 0, 8}, i + 1);
    // 6 system items, 7 names and 8 outputs make 21. Names start at index 6 with the live set as
    // preset 0, so preset 6 is index 12 with sequence 13.
    for (int p = 0; p <= 6; ++p)
        compareRequest(list.at(6 + p), {R, 9, 0, 0, p, 8}, 7 + p);
    for (int c = 0; c < 8; ++c)
        compareRequest(list.at(13 + c), {R, 4, c, 0x77, 0, 8}, 14 + c);
}

ZVD_TEST_MAIN(TestRequestSlots)
#include "tst_requestslots.moc"
