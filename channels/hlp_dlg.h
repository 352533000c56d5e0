#pragma once

// The crossover editor of the current output: high-pass and low-pass filter, each with its on/off switch,
// type, frequency and slope.

#include <QWidget>

class ComBoxBtn;
class NumSpin;
class QGroupBox;
class QLabel;
class myPushButton;

class HLP_Dlg : public QWidget
{
    Q_OBJECT
public:
    explicit HLP_Dlg(QWidget *parent = nullptr);

    // Loads both filters of currentOutput; with cache the frequencies are remembered for the on/off switches.
    void reload(bool cache);
    // Remembers the filter frequencies of one output, or of all with -1.
    void cacheLinkedFrequencies(int output);
    void focusHighPassSpin();
    void focusLowPassSpin();
    void retranslate();

signals:
    // 31: the high-pass filter changed, 32: the low-pass filter.
    void hlpChanged(int item);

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
    void retranslateForm();

    FilterWidgets high;
    FilterWidgets low;
    uint16_t cachedHigh[8] = {};
    uint16_t cachedLow[8] = {};
};
