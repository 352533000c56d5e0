#pragma once

// Shared by the EQ graph's tests: a graph set up at a given size, pointer events sent as the window system
// would, and colour sampling inside the shapes the model places.

#include "ccfstatic.h"
#include "circlewidget.h"
#include "deviceimage.h"
#include "eqfilter.h"
#include "eqmath.h"
#include "modelstate.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <memory>

namespace graphfixture
{
const QSize mainSize(990, 330);
const QRect hiddenRing(QPoint(0, 0), QPoint(-1, -1));
const QColor gridColour("#2b415b");
const QColor markerColour("#324c63");
const QColor handleColour("#399efc");
constexpr int highPass = 31;
constexpr int lowPass = 32;

inline std::unique_ptr<CCFStatic> makeGraph(QSize size = mainSize, int channel = 0)
{
    auto graph = std::make_unique<CCFStatic>();
    graph->resize(size);
    graph->setMouseTracking(true);
    graph->setupGraph(0, 0, size.width() - 1, size.height() - 1, 4, channel);
    return graph;
}

inline void send(QWidget &widget, QEvent::Type type, const QPoint &at, Qt::MouseButtons buttons = Qt::NoButton)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, widget.mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// Hover, press, move with the left button held, release: a whole drag as the pointer makes it.
inline void dragFrom(QWidget &widget, const QPoint &from, const QPoint &to)
{
    send(widget, QEvent::MouseMove, from);
    send(widget, QEvent::MouseButtonPress, from, Qt::LeftButton);
    send(widget, QEvent::MouseMove, to, Qt::LeftButton);
    send(widget, QEvent::MouseButtonRelease, to);
}

inline QPoint centreOf(const QRectF &box)
{
    return QPoint(int(box.left() + box.width() / 2), int(box.top() + box.height() / 2));
}

inline QImage shot(CCFStatic &graph)
{
    return graph.grab().toImage();
}

// A column between two band markers, where only grid, curves and fill are drawn.
inline int gapColumn(const EQFilter &model, int band)
{
    return int((model.nodeRects[band].right() + model.nodeRects[band + 1].left()) / 2);
}

// Whether the colour appears in the column within `reach` rows of y.
inline bool colourNear(const QImage &image, int x, double y, const QColor &colour, int reach = 2)
{
    for (int row = int(y) - reach; row <= int(y) + reach; ++row) {
        if (row >= 0 && row < image.height() && QColor(image.pixel(x, row)) == colour)
            return true;
    }
    return false;
}

inline void setBand(int output, int band, int frequency, int gainCode, int bandwidthCode = 100)
{
    EqBand &b = liveGroup.outputs[output].bands[band];
    b.frequency = frequency;
    b.gain = gainCode;
    b.bandwidth = bandwidthCode;
}
// Every output flat with both filters off, so each test's own bands and filters are all there is to see.
inline void resetGraphState()
{
    resetProcessState();
    unitLocked = false;
    for (OutputData &output : liveGroup.outputs)
        output.crossover = Crossover{20, 0, slopeOff, 20000, 0, slopeOff};
}
} // namespace graphfixture

using namespace graphfixture;
