#include "dialogart.h"

#include <QLinearGradient>

namespace
{
enum { Normal, Focus };

const QColor accent("#3aa3f5");
const QColor mutedInk("#8a96a3");

QPen roundPen(const QColor &colour, qreal width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A dark body under a 24-pixel title band (the drag strip) with a thin accent line below it.
void drawDialogBackground(QPainter &p, const QRectF &r, int)
{
    QLinearGradient body(r.topLeft(), r.bottomLeft());
    body.setColorAt(0, QColor("#1c232a"));
    body.setColorAt(1, QColor("#141a1f"));
    p.fillRect(r, body);
    const QRectF title(r.left(), r.top(), r.width(), 24);
    QLinearGradient band(title.topLeft(), title.bottomLeft());
    band.setColorAt(0, QColor("#232c35"));
    band.setColorAt(1, QColor("#141a1f"));
    p.fillRect(title, band);
    p.fillRect(QRectF(r.left(), title.bottom(), r.width(), 1), accent);
}

// The source strip of the main window: a flat band with a faint divider after the link button.
void drawSourceStrip(QPainter &p, const QRectF &r, int)
{
    p.fillRect(r, QColor("#171d23"));
    p.fillRect(QRectF(r.left() + 52, r.top() + 10, 1, r.height() - 20), QColor("#26303a"));
}

void drawMinimiseBar(QPainter &p, const QRectF &r, int state)
{
    if (state == Focus) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor("#2e3a46"));
        p.drawEllipse(r.adjusted(1, 1, -1, -1));
    }
    p.setPen(roundPen(state == Focus ? Qt::white : mutedInk, 1.8));
    const qreal y = r.center().y() + 0.5;
    p.drawLine(QPointF(r.left() + r.width() * 0.3, y), QPointF(r.right() - r.width() * 0.3, y));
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
    };
    return images;
}
