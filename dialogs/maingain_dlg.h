#pragma once

// The master-volume panel: caption, mute button, slider and value 0..35. The values live in sysData.

#include <QWidget>

class NumSpin;
class PixmapSlider;
class QLabel;
class myPushButton;

class MainGain_Dlg : public QWidget
{
    Q_OBJECT
public:
    explicit MainGain_Dlg(QWidget *parent = nullptr);

    void loadMasterVolume();
    void retranslate();

private slots:
    void SLOT_UpdateGainToEdit(int mGain);
    void SLOT_UpdateGainToSlider(int mGain);
    void on_QButton_GainMute_clicked();

private:
    void initControls();
    void setMasterVolume(int volume);

    QLabel *caption;
    myPushButton *muteButton;
    PixmapSlider *slider;
    NumSpin *valueSpin;
};
