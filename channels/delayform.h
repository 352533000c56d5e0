#pragma once

// The delay panel of the main window: the current output's time alignment in milliseconds, centimetres and
// inches, with a slider and step buttons. An edit moves the output's delay group by the same difference.

#include <QWidget>

class CustomButton;
class NumSpin;
class PixmapSlider;
class QLabel;

class DelayForm : public QWidget
{
    Q_OBJECT
public:
    explicit DelayForm(QWidget *parent = nullptr);

    // With moveSlider the slider follows the stored delay too; the panel's own edit leaves it where it is.
    void refresh(bool moveSlider);
    void retranslate();

private slots:
    void SLOT_SliderValueChanged(int mDelay);
    void SLOT_DelayRedu();
    void SLOT_DelayAdd();

private:
    void buildUi();
    void applyLanguageStyle();
    void retranslateForm();

    QLabel *title;
    QWidget *readOut;
    NumSpin *msSpin;
    QLabel *msLabel;
    QLabel *cmLabel;
    QLabel *inchLabel;
    // ms, cm and inch, to the right of the three values.
    QLabel *unitLabels[3];
    QWidget *sliderHost;
    CustomButton *stepUp;
    CustomButton *stepDown;
    PixmapSlider *slider;
};
