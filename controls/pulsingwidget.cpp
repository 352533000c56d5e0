/*
 * Drives the pulse: each timer tick advances the step and asks for a repaint, which prepares the
 * painter and hands it to the subclass.
 */
#include "pulsingwidget.h"

#include <QPainter>
#include <QTimer>

PulsingWidget::PulsingWidget(int intervalMs, QWidget *parent) : QWidget(parent), frameTimer(new QTimer(this))
{
    frameTimer->setInterval(intervalMs);
    connect(frameTimer, &QTimer::timeout, this, &PulsingWidget::nextAnimationFrame);
}

// Stopping keeps the current step, so the shape stays at that opacity and a restart continues from
// it.
void PulsingWidget::setAnimating(bool on)
{
    if (on)
        frameTimer->start();
    else
        frameTimer->stop();
}

void PulsingWidget::nextAnimationFrame()
{
    pulse.advance();
    update();
}

void PulsingWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setOpacity(pulse.opacity());
    paintShape(painter);
}
