#pragma once

// The window a running firmware upgrade shows: a busy bar at first, then the transfer steps counted up to the
// total the firmware file's read estimated, with the percentage below. It closes itself at that total. It has
// no close control of its own; the main window ends it when the run ends.

#include "framelessdialog.h"

class QLabel;
class QProgressBar;

class UpgradeProcessDlg : public FramelessDialog
{
    Q_OBJECT
public:
    // The whole picture above the bar is the drag zone.
    static constexpr int dragStripLastRow = 149;

    explicit UpgradeProcessDlg(QWidget *parent = nullptr);

    // The transfer's status texts (connecting, erasing) and the percentages; virtual so tests can record them.
    virtual void setProgressText(const QString &text);
    // One progress report: n transfer steps done.
    virtual void setHexPersent(int n);

signals:
    // Connected to the main window's link close; the dialog itself never asks for it.
    void closeUSB(bool);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void initControls();

    QLabel *textLabel;
    QProgressBar *bar;
    int total = 0;
    double percentStep = 0.0;
};
