/*
 * Builds the main window in a fixed order and takes it down again. The constructor sets up the
 * form, then buildUi() connects the device monitor, fills the form's host widgets with panels, and
 * adds the lock notice and the progress overlay; only then are the values loaded with
 * refreshAll(). Panels belong to their host widgets, while the overlay and the on-demand dialogs
 * have no parent here and are deleted by the destructor. A language change runs retranslate(),
 * which passes through the same panels and renews texts without rebuilding anything.
 */
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "ccfstatic.h"
#include "ch_outroute.h"
#include "channel_linedlg.h"
#include "chgainspin.h"
#include "delaydlg.h"
#include "delayform.h"
#include "deviceimage.h"
#include "devicemonitor.h"
#include "hlp_dlg.h"
#include "inputsourcedlg.h"
#include "loaddisplaydlg.h"
#include "lockoverlay.h"
#include "maingain_dlg.h"
#include "mcupresetdlg.h"
#include "optionsmenubtn.h"
#include "outeqcontrols.h"
#include "phasegainform.h"
#include "presetfilebtn.h"
#include "setlanguage.h"
#include "skinfolders.h"
#include "speakerform.h"

#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QSettings>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace
{
// Display names of the speaker types, index = type.
const char *const speakerTypeSources[32] = {
    QT_TRANSLATE_NOOP("VKR620", "空"),         QT_TRANSLATE_NOOP("VKR620", "前左高频"),
    QT_TRANSLATE_NOOP("VKR620", "前左中频"),   QT_TRANSLATE_NOOP("VKR620", "前左低频"),
    QT_TRANSLATE_NOOP("VKR620", "前左中高"),   QT_TRANSLATE_NOOP("VKR620", "前左中低"),
    QT_TRANSLATE_NOOP("VKR620", "前左全频"),   QT_TRANSLATE_NOOP("VKR620", "前右高频"),
    QT_TRANSLATE_NOOP("VKR620", "前右中频"),   QT_TRANSLATE_NOOP("VKR620", "前右低频"),
    QT_TRANSLATE_NOOP("VKR620", "前右中高"),   QT_TRANSLATE_NOOP("VKR620", "前右中低"),
    QT_TRANSLATE_NOOP("VKR620", "前右全频"),   QT_TRANSLATE_NOOP("VKR620", "后左高频"),
    QT_TRANSLATE_NOOP("VKR620", "后左低频"),   QT_TRANSLATE_NOOP("VKR620", "后左全频"),
    QT_TRANSLATE_NOOP("VKR620", "后右高频"),   QT_TRANSLATE_NOOP("VKR620", "后右低频"),
    QT_TRANSLATE_NOOP("VKR620", "后右全频"),   QT_TRANSLATE_NOOP("VKR620", "前中置高频"),
    QT_TRANSLATE_NOOP("VKR620", "前中置中频"), QT_TRANSLATE_NOOP("VKR620", "后中置高频"),
    QT_TRANSLATE_NOOP("VKR620", "左超低频"),   QT_TRANSLATE_NOOP("VKR620", "右超低频"),
    QT_TRANSLATE_NOOP("VKR620", "超低频"),     QT_TRANSLATE_NOOP("VKR620", "后左中频"),
    QT_TRANSLATE_NOOP("VKR620", "后右中频"),   QT_TRANSLATE_NOOP("VKR620", "左环绕"),
    QT_TRANSLATE_NOOP("VKR620", "右环绕"),     QT_TRANSLATE_NOOP("VKR620", "后中置中频"),
    QT_TRANSLATE_NOOP("VKR620", "后左中低"),   QT_TRANSLATE_NOOP("VKR620", "后右中低"),
};

// A panel in a vertical layout of its host, margins 0 unless the host keeps the style's.
void hostPanel(QWidget *host, QWidget *panel, bool zeroMargins = true)
{
    // The layout installs itself on the host, which can hold only one, so a host is passed here
    // once.
    auto *layout = new QVBoxLayout(host);
    if (zeroMargins)
        layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);
    panel->show();
}
} // namespace

// The table holds untranslated source texts, and tr() looks them up at the time of the call. The
// names therefore stay in the old language until this runs again after a language change.
void fillSpeakerTypeNames()
{
    for (int type = 0; type < 32; ++type)
        speakerTypeNames[type] = VKR620::tr(speakerTypeSources[type]);
}

VKR620::VKR620(QWidget *parent) : QDialog(parent), ui(new Ui::VKR620)
{
    ui->setupUi(this);
    buildUi();
    // The graph set-up waits for the event loop, at least 50 ms, so it runs after the constructor
    // has returned.
    QTimer::singleShot(50, this, &VKR620::SLOT_Init_EQMap);
    // Needs the panels, tiles and EQ columns to exist, hence after buildUi().
    refreshAll(false);
}

VKR620::~VKR620()
{
    // Comes first because it commits the focused field, may run an event loop while edits are
    // sent, and uses the loading overlay. The panels and dialogs must all still be alive for that.
    shutdownLink();
    // Hidden while still whole: the base class would hide it after this class is gone, and a field's focus-out or
    // hide handling would reach this class's slots.
    hide();
    delete loadingOverlay;
    // Both dialogs are held in QPointers, which turn null if the dialog has already gone, so these
    // deletes cannot hit a stale pointer.
    delete mixerDialog;
    delete delayDialog;
    delete ui;
    // The global pointer is cleared only if it still names this window, so another window
    // registered since would keep its entry.
    if (mainWindow == this)
        mainWindow = nullptr;
}

void VKR620::buildUi()
{
    releaseDevicePath();
    readHexFileSettings();
    // Filled before buildPanels(), so the names are ready for any panel that reads them while
    // being built.
    fillSpeakerTypeNames();
    connect(SetLanguage::instance(), &SetLanguage::LanguageChaned, this, &VKR620::retranslate);
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint);
    setWindowTitle(productName);
    setMouseTracking(true);
    // Taken before showMaximised() below, while the window still has the form's own geometry.
    normalGeometry = geometry();
    // Asking for the id makes Qt create the native window now instead of at the first show.
    winId();
    // Set before the panels are built, so code reached through this pointer during construction
    // meets a window whose panel pointers are partly null.
    mainWindow = this;
    statusHoldTimer = new QTimer(this);
    statusHoldTimer->setSingleShot(true);
    // While statusHold is set, SLOT_ReLampDataOver() ignores the unit's status reports; this
    // timeout lets them through again.
    connect(statusHoldTimer, &QTimer::timeout, this, [] { statusHold = false; });

    deviceMonitor = registerHidNotification(this);
    connect(deviceMonitor, &DeviceMonitor::deviceArrived, this, &VKR620::SLOT_DeviceArrived);
    connect(deviceMonitor, &DeviceMonitor::deviceRemoved, this, &VKR620::SLOT_DeviceRemoved);

    eqMapGeometry = ui->QOutputEQ_Map->geometry();
    ui->btnMenu_Max->setPixmaps(skinPublicDir + QStringLiteral("Main/Main_max_Normal"),
                                skinPublicDir + QStringLiteral("Main/Main_max_Focus"),
                                skinPublicDir + QStringLiteral("Main/Main_max_Sel_Normal"),
                                skinPublicDir + QStringLiteral("Main/Main_max_Sel_Focus"), QString(), QString());
    showMaximised();
    buildPanels();
    ui->QB_Option_Menu->updateLanguageActions();
    buildLockedLabel();
    // Without a parent it is a separate top-level window, placed by screen coordinates and deleted
    // by hand in the destructor. It has to exist before a link starts, because
    // startCommunication() connects the progress reports to it.
    loadingOverlay = new LoadDisplayDlg;
    loadingOverlay->hide();
    // The search by type sees only children that already exist, so it follows buildPanels(), and
    // it yields null if there is none.
    gainSpin = findChild<CHGainSpin *>();
    buildNavigationList();
    // File actions need a unit: startCommunication() enables them and losing the link disables
    // them again.
    ui->QB_File_Menu->setFileActionsEnabled(false);
    connect(ui->QB_File_Menu, &PresetFileBtn::updateEffName, this, &VKR620::SLOT_Show_CurEffName);
    connect(ui->QB_Option_Menu, &OptionsMenuBtn::openMixInput_Dlg, this, &VKR620::SLOT_Show_MixIput_Dlg);
    QTimer::singleShot(50, this, &VKR620::centreOnDesktop);
}

void VKR620::buildPanels()
{
    mainGainPanel = new MainGain_Dlg(ui->QMainGainWidget);
    hostPanel(ui->QMainGainWidget, mainGainPanel);

    inputSourcePanel = new InputSourceDlg(ui->QInputSource_Widget);
    hostPanel(ui->QInputSource_Widget, inputSourcePanel);
    connect(inputSourcePanel, &InputSourceDlg::usbClick, this, &VKR620::SLOT_LinkUSB_Func);
    connect(inputSourcePanel, &InputSourceDlg::mixerSourceClick, this, &VKR620::SLOT_OpenMixerDlg);

    presetPanel = new MCUPresetDlg(ui->QMCUPreset_Widget);
    hostPanel(ui->QMCUPreset_Widget, presetPanel);

    // The speaker map keeps its own size.
    speakerForm = new SpeakerForm(ui->widget_Speaker);
    // No layout is installed on this host, so nothing resizes the form, and it is shown by hand.
    speakerForm->show();
    connect(speakerForm, &SpeakerForm::showDelayDlg, this, &VKR620::SLOT_ShowDelayDlg);

    setupEqGraph();
    buildChannelTiles();
    applySkinnedButtons();
    buildEqColumns();

    phaseGainForm = new PhaseGainForm(ui->QCH_GainPhase_Widget);
    hostPanel(ui->QCH_GainPhase_Widget, phaseGainForm, false);

    crossoverPanel = new HLP_Dlg(ui->QCH_HLP_Widget);
    hostPanel(ui->QCH_HLP_Widget, crossoverPanel);

    curveLegend = new Channel_LineDlg(ui->QEQLine_Widget);
    hostPanel(ui->QEQLine_Widget, curveLegend);
    // The layout being changed here is the one hostPanel() has just installed; before that call
    // layout() would be null.
    ui->QEQLine_Widget->layout()->setSpacing(0);

    delayForm = new DelayForm(ui->QDelayFrom_Widget);
    hostPanel(ui->QDelayFrom_Widget, delayForm);
    // Comes last, when all the panels and EQ columns it may connect have been created.
    connectEqPanels();
}

void VKR620::buildChannelTiles()
{
    auto *column = new QVBoxLayout(ui->QCH_TypeRoute_Widget);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The loop index is the tile's output number as well as its place from top to bottom, and
    // channelTile() relies on the same numbering, 0 to 7.
    for (int i = 0; i < 8; ++i) {
        channelTiles[i] = new CH_OutRoute(ui->QCH_TypeRoute_Widget);
        column->addWidget(channelTiles[i]);
        channelTiles[i]->setRoute(i);
        channelTiles[i]->show();
    }
}

void VKR620::buildEqColumns()
{
    auto *row = new QHBoxLayout(ui->QMainEQ_Child);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (int i = 0; i < 31; ++i) {
        eqColumns[i] = new OutEQControls(ui->QMainEQ_Child);
        row->addWidget(eqColumns[i]);
        // Array position, place in the row and band number are the same value, 0 to 30, so
        // eqColumns[n] is the editor of band n.
        eqColumns[i]->setBandIndex(i);
    }
}

void VKR620::applySkinnedButtons()
{
    const QColor invalid{QString()};
    ui->QBtn_RL_Link->setPixmaps(skinButtonDir + QStringLiteral("Link_Normal"),
                                 skinButtonDir + QStringLiteral("Link_Focus"),
                                 skinButtonDir + QStringLiteral("Link_Sel"), QString(), QString(), QString());
    ui->QBtn_RL_Link->setTextColors(QColor("#cbd3db"), QColor("#3aa3f5"), QColor("#fff"), QColor("#fff"));
    ui->QBtn_EQ_Bypass->setPixmaps(skinPublicDir + QStringLiteral("EQ/ByPass_Normal"),
                                   skinPublicDir + QStringLiteral("EQ/ByPass_Focus"),
                                   skinPublicDir + QStringLiteral("EQ/ByPass_Sel"),
                                   skinPublicDir + QStringLiteral("EQ/ByPass_Sel_Focus"), QString(), QString());
    ui->QBtn_EQ_Bypass->setTextColors(QColor("#b2d7ff"), QColor("#3aa3f5"), QColor("#fff"), invalid);
    ui->QBtn_EQ_Reset->setPixmaps(
        skinPublicDir + QStringLiteral("EQ/ResetByPass_Normal"), skinPublicDir + QStringLiteral("EQ/ResetByPass_Focus"),
        skinPublicDir + QStringLiteral("EQ/ResetByPass_Normal"), QString(), QString(), QString());
    ui->QBtn_EQ_Reset->setTextColors(QColor("#b2d7ff"), QColor("#3aa3f5"), QColor("#b2d7ff"), invalid);
    ui->QBtn_CHLock->setPixmaps(skinButtonDir + QStringLiteral("Lock_Normal"),
                                skinButtonDir + QStringLiteral("Lock_Focus"),
                                skinButtonDir + QStringLiteral("Lock_Sel"), QString(), QString(), QString());
    ui->QBtn_CHLock->setTextColors(QColor("#cbd3db"), QColor("#3aa3f5"), QColor("#fff"), QColor("#fff"));

    const struct {
        myPushButton *button;
        int x;
        int y;
    } placements[] = {
        {ui->QBtn_RL_Link, 16, -1}, {ui->QBtn_EQ_Bypass, 17, 0}, {ui->QBtn_EQ_Reset, 17, 0}, {ui->QBtn_CHLock, 16, -1}};
    for (const auto &p : placements) {
        p.button->setTextOffsetX(p.x);
        p.button->setTextOffsetY(p.y);
        p.button->setFontPixelSize(12);
    }
    // Texts are set apart from pixmaps and colours so that retranslate() can renew them alone.
    applySkinnedButtonTexts();
}

void VKR620::applySkinnedButtonTexts()
{
    ui->QBtn_RL_Link->setTexts(tr("联调"), tr("联调"));
    ui->QBtn_EQ_Bypass->setTexts(tr("恢复均衡"), tr("直通均衡"));
    ui->QBtn_EQ_Reset->setTexts(tr("重置均衡"), tr("重置均衡"));
    ui->QBtn_CHLock->setTexts(tr("锁定"), tr("已锁定"));
}

void VKR620::buildLockedLabel()
{
    lockedLabel = new LockOverlay(this);
    lockedLabel->setObjectName(QStringLiteral("LabelEncryDlg"));
    lockedLabel->setText(tr("数据已加密"));
    lockedLabel->setAlignment(Qt::AlignCenter);
    // Siblings created later lie on top, and raise() puts the notice above the panels built so
    // far. It starts hidden, since no unit is known to be locked yet.
    lockedLabel->raise();
    lockedLabel->hide();
}

void VKR620::setupEqGraph()
{
    // Read again although buildUi() stored it earlier, because showMaximised() has run in between
    // and the layout may have changed. QRect's right() and bottom() are the last pixels inside: a
    // map at left 10 with width 500 passes 509, not 510.
    eqMapGeometry = ui->QOutputEQ_Map->geometry();
    ui->QOutputEQ_Map->setupGraph(eqMapGeometry.left(), eqMapGeometry.top(), eqMapGeometry.right(),
                                  eqMapGeometry.bottom(), 4, currentOutput);
}

// The available area's own origin is not added: the window is centred on the area's size.
void VKR620::centreOnDesktop()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a screen there is no area to centre on, and the window stays where it is.
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // For an available area of 1920 by 1040 and a window of 1280 by 720 this gives 960 - 640 = 320
    // and 520 - 360 = 160.
    move(area.width() / 2 - width() / 2, area.height() / 2 - height() / 2);
}

void VKR620::showEvent(QShowEvent *)
{
    // QDialog's own handler is not called, so its automatic placement of a new dialog is skipped
    // and the position is left to this class.
    setAttribute(Qt::WA_Mapped);
}

void VKR620::retranslate()
{
    // The names are renewed first, so that panels retranslated below can pick up the new ones.
    fillSpeakerTypeNames();
    applySkinnedButtonTexts();
    lockedLabel->setText(tr("数据已加密"));
    for (CH_OutRoute *tile : channelTiles)
        tile->retranslate();
    mainGainPanel->retranslate();
    crossoverPanel->retranslate();
    curveLegend->retranslate();
    presetPanel->retranslate();
    inputSourcePanel->retranslate();
    retranslateMixerDialog();
    delayForm->retranslate();
    phaseGainForm->retranslate();
    // The dialog exists only while it is open; otherwise the QPointer is null.
    if (delayDialog)
        delayDialog->retranslate();
    // This puts the form's own texts back, so texts that depend on the program's state, such as
    // the title and the lock button, are set after it.
    ui->retranslateUi(this);
    ui->QB_File_Menu->retranslate();
    ui->QB_Option_Menu->retranslate();
    setWindowTitle(productName);
    showMaximised();
    // The button names the action it offers, so its text follows the unit's lock state.
    ui->QBtn_Encry->setText(unitLocked ? tr("解密") : tr("加密"));
    // The name label is cleared when the link goes, and without a link it must stay empty.
    if (commEnabled)
        SLOT_Show_CurEffName();
}

bool VKR620::readHexFileSettings()
{
    const QSettings settings(settingsOrganisation, settingKeys[0]);
    hexFileName = settings.value(settingKeys[2]).toString();
    hexFilePath = settings.value(settingKeys[1]).toString();
    // With no stored path the current directory is used, so hexFilePath is not left empty;
    // hexFileName may be. The result is true in either case.
    if (hexFilePath.isEmpty())
        hexFilePath = QDir::currentPath();
    return true;
}

CH_OutRoute *VKR620::channelTile(int output) const
{
    // Any number outside 0 to 7 gives null, so callers have to check the result before using it.
    return output >= 0 && output < 8 ? channelTiles[output] : nullptr;
}

HLP_Dlg *VKR620::crossoverEditor() const
{
    return crossoverPanel;
}
