/*
 * Checks the factory reset of the in-memory device image and the helpers that work on it, such as
 * lock queries, the channel clipboard and the link groups. The image lives in globals like
 * liveGroup and sysData, which the tests edit directly, so init() puts them back before a test or
 * data row runs. Many checks compare raw bytes, because field order, width and byte order must
 * hold too. Where a helper changes the image, the result is compared with a copy in which just the
 * intended bytes differ.
 */
#include "deviceimage.h"
#include "framesync.h"
#include "modelstate.h"
#include "recordbytes.h"
#include "speakertypes.h"
#include "testmain.h"
#include "textfields.h"

#include <cstring>
#include <iterator>

namespace
{

// Gives the inputs named a level of 100 and leaves the others at 0. Inputs count from 1 and bytes
// from 0, so mixRow({1, 7, 9}) sets bytes 0, 6 and 8. The numbers must lie within 1 to 16.
QByteArray mixRow(std::initializer_list<int> inputsAt100)
{
    QByteArray row(16, 0);
    for (int input : inputsAt100)
        row[input - 1] = char(100);
    return row;
}

} // namespace

class TestDeviceImage : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void userPresetAccessor_data();
    void userPresetAccessor();

    void resetOutputs_data();
    void resetOutputs();
    void resetOutputDefaults();
    void resetMusicBlock();
    void resetReservedArea();
    void resetNames();
    void resetSysData();
    void resetCopiesAndState();
    void requestHeaderStart();

    void eqHasGain_data();
    void eqHasGain();
    void bypassEqHasGainReadsBypassCopy();

    void isUnitLocked_data();
    void isUnitLocked();
    void setLockMarksTouchesOnlyTheMarks_data();
    void setLockMarksTouchesOnlyTheMarks();

    void anySpeakerAssigned_data();
    void anySpeakerAssigned();

    void clipboardRoundTrip();
    void clipboardRefusesBadChannel();
    void linkGroupResets();

    void processStateResetClearsWhatTheFactoryResetLeaves();
    void processConstants();
};

// Qt Test calls this before each test function and before each data row, so edits to the globals
// do not reach the next row. The model reset comes second, so tests start on what it wrote.
void TestDeviceImage::init()
{
    clearProcessState();
    resetModelToDefaults();
}

// Preset numbers count from 1 and array elements from 0. An element of -1 stands for an expected
// null pointer.
void TestDeviceImage::userPresetAccessor_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("element");
    QTest::newRow("first") << 1 << 0;
    QTest::newRow("last") << 6 << 5;
    QTest::newRow("zero") << 0 << -1;
    QTest::newRow("seven") << 7 << -1;
    QTest::newRow("negative") << -1 << -1;
}

void TestDeviceImage::userPresetAccessor()
{
    QFETCH(int, number);
    QFETCH(int, element);
    GroupData *p = userPreset(number);
    if (element < 0)
        QVERIFY(p == nullptr);
    else
        QCOMPARE(p, &userPresets[element]);
}

void TestDeviceImage::resetOutputs_data()
{
    QTest::addColumn<int>("output");
    QTest::addColumn<int>("gain");
    QTest::addColumn<QByteArray>("crossover"); // hp freq, type, slope, lp freq, type, slope
    QTest::addColumn<QByteArray>("mix");

    // Frequencies are stored low byte first, so 1400 reads 0x0014 = 20 and 204e reads 0x4e20 =
    // 20000. The sub row holds 21 and 50, both with type 0 and slope 7.
    const QByteArray off = QByteArray::fromHex("1400 0000 204e 0000");
    const QByteArray sub = QByteArray::fromHex("1500 0007 3200 0007");
    QTest::newRow("0 front-left full-range") << 0 << 600 << off << mixRow({1, 7, 9});
    QTest::newRow("1 front-right full-range") << 1 << 600 << off << mixRow({2, 8, 10});
    QTest::newRow("2 rear-left full-range") << 2 << 600 << off << mixRow({3, 7, 9});
    QTest::newRow("3 rear-right full-range") << 3 << 600 << off << mixRow({4, 8, 10});
    QTest::newRow("4 left subwoofer") << 4 << 360 << sub << mixRow({1, 2, 7, 8, 9, 10});
    QTest::newRow("5 right subwoofer") << 5 << 360 << sub << mixRow({1, 2, 7, 8, 9, 10});
    QTest::newRow("6 none") << 6 << 600 << off << mixRow({});
    QTest::newRow("7 none") << 7 << 600 << off << mixRow({});
}

void TestDeviceImage::resetOutputs()
{
    QFETCH(int, output);
    QFETCH(int, gain);
    QFETCH(QByteArray, crossover);
    QFETCH(QByteArray, mix);
    const OutputData &o = liveGroup.outputs[output];
    QCOMPARE(int(o.gain), gain);
    QCOMPARE(bytesOf(o.crossover), crossover);
    QCOMPARE(bytesOf(o.inputMix), mix);
    QCOMPARE(int(o.on), 1);
    QCOMPARE(int(o.linkFlag), 0);
    // Slot 0 of linkIds belongs to the music block, so output 3 is found in slot 4. Outputs with
    // equal ids form a group; here the eight ids differ, so no output starts linked to another.
    QCOMPARE(linkIds[1 + output], output);
    QCOMPARE(delayLinkIds[output], output + 100);
    QCOMPARE(curveOverlay[output], false);
}

void TestDeviceImage::resetOutputDefaults()
{
    const int centres[31] = {20,   25,   32,   40,   50,   63,    80,    100,   125,  160,  200,
                             250,  315,  400,  500,  630,  800,   1000,  1250,  1600, 2000, 2500,
                             3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000};
    for (int b = 0; b < 31; ++b) {
        const EqBand &band = outputDefaults.bands[b];
        QCOMPARE(int(band.frequency), centres[b]);
        QCOMPARE(int(band.gain), 600);
        QCOMPARE(int(band.bandwidth), 133);
        QCOMPARE(int(band.type) + int(band.flag), 0);
    }
    const QByteArray tail = QByteArray::fromHex("01 00 5802 0000 00 00" // on, phase, gain 600, delay, EQ mode, link
                                                "1400 00 00 204e 00 00" // crossover off
                                                "64000000 00006400 64000000 00000000" // mix: inputs 1, 7, 9
                                                "1400 2d00 00000000"                  // 20, 45, zeros
                                                "20202020 20202000"); // lock block: seven blanks and a zero
    // A band takes 8 bytes, so the 31 bands end at 31 * 8 = 248, and 8 + 8 + 16 + 8 + 8 = 48 bytes
    // follow, up to byte 296. In the mix, 0x64 stands at bytes 0, 6 and 8. A field that is widened
    // or moved shifts these bytes and fails here.
    QCOMPARE(bytesOf(reinterpret_cast<const uint8_t *>(&outputDefaults) + 248, 48), tail);
    for (int c = 0; c < 8; ++c)
        QCOMPARE(bytesOf(liveGroup.outputs[c].bands), bytesOf(outputDefaults.bands));
}

void TestDeviceImage::resetMusicBlock()
{
    const int centres[10] = {31, 65, 125, 250, 500, 1000, 2000, 4000, 8000, 16000};
    for (int b = 0; b < 10; ++b) {
        QCOMPARE(int(musicDefaults.bands[b].frequency), centres[b]);
        QCOMPARE(int(musicDefaults.bands[b].gain), 600);
        QCOMPARE(int(musicDefaults.bands[b].bandwidth), 52);
    }
    const QByteArray tail = QByteArray::fromHex("01 00 9001 0000 00 00" // settings 1, 0, 400, 0, 0, 0
                                                "1400 00 00 204e 00 00" // crossover off
                                                "00000000 00000000"
                                                "20202020 20202000"); // name: seven blanks and a zero
    // Ten bands of 8 bytes end at 80. Low byte first, 9001 is 0x0190 = 400.
    QCOMPARE(bytesOf(reinterpret_cast<const uint8_t *>(&musicDefaults) + 80, 32), tail);
    QCOMPARE(bytesOf(liveGroup.music), bytesOf(musicDefaults));
}

void TestDeviceImage::resetReservedArea()
{
    const QByteArray record = QByteArray::fromHex("e803580200000000"); // 1000, 600, 0, 0, 0
    QByteArray expected;
    // Steps of 8 from 16 to 288 give 35 slots, or 280 bytes. The 8 slots from 32 to 88 and the 9
    // from 184 to 248 hold the record, and the other 18 are zero.
    for (int offset = 16; offset < 296; offset += 8) {
        const bool isRecord = (offset >= 32 && offset < 96) || (offset >= 184 && offset < 256);
        expected += isRecord ? record : QByteArray(8, 0);
    }
    QCOMPARE(bytesOf(liveGroup.reserved), expected);
}

// Blank names come in two forms: the live group and savePresetName hold 16 zero bytes, while the
// user presets hold 15 blanks closed by a zero. bytesToText() has to turn the second form into an
// empty string too.
void TestDeviceImage::resetNames()
{
    QCOMPARE(bytesOf(liveGroup.name), QByteArray(16, 0));
    const QByteArray blankName = QByteArray(15, ' ') + QByteArray(1, 0);
    for (int p = 1; p <= 6; ++p) {
        QCOMPARE(bytesOf(userPreset(p)->name), blankName);
        QCOMPARE(bytesToText(userPreset(p)->name, 16), QString());
    }
    QCOMPARE(bytesOf(savePresetName), QByteArray(16, 0));
}

void TestDeviceImage::resetSysData()
{
    const QByteArray items = QByteArray::fromHex("01 ff 3c 3c 00 00 00 02" // item 2
                                                 "1b00 00 37 00 64 01 00"  // item 5
                                                 "06 0c 0f 12 16 17 00 00" // item 6: speaker types
                                                 "00 00000000000000"       // item 52
                                                 "00 01 00 00 00000000");  // item 8
    QCOMPARE(bytesOf(sysData), items + QByteArray(48, 0));                 // item 18
    // The sent copy of the system data stays zero and so differs from sysData after a reset,
    // unlike sentGroup, which starts equal to the live group.
    QCOMPARE(bytesOf(sentSysData), QByteArray(sizeof(SysData), 0));
}

// A reset leaves the live, sent, factory and both bypass groups identical. The eqHasGain() test
// relies on this, as it expects a flat bypass copy without writing one.
void TestDeviceImage::resetCopiesAndState()
{
    const QByteArray live = bytesOf(liveGroup);
    QCOMPARE(bytesOf(sentGroup), live);
    QCOMPARE(bytesOf(defaultGroup), live);
    QCOMPARE(bytesOf(eqBypassGroup), live);
    QCOMPARE(bytesOf(bandBypassGroup), live);
    QCOMPARE(bytesOf(lampData), QByteArray(sizeof lampData, 0));
    QCOMPARE(linkIds[0], 0);
    QCOMPARE(currentOutput, 0);
    QCOMPARE(currentEqBand, 0);
}

void TestDeviceImage::requestHeaderStart()
{
    QCOMPARE(bytesOf(frameHeaderStart), QByteArray::fromHex("7c7c7cee"));
}

// A row changes one field of one band and then asks about a channel. A gain away from 600 counts,
// while a changed frequency, bandwidth or type does not. Block type 4 asks about the output given
// by channel; types 3 and 9 ask about the music block, whatever the channel.
void TestDeviceImage::eqHasGain_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("blockType");
    QTest::addColumn<int>("editedOutput"); // -1: the music block
    QTest::addColumn<int>("band");
    QTest::addColumn<int>("field"); // 0 frequency, 1 gain, 2 bandwidth, 3 type
    QTest::addColumn<bool>("expected");

    QTest::newRow("flat output") << 2 << 4 << 2 << 0 << 0 << false;
    QTest::newRow("gain of the last band") << 2 << 4 << 2 << 30 << 1 << true;
    QTest::newRow("gain of the first band") << 7 << 4 << 7 << 0 << 1 << true;
    QTest::newRow("frequency moved, gain flat") << 2 << 4 << 2 << 5 << 0 << false;
    QTest::newRow("bandwidth changed, gain flat") << 2 << 4 << 2 << 5 << 2 << false;
    QTest::newRow("band type changed, gain flat") << 2 << 4 << 2 << 5 << 3 << false;
    QTest::newRow("gain on another output") << 2 << 4 << 3 << 5 << 1 << false;
    QTest::newRow("music gain, music asked") << 0 << 3 << -1 << 9 << 1 << true;
    QTest::newRow("music gain, any other block type") << 5 << 9 << -1 << 0 << 1 << true;
    QTest::newRow("output gain, music asked") << 0 << 3 << 0 << 4 << 1 << false;
    QTest::newRow("music bandwidth only") << 0 << 3 << -1 << 4 << 2 << false;
    // Output 7 carries the gain here, so clamping channel 8 to the last output would give true and
    // fail. The next row does the same with channel -1 and output 0.
    QTest::newRow("channel out of range") << 8 << 4 << 7 << 4 << 1 << false;
    QTest::newRow("negative channel") << -1 << 4 << 0 << 4 << 1 << false;
}

void TestDeviceImage::eqHasGain()
{
    QFETCH(int, channel);
    QFETCH(int, blockType);
    QFETCH(int, editedOutput);
    QFETCH(int, band);
    QFETCH(int, field);
    QFETCH(bool, expected);
    EqBand &b = editedOutput < 0 ? liveGroup.music.bands[band] : liveGroup.outputs[editedOutput].bands[band];
    switch (field) {
    case 0:
        b.frequency = 777;
        break;
    case 1:
        b.gain = 601;
        break;
    case 2:
        b.bandwidth = 7;
        break;
    default:
        b.type = 1;
        break;
    }
    // The leading :: is needed because this slot has the same name as the global function and
    // would be found first.
    QCOMPARE(::eqHasGain(channel, blockType), expected);
    QCOMPARE(bypassEqHasGain(channel, blockType), false);
}

void TestDeviceImage::bypassEqHasGainReadsBypassCopy()
{
    // 480 is below the flat 600, so a cut counts as gain just as a boost does. The live group is
    // untouched, hence the false from the live query.
    eqBypassGroup.outputs[4].bands[12].gain = 480;
    QVERIFY(bypassEqHasGain(4, 4));
    QVERIFY(!bypassEqHasGain(3, 4));
    QVERIFY(!::eqHasGain(4, 4));
    eqBypassGroup.music.bands[0].gain = 0;
    QVERIFY(bypassEqHasGain(0, 3));
}

// The character at place n is the mark of output n. A '!' on one output is enough to lock the
// unit, and other bytes, zero included, leave it unlocked.
void TestDeviceImage::isUnitLocked_data()
{
    QTest::addColumn<QByteArray>("marks"); // byte 0 of each output's lock block
    QTest::addColumn<bool>("locked");
    QTest::newRow("all blank") << QByteArray(8, ' ') << false;
    QTest::newRow("all marked") << QByteArray(8, '!') << true;
    QTest::newRow("only output 7") << QByteArray("       !") << true;
    QTest::newRow("only output 0") << QByteArray("!       ") << true;
    // The size is passed because the text holds a zero byte, where a QByteArray made from the bare
    // literal would end.
    QTest::newRow("other bytes") << QByteArray("?\x00*# \x01~A", 8) << false;
}

void TestDeviceImage::isUnitLocked()
{
    QFETCH(QByteArray, marks);
    QFETCH(bool, locked);
    for (int c = 0; c < 8; ++c)
        liveGroup.outputs[c].lockBlock[0] = uint8_t(marks[c]);
    QCOMPARE(::isUnitLocked(), locked);
}

void TestDeviceImage::setLockMarksTouchesOnlyTheMarks_data()
{
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QByteArray>("before");
    QTest::newRow("lock, partly marked") << true << QByteArray("  !  x  ");
    QTest::newRow("unlock, all marked") << false << QByteArray(8, '!');
    QTest::newRow("unlock, odd bytes") << false << QByteArray("\x00!\xff!a!!!", 8);
}

void TestDeviceImage::setLockMarksTouchesOnlyTheMarks()
{
    QFETCH(bool, locked);
    QFETCH(QByteArray, before);
    // Puts known contents behind the mark, so a setter that overwrote the whole lock block would
    // fail the byte comparison.
    std::memcpy(liveGroup.outputs[0].lockBlock + 2, "123456", 6);
    for (int c = 0; c < 8; ++c)
        liveGroup.outputs[c].lockBlock[0] = uint8_t(before[c]);
    GroupData expected = liveGroup;
    for (int c = 0; c < 8; ++c)
        expected.outputs[c].lockBlock[0] = locked ? '!' : ' ';

    setLockMarks(locked);
    QCOMPARE(bytesOf(liveGroup), bytesOf(expected));
    QCOMPARE(::isUnitLocked(), locked);
}

void TestDeviceImage::anySpeakerAssigned_data()
{
    QTest::addColumn<QByteArray>("types");
    QTest::addColumn<bool>("assigned");
    QTest::newRow("defaults") << QByteArray::fromHex("060c0f1216170000") << true;
    QTest::newRow("none") << QByteArray(8, 0) << false;
    QTest::newRow("only output 7") << QByteArray::fromHex("0000000000000001") << true;
    QTest::newRow("type over 31") << QByteArray::fromHex("00000000ff000000") << true;
}

void TestDeviceImage::anySpeakerAssigned()
{
    QFETCH(QByteArray, types);
    QFETCH(bool, assigned);
    std::memcpy(sysData.speakerTypes, types.constData(), 8);
    QCOMPARE(::anySpeakerAssigned(), assigned);
    setDefaultSpeakerTypes();
    QCOMPARE(bytesOf(sysData.speakerTypes), QByteArray::fromHex("060c0f1216170000"));
}

void TestDeviceImage::clipboardRoundTrip()
{
    // Neighbouring bytes differ in this pattern: 3, 10, 17 and so on, wrapping at 256, so byte 37
    // holds 262 - 256 = 6. A copy shifted by a byte would not match.
    for (int i = 0; i < int(sizeof(OutputData)); ++i)
        reinterpret_cast<uint8_t *>(&liveGroup.outputs[2])[i] = uint8_t(i * 7 + 3);
    const QByteArray copied = bytesOf(liveGroup.outputs[2]);
    QVERIFY(copyChannelToClipboard(4, 2));
    // Overwriting the source between copy and paste shows that the paste comes from the clipboard,
    // not from the live output.
    liveGroup.outputs[2] = outputDefaults;
    GroupData expected = liveGroup;
    std::memcpy(&expected.outputs[5], copied.constData(), sizeof(OutputData));
    QVERIFY(pasteChannelFromClipboard(4, 5));
    QCOMPARE(bytesOf(liveGroup), bytesOf(expected));

    liveGroup.music.bands[3].gain = 612;
    liveGroup.music.name[0] = 'M';
    const QByteArray music = bytesOf(liveGroup.music);
    QVERIFY(copyChannelToClipboard(3, 6)); // the channel plays no part for the input block
    liveGroup.music = musicDefaults;
    expected = liveGroup;
    QVERIFY(pasteChannelFromClipboard(3, 0));
    std::memcpy(&expected.music, music.constData(), sizeof(MusicData));
    QCOMPARE(bytesOf(liveGroup), bytesOf(expected));
}

void TestDeviceImage::clipboardRefusesBadChannel()
{
    // A good copy first gives the clipboard known contents. The refused calls must return false
    // and also leave both clipboard and live group unchanged.
    QVERIFY(copyChannelToClipboard(4, 1));
    const QByteArray clip = bytesOf(channelClipboard);
    const QByteArray live = bytesOf(liveGroup);
    QVERIFY(!copyChannelToClipboard(4, 8));
    QVERIFY(!copyChannelToClipboard(4, -1));
    QVERIFY(!pasteChannelFromClipboard(4, 8));
    QVERIFY(!pasteChannelFromClipboard(4, -1));
    QCOMPARE(bytesOf(channelClipboard), clip);
    QCOMPARE(bytesOf(liveGroup), live);
}

void TestDeviceImage::linkGroupResets()
{
    for (int i = 0; i < 9; ++i)
        linkIds[i] = 3;
    for (int c = 0; c < 8; ++c) {
        delayLinkIds[c] = 6;
        liveGroup.outputs[c].linkFlag = 1;
    }
    delayLinkMode = 2;

    clearMusicLinkId();
    QCOMPARE(linkIds[0], 0);
    QCOMPARE(linkIds[1], 3);

    // Set again because clearMusicLinkId() has already cleared it; otherwise the next check on
    // slot 0 would pass without resetLinkGroupsAll() doing anything.
    linkIds[0] = 3;
    resetLinkGroupsAll();
    QCOMPARE(linkIds[0], 0);
    for (int c = 0; c < 8; ++c) {
        QCOMPARE(linkIds[1 + c], c);
        QCOMPARE(delayLinkIds[c], c + 100);
        QCOMPARE(int(liveGroup.outputs[c].linkFlag), 0);
    }
    QCOMPARE(delayLinkMode, 2);
}

// The factory reset leaves editing state, flags and link state alone; the test helper must not.
void TestDeviceImage::processStateResetClearsWhatTheFactoryResetLeaves()
{
    const QByteArray fresh = bytesOf(liveGroup);
    // The values set from here to the reset differ from those checked after it, so a variable the
    // reset missed would fail.
    delayLinkMode = 0;
    delayUnit = 6;
    unitLocked = true;
    keyStatus = false;
    sentSysData.masterVolume = 12;
    liveGroup.name[0] = 'x';
    sysData.item52Spare[3] = 9;
    bulkRequest = true;
    editedFlag = true;
    presetToDelete = 4;
    hidConnected = true;
    lastUpgradeCommand = 0x36;
    upgradeImageB = "dsp";
    mcuFlowState = 1;
    connectBurstRequest = true;
    linkPairs[2] = {1, 2, 1};
    speakerTypeNames[3] = QStringLiteral("x");
    delaySpinList << 1;

    resetProcessState();
    // Not everything goes back to zero: the link mode starts at 3, the delay unit at 4 and
    // keyStatus at true.
    QCOMPARE(delayLinkMode, 3);
    QCOMPARE(delayUnit, 4);
    QCOMPARE(unitLocked, false);
    QCOMPARE(keyStatus, true);
    QCOMPARE(bytesOf(sentSysData), QByteArray(sizeof(SysData), 0));
    QCOMPARE(bytesOf(liveGroup), fresh);
    QCOMPARE(int(sysData.item52Spare[3]), 0);
    QCOMPARE(bulkRequest, false);
    QCOMPARE(editedFlag, false);
    QCOMPARE(presetToDelete, 0);
    QCOMPARE(hidConnected.load(), false);
    QCOMPARE(lastUpgradeCommand.load(), 0);
    QVERIFY(upgradeImageB.isEmpty());
    QCOMPARE(mcuFlowState, 0);
    QCOMPARE(connectBurstRequest, false);
    QCOMPARE(linkPairs[2].used, 0);
    QVERIFY(speakerTypeNames[3].isEmpty());
    QVERIFY(delaySpinList.isEmpty());
}

// Values that other programs, stored files, the unit or the settings store depend on.
void TestDeviceImage::processConstants()
{
    QCOMPARE(QStringList(std::begin(channelColours), std::end(channelColours)),
             QStringList({"#1782b9", "#0066ff", "#32b7e1", "#41e5d4", "#0091ff", "#1c22ff", "#354fff", "#684bff"}));
    QCOMPARE(QStringList(std::begin(bandStyleColours), std::end(bandStyleColours)),
             QStringList({"#5f7387", "#5f7387", "#399efc", "#7d8fa3", "#7d8fa3"}));
    QCOMPARE(QStringList(std::begin(skinTable[0]), std::end(skinTable[0])),
             QStringList({"0", "Default", "默认皮肤", ":/Theme/Default/ThumbPic"}));
    QCOMPARE(QStringList(std::begin(skinTable[1]), std::end(skinTable[1])),
             QStringList({"1", "KV", "柯尔维风格", ":/Theme/Default/ThumbPic"}));
    QCOMPARE(firmwareId, QStringLiteral("KTLV-XV2.00"));
    QCOMPARE(pcVersion, QStringLiteral("GTLV-XV2.00"));
    QCOMPARE(settingsOrganisation, QStringLiteral("KV ZVD-V450M"));
}

// A Q_OBJECT class defined in a .cpp file needs its generated moc code compiled in the same file,
// hence the include after it.
ZVD_TEST_MAIN(TestDeviceImage)
#include "tst_deviceimage.moc"
