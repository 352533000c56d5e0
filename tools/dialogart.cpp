#include "dialogart.h"
#include "paintkit.h"

#include <QPainterPath>

namespace
{
enum { Normal, Focus };

const QColor accent("#3aa3f5");

void drawDialogBackground(QPainter &p, const QRectF &r, int)
{
    drawDialogBody(p, r, 24);
}

// The source strip of the main window: a flat band with a faint divider after the link button.
void drawSourceStrip(QPainter &p, const QRectF &r, int)
{
    p.fillRect(r, QColor("#171d23"));
    p.fillRect(QRectF(r.left() + 52, r.top() + 10, 1, r.height() - 20), QColor("#26303a"));
}

// ---- stored presets, preset name, password lock, power-off delay
enum { Sel = 2 };

// A preset button's face: dark with a faint outline, outlined in blue under the pointer, filled blue when
// the preset is the current one (its text is white then).
void drawPresetFace(QPainter &p, const QRectF &r, int state)
{
    const QRectF face = r.adjusted(1, 1, -1, -1);
    p.setPen(QPen(state == Normal ? QColor("#3a4753") : accent, 1));
    p.setBrush(state == Sel ? QColor("#1d5f96") : QColor("#1d252d"));
    p.drawRoundedRect(face, 4, 4);
}

// Recall: an arrow down into a tray; save: an arrow up out of it.
void drawPresetIcon(QPainter &p, const QRectF &r, bool down)
{
    p.setPen(roundPen(QColor("#d1d8df"), 1.5));
    p.setBrush(Qt::NoBrush);
    const qreal cx = r.center().x();
    QPainterPath tray;
    tray.moveTo(r.left() + 2, r.top() + 10);
    tray.lineTo(r.left() + 2, r.bottom() - 2);
    tray.lineTo(r.right() - 2, r.bottom() - 2);
    tray.lineTo(r.right() - 2, r.top() + 10);
    p.drawPath(tray);
    const qreal tip = down ? r.top() + 10 : r.top() + 2;
    const qreal tail = down ? r.top() + 2 : r.top() + 10;
    const qreal barb = down ? -3.5 : 3.5;
    p.drawLine(QPointF(cx, tail), QPointF(cx, tip));
    p.drawLine(QPointF(cx - 3.5, tip + barb), QPointF(cx, tip));
    p.drawLine(QPointF(cx + 3.5, tip + barb), QPointF(cx, tip));
}

void drawRecallIcon(QPainter &p, const QRectF &r, int)
{
    drawPresetIcon(p, r, true);
}

void drawSaveIcon(QPainter &p, const QRectF &r, int)
{
    drawPresetIcon(p, r, false);
}
} // namespace

const std::vector<ArtImage> &dialogArt()
{
    static const std::vector<ArtImage> images = {
        {"AudioMix/InputSource_BG", 641, 56, drawSourceStrip, Normal},
        {"AudioMix/AudioSet_BG", 316, 225, drawDialogBackground, Normal},
        {"AudioMix/Audio_Mix_BG", 316, 309, drawDialogBackground, Normal},
        {"Public/MsgMin", 16, 16, drawMinimiseBar, Normal},
        {"Public/MsgMin_H", 16, 16, drawMinimiseBar, Focus},
        // stored presets, preset name, password lock, power-off delay
        {"MCUPreset/MCUPreset_BG", 368, 216, drawDialogBackground, Normal},
        {"MCUPreset/SaveDlg", 328, 220, drawDialogBackground, Normal},
        {"MCUPreset/ReadPreset_ICO", 16, 16, drawRecallIcon, Normal},
        {"MCUPreset/WritePreset_ICO", 16, 16, drawSaveIcon, Normal},
        {"Button/PG_BG_Normal", 110, 38, drawPresetFace, Normal},
        {"Button/PG_BG_Focus", 110, 38, drawPresetFace, Focus},
        {"Button/PG_BG_Sel", 110, 38, drawPresetFace, Sel},
        {"Public/Encry_BG", 318, 204, drawDialogBackground, Normal},
        {"Public/Adv_BG", 280, 188, drawDialogBackground, Normal},
    };
    return images;
}
