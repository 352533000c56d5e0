#pragma once

// The gain and phase tile of one output in the channel-settings dialog: a button that makes the output current,
// its gain (a level for the subwoofer types) and its phase. A gain edit moves the output's EQ link group by the
// same difference, each output within its own range, and switches only this output on; the phase is per output.

#include <QWidget>

class NumSpin;
class myPushButton;

class CH_GainPhaseForm : public QWidget
{
    Q_OBJECT
public:
    explicit CH_GainPhaseForm(QWidget *parent = nullptr);

    void setRoute(int route);
    int route() const { return m_route; }
    void setSelected(bool selected);
    bool isSelected() const;
    // Gain mode and range from the speaker type, then the gain and phase of the output.
    void refresh();
    void retranslate();

private slots:
    void on_Qbtn_CH_Switch_clicked();
    void SLOT_CH_GainChanged(int mGain);
    void on_QBtn_CH_Phase_clicked();

private:
    void buildUi();
    void switchOn();

    int m_route = 0;
    myPushButton *switchButton;
    NumSpin *gainSpin;
    myPushButton *phaseButton;
};
