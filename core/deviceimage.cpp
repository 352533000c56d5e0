#include "deviceimage.h"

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

GroupData *userPreset(int presetNumber)
{
    if (presetNumber < 1 || presetNumber > 6)
        return nullptr;
    return &userPresets[presetNumber - 1];
}

int32_t currentOutput = 0;
int32_t currentEqBand = 0;
int32_t linkIds[9] = {0, 0, 1, 2, 3, 4, 5, 6, 7};
int32_t delayLinkIds[8] = {100, 101, 102, 103, 104, 105, 106, 107};
int32_t delayLinkMode = 3;
bool curveOverlay[8];
bool outputConfigLocked = false;
bool unitLocked = false;
uint8_t passwordCache[6];
int32_t languageId = 0;
int32_t delayUnit = 4;
int32_t temperatureSetting = 75;
const double msPerSample = 1.0 / 48.0;
bool keyStatus = true;
int32_t skinIndex = 0;
bool statusHold = false;
QString speakerTypeNames[32];
const QString channelColours[8] = {QStringLiteral("#1782b9"), QStringLiteral("#0066ff"), QStringLiteral("#32b7e1"),
                                   QStringLiteral("#41e5d4"), QStringLiteral("#0091ff"), QStringLiteral("#1c22ff"),
                                   QStringLiteral("#354fff"), QStringLiteral("#684bff")};
const QString bandStyleColours[5] = {QStringLiteral("#374a5e"), QStringLiteral("#374a5e"), QStringLiteral("#399efc"),
                                     QStringLiteral("#576878"), QStringLiteral("#576878")};
QObject *mainWindow = nullptr;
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

std::atomic<bool> commEnabled{false};
std::atomic<bool> hidConnected{false};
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

const QString skinWord = QStringLiteral("KV");
const QString makerDomain = QStringLiteral("zvd-v450m.example");
const QString productName = QStringLiteral("ZVD-V450M");
const QString firmwareId = QStringLiteral("KTLV-XV2.00");
const QString pcVersion = QStringLiteral("GTLV-XV2.00");
const QString clientBrandCode = QStringLiteral("2");
const QString shareFileFilters[4] = {QStringLiteral(".jssh"), QStringLiteral("Config Files (*.jssh)"),
                                     QStringLiteral(".jsah"), QStringLiteral("Config Files (*.jsah)")};
const QString settingsOrganisation = skinWord + QLatin1Char(' ') + productName;
QString skinFolders[5] = {QStringLiteral(":/Theme/")};
const QString skinTable[2][4] = {
    {QStringLiteral("0"), QStringLiteral("Default"), QStringLiteral("默认皮肤"), QStringLiteral(":/Theme/Default/ThumbPic")},
    {QStringLiteral("1"), QStringLiteral("KV"), QStringLiteral("柯尔维风格"), QStringLiteral(":/Theme/Default/ThumbPic")},
};
const QString customName = QStringLiteral("Custom");
const QString usbSettingKeys[3] = {QStringLiteral("USB"), QStringLiteral("Path"), QStringLiteral("Name")};
const QString settingKeys[5] = {QStringLiteral("PC_File"), QStringLiteral("Hex_Path"), QStringLiteral("Hex_Name"),
                                QStringLiteral("Lang"), QStringLiteral("Setting")};
QString hexFileName;
QString hexFilePath;
