/*
 * Renders a widget onto a device that draws nothing and turns each recorded paint call into an
 * entry of one list. The painter first passes pen and brush changes to the engine, which keeps the
 * colours and stamps them on the texts, shapes and pictures that follow. The engine appends in
 * call order, so the list is also the painting order. The filters at the end read that list and
 * leave it unchanged.
 */
#include "paintrecorder.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QWidget>

namespace
{
// A paint engine that draws nothing and keeps what it is handed. It claims every feature, so the painter hands
// texts over as texts and shapes untransformed instead of emulating them.
class RecordingEngine : public QPaintEngine
{
public:
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    // QPainter refuses to start on an engine whose begin returns false, so true is needed although
    // there is nothing to set up.
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    // Only the parts flagged dirty are read; the others keep their last colour, which still
    // applies to later draws. NoPen and NoBrush are stored as an invalid QColor, so a missing
    // outline or fill differs from a black one.
    void updateState(const QPaintEngineState &state) override
    {
        if (state.state() & QPaintEngine::DirtyPen)
            pen = state.pen().style() == Qt::NoPen ? QColor() : state.pen().color();
        if (state.state() & QPaintEngine::DirtyBrush)
            brush = state.brush().style() == Qt::NoBrush ? QColor() : state.brush().color();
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
    // One call gives one shape however many lines it holds: (0,0)-(10,0) and (0,5)-(10,5) are
    // recorded together as a single 10 by 5 box.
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
    // Points leave no item in the list.
    void drawPoints(const QPointF *, int) override {}
    void drawPoints(const QPoint *, int) override {}
    void drawPolygon(const QPointF *points, int count, PolygonDrawMode) override
    {
        QPolygonF polygon;
        for (int i = 0; i < count; ++i)
            polygon << points[i];
        shape(polygon.boundingRect());
    }
    void drawPolygon(const QPoint *points, int count, PolygonDrawMode) override
    {
        QPolygonF polygon;
        for (int i = 0; i < count; ++i)
            polygon << points[i];
        shape(polygon.boundingRect());
    }
    // The source rectangle is dropped: the item holds the whole pixmap, with the target rectangle
    // as its place.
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
        // The point handed in lies on the baseline, while the box starts at the top of the text.
        // With p at (10,30), ascent 12, descent 4 and width 50, the box is (10,18) sized 50 by 16.
        item.rect = QRectF(p.x(), p.y() - textItem.ascent(), textItem.width(), textItem.ascent() + textItem.descent());
        items.append(item);
    }
    Type type() const override { return QPaintEngine::User; }

    QList<PaintedItem> items;

private:
    PaintedItem started(PaintedItem::Kind kind) const
    {
        PaintedItem item;
        item.kind = kind;
        // The cast gives null when the painter's device is not a widget.
        item.widget = painter() ? dynamic_cast<const QWidget *>(painter()->device()) : nullptr;
        item.pen = pen;
        item.brush = brush;
        return item;
    }
    void shape(const QRectF &rect)
    {
        PaintedItem item = started(PaintedItem::Shape);
        item.rect = rect;
        items.append(item);
    }
    void picture(const QPixmap &pixmap, const QRectF &rect)
    {
        PaintedItem item = started(PaintedItem::Picture);
        item.picture = pixmap;
        item.rect = rect;
        items.append(item);
    }

    QColor pen;
    QColor brush;
};

class RecordingDevice : public QPaintDevice
{
public:
    RecordingDevice(const QSize &size, int dpiX, int dpiY) : size(size), dpiX(dpiX), dpiY(dpiY) {}

    QPaintEngine *paintEngine() const override { return &engine; }

    // Mutable because paintEngine() is const yet must return a pointer the painter can change.
    mutable RecordingEngine engine;

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return size.width();
        case PdmHeight:
            return size.height();
        case PdmWidthMM:
            // 25.4 mm per inch in whole numbers, multiplying before dividing to keep precision:
            // 960 pixels at 96 dpi give 960 * 254 / 960 = 254 mm. A dpi of zero would divide by
            // zero.
            return size.width() * 254 / (10 * dpiX);
        case PdmHeightMM:
            return size.height() * 254 / (10 * dpiY);
        case PdmNumColors:
            return 0x7fffffff;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmPhysicalDpiX:
            return dpiX;
        case PdmDpiY:
        case PdmPhysicalDpiY:
            return dpiY;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    QSize size;
    int dpiX;
    int dpiY;
};
} // namespace

QList<PaintedItem> paintedItems(QWidget *widget)
{
    // The widget's own size and dpi are used so that layout and font sizes follow the widget's
    // values.
    RecordingDevice device(widget->size(), widget->logicalDpiX(), widget->logicalDpiY());
    // DrawChildren alone leaves out DrawWindowBackground, and the empty region means the whole
    // widget.
    widget->render(&device, QPoint(), QRegion(), QWidget::DrawChildren);
    return device.engine.items;
}

QList<PaintedItem> paintedBy(const QList<PaintedItem> &items, const QWidget *widget, PaintedItem::Kind kind)
{
    QList<PaintedItem> found;
    for (const PaintedItem &item : items) {
        // Compares the exact widget, so items painted by its children are left out.
        if (item.widget == widget && item.kind == kind)
            found << item;
    }
    return found;
}

QStringList paintedTexts(const QList<PaintedItem> &items, const QWidget *widget)
{
    QStringList texts;
    // One entry per text call, so a caption drawn in two pieces gives two entries.
    for (const PaintedItem &item : paintedBy(items, widget, PaintedItem::Text))
        texts << item.text;
    return texts;
}
