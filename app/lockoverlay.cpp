/*
 * Draws the label's text over a rounded plate that is measured from the text at each paint, so it
 * follows changes of wording, font and alignment.
 */
#include "lockoverlay.h"

#include <QPainter>

namespace
{
const QColor plateBorder(0x3b, 0x6a, 0x94);
}

LockOverlay::LockOverlay(QWidget *parent) : QLabel(parent) {}

QRect LockOverlay::plateRect() const
{
    const QRect textBox = fontMetrics().boundingRect(rect(), int(alignment()), text());
    // With a padding of 24 the plate reaches 24 pixels past the text at the sides and 12 above and
    // below.
    return textBox.adjusted(-platePadding, -platePadding / 2, platePadding, platePadding / 2);
}

// The style sheet's dimming background is drawn before this, as for every styled widget.
void LockOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(plateBorder, 1));
    painter.setBrush(plateFill);
    // The half-pixel inset keeps the one-pixel antialiased border sharp.
    painter.drawRoundedRect(QRectF(plateRect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(rect(), int(alignment()), text());
}
