/*
 * Checks how a CCFStatic paints, and that it stays blank and silent without a usable plot. A test
 * writes process-wide data such as liveGroup, curveOverlay or unitLocked, builds a graph with
 * makeGraph(), grabs it as an image and compares pixels. Expected places come from the graph's own
 * model, or from a second EQFilter or graph set up on the same data, so few coordinates are
 * written out. The data must be in place before the grab, and the ring's geometry is read only
 * after one. Gain codes are 600 plus ten per dB: 660 is +6 dB.
 */
#include "graphfixture.h"
#include "testmain.h"

#include <QSignalSpy>

// Painting is checked by sampling colours inside the shapes the model places: the curve on its row, grid lines
// on their columns, markers in their boxes.
class TestCCFStatic : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void plotAndGrid_data();
    void plotAndGrid();
    void flatCurveOnZeroDbRow_data();
    void flatCurveOnZeroDbRow();
    void overlayColours();
    void overlayFollowsDataAndPlotSize();
    void lockedUnitDrawsFlatLine_data();
    void lockedUnitDrawsFlatLine();
    void selectionShowsRingTextAndHandles();
    void beforeSetupOrWithoutPlot_data();
    void beforeSetupOrWithoutPlot();
    void resetAndBypassRedrawTheCurve_data();
    void resetAndBypassRedrawTheCurve();
};

// Qt Test calls this before each test function and again for each data row. The tests write to
// shared state, so without it one row's bands would still be there in the next.
void TestCCFStatic::init()
{
    resetGraphState();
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
    // The margins are 40 left and 10 top, with the last column at width - 15 and the last row at
    // height - 30. For 990 x 330 that is columns 40 to 975 and rows 10 to 300, a plot of 936 x
    // 291.
    QCOMPARE(plot, QRect(QPoint(40, 10), QPoint(size.width() - 15, size.height() - 30)));

    const int w = plot.width();
    // The index counts the lines from 20 Hz in steps of 10 up to 100, then 100 up to 1000, then
    // 1000: index 8 is 100 Hz and index 17 is 1000 Hz.
    const struct {
        int index;
        double hz;
    } lines[] = {{0, 20}, {1, 30}, {7, 90}, {8, 100}, {17, 1000}, {25, 9000}, {26, 10000}};
    for (const auto &line : lines)
        QCOMPARE(graph->gridLineX(line.index), double(frequencyToX(line.hz, w) + 40));

    // Sampled in the top eighth of the plot, clear of curves and markers.
    const QImage image = shot(*graph);
    // Half of an eighth down, so the row falls between the top edge and the first horizontal line:
    // 10 + 291 / 16 = 28, with that line at 10 + 291 / 8 = 46.
    const int y = plot.top() + plot.height() / 16;
    for (int k : {1, 8, 17, 26})
        QCOMPARE(QColor(image.pixel(int(graph->gridLineX(k)), y)), gridColour);
    const int between = int((graph->gridLineX(17) + graph->gridLineX(18)) / 2);
    // The fourth eighth is left out because the flat curve covers the grid line there.
    for (int i : {1, 2, 7})
        QCOMPARE(QColor(image.pixel(between, plot.top() + plot.height() * i / 8)), gridColour);
    QCOMPARE(QColor(image.pixel(plot.left(), y)), gridColour);
    QCOMPARE(QColor(image.pixel(plot.right(), y)), gridColour);
    QCOMPARE(QColor(image.pixel(between, plot.bottom())), gridColour);
    // The counter-check: between the lines the grid colour must be absent, or a plot filled with
    // it would pass all of the above.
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
    // plotHeight counts from the plot's top, so the 10 rows above the plot are added to get a row
    // of the widget.
    const double zeroRow = model.plotHeight / 2.0 + 10;
    for (int band : {5, 15, 25}) {
        const int x = gapColumn(model, band);
        QCOMPARE(QColor(image.pixel(x, int(zeroRow))), colour);
        // Nothing of the curve above or below the line: the band between curve and 0 dB is empty.
        QCOMPARE(QColor(image.pixel(x, int(zeroRow) - 6)), QColor(image.pixel(x, int(zeroRow) + 6)));
    }
}

void TestCCFStatic::overlayColours()
{
    // Output 1 is edited and flat; outputs 3 and 6 each have one boost where the other is flat.
    setBand(2, 10, 200, 700);
    setBand(5, 20, 5000, 700);
    // Output 1 is the one makeGraph() edits by default, so its flag covers the case of an overlay
    // on the edited output itself.
    curveOverlay[0] = curveOverlay[2] = curveOverlay[5] = true;
    auto graph = makeGraph();
    const QImage image = shot(*graph);

    for (int output : {2, 5}) {
        EQFilter reference;
        // A separate model of the overlay's output on the same plot gives the expected curve, as
        // the graph's own model holds output 1.
        reference.setup(graph->plot(), output, 4);
        int peak = 0;
        // Rows grow downwards, so the highest point of the curve has the smallest y.
        for (int j = 1; j < curvePointCount; ++j) {
            if (reference.curveY[j] < reference.curveY[peak])
                peak = j;
        }
        // Guards the sample below: so far above 0 dB the colour cannot come from a flat curve.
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
    // Builds a new model on each call, so the point follows the current band data and plot. Point
    // 120 is used for each state, which keeps the peak and the later dip comparable.
    auto peakOf = [&graph]() {
        EQFilter reference;
        reference.setup(graph->plot(), 2, 4);
        return QPointF(reference.curveX[120], reference.curveY[120]);
    };
    QPointF peak = peakOf();
    // This grab also makes the graph paint the overlay once, so that there is an old curve to
    // replace in the steps below.
    QVERIFY(colourNear(shot(*graph), int(peak.x()), peak.y(), colour));

    // From +10 dB to -10 dB, with no call to the graph: the next paint has to notice the edit by
    // itself.
    setBand(2, 10, 1000, 500);
    const QPointF dip = peakOf();
    const QImage afterEdit = shot(*graph);
    QVERIFY(colourNear(afterEdit, int(dip.x()), dip.y(), colour));
    QVERIFY(!colourNear(afterEdit, int(peak.x()), peak.y(), colour));

    graph->resize(700, 250);
    graph->setupGraph(0, 0, 699, 249, 4, 0);
    // Taken again after setupGraph(), because peakOf() reads the plot that call has just changed.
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
    // A selected band would normally show the ring, so the last check proves that the lock hides
    // it.
    graph->selectBand(10);
    const QImage image = shot(*graph);
    const QRect plot = graph->plot();
    const int lineRow = plot.top() + plot.height() / 2;
    const int x = gapColumn(graph->model(), 15);
    // Two rows are sampled because the locked line is at least two pixels thick: for this plot,
    // rows 155 and 154.
    QCOMPARE(QColor(image.pixel(x, lineRow)), QColor(channelColours[channel]));
    QCOMPARE(QColor(image.pixel(x, lineRow - 1)), QColor(channelColours[channel]));
    // No marker and no boost where band 11 would stand, and no ring.
    const QPoint marker = centreOf(graph->model().nodeRects[10]);
    // The model still places the marker at its +12 dB boost. It must lie well off the flat line,
    // or the checks for missing colours would prove nothing.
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
    // An odd size gives the ring a true middle pixel, so its centre can equal the marker's
    // exactly.
    QCOMPARE(ring.size(), QSize(41, 41));
    QCOMPARE(ring.center(), centreOf(model.nodeRects[10]));
    QVERIFY(graph->marker()->isAnimating());
    // The ring shows bands counted from one, so index 10 reads "11"; the filters show a letter
    // instead.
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
    // The frame is advanced by hand, so the test need not wait for a timer to see the animation
    // end once the ring is hidden.
    graph->marker()->nextAnimationFrame();
    QVERIFY(!graph->marker()->isAnimating());
}

void TestCCFStatic::beforeSetupOrWithoutPlot_data()
{
    QTest::addColumn<QSize>("setupSize"); // invalid: never set up

    QTest::newRow("never set up") << QSize();
    QTest::newRow("set up at 10 x 10") << QSize(10, 10);
    // With the margins of plotAndGrid(), a width of 55 gives left 40 and right 55 - 15 = 40, one
    // column; 10 x 10 gives a right edge of -5, so no plot at all.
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

    // Each round is a full drag, with the hover first, since a press without one would do nothing
    // on a working graph either.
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

void TestCCFStatic::resetAndBypassRedrawTheCurve_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("gainAfter");

    QTest::newRow("reset") << "reset" << 600;
    QTest::newRow("bypass") << "bypass" << 600;
    QTest::newRow("bypass and back") << "bypass, restore" << 660;
}

// The graph must show the new gains at once: its markers and curve as a graph built on them would draw them.
void TestCCFStatic::resetAndBypassRedrawTheCurve()
{
    QFETCH(QString, action);
    QFETCH(int, gainAfter);

    // Gives the reset a known target, 0 dB, that differs from the +6 dB set on band 10 below.
    for (EqBand &band : defaultGroup.outputs[0].bands)
        band.gain = 600;
    setBand(0, 10, 1000, 660);
    auto graph = makeGraph();
    if (action == QLatin1String("reset")) {
        graph->resetBands();
    } else {
        // The argument is true when the EQ is to act: false flattens the live gains to 600, true
        // brings back the 660 from before.
        graph->setBypass(false);
        if (action.endsWith(QLatin1String("restore")))
            graph->setBypass(true);
    }
    QCOMPARE(int(liveGroup.outputs[0].bands[10].gain), gainAfter);

    // Built only now, from the changed liveGroup, so a graph that kept its old markers or curve
    // would differ from it.
    auto fresh = makeGraph();
    QCOMPARE(graph->model().nodeRects[10], fresh->model().nodeRects[10]);
    QCOMPARE(graph->model().curvePoints, fresh->model().curvePoints);
}

ZVD_TEST_MAIN(TestCCFStatic)
#include "tst_ccfstatic.moc"
