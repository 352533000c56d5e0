#pragma once

// What a widget paints, read from its paint calls rather than from its state: the texts, pictures and shapes it
// draws, each with the widget that drew it and where. A widget that holds the right value but paints another, or
// paints none, shows here as it shows to the user. No pixel is compared, so it holds on every machine.

#include <QColor>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QTextItem>
#include <QTransform>
#include <QWidget>

struct PaintedItem {
    enum Kind { Text, Picture, Shape };
    Kind kind = Shape;
    const QPaintDevice *device = nullptr; // what the painter painted on: the widget whose paint event drew it
    QString text;                         // a text
    QPixmap picture;                      // a picture (images arrive converted)
    QRectF rect;                          // where, in the painter's coordinates (the widget's): a text's box
    QPointF baseline;                     // a text's start on its baseline
    QColor pen;
    QColor brush; // invalid without a brush
};

// A paint device that draws nothing and keeps what is painted on it. Its engine claims every feature, so the
// painter hands texts over as texts and shapes untransformed instead of emulating them.
class PaintRecorder : public QPaintDevice
{
public:
    explicit PaintRecorder(QSize size, int dpi = 96) : deviceSize(size), dpi(dpi), recordingEngine(this) {}

    QList<PaintedItem> items;

    QPaintEngine *paintEngine() const override { return &recordingEngine; }

protected:
    // Each item as it is painted, with the painter's transform to this device.
    virtual void record(const PaintedItem &item, const QTransform &) { items.append(item); }

    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return deviceSize.width();
        case PdmHeight:
            return deviceSize.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return dpi;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        explicit Engine(PaintRecorder *owner) : QPaintEngine(AllFeatures), owner(owner) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &s) override
        {
            if (s.state() & DirtyTransform)
                transform = s.transform();
            if (s.state() & DirtyPen)
                pen = s.pen().style() == Qt::NoPen ? QColor() : s.pen().color();
            if (s.state() & DirtyBrush)
                brush = s.brush().style() == Qt::NoBrush ? QColor() : s.brush().color();
        }
        void drawRects(const QRect *rects, int count) override
        {
            for (int i = 0; i < count; ++i)
                shape(rects[i]);
        }
        void drawRects(const QRectF *rects, int count) override
        {
            for (int i = 0; i < count; ++i)
                shape(rects[i]);
        }
        void drawLines(const QLine *lines, int count) override
        {
            QPolygonF ends;
            for (int i = 0; i < count; ++i)
                ends << lines[i].p1() << lines[i].p2();
            shape(ends.boundingRect());
        }
        void drawLines(const QLineF *lines, int count) override
        {
            QPolygonF ends;
            for (int i = 0; i < count; ++i)
                ends << lines[i].p1() << lines[i].p2();
            shape(ends.boundingRect());
        }
        void drawEllipse(const QRectF &r) override { shape(r); }
        void drawEllipse(const QRect &r) override { shape(r); }
        void drawPath(const QPainterPath &path) override { shape(path.boundingRect()); }
        void drawPoints(const QPointF *, int) override {}
        void drawPoints(const QPoint *, int) override {}
        void drawPolygon(const QPointF *points, int count, PolygonDrawMode) override
        {
            shape(QPolygonF(QVector<QPointF>(points, points + count)).boundingRect());
        }
        void drawPolygon(const QPoint *points, int count, PolygonDrawMode) override
        {
            QPolygonF polygon;
            for (int i = 0; i < count; ++i)
                polygon << points[i];
            shape(polygon.boundingRect());
        }
        void drawPixmap(const QRectF &r, const QPixmap &pm, const QRectF &) override { picture(pm, r); }
        void drawTiledPixmap(const QRectF &r, const QPixmap &pm, const QPointF &) override { picture(pm, r); }
        void drawImage(const QRectF &r, const QImage &image, const QRectF &, Qt::ImageConversionFlags) override
        {
            picture(QPixmap::fromImage(image), r);
        }
        void drawTextItem(const QPointF &p, const QTextItem &textItem) override
        {
            PaintedItem item = started(PaintedItem::Text);
            item.text = textItem.text();
            item.baseline = p;
            item.rect = QRectF(p.x(), p.y() - textItem.ascent(), textItem.width(),
                               textItem.ascent() + textItem.descent());
            owner->record(item, transform);
        }
        Type type() const override { return User; }

    private:
        PaintedItem started(PaintedItem::Kind kind) const
        {
            PaintedItem item;
            item.kind = kind;
            item.device = painter() ? painter()->device() : nullptr;
            item.pen = pen;
            item.brush = brush;
            return item;
        }
        void shape(const QRectF &rect)
        {
            PaintedItem item = started(PaintedItem::Shape);
            item.rect = rect;
            owner->record(item, transform);
        }
        void picture(const QPixmap &pixmap, const QRectF &rect)
        {
            PaintedItem item = started(PaintedItem::Picture);
            item.picture = pixmap;
            item.rect = rect;
            owner->record(item, transform);
        }

        PaintRecorder *owner;
        QTransform transform;
        QColor pen;
        QColor brush;
    };

    QSize deviceSize;
    int dpi;
    mutable Engine recordingEngine;
};

// Renders the widget with its visible children and returns what was painted, in painting order.
inline QList<PaintedItem> paintedItems(QWidget *widget)
{
    PaintRecorder device(widget->size(), widget->logicalDpiY());
    widget->render(&device, QPoint(), QRegion(), QWidget::DrawChildren);
    return device.items;
}

// The items of one kind that one widget itself painted, in painting order.
inline QList<PaintedItem> paintedBy(const QList<PaintedItem> &items, const QWidget *widget, PaintedItem::Kind kind)
{
    QList<PaintedItem> found;
    for (const PaintedItem &item : items) {
        if (widget && item.device == widget && item.kind == kind)
            found << item;
    }
    return found;
}
