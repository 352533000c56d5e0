#include "upgradedlg.h"

#include "deviceimage.h"
#include "dialogform.h"
#include "filechooser.h"
#include "hidlink.h"
#include "mainwindowhost.h"
#include "msgbox.h"
#include "textfields.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>

namespace
{
constexpr int toastMs = 2200;
// "*" and not "*.*": on this system a name without a dot is still a file.
const QString firmwareFilter = QStringLiteral("files(*.bin);;All files (*)");
} // namespace

UpgradeDlg::UpgradeDlg(QWidget *parent) : FramelessDialog(parent)
{
    buildForm();
    retranslate();
    QMetaObject::connectSlotsByName(this);
    setWindowFlags(dialogform::framelessFlags);
    fileEdit->setText(hexFileName);
    // A firmware file belongs to no unit: the unit is chosen when the upgrade starts, so a unit plugged in or pulled
    // meanwhile changes nothing here.
    setBoundToUnit(false);
}

void UpgradeDlg::buildForm()
{
    setObjectName(QStringLiteral("UpgradeDlg"));
    setFixedSize(368, 240);
    titleLabel = dialogform::makeLabel<QLabel>(this, "QWidget_Title_Label", QRect());
    titleLabel->setMinimumWidth(100);
    titleLabel->setMaximumHeight(25);
    setTitleRow(titleLabel, dialogform::makeTitleButton(this, "QB_CloseDlg", QRect()));
    dialogform::makeLabel<QLabel>(this, "Qlabel_Upgradeico", QRect(20, 65, 101, 81));
    promptLabel = dialogform::makeLabel<QLabel>(this, "Qlabel_UpgradeTie", QRect(110, 60, 221, 31));
    promptLabel->setAlignment(Qt::AlignCenter);

    fileEdit = new QLineEdit(this);
    fileEdit->setObjectName(QStringLiteral("m_EHexFile"));
    fileEdit->setGeometry(110, 95, 205, 27);
    fileEdit->setMinimumSize(205, 27);
    fileEdit->setMaximumSize(249, 27);
    fileEdit->setAcceptDrops(false);
    fileEdit->setContextMenuPolicy(Qt::NoContextMenu);
    QPushButton *browse = dialogform::makeTitleButton(this, "m_bBrowse", QRect(312, 95, 27, 27));
    browse->setFixedSize(27, 27);

    const dialogform::ButtonRow buttons = dialogform::makeButtonRow(this, "widget", QRect(21, 190, 321, 30));
    cancelButton = buttons.cancel;
    upgradeButton = buttons.ok;
    cancelButton->setObjectName(QStringLiteral("QButton_Cancle"));
    upgradeButton->setObjectName(QStringLiteral("QButton_Upgrade"));
}

void UpgradeDlg::retranslate()
{
    setWindowTitle(tr("固件更新"));
    titleLabel->setText(tr("固件更新"));
    promptLabel->setText(tr("请选择固件文件"));
    cancelButton->setText(tr("取消"));
    upgradeButton->setText(tr("更新"));
}

bool UpgradeDlg::parseFirmwareFile()
{
    const FirmwareContainer::Outcome outcome = container.readFile(fileEdit->text());
    if (outcome == FirmwareContainer::Accepted)
        return true;
    // A file that cannot be used at all is not offered again in this run; the settings keep its name.
    if (outcome == FirmwareContainer::FileUnusable)
        hexFileName.clear();
    showMsgBox(FirmwareContainer::message(outcome), MsgIconError, MsgButtonsToast, toastMs);
    return false;
}

void UpgradeDlg::on_m_bBrowse_clicked()
{
    if (!dirExists(hexFilePath))
        hexFilePath = QStringLiteral("/");
    QFileDialog dialog(this, tr("请选择固件文件"), hexFilePath, firmwareFilter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    const QString chosen = chooseFile(dialog, ChosenFor::PcOnly);
    if (chosen.isEmpty())
        return;
    hexFileName = chosen;
    hexFilePath = QFileInfo(chosen).absolutePath();
    fileEdit->setText(chosen);
    QSettings settings(settingsOrganisation, settingKeys[0]);
    settings.setValue(settingKeys[2], hexFileName);
    settings.setValue(settingKeys[1], hexFilePath);
}

// The file is read while the normal link is still up, and the link is dropped only once a unit is chosen: a
// refused file or a cancelled choice costs the user nothing.
void UpgradeDlg::on_QButton_Upgrade_clicked()
{
    const QString path = fileEdit->text();
    if (path.isEmpty()) {
        showMsgBox(tr("未选择固件文件！"), MsgIconNotice, MsgButtonsToast, toastMs);
        return;
    }
    if (!QFileInfo(path).isFile()) {
        showMsgBox(tr("没有固件文件打开！"), MsgIconWarning, MsgButtonsToast, toastMs);
        return;
    }
    if (!parseFirmwareFile())
        return;
    enumerateHidDevices();
    upgradePaths = hidPaths;
    if (upgradePaths.size() > 1) {
        offerUnits();
        return;
    }
    if (upgradePaths.isEmpty()) {
        mainWindow->SLOT_USB_UnLink(false);
        showMsgBox(tr("未找到设备！"), MsgIconNotice, MsgButtonsToast, toastMs);
        return;
    }
    startWithUnit(0);
}

// The menu opens at the button's next press; from then on a press no longer reaches the slot above.
void UpgradeDlg::offerUnits()
{
    auto *menu = new QMenu(this);
    for (int i = 0; i < upgradePaths.size(); ++i) {
        auto *action = new QAction(QStringLiteral("USB%1").arg(i + 1), this);
        action->setData(i);
        menu->addAction(action);
    }
    connect(menu, &QMenu::triggered, this, &UpgradeDlg::On_Select_USB);
    upgradeButton->setMenu(menu);
}

// The field may name another file by now, so it is read again.
void UpgradeDlg::On_Select_USB(QAction *mAct)
{
    const int index = mAct->data().toInt();
    if (index < 0 || index >= upgradePaths.size() || !parseFirmwareFile())
        return;
    startWithUnit(index);
}

// From the moment the normal link drops for it, the run counts as linked until it ends one way or the other:
// the start-up attempt, the USB button or an arrival taking the unit in between would leave the run nothing
// to open.
void UpgradeDlg::startWithUnit(int index)
{
    upgradePathIndex = index;
    upgradeLinked = true;
    mainWindow->SLOT_USB_UnLink(false);
    emit openProcess();
}

void UpgradeDlg::on_QB_CloseDlg_clicked()
{
    close();
}

void UpgradeDlg::on_QButton_Cancle_clicked()
{
    close();
}
