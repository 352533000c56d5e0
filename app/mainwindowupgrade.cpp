#include "mainwindow.h"

#include "datacommunication.h"
#include "deviceimage.h"
#include "hidlink.h"
#include "msgbox.h"
#include "protocoltiming.h"
#include "upgradeprocessdlg.h"

#include <QTimer>

// The firmware dialog has closed the normal link and filled the upgrade state. Until the chosen unit is
// open the run counts as linked, so a device arriving meanwhile starts no normal connection on it.
void VKR620::showUpgradeProcess(UpgradeProcessDlg *progressDialog)
{
    upgradeLinked = true;
    QTimer::singleShot(protocolTiming.upgradeOpenDelayMs, this, &VKR620::OpenUpdateHex_Usb_Connect);
    armUpgradeWatchdog(protocolTiming.upgradeOpenDelayMs + protocolTiming.upgradeSilenceMs);
    upgradeProgressDialog = progressDialog;
    connect(progressDialog, &UpgradeProcessDlg::closeUSB, this, qOverload<bool>(&VKR620::SLOT_USB_UnLink));
    progressDialog->exec();
    progressDialog->deleteLater();
    upgradeProgressDialog = nullptr;
}

void VKR620::OpenUpdateHex_Usb_Connect()
{
    if (commEnabled || upgradePathIndex < 0 || upgradePathIndex >= upgradePaths.size() ||
        !openHidPath(upgradePaths.at(upgradePathIndex))) {
        failUpgradeOpen();
        return;
    }
    upgradeMode = true;
    commEnabled = true;
    // No handshake and no read-out: the thread's first pass in upgrade mode sends the connect burst.
    DataCommunication *thread = createCommThread();
    connect(thread, &DataCommunication::submitPersent, this, &VKR620::SLOT_SetHexPersent);
    connect(thread, &DataCommunication::showHexProcess, this, &VKR620::SLOT_SetHexProcess);
    // Emitted in this thread while the upgrade thread waits for it without the queue lock.
    connect(thread, &DataCommunication::ReOpenUSB, this, &VKR620::SLOT_UpData_ReOpenUSB, Qt::DirectConnection);
    connect(thread, &DataCommunication::closeUpDateHex, this, &VKR620::SLOT_Close_UpdateHex_Func);
    thread->start();
}

// The chosen unit is taken by another program or copy, or gone: the run ends here and says so, instead of
// leaving the progress dialog busy with nothing behind it.
void VKR620::failUpgradeOpen()
{
    upgradeLinked = false;
    if (upgradeProgressDialog)
        upgradeProgressDialog->close();
    showMsgBox(tr("固件更新失败"), MsgIconUpgradeFailed, MsgButtonsOk, 0);
}

void VKR620::armUpgradeWatchdog(int ms)
{
    if (!upgradeWatchdog) {
        upgradeWatchdog = new QTimer(this);
        upgradeWatchdog->setSingleShot(true);
        connect(upgradeWatchdog, &QTimer::timeout, this, &VKR620::upgradeFellSilent);
    }
    upgradeWatchdog->start(ms);
}

// A transfer that stops reporting (a loader that never answers, a write that never returns) would leave the
// progress dialog, which has no close control, on screen for good: the run ends as failed instead. A watchdog
// left running by an earlier run finds no run and does nothing.
void VKR620::upgradeFellSilent()
{
    if (!upgradeLinked && !upgradeMode)
        return;
    if (commEnabled && upgradeMode)
        SLOT_USB_UnLink(true);
    else
        failUpgradeOpen();
}

void VKR620::SLOT_SetHexPersent(int mPos)
{
    armUpgradeWatchdog(protocolTiming.upgradeSilenceMs);
    if (upgradeProgressDialog)
        upgradeProgressDialog->setHexPersent(mPos);
}

void VKR620::SLOT_SetHexProcess(QString str)
{
    armUpgradeWatchdog(protocolTiming.upgradeSilenceMs);
    if (upgradeProgressDialog)
        upgradeProgressDialog->setProgressText(str);
}

void VKR620::SLOT_UpData_ReOpenUSB()
{
    if (!reopenUsb())
        SLOT_USB_UnLink(true);
}

void VKR620::SLOT_Close_UpdateHex_Func()
{
    upgradeMode = false;
    upgradeLinked = false;
    SLOT_USB_UnLink(false);
    showMsgBox(tr("固件更新完成！"), MsgIconUpgradeDone, MsgButtonsOk, 0);
    if (upgradeProgressDialog)
        upgradeProgressDialog->close();
}
