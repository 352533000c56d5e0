#pragma once

// The crossover editor of the current output: high-pass and low-pass filter, each with its on/off switch,
// type, frequency and slope. Every edit goes to the current output's EQ link group as well: frequencies move
// by the same difference (each output kept within 20..20000 and on its side of its own opposite filter),
// type and slope are copied.

#include <QWidget>

class ComBoxBtn;
class NumSpin;
class QGroupBox;
class QLabel;
class myPushButton;
struct Crossover;

class HLP_Dlg : public QWidget
{
    Q_OBJECT
public:
    explicit HLP_Dlg(QWidget *parent = nullptr);

    // Loads both filters of currentOutput; with cache the frequencies of it and its link group are
    // remembered for the on/off switches.
    void reload(bool cache);
    // Remembers the filter frequencies of one output, or of all with -1.
    void cacheLinkedFrequencies(int output);
    void focusHighPassSpin();
    void focusLowPassSpin();
    void retranslate();

    // The frequency each output's filter returns to when the switch turns it back on.
    int rememberedHighPass[8] = {};
    int rememberedLowPass[8] = {};

signals:
    // 31: the high-pass filter changed, 32: the low-pass filter.
    void hlpChanged(int item);

private slots:
    void SLOT_HiFreq_SpinChanged(int mHifreq);
    void SLOT_LoFreq_SpinChanged(int mLoFreq);
    void on_QCOM_LoType_currentIndexChanged(int index);
    void on_QCOM_HiType_currentIndexChanged(int index);
    void on_QCOM_HiOct_currentIndexChanged(int index);
    void on_QCOM_LoOct_currentIndexChanged(int index);
    void on_QB_HiFreq_switch_clicked();
    void on_QB_LoFreq_switch_clicked();

private:
    struct FilterWidgets {
        QGroupBox *group;
        myPushButton *switchButton;
        QLabel *typeCaption;
        ComBoxBtn *type;
        QLabel *freqCaption;
        NumSpin *freq;
        QLabel *slopeCaption;
        ComBoxBtn *slope;
    };
    FilterWidgets buildFilter(const QString &prefix, const QString &groupName);
    void buildUi();
    void retranslateForm();
    void refreshTypeCombos();
    void updateTypeComboState(int which);
    void showSlope(ComBoxBtn *combo, int slope);
    void updateSwitchIndicators(int which);
    void changeType(int which, int index);
    void changeSlope(int which, int index);

    FilterWidgets high;
    FilterWidgets low;
};
