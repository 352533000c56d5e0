/*
 * Paints the input-mix dialog's fixed background and the small faces of its controls, and returns
 * them as a table that the skin painter saves as PNG files. The background is laid out in absolute
 * pixels from the row and column constants, so it relies on a canvas starting at 0,0 and does not
 * rescale if the table's size changes. The step buttons share one routine that picks the colour by
 * state.
 */
#include "mixinputart.h"
#include "paintkit.h"

#include <QLinearGradient>
#include <QPainterPath>

namespace
{
// These values go into ArtImage::state, a plain int, and follow its numbering: 0 normal, 1
// hovered.
enum { Normal, Focus };

const QColor accent("#3aa3f5");
const QColor iconInk("#85a3c2");

// Row tops and the column grid of the dialog's form; the icons sit left of the row captions, the sockets
// under the output columns.
const int rowTops[10] = {77, 126, 173, 220, 267, 315, 362, 409, 458, 505};
constexpr int columnLeft = 96;
constexpr int columnPitch = 122;
constexpr int columnWidth = 108;

void drawSpeakerIcon(QPainter &p, const QPointF &c)
{
    p.setPen(roundPen(iconInk, 1.3));
    p.setBrush(Qt::NoBrush);
    QPainterPath cone;
    cone.moveTo(c + QPointF(-7, -3));
    cone.lineTo(c + QPointF(-3, -3));
    cone.lineTo(c + QPointF(2, -7));
    cone.lineTo(c + QPointF(2, 7));
    cone.lineTo(c + QPointF(-3, 3));
    cone.lineTo(c + QPointF(-7, 3));
    cone.closeSubpath();
    p.drawPath(cone);
    // The sound wave is the right-hand quarter of a circle, from 45 degrees below the horizontal
    // to 45 above.
    p.drawArc(QRectF(c.x() - 2, c.y() - 5, 10, 10), -45 * 16, 90 * 16);
}

void drawPlugIcon(QPainter &p, const QPointF &c)
{
    p.setPen(roundPen(iconInk, 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(c.x() - 5, c.y() - 3, 10, 8), 2, 2);
    p.drawLine(c + QPointF(-2, -3), c + QPointF(-2, -7));
    p.drawLine(c + QPointF(2, -3), c + QPointF(2, -7));
    p.drawLine(c + QPointF(0, 5), c + QPointF(0, 8));
}

void drawBluetoothIcon(QPainter &p, const QPointF &c)
{
    p.setPen(roundPen(iconInk, 1.3));
    p.setBrush(Qt::NoBrush);
    QPainterPath rune;
    // One unbroken stroke draws the whole rune: down across, along the spine from bottom to top,
    // then back across. It is left open and unfilled.
    rune.moveTo(c + QPointF(-4, -4));
    rune.lineTo(c + QPointF(4, 4));
    rune.lineTo(c + QPointF(0, 8));
    rune.lineTo(c + QPointF(0, -8));
    rune.lineTo(c + QPointF(4, -4));
    rune.lineTo(c + QPointF(-4, 4));
    p.drawPath(rune);
}

// The discs go from largest to smallest because each one covers the middle of the one before.
void drawSocket(QPainter &p, const QPointF &c)
{
    p.setPen(QPen(QColor("#435a6a"), 1.5));
    p.setBrush(QColor("#1b2229"));
    p.drawEllipse(c, 15, 15);
    p.setPen(QPen(QColor("#2c3a46"), 1));
    p.setBrush(QColor("#10151a"));
    p.drawEllipse(c, 9, 9);
    p.setPen(Qt::NoPen);
    p.setBrush(accent);
    p.drawEllipse(c, 2.5, 2.5);
}

void drawMixerBackground(QPainter &p, const QRectF &r, int)
{
    // This fills the whole image with opaque colour, so it has to come before the icons and the
    // plate.
    drawDialogBody(p, r, 25);

    for (int i = 0; i < 10; ++i) {
        // The icon centre lies 11 pixels below the row's top, so the first row's is at y = 77 + 11
        // = 88. Rows 0 to 5 get a speaker, 6 and 7 a plug, 8 and 9 the rune.
        const QPointF centre(13, rowTops[i] + 11);
        if (i < 6)
            drawSpeakerIcon(p, centre);
        else if (i < 8)
            drawPlugIcon(p, centre);
        else
            drawBluetoothIcon(p, centre);
    }
    // A plate of eight output sockets under the columns and their captions.
    const QRectF plate(columnLeft - 4, 586, columnPitch * 7 + columnWidth + 8, 56);
    p.setPen(QPen(QColor("#2a343e"), 1));
    p.setBrush(QColor("#171d23"));
    p.drawRoundedRect(plate, 6, 6);
    // Sockets sit at the middle of each column: the first at x = 96 + 54 = 150, the last at 96 +
    // 122 * 7 + 54 = 1004.
    for (int c = 0; c < 8; ++c)
        drawSocket(p, QPointF(columnLeft + columnPitch * c + columnWidth / 2.0, plate.center().y()));
}

// The chosen mixer type: a filled accent face.
void drawMixerChoice(QPainter &p, const QRectF &r, int)
{
    QLinearGradient face(r.topLeft(), r.bottomLeft());
    face.setColorAt(0, QColor("#4aaef7"));
    face.setColorAt(1, QColor("#2a8fe0"));
    p.setPen(Qt::NoPen);
    p.setBrush(face);
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
}

// The pen must be set before drawStepSign, which draws with whatever pen is current. In an 11
// pixel cell the bar runs from 2 to 9.
void drawCellStep(QPainter &p, const QRectF &r, int state, bool plus)
{
    const QColor colour = state == Focus ? accent : QColor("#8a96a3");
    p.setPen(roundPen(colour, 1.4));
    drawStepSign(p, r.center(), 3.5, plus);
}

// ArtImage::draw has no room for a plus flag, so each sign needs its own function.
void drawCellAdd(QPainter &p, const QRectF &r, int state)
{
    drawCellStep(p, r, state, true);
}

void drawCellReduce(QPainter &p, const QRectF &r, int state)
{
    drawCellStep(p, r, state, false);
}
} // namespace

const std::vector<ArtImage> &mixInputArt()
{
    static const std::vector<ArtImage> images = {
        {"MixInput/Mixer_BG", 1069, 654, drawMixerBackground, Normal},
        {"Button/MixerSel", 90, 28, drawMixerChoice, Normal},
        {"MixInput/Add_Normal", 11, 11, drawCellAdd, Normal},
        {"MixInput/Add_Focus", 11, 11, drawCellAdd, Focus},
        {"MixInput/Redu_Normal", 11, 11, drawCellReduce, Normal},
        {"MixInput/Redu_Focus", 11, 11, drawCellReduce, Focus},
    };
    return images;
}
