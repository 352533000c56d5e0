// Paint times of the EQ graph at the size the main window gives it, with all seven overlays on and every band
// of every output boosted or cut: a full paint should take at most 4 ms (median), a drag step (recompute the
// current output, repaint) at most 2 ms.

#include "ccfstatic.h"
#include "deviceimage.h"
#include "eqfilter.h"
#include "skin.h"
#include "zvdresources.h"

#include <QApplication>
#include <QMouseEvent>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace
{

constexpr int runs = 201;
constexpr double paintLimitMs = 4.0;
constexpr double dragLimitMs = 2.0;
const QSize graphSize(990, 330);

void fillWorstCase()
{
    for (int o = 0; o < 8; ++o) {
        OutputData &output = liveGroup.outputs[o];
        for (int k = 0; k < 31; ++k) {
            output.bands[k].gain = 600 + ((o * 31 + k) * 37) % 241 - 120;
            if (output.bands[k].gain == 600)
                output.bands[k].gain = 610;
            output.bands[k].bandwidth = (k * 11 + o) % 296;
        }
        output.crossover.hpFrequency = 40 + 30 * o;
        output.crossover.hpType = o % 3;
        output.crossover.hpSlope = 4 + o % 4;
        output.crossover.lpFrequency = 5000 + 1000 * o;
        output.crossover.lpType = (o + 1) % 3;
        output.crossover.lpSlope = 4 + (o + 2) % 4;
        curveOverlay[o] = true;
    }
}

// Median and slowest of `runs` calls, in milliseconds.
void measure(const char *what, double limitMs, const std::function<void(int)> &step)
{
    std::vector<double> ms;
    ms.reserve(runs);
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        step(run);
        const auto stop = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(stop - start).count());
    }
    std::sort(ms.begin(), ms.end());
    const double median = ms[runs / 2];
    std::printf("%-58s median %6.3f ms, slowest %6.3f ms (limit %.1f ms: %s)\n", what, median, ms.back(), limitMs,
                median <= limitMs ? "met" : "MISSED");
}

void sendMouse(QWidget &widget, QEvent::Type type, const QPoint &at, Qt::MouseButtons buttons)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, widget.mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

} // namespace

int main(int argc, char *argv[])
{
    // Headless by default, so the figures do not depend on a desktop being there.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    registerResources();
    resetModelToDefaults();
    loadSkin(0);
    fillWorstCase();

    CCFStatic graph;
    graph.resize(graphSize);
    graph.setMouseTracking(true);
    graph.show();
    graph.setupGraph(0, 0, graphSize.width() - 1, graphSize.height() - 1, 4, 0);
    graph.selectBand(10);
    QApplication::processEvents();

    std::printf("EQ graph %d x %d, seven overlays, 31 non-flat bands per output, %d runs\n", graphSize.width(),
                graphSize.height(), runs);

    // Every overlay's data changes before each paint, so each one is computed anew.
    measure("full paint, every overlay computed anew", paintLimitMs, [&graph](int run) {
        for (int o = 1; o < 8; ++o)
            liveGroup.outputs[o].bands[0].gain = 700 + run % 2;
        graph.repaint();
    });
    measure("full paint, overlays unchanged since the last paint", paintLimitMs, [&graph](int) { graph.repaint(); });

    // A parametric drag of band 11 back and forth across the plot.
    graph.setGraphicMode(false, false);
    QApplication::processEvents();
    const QRectF box = graph.model().nodeRects[10];
    const QPoint centre(int(box.center().x()), int(box.center().y()));
    sendMouse(graph, QEvent::MouseMove, centre, Qt::NoButton);
    sendMouse(graph, QEvent::MouseButtonPress, centre, Qt::LeftButton);
    measure("drag step (recompute the current output, repaint)", dragLimitMs, [&graph, centre](int run) {
        const QPoint to = centre + QPoint(2 * (run % 40), (run % 2) ? 20 : -20);
        sendMouse(graph, QEvent::MouseMove, to, Qt::LeftButton);
        graph.repaint();
    });
    sendMouse(graph, QEvent::MouseButtonRelease, centre, Qt::NoButton);
    return 0;
}
