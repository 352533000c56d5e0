/*
 * Paints the pictures of one dialog from plain QPainter shapes and lists them in a table. A row
 * joins a picture's name and pixel size to a painter function and the state it is drawn in, so one
 * function can serve several looks. channelSettingsArt() only hands out the table; whoever walks
 * it supplies the painter and the rectangle. The painters keep no state between calls, but they
 * leave their pen and brush set on the painter they are given.
 */
#include "channelsettingsart.h"
#include "paintkit.h"

#include <QLinearGradient>
#include <QPainterPath>

namespace
{
// The states are compared by value in drawKey(); painters with a single look ignore the argument,
// which they take only to fit the table.
enum { Normal, Focus, Sel };

const QColor accent("#3aa3f5");
const QColor panelLine("#3b4855");

// The car seen from above, between the two columns of side speakers; the tiles' strip below it.
void drawCar(QPainter &p, const QRectF &r)
{
    // Centred in the 840-pixel picture: 205 + 430 + 205. It ends at y 580, 12 pixels above the
    // tiles' strip.
    const QRectF body(r.left() + 205, r.top() + 40, 430, 540);
    QLinearGradient paint(body.topLeft(), body.topRight());
    paint.setColorAt(0, QColor("#1d2731"));
    paint.setColorAt(0.5, QColor("#27343f"));
    paint.setColorAt(1, QColor("#1d2731"));
    p.setPen(QPen(QColor("#3e5366"), 2));
    p.setBrush(paint);
    p.drawRoundedRect(body, 90, 70);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor("#141b21"));
    p.drawRoundedRect(QRectF(body.left() + 40, body.top() + 120, body.width() - 80, 70), 18, 18);
    p.drawRoundedRect(QRectF(body.left() + 50, body.bottom() - 130, body.width() - 100, 50), 14, 14);
    p.setBrush(QColor("#1a232c"));
    p.drawRoundedRect(QRectF(body.left() + 45, body.top() + 200, body.width() - 90, 200), 10, 10);
    p.setBrush(QColor("#3e5366"));
    // Four bars, 16 pixels wide, that stick out 10 pixels on either side of the body: from left -
    // 10, and from right - 6 to right + 10.
    for (qreal y : {body.top() + 90, body.bottom() - 170})
        for (qreal x : {body.left() - 10, body.right() - 6})
            p.drawRoundedRect(QRectF(x, y, 16, 70), 5, 5);
}

void drawDelayDialogBackground(QPainter &p, const QRectF &r, int)
{
    drawDialogBody(p, r, 24);
    drawCar(p, r);
    // The strip is inset by a pixel at the sides and ends one short of the bottom (592 + 693 - 592
    // = 693 of 694), which leaves room for the outline drawn last.
    p.fillRect(QRectF(r.left() + 1, r.top() + 592, r.width() - 2, r.height() - 593), QColor("#11161a"));
    p.fillRect(QRectF(r.left() + 1, r.top() + 592, r.width() - 2, 1), panelLine);
    p.setPen(QPen(QColor("#4b5864"), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
}

// A small flat key; the selected one in the accent's dark shade with a bright outline.
void drawKey(QPainter &p, const QRectF &face, int state)
{
    // Focus changes the fill slightly and shares the accent outline with Sel, so the fill alone
    // tells those two apart.
    const QColor fill = state == Sel ? QColor("#12416a") : (state == Focus ? QColor("#2e3a46") : QColor("#222b33"));
    const QColor outline = state == Normal ? QColor("#3b4855") : accent;
    p.setPen(QPen(outline, 1));
    p.setBrush(fill);
    p.drawRoundedRect(face.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
}

void drawTileKey(QPainter &p, const QRectF &r, int state)
{
    drawKey(p, r, state);
}

// The delay-group panel is narrower than its buttons: the face stays within the panel's 71 visible pixels.
void drawGroupKey(QPainter &p, const QRectF &r, int state)
{
    drawKey(p, r, state);
}

void drawGroupPanel(QPainter &p, const QRectF &r, int)
{
    p.setPen(QPen(panelLine, 1));
    // The fill has an alpha of 220 out of 255, so the dialog shows faintly through the panel.
    p.setBrush(QColor(20, 26, 31, 220));
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    p.fillRect(QRectF(r.left() + 6, r.top() + 27, r.width() - 12, 1), panelLine);
}

void drawComboArrow(QPainter &p, const QRectF &r, int)
{
    p.setPen(roundPen(QColor("#cbd2db"), 1.5));
    // In the 10 by 6 picture the points are (1, 1), (5, 5) and (9, 1), a downward chevron.
    p.drawPolyline(QPolygonF({QPointF(r.left() + 1, r.top() + 1), QPointF(r.center().x(), r.bottom() - 1),
                              QPointF(r.right() - 1, r.top() + 1)}));
}
} // namespace

const std::vector<ArtImage> &channelSettingsArt()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<ArtImage> images = {
        {"Sound/DelayDlg_BG", 840, 694, drawDelayDialogBackground, Normal},
        {"Sound/Delay_Uint_ico", 10, 6, drawComboArrow, Normal},
        {"Public/Mini_Normal", 16, 16, drawMinimiseBar, Normal},
        {"Public/Mini_Focus", 16, 16, drawMinimiseBar, Focus},
        {"Button/CH_GP_Normal", 42, 18, drawTileKey, Normal},
        {"Button/CH_GP_Focus", 42, 18, drawTileKey, Focus},
        {"Button/CH_GP_Sel", 42, 18, drawTileKey, Sel},
        {"Delay_Uint/Delay_BTN_Normal", 75, 23, drawGroupKey, Normal},
        {"Delay_Uint/Delay_BTN_Sel", 75, 23, drawGroupKey, Sel},
        {"Delay_Uint/SetDelay_BK", 96, 172, drawGroupPanel, Normal},
    };
    return images;
}
