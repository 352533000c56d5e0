/*
 * Builds the options menu once and routes its entries to dialogs, to a signal, to the main window
 * or to a language switch. The longest path is the firmware update: the firmware dialog's request
 * arrives queued, and the progress dialog then runs inside that dialog's event loop. Calls on the
 * main window go through the global mainWindow and are skipped if it is not a VKR620. Both
 * language entries end in switchLanguage, which keeps languageId and the enabled entries in step.
 */
#include "optionsmenubtn.h"

#include "aboutdlg.h"
#include "delayoffdlg.h"
#include "deviceimage.h"
#include "mainwindow.h"
#include "menuentry.h"
#include "msgbox.h"
#include "protocoltiming.h"
#include "setlanguage.h"
#include "skinfolders.h"
#include "unitwindow.h"
#include "upgradedlg.h"
#include "upgradeprocessdlg.h"

#include <QMenu>
#include <QSettings>
#include <QTimer>

namespace
{
// The names carry no suffix; Qt works out the picture format itself. A picture that cannot be
// loaded gives an entry without an icon.
QIcon menuIcon(const QString &folder, const char *name)
{
    return QIcon(QPixmap(folder + QLatin1String(name)));
}
} // namespace

OptionsMenuBtn::OptionsMenuBtn(QWidget *parent) : QPushButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    buildMenu();
}

void OptionsMenuBtn::buildMenu()
{
    const QString icons = skinRoot + QStringLiteral("Menu_ico/");
    // Menu and actions are children of the button and are deleted with it.
    m_menu = new QMenu(this);
    m_menuWindow = new UnitWindow(m_menu);
    m_mixInputAction = new QAction(menuIcon(icons, "mix_ico"), QString(), this);
    m_upgradeAction = new QAction(menuIcon(icons, "upgrade_ico"), QString(), this);
    m_resetAction = new QAction(menuIcon(icons, "reset_ico"), QString(), this);
    m_powerOffAction = new QAction(menuIcon(icons, "DelayOFF"), QString(), this);
    // The order of the add calls is the order on screen, with the language submenu between
    // power-off delay and about.
    m_menu->addAction(m_mixInputAction);
    m_menu->addAction(m_upgradeAction);
    m_menu->addAction(m_resetAction);
    m_menu->addAction(m_powerOffAction);
    m_languageMenu = m_menu->addMenu(menuIcon(icons, "Lang_ico"), QString());
    m_chineseAction = new QAction(this);
    m_englishAction = new QAction(this);
    m_languageMenu->addAction(m_chineseAction);
    m_languageMenu->addAction(m_englishAction);
    m_aboutAction = new QAction(menuIcon(icons, "about_ico"), QString(), this);
    m_menu->addAction(m_aboutAction);
    // The actions were created without text. This call dereferences all of them and the submenu,
    // so it has to come after the last one is made.
    retranslate();

    connectMenuEntry(m_menuWindow, m_mixInputAction, this, &OptionsMenuBtn::On_Open_MixInput_Dlg);
    connectMenuEntry(m_menuWindow, m_upgradeAction, this, &OptionsMenuBtn::On_Open_Upgrade_Dlg);
    connectMenuEntry(m_menuWindow, m_resetAction, this, &OptionsMenuBtn::ResetFactoryFunc);
    connectMenuEntry(m_menuWindow, m_powerOffAction, this, &OptionsMenuBtn::On_Open_DefaultSource_Dlg);
    connectMenuEntry(m_menuWindow, m_chineseAction, this, &OptionsMenuBtn::On_Open_Language_CN_Dlg);
    connectMenuEntry(m_menuWindow, m_englishAction, this, &OptionsMenuBtn::On_Open_Language_EN_Dlg);
    connectMenuEntry(m_menuWindow, m_aboutAction, this, &OptionsMenuBtn::ShowAboutDlg);
    connect(this, &QPushButton::clicked, this, &OptionsMenuBtn::popupmenu);
}

// Replaces only the texts, so the actions and their connections survive a language switch.
void OptionsMenuBtn::retranslate()
{
    m_mixInputAction->setText(tr("合频设置"));
    m_upgradeAction->setText(tr("固件更新"));
    m_resetAction->setText(tr("恢复出厂设置"));
    m_powerOffAction->setText(tr("关机延时"));
    m_languageMenu->setTitle(tr("语言"));
    m_chineseAction->setText(tr("中文"));
    m_englishAction->setText(tr("英文"));
    m_aboutAction->setText(tr("关于"));
}

void OptionsMenuBtn::updateLanguageActions()
{
    // Id 2 is Chinese and every other value is treated as English: with 2 the Chinese entry is
    // greyed out and the English one can be chosen.
    const bool chinese = languageId == 2;
    m_chineseAction->setEnabled(!chinese);
    m_englishAction->setEnabled(chinese);
}

void OptionsMenuBtn::popupmenu()
{
    // Opens the menu at the button's lower left corner: a button 30 high at screen position (100,
    // 10) gets it at (100, 40). The call returns when the menu closes.
    m_menu->exec(mapToGlobal(QPoint(0, height())));
}

void OptionsMenuBtn::On_Open_MixInput_Dlg()
{
    // A locked unit gets only a toast; the signal that leads to the mix dialog is not sent.
    if (unitLocked) {
        showMsgBox(tr("数据已加密!"), MsgIconNotice, MsgButtonsToast, 2200);
        return;
    }
    emit openMixInput_Dlg();
}

void OptionsMenuBtn::On_Open_Upgrade_Dlg()
{
    auto *dialog = new UpgradeDlg;
    m_upgradeDialog = dialog;
    // Queued, because the slot runs a modal dialog of its own: the firmware dialog's emitting code
    // returns first instead of being held up until the update ends.
    connect(dialog, &UpgradeDlg::openProcess, this, &OptionsMenuBtn::SLOT_Show_UpgradeProcess, Qt::QueuedConnection);
    dialog->exec();
    dialog->deleteLater();
}

// The firmware dialog goes when the chosen unit is opened, under the progress dialog that runs meanwhile.
void OptionsMenuBtn::SLOT_Show_UpgradeProcess()
{
    // Started before showUpgradeProcess, which blocks until the progress dialog closes. The timer
    // is tied to the firmware dialog, so if that is deleted earlier the close is simply dropped.
    if (m_upgradeDialog)
        QTimer::singleShot(protocolTiming.upgradeOpenDelayMs, m_upgradeDialog.data(), &QWidget::close);
    if (auto *window = dynamic_cast<VKR620 *>(mainWindow))
        window->showUpgradeProcess(new UpgradeProcessDlg);
}

void OptionsMenuBtn::ResetFactoryFunc()
{
    if (showMsgBox(tr("确定恢复出厂设置？"), MsgIconWarning, MsgButtonsOkCancel, 0) != 1)
        return;
    auto *window = dynamic_cast<VKR620 *>(mainWindow);
    // The equaliser reset does not depend on the link; only the reset of the unit itself needs
    // commEnabled, and without it the user is told that no device was found.
    if (window)
        window->resetAllEq();
    if (commEnabled && window) {
        window->resetUnitToFactory();
        return;
    }
    showMsgBox(tr("未找到设备！"), MsgIconWarning, MsgButtonsToast, 2200);
}

void OptionsMenuBtn::ShowAboutDlg()
{
    AboutDlg about;
    about.exec();
}

void OptionsMenuBtn::On_Open_DefaultSource_Dlg()
{
    DelayOFFDlg dialog;
    dialog.exec();
}

void OptionsMenuBtn::On_Open_Language_CN_Dlg()
{
    switchLanguage(2);
}

void OptionsMenuBtn::On_Open_Language_EN_Dlg()
{
    switchLanguage(1);
}

// languageId changes before the switch, because the retranslation the switch sets off picks font sizes and
// pictures by it. The choice is kept only when the translation really switched; a failed switch leaves the
// running language, its id and the stored choice as they were.
void OptionsMenuBtn::switchLanguage(int code)
{
    SetLanguage *language = SetLanguage::instance();
    const int previous = languageId;
    languageId = code;
    // Both conditions are needed: the call must report success and the requested language must be
    // the one now in use.
    if (language->setLanguage(code) && language->currentLanguage() == code) {
        QSettings settings(settingsOrganisation, settingKeys[4]);
        settings.setValue(settingKeys[3], code);
    } else {
        languageId = previous;
    }
    // Runs after success and failure alike. Going from 2 to 1 frees the Chinese entry; if the
    // switch fails, languageId is 2 again and the English entry stays available.
    updateLanguageActions();
}
