/*
 * Value and range calls go straight to QSlider, which does the clamping; the two event overrides
 * settle the focus question first and leave the slider's own handling to the base class.
 */
#include "customslider.h"

#include <QMouseEvent>
#include <QWheelEvent>

CustomSlider::CustomSlider(QWidget *parent) : QSlider(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::ClickFocus);
}

void CustomSlider::setSliderValue(int value)
{
    setValue(value);
}

void CustomSlider::setSliderRange(int min, int max)
{
    setRange(min, max);
}

void CustomSlider::stepUp()
{
    // At the end of the range QSlider clamps the step, so the value stays and no valueChanged
    // follows.
    setValue(value() + 1);
}

void CustomSlider::stepDown()
{
    setValue(value() - 1);
}

void CustomSlider::setFocusTarget(QWidget *target, bool useTarget)
{
    focusTarget = target;
    focusTargetOn = useTarget;
}

void CustomSlider::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        if (focusTargetOn && focusTarget)
            focusTarget->setFocus(Qt::OtherFocusReason);
        else
            setFocus(Qt::OtherFocusReason);
        // Sent before the base class handles the press, so a listener still reads the value from
        // before it.
        emit sliderClicked();
    }
    QSlider::mousePressEvent(event);
}

void CustomSlider::wheelEvent(QWheelEvent *event)
{
    if (hasFocus())
        QSlider::wheelEvent(event);
    else
        event->ignore();
}
