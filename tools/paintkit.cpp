/*
 * Holds the pen, dialog face and button signs that the image files draw with; the functions paint
 * straight onto the caller's painter and do not restore the pen or brush they change.
 */
#include "paintkit.h"

#include <QLinearGradient>

// Round caps reach half the width past both end points, so glyphs need that much margin.
QPen roundPen(const QColor &colour, qreal width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void drawDialogBody(QPainter &p, const QRectF &r, qreal titleHeight)
{
    QLinearGradient body(r.topLeft(), r.bottomLeft());
    body.setColorAt(0, QColor("#1c232a"));
    body.setColorAt(1, QColor("#141a1f"));
    p.fillRect(r, body);
    const QRectF title(r.left(), r.top(), r.width(), titleHeight);
    QLinearGradient band(title.topLeft(), title.bottomLeft());
    band.setColorAt(0, QColor("#232c35"));
    band.setColorAt(1, QColor("#141a1f"));
    p.fillRect(title, band);
    // QRectF::bottom() is top plus height, so a 25 pixel band puts this line on the row from y =
    // 25 to 26.
    p.fillRect(QRectF(r.left(), title.bottom(), r.width(), 1), QColor("#3aa3f5"));
}

void drawStepSign(QPainter &p, const QPointF &centre, qreal half, bool plus)
{
    p.drawLine(centre - QPointF(half, 0), centre + QPointF(half, 0));
    if (plus)
        p.drawLine(centre - QPointF(0, half), centre + QPointF(0, half));
}

void drawMinimiseBar(QPainter &p, const QRectF &r, int state)
{
    const bool hovered = state == 1;
    // The disc goes first so that the bar stays visible on it.
    if (hovered) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor("#2e3a46"));
        p.drawEllipse(r.adjusted(1, 1, -1, -1));
    }
    p.setPen(roundPen(hovered ? Qt::white : QColor("#8a96a3"), 1.8));
    const qreal y = r.center().y() + 0.5;
    p.drawLine(QPointF(r.left() + r.width() * 0.3, y), QPointF(r.right() - r.width() * 0.3, y));
}
