#pragma once

// The auxiliary-mixing dialog: the source mixed into the main source (stored on OK, when it changed) and how far
// the main source is lowered meanwhile (stored at once), both only while the unit is the one the dialog was
// opened for. Opened and deleted by the main window.

#include "framelessdialog.h"

class NumLabel;
class NumSpin;
class QLabel;
class QPushButton;
class QRadioButton;

class AudioMix : public FramelessDialog
{
    Q_OBJECT
public:
    explicit AudioMix(QWidget *parent = nullptr);

    void loadAuxSource();
    void retranslate();
    // The auxiliary-source code OK would store.
    int chosenCode() const { return chosen; }

signals:
    void mixChanged();
    // The dialog ended, whichever way.
    void closeDlg();

protected:
    void done(int result) override;

private slots:
    void on_QB_CloseDlg_clicked();
    void on_QB_minimize_clicked();
    void on_QB_next_clicked();
    void on_QRadio_BLE_clicked();
    void on_QRadio_Hilevel_clicked();
    void on_QRadio_AUX_clicked();
    void on_QRadio_OFF_clicked();
    void on_QB_cancel_clicked();
    void Slot_GainWeeken(int mWeeken);

private:
    void buildForm();
    void initControls();
    void chooseSource(int code);
    void updateSourceColours();
    void commitAuxSource();

    int chosen = 255;
    QLabel *titleLabel;
    QLabel *attenuationLabel;
    NumSpin *attenuationSpin;
    NumLabel *hiLevelText;
    NumLabel *bluetoothText;
    NumLabel *auxText;
    NumLabel *offText;
    QRadioButton *hiLevelRadio;
    QRadioButton *bluetoothRadio;
    QRadioButton *auxRadio;
    QRadioButton *offRadio;
    QPushButton *cancelButton;
    QPushButton *okButton;
};
