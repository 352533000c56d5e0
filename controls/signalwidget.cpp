#include "signalwidget.h"

#include <QPainter>
#include <QTimer>

SignalWidget::SignalWidget(QWidget *parent) : QWidget(parent), frameTimer(new QTimer(this))
{
    frameTimer->setInterval(160);
    connect(frameTimer, &QTimer::timeout, this, &SignalWidget::nextAnimationFrame);
}

void SignalWidget::setAnimating(bool on)
{
    if (on)
        frameTimer->start();
    else
        frameTimer->stop();
}

void SignalWidget::nextAnimationFrame()
{
    pulse.advance();
    update();
}

void SignalWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setOpacity(pulse.opacity());
    painter.setBrush(QColor("#05ff01"));
    painter.drawEllipse(rect());
}
