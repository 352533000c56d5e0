#pragma once

// The program's main window. Its work is split over files by concern: mainwindow.cpp the form and its
// construction, mainwindowframe.cpp the frameless frame (move, resize, maximise, close),
// mainwindowconnection.cpp the link to the unit and the orderly shutdown, mainwindowupgrade.cpp the firmware
// upgrade run, mainwindowoutputs.cpp what the editors call to select and refresh, mainwindowdelay.cpp the
// channel-settings dialog.

#include "hidlink.h"
#include "mainwindowhost.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QRect>

namespace Ui
{
class VKR620;
}

class CH_OutRoute;
class CHGainSpin;
class Channel_LineDlg;
class DataCommunication;
class DelayDlg;
class DelayForm;
class DeviceMonitor;
class HLP_Dlg;
class InputSourceDlg;
class NumSpin;
class PixmapSlider;
class QKeyEvent;
class QWheelEvent;
class LoadDisplayDlg;
class MCUPresetDlg;
class MainGain_Dlg;
class MixInputDlg;
class OutEQControls;
class PhaseGainForm;
class QLabel;
class QPropertyAnimation;
class QTimer;
class SpeakerForm;
class UpgradeProcessDlg;

// Fills speakerTypeNames in the current language.
void fillSpeakerTypeNames();

class VKR620 : public QDialog, public MainWindowHost
{
    Q_OBJECT
public:
    // Edge codes of the frame: where a left press resizes the window.
    enum Edge { EdgeTop = 0, EdgeBottom = 1, EdgeLeft = 2, EdgeRight = 3, EdgeBottomRight = 6, EdgeNone = 8 };
    // Longest wait at shutdown for the edits the unit has not received yet.
    static constexpr int shutdownDrainMs = 1000;
    static constexpr int closeFadeMs = 1000;

    explicit VKR620(QWidget *parent = nullptr);
    ~VKR620() override;

    // ---- MainWindowHost
    void selectChannel(int channel) override;
    void refreshAll(bool channelOnly) override;
    void unlinkAll() override;
    void suppressStatusUpdates(int ms) override;
    void refreshMixerDialog() override;
    CH_OutRoute *channelTile(int output) const override;
    HLP_Dlg *crossoverEditor() const override;
    void refreshGainPanel() override;

    void retranslate();
    static bool readHexFileSettings();

    // ---- channel selection, refresh, EQ commands and output configuration (mainwindoweq.cpp,
    // mainwindowoutputs.cpp)
    void applyEncryptionState();
    // Resets the current output's EQ and its link group's without asking.
    void resetAllEq();
    // Asks, then applies the mode already held in graphicMode; a declined question puts the old mode back.
    void switchEqMode();
    bool isGraphicMode() const { return graphicMode; }
    void setLocked(bool locked);
    // Copies every used left/right pair one way (0 left to right, 1 right to left) and links it.
    bool copyLinkedPairs(int direction);
    void highlightLinkedRoutes(int channel);
    void unhighlightLinkedRoutes(int channel);
    void resetOutputConfigFromMenu();

    // Finds the edge under a global cursor position and sets the matching cursor; false for none.
    bool detectResizeEdge(const QPoint &globalPos);
    int resizeEdge() const { return edge; }
    bool isMaximisedByFrame() const { return maximised; }
    QRect restoreGeometry() const { return normalGeometry; }

    // One connection attempt; without silent a missing unit is reported.
    void tryConnectUsb(bool silent);
    void startCommunication();
    void stopCommunication();
    DataCommunication *communication() const;
    // Sends the factory reset and reads the unit out again; nothing without a link.
    void resetUnitToFactory();
    // Runs a firmware upgrade with its progress dialog shown modally; returns when the dialog has closed, and
    // deletes it later. The chosen unit is opened protocolTiming.upgradeOpenDelayMs after the start.
    void showUpgradeProcess(UpgradeProcessDlg *progressDialog);
    // Commits text typed into the focused field, sends what the unit has not received yet (at most
    // shutdownDrainMs), stops and joins the communication thread, closes the link and releases the device claim.
    // Safe to call more than once.
    void shutdownLink();
    // What the user changed and the unit has not taken yet: a difference still to find, a bulk job waiting, or a
    // write still queued.
    bool hasUnsentEdits() const;

    // ---- keyboard and wheel navigation (mainwindowkeys.cpp)
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Rebuilds the list the arrow and Return keys walk, for the current output's EQ mode.
    void buildNavigationList();

    // ---- the input-mix matrix dialog (mainwindowmixinput.cpp)
    // The dialog while its modal run lasts, else null.
    MixInputDlg *mixInputDialog() const;

public slots:
    void SLOT_Show_CurEffName() override;
    void SLOT_USB_UnLink(bool mShowDlg) override;
    void SLOT_USB_UnLink();
    void SLOT_AutoConnectUSB();
    void SLOT_LinkUSB_Func(bool mFlag);
    void SLOT_showProcessBar();
    void SLOT_ReDataOver();
    void on_btnMenu_Min_clicked();
    void on_btnMenu_Close_clicked();
    void SLOT_CloseWindows();
    void on_btnMenu_Max_clicked();
    void SLOT_Init_EQMap();
    void SLOT_UpdateEQData(int mEQ_Num, bool updateEQMap);
    void SLOT_UpdateEQData(int mEQ_Num);
    void SLOT_Update_EQMap(int mEQ_Num);
    void SLOT_Update_EQMap();
    void SLOT_ClearLastEQCtlBGCol();
    void SLOT_CheckEQByPass();
    void on_QBtn_EQ_Reset_clicked();
    void on_QBtn_EQ_Bypass_clicked();
    void on_QRB_GEQ_clicked();
    void on_QRB_PEQ_clicked();
    void SLOT_UpdateLink_CHGain(int mRouteID);
    void on_QBtn_CHLock_clicked();
    void on_QB_Reset_map_clicked();
    void on_QBtn_RL_Link_clicked();
    void SLOT_DeviceArrived(const QString &path);
    void SLOT_DeviceRemoved(const QString &path);
    void SLOT_OpenMixerDlg();
    void SLOT_CloseAudioMixDlg();
    void SLOT_UpdateMixer();
    void SLOT_ReLampDataOver();
    void SLOT_PresetFile_Func(bool mFlag);
    void OpenUpdateHex_Usb_Connect();
    void SLOT_SetHexPersent(int mPos);
    void SLOT_SetHexProcess(QString str);
    void SLOT_UpData_ReOpenUSB();
    void SLOT_Close_UpdateHex_Func();
    // ---- channel-settings dialog (mainwindowdelay.cpp)
    void SLOT_ShowDelayDlg(int mRoute);
    void SLOT_UpdateCurDelay();
    void SLOT_CHMute_Clicked(int mRoute);
    void SLOT_CloseDelayDlg();
    // ---- input-mix matrix dialog (mainwindowmixinput.cpp)
    void SLOT_Show_MixIput_Dlg();
    // ---- unit lock (mainwindowpresets.cpp)
    void on_QBtn_Encry_clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void buildUi();
    void buildPanels();
    void buildChannelTiles();
    void buildEqColumns();
    void applySkinnedButtons();
    void applySkinnedButtonTexts();
    void buildLockedLabel();
    void centreOnDesktop();
    void setupEqGraph();
    void connectEqPanels();
    void reloadEqColumns();
    void copyBandShapeToLinked(int band);
    void setEqModeRadios(bool graphic);
    // Asks the reset question; 0 cancel, 1 clear, 2 default types, as the message box answers.
    int askOutputConfigReset(const QString &question);
    bool inTitleBand(const QPoint &pos) const;
    void showMaximised();
    void retranslateMixerDialog();
    DataCommunication *createCommThread();
    void failUpgradeOpen();
    // A widget of this window that the lock veil covers.
    bool underLockVeil(const QWidget *widget) const;
    bool handleKeyPress(QKeyEvent *event);
    bool handleWheel(QWheelEvent *event);
    bool navigateGainDial(int key);
    bool navigateMainSpins(QKeyEvent *event, const QList<NumSpin *> &spins);
    bool navigateSpins(const QList<NumSpin *> &spins, QKeyEvent *event);
    bool stepSliderByKey(int key);
    bool stepMixerAttenuation(int key);
    bool navigateDelayDialog(QKeyEvent *event);
    bool stepFocusedField(int steps);
    bool stepPowerOffDelay(int steps);
    bool stepFocusedSpin(const QList<NumSpin *> &spins, int steps);
    bool stepFocusedSlider(const QList<PixmapSlider *> &sliders, int steps);
    int wheelSteps(int delta);
    void reloadMixInputDialog();
    void armUpgradeWatchdog(int ms);
    void upgradeFellSilent();

    MainGain_Dlg *mainGainPanel = nullptr;
    InputSourceDlg *inputSourcePanel = nullptr;
    CH_OutRoute *channelTiles[8] = {};
    // Parentless dialogs the window opens on demand; its destruction deletes what is still open.
    QPointer<QDialog> mixerDialog;
    SpeakerForm *speakerForm = nullptr;
    HLP_Dlg *crossoverPanel = nullptr;
    PhaseGainForm *phaseGainForm = nullptr;
    Ui::VKR620 *ui;
    HID_UsbTool hidTool;
    QPointer<DataCommunication> commThread;
    QPointer<UpgradeProcessDlg> upgradeProgressDialog;
    // Restarted by every report of a running upgrade; when it runs out the run has failed.
    QTimer *upgradeWatchdog = nullptr;
    LoadDisplayDlg *loadingOverlay = nullptr;
    OutEQControls *eqColumns[31] = {};
    MCUPresetDlg *presetPanel = nullptr;
    Channel_LineDlg *curveLegend = nullptr;
    DelayForm *delayForm = nullptr;
    QPointer<DelayDlg> delayDialog;
    QPointer<MixInputDlg> mixInputDlg;
    QLabel *lockedLabel = nullptr;
    CHGainSpin *gainSpin = nullptr;
    DeviceMonitor *deviceMonitor = nullptr;
    QPropertyAnimation *closeFade = nullptr;
    QTimer *statusHoldTimer;
    bool overlayRunning = false;
    // The connection whose first read-out has been shown.
    uint32_t readOutShownFor = 0;
    bool linkShutDown = false;

    QPoint pressCursorPos;
    QPoint pressWindowPos;
    QRect normalGeometry;
    QRect eqMapGeometry;
    bool dragging = false;
    bool resizing = false;
    bool maximised = false;
    int grabOffset = 0;
    int maximiseCount = 0;
    int edge = EdgeNone;
    int lastSelectedBand = 0;
    bool eqBypassAllowed = false;
    bool graphicMode = false;
    // Keyboard navigation: the walked spins, the mode they were built for, and where the EQ block starts.
    QList<NumSpin *> navigationList;
    bool navigationParametric = false;
    int navigationEqStart = 0;
    // Wheel deltas not yet worth a step.
    int wheelRemainder = 0;
};
