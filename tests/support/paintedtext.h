#pragma once

// Whether a widget's text reaches the screen: the words its paint code draws (recorded, so fonts do not matter)
// and, inside each drawn piece's box, pixels that differ from the background there. No text pixel is compared
// with a reference: a plate painted without its text, or a text in the plate's own colour, shows as missing.

#include "textrecorder.h"

#include <QHash>
#include <QImage>
#include <QStringList>
#include <QWidget>

inline int colourDistance(QRgb a, QRgb b)
{
    return qMax(qMax(qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b))),
                qMax(qAbs(qBlue(a) - qBlue(b)), qAbs(qAlpha(a) - qAlpha(b))));
}

// Pixels of `box` in `image` near the text's own colour and clearly off the colour most of the box shows: glyph
// strokes cover only part of a text's box, the background the rest. A text under a picture painted later, or
// in the background's colour, leaves none.
inline int inkedPixels(const QImage &image, const QRect &box, const QColor &textColour)
{
    QHash<QRgb, int> counts;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x)
            ++counts[image.pixel(x, y)];
    }
    QRgb background = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    int inked = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (colourDistance(it.key(), background) >= 48 && colourDistance(it.key(), textColour.rgba()) <= 64)
            inked += it.value();
    }
    return inked;
}

// Empty when the widget paints `words` (in one or more consecutive pieces) and every piece of them shows inside
// the widget on its window; otherwise what a user would not read. A widget may paint other texts besides, or
// the same words twice, such as a toolkit caption that its own picture then covers.
inline QString paintedWordsProblem(QWidget *widget, const QString &words)
{
    TextRecorder device(widget->size());
    widget->render(&device);
    const QVector<RecordedText> &pieces = device.texts;
    const QString name = widget->objectName();
    QImage screen;
    QPoint offset;
    QRect inside;
    QString problem;
    for (int first = 0; first < pieces.size(); ++first) {
        int end = first;
        QString run;
        while (end < pieces.size() && run.size() < words.size())
            run += pieces[end++].text;
        if (run != words)
            continue;
        if (screen.isNull()) {
            screen = widget->window()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
            offset = widget->mapTo(widget->window(), QPoint());
            inside = QRect(offset, widget->size()).intersected(screen.rect());
        }
        problem.clear();
        for (int i = first; i < end && problem.isEmpty(); ++i) {
            if (pieces[i].text.trimmed().isEmpty())
                continue;
            const QRect box = pieces[i].box.toAlignedRect().translated(offset).intersected(inside);
            const int inked = inkedPixels(screen, box, pieces[i].colour);
            if (inked < 4)
                problem = QStringLiteral("%1: \"%2\" leaves %3 pixels of its box in its colour")
                              .arg(name, pieces[i].text)
                              .arg(inked);
        }
        if (problem.isEmpty())
            return QString();
    }
    if (!problem.isEmpty())
        return problem;
    QStringList painted;
    for (const RecordedText &t : pieces)
        painted << t.text;
    return QStringLiteral("%1 paints \"%2\", not \"%3\"").arg(name, painted.join(QLatin1String("\", \"")), words);
}
