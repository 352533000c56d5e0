#pragma once

// Gain and phase of the current output. A gain edit moves the gain of the output's EQ link group by the same
// difference, each output within its own range, and switches on every output it changes; the phase is per
// output.

#include <QWidget>

class CHGainSpin;
class CustomButton;
class QLabel;
class myPushButton;

class PhaseGainForm : public QWidget
{
    Q_OBJECT
public:
    explicit PhaseGainForm(QWidget *parent = nullptr);

    void refreshGain();
    void retranslate();

private slots:
    void on_QBtn_Phase_clicked();
    void SLOT_DelayAdd();
    void SLOT_DelayRedu();
    void CHGain_Changed();

private:
    void buildUi();
    void refreshPhase();
    void applyLanguageLayout();
    void retranslateForm();

    QLabel *channelLabel;
    QWidget *phaseHost;
    QLabel *phasePicture;
    myPushButton *phaseButton;
    QLabel *phaseTitle;
    QWidget *gainHost;
    CustomButton *gainUp;
    CustomButton *gainDown;
    QLabel *gainTitle;
    CHGainSpin *gainKnob;
};
