/*
 * Subwoofer kinds are drawn from the front directly in r, while the others share one side view,
 * built facing right from the painter's origin and turned by a transform, so r should start at 0,0
 * for them. Cone sizes are fixed: a larger r moves them without enlarging them.
 */
#include "speakersymbols.h"
#include "paintkit.h"

#include <QPainter>
#include <QPainterPath>

namespace
{
const QColor muteRed("#e5484d");
const QColor coneDark("#141a1f");

// Drawn facing right in a box of height h: magnet, cone (with a dome for a tweeter) and two sound arcs.
void drawSideSpeaker(QPainter &p, qreal h, bool tweeter, const SpeakerColours &c)
{
    const qreal cy = h / 2;
    const qreal magnetHalf = tweeter ? 5 : 7;
    const qreal coneHalf = tweeter ? 10 : 16;
    const qreal coneEnd = tweeter ? 24 : 28;
    p.setPen(QPen(c.outline, 1.4));
    p.setBrush(c.fill);
    p.drawRoundedRect(QRectF(5, cy - magnetHalf, 9, 2 * magnetHalf), 2, 2);
    p.setBrush(c.fill.lighter(125));
    p.drawPolygon(QPolygonF({QPointF(14, cy - magnetHalf + 1), QPointF(coneEnd, cy - coneHalf),
                             QPointF(coneEnd, cy + coneHalf), QPointF(14, cy + magnetHalf - 1)}));
    if (tweeter) {
        p.setBrush(c.mark);
        // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock, so this
        // keeps the right half of the circle, bulging 5 past the cone.
        p.drawChord(QRectF(coneEnd - 5, cy - 5, 10, 10), -90 * 16, 180 * 16);
    }
    p.setPen(roundPen(c.mark, 2));
    p.setBrush(Qt::NoBrush);
    for (const qreal radius : {6.0, 11.0}) {
        // Both arcs are centred 3 past the cone; for a mid the outer one reaches 28 + 3 + 11 = 42,
        // plus half the pen width.
        const QRectF arc(coneEnd - radius + 3, cy - radius, 2 * radius, 2 * radius);
        p.drawArc(arc, -45 * 16, 90 * 16);
    }
}

void drawSubwoofer(QPainter &p, const QRectF &r, SpeakerKind kind, const SpeakerColours &c)
{
    const QRectF box = r.adjusted(3, 3, -3, -3);
    p.setPen(QPen(c.outline, 1.4));
    p.setBrush(c.fill);
    p.drawRoundedRect(box, 5, 5);
    const QPointF centre(box.center().x(), box.center().y() + 3);
    p.setBrush(coneDark);
    p.setPen(QPen(c.mark, 2));
    p.drawEllipse(centre, 16, 16);
    p.setPen(QPen(c.mark, 1.2));
    p.drawEllipse(centre, 10, 10);
    p.setPen(Qt::NoPen);
    p.setBrush(c.mark);
    p.drawEllipse(centre, 4.5, 4.5);
    // the side of the car: a bar in the matching top corner
    if (kind == SpeakerKind::SubLeft || kind == SpeakerKind::SubRight) {
        // The bar is 10 wide, so 14 from the right leaves the same gap of 4 as on the left.
        const qreal x = kind == SpeakerKind::SubLeft ? box.left() + 4 : box.right() - 14;
        p.drawRoundedRect(QRectF(x, box.top() + 4, 10, 3), 1.5, 1.5);
    }
}
} // namespace

void drawSpeakerPlace(QPainter &p, const QRectF &r, SpeakerFacing facing, SpeakerKind kind,
                      const SpeakerColours &colours, bool muted)
{
    p.save();
    if (muted)
        p.setOpacity(0.55);
    if (kind == SpeakerKind::Sub || kind == SpeakerKind::SubLeft || kind == SpeakerKind::SubRight) {
        drawSubwoofer(p, r, kind, colours);
    } else {
        // The side drawing is made facing right; the other facings mirror or turn it.
        qreal across = r.height();
        switch (facing) {
        case SpeakerFacing::Right:
            break;
        case SpeakerFacing::Left:
            // Mirroring negates x, so this shift brings the drawing back inside r.
            p.translate(r.width(), 0);
            p.scale(-1, 1);
            break;
        case SpeakerFacing::Down:
            // Point (x, y) lands at (width - y, x), so the centre line comes from the width.
            p.translate(r.width(), 0);
            p.rotate(90);
            across = r.width();
            break;
        case SpeakerFacing::Up:
            // Here (x, y) lands at (y, height - x), with the magnet at the bottom.
            p.translate(0, r.height());
            p.rotate(-90);
            across = r.width();
            break;
        }
        drawSideSpeaker(p, across, kind == SpeakerKind::Tweeter, colours);
    }
    // Dropping the dimming and the transform first keeps the strike at the caller's opacity and
    // its slant the same for every facing.
    p.restore();
    if (muted) {
        p.setPen(roundPen(muteRed, 3));
        p.drawLine(QPointF(r.left() + 6, r.bottom() - 6), QPointF(r.right() - 6, r.top() + 6));
    }
}
