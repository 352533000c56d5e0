/*
 * Defines the program's shared state and the operations that work on whole records of it.
 * resetModelToDefaults() builds the factory set in liveGroup and then copies it to the default,
 * sent and bypass groups, so these start out equal. Lock marks, channel copy and paste and the
 * gain checks work directly on these globals, without notifying anyone. Preset jobs wait in a
 * private queue, and their request flags are recomputed from it after each change, so the flags
 * should not be set on their own.
 */
#include "deviceimage.h"

#include "speakertypes.h"

#include <cstring>

GroupData liveGroup;
GroupData sentGroup;
GroupData userPresets[6];
GroupData bandBypassGroup;
GroupData eqBypassGroup;
GroupData defaultGroup;
SysData sysData;
SysData sentSysData;
int32_t lampData[30];
uint8_t savePresetName[16];
LinkPair linkPairs[4];

// Presets are numbered from 1 but stored from 0, so 6 gives element 5. Callers must be ready for
// null with 0, a negative number or 7 and above.
GroupData *userPreset(int presetNumber)
{
    if (presetNumber < 1 || presetNumber > 6)
        return nullptr;
    return &userPresets[presetNumber - 1];
}

namespace
{

// 600 is the gain code of 0 dB (dB * 10 + 600), so a band built here is flat whatever its
// frequency and bandwidth.
constexpr EqBand eqBand(uint16_t frequency, uint16_t bandwidth)
{
    return {frequency, 600, bandwidth, 0, 0};
}

// Both filters are off through their frequencies, 20 Hz and 20000 Hz; the slope codes stay at 0
// and do not use 8, the slope code for off.
constexpr Crossover crossoverOff = {20, 0, 0, 20000, 0, 0};

constexpr MusicData makeMusicDefaults()
{
    constexpr uint16_t centres[10] = {31, 65, 125, 250, 500, 1000, 2000, 4000, 8000, 16000};
    MusicData m{};
    for (int b = 0; b < 10; ++b)
        m.bands[b] = eqBand(centres[b], 52);
    m.settings0 = 1;
    m.settings2 = 400;
    m.crossover = crossoverOff;
    // The eighth byte keeps the zero from the value initialisation, so the seven spaces are a
    // terminated text.
    for (int i = 0; i < 7; ++i)
        m.name[i] = ' ';
    return m;
}

constexpr OutputData makeOutputDefaults()
{
    constexpr uint16_t centres[31] = {20,   25,   32,   40,   50,   63,    80,    100,   125,  160,  200,
                                      250,  315,  400,  500,  630,  800,   1000,  1250,  1600, 2000, 2500,
                                      3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000};
    OutputData o{};
    for (int b = 0; b < 31; ++b)
        o.bands[b] = eqBand(centres[b], 133);
    o.on = 1;
    o.gain = 600;
    o.crossover = crossoverOff;
    // Index i holds the level of input i + 1, so a factory output takes inputs 1, 7 and 9 at full
    // level and the others at 0.
    o.inputMix[0] = 100;
    o.inputMix[6] = 100;
    o.inputMix[8] = 100;
    o.value20 = 20;
    o.value45 = 45;
    // Byte 0 becomes a space and not the lock mark, so a factory output counts as unlocked.
    for (int i = 0; i < 7; ++i)
        o.lockBlock[i] = ' ';
    return o;
}

constexpr uint8_t lockMark = '!';

// Stops at the first band that is not at 0 dB. Only type 4 means an output; every other type looks
// at the input block and ignores the channel. An output number outside 0..7 gives false.
bool hasGain(const GroupData &group, int channel, int blockType)
{
    if (blockType == 4) {
        if (channel < 0 || channel >= 8)
            return false;
        for (const EqBand &band : group.outputs[channel].bands) {
            if (band.gain != 600)
                return true;
        }
        return false;
    }
    for (const EqBand &band : group.music.bands) {
        if (band.gain != 600)
            return true;
    }
    return false;
}

// The reserved area holds records shaped like flat EQ bands at 1000 Hz; the unit expects them there.
void resetReservedArea(GroupData &group)
{
    std::memset(group.reserved, 0, sizeof group.reserved);
    constexpr EqBand record = {1000, 600, 0, 0, 0};
    // The offsets count from the start of the group, whose name takes the first 16 bytes, hence
    // the minus 16. This loop fills eight records, reserved[16] to reserved[79]; the next fills
    // nine, reserved[168] to reserved[239].
    for (int offset = 32; offset <= 88; offset += 8)
        std::memcpy(group.reserved + offset - 16, &record, sizeof record);
    for (int offset = 184; offset <= 248; offset += 8)
        std::memcpy(group.reserved + offset - 16, &record, sizeof record);
}

// Does not touch speakerTypes, which resetModelToDefaults() sets in a separate step, nor the spare
// bytes, which keep what they held.
void resetSysData(SysData &sys)
{
    sys.mainSource = 1;
    sys.auxSource = 255;
    sys.item2Byte2 = 60;
    sys.item2Byte3 = 60;
    sys.item2Byte4 = 0;
    sys.mixerStart = 0;
    sys.mainSourceDecrease = 0;
    sys.mixDelayOpen = 2;
    sys.masterVolume = 27;
    sys.item5Byte2 = 0;
    sys.noiseThreshold = 55;
    sys.item5Byte4 = 0;
    sys.mainAttenuation = 100;
    sys.soundOn = 1;
    sys.powerOffDelay = 0;
    sys.currentPreset = 0;
    sys.defaultSource = 1;
    sys.mixerType = 0;
    std::memset(sys.deviceInfo, 0, sizeof sys.deviceInfo);
}

} // namespace

constexpr MusicData musicDefaults = makeMusicDefaults();
constexpr OutputData outputDefaults = makeOutputDefaults();

// Nothing here records which kind of block was copied, so a paste has to name the same block type
// as the copy that filled the buffer.
uint8_t channelClipboard[sizeof(OutputData)];

void resetModelToDefaults()
{
    resetReservedArea(liveGroup);
    // Only the names are blanked; the parameters of the stored presets stay as they are.
    for (GroupData &preset : userPresets) {
        std::memset(preset.name, ' ', 15);
        preset.name[15] = 0;
    }
    std::memset(lampData, 0, sizeof lampData);
    currentOutput = 0;
    currentEqBand = 0;
    resetSysData(sysData);
    setDefaultSpeakerTypes();
    // The request header's sync and start bytes are the constants of framesync.h.
    liveGroup.music = musicDefaults;
    setFactoryOutputs();
    for (bool &overlay : curveOverlay)
        overlay = false;
    linkIds[0] = 0;
    resetLinkGroups();
    // These copies must stay last, because they take over the finished liveGroup. EQFilter later
    // reads defaultGroup for the factory values when it resets or bypasses an EQ.
    defaultGroup = liveGroup;
    sentGroup = liveGroup;
    eqBypassGroup = liveGroup;
    bandBypassGroup = liveGroup;
}

void setDefaultSpeakerTypes()
{
    constexpr uint8_t types[8] = {6, 12, 15, 18, 22, 23, 0, 0};
    std::memcpy(sysData.speakerTypes, types, sizeof types);
}

bool eqHasGain(int channel, int blockType)
{
    return hasGain(liveGroup, channel, blockType);
}

// Looks at the kept gains, so it can tell that a curve is waiting to be restored even while the
// live bands are flat.
bool bypassEqHasGain(int channel, int blockType)
{
    return hasGain(eqBypassGroup, channel, blockType);
}

// A single marked output is enough to count as locked, although setLockMarks() writes the mark to
// all eight.
bool isUnitLocked()
{
    for (const OutputData &output : liveGroup.outputs) {
        if (output.lockBlock[0] == lockMark)
            return true;
    }
    return false;
}

// Only byte 0 changes, so the password in bytes 2 to 7 of output 0 survives both locking and
// unlocking.
void setLockMarks(bool locked)
{
    for (OutputData &output : liveGroup.outputs)
        output.lockBlock[0] = locked ? lockMark : ' ';
}

bool anySpeakerAssigned()
{
    for (uint8_t type : sysData.speakerTypes) {
        if (type != 0)
            return true;
    }
    return false;
}

// Type 3 is the input block and ignores the channel; every other type is taken as an output.
// hasGain() splits the types the other way round, with 4 as the special case.
bool copyChannelToClipboard(int blockType, int channel)
{
    if (blockType == 3) {
        std::memcpy(channelClipboard, &liveGroup.music, sizeof(MusicData));
        return true;
    }
    if (channel < 0 || channel >= 8)
        return false;
    std::memcpy(channelClipboard, &liveGroup.outputs[channel], sizeof(OutputData));
    return true;
}

// Replaces the whole record, so an output receives the mute state, link flag and lock block of the
// copied channel along with its EQ.
bool pasteChannelFromClipboard(int blockType, int channel)
{
    if (blockType == 3) {
        std::memcpy(&liveGroup.music, channelClipboard, sizeof(MusicData));
        return true;
    }
    if (channel < 0 || channel >= 8)
        return false;
    std::memcpy(&liveGroup.outputs[channel], channelClipboard, sizeof(OutputData));
    return true;
}

// The set holds one input block, so 0 is the only block number there is.
void copyMusicChannel(int from, int to)
{
    if (from != 0 || to != 0)
        return;
    MusicData &target = liveGroup.music;
    const MusicData &source = liveGroup.music;
    // Source and target are the same block, so the copy uses memmove, which allows overlapping
    // memory.
    std::memmove(target.bands, source.bands, sizeof target.bands);
    target.settings2 = source.settings2;
    target.crossover = source.crossover;
}

void resetLinkGroupsAll()
{
    resetLinkGroups();
    linkIds[0] = 0;
}

// Only the outputs are flattened; the kept gains of the input block stay.
void clearEqBypassCopies()
{
    for (GroupData *keep : {&eqBypassGroup, &bandBypassGroup}) {
        for (OutputData &output : keep->outputs) {
            for (EqBand &band : output.bands)
                band.gain = 600;
        }
    }
}

namespace
{

QList<PresetJob> presetJobs; // oldest first

// Rebuilds the flags from the whole queue, because several jobs of one kind can wait and taking
// one must not hide the rest. With Store 2, Delete 5 and Delete 3 queued, savePresetRequest is
// true and presetToDelete is 5; once the first two are taken, the store flag is false and
// presetToDelete is 3.
void raisePresetJobFlags()
{
    savePresetRequest = false;
    recallPresetRequest = false;
    presetToDelete = 0;
    for (const PresetJob &job : qAsConst(presetJobs)) {
        switch (job.kind) {
        case PresetJob::Store:
            savePresetRequest = true;
            break;
        case PresetJob::Recall:
            recallPresetRequest = true;
            break;
        case PresetJob::Delete:
            if (presetToDelete == 0)
                presetToDelete = job.preset;
            break;
        }
    }
}

} // namespace

void queuePresetJob(PresetJob::Kind kind, int preset)
{
    presetJobs.append({kind, preset});
    // takePresetJob() does not lower bulkRequest again, so whoever works off the bulk jobs has to
    // do that.
    if (kind != PresetJob::Delete)
        bulkRequest = true;
    raisePresetJobFlags();
}

// Leaves *job untouched when the queue is empty. The test is also needed because takeFirst()
// requires a non-empty list.
bool takePresetJob(PresetJob *job)
{
    if (presetJobs.isEmpty())
        return false;
    *job = presetJobs.takeFirst();
    raisePresetJobFlags();
    return true;
}

void clearPendingJobs()
{
    bulkRequest = false;
    sendOutputsRequest = false;
    sendWholeFileRequest = false;
    // The queue has to be emptied before the flags are recomputed, or they would be raised again
    // for the dropped jobs.
    presetJobs.clear();
    raisePresetJobFlags();
    readAllPresetsRequest = false;
    nameChanged = false;
    factoryResetRequest = false;
}

void clearMusicLinkId()
{
    linkIds[0] = 0;
}

int32_t currentOutput = 0;
int32_t currentEqBand = 0;
// The outputs start with different ids, so none is linked to another. The music entry shares 0
// with output 0, but EQFilter compares output entries only.
int32_t linkIds[9] = {0, 0, 1, 2, 3, 4, 5, 6, 7};
int32_t delayLinkIds[8] = {100, 101, 102, 103, 104, 105, 106, 107};
int32_t delayLinkMode = 3;
bool curveOverlay[8];
bool unitLocked = false;
uint8_t passwordCache[6];
int32_t languageId = 0;
int32_t delayUnit = 4;
int32_t temperatureSetting = 75;
// One sample at 48 kHz, so the longest output delay of 384 samples is 8 ms.
const double msPerSample = 1.0 / 48.0;
bool keyStatus = true;
int32_t skinIndex = 0;
bool statusHold = false;
QString speakerTypeNames[32];
const QString channelColours[8] = {QStringLiteral("#1782b9"), QStringLiteral("#0066ff"), QStringLiteral("#32b7e1"),
                                   QStringLiteral("#41e5d4"), QStringLiteral("#0091ff"), QStringLiteral("#1c22ff"),
                                   QStringLiteral("#354fff"), QStringLiteral("#684bff")};
// Fixed, fixed, focus, normal, normal: each at least 3:1 against the band columns' background.
const QString bandStyleColours[5] = {QStringLiteral("#5f7387"), QStringLiteral("#5f7387"), QStringLiteral("#399efc"),
                                     QStringLiteral("#7d8fa3"), QStringLiteral("#7d8fa3")};
MainWindowHost *mainWindow = nullptr;
QObject *speakerFormInstance = nullptr;
QObject *delayDlgInstance = nullptr;
QObject *delayOffDlgInstance = nullptr;
QList<int> delaySpinList;

bool nameChanged = false;
int32_t presetToDelete = 0;
int32_t selectedPreset = 0;
bool recallPresetRequest = false;
bool savePresetRequest = false;
bool readAllPresetsRequest = false;
bool bulkRequest = false;
bool sendWholeFileRequest = false;
bool sendOutputsRequest = false;
bool factoryResetRequest = false;
bool routingConfigRequest = false;
bool outputConfigRequest = false;
bool editedFlag = false;

std::atomic<bool> commEnabled{false};
std::atomic<bool> hidConnected{false};
uint32_t connectionNumber = 0;
std::atomic<bool> upgradeMode{false};
QString currentHidPath;
QStringList hidPaths;
bool upgradeLinked = false;
QStringList upgradePaths;
int32_t upgradePathIndex = 0;
QByteArray upgradeImageA;
QByteArray upgradeImageB;
QByteArray upgradeImageC;
QString deviceVersion;

std::atomic<int> lastUpgradeCommand{0};
bool connectBurstRequest = false;
bool panImagePresent = false;
bool dspImagePresent = false;
bool mcuImagePresent = false;
uint8_t panChecksum = 0;
uint8_t mcuChecksum = 0;
int32_t upgradeTotal = 0;
int32_t panFlowState = 0;
int32_t dspFlowState = 0;
int32_t mcuFlowState = 0;
uint32_t dspLoadAddress = 0;

const QString skinWord = QStringLiteral("KV");
const QString makerDomain = QStringLiteral("zvd-v450m.example");
const QString productName = QStringLiteral("ZVD-V450M");
const QString firmwareId = QStringLiteral("KTLV-XV2.00");
const QString pcVersion = QStringLiteral("GTLV-XV2.00");
const QString clientBrandCode = QStringLiteral("2");
const QString shareFileFilters[4] = {QStringLiteral(".jssh"), QStringLiteral("Config Files (*.jssh)"),
                                     QStringLiteral(".jsah"), QStringLiteral("Config Files (*.jsah)")};
// Built at run time from two strings above. Objects in one source file are initialised from top to
// bottom, so this line must stay below both.
const QString settingsOrganisation = skinWord + QLatin1Char(' ') + productName;
QString skinFolders[5] = {QStringLiteral(":/Theme/")};
const QString skinTable[2][4] = {
    {QStringLiteral("0"), QStringLiteral("Default"), QStringLiteral("默认皮肤"),
     QStringLiteral(":/Theme/Default/ThumbPic")},
    {QStringLiteral("1"), QStringLiteral("KV"), QStringLiteral("柯尔维风格"),
     QStringLiteral(":/Theme/Default/ThumbPic")},
};
const QString customName = QStringLiteral("Custom");
const QString usbSettingKeys[3] = {QStringLiteral("USB"), QStringLiteral("Path"), QStringLiteral("Name")};
const QString settingKeys[6] = {QStringLiteral("PC_File"), QStringLiteral("Hex_Path"), QStringLiteral("Hex_Name"),
                                QStringLiteral("Lang"),    QStringLiteral("Setting"),  QStringLiteral("Preset_Path")};
QString hexFileName;
QString hexFilePath;
