#pragma once

// Drawing pieces shared by the skin painter's image files, so that alike images stay alike.

#include <QPainter>
#include <QRectF>

// A solid pen with round caps and joins, for line glyphs.
QPen roundPen(const QColor &colour, qreal width);

// A frameless dialog's face: a dark body under a title band (the drag strip) of titleHeight pixels, with a
// thin accent line below the band.
void drawDialogBody(QPainter &p, const QRectF &r, qreal titleHeight);

// The minus (or plus) of a step button, in the current pen: bars reaching `half` pixels out from the centre.
void drawStepSign(QPainter &p, const QPointF &centre, qreal half, bool plus);

// A dialog's round minimise button: a bar, white on a disc while hovered (state 1).
void drawMinimiseBar(QPainter &p, const QRectF &r, int state);
