#pragma once

// The delay panel of the main window: the current output's time alignment in milliseconds, centimetres and
// inches, with a slider and step buttons.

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

    void refresh(bool moveSlider);
    void retranslate();

private:
    void buildUi();
    void applyLanguageStyle();

    QLabel *title;
    QWidget *readOut;
    NumSpin *msSpin;
    QLabel *cmLabel;
    QLabel *inchLabel;
    QWidget *sliderHost;
    CustomButton *addButton;
    CustomButton *reduceButton;
    PixmapSlider *slider;
};
