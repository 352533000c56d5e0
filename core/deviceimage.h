#pragma once

// The program's picture of everything the unit holds, with the editing state the editors share and the
// request flags through which the user interface starts bulk jobs. All of it belongs to the GUI thread; the
// few flags the communication thread reads are atomics.

#include "devicerecords.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>
#include <cstdint>

class QObject;
class MainWindowHost;

// ---- device image
extern GroupData liveGroup;      // the set being edited and shown
extern GroupData sentGroup;      // what the unit already has
extern GroupData userPresets[6]; // the unit's stored presets 1..6 (element p - 1); reach them through userPreset()
extern GroupData bandBypassGroup;
extern GroupData eqBypassGroup;
extern GroupData defaultGroup;
extern SysData sysData;
extern SysData sentSysData;
extern int32_t lampData[30];
extern uint8_t savePresetName[16]; // 13 bytes of text at most; bytes 14 and 15 stay zero
extern LinkPair linkPairs[4];

// Stored preset p (1..6), or null for any other number.
GroupData *userPreset(int presetNumber);

// Factory bytes of the input block and of one output channel.
extern const MusicData musicDefaults;
extern const OutputData outputDefaults;

// Holds one copied channel: an output (296 bytes) or the input block (its first 112 bytes).
extern uint8_t channelClipboard[sizeof(OutputData)];

// ---- editing state
extern int32_t currentOutput;
extern int32_t currentEqBand;
extern int32_t linkIds[9]; // entry 0: music block; entry 1 + c: output c
extern int32_t delayLinkIds[8];
extern int32_t delayLinkMode;
extern bool curveOverlay[8];
extern bool unitLocked;
extern uint8_t passwordCache[6];
extern int32_t languageId;
extern int32_t delayUnit; // 4 ms, 5 cm, 6 inch
extern int32_t temperatureSetting;
extern const double msPerSample;
extern bool keyStatus;
extern int32_t skinIndex;
extern bool statusHold;
extern QString speakerTypeNames[32];
extern const QString channelColours[8];
extern const QString bandStyleColours[5];
extern MainWindowHost *mainWindow;
extern QObject *speakerFormInstance;
extern QObject *delayDlgInstance;
extern QObject *delayOffDlgInstance;
extern QList<int> delaySpinList;

// ---- request flags
extern bool nameChanged;
extern int32_t presetToDelete;
extern int32_t selectedPreset;
extern bool recallPresetRequest;
extern bool savePresetRequest;
extern bool readAllPresetsRequest;
extern bool bulkRequest;
extern bool sendWholeFileRequest;
extern bool sendOutputsRequest;
extern bool factoryResetRequest;
extern bool routingConfigRequest;
extern bool outputConfigRequest;
extern bool editedFlag; // set by the change detector with writes that mark the set as edited

// A store, recall or delete of a stored preset the user confirmed, with the preset it was confirmed for.
struct PresetJob {
    enum Kind { Store, Recall, Delete };
    Kind kind = Store;
    int32_t preset = 0;
};
// Puts the job behind those still waiting for the change detector, which takes them in this order. The flags
// tell what waits: savePresetRequest a store, recallPresetRequest a recall (both with bulkRequest, the branch
// of the detector that takes them), presetToDelete the preset of the first delete (0: none).
void queuePresetJob(PresetJob::Kind kind, int preset);
// The oldest job waiting, taken off with the flags brought up to date; false when none waits.
bool takePresetJob(PresetJob *job);

// ---- link state (read by the communication thread too)
extern std::atomic<bool> commEnabled;
extern std::atomic<bool> hidConnected;
extern std::atomic<bool> upgradeMode;
extern QString currentHidPath;
// Raised each time a link opens: what a window was opened for is told apart from a unit plugged in later.
extern uint32_t connectionNumber;
extern QStringList hidPaths;
extern bool upgradeLinked;
extern QStringList upgradePaths;
extern int32_t upgradePathIndex;
extern QByteArray upgradeImageA;
extern QByteArray upgradeImageB;
extern QByteArray upgradeImageC;
extern QString deviceVersion;

// ---- firmware transfer: filled by the firmware file parse before the upgrade thread starts, then consumed by it
extern std::atomic<int> lastUpgradeCommand; // firmware command written last; 0 in a run without an upgrade
extern bool connectBurstRequest;
extern bool panImagePresent;
extern bool dspImagePresent;
extern bool mcuImagePresent;
extern uint8_t panChecksum;
extern uint8_t mcuChecksum;
extern int32_t upgradeTotal;
extern int32_t panFlowState;
extern int32_t dspFlowState;
extern int32_t mcuFlowState;
extern uint32_t dspLoadAddress;

// ---- constants
constexpr uint8_t deviceAddress = 1; // address byte of every request frame
extern const QString skinWord;
extern const QString makerDomain;
extern const QString productName;
extern const QString firmwareId;
extern const QString pcVersion;
extern const QString clientBrandCode;
extern const QString shareFileFilters[4];
extern const QString settingsOrganisation;
extern QString skinFolders[5]; // skin root, then four folders filled by the skin loader
extern const QString skinTable[2][4];
extern const QString customName;
extern const QString usbSettingKeys[3];
extern const QString settingKeys[6]; // "PC_File", "Hex_Path", "Hex_Name", "Lang", "Setting", "Preset_Path"
extern QString hexFileName;
extern QString hexFilePath;

// ---- operations on the image
void resetModelToDefaults();
void setDefaultSpeakerTypes();
bool eqHasGain(int channel, int blockType);
bool bypassEqHasGain(int channel, int blockType);
bool isUnitLocked();
void setLockMarks(bool locked);
bool anySpeakerAssigned();
bool copyChannelToClipboard(int blockType, int channel);
bool pasteChannelFromClipboard(int blockType, int channel);
void copyMusicChannel(int from, int to);
void resetLinkGroupsAll();
void clearMusicLinkId();
// After a bulk load replaced the outputs' EQs: the bypass keep copies hold the old set's gains, which a
// restore would otherwise bring back, so every kept output gain becomes flat.
void clearEqBypassCopies();
// Every job waiting for the change detector (the bulk jobs, the stored-preset jobs and read, the set's new name,
// the factory reset): a closed link drops them, so none of one connection's reaches the unit of the next.
void clearPendingJobs();
