// The skin painter: draws every image the program and its style sheets name, writes them as PNG under
// <output>/Theme/<skin>/ and lists them in <output>/skin.qrc for rcc. It runs at build time, so it draws
// shapes only: text would depend on the fonts of the build machine.
//
// To add images, add rows to the skin tables at the end of this file.

#include "channelsettingsart.h"
#include "dialogart.h"
#include "mainwindowart.h"
#include "menuicons.h"
#include "mixinputart.h"
#include "paintkit.h"
#include "speakersymbols.h"
#include "upgradeart.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QSaveFile>
#include <QTextStream>
#include <cmath>
#include <cstdio>
#include <vector>

namespace
{

// ---- palette
const QColor panel("#1c232a");
const QColor panelDark("#141a1f");
const QColor panelLine("#3b4855");
const QColor accent("#3aa3f5");
const QColor accentDeep("#399efc");
const QColor ink("#e6edf3");
const QColor mutedInk("#8a96a3");
const QColor danger("#e5484d");
const QColor success("#3ccf7a");
const QColor caution("#f5a623");
const QColor menuInk("#40505e");

// A picture with states is drawn once per state; the state decides fill and outline.
enum State { Normal, Focus, Sel, SelFocus, Disable };

struct Look {
    QColor fill;
    QColor outline;
    QColor mark; // what is drawn on the face: crosses, arrows, glyphs
};

Look lookOf(State state)
{
    switch (state) {
    case Focus:
        return {QColor("#2e3a46"), accent, ink};
    case Sel:
        return {accentDeep, QColor("#7cc4ff"), Qt::white};
    case SelFocus:
        return {QColor("#58b4f7"), QColor("#b9e0ff"), Qt::white};
    case Disable:
        return {QColor("#1d2329"), QColor("#2a323a"), QColor("#4b5864")};
    case Normal:
        break;
    }
    return {QColor("#27313b"), panelLine, mutedInk};
}

using DrawFn = void (*)(QPainter &, const QRectF &, State);

struct SkinImage {
    const char *name; // path below the skin folder, without extension
    int width;
    int height;
    DrawFn draw;
    State state;
};

// ---- a stroke alphabet for the product name on the splash; glyphs live on a 4 x 6 grid
struct Glyph {
    char letter;
    std::vector<std::vector<QPointF>> strokes;
};

const std::vector<Glyph> &strokeAlphabet()
{
    static const std::vector<Glyph> glyphs = {
        {'Z', {{{0, 0}, {4, 0}, {0, 6}, {4, 6}}}},
        {'V', {{{0, 0}, {2, 6}, {4, 0}}}},
        {'D', {{{0, 0}, {2.6, 0}, {4, 1.4}, {4, 4.6}, {2.6, 6}, {0, 6}, {0, 0}}}},
        {'-', {{{0.6, 3.2}, {3.4, 3.2}}}},
        {'4', {{{3, 6}, {3, 0}, {0, 4}, {4, 4}}}},
        {'5', {{{4, 0}, {0, 0}, {0, 2.7}, {2.8, 2.7}, {4, 3.8}, {4, 4.9}, {2.9, 6}, {0, 6}}}},
        {'0', {{{1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}}}},
        {'M', {{{0, 6}, {0, 0}, {2, 3.4}, {4, 0}, {4, 6}}}},
    };
    return glyphs;
}

// Draws text in the stroke alphabet, its top-left corner at origin, `unit` pixels per grid step.
// Returns the x just right of the last glyph.
qreal drawStrokeText(QPainter &p, const char *text, QPointF origin, qreal unit, const QColor &colour)
{
    p.setPen(roundPen(colour, unit * 0.75));
    p.setBrush(Qt::NoBrush);
    qreal x = origin.x();
    for (const char *c = text; *c; ++c) {
        for (const Glyph &g : strokeAlphabet()) {
            if (g.letter != *c)
                continue;
            for (const auto &stroke : g.strokes) {
                QPainterPath path;
                for (size_t i = 0; i < stroke.size(); ++i) {
                    const QPointF pt(x + stroke[i].x() * unit, origin.y() + stroke[i].y() * unit);
                    if (i == 0)
                        path.moveTo(pt);
                    else
                        path.lineTo(pt);
                }
                p.drawPath(path);
            }
        }
        x += (*c == '-' ? 4.4 : 6) * unit;
    }
    return x - 2 * unit;
}

// ---- backgrounds
void drawPanel(QPainter &p, const QRectF &r, qreal titleHeight)
{
    drawDialogBody(p, r, titleHeight);
    p.setPen(QPen(panelLine, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
}

void drawMessageBackground(QPainter &p, const QRectF &r, State)
{
    // No strip for the button row: a toast has no buttons, and an empty band reads as a missing row.
    drawPanel(p, r, 25);
}

void drawAboutBackground(QPainter &p, const QRectF &r, State)
{
    drawPanel(p, r, 25);
    // faint response curves in the empty band under the title; the texts sit below them
    for (int k = 0; k < 3; ++k) {
        QPainterPath curve;
        for (int x = 0; x <= int(r.width()); x += 2) {
            const qreal t = qreal(x) / r.width();
            const qreal y = r.top() + 80 - (22 - k * 6) * std::sin(t * 6.2 + k * 0.5) * std::exp(-t * 1.2);
            if (x == 0)
                curve.moveTo(r.left() + x, y);
            else
                curve.lineTo(r.left() + x, y);
        }
        QColor faint = accent;
        faint.setAlpha(90 - k * 25);
        p.setPen(roundPen(faint, k == 0 ? 2 : 1.2));
        p.drawPath(curve);
    }
}

void drawSplash(QPainter &p, const QRectF &r, State)
{
    QRadialGradient glow(QPointF(r.width() * 0.3, r.height() * 0.45), r.width() * 0.8);
    glow.setColorAt(0, QColor("#24303b"));
    glow.setColorAt(1, QColor("#0f1418"));
    p.fillRect(r, glow);

    // a response graph on the left: fine grid and the curves of the eight outputs
    const QRectF graph(40, 78, 220, 220);
    p.setPen(QPen(QColor(255, 255, 255, 16), 1));
    for (int i = 0; i <= 8; ++i) {
        const qreal x = graph.left() + graph.width() * i / 8;
        const qreal y = graph.top() + graph.height() * i / 8;
        p.drawLine(QPointF(x, graph.top()), QPointF(x, graph.bottom()));
        p.drawLine(QPointF(graph.left(), y), QPointF(graph.right(), y));
    }
    for (int ch = 0; ch < 8; ++ch) {
        QPainterPath path;
        for (int i = 0; i <= 110; ++i) {
            const qreal t = i / 110.0;
            const auto bell = [t](qreal centre, qreal width) { return std::exp(-std::pow((t - centre) / width, 2)); };
            const qreal gain =
                38 * bell(0.18 + ch * 0.02, 0.12) - 26 * bell(0.5 + ch * 0.03, 0.1) + (18 - ch * 3) * bell(0.82, 0.14);
            const QPointF pt(graph.left() + t * graph.width(), graph.center().y() - gain * (0.5 + ch * 0.07));
            if (i == 0)
                path.moveTo(pt);
            else
                path.lineTo(pt);
        }
        QColor c = ch % 2 ? accentDeep : accent;
        c.setAlpha(50 + ch * 25);
        p.setPen(roundPen(c, ch == 7 ? 2.5 : 1.3));
        p.drawPath(path);
    }

    // level bars of the eight outputs under the graph
    for (int ch = 0; ch < 8; ++ch) {
        const qreal x = 44 + ch * 27.5;
        const qreal level = 30 + (ch * 37 % 50);
        QLinearGradient bar(QPointF(x, 400), QPointF(x, 400 - level));
        bar.setColorAt(0, QColor("#1e6fae"));
        bar.setColorAt(1, accent);
        p.fillRect(QRectF(x, 400 - level, 18, level), bar);
        p.fillRect(QRectF(x, 400 - 80, 18, 80 - level), QColor(255, 255, 255, 10));
    }

    // the product name, right-aligned above the version label (which sits 163 px from the right edge
    // and 213 px from the bottom)
    const qreal unit = 6.5;
    const qreal rightEdge = r.width() - 113;
    const qreal top = r.height() - 213 - 8 - 6 * unit;
    const qreal width = 8 * 6 * unit + 4.4 * unit - 2 * unit;
    const qreal left = rightEdge - width;
    const qreal afterBrand = drawStrokeText(p, "ZVD-", QPointF(left, top), unit, ink);
    drawStrokeText(p, "V450M", QPointF(afterBrand + 2 * unit, top), unit, accent);
    p.fillRect(QRectF(left, top - 18, width, 2), accent);

    // bottom edge
    p.fillRect(QRectF(0, r.height() - 4, r.width(), 4), accent);
    p.setPen(QPen(panelLine, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
}

// ---- small controls
void drawCloseCross(QPainter &p, const QRectF &r, State state)
{
    const QRectF box = r.adjusted(1, 1, -1, -1);
    if (state == Focus) {
        p.setPen(Qt::NoPen);
        p.setBrush(danger);
        p.drawEllipse(box);
    }
    const qreal inset = r.width() * 0.3;
    p.setPen(roundPen(state == Focus ? Qt::white : mutedInk, 1.8));
    p.drawLine(r.topLeft() + QPointF(inset, inset), r.bottomRight() - QPointF(inset, inset));
    p.drawLine(r.topRight() + QPointF(-inset, inset), r.bottomLeft() + QPointF(inset, -inset));
}

// A square tick box; the selected one is filled with the accent and ticked.
void drawCheckBox(QPainter &p, const QRectF &r, State state)
{
    const Look look = lookOf(state);
    const QRectF box = r.adjusted(1.5, 1.5, -1.5, -1.5);
    p.setPen(QPen(look.outline, 1.2));
    p.setBrush(look.fill);
    p.drawRoundedRect(box, 2.5, 2.5);
    if (state != Sel)
        return;
    p.setPen(roundPen(look.mark, 1.8));
    p.drawPolyline(QPolygonF({QPointF(box.left() + box.width() * 0.22, box.center().y()),
                              QPointF(box.left() + box.width() * 0.42, box.bottom() - box.height() * 0.25),
                              QPointF(box.right() - box.width() * 0.2, box.top() + box.height() * 0.25)}));
}

void drawMenuArrow(QPainter &p, const QRectF &r, State)
{
    p.setPen(roundPen(menuInk, 1.6));
    p.drawPolyline(QPolygonF({QPointF(r.left() + 2, r.top() + 2), QPointF(r.right() - 2, r.center().y()),
                              QPointF(r.left() + 2, r.bottom() - 2)}));
}

// Faces carry the buttons' texts (#cbd3db, #b2d7ff, #3aa3f5, #fff in any state): the checked faces stay dark
// enough to keep every one of them at 3:1 or more, the bright accent is for outlines.
QColor buttonFaceFill(State state)
{
    switch (state) {
    case Sel:
        return QColor("#12416a");
    case SelFocus:
        return QColor("#154470");
    default:
        return lookOf(state).fill;
    }
}

void drawButtonFace(QPainter &p, const QRectF &r, State state)
{
    const Look look = lookOf(state);
    const QColor fill = buttonFaceFill(state);
    QLinearGradient face(r.topLeft(), r.bottomLeft());
    face.setColorAt(0, fill.lighter(115));
    face.setColorAt(1, fill);
    p.setPen(QPen(look.outline, 1));
    p.setBrush(face);
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
}

// ---- message icons: a 48 x 48 badge with a sign on it
QRectF badge(const QRectF &r)
{
    return r.adjusted(3, 3, -3, -3);
}

void drawDisc(QPainter &p, const QRectF &r, const QColor &colour)
{
    QRadialGradient g(r.center() - QPointF(r.width() / 6, r.height() / 6), r.width() * 0.7);
    g.setColorAt(0, colour.lighter(125));
    g.setColorAt(1, colour.darker(115));
    p.setPen(QPen(colour.lighter(140), 1.2));
    p.setBrush(g);
    p.drawEllipse(r);
}

void drawInfoIcon(QPainter &p, const QRectF &r, State)
{
    const QRectF b = badge(r);
    drawDisc(p, b, accent);
    const QPointF c = b.center();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(c.x(), b.top() + b.height() * 0.27), 3, 3);
    p.drawRoundedRect(QRectF(c.x() - 2.6, b.top() + b.height() * 0.40, 5.2, b.height() * 0.38), 2, 2);
}

void drawErrorIcon(QPainter &p, const QRectF &r, State)
{
    const QRectF b = badge(r);
    drawDisc(p, b, danger);
    const qreal d = b.width() * 0.2;
    p.setPen(roundPen(Qt::white, 4.5));
    p.drawLine(b.center() + QPointF(-d, -d), b.center() + QPointF(d, d));
    p.drawLine(b.center() + QPointF(d, -d), b.center() + QPointF(-d, d));
}

void drawWarnIcon(QPainter &p, const QRectF &r, State)
{
    const QRectF b = badge(r);
    QPolygonF triangle(
        {QPointF(b.center().x(), b.top() + 1), QPointF(b.right(), b.bottom() - 2), QPointF(b.left(), b.bottom() - 2)});
    QLinearGradient g(b.topLeft(), b.bottomLeft());
    g.setColorAt(0, caution.lighter(120));
    g.setColorAt(1, caution.darker(110));
    p.setPen(roundPen(caution.lighter(135), 2));
    p.setBrush(g);
    p.drawPolygon(triangle);
    const qreal x = b.center().x();
    p.setPen(roundPen(panelDark, 4.5));
    p.drawLine(QPointF(x, b.top() + b.height() * 0.36), QPointF(x, b.top() + b.height() * 0.64));
    p.setPen(Qt::NoPen);
    p.setBrush(panelDark);
    p.drawEllipse(QPointF(x, b.top() + b.height() * 0.79), 2.6, 2.6);
}

// An upward arrow out of a chip, the sign of a firmware transfer; the small badge tells how it ended.
void drawUpgradeBase(QPainter &p, const QRectF &b)
{
    const QRectF chip(b.left() + 4, b.top() + b.height() * 0.45, b.width() * 0.62, b.height() * 0.45);
    p.setPen(QPen(accent, 1.6));
    p.setBrush(QColor("#1f3447"));
    p.drawRoundedRect(chip, 3, 3);
    p.setPen(roundPen(accent, 1.4));
    for (int i = 1; i <= 3; ++i) {
        const qreal x = chip.left() + chip.width() * i / 4.0;
        p.drawLine(QPointF(x, chip.bottom()), QPointF(x, chip.bottom() + 3));
    }
    const qreal ax = chip.center().x();
    p.setPen(roundPen(ink, 3.2));
    p.drawLine(QPointF(ax, chip.center().y() + 4), QPointF(ax, b.top() + 3));
    p.drawPolyline(QPolygonF({QPointF(ax - 7, b.top() + 10), QPointF(ax, b.top() + 3), QPointF(ax + 7, b.top() + 10)}));
}

QRectF cornerBadge(const QRectF &b)
{
    return QRectF(b.right() - 20, b.bottom() - 20, 20, 20);
}

void drawUpgradeFailIcon(QPainter &p, const QRectF &r, State)
{
    const QRectF b = badge(r);
    drawUpgradeBase(p, b);
    const QRectF c = cornerBadge(b);
    drawDisc(p, c, danger);
    p.setPen(roundPen(Qt::white, 2.4));
    p.drawLine(c.center() + QPointF(-4, -4), c.center() + QPointF(4, 4));
    p.drawLine(c.center() + QPointF(4, -4), c.center() + QPointF(-4, 4));
}

void drawUpgradeSuccessIcon(QPainter &p, const QRectF &r, State)
{
    const QRectF b = badge(r);
    drawUpgradeBase(p, b);
    const QRectF c = cornerBadge(b);
    drawDisc(p, c, success);
    p.setPen(roundPen(Qt::white, 2.4));
    p.drawPolyline(QPolygonF({c.center() + QPointF(-5, 0), c.center() + QPointF(-1, 4), c.center() + QPointF(5, -4)}));
}

void drawUsbOffIcon(QPainter &p, const QRectF &r, State)
{
    const QRectF b = badge(r);
    drawDisc(p, b, QColor("#2a3540"));
    const QPointF c = b.center();
    // a USB plug, then a slash through it
    p.setPen(QPen(ink, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(c.x() - 6, b.top() + 9, 12, 9));
    p.setBrush(ink);
    p.drawRoundedRect(QRectF(c.x() - 9, b.top() + 18, 18, 11), 2, 2);
    p.setPen(roundPen(ink, 3));
    p.drawLine(QPointF(c.x(), b.top() + 29), QPointF(c.x(), b.bottom() - 6));
    p.setPen(roundPen(danger, 4));
    p.drawLine(QPointF(b.left() + 9, b.bottom() - 9), QPointF(b.right() - 9, b.top() + 9));
}

void drawLockIcon(QPainter &p, const QRectF &r, State)
{
    const QRectF b = badge(r);
    const QRectF body(b.left() + 7, b.top() + b.height() * 0.45, b.width() - 14, b.height() * 0.5);
    p.setPen(roundPen(mutedInk.lighter(130), 4));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(body.left() + 6, b.top() + 4, body.width() - 12, body.height()), 0, 180 * 16);
    p.drawLine(QPointF(body.left() + 6, b.top() + 4 + body.height() / 2), QPointF(body.left() + 6, body.top()));
    p.drawLine(QPointF(body.right() - 6, b.top() + 4 + body.height() / 2), QPointF(body.right() - 6, body.top()));
    QLinearGradient g(body.topLeft(), body.bottomLeft());
    g.setColorAt(0, caution.lighter(115));
    g.setColorAt(1, caution.darker(120));
    p.setPen(QPen(caution.lighter(140), 1.2));
    p.setBrush(g);
    p.drawRoundedRect(body, 4, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(panelDark);
    p.drawEllipse(body.center() - QPointF(0, 2), 3.2, 3.2);
    p.drawRect(QRectF(body.center().x() - 1.4, body.center().y(), 2.8, 7));
}

// ---- EQ graph
// A faint watermark behind the response curves: the product name over a wave, dim enough that every curve
// colour stays readable on top of it.
void drawGraphLogo(QPainter &p, const QRectF &r, State)
{
    const QColor watermark("#1d2a36");
    const qreal unit = 8;
    drawStrokeText(p, "ZVD-V450M", QPointF(r.left() + 12, r.top() + 8), unit, watermark);
    QPainterPath wave;
    const qreal top = r.top() + 8 + 6 * unit + 10;
    const qreal mid = (top + r.bottom() - 4) / 2;
    const qreal amplitude = (r.bottom() - 4 - top) / 2;
    for (qreal x = r.left() + 12; x <= r.right() - 12; x += 2) {
        const QPointF pt(x, mid - amplitude * std::sin((x - r.left()) / r.width() * 4 * M_PI));
        if (wave.elementCount() == 0)
            wave.moveTo(pt);
        else
            wave.lineTo(pt);
    }
    p.setPen(roundPen(watermark, 3));
    p.drawPath(wave);
}

// ---- sliders, the delay tile and progress displays
// A slider track along the longer side, centred on the line `across` (pixels from the top or left); the
// selected state is the filled part between the minimum and the handle.
void drawTrack(QPainter &p, const QRectF &r, State state, qreal across)
{
    const bool vertical = r.width() <= r.height();
    const qreal thickness = qMin<qreal>(6, vertical ? r.width() : r.height());
    const QRectF track = vertical ? QRectF(across - thickness / 2, r.top() + 1, thickness, r.height() - 2)
                                  : QRectF(r.left() + 1, across - thickness / 2, r.width() - 2, thickness);
    p.setPen(Qt::NoPen);
    if (state == Sel) {
        QLinearGradient g(track.topLeft(), vertical ? track.topRight() : track.bottomLeft());
        g.setColorAt(0, accent.lighter(115));
        g.setColorAt(1, accentDeep);
        p.setBrush(g);
    } else {
        p.setBrush(QColor("#0e1317"));
    }
    p.drawRoundedRect(track, thickness / 2, thickness / 2);
    if (state != Sel && thickness > 3) {
        p.setPen(QPen(panelLine, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(track.adjusted(0.5, 0.5, -0.5, -0.5), thickness / 2, thickness / 2);
    }
}

// The delay groove: the handle (19 wide from x = 3) runs on a line at x = 12.
void drawDelayGroove(QPainter &p, const QRectF &r, State state)
{
    drawTrack(p, r, state, 12.5);
}

void drawCentredGroove(QPainter &p, const QRectF &r, State state)
{
    const bool vertical = r.width() <= r.height();
    drawTrack(p, r, state, vertical ? r.center().x() : r.center().y());
}

// The master volume groove: a panel behind the track, which runs on the handle's centre line (y = 3 + 10).
void drawVolumeGroove(QPainter &p, const QRectF &r, State state)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor("#171d23"));
    p.drawRoundedRect(r, 3, 3);
    drawTrack(p, r.adjusted(3, 0, -5, 0), state, 13);
}

void drawThumb(QPainter &p, const QRectF &r, State)
{
    const QRectF body = r.adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = qMin(body.width(), body.height()) / 4;
    QLinearGradient face(body.topLeft(), body.bottomLeft());
    face.setColorAt(0, QColor("#f2f6fa"));
    face.setColorAt(1, QColor("#b8c4cf"));
    p.setPen(r.width() > 4 ? QPen(accent, 1) : Qt::NoPen);
    p.setBrush(face);
    p.drawRoundedRect(body, radius, radius);
    if (r.width() > 8) {
        p.setPen(QPen(accentDeep, 1));
        p.drawLine(QPointF(body.left() + 3, body.center().y()), QPointF(body.right() - 3, body.center().y()));
    }
}

// The delay read-out tile: a name band over two value rows (values from x = 8, units from x = 48).
void drawDelayTile(QPainter &p, const QRectF &r, State)
{
    const QRectF body = r.adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient g(body.topLeft(), body.bottomLeft());
    g.setColorAt(0, QColor("#24303b"));
    g.setColorAt(1, panelDark);
    p.setPen(QPen(panelLine, 1));
    p.setBrush(g);
    p.drawRoundedRect(body, 4, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(accentDeep);
    p.drawRoundedRect(QRectF(r.left() + 2, r.top() + 2, r.width() - 4, 28), 3, 3);
    p.fillRect(QRectF(r.left() + 6, r.top() + 57, r.width() - 12, 1), panelLine);
}

// The round display: a ring around a dark centre that holds the caption. The front image is the filled
// ring; the sector cut from it is drawn over the background.
void drawProgressRing(QPainter &p, const QRectF &r, State state)
{
    const QRectF outer = r.adjusted(2, 2, -2, -2);
    const QRectF inner = r.adjusted(24, 24, -24, -24);
    QPainterPath ring;
    ring.addEllipse(outer);
    ring.addEllipse(inner);
    p.setPen(Qt::NoPen);
    if (state == Sel) {
        QLinearGradient g(outer.topLeft(), outer.bottomRight());
        g.setColorAt(0, QColor("#7cc4ff"));
        g.setColorAt(1, accentDeep);
        p.setBrush(g);
    } else {
        p.setBrush(QColor("#26303a"));
    }
    p.drawPath(ring);
    p.setBrush(QColor(20, 26, 31, 230));
    p.drawEllipse(inner);
}

void drawProgressBar(QPainter &p, const QRectF &r, State state)
{
    p.setPen(Qt::NoPen);
    p.setBrush(state == Sel ? accent : QColor("#26303a"));
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
}

// ---- speaker places of the speaker map; the six states of each place as the mute button takes them
template <SpeakerFacing facing, SpeakerKind kind, bool muted>
void drawSpeaker(QPainter &p, const QRectF &r, State state)
{
    const Look look = lookOf(state);
    drawSpeakerPlace(p, r, facing, kind, {look.fill, look.outline, look.mark}, muted);
}

// ---- file menu icons: an open folder and a disk
void drawOpenIcon(QPainter &p, const QRectF &r, State)
{
    const QRectF b = r.adjusted(1.5, 3.5, -1.5, -2.5);
    p.setPen(roundPen(accent, 1.2));
    p.setBrush(QColor("#27313b"));
    QPainterPath folder;
    folder.moveTo(b.left(), b.bottom());
    folder.lineTo(b.left(), b.top());
    folder.lineTo(b.left() + b.width() * 0.4, b.top());
    folder.lineTo(b.left() + b.width() * 0.5, b.top() + 2);
    folder.lineTo(b.right(), b.top() + 2);
    folder.lineTo(b.right(), b.bottom());
    folder.closeSubpath();
    p.drawPath(folder);
    p.setBrush(accent);
    p.drawRect(QRectF(b.left(), b.top() + 5, b.width(), b.height() - 5));
}

void drawSaveIcon(QPainter &p, const QRectF &r, State)
{
    const QRectF b = r.adjusted(2.5, 2.5, -2.5, -2.5);
    p.setPen(roundPen(accent, 1.2));
    p.setBrush(QColor("#27313b"));
    p.drawRoundedRect(b, 1.5, 1.5);
    p.setBrush(accent);
    p.drawRect(QRectF(b.left() + b.width() * 0.25, b.top(), b.width() * 0.5, b.height() * 0.35));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(b.left() + b.width() * 0.2, b.top() + b.height() * 0.6, b.width() * 0.6, b.height() * 0.4));
}

// clang-format off
#define SPEAKER_PLACE(name, width, height, facing, kind)                                                               \
    {name "_Normal", width, height, drawSpeaker<facing, kind, false>, Normal},                                         \
    {name "_Focus", width, height, drawSpeaker<facing, kind, false>, Focus},                                           \
    {name "_Sel", width, height, drawSpeaker<facing, kind, false>, Sel},                                               \
    {name "_Normal_Mute", width, height, drawSpeaker<facing, kind, true>, Normal},                                     \
    {name "_Focus_Mute", width, height, drawSpeaker<facing, kind, true>, Focus},                                       \
    {name "_Sel_Mute", width, height, drawSpeaker<facing, kind, true>, Sel}
// clang-format on

// ---- crossover editor
// The on/off switch of a crossover filter: a lit dot while the filter works, a dark one while it is off.
void drawFilterSwitch(QPainter &p, const QRectF &r, State state)
{
    const QRectF disc = r.adjusted(1, 1, -1, -1);
    const bool off = state == Sel;
    p.setPen(QPen(off ? QColor("#435a6a") : accent, 1.2));
    p.setBrush(off ? QColor("#1b2229") : accentDeep);
    p.drawEllipse(disc);
    if (!off) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(disc.center(), 1.6, 1.6);
    }
}

// The group titles' filter glyphs: a response rising to its pass band (high-pass) or falling from it.
void drawPassCurve(QPainter &p, const QRectF &r, bool highPass)
{
    const qreal top = r.top() + 3;
    const qreal bottom = r.bottom() - 2;
    QPainterPath curve;
    if (highPass) {
        curve.moveTo(r.left() + 1, bottom);
        curve.cubicTo(QPointF(r.left() + 7, bottom), QPointF(r.left() + 7, top), QPointF(r.left() + 11, top));
        curve.lineTo(r.right() - 1, top);
    } else {
        curve.moveTo(r.left() + 1, top);
        curve.lineTo(r.right() - 11, top);
        curve.cubicTo(QPointF(r.right() - 7, top), QPointF(r.right() - 7, bottom), QPointF(r.right() - 1, bottom));
    }
    p.setPen(roundPen(accent, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(curve);
}

void drawHighPassGlyph(QPainter &p, const QRectF &r, State)
{
    drawPassCurve(p, r, true);
}

void drawLowPassGlyph(QPainter &p, const QRectF &r, State)
{
    drawPassCurve(p, r, false);
}

// ---- the skin tables
const std::vector<SkinImage> defaultSkin = {
    {"Public/Start_Pic", 720, 450, drawSplash, Normal},
    {"Public/MsgCLose", 16, 16, drawCloseCross, Normal},
    {"Public/MsgCLose_H", 16, 16, drawCloseCross, Focus},
    {"Public/QMenu_right_arrow", 8, 12, drawMenuArrow, Normal},
    {"Public/CPF_Del", 20, 20, drawCloseCross, Normal},
    {"Public/CPF_Del_H", 20, 20, drawCloseCross, Focus},
    {"MsgBox/MsgBox_BG", 318, 204, drawMessageBackground, Normal},
    {"MsgBox/Info_ico", 48, 48, drawInfoIcon, Normal},
    {"MsgBox/Error_ico", 48, 48, drawErrorIcon, Normal},
    {"MsgBox/Warn_ico", 48, 48, drawWarnIcon, Normal},
    {"MsgBox/Upgrade_fail", 48, 48, drawUpgradeFailIcon, Normal},
    {"MsgBox/Upgrade_success", 48, 48, drawUpgradeSuccessIcon, Normal},
    {"MsgBox/CloseUSB", 48, 48, drawUsbOffIcon, Normal},
    {"MsgBox/Lock", 48, 48, drawLockIcon, Normal},
    {"Face/About_BG", 368, 240, drawAboutBackground, Normal},
    // file menu
    {"Menu_ico/open_ico", 16, 16, drawOpenIcon, Normal},
    {"Menu_ico/savesignal_ico", 16, 16, drawSaveIcon, Normal},
    // choice boxes of the dialogs
    {"AudioMix/Check_Normal", 17, 17, drawCheckBox, Normal},
    {"AudioMix/Check_Sel", 17, 17, drawCheckBox, Sel},
    {"Output/logo", 440, 96, drawGraphLogo, Normal},
    // sliders, the delay tile and progress displays
    {"Delay_Uint/Delay_SL_Normal", 26, 151, drawDelayGroove, Normal},
    {"Delay_Uint/Delay_SL_Focus", 26, 151, drawDelayGroove, Sel},
    {"Delay_Uint/Delay_Thumb", 19, 20, drawThumb, Normal},
    {"Delay_Uint/DelayOFF_SL_Normal", 154, 20, drawCentredGroove, Normal},
    {"Delay_Uint/DelayOFF_SL_Focus", 154, 20, drawCentredGroove, Sel},
    {"Delay_Uint/OFF_Thumb", 11, 20, drawThumb, Normal},
    {"Output/MainVol_Back", 236, 30, drawVolumeGroove, Normal},
    {"Output/MainVol_Back2", 236, 30, drawVolumeGroove, Sel},
    {"Output/Out_Gain_Thumb", 11, 20, drawThumb, Normal},
    {"MixInput/Channel_Normal", 39, 6, drawCentredGroove, Normal},
    {"MixInput/Channel_ACT", 39, 6, drawCentredGroove, Sel},
    {"MixInput/Thumb", 3, 6, drawThumb, Normal},
    {"Sound/DelayAllUint", 80, 86, drawDelayTile, Normal},
    {"Processbar/progress_back", 200, 200, drawProgressRing, Normal},
    {"Processbar/progress_front", 200, 200, drawProgressRing, Sel},
    {"Processbar/radius_back", 200, 12, drawProgressBar, Normal},
    {"Processbar/radius_front", 200, 12, drawProgressBar, Sel},
    // speaker places: sides 48 x 41, centre 41 x 48, subwoofers 48 x 52
    SPEAKER_PLACE("Sound/Left/L_Hight", 48, 41, SpeakerFacing::Right, SpeakerKind::Tweeter),
    SPEAKER_PLACE("Sound/Left/L_Gen", 48, 41, SpeakerFacing::Right, SpeakerKind::Mid),
    SPEAKER_PLACE("Sound/Right/R_Hight", 48, 41, SpeakerFacing::Left, SpeakerKind::Tweeter),
    SPEAKER_PLACE("Sound/Right/R_Gen", 48, 41, SpeakerFacing::Left, SpeakerKind::Mid),
    SPEAKER_PLACE("Sound/Center/C_Hight", 41, 48, SpeakerFacing::Down, SpeakerKind::Tweeter),
    SPEAKER_PLACE("Sound/Center/C_Gen", 41, 48, SpeakerFacing::Down, SpeakerKind::Mid),
    SPEAKER_PLACE("Sound/Center/RC_Gen", 41, 48, SpeakerFacing::Up, SpeakerKind::Mid),
    SPEAKER_PLACE("Sound/Center/R_Hight", 41, 48, SpeakerFacing::Up, SpeakerKind::Tweeter),
    SPEAKER_PLACE("Sound/Pass/L_Pass", 48, 52, SpeakerFacing::Right, SpeakerKind::SubLeft),
    SPEAKER_PLACE("Sound/Pass/R_Pass", 48, 52, SpeakerFacing::Right, SpeakerKind::SubRight),
    SPEAKER_PLACE("Sound/Pass/Pass", 48, 52, SpeakerFacing::Right, SpeakerKind::Sub),
    // crossover editor switches and group titles
    {"Public/EQ/HLPFreq_Open", 13, 13, drawFilterSwitch, Normal},
    {"Public/EQ/HLPFreq_Close", 13, 13, drawFilterSwitch, Sel},
    {"HLP/HiHLP", 20, 14, drawHighPassGlyph, Normal},
    {"HLP/LoHLP", 20, 14, drawLowPassGlyph, Normal},
};

const std::vector<SkinImage> kvSkin = {
    {"Lager_Button_Normal", 120, 36, drawButtonFace, Normal},
    {"Lager_Button_Focus", 120, 36, drawButtonFace, Focus},
    {"Lager_Button_Sel", 120, 36, drawButtonFace, Sel},
    {"Output/logo", 440, 96, drawGraphLogo, Normal},
};

struct Skin {
    const char *folder;
    const std::vector<SkinImage> &images;
};

const Skin skins[] = {{"Default", defaultSkin}, {"KV", kvSkin}};

template <typename Image> bool paint(const Image &image, const QString &path)
{
    QImage canvas(image.width, image.height, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    image.draw(p, QRectF(0, 0, image.width, image.height), image.state);
    p.end();
    return QDir().mkpath(QFileInfo(path).path()) && canvas.save(path, "PNG");
}

template <typename Image>
bool paintAll(const char *folder, const std::vector<Image> &images, const QString &out, QStringList &entries)
{
    for (const Image &image : images) {
        const QString entry = QStringLiteral("Theme/%1/%2.png").arg(QLatin1String(folder), QLatin1String(image.name));
        if (!paint(image, out + QLatin1Char('/') + entry)) {
            std::fprintf(stderr, "skinpainter: cannot write %s\n", qPrintable(entry));
            return false;
        }
        entries << entry;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QStringList entries;
    for (const Skin &skin : skins) {
        if (!paintAll(skin.folder, skin.images, out, entries))
            return 1;
    }
    if (!paintAll("Default", mainWindowArt(), out, entries))
        return 1;
    if (!paintAll("Default", dialogArt(), out, entries))
        return 1;
    if (!paintAll("Default", menuIcons(), out, entries))
        return 1;
    if (!paintAll("Default", channelSettingsArt(), out, entries))
        return 1;
    if (!paintAll("Default", mixInputArt(), out, entries))
        return 1;
    if (!paintAll("Default", upgradeArt(), out, entries))
        return 1;

    QSaveFile qrc(out + QStringLiteral("/skin.qrc"));
    if (!qrc.open(QIODevice::WriteOnly | QIODevice::Text)) {
        std::fprintf(stderr, "skinpainter: cannot write skin.qrc\n");
        return 1;
    }
    QTextStream ts(&qrc);
    ts << "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/\">\n";
    for (const QString &entry : entries)
        ts << "    <file>" << entry << "</file>\n";
    ts << "</qresource>\n</RCC>\n";
    ts.flush();
    return qrc.commit() ? 0 : 1;
}
