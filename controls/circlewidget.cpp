/*
 * Draws a labelled dot inside a translucent disc that a timer makes grow and fade. Each tick moves
 * the radius and fade on by one step and asks for a repaint, which only reads them. The timer runs
 * until it is switched off or a tick finds the widget at the hidden geometry.
 */
#include "circlewidget.h"

#include <QPainter>
#include <QTimer>

namespace
{
constexpr int stepMs = 60;
constexpr int startRadius = 5;
constexpr int fullFade = 7;
// The geometry the graph gives the ring while nothing is selected.
const QRect hiddenGeometry(QPoint(0, 0), QPoint(-1, -1));
} // namespace

Circlewidget::Circlewidget(QWidget *parent) : QWidget(parent), timer(new QTimer(this))
{
    connect(timer, &QTimer::timeout, this, &Circlewidget::nextAnimationFrame);
}

void Circlewidget::setAnimating(bool on)
{
    // Stopping keeps the radius and fade, so a later start resumes the pulse where it stood.
    if (on)
        timer->start(stepMs);
    else
        timer->stop();
}

bool Circlewidget::isAnimating() const
{
    return timer->isActive();
}

void Circlewidget::setCursorMode(int mode)
{
    switch (mode) {
    case 1:
        setCursor(Qt::SizeHorCursor);
        break;
    case 2:
        setCursor(Qt::SizeAllCursor);
        break;
    case 3:
        setCursor(Qt::SizeVerCursor);
        break;
    default:
        break;
    }
}

void Circlewidget::setText(const QString &text)
{
    label = text;
}

void Circlewidget::setColor(const QColor &colour)
{
    ringColour = colour;
    update();
}

void Circlewidget::setTextColor(const QColor &colour)
{
    textColour = colour;
}

void Circlewidget::nextAnimationFrame()
{
    // With a width of 40, half is 20: the fade stays 7 up to radius 13, drops to 6 at 14 and
    // reaches 0 at 20; the next tick restarts at radius 5 with fade 7.
    const int half = width() / 2;
    int edge; // the disc's new radius plus 6
    if (discRadius < half) {
        edge = discRadius + 7;
        ++discRadius;
    } else {
        discRadius = startRadius;
        edge = startRadius + 6;
    }
    // Full strength until the disc comes within 6 pixels of the edge, then a tenth less per step.
    if (edge < half)
        discFade = fullFade;
    else
        --discFade;
    update();
    // A ring put away by geometry alone ends its own ticking here.
    if (geometry() == hiddenGeometry)
        timer->stop();
}

void Circlewidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(width() / 2, height() / 2);

    painter.setPen(Qt::NoPen);
    painter.setBrush(ringColour);
    painter.setOpacity(discFade * 0.1);
    painter.drawEllipse(QRect(-discRadius, -discRadius, 2 * discRadius, 2 * discRadius));

    painter.setOpacity(1);
    painter.setPen(ringColour);
    // QRect includes both corner points, so this is 16 by 16 pixels, the same square as the
    // label's.
    painter.drawEllipse(QRect(QPoint(-8, -8), QPoint(7, 7)));

    if (!label.isEmpty()) {
        painter.setPen(textColour);
        painter.drawText(QRect(-8, -8, 16, 16), Qt::AlignCenter, label);
    }
}
