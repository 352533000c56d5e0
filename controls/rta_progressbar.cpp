/*
 * Holds two levels, bar and peak, that setValue lifts at once and two timers lower a unit per
 * tick. The levels sink towards 0, not towards the last value, so a steady signal must be set
 * again and again to hold them up.
 */
#include "rta_progressbar.h"

#include <QLinearGradient>
#include <QPainter>
#include <QTimer>

namespace
{
constexpr int peakFallMs = 100;
constexpr int barFallMs = 20;
} // namespace

RTA_ProgressBar::RTA_ProgressBar(QWidget *parent)
    : QWidget(parent), peakTimer(new QTimer(this)), barTimer(new QTimer(this))
{
    peakTimer->setInterval(peakFallMs);
    barTimer->setInterval(barFallMs);
    connect(peakTimer, &QTimer::timeout, this, &RTA_ProgressBar::RTA_Buffer);
    connect(barTimer, &QTimer::timeout, this, &RTA_ProgressBar::RTALine_Buffer);
}

void RTA_ProgressBar::setValue(int v)
{
    value = qMax(qMin(v, maximum), minimum);
    if (barLevel < value) {
        barLevel = value;
        // Restarting the timer gives the new level a full interval before its first fall.
        if (value > 0)
            barTimer->start(barFallMs);
    }
    if (peakLevel < value) {
        peakLevel = value;
        if (value > 0)
            peakTimer->start(peakFallMs);
    }
    update();
}

void RTA_ProgressBar::setRange(int min, int max)
{
    minimum = min;
    maximum = max;
}

// Lowers the peak line; RTALine_Buffer lowers the bar.
void RTA_ProgressBar::RTA_Buffer()
{
    peakLevel = qMax(peakLevel - 1, 0);
    // The timer rests at 0 until setValue lifts the level again.
    if (peakLevel == 0)
        peakTimer->stop();
    update();
}

void RTA_ProgressBar::RTALine_Buffer()
{
    barLevel = qMax(barLevel - 1, 0);
    if (barLevel == 0)
        barTimer->stop();
    update();
}

void RTA_ProgressBar::paintEvent(QPaintEvent *)
{
    // Avoids dividing by zero below.
    if (maximum == 0)
        return;
    const int w = width();
    const int h = height();
    // The scale runs from 0 whatever the minimum: at 120 pixels and a maximum of 60, level 15
    // gives a bar 30 pixels high.
    pixelsPerUnit = double(h) / maximum;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);

    // Fixed to the control, so a low bar shows only the green end.
    QLinearGradient gradient(0, 0, 0, h);
    gradient.setColorAt(0, QColor("#f80000"));
    gradient.setColorAt(0.5, QColor("#f6ff07"));
    gradient.setColorAt(1, QColor("#01ff00"));
    const int barTop = h - int(barLevel * pixelsPerUnit);
    painter.fillRect(QRect(0, barTop, w, h - barTop), gradient);

    const int peakTop = h - int(peakLevel * pixelsPerUnit);
    // At level 0 the line starts just below the widget, so it is not seen.
    painter.fillRect(QRect(0, peakTop, w, 2), QColor("#fff"));
}
