/*
 * Paints from its own maximum and current value, and sends the percentage text from the paint
 * itself, so listeners hear of a new value only once it is drawn.
 */
#include "radiusprogressbar.h"

#include "skinfolders.h"
#include "skinpixmap.h"

#include <QPainter>

RadiusProgressBar::RadiusProgressBar(QWidget *parent) : QProgressBar(parent)
{
    setMinimum(0);
}

void RadiusProgressBar::setMaxValue(int max)
{
    maximumValue = max;
    percentPerUnit = max > 0 ? 100.0 / max : 0;
    setMaximum(max);
}

void RadiusProgressBar::setCurrentValue(int value)
{
    currentValue = value;
    update();
}

void RadiusProgressBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(rect(), skinPixmap(skinRoot + QStringLiteral("Processbar/radius_back")));

    // Without a maximum there is no proportion to show; only the background is drawn.
    const int fill = maximumValue > 0 ? int(qint64(width()) * currentValue / maximumValue) : 0;
    if (fill > 0) {
        // Used as both target and source, so the front image is cut, not squeezed: 50 of 200 on a
        // 300 pixel bar shows its left 75 pixels.
        const QRect part(0, 0, fill, height());
        painter.drawPixmap(part, skinPixmap(skinRoot + QStringLiteral("Processbar/radius_front")), part);
    }

    emit showCurPos(QStringLiteral("%1%").arg(currentValue * percentPerUnit, 0, 'f', 2));
}
