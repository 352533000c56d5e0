/*
 * Fills the widget's rectangle with a green ellipse, round only when the widget is square.
 */
#include "signalwidget.h"

#include <QPainter>

SignalWidget::SignalWidget(QWidget *parent) : PulsingWidget(160, parent) {}

void SignalWidget::paintShape(QPainter &painter)
{
    painter.setBrush(QColor("#05ff01"));
    painter.drawEllipse(rect());
}
