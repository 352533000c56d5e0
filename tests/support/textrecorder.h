#pragma once

// A paint device that keeps the texts painted on it with their baseline origins, so a test can check what a
// widget writes and where without comparing text pixels. Everything else painted is dropped.

#include <QPaintDevice>
#include <QPaintEngine>
#include <QTextItem>
#include <QVector>

struct RecordedText {
    QString text;
    QPointF origin; // start of the baseline, in device coordinates
    QRectF box;     // from the ascent to the descent over the text's advance, in device coordinates
    QColor colour;  // of the pen it was painted with
};

class TextRecorder : public QPaintDevice
{
public:
    explicit TextRecorder(QSize size) : deviceSize(size), recordingEngine(this) {}

    QVector<RecordedText> texts;

    QPaintEngine *paintEngine() const override { return &recordingEngine; }

protected:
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
            return 96;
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
        explicit Engine(TextRecorder *owner) : QPaintEngine(AllFeatures), device(owner) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &s) override
        {
            if (s.state() & DirtyTransform)
                transform = s.transform();
            if (s.state() & DirtyPen)
                pen = s.pen().color();
        }
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath &) override {}
        void drawTextItem(const QPointF &p, const QTextItem &item) override
        {
            const QRectF box(p.x(), p.y() - item.ascent(), item.width(), item.ascent() + item.descent());
            device->texts.append({item.text(), transform.map(p), transform.mapRect(box), pen});
        }
        Type type() const override { return User; }

    private:
        TextRecorder *device;
        QTransform transform;
        QColor pen;
    };

    QSize deviceSize;
    mutable Engine recordingEngine;
};
