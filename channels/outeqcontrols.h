#pragma once

// One column of the output equaliser: band number, frequency, bandwidth (shown as Q), gain and the band's
// bypass button, for one band of the output the main window writes into route.

#include <QWidget>

class NumLabel;
class NumSpin;
class myPushButton;

class OutEQControls : public QWidget
{
    Q_OBJECT
public:
    explicit OutEQControls(QWidget *parent = nullptr);

    void setBandIndex(int band);
    int bandIndex() const { return band; }
    void reloadBand();
    void setSelected(bool selected);
    void focusGainSpin();
    void setEditable(bool parametric);

    // The output whose band the column shows; the main window writes it before reloadBand.
    int route = 0;

signals:
    void eqChanged(int band);
    void clearLastBGCol();
    void submit_DB_Changed();

public slots:
    void ClearBGCol();

private:
    int band = 0;
    NumLabel *numberLabel;
    NumSpin *freqSpin;
    NumSpin *bandwidthSpin;
    NumSpin *gainSpin;
    myPushButton *bypassButton;
};
