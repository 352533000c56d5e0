#pragma once

// A paint device that keeps the texts painted on it with their baseline origins, so a test can check what a
// widget writes and where without comparing text pixels. Everything else painted is dropped.

#include "paintrecorder.h"

#include <QVector>

struct RecordedText {
    QString text;
    QPointF origin; // start of the baseline, in device coordinates
    QRectF box;     // from the ascent to the descent over the text's advance, in device coordinates
    QColor colour;  // of the pen it was painted with
};

class TextRecorder : public PaintRecorder
{
public:
    explicit TextRecorder(QSize size) : PaintRecorder(size) {}

    QVector<RecordedText> texts;

protected:
    void record(const PaintedItem &item, const QTransform &toDevice) override
    {
        if (item.kind == PaintedItem::Text)
            texts.append({item.text, toDevice.map(item.baseline), toDevice.mapRect(item.rect), item.pen});
    }
};
