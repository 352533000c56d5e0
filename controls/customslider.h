#pragma once

// A toolkit slider that reports clicks, can hand the keyboard focus to another widget when pressed, and
// takes wheel steps only while it has the focus, so scrolling over it moves the page instead.

#include <QSlider>

class CustomSlider : public QSlider
{
    Q_OBJECT
public:
    explicit CustomSlider(QWidget *parent = nullptr);

    void setSliderValue(int value);
    void setSliderRange(int min, int max);
    void stepUp();
    void stepDown();
    void setFocusTarget(QWidget *target, bool useTarget);

signals:
    void sliderClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    bool focusTargetOn = false;
    QWidget *focusTarget = nullptr;
};
