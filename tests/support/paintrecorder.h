#pragma once

// What a widget paints, read from its paint calls rather than from its state: the texts, pictures and shapes it
// draws, each with the widget that drew it and where. A widget that holds the right value but paints another, or
// paints none, shows here as it shows to the user. No pixel is compared, so it holds on every machine.

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QRectF>
#include <QString>

class QWidget;

struct PaintedItem {
    enum Kind { Text, Picture, Shape };
    Kind kind = Shape;
    const QWidget *widget = nullptr; // the widget whose paint event drew it
    QString text;                    // a text
    QPixmap picture;                 // a picture (images arrive converted)
    QRectF rect;                     // where, in the painting widget's coordinates: a text's box
    QPointF baseline;                // a text's start on its baseline
    QColor pen;
    QColor brush; // invalid without a brush
};

// Renders the widget with its visible children and returns what was painted, in painting order.
QList<PaintedItem> paintedItems(QWidget *widget);

// The items of one kind that one widget itself painted, in painting order.
QList<PaintedItem> paintedBy(const QList<PaintedItem> &items, const QWidget *widget, PaintedItem::Kind kind);
QStringList paintedTexts(const QList<PaintedItem> &items, const QWidget *widget);
