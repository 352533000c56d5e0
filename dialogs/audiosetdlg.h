#pragma once

// The main-source dialog: the user picks high level, Bluetooth or low level and confirms with OK, which stores
// the choice in sysData and tells the source panel, while the unit is the one the dialog was opened for. Opened
// and deleted by the source panel.

#include "framelessdialog.h"

#include <QList>

class InputSourceDlg;
class QLabel;
class QPushButton;
class myPushButton;

class AudioSetDlg : public FramelessDialog
{
    Q_OBJECT
public:
    explicit AudioSetDlg(QWidget *parent = nullptr);

    void loadMainSource();
    void retranslate();
    // The main-source code OK would store.
    int chosenCode() const { return chosen; }

    // The panel that opened the dialog; told after OK stored a source.
    InputSourceDlg *sourcePanel = nullptr;

signals:
    // The dialog ended, whichever way.
    void closeDlg();

protected:
    void done(int result) override;

private slots:
    void on_QB_minimize_clicked();
    void on_QB_CloseDlg_clicked();
    void on_QB_next_clicked();
    void On_Source_Clicked();
    void on_QB_cancel_clicked();

private:
    void buildForm();
    void initControls();
    void selectSourceButton(int index);

    int chosen = 1;
    QList<myPushButton *> sourceButtons;
    QList<QLabel *> sourceLabels;
    QLabel *titleLabel;
    QPushButton *cancelButton;
    QPushButton *okButton;
};
