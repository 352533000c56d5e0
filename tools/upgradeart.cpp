#include "upgradeart.h"
#include "paintkit.h"

#include <QLinearGradient>
#include <QPainterPath>

namespace
{
enum { Normal, Focus };

const QColor accent("#3aa3f5");
const QColor ink("#e6edf3");
const QColor panelLine("#3b4855");

// A dark body under a 24-pixel title band (the drag strip) with a thin accent line, and a darker strip
// behind the button row.
void drawChooseBackground(QPainter &p, const QRectF &r, int)
{
    drawDialogBody(p, r, 24);
    p.fillRect(QRectF(r.left() + 1, r.bottom() - 58, r.width() - 2, 57), QColor(0, 0, 0, 40));
    p.fillRect(QRectF(r.left() + 1, r.bottom() - 58, r.width() - 2, 1), QColor("#26303a"));
    p.setPen(QPen(panelLine, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
}

// A chip with its pins and an arrow rising out of it: new firmware going into the unit.
void drawChipWithArrow(QPainter &p, const QRectF &r, qreal scale)
{
    const QRectF chip(r.center().x() - 26 * scale, r.bottom() - 40 * scale, 52 * scale, 34 * scale);
    p.setPen(roundPen(accent, 2 * scale));
    for (int i = 1; i <= 4; ++i) {
        const qreal x = chip.left() + chip.width() * i / 5.0;
        p.drawLine(QPointF(x, chip.bottom()), QPointF(x, chip.bottom() + 5 * scale));
    }
    p.setPen(QPen(accent, 2 * scale));
    p.setBrush(QColor("#1f3447"));
    p.drawRoundedRect(chip, 4 * scale, 4 * scale);
    const qreal x = chip.center().x();
    p.setPen(roundPen(ink, 5 * scale));
    p.drawLine(QPointF(x, chip.center().y() + 6 * scale), QPointF(x, r.top() + 8 * scale));
    p.drawPolyline(QPolygonF({QPointF(x - 13 * scale, r.top() + 21 * scale), QPointF(x, r.top() + 8 * scale),
                              QPointF(x + 13 * scale, r.top() + 21 * scale)}));
}

void drawUpgradeIcon(QPainter &p, const QRectF &r, int)
{
    drawChipWithArrow(p, r.adjusted(10, 2, -10, -2), 1.0);
}

// The file-name field: a dark well with a thin outline.
void drawFileField(QPainter &p, const QRectF &r, int)
{
    p.setPen(QPen(QColor("#445663"), 1));
    p.setBrush(QColor("#242d33"));
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
}

// An open folder; blue under the cursor.
void drawChooseFileButton(QPainter &p, const QRectF &r, int state)
{
    const QColor face = state == Focus ? accent : QColor("#8a96a3");
    p.setPen(QPen(panelLine, 1));
    p.setBrush(QColor(state == Focus ? "#1f3447" : "#242d33"));
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    QPainterPath back;
    back.moveTo(r.left() + 6, r.bottom() - 7);
    back.lineTo(r.left() + 6, r.top() + 8);
    back.lineTo(r.left() + 11, r.top() + 8);
    back.lineTo(r.left() + 13, r.top() + 10);
    back.lineTo(r.right() - 7, r.top() + 10);
    back.lineTo(r.right() - 7, r.top() + 13);
    p.setPen(roundPen(face, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(back);
    QPainterPath front;
    front.moveTo(r.left() + 6, r.bottom() - 7);
    front.lineTo(r.left() + 9, r.top() + 13);
    front.lineTo(r.right() - 4, r.top() + 13);
    front.lineTo(r.right() - 7, r.bottom() - 7);
    front.closeSubpath();
    p.setBrush(face);
    p.drawPath(front);
}

// The progress window: the rising chip on a dark panel, then a light band under it for the bar and the
// black status text.
void drawProgressBackground(QPainter &p, const QRectF &r, int)
{
    const QRectF frame = r.adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath outline;
    outline.addRoundedRect(frame, 6, 6);
    QLinearGradient body(r.topLeft(), r.bottomLeft());
    body.setColorAt(0, QColor("#1c232a"));
    body.setColorAt(1, QColor("#141a1f"));
    p.fillPath(outline, body);
    p.save();
    p.setClipPath(outline);
    p.fillRect(QRectF(r.left(), r.top() + 160, r.width(), r.height() - 160), QColor("#e9eef2"));
    p.fillRect(QRectF(r.left(), r.top() + 160, r.width(), 1), accent);
    p.restore();
    p.setPen(QPen(panelLine, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(outline);
    drawChipWithArrow(p, QRectF(r.center().x() - 50, r.top() + 30, 100, 110), 1.4);
}
} // namespace

const std::vector<ArtImage> &upgradeArt()
{
    static const std::vector<ArtImage> images = {
        {"Upgrade/Choose_BG", 368, 240, drawChooseBackground, Normal},
        {"Upgrade/Upgrade_ico", 101, 81, drawUpgradeIcon, Normal},
        {"Upgrade/Upgrade_edit", 205, 27, drawFileField, Normal},
        {"Upgrade/Btn_ChooseFile_Normal", 27, 27, drawChooseFileButton, Normal},
        {"Upgrade/Btn_ChooseFile_Focus", 27, 27, drawChooseFileButton, Focus},
        {"Upgrade/Upgradeing_BG", 330, 228, drawProgressBackground, Normal},
    };
    return images;
}
