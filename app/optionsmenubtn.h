#pragma once

// The options button of the title bar: a click pops up the unit-wide commands (input mixing, firmware
// update, factory reset, power-off delay, the language and the about box).

#include <QPointer>
#include <QPushButton>

class QAction;
class QMenu;
class UnitWindow;
class UpgradeDlg;

class OptionsMenuBtn : public QPushButton
{
    Q_OBJECT
public:
    explicit OptionsMenuBtn(QWidget *parent = nullptr);

    void retranslate();
    // Only the language not in use can be chosen.
    void updateLanguageActions();
    QMenu *menu() const { return m_menu; }

signals:
    void openMixInput_Dlg();
    void openUpgradeDlg();

public slots:
    void popupmenu();
    void ResetFactoryFunc();
    void ShowAboutDlg();
    void On_Open_Language_CN_Dlg();
    void On_Open_Language_EN_Dlg();
    void On_Open_MixInput_Dlg();
    void On_Open_DefaultSource_Dlg();
    void On_Open_Upgrade_Dlg();
    void SLOT_Show_UpgradeProcess();

private:
    void buildMenu();
    void switchLanguage(int code);

    QMenu *m_menu = nullptr;
    UnitWindow *m_menuWindow = nullptr;
    QMenu *m_languageMenu = nullptr;
    QAction *m_mixInputAction = nullptr;
    QAction *m_upgradeAction = nullptr;
    QAction *m_resetAction = nullptr;
    QAction *m_powerOffAction = nullptr;
    QAction *m_chineseAction = nullptr;
    QAction *m_englishAction = nullptr;
    QAction *m_aboutAction = nullptr;
    // The firmware dialog while it runs.
    QPointer<UpgradeDlg> m_upgradeDialog;
};
