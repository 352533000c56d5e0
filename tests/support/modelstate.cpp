/*
 * Sets the program's process-wide variables back to fixed values, so that nothing an earlier test
 * wrote reaches the next one. The helpers in the unnamed namespace each take one group of
 * variables: records are overwritten with zero bytes, the rest assigned or emptied.
 * clearProcessState() runs them in turn, and resetProcessState() then lays the model's defaults
 * over the blank state. A process-wide variable added to the program needs a line in one of the
 * helpers, or its value leaks between tests.
 */
#include "modelstate.h"

#include "datacommunication.h"
#include "deviceimage.h"

#include <cstring>

namespace
{

template <typename T> void zero(T &object)
{
    // `object` is a reference, so sizeof gives the whole record or array. It suits only types that
    // plain zero bytes may overwrite; strings and lists are cleared by their own calls.
    std::memset(&object, 0, sizeof object);
}

void clearImage()
{
    zero(liveGroup);
    zero(sentGroup);
    zero(userPresets);
    zero(bandBypassGroup);
    zero(eqBypassGroup);
    zero(defaultGroup);
    zero(sysData);
    zero(sentSysData);
    zero(lampData);
    zero(savePresetName);
    zero(linkPairs);
    zero(channelClipboard);
}

void clearEditingState()
{
    currentOutput = 0;
    currentEqBand = 0;
    // Entries 0 to 8 become 0, 0, 1, 2 and so on up to 7.
    for (int i = 0; i < 9; ++i)
        linkIds[i] = i == 0 ? 0 : i - 1;
    // 100 to 107: no two entries are equal.
    for (int c = 0; c < 8; ++c)
        delayLinkIds[c] = c + 100;
    delayLinkMode = 3;
    zero(curveOverlay);
    unitLocked = false;
    zero(passwordCache);
    languageId = 0;
    delayUnit = 4;
    temperatureSetting = 75;
    keyStatus = true;
    skinIndex = 0;
    statusHold = false;
    for (QString &name : speakerTypeNames)
        name.clear();
    // The pointers are only forgotten; nothing is deleted here.
    mainWindow = nullptr;
    speakerFormInstance = nullptr;
    delayDlgInstance = nullptr;
    delayOffDlgInstance = nullptr;
    delaySpinList.clear();
}

void clearRequestFlags()
{
    nameChanged = false;
    presetToDelete = 0;
    selectedPreset = 0;
    clearPendingJobs();
    factoryResetRequest = false;
    routingConfigRequest = false;
    outputConfigRequest = false;
    editedFlag = false;
}

void clearLinkAndUpgradeState()
{
    commEnabled = false;
    hidConnected = false;
    upgradeMode = false;
    currentHidPath.clear();
    hidPaths.clear();
    upgradeLinked = false;
    upgradePaths.clear();
    upgradePathIndex = 0;
    upgradeImageA.clear();
    upgradeImageB.clear();
    upgradeImageC.clear();
    deviceVersion.clear();
    lastUpgradeCommand = 0;
    connectBurstRequest = false;
    panImagePresent = false;
    dspImagePresent = false;
    mcuImagePresent = false;
    panChecksum = 0;
    mcuChecksum = 0;
    upgradeTotal = 0;
    panFlowState = 0;
    dspFlowState = 0;
    mcuFlowState = 0;
    dspLoadAddress = 0;
    // The guard lasts to the end of the function, so all three lists are emptied under the mutex.
    std::lock_guard<std::mutex> lock(sendQueueMutex);
    sendQueue.clear();
    progressList.clear();
    commandList.clear();
}

void clearSettingsState()
{
    skinFolders[0] = QStringLiteral(":/Theme/");
    for (int i = 1; i < 5; ++i)
        skinFolders[i].clear();
    hexFileName.clear();
    hexFilePath.clear();
}

} // namespace

void clearProcessState()
{
    clearImage();
    clearEditingState();
    clearRequestFlags();
    clearLinkAndUpgradeState();
    clearSettingsState();
}

void resetProcessState()
{
    // Clearing comes first: run after the defaults, it would wipe them.
    clearProcessState();
    resetModelToDefaults();
}
