#include "mainwindow.h"

#include "datacommunication.h"
#include "deviceimage.h"
#include "hidlink.h"
#include "msgbox.h"

#include <QTimer>

// The firmware dialog has closed the normal link and filled the upgrade state. Until the chosen unit is
// open the run counts as linked, so a device arriving meanwhile starts no normal connection on it.
void VKR620::showUpgradeProcess(QDialog *progressDialog)
{
    upgradeLinked = true;
    QTimer::singleShot(upgradeOpenDelayMs, this, &VKR620::OpenUpdateHex_Usb_Connect);
    upgradeProgressDialog = progressDialog;
    if (progressDialog->metaObject()->indexOfSignal("closeUSB(bool)") >= 0)
        connect(progressDialog, SIGNAL(closeUSB(bool)), this, SLOT(SLOT_USB_UnLink(bool)));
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

void VKR620::SLOT_SetHexPersent(int mPos)
{
    if (upgradeProgressDialog)
        QMetaObject::invokeMethod(upgradeProgressDialog.data(), "setHexPersent", Q_ARG(int, mPos));
}

void VKR620::SLOT_SetHexProcess(QString str)
{
    if (upgradeProgressDialog)
        QMetaObject::invokeMethod(upgradeProgressDialog.data(), "setProgressText", Q_ARG(QString, str));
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
