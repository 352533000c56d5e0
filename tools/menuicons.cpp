/*
 * Paints the options menu's small pictures as vector strokes and hands them out as one table. The
 * skin painter's paintAll walks that table, gives each function a fresh transparent canvas with a
 * rectangle starting at 0,0, and saves the result as a PNG below Theme/Default. The functions
 * ignore the state argument, so their rows all carry 0.
 */
#include "menuicons.h"
#include "paintkit.h"

#include <QPainterPath>

namespace
{
const QColor ink("#40505e");
const QColor accent("#1f7fd0");

// Three mixer faders with their knobs at different heights.
void drawMix(QPainter &p, const QRectF &r, int)
{
    const qreal knobs[3] = {0.65, 0.3, 0.5};
    for (int i = 0; i < 3; ++i) {
        // On the 16 pixel canvas the faders stand at x = 4, 8 and 12, and the first knob is
        // centred at y = 16 * 0.65 = 10.4.
        const qreal x = r.left() + r.width() * (0.25 + 0.25 * i);
        p.setPen(roundPen(ink, 1.4));
        p.drawLine(QPointF(x, r.top() + 2), QPointF(x, r.bottom() - 2));
        p.setPen(Qt::NoPen);
        p.setBrush(accent);
        p.drawRoundedRect(QRectF(x - 2.5, r.top() + r.height() * knobs[i] - 1.5, 5, 3), 1, 1);
    }
}

// An arrow rising onto a bar.
void drawUpgrade(QPainter &p, const QRectF &r, int)
{
    p.setPen(roundPen(ink, 1.6));
    p.drawLine(QPointF(r.left() + 3, r.bottom() - 2), QPointF(r.right() - 3, r.bottom() - 2));
    p.setPen(roundPen(accent, 1.8));
    const qreal x = r.center().x();
    p.drawLine(QPointF(x, r.bottom() - 5), QPointF(x, r.top() + 2.5));
    p.drawLine(QPointF(x - 4, r.top() + 6.5), QPointF(x, r.top() + 2.5));
    p.drawLine(QPointF(x + 4, r.top() + 6.5), QPointF(x, r.top() + 2.5));
}

// A circular arrow turning back.
void drawReset(QPainter &p, const QRectF &r, int)
{
    const QRectF ring = r.adjusted(3, 3, -3, -3);
    p.setPen(roundPen(ink, 1.6));
    p.setBrush(Qt::NoBrush);
    // Qt takes arc angles in sixteenths of a degree, counter-clockwise from three o'clock. This
    // arc runs from 100 to 390 degrees, the same as 30, and leaves a gap at the upper right; the
    // head sits at the 100 degree end and points into that gap.
    p.drawArc(ring, 100 * 16, 290 * 16);
    QPainterPath head;
    head.moveTo(ring.center().x() - 1, ring.top() - 2.5);
    head.lineTo(ring.center().x() + 3, ring.top());
    head.lineTo(ring.center().x() - 1, ring.top() + 2.5);
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(accent);
    p.drawPath(head);
}

// The power symbol with a small clock hand inside its gap.
void drawPowerDelay(QPainter &p, const QRectF &r, int)
{
    const QRectF ring = r.adjusted(2.5, 3, -2.5, -2);
    p.setPen(roundPen(ink, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawArc(ring, 120 * 16, -300 * 16);
    p.setPen(roundPen(accent, 1.8));
    p.drawLine(QPointF(r.center().x(), r.top() + 1.5), QPointF(r.center().x(), r.center().y() + 1));
}

// A globe: outline, equator and one meridian.
void drawLanguage(QPainter &p, const QRectF &r, int)
{
    const QRectF globe = r.adjusted(2, 2, -2, -2);
    p.setBrush(Qt::NoBrush);
    p.setPen(roundPen(ink, 1.3));
    p.drawEllipse(globe);
    p.drawLine(QPointF(globe.left(), globe.center().y()), QPointF(globe.right(), globe.center().y()));
    p.setPen(roundPen(accent, 1.3));
    // Taking 30% off each side leaves an ellipse 4.8 of the globe's 12 pixels wide. The brush must
    // stay off, or it would cover the equator.
    p.drawEllipse(globe.adjusted(globe.width() * 0.3, 0, -globe.width() * 0.3, 0));
}

// An "i" in a disc.
void drawAbout(QPainter &p, const QRectF &r, int)
{
    p.setPen(Qt::NoPen);
    p.setBrush(accent);
    p.drawEllipse(r.adjusted(1.5, 1.5, -1.5, -1.5));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(r.center().x(), r.top() + 4.6), 1.2, 1.2);
    p.setPen(roundPen(Qt::white, 1.8));
    p.drawLine(QPointF(r.center().x(), r.top() + 7.5), QPointF(r.center().x(), r.bottom() - 4));
}
} // namespace

const std::vector<ArtImage> &menuIcons()
{
    // Each name becomes both the PNG path and the skin.qrc entry, so a name already used in the
    // Default skin would overwrite that picture and be listed twice.
    static const std::vector<ArtImage> images = {
        {"Menu_ico/mix_ico", 16, 16, drawMix, 0},       {"Menu_ico/upgrade_ico", 16, 16, drawUpgrade, 0},
        {"Menu_ico/reset_ico", 16, 16, drawReset, 0},   {"Menu_ico/DelayOFF", 16, 16, drawPowerDelay, 0},
        {"Menu_ico/Lang_ico", 16, 16, drawLanguage, 0}, {"Menu_ico/about_ico", 16, 16, drawAbout, 0},
    };
    return images;
}
