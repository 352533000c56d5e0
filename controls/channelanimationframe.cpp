/*
 * Paints the rectangle as one flat dark blue fill over the whole widget.
 */
#include "channelanimationframe.h"

#include <QPainter>

ChannelAnimationFrame::ChannelAnimationFrame(QWidget *parent) : PulsingWidget(120, parent) {}

void ChannelAnimationFrame::paintShape(QPainter &painter)
{
    painter.fillRect(rect(), QColor("#053154"));
}
