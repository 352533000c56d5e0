#pragma once

// One level cell of the input-mix matrix: how much of one input goes into one output, 0..100, edited with
// a slider, minus and plus buttons and a value field. Every edit writes that one byte of the live set at once.

#include <QWidget>

class CustomButton;
class NumSpin;
class PixmapSlider;

class MixControl : public QWidget
{
    Q_OBJECT
public:
    explicit MixControl(QWidget *parent = nullptr);

    void setChannel(int channel);
    void setInput(int input);
    // Shows the stored level, at most 100; the stored byte stays as it is.
    void loadLevel();
    bool isFocused() const { return focused; }

private slots:
    void On_SPMIXEdit_Changed(int m_MixPos);
    void On_SliderMix_Changed(int nPos);
    void On_Spin_Clicked();
    void On_SpinFocus_Out();
    void QBtn_Redu_clicked();
    void QBtn_Add_clicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void buildForm();
    void initControls();
    // The cell's byte in its output's input-mix row; null until output and input are set.
    uint8_t *storedLevel() const;

    CustomButton *reduButton;
    CustomButton *addButton;
    NumSpin *levelSpin;
    PixmapSlider *levelSlider;
    int channel = -1;
    int input = -1;
    bool focused = false;
};
