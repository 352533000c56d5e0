#include "channelanimationframe.h"

#include <QPainter>
#include <QTimer>

ChannelAnimationFrame::ChannelAnimationFrame(QWidget *parent) : QWidget(parent), frameTimer(new QTimer(this))
{
    frameTimer->setInterval(120);
    connect(frameTimer, &QTimer::timeout, this, &ChannelAnimationFrame::nextAnimationFrame);
}

void ChannelAnimationFrame::setAnimating(bool on)
{
    if (on)
        frameTimer->start();
    else
        frameTimer->stop();
}

void ChannelAnimationFrame::nextAnimationFrame()
{
    pulse.advance();
    update();
}

void ChannelAnimationFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setOpacity(pulse.opacity());
    painter.fillRect(rect(), QColor("#053154"));
}
