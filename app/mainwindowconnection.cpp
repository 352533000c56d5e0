#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "datacommunication.h"
#include "deviceframe.h"
#include "deviceimage.h"
#include "hidlink.h"
#include "inputsourcedlg.h"
#include "loaddisplaydlg.h"
#include "maingain_dlg.h"
#include "mcupreset_load_save_dlg.h"
#include "mcupresetdlg.h"
#include "msgbox.h"
#include "presetfilebtn.h"
#include "textfields.h"
#include "unitbinding.h"
#include "upgradeprocessdlg.h"
#include "valuecodes.h"

#include <QApplication>
#include <QEventLoop>
#include <QPropertyAnimation>
#include <QTimer>
#include <cstring>

void VKR620::SLOT_AutoConnectUSB()
{
    tryConnectUsb(true);
}

void VKR620::SLOT_LinkUSB_Func(bool mFlag)
{
    if (mFlag)
        tryConnectUsb(false);
    else
        SLOT_USB_UnLink(true);
}

// An upgrade run that has closed the link opens the chosen unit itself; a normal connection taken in
// between (the start-up attempt, the USB button, an arrival) would leave the run nothing to open.
void VKR620::tryConnectUsb(bool silent)
{
    if (commEnabled || upgradeLinked || linkShutDown)
        return;
    if (autoConnectUsb()) {
        startCommunication();
        return;
    }
    if (!silent)
        showMsgBox(tr("未找到设备！"), MsgIconNotice, MsgButtonsToast, 2000);
}

// The thread object lives in the GUI thread and deletes itself once its last note has been taken.
DataCommunication *VKR620::createCommThread()
{
    auto *thread = new DataCommunication;
    commThread = thread;
    connect(thread, &DataCommunication::sessionEnded, thread, &QObject::deleteLater);
    connect(thread, &DataCommunication::USB_Closed, this, qOverload<>(&VKR620::SLOT_USB_UnLink));
    return thread;
}

void VKR620::startCommunication()
{
    UnitBinding::endLapsed();
    // Whether this unit is locked is known from its read-out only; the last unit's lock says nothing of it, and a
    // window opened before the read-out is for a unit not known to be locked. The screen says so at once: no veil,
    // and the lock button offers to lock.
    unitLocked = false;
    applyEncryptionState();
    commEnabled = true;
    inputSourcePanel->setUsbLinked(true);
    ui->QB_File_Menu->setFileActionsEnabled(true);
    DataCommunication *thread = createCommThread();
    connect(thread, &DataCommunication::reDataOver, this, &VKR620::SLOT_ReDataOver);
    connect(thread, &DataCommunication::reLampDataOver, this, &VKR620::SLOT_ReLampDataOver);
    connect(thread, &DataCommunication::updateEffName, this, &VKR620::SLOT_Show_CurEffName);
    connect(thread, &DataCommunication::readOutAllData, ui->QB_File_Menu, &PresetFileBtn::SaveAllPresetFile);
    connect(thread, &DataCommunication::showProcessBar, this, &VKR620::SLOT_showProcessBar, Qt::QueuedConnection);
    connect(thread, &DataCommunication::submitPersent, loadingOverlay, &LoadDisplayDlg::setPersent,
            Qt::QueuedConnection);
    connect(thread, &DataCommunication::sendDownPresetFile, this, &VKR620::SLOT_PresetFile_Func, Qt::QueuedConnection);
    thread->beginSession();
    thread->start();
    loadingOverlay->setMaxRange(thread->packetCount());
}

void VKR620::stopCommunication()
{
    if (commThread && commThread->isRunning())
        commThread->stopThread();
}

void VKR620::SLOT_USB_UnLink()
{
    SLOT_USB_UnLink(true);
}

// Every piece of link state changes before a notice runs its own event loop, so a second USB_Closed
// delivered meanwhile finds the link closed and does nothing, and a unit plugged in during a notice keeps
// the overlay of its read-out. A failed upgrade also closes its progress dialog first: its busy bar would
// otherwise stay under the notice with nothing left to end it.
void VKR620::SLOT_USB_UnLink(bool mShowDlg)
{
    const bool wasLinked = commEnabled;
    bool upgrading = false;
    bool saveLost = false;
    if (wasLinked) {
        inputSourcePanel->setUsbLinked(false);
        stopCommunication();
        upgrading = upgradeMode;
        if (upgrading) {
            upgradeMode = false;
            upgradeLinked = false;
        }
        closeUsb();
        clearPendingJobs();
        ui->QLabel_CurEffName->clear();
        saveLost = ui->QB_File_Menu->dropPendingSave();
        ui->QB_File_Menu->setFileActionsEnabled(false);
        // Reports of the lost link's sequence may still be on their way; they must not bring the veil back.
        loadingOverlay->endSequence();
        UnitBinding::endLapsed();
        update();
    }
    if ((mShowDlg || upgrading) && upgradeProgressDialog)
        upgradeProgressDialog->close();
    if (saveLost)
        ui->QB_File_Menu->showSaveError();
    if (upgrading)
        showMsgBox(tr("固件更新失败"), MsgIconUpgradeFailed, MsgButtonsOk, 0);
    else if (wasLinked && mShowDlg)
        showMsgBox(tr("USB连接已断开！"), MsgIconLinkLost, MsgButtonsToast, 2200);
}

// A request delivered after the link closed finds nothing to wait for: a modal overlay shown then would
// stay up with nothing to end it.
void VKR620::SLOT_showProcessBar()
{
    if (!commEnabled)
        return;
    if (commThread)
        loadingOverlay->setMaxRange(commThread->packetCount());
    loadingOverlay->setOverlayRect(geometry());
    auto *fadeIn = new QPropertyAnimation(loadingOverlay, "windowOpacity", loadingOverlay);
    fadeIn->setDuration(300);
    fadeIn->setStartValue(0.0);
    fadeIn->setEndValue(1.0);
    fadeIn->start(QAbstractAnimation::DeleteWhenStopped);
    if (overlayRunning)
        return;
    overlayRunning = true;
    loadingOverlay->exec();
    overlayRunning = false;
}

// The unit's live set as it holds it. Jobs still waiting for the change detector were confirmed before this
// read-out (its overlay takes the input meanwhile). The first read-out of a link that shows the unit locked says
// they were asked of a unit not known to be locked: they are dropped with the windows opened on it, and the
// read-out has replaced everything they changed on the PC. A later read-out (a recall, a reset) follows the user's
// own request on this unit: what was asked before it still goes out.
void VKR620::SLOT_ReDataOver()
{
    const bool firstOfLink = readOutShownFor != connectionNumber;
    readOutShownFor = connectionNumber;
    clearEqBypassCopies();
    unlinkAll();
    refreshAll(false);
    if (firstOfLink && unitLocked) {
        clearPendingJobs();
        // The stored presets of a whole-unit save will not be read: the save ends here, and the user learns why.
        if (ui->QB_File_Menu->dropPendingSave())
            showLockedNotice();
    }
    SLOT_Show_CurEffName();
}

void VKR620::SLOT_PresetFile_Func(bool mFlag)
{
    SLOT_showProcessBar();
    if (mFlag)
        refreshAll(false);
}

// The unit reports its sources, volume and sound switch; both blocks take them, so the change detector finds
// nothing to send back.
void VKR620::SLOT_ReLampDataOver()
{
    if (statusHold)
        return;
    const auto low = [](int32_t value) { return uint8_t(value & 0xff); };
    if (low(lampData[0]) != sysData.mainSource) {
        sysData.mainSource = sentSysData.mainSource = low(lampData[0]);
        inputSourcePanel->showMainSource(sysData.mainSource);
        refreshMixerDialog();
    }
    if (low(lampData[1]) != sysData.auxSource) {
        sysData.auxSource = sentSysData.auxSource = low(lampData[1]);
        inputSourcePanel->showAuxSource(sysData.auxSource);
    }
    const auto volume = uint16_t(joinHex(lampData[8], lampData[9]));
    if (volume != sysData.masterVolume || low(lampData[14]) != sysData.soundOn) {
        sysData.masterVolume = sentSysData.masterVolume = volume;
        sysData.soundOn = sentSysData.soundOn = low(lampData[14]);
        mainGainPanel->loadMasterVolume();
    }
}

// A job for the change detector, which runs once the unit has answered everything asked before: a reset
// confirmed during a read-out is dropped with the other jobs when that read-out shows the unit locked.
void VKR620::resetUnitToFactory()
{
    if (commEnabled && commThread)
        factoryResetRequest = true;
}

void VKR620::SLOT_Show_CurEffName()
{
    const int preset = sysData.currentPreset;
    const GroupData *named = userPreset(preset);
    QString name = bytesToText(named ? named->name : liveGroup.name, 16);
    if (name.isEmpty() || name == customName)
        name = tr("自定义");
    ui->QLabel_CurEffName->setText(tr("当前音效：") + name);
    // An edit made the set a custom one, or a preset became current: an open preset dialog marks the same.
    if (MCUPreset_Load_Save_Dlg *dialog = presetPanel->presetDialog())
        dialog->showCurrentPreset();
}

void VKR620::SLOT_DeviceArrived(const QString &)
{
    tryConnectUsb(false);
}

void VKR620::SLOT_DeviceRemoved(const QString &path)
{
    if (path != currentHidPath || !hidConnected || !commEnabled)
        return;
    if (upgradeMode && lastUpgradeCommand == 0x36) {
        // The unit restarts into its loader; the upgrade run opens it again.
        hidConnected = false;
        return;
    }
    if (upgradeMode && lastUpgradeCommand == 0xFF)
        return;
    SLOT_USB_UnLink(true);
    upgradeMode = false;
    currentHidPath.clear();
}

// What the user changed and the unit has not taken yet: a difference the change detector has still to
// find, a bulk job waiting, or a write frame still queued (the head stays queued until its reply). The set's
// name goes out through nameChanged and never into the sent copy, so only the blocks the detector compares
// count.
bool VKR620::hasUnsentEdits() const
{
    if (std::memcmp(&liveGroup.music, &sentGroup.music, sizeof(MusicData)) != 0 ||
        std::memcmp(liveGroup.outputs, sentGroup.outputs, sizeof liveGroup.outputs) != 0 ||
        std::memcmp(&sysData, &sentSysData, sizeof(SysData)) != 0)
        return true;
    if (nameChanged || bulkRequest || recallPresetRequest || savePresetRequest || sendWholeFileRequest ||
        sendOutputsRequest || factoryResetRequest || presetToDelete != 0)
        return true;
    std::unique_lock<std::mutex> lock(sendQueueMutex, std::try_to_lock);
    if (!lock.owns_lock())
        return true; // a transaction is running
    for (const QByteArray &frame : sendQueue) {
        if (frame.size() > 4 && uint8_t(frame.at(4)) == DeviceFrame::writeCommand)
            return true;
    }
    return false;
}

void VKR620::shutdownLink()
{
    if (linkShutDown)
        return;
    linkShutDown = true;
    // The user typed it, so it goes out with the rest; the focus-out commits a field's edited text.
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
    loadingOverlay->hide();
    if (commThread && commEnabled) {
        QElapsedTimer clock;
        clock.start();
        while (commEnabled && hasUnsentEdits() && clock.elapsed() < shutdownDrainMs) {
            QEventLoop pause;
            QTimer::singleShot(5, &pause, &QEventLoop::quit);
            pause.exec(QEventLoop::ExcludeUserInputEvents);
        }
    }
    stopCommunication();
    closeUsb();
    if (commThread) {
        commThread->wait();
        delete commThread;
    }
    releaseDevicePath();
}

DataCommunication *VKR620::communication() const
{
    return commThread;
}
