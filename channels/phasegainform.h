#pragma once

// Gain and phase of the current output; holds the main window's one output-gain knob.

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
    QLabel *gainTitle;
    CHGainSpin *gainKnob;
    CustomButton *addButton;
    CustomButton *reduceButton;
};
