/*
 * Draws the button faces, glyphs and panels of a main window with QPainter, one function per
 * motif, and lists the results in a table. A table row names a picture, its size, its painter
 * function and the state to draw, so the normal, hovered and selected looks of a control come from
 * the same code. Button painters lay down a shared face first and put their glyph on top, with
 * colours chosen from the state by common helpers. Nothing is carried over between calls except
 * the pen and brush left on the painter, so each function sets what it needs before it draws.
 */
#include "mainwindowart.h"
#include "paintkit.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QtMath>
#include <cmath>

namespace
{
// Sel is the switched-on look of a control and SelFocus the same look under the pointer. A painter
// that tests only for Sel treats SelFocus like another state, so check its conditions before
// adding a SelFocus row for it to the table.
enum { Normal, Focus, Sel, SelFocus };

const QColor accent("#3aa3f5");
const QColor ink("#cbd3db");
const QColor dim("#6c7c8c");
const QColor danger("#e5484d");

QColor glyphColour(int state)
{
    // White stands out on the blue face of the selected state. Both hovered states, SelFocus
    // included, fall through to the accent colour.
    return state == Normal ? ink : (state == Sel ? Qt::white : accent);
}

// ---- title bar: minimise, maximise, restore and close, drawn as line glyphs on a hover disc
void drawTitleBack(QPainter &p, const QRectF &r, int state, const QColor &hover)
{
    // Without the pointer nothing is painted, so the title bar shows through behind the glyph.
    if (state == Focus || state == SelFocus) {
        p.setPen(Qt::NoPen);
        p.setBrush(hover);
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 3, 3);
    }
}

void drawMinimise(QPainter &p, const QRectF &r, int state)
{
    drawTitleBack(p, r, state, QColor("#2e3a46"));
    p.setPen(roundPen(state == Normal ? ink : Qt::white, 1.6));
    // In a 20-pixel picture this runs from x 5 to 15 at y 13, a little below the middle.
    p.drawLine(QPointF(r.left() + 5, r.center().y() + 3), QPointF(r.right() - 5, r.center().y() + 3));
}

void drawMaximise(QPainter &p, const QRectF &r, int state)
{
    drawTitleBack(p, r, state, QColor("#2e3a46"));
    p.setPen(roundPen(state == Normal ? ink : Qt::white, 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(5, 5, -5, -5));
}

// The maximised look offers to restore: two stacked frames.
void drawRestore(QPainter &p, const QRectF &r, int state)
{
    // This look exists only as Sel and SelFocus in the table. Sel is its resting state, so it is
    // passed on as Normal and the other as Focus to get the hover disc right.
    drawTitleBack(p, r, state == Sel ? Normal : Focus, QColor("#2e3a46"));
    p.setPen(roundPen(state == Sel ? ink : Qt::white, 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(7.5, 4.5, -4.5, -7.5));
    // The front frame is filled, and drawn second, so that it hides the corner of the back frame
    // where the two overlap, from 7.5 to 12.5 both ways.
    p.setBrush(QColor("#12171b"));
    p.drawRect(r.adjusted(4.5, 7.5, -7.5, -4.5));
}

void drawClose(QPainter &p, const QRectF &r, int state)
{
    drawTitleBack(p, r, state, danger);
    p.setPen(roundPen(state == Normal ? ink : Qt::white, 1.6));
    // Both strokes stay 6 pixels off the corners. The offsets change sign with the corner: the top
    // right moves left and down, the bottom left moves right and up.
    p.drawLine(r.topLeft() + QPointF(6, 6), r.bottomRight() - QPointF(6, 6));
    p.drawLine(r.topRight() + QPointF(-6, 6), r.bottomLeft() + QPointF(6, -6));
}

// ---- push-button faces; the text is painted by the button itself, right of the icon area
void drawFace(QPainter &p, const QRectF &r, int state)
{
    // The half-pixel inset puts a one-pixel outline on whole pixels; on the bare rectangle it
    // would straddle two and half of it would be cut off.
    const QRectF box = r.adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient face(box.topLeft(), box.bottomLeft());
    const QColor fill = state == Sel || state == SelFocus ? QColor("#1e5d92") : QColor("#222d37");
    // lighter(118) makes the top edge 18 percent brighter than the base colour at the bottom, for
    // either fill.
    face.setColorAt(0, fill.lighter(118));
    face.setColorAt(1, fill);
    p.setPen(QPen(state == Normal ? QColor("#435a6a") : accent, 1));
    p.setBrush(face);
    p.drawRoundedRect(box, 3, 3);
}

void drawLinkButton(QPainter &p, const QRectF &r, int state)
{
    drawFace(p, r, state);
    p.setPen(roundPen(glyphColour(state), 1.4));
    p.setBrush(Qt::NoBrush);
    const qreal cy = r.center().y();
    // Two links of a chain, x 4 to 11 and 9 to 16, overlapping by 2 pixels. Their x positions are
    // absolute, as in the other button glyphs below, so the picture's rectangle must start at x 0.
    p.drawRoundedRect(QRectF(4, cy - 3, 7, 6), 3, 3);
    p.drawRoundedRect(QRectF(9, cy - 3, 7, 6), 3, 3);
}

void drawLockButton(QPainter &p, const QRectF &r, int state)
{
    drawFace(p, r, state);
    const QColor c = glyphColour(state);
    const qreal cy = r.center().y();
    p.setPen(roundPen(c, 1.4));
    p.setBrush(Qt::NoBrush);
    // QPainter counts angles in sixteenths of a degree, anticlockwise from three o'clock, so 0 to
    // 180 * 16 is the upper half of the ellipse: the shackle over the body drawn next.
    p.drawArc(QRectF(6, cy - 7, 7, 8), 0, 180 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawRoundedRect(QRectF(5, cy - 2, 9, 7), 1.5, 1.5);
}

void drawResetButton(QPainter &p, const QRectF &r, int state)
{
    drawFace(p, r, state);
    const qreal cy = r.center().y();
    p.setPen(roundPen(glyphColour(state), 1.5));
    p.setBrush(Qt::NoBrush);
    // Starts at 60 degrees and sweeps 280, ending at 340, which leaves a gap of 80 degrees on the
    // right. The starting end lies at about (11.5, cy - 4.3), where the middle point of the
    // arrowhead below sits.
    p.drawArc(QRectF(4, cy - 5, 10, 10), 60 * 16, 280 * 16);
    p.drawPolyline(QPolygonF({QPointF(11, cy - 7), QPointF(12, cy - 4), QPointF(15, cy - 5)}));
}

// EQ bypass-all. The selected look means a live EQ, whose button offers to bypass it: a highlighted face would
// read as "bypass on", so both looks share the plain face and the glyph tells the state, a live curve in the
// accent colour or a flat line.
void drawEqBypassButton(QPainter &p, const QRectF &r, int state)
{
    const bool live = state == Sel || state == SelFocus;
    // Maps SelFocus to Focus and Sel to Normal, so the face shows only whether the pointer is on
    // it. Passing the state on unchanged would give the blue selected fill.
    drawFace(p, r, state == SelFocus ? Focus : (live ? Normal : state));
    const qreal cy = r.center().y();
    QPainterPath curve;
    curve.moveTo(4, cy);
    if (live) {
        // The control points lie 8 pixels above and then 8 below the axis, so the curve rises
        // first and dips after, ending level at the same x as the flat line.
        curve.cubicTo(7, cy - 8, 10, cy + 8, 14, cy);
    } else {
        curve.lineTo(14, cy);
    }
    p.setPen(roundPen(live ? accent : glyphColour(state), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(curve);
}

// ---- small round switches
void drawBandBypass(QPainter &p, const QRectF &r, int state)
{
    // The 2-pixel margin leaves a disc of 12 pixels in the 16-pixel picture, with room for the
    // outline.
    const QRectF disc = r.adjusted(2, 2, -2, -2);
    p.setPen(QPen(state == Normal ? QColor("#435a6a") : accent, 1.2));
    p.setBrush(state == Sel ? accent : QColor("#1b2229"));
    p.drawEllipse(disc);
    // The white dot has a radius of 2 and is drawn over the accent fill; the other states have no
    // dot.
    if (state == Sel) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(disc.center(), 2, 2);
    }
}

void drawModeRadio(QPainter &p, const QRectF &r, int state)
{
    const QRectF ring = r.adjusted(3, 3, -3, -3);
    p.setPen(QPen(state == Normal ? QColor("#4b6272") : accent, 1.5));
    p.setBrush(QColor("#1b2229"));
    p.drawEllipse(ring);
    if (state == Sel) {
        p.setPen(Qt::NoPen);
        p.setBrush(accent);
        // The ring is 14 pixels across in a 20-pixel picture, so insetting it by 3.5 leaves a
        // centred dot of 7.
        p.drawEllipse(ring.adjusted(3.5, 3.5, -3.5, -3.5));
    }
}

// ---- the output tile's and the master volume's mute button: a speaker, crossed out in the selected look
void drawMute(QPainter &p, const QRectF &r, int state)
{
    const bool muted = state == Sel || state == SelFocus;
    // Muted is tested before Focus, so the warning colour is not lost when the pointer is on a
    // muted button.
    const QColor c = muted ? danger : (state == Focus ? accent : ink);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    const qreal cy = r.center().y();
    // The speaker is one outline: a small box from x 4 to 8 that widens into a cone ending at x
    // 13. What follows to the right of it depends on the state.
    p.drawPolygon(QPolygonF({QPointF(4, cy - 3), QPointF(8, cy - 3), QPointF(13, cy - 7), QPointF(13, cy + 7),
                             QPointF(8, cy + 3), QPointF(4, cy + 3)}));
    p.setPen(roundPen(c, 1.6));
    if (muted) {
        p.drawLine(QPointF(15, cy - 4), QPointF(21, cy + 4));
        p.drawLine(QPointF(21, cy - 4), QPointF(15, cy + 4));
    } else {
        p.setBrush(Qt::NoBrush);
        // Both arcs run from -50 to +50 degrees, so they open to the left like sound waves. Their
        // rectangles share the left edge at x 10 but are 8 and 12 wide, which puts the crests at x
        // 18 and 22.
        p.drawArc(QRectF(10, cy - 5, 8, 10), -50 * 16, 100 * 16);
        p.drawArc(QRectF(10, cy - 8, 12, 16), -50 * 16, 100 * 16);
    }
}

// ---- output tile: the mark left of the channel label
void drawChannelMark(QPainter &p, const QRectF &r, int)
{
    const QPointF c = r.center();
    p.setPen(roundPen(accent, 1.4));
    p.setBrush(Qt::NoBrush);
    // The radius of 6.5 plus half the pen is 7.2, which fits in the 9 pixels from the centre to
    // the edge of the picture.
    p.drawEllipse(c, 6.5, 6.5);
    p.setPen(Qt::NoPen);
    p.setBrush(accent);
    p.drawEllipse(c, 2.5, 2.5);
}

// ---- gain and phase panel
void drawPhaseButton(QPainter &p, const QRectF &r, int state)
{
    const QRectF disc = r.adjusted(1, 1, -1, -1);
    // The gradient reaches its dark end exactly at the rim of the disc. Only the centre colour
    // depends on the state, with a reddish tint for Sel.
    QRadialGradient face(disc.center(), disc.width() / 2);
    face.setColorAt(0, state == Sel ? QColor("#3a2224") : QColor("#26313b"));
    face.setColorAt(1, QColor("#161c22"));
    p.setPen(QPen(state == Normal ? QColor("#435a6a") : (state == Sel ? QColor("#f42c2e") : accent), 1.5));
    p.setBrush(face);
    p.drawEllipse(disc);
}

// A sine wave over an axis; the inverted phase draws it mirrored and red.
void drawPhaseBackground(QPainter &p, const QRectF &r, int state)
{
    const bool inverted = state == Sel;
    // For the 150 by 140 picture this is a plot of 110 by 58 starting at (20, 28); the space above
    // and below it is left unpainted.
    const QRectF plot(r.left() + 20, r.top() + 28, r.width() - 40, 58);
    p.setPen(QPen(QColor("#2b415b"), 1));
    p.setBrush(QColor("#141b21"));
    p.drawRoundedRect(plot, 4, 4);
    p.drawLine(QPointF(plot.left() + 4, plot.center().y()), QPointF(plot.right() - 4, plot.center().y()));
    QPainterPath wave;
    const int steps = 60;
    // The loop includes the last step, giving 61 points, so t reaches exactly 1 and one full
    // period ends on the axis.
    for (int i = 0; i <= steps; ++i) {
        const qreal t = qreal(i) / steps;
        const qreal x = plot.left() + 8 + t * (plot.width() - 16);
        // Painter y grows downwards, so the sine is subtracted to make the normal wave rise first.
        // The amplitude is 58 / 2 - 8 = 21: at a quarter of the way the normal wave is at y 57 -
        // 21 = 36 and the inverted one at 78.
        const qreal y = plot.center().y() - (inverted ? -1 : 1) * std::sin(t * 2 * M_PI) * (plot.height() / 2 - 8);
        // The first point has to be a moveTo(), as a path otherwise begins with a line from (0,
        // 0).
        if (i == 0)
            wave.moveTo(x, y);
        else
            wave.lineTo(x, y);
    }
    p.setPen(roundPen(inverted ? QColor("#f42c2e") : accent, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(wave);
}

// ---- source panel: the USB plug, blue while linked
void drawUsbLink(QPainter &p, const QRectF &r, int state)
{
    const bool linked = state == Sel;
    const QRectF disc = r.adjusted(1, 1, -1, -1);
    p.setPen(QPen(linked ? accent : QColor("#435a6a"), 1.5));
    p.setBrush(linked ? QColor("#1e3a55") : QColor("#1b2229"));
    p.drawEllipse(disc);
    const QColor c = linked ? Qt::white : dim;
    // The plug is laid out as offsets from this centre. The trunk and branches come first, then
    // the filled ends cover the line tips: a triangle on top, a circle on the left, a square on
    // the right and a larger circle at the foot.
    const QPointF centre = disc.center();
    p.setPen(roundPen(c, 1.8));
    p.drawLine(centre + QPointF(0, 9), centre + QPointF(0, -9));
    p.drawLine(centre + QPointF(0, 3), centre + QPointF(-6, -2));
    p.drawLine(centre + QPointF(0, 0), centre + QPointF(6, -4));
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(QPolygonF({centre + QPointF(0, -12), centre + QPointF(-3, -8), centre + QPointF(3, -8)}));
    p.drawEllipse(centre + QPointF(-6, -3), 2, 2);
    p.drawRect(QRectF(centre.x() + 4.5, centre.y() - 6.5, 3.5, 3.5));
    p.drawEllipse(centre + QPointF(0, 9), 2.5, 2.5);
}

// ---- title-bar logo: a blue wave mark; the product name is the label's own text beside it
void drawLogo(QPainter &p, const QRectF &r, int)
{
    // The mark takes only the first 24 of the 110 pixels; the rest stays unpainted for the text.
    const QRectF mark(r.left() + 4, r.center().y() - 10, 20, 20);
    p.setPen(Qt::NoPen);
    p.setBrush(accent);
    p.drawRoundedRect(mark, 5, 5);
    QPainterPath wave;
    wave.moveTo(mark.left() + 3, mark.center().y());
    wave.cubicTo(mark.left() + 7, mark.top() + 2, mark.left() + 11, mark.bottom() - 2, mark.right() - 3,
                 mark.center().y());
    p.setPen(roundPen(Qt::white, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(wave);
}

// ---- the read-out box of the delay panel
void drawDelayFrame(QPainter &p, const QRectF &r, int)
{
    QPen pen(QColor("#3b6a94"), 1, Qt::DashLine);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // The right side is inset by 6.5 instead of 0.5 to make room for the pointer drawn last: in
    // the 101-pixel picture the box ends at 94.5 and the triangle runs from 95.5 to 101.
    const QRectF box = r.adjusted(0.5, 0.5, -6.5, -0.5);
    p.drawRoundedRect(box, 5, 5);
    p.setPen(QPen(QColor("#2b415b"), 1));
    // Rows 1 and 2 give lines at one third and two thirds of the height, dividing the box into
    // three equal rows. A line at 0 or 3 would fall on the border.
    for (int row = 1; row < 3; ++row) {
        const qreal y = box.top() + box.height() * row / 3;
        p.drawLine(QPointF(box.left() + 6, y), QPointF(box.right() - 6, y));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor("#3b6a94"));
    const qreal cy = box.center().y();
    p.drawPolygon(
        QPolygonF({QPointF(box.right() + 1, cy - 4), QPointF(r.right(), cy), QPointF(box.right() + 1, cy + 4)}));
}

// ---- step buttons beside the delay slider and the gain dial
void drawStep(QPainter &p, const QRectF &r, int state, bool plus)
{
    // Inset by an extra pixel at the top and bottom, so the 21 by 23 picture holds a square box of
    // 20 by 20.
    const QRectF box = r.adjusted(0.5, 1.5, -0.5, -1.5);
    p.setPen(QPen(state == Normal ? QColor("#435a6a") : accent, 1));
    p.setBrush(QColor("#1b2229"));
    p.drawRoundedRect(box, 3, 3);
    p.setPen(roundPen(glyphColour(state), 1.6));
    // The sign takes the pen set just before, so that line has to stay ahead of this call.
    drawStepSign(p, box.center(), 5, plus);
}

void drawAdd(QPainter &p, const QRectF &r, int state)
{
    drawStep(p, r, state, true);
}

void drawReduce(QPainter &p, const QRectF &r, int state)
{
    drawStep(p, r, state, false);
}

// ---- the car seen from above, behind the speaker map
void drawCar(QPainter &p, const QRectF &r, int)
{
    // In the 200 by 274 picture the body is 124 wide and 262 high. The margin of 38 on either side
    // also holds the bars that stick out of it.
    const QRectF body = r.adjusted(38, 6, -38, -6);
    QLinearGradient paint(body.topLeft(), body.topRight());
    paint.setColorAt(0, QColor("#1d2731"));
    paint.setColorAt(0.5, QColor("#2a3846"));
    paint.setColorAt(1, QColor("#1d2731"));
    p.setPen(QPen(QColor("#3e5366"), 1.5));
    p.setBrush(paint);
    p.drawRoundedRect(body, 40, 34);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor("#141b21"));
    p.drawRoundedRect(QRectF(body.left() + 14, body.top() + 62, body.width() - 28, 40), 10, 10);
    p.drawRoundedRect(QRectF(body.left() + 16, body.bottom() - 70, body.width() - 32, 28), 8, 8);
    p.setBrush(QColor("#1a232c"));
    p.drawRoundedRect(QRectF(body.left() + 16, body.top() + 106, body.width() - 32, 88), 6, 6);
    p.setBrush(QColor("#3e5366"));
    // The bars are painted last, on top of the body, and reach 5 pixels beyond it on both sides:
    // left - 5, and right - 3 + 8.
    for (qreal y : {body.top() + 56, body.top() + 180})
        for (qreal x : {body.left() - 5, body.right() - 3})
            p.drawRoundedRect(QRectF(x, y, 8, 30), 3, 3);
}
} // namespace

const std::vector<ArtImage> &mainWindowArt()
{
    // Built once, on the first call, and never changed. Rows may share a painter and a state: the
    // two delay borders at the end are the same picture under two names, and the restore look is
    // filed under the maximise button's Sel names.
    static const std::vector<ArtImage> images = {
        {"Public/Main/Main_mini_Normal", 20, 20, drawMinimise, Normal},
        {"Public/Main/Main_mini_Focus", 20, 20, drawMinimise, Focus},
        {"Public/Main/Main_max_Normal", 20, 20, drawMaximise, Normal},
        {"Public/Main/Main_max_Focus", 20, 20, drawMaximise, Focus},
        {"Public/Main/Main_max_Sel_Normal", 20, 20, drawRestore, Sel},
        {"Public/Main/Main_max_Sel_Focus", 20, 20, drawRestore, SelFocus},
        {"Public/Main/Main_Close_Normal", 20, 20, drawClose, Normal},
        {"Public/Main/Main_Close_Focus", 20, 20, drawClose, Focus},
        {"Public/logo", 110, 30, drawLogo, Normal},
        {"Public/EQ/ByPass_Normal", 100, 24, drawEqBypassButton, Normal},
        {"Public/EQ/ByPass_Focus", 100, 24, drawEqBypassButton, Focus},
        {"Public/EQ/ByPass_Sel", 100, 24, drawEqBypassButton, Sel},
        {"Public/EQ/ByPass_Sel_Focus", 100, 24, drawEqBypassButton, SelFocus},
        {"Public/EQ/ResetByPass_Normal", 100, 24, drawResetButton, Normal},
        {"Public/EQ/ResetByPass_Focus", 100, 24, drawResetButton, Focus},
        {"Public/EQ/EQByPass_Normal", 16, 16, drawBandBypass, Normal},
        {"Public/EQ/EQByPass_Focus", 16, 16, drawBandBypass, Focus},
        {"Public/EQ/EQByPass_Sel", 16, 16, drawBandBypass, Sel},
        {"Public/EQ/PEQ_GEQ_Normal", 20, 20, drawModeRadio, Normal},
        {"Public/EQ/PEQ_GEQ_Focus", 20, 20, drawModeRadio, Focus},
        {"Public/EQ/PEQ_GEQ_Sel", 20, 20, drawModeRadio, Sel},
        {"Public/USB_Link_Normal", 36, 36, drawUsbLink, Normal},
        {"Public/USB_Link_Sel", 36, 36, drawUsbLink, Sel},
        {"Public/che", 200, 274, drawCar, Normal},
        {"Button/Link_Normal", 58, 24, drawLinkButton, Normal},
        {"Button/Link_Focus", 58, 24, drawLinkButton, Focus},
        {"Button/Link_Sel", 58, 24, drawLinkButton, Sel},
        {"Button/Lock_Normal", 68, 24, drawLockButton, Normal},
        {"Button/Lock_Focus", 68, 24, drawLockButton, Focus},
        {"Button/Lock_Sel", 68, 24, drawLockButton, Sel},
        {"Button/Reset_Normal", 70, 24, drawResetButton, Normal},
        {"Button/Reset_Focus", 70, 24, drawResetButton, Focus},
        {"Output/MUTENormal", 24, 24, drawMute, Normal},
        {"Output/MUTEFocus", 24, 24, drawMute, Focus},
        {"Output/MUTESel", 24, 24, drawMute, Sel},
        {"Output/CH_ico", 18, 18, drawChannelMark, Normal},
        {"Output/Phase_Normal", 29, 29, drawPhaseButton, Normal},
        {"Output/Phase_Focus", 29, 29, drawPhaseButton, Focus},
        {"Output/Phase_Sel", 29, 29, drawPhaseButton, Sel},
        {"Output/BG_Phase_Normal", 150, 140, drawPhaseBackground, Normal},
        {"Output/BG_Phase_Sel", 150, 140, drawPhaseBackground, Sel},
        {"Delay_Uint/add_Normal", 21, 23, drawAdd, Normal},
        {"Delay_Uint/add_Focus", 21, 23, drawAdd, Focus},
        {"Delay_Uint/redu_Normal", 21, 23, drawReduce, Normal},
        {"Delay_Uint/redu_Focus", 21, 23, drawReduce, Focus},
        {"Delay_Uint/DelayFrom_border", 101, 89, drawDelayFrame, Normal},
        {"Delay_Uint/DelayFrom_EN_border", 101, 89, drawDelayFrame, Normal},
    };
    return images;
}
