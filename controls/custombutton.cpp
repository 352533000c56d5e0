#include "custombutton.h"

#include <QMouseEvent>

namespace
{
const int firstStepDelayMs = 100;
const int repeatIntervalMs = 200;
} // namespace

CustomButton::CustomButton(QWidget *parent) : QPushButton(parent)
{
    connect(&firstStepTimer, &QTimer::timeout, this, &CustomButton::slotTimerTimeOut);
    connect(&repeatTimer, &QTimer::timeout, this, &CustomButton::SLOT_PressTimeOut);
}

void CustomButton::slotTimerTimeOut()
{
    firstStepTimer.stop();
    emit mouseClicked();
}

void CustomButton::SLOT_PressTimeOut()
{
    emit mouseClicked();
}

// The press is kept from the base button, so it is never drawn pressed and never emits clicked(). A press
// that comes while the last one's first step is still pending takes that step at once: two quick clicks (a
// double click among them) are two steps.
void CustomButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (firstStepTimer.isActive())
        emit mouseClicked();
    firstStepTimer.start(firstStepDelayMs);
    repeatTimer.start(repeatIntervalMs);
}

// Any release ends the repetition; the first step of a quick click still comes.
void CustomButton::mouseReleaseEvent(QMouseEvent *event)
{
    QPushButton::mouseReleaseEvent(event);
    if (event->button() == Qt::RightButton) {
        const QPoint local(qRound(event->localPos().x()), qRound(event->localPos().y()));
        emit rightButtonClicked(mapToGlobal(local));
    }
    repeatTimer.stop();
}

void CustomButton::hideEvent(QHideEvent *event)
{
    QPushButton::hideEvent(event);
    stopStepping();
}

// The window's deactivation reaches its children as WindowDeactivate (ActivationChange stays with the window).
bool CustomButton::event(QEvent *event)
{
    if (event->type() == QEvent::WindowDeactivate)
        stopStepping();
    return QPushButton::event(event);
}

void CustomButton::changeEvent(QEvent *event)
{
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        stopStepping();
}

// A hidden, disabled or inactive button takes no more steps, not even a pending first one.
void CustomButton::stopStepping()
{
    firstStepTimer.stop();
    repeatTimer.stop();
}
