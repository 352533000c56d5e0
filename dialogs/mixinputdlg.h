#pragma once

// The input-mix matrix: for each of the eight outputs, how much of each of the ten inputs it plays, and the
// unit-wide mixer type whose defaults fill the rows. Edits go into the device image at once; closing neither
// confirms nor undoes anything. The main window runs it modally and routes the keyboard to it.

#include "framelessdialog.h"

#include <QList>

class MixRouteWidget;
class NumSpin;
class QKeyEvent;
class QPushButton;

class MixInputDlg : public FramelessDialog
{
    Q_OBJECT
public:
    static constexpr int outputCount = 8;

    explicit MixInputDlg(QWidget *parent = nullptr);

    // Return, Enter and Right move the focus to the next level field, Left to the previous one (both
    // wrapping), Up and Down step the focused field. False when no level field has the focus or the key is
    // none of these, so the key goes on to the dialog as usual.
    bool handleKeyNavigation(QKeyEvent *event);
    MixRouteWidget *column(int output) const;

public slots:
    void InitMixData();

private slots:
    void on_QB_minimize_clicked();
    void on_btnMenu_Close_clicked();
    void on_QBtn_MixerType_clicked();
    void on_QBtn_MixerType_2_clicked();

private:
    void buildForm();
    void initControls();
    void collectSpins();
    void selectMixerType(int type, QPushButton *clicked);
    int focusedSpin() const;

    MixRouteWidget *columns[outputCount] = {};
    // The level fields in keyboard order: output 0 inputs 0..9, then output 1, and so on.
    QList<NumSpin *> spins;
    QPushButton *passiveButton;
    QPushButton *activeButton;
};
