#pragma once

// One column of the output equaliser: band number, frequency, bandwidth (shown as Q), gain and the band's
// bypass button, for one band of the output the main window writes into route. Gain edits and the bypass move
// the same band of the output's EQ link group; frequency and bandwidth are copied to the group by the main
// window on eqChanged.

#include <QWidget>

class NumLabel;
class NumSpin;
class myPushButton;

class OutEQControls : public QWidget
{
    Q_OBJECT
public:
    static constexpr int bandCount = 31;

    explicit OutEQControls(QWidget *parent = nullptr);

    void setBandIndex(int band);
    int bandIndex() const { return band; }
    bool isFocused() const { return focused; }
    void reloadBand();
    void setSelected(bool selected);
    void focusGainSpin();
    void setEditable(bool parametric);

    // The output whose band the column shows; the main window writes it before reloadBand.
    int route = 0;

signals:
    void eqChanged(int band);
    void submit_DB_Changed();
    void clearLastBGCol();

public slots:
    void On_Change_EQFreq(int m_Freq);
    void On_Change_EditDB(int m_dB);
    void On_Change_EQBW(int m_BW);
    void ChangeBGCol();
    void ClearBGCol();
    void on_QB_ByPass_clicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void buildUi();
    void connectSpins();
    bool hasTarget() const;
    bool isGraphic() const;
    void applyGainEdit(int value);
    int toggleBandBypass(int output, bool bypass);
    void updateBypassIndicator();
    void emitBandChanged(const NumSpin *editor);

    int band = 0;
    bool focused = false;
    // Set while a field that lost the focus commits: the main window's answer must not pull the focus back.
    bool committingOnLeave = false;
    NumLabel *numberLabel;
    NumSpin *freqSpin;
    NumSpin *bandwidthSpin;
    NumSpin *gainSpin;
    myPushButton *bypassButton;
};
