/*
 * Shows one output's delay from stored text: refresh turns the delay of route into a value, a unit
 * and the unit's width, and paintEvent draws them over the styled button. Nothing here notices a
 * changed delay, route or display unit, so whoever changes one must call refresh afterwards.
 */
#include "delaybutton.h"

#include "deviceimage.h"
#include "valuecodes.h"

#include <QPainter>

DelayButton::DelayButton(QWidget *parent) : QPushButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    // route is still 0 here, so the button shows output 0 until its owner sets route and
    // refreshes.
    refresh();
    // Reached only when a form switches the context-menu policy to custom.
    connect(this, &QWidget::customContextMenuRequested, this, &DelayButton::CustomRightButtonClicked);
}

void DelayButton::refresh()
{
    switch (delayUnit) {
    case 4:
        valueText = QString::number(delayInUnit(route, 4), 'f', 3);
        unitText = QStringLiteral("ms");
        unitWidth = 13;
        break;
    case 5:
        valueText = QString::number(delayInUnit(route, 5), 'g', 6);
        unitText = QStringLiteral("cm");
        unitWidth = 13;
        break;
    case 6:
        valueText = QString::number(delayInUnit(route, 6), 'g', 6);
        unitText = QStringLiteral("inch");
        unitWidth = 20;
        break;
    // An unknown unit keeps the texts of the last known one.
    default:
        break;
    }
    update();
}

void DelayButton::CustomRightButtonClicked(QPoint mPos)
{
    // The request's position is local to the button; listeners get screen coordinates.
    emit rightButtonClicked(mapToGlobal(mPos));
}

void DelayButton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    const int w = width();
    const int h = height();
    QPainter painter(this);
    painter.setPen(QColor(hover ? "#3599ff" : "#485e6e"));
    painter.setBrush(QColor("#1e252d"));
    // The outline falls one pixel beyond the rectangle's own size: at width 60 the rectangle is 59
    // wide and its right edge lands on column 59, the last one.
    painter.drawRect(QRect(QPoint(0, 0), QPoint(w - 2, h - 2)));

    QFont font = painter.font();
    font.setPixelSize(10);
    painter.setFont(font);
    // A locked unit hides its settings, the delay included.
    painter.setPen(QColor(isEnabled() ? "#cdd6e1" : "#5c6c7b"));
    // The value is centred in what the unit leaves free: at width 60 with a 13 pixel unit, columns
    // 0 to 45.
    painter.drawText(QRect(0, 0, w - unitWidth - 1, h), Qt::AlignCenter,
                     unitLocked ? QStringLiteral("0.000") : valueText);
    painter.setPen(QColor("#5f707f"));
    if (unitLocked)
        painter.drawText(QRect(w - 16, 0, 13, h), Qt::AlignCenter, QStringLiteral("ms"));
    else
        painter.drawText(QRect(w - unitWidth - 3, 0, unitWidth, h), Qt::AlignCenter, unitText);
}

void DelayButton::enterEvent(QEvent *event)
{
    QPushButton::enterEvent(event);
    if (isEnabled())
        hover = true;
    update();
}

void DelayButton::leaveEvent(QEvent *event)
{
    QPushButton::leaveEvent(event);
    hover = false;
    update();
}
