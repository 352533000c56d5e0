#pragma once

// The unit's power-off delay, 0..255 seconds, edited with a spin box, a slider, minus and plus buttons and the
// wheel. Every change goes into sysData at once, while the unit is the one the dialog was opened for; there is
// nothing to confirm.

#include "framelessdialog.h"
#include "pendingedit.h"

class CustomButton;
class PixmapSlider;
class QLabel;
class QSpinBox;

class DelayOFFDlg : public FramelessDialog
{
    Q_OBJECT
public:
    explicit DelayOFFDlg(QWidget *parent = nullptr);
    ~DelayOFFDlg() override;

    // One second up or down, within 0..255; the main window's wheel handling calls them.
    void stepUp();
    void stepDown();
    void initControls();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void on_QB_CloseDlg_clicked();
    void On_Spin_Changed(int nPos);
    void SLOT_SliderChanged(int nOffDelay);
    void SLOT_DelayAdd();
    void SLOT_DelayRedu();

private:
    void buildForm();
    void retranslate();
    void storeDelay(int seconds);

    QLabel *titleLabel;
    QSpinBox *delaySpin;
    PixmapSlider *slider;
    CustomButton *reduceButton;
    CustomButton *addButton;
    // Text typed into the field and not yet committed.
    PendingEdit typed;
};
