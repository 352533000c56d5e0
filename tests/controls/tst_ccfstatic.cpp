#include "ccfstatic.h"
#include "circlewidget.h"
#include "deviceimage.h"
#include "eqfilter.h"
#include "eqmath.h"
#include "modelstate.h"
#include "testmain.h"

#include <QImage>
#include <QMouseEvent>
#include <QSignalSpy>
#include <memory>

// Painting is checked by sampling colours inside the shapes the model places: the curve on its row, grid lines
// on their columns, markers in their boxes.
class TestCCFStatic : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void plotAndGrid_data();
    void plotAndGrid();
    void flatCurveOnZeroDbRow_data();
    void flatCurveOnZeroDbRow();
    void hoverHitOrder_data();
    void hoverHitOrder();
    void pressWithoutHoverOrOnEmptyArea();
    void bandDrags_data();
    void bandDrags();
    void bandwidthDrags_data();
    void bandwidthDrags();
    void crossoverStopsAtOtherFilter_data();
    void crossoverStopsAtOtherFilter();
    void overlayColours();
    void overlayFollowsDataAndPlotSize();
    void lockedUnitDrawsFlatLine_data();
    void lockedUnitDrawsFlatLine();
    void selectionShowsRingTextAndHandles();
    void beforeSetupOrWithoutPlot_data();
    void beforeSetupOrWithoutPlot();
};

namespace
{
const QSize mainSize(990, 330);
const QRect hiddenRing(QPoint(0, 0), QPoint(-1, -1));
const QColor gridColour("#2b415b");
const QColor markerColour("#324c63");
const QColor handleColour("#399efc");
constexpr int highPass = 31;
constexpr int lowPass = 32;

std::unique_ptr<CCFStatic> makeGraph(QSize size = mainSize, int channel = 0)
{
    auto graph = std::make_unique<CCFStatic>();
    graph->resize(size);
    graph->setMouseTracking(true);
    graph->setupGraph(0, 0, size.width() - 1, size.height() - 1, 4, channel);
    return graph;
}

void send(QWidget &widget, QEvent::Type type, const QPoint &at, Qt::MouseButtons buttons = Qt::NoButton)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, widget.mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// Hover, press, move with the left button held, release: a whole drag as the pointer makes it.
void dragFrom(QWidget &widget, const QPoint &from, const QPoint &to)
{
    send(widget, QEvent::MouseMove, from);
    send(widget, QEvent::MouseButtonPress, from, Qt::LeftButton);
    send(widget, QEvent::MouseMove, to, Qt::LeftButton);
    send(widget, QEvent::MouseButtonRelease, to);
}

QPoint centreOf(const QRectF &box)
{
    return QPoint(int(box.left() + box.width() / 2), int(box.top() + box.height() / 2));
}

QImage shot(CCFStatic &graph)
{
    return graph.grab().toImage();
}

// A column between two band markers, where only grid, curves and fill are drawn.
int gapColumn(const EQFilter &model, int band)
{
    return int((model.nodeRects[band].right() + model.nodeRects[band + 1].left()) / 2);
}

// Whether the colour appears in the column within `reach` rows of y.
bool colourNear(const QImage &image, int x, double y, const QColor &colour, int reach = 2)
{
    for (int row = int(y) - reach; row <= int(y) + reach; ++row) {
        if (row >= 0 && row < image.height() && QColor(image.pixel(x, row)) == colour)
            return true;
    }
    return false;
}

void setBand(int output, int band, int frequency, int gainCode, int bandwidthCode = 100)
{
    EqBand &b = liveGroup.outputs[output].bands[band];
    b.frequency = frequency;
    b.gain = gainCode;
    b.bandwidth = bandwidthCode;
}
} // namespace

// Every output flat with both filters off, so each test's own bands and filters are all there is to see.
void TestCCFStatic::init()
{
    resetProcessState();
    for (OutputData &output : liveGroup.outputs)
        output.crossover = Crossover{20, 0, slopeOff, 20000, 0, slopeOff};
}

void TestCCFStatic::cleanup()
{
    unitLocked = false;
}

void TestCCFStatic::plotAndGrid_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("main window") << mainSize;
    QTest::newRow("smaller") << QSize(600, 240);
}

void TestCCFStatic::plotAndGrid()
{
    QFETCH(QSize, size);
    auto graph = makeGraph(size);
    const QRect plot = graph->plot();
    QCOMPARE(plot, QRect(QPoint(40, 10), QPoint(size.width() - 15, size.height() - 30)));

    const int w = plot.width();
    const struct {
        int index;
        double hz;
    } lines[] = {{0, 20}, {1, 30}, {7, 90}, {8, 100}, {17, 1000}, {25, 9000}, {26, 10000}};
    for (const auto &line : lines)
        QCOMPARE(graph->gridLineX(line.index), double(frequencyToX(line.hz, w) + 40));

    // Sampled in the top eighth of the plot, clear of curves and markers.
    const QImage image = shot(*graph);
    const int y = plot.top() + plot.height() / 16;
    for (int k : {1, 8, 17, 26})
        QCOMPARE(QColor(image.pixel(int(graph->gridLineX(k)), y)), gridColour);
    const int between = int((graph->gridLineX(17) + graph->gridLineX(18)) / 2);
    for (int i : {1, 2, 7})
        QCOMPARE(QColor(image.pixel(between, plot.top() + plot.height() * i / 8)), gridColour);
    QCOMPARE(QColor(image.pixel(plot.left(), y)), gridColour);
    QCOMPARE(QColor(image.pixel(plot.right(), y)), gridColour);
    QCOMPARE(QColor(image.pixel(between, plot.bottom())), gridColour);
    QVERIFY(QColor(image.pixel(between, y)) != gridColour);
}

void TestCCFStatic::flatCurveOnZeroDbRow_data()
{
    QTest::addColumn<int>("channel");
    QTest::newRow("output 1") << 0;
    QTest::newRow("output 6") << 5;
}

void TestCCFStatic::flatCurveOnZeroDbRow()
{
    QFETCH(int, channel);
    auto graph = makeGraph(mainSize, channel);
    const EQFilter &model = graph->model();
    const QImage image = shot(*graph);
    const QColor colour(channelColours[channel]);
    const double zeroRow = model.plotHeight / 2.0 + 10;
    for (int band : {5, 15, 25}) {
        const int x = gapColumn(model, band);
        QCOMPARE(QColor(image.pixel(x, int(zeroRow))), colour);
        // Nothing of the curve above or below the line: the band between curve and 0 dB is empty.
        QCOMPARE(QColor(image.pixel(x, int(zeroRow) - 6)), QColor(image.pixel(x, int(zeroRow) + 6)));
    }
}

enum HoverCase {
    BandMarker,
    BandMarkerGraphic,
    UndrawnHandle,
    HandleOverLaterMarker,
    EarlierMarkerOverHandle,
    HighPassOverBand,
    LowPassOverHighPass,
    NothingKeepsSelection,
    OffPlotKeepsSelection,
};

void TestCCFStatic::hoverHitOrder_data()
{
    QTest::addColumn<int>("hoverCase");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("node");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("ringCursor");

    const int hor = Qt::SizeHorCursor;
    QTest::newRow("band marker, parametric")
        << int(BandMarker) << 330 << 10 << int(Qt::SizeAllCursor) << int(Qt::SizeAllCursor);
    QTest::newRow("band marker, graphic")
        << int(BandMarkerGraphic) << 330 << 10 << int(Qt::SizeVerCursor) << int(Qt::SizeVerCursor);
    QTest::newRow("handle of an unselected band") << int(UndrawnHandle) << 330 << 10 << hor << hor;
    QTest::newRow("handle before a later band's marker") << int(HandleOverLaterMarker) << 330 << 10 << hor << hor;
    QTest::newRow("earlier band's marker before a handle")
        << int(EarlierMarkerOverHandle) << 330 << 9 << int(Qt::SizeAllCursor) << int(Qt::SizeAllCursor);
    QTest::newRow("high-pass over a band") << int(HighPassOverBand) << 330 << highPass << hor << hor;
    // Only a low plot brings the -9 dB row of "L" within a marker's height of the -6 dB row of "H".
    QTest::newRow("low-pass over high-pass") << int(LowPassOverHighPass) << 150 << lowPass << hor << hor;
    QTest::newRow("nothing: last band stays selected")
        << int(NothingKeepsSelection) << 330 << 10 << int(Qt::ArrowCursor) << int(Qt::SizeAllCursor);
    QTest::newRow("off the plot: last band stays selected")
        << int(OffPlotKeepsSelection) << 330 << 10 << int(Qt::ArrowCursor) << int(Qt::SizeAllCursor);
}

void TestCCFStatic::hoverHitOrder()
{
    QFETCH(int, hoverCase);
    QFETCH(int, height);
    QFETCH(int, node);
    QFETCH(int, cursor);
    QFETCH(int, ringCursor);

    // Band 10 sits at 1 kHz, 0 dB, with its handles 18 pixels below its marker.
    setBand(0, 10, 1000, 600, 60);
    if (hoverCase == HighPassOverBand || hoverCase == LowPassOverHighPass) {
        setBand(0, 5, 100, 540); // -6 dB, the high-pass marker's row
        liveGroup.outputs[0].crossover.hpFrequency = 100;
        liveGroup.outputs[0].crossover.lpFrequency = 100;
    }
    auto graph = makeGraph(QSize(990, height));
    const EQFilter &model = graph->model();
    if (hoverCase == HandleOverLaterMarker || hoverCase == EarlierMarkerOverHandle) {
        // Put another band's marker over band 10's upper handle.
        const QPoint handle = centreOf(model.qHandleRight[10]);
        const int other = hoverCase == HandleOverLaterMarker ? 11 : 9;
        const int hz = xToFrequency(handle.x() - 40, model.plotWidth);
        const int gainCode = 600 + int(yToDb(handle.y() - 10, model.plotHeight)) * 10;
        setBand(0, other, hz, gainCode);
        graph->refreshChannel(-1);
        QVERIFY(model.nodeRects[other].contains(handle));
    }

    QPoint at;
    switch (hoverCase) {
    case BandMarkerGraphic:
        graph->setGraphicMode(true, false);
        at = centreOf(model.nodeRects[10]);
        break;
    case BandMarker:
    case NothingKeepsSelection:
    case OffPlotKeepsSelection:
        at = centreOf(model.nodeRects[10]);
        break;
    case UndrawnHandle:
        at = centreOf(model.qHandleLeft[10]);
        break;
    case HandleOverLaterMarker:
    case EarlierMarkerOverHandle:
        at = centreOf(model.qHandleRight[10]);
        break;
    case HighPassOverBand:
    case LowPassOverHighPass: {
        const QRectF other = hoverCase == HighPassOverBand ? model.nodeRects[5] : model.nodeRects[highPass];
        const QRectF overlap = other & model.nodeRects[node];
        QVERIFY(!overlap.isEmpty());
        at = centreOf(overlap);
        break;
    }
    }
    send(*graph, QEvent::MouseMove, at);
    if (hoverCase == NothingKeepsSelection)
        send(*graph, QEvent::MouseMove, QPoint(gapColumn(model, 20), 15));
    if (hoverCase == OffPlotKeepsSelection) {
        send(*graph, QEvent::MouseMove, QPoint(-500, 100000));
        send(*graph, QEvent::MouseMove, QPoint(100000, -500));
    }

    QCOMPARE(graph->selectedNode, node);
    QCOMPARE(graph->hoverNode, node);
    QCOMPARE(int(graph->cursor().shape()), cursor);
    QCOMPARE(int(graph->marker()->cursor().shape()), ringCursor);
}

void TestCCFStatic::pressWithoutHoverOrOnEmptyArea()
{
    auto graph = makeGraph();
    QSignalSpy changed(graph.get(), &CCFStatic::eqChanged);
    const QPoint marker = centreOf(graph->model().nodeRects[10]);

    // Nothing hovered yet: even a press right on a marker does nothing.
    send(*graph, QEvent::MouseButtonPress, marker, Qt::LeftButton);
    QCOMPARE(graph->model().pressedNode, -1);
    QCOMPARE(changed.count(), 0);

    // Hovered, then pressed on empty plot area: no drag starts.
    send(*graph, QEvent::MouseMove, marker);
    send(*graph, QEvent::MouseButtonPress, QPoint(gapColumn(graph->model(), 20), 15), Qt::LeftButton);
    QCOMPARE(graph->model().pressedNode, -1);
    QCOMPARE(changed.count(), 0);

    // A deselection forgets the hover as well.
    graph->selectBand(-1);
    send(*graph, QEvent::MouseButtonPress, marker, Qt::LeftButton);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(graph->selectedNode, -1);
}

void TestCCFStatic::bandDrags_data()
{
    QTest::addColumn<bool>("graphic");
    QTest::addColumn<QPoint>("move");
    QTest::addColumn<int>("frequency"); // 0: moved up from 1000 Hz; -1: unchanged
    QTest::addColumn<int>("gain");      // 0: raised from 0 dB
    QTest::addColumn<int>("emitted");

    const int up = 0;
    const int unchanged = -1;
    QTest::newRow("graphic: only the gain follows") << true << QPoint(60, -40) << unchanged << up << 2;
    QTest::newRow("parametric: both follow") << false << QPoint(60, -40) << up << up << 2;
    QTest::newRow("no change emits nothing more") << true << QPoint(0, 0) << unchanged << 600 << 1;
    QTest::newRow("far above the plot") << true << QPoint(0, -100000) << unchanged << 720 << 2;
    QTest::newRow("far below the plot") << true << QPoint(0, 100000) << unchanged << 480 << 2;
    QTest::newRow("far left, parametric") << false << QPoint(-100000, 0) << 20 << 600 << 2;
    QTest::newRow("far right, parametric") << false << QPoint(100000, 0) << 20000 << 600 << 2;
}

void TestCCFStatic::bandDrags()
{
    QFETCH(bool, graphic);
    QFETCH(QPoint, move);
    QFETCH(int, frequency);
    QFETCH(int, gain);
    QFETCH(int, emitted);

    setBand(0, 10, 1000, 600);
    auto graph = makeGraph();
    graph->setGraphicMode(graphic, false);
    QSignalSpy changed(graph.get(), &CCFStatic::eqChanged);
    const QPoint from = centreOf(graph->model().nodeRects[10]);
    dragFrom(*graph, from, from + move);

    const EqBand &band = liveGroup.outputs[0].bands[10];
    if (frequency == 0)
        QVERIFY2(band.frequency > 1000, qPrintable(QString::number(band.frequency)));
    else
        QCOMPARE(int(band.frequency), frequency == -1 ? 1000 : frequency);
    if (gain == 0)
        QVERIFY2(band.gain > 600, qPrintable(QString::number(band.gain)));
    else
        QCOMPARE(int(band.gain), gain);
    QCOMPARE(changed.count(), emitted);
    for (const QList<QVariant> &arguments : changed) {
        QCOMPARE(arguments.at(0).toInt(), 10);
        QCOMPARE(arguments.at(1).toBool(), false);
    }
    // Another output is not linked and stays as it was; the drag ended with the release.
    QCOMPARE(int(liveGroup.outputs[1].bands[10].gain), 600);
    QCOMPARE(graph->model().pressedNode, -1);
    QCOMPARE(graph->selectedNode, 10);
}

void TestCCFStatic::bandwidthDrags_data()
{
    QTest::addColumn<bool>("upperHandle");
    QTest::addColumn<int>("dx");
    QTest::addColumn<bool>("wider");

    QTest::newRow("upper handle outwards") << true << 40 << true;
    QTest::newRow("upper handle inwards") << true << -15 << false;
    QTest::newRow("lower handle outwards") << false << -40 << true;
}

void TestCCFStatic::bandwidthDrags()
{
    QFETCH(bool, upperHandle);
    QFETCH(int, dx);
    QFETCH(bool, wider);

    setBand(0, 10, 1000, 660, 100);
    auto graph = makeGraph();
    QSignalSpy changed(graph.get(), &CCFStatic::eqChanged);
    const QRect handle = upperHandle ? graph->model().qHandleRight[10] : graph->model().qHandleLeft[10];
    const QPoint from = centreOf(handle);
    dragFrom(*graph, from, from + QPoint(dx, 25));

    const EqBand &band = liveGroup.outputs[0].bands[10];
    QCOMPARE(int(band.bandwidth) > 100, wider);
    QVERIFY(band.bandwidth != 100);
    // A bandwidth drag leaves frequency and gain alone.
    QCOMPARE(int(band.frequency), 1000);
    QCOMPARE(int(band.gain), 660);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.last().at(0).toInt(), 10);
}

void TestCCFStatic::crossoverStopsAtOtherFilter_data()
{
    QTest::addColumn<int>("node");
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("highPass");
    QTest::addColumn<int>("lowPass");

    QTest::newRow("H dragged past L") << highPass << 100000 << 1000 << 1000;
    QTest::newRow("L dragged past H") << lowPass << -100000 << 100 << 100;
    QTest::newRow("H dragged left to the axis end") << highPass << -100000 << 20 << 1000;
}

void TestCCFStatic::crossoverStopsAtOtherFilter()
{
    QFETCH(int, node);
    QFETCH(int, dx);
    QFETCH(int, highPass);
    QFETCH(int, lowPass);

    Crossover &crossover = liveGroup.outputs[0].crossover;
    crossover.hpFrequency = 100;
    crossover.hpSlope = 2;
    crossover.lpFrequency = 1000;
    crossover.lpSlope = 2;
    auto graph = makeGraph();
    QSignalSpy changed(graph.get(), &CCFStatic::eqChanged);
    const QPoint from = centreOf(graph->model().nodeRects[node]);
    dragFrom(*graph, from, from + QPoint(dx, 0));

    QCOMPARE(int(crossover.hpFrequency), highPass);
    QCOMPARE(int(crossover.lpFrequency), lowPass);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.first().at(0).toInt(), node);
    QCOMPARE(changed.last().at(0).toInt(), node);
}

void TestCCFStatic::overlayColours()
{
    // Output 1 is edited and flat; outputs 3 and 6 each have one boost where the other is flat.
    setBand(2, 10, 200, 700);
    setBand(5, 20, 5000, 700);
    curveOverlay[0] = curveOverlay[2] = curveOverlay[5] = true;
    auto graph = makeGraph();
    const QImage image = shot(*graph);

    for (int output : {2, 5}) {
        EQFilter reference;
        reference.setup(graph->plot(), output, 4);
        int peak = 0;
        for (int j = 1; j < curvePointCount; ++j) {
            if (reference.curveY[j] < reference.curveY[peak])
                peak = j;
        }
        QVERIFY(reference.curveY[peak] < reference.zeroDbY - 50);
        QVERIFY2(colourNear(image, int(reference.curveX[peak]), reference.curveY[peak], QColor(channelColours[output])),
                 qPrintable(QString::number(output)));
    }
    // The edited output's colour stays on the 0 dB row: its own legend entry draws no second curve.
    const double zeroRow = graph->model().plotHeight / 2.0 + 10;
    QCOMPARE(QColor(image.pixel(gapColumn(graph->model(), 25), int(zeroRow))), QColor(channelColours[0]));
}

// Overlay curves are kept between paints; an edit of their output or a new plot size must still show.
void TestCCFStatic::overlayFollowsDataAndPlotSize()
{
    setBand(2, 10, 1000, 700);
    curveOverlay[2] = true;
    auto graph = makeGraph();
    const QColor colour(channelColours[2]);
    auto peakOf = [&graph]() {
        EQFilter reference;
        reference.setup(graph->plot(), 2, 4);
        return QPointF(reference.curveX[120], reference.curveY[120]);
    };
    QPointF peak = peakOf();
    QVERIFY(colourNear(shot(*graph), int(peak.x()), peak.y(), colour));

    setBand(2, 10, 1000, 500);
    const QPointF dip = peakOf();
    const QImage afterEdit = shot(*graph);
    QVERIFY(colourNear(afterEdit, int(dip.x()), dip.y(), colour));
    QVERIFY(!colourNear(afterEdit, int(peak.x()), peak.y(), colour));

    graph->resize(700, 250);
    graph->setupGraph(0, 0, 699, 249, 4, 0);
    peak = peakOf();
    QVERIFY(colourNear(shot(*graph), int(peak.x()), peak.y(), colour));
}

void TestCCFStatic::lockedUnitDrawsFlatLine_data()
{
    QTest::addColumn<int>("channel");
    QTest::newRow("output 1") << 0;
    QTest::newRow("output 4") << 3;
}

void TestCCFStatic::lockedUnitDrawsFlatLine()
{
    QFETCH(int, channel);
    setBand(channel, 10, 1000, 720);
    unitLocked = true;
    auto graph = makeGraph(mainSize, channel);
    graph->selectBand(10);
    const QImage image = shot(*graph);
    const QRect plot = graph->plot();
    const int lineRow = plot.top() + plot.height() / 2;
    const int x = gapColumn(graph->model(), 15);
    QCOMPARE(QColor(image.pixel(x, lineRow)), QColor(channelColours[channel]));
    QCOMPARE(QColor(image.pixel(x, lineRow - 1)), QColor(channelColours[channel]));
    // No marker and no boost where band 11 would stand, and no ring.
    const QPoint marker = centreOf(graph->model().nodeRects[10]);
    QVERIFY(marker.y() < lineRow - 100);
    QVERIFY(QColor(image.pixel(marker)) != markerColour);
    QVERIFY(QColor(image.pixel(marker.x(), marker.y() + 9)) != QColor(channelColours[channel]));
    QVERIFY(QColor(image.pixel(centreOf(graph->model().nodeRects[20]))) != markerColour);
    QCOMPARE(graph->marker()->geometry(), hiddenRing);
}

void TestCCFStatic::selectionShowsRingTextAndHandles()
{
    setBand(0, 10, 1000, 660, 100);
    auto graph = makeGraph();
    const EQFilter &model = graph->model();
    const QRect leftHandle = model.qHandleLeft[10];

    QImage image = shot(*graph);
    QCOMPARE(graph->marker()->geometry(), hiddenRing);
    QVERIFY(QColor(image.pixel(leftHandle.topLeft())) != handleColour);
    QCOMPARE(QColor(image.pixel(centreOf(model.nodeRects[10]))), markerColour);

    graph->selectBand(10);
    image = shot(*graph);
    const QRect ring = graph->marker()->geometry();
    QCOMPARE(ring.size(), QSize(41, 41));
    QCOMPARE(ring.center(), centreOf(model.nodeRects[10]));
    QVERIFY(graph->marker()->isAnimating());
    QCOMPARE(graph->marker()->text(), QStringLiteral("11"));
    QCOMPARE(QColor(image.pixel(leftHandle.topLeft())), handleColour);
    QCOMPARE(QColor(image.pixel(model.qHandleRight[10].topLeft())), handleColour);

    graph->selectBand(highPass);
    shot(*graph);
    QCOMPARE(graph->marker()->text(), QStringLiteral("H"));
    QCOMPARE(graph->marker()->geometry().center(), centreOf(model.nodeRects[highPass]));

    graph->selectBand(-1);
    shot(*graph);
    QCOMPARE(graph->marker()->geometry(), hiddenRing);
    graph->marker()->nextAnimationFrame();
    QVERIFY(!graph->marker()->isAnimating());
}

void TestCCFStatic::beforeSetupOrWithoutPlot_data()
{
    QTest::addColumn<QSize>("setupSize"); // invalid: never set up

    QTest::newRow("never set up") << QSize();
    QTest::newRow("set up at 10 x 10") << QSize(10, 10);
    QTest::newRow("plot one pixel wide") << QSize(55, 60);
}

void TestCCFStatic::beforeSetupOrWithoutPlot()
{
    QFETCH(QSize, setupSize);

    CCFStatic graph;
    graph.resize(200, 100);
    graph.setMouseTracking(true);
    if (setupSize.isValid())
        graph.setupGraph(0, 0, setupSize.width() - 1, setupSize.height() - 1, 4, 0);
    QSignalSpy changed(&graph, &CCFStatic::eqChanged);

    for (const QPoint &at : {QPoint(48, 18), QPoint(-50, 1000000), QPoint(1000000, -50), QPoint(5, 5)}) {
        send(graph, QEvent::MouseMove, at);
        send(graph, QEvent::MouseButtonPress, at, Qt::LeftButton);
        send(graph, QEvent::MouseMove, at + QPoint(30, -30), Qt::LeftButton);
        send(graph, QEvent::MouseButtonRelease, at);
    }
    graph.selectBand(3);
    graph.refreshChannel(3);
    const QImage image = shot(graph);

    QCOMPARE(changed.count(), 0);
    // Nothing but the window's own background.
    const QRgb background = image.pixel(0, 0);
    for (const QPoint &at : {QPoint(40, 10), QPoint(100, 50), QPoint(199, 99), QPoint(5, 60)})
        QCOMPARE(image.pixel(at), background);
}

ZVD_TEST_MAIN(TestCCFStatic)
#include "tst_ccfstatic.moc"
