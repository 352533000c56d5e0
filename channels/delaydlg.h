#pragma once

// The channel-settings window: over a car seen from above, a speaker button and a delay field for every output
// that has a speaker type, one gain and phase tile per output, the delay-group selector and the unit of the
// delays. A delay edit moves the output's delay group by the same difference; a speaker button mutes or
// unmutes its output; a click in a delay field makes that output current in the whole editor.
// delayDlgInstance points to the dialog while it exists; it deletes itself when closed.

#include "framelessdialog.h"

#include <QList>
#include <QTimer>

class CH_GainPhaseForm;
class DelayArrowWidget;
class DelayDlgForm;
class MuteButton;
class NumSpin;
class SetDelayLinkForm;

class DelayDlg : public FramelessDialog
{
    Q_OBJECT
public:
    explicit DelayDlg(QWidget *parent = nullptr);
    ~DelayDlg() override;

    // Binds outputs to speaker buttons and delay fields by speaker type and refreshes the tiles.
    void rebuildSpeakerMap();
    // Makes an output current in the dialog: its buttons and delay group highlighted, its field focused.
    void selectRoute(int route);
    void refreshMuteIcons();
    // The tile of the output shows its gain and phase again.
    void refreshPanel(int route);
    // The visible delay field of the output shows its delay again.
    void setRouteDelaySpin(int route);
    // The delay read-out shows the current output, or hides when it has no speaker type.
    void updateArrow();
    // Refills delaySpinList with the positions in delaySpins() of the visible fields.
    void collectVisibleSpins();
    void retranslate();

    // Every delay field, in the form's creation order (the keyboard walks the visible ones in it).
    const QList<NumSpin *> &delaySpins() const { return allDelaySpins; }
    // The gain fields of the eight tiles, output 0 first.
    QList<NumSpin *> gainPhaseSpins() const { return tileGainSpins; }
    // The tile of an output 0..7, or null.
    CH_GainPhaseForm *gainPhaseTile(int route) const;
    SetDelayLinkForm *delayLinkSelector() const { return delayLinkForm; }
    int currentRouteInDialog() const { return currentRoute; }

signals:
    void UpdateDelay();
    void closeDelayDlg();
    void chMuteClicked(int route);

private slots:
    void on_QB_CloseDlg_clicked();
    void on_QB_minimize_clicked();
    void DelayBtnClicked();
    void DelaySpinChanged(int mDelay, int mRouteID);
    void DelaySpinClicked(int mRoute);
    void On_DelayUint_CurChanged(int index);
    void SLOT_ChannelID_Changed();

protected:
    void closeEvent(QCloseEvent *event) override;
    void done(int result) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void buildUi();
    void buildSpeakerLists();
    void buildTiles();
    void highlightLinkedButtons();
    void bindPlace(MuteButton *button, NumSpin *spin, int route);
    NumSpin *visibleSpinOf(int route) const;
    void showUnitInCombo();
    void announceClose();

    DelayDlgForm *ui;
    CH_GainPhaseForm *gainPhaseTiles[8] = {};
    SetDelayLinkForm *delayLinkForm = nullptr;
    QList<NumSpin *> delaySpinsA; // element t - 1: field of type t on row A
    QList<NumSpin *> delaySpinsB;
    QList<NumSpin *> allDelaySpins;
    QList<NumSpin *> tileGainSpins;
    int currentRoute = -1;
    DelayArrowWidget *arrowWidget = nullptr;
    QList<MuteButton *> speakerButtonsA; // element t - 1: button of type t on row A
    QList<MuteButton *> speakerButtonsB;
    QList<MuteButton *> allSpeakerButtons;
    QList<int> secondOutputs;    // outputs the rebuild in progress put on row B
    QTimer selectionTimer{this}; // a clicked field selects its output a moment later; a child, so tests see it
    bool closeAnnounced = false;
};
