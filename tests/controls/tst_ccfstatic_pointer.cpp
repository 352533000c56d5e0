/*
 * Drives a CCFStatic with pointer events and checks what they select and change. A test sets up
 * bands and filters in liveGroup, takes positions from the graph's model and sends moves, presses
 * and releases to the graph or its ring. A move picks the item and a press on it starts the drag;
 * further moves write the new value into liveGroup, and the release ends the drag. The eqChanged
 * signal is counted along the way. Nodes are numbered as in the model: band indexes from 0, 31 for
 * the high-pass and 32 for the low-pass marker.
 */
#include "graphfixture.h"
#include "testmain.h"

#include <QSignalSpy>

// Hovering, pressing and dragging: which item the pointer takes, the cursors, and the values written into
// liveGroup through the model.
class TestCCFStaticPointer : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void hoverHitOrder_data();
    void hoverHitOrder();
    void pressWithoutHoverOrOnEmptyArea();
    void bandDrags_data();
    void bandDrags();
    void dragStartedOnTheRing();
    void bandwidthDrags_data();
    void bandwidthDrags();
    void crossoverStopsAtOtherFilter_data();
    void crossoverStopsAtOtherFilter();
    void crossoverMarkerOverAHandleDragsTheFilter_data();
    void crossoverMarkerOverAHandleDragsTheFilter();
};

// Drags write into the shared liveGroup, so each data row has to start from flat outputs again.
void TestCCFStaticPointer::init()
{
    resetGraphState();
}

// Passed through the data table as an int, which spares the enum a metatype declaration.
enum HoverCase {
    BandMarker,
    BandMarkerGraphic,
    // Handles are painted for the selected band only, yet the pointer can take those of any band
    // it meets.
    UndrawnHandle,
    HandleOverLaterMarker,
    EarlierMarkerOverHandle,
    HighPassOverBand,
    LowPassOverHighPass,
    NothingKeepsSelection,
    OffPlotKeepsSelection,
};

// Together the rows fix which item wins where two overlap: the low-pass before the high-pass, the
// high-pass before a band, and among bands the lower index, whether its marker or its handle is
// hit.
void TestCCFStaticPointer::hoverHitOrder_data()
{
    QTest::addColumn<int>("hoverCase");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("node");
    QTest::addColumn<int>("cursor");
    // The ring has a cursor of its own, which differs from the graph's once the pointer has left
    // the item.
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

void TestCCFStaticPointer::hoverHitOrder()
{
    QFETCH(int, hoverCase);
    QFETCH(int, height);
    QFETCH(int, node);
    QFETCH(int, cursor);
    QFETCH(int, ringCursor);

    // Band 10 sits at 1 kHz, 0 dB, with its handles 18 pixels below its marker.
    setBand(0, 10, 1000, 600, 60);
    if (hoverCase == HighPassOverBand || hoverCase == LowPassOverHighPass) {
        // Band 5 shares both the frequency and the row of the high-pass marker, so that their
        // boxes overlap.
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
        // Runs the drawing's mapping backwards; 40 and 10 are the plot's left and top, which the
        // conversions do not include.
        const int hz = xToFrequency(handle.x() - 40, model.plotWidth);
        // The cast comes before the factor, so the gain is cut to whole dB: -1.7 dB would give
        // 590. The QVERIFY below confirms that the marker still covers the handle.
        const int gainCode = 600 + int(yToDb(handle.y() - 10, model.plotHeight)) * 10;
        setBand(0, other, hz, gainCode);
        // The model keeps its computed boxes, so a direct write to liveGroup reaches them only
        // through a refresh.
        graph->refreshChannel(-1);
        QVERIFY(model.nodeRects[other].contains(handle));
    }

    QPoint at;
    switch (hoverCase) {
    case BandMarkerGraphic:
        // The mode is set before the hover, as it decides the cursor: in graphic mode a drag
        // changes the gain alone, hence the vertical arrows.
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
        // Aiming at the middle of the shared area puts the pointer inside both boxes, so the
        // result depends on the order of the hit test alone.
        const QRectF overlap = other & model.nodeRects[node];
        QVERIFY(!overlap.isEmpty());
        at = centreOf(overlap);
        break;
    }
    }
    // The hover on the band comes first in the two keep cases too; the moves below then leave it
    // for an empty spot or for points far outside.
    send(*graph, QEvent::MouseMove, at);
    if (hoverCase == NothingKeepsSelection)
        send(*graph, QEvent::MouseMove, QPoint(gapColumn(model, 20), 15));
    if (hoverCase == OffPlotKeepsSelection) {
        send(*graph, QEvent::MouseMove, QPoint(-500, 100000));
        send(*graph, QEvent::MouseMove, QPoint(100000, -500));
    }

    QCOMPARE(graph->selectedNode, node);
    // The hovered node is kept along with the selection after the pointer leaves; only the graph's
    // own cursor returns to the arrow.
    QCOMPARE(graph->hoverNode, node);
    QCOMPARE(int(graph->cursor().shape()), cursor);
    QCOMPARE(int(graph->marker()->cursor().shape()), ringCursor);
}

void TestCCFStaticPointer::pressWithoutHoverOrOnEmptyArea()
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
    // The hover still names band 10 here, so the press has to test its own position as well.
    send(*graph, QEvent::MouseButtonPress, QPoint(gapColumn(graph->model(), 20), 15), Qt::LeftButton);
    QCOMPARE(graph->model().pressedNode, -1);
    QCOMPARE(changed.count(), 0);

    // A deselection forgets the hover as well.
    graph->selectBand(-1);
    // The same spot that was hovered before: after the deselection a new move is needed before a
    // press can act.
    send(*graph, QEvent::MouseButtonPress, marker, Qt::LeftButton);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(graph->selectedNode, -1);
}

void TestCCFStaticPointer::bandDrags_data()
{
    QTest::addColumn<bool>("graphic");
    QTest::addColumn<QPoint>("move");
    // The two special values let a row ask for a direction or for no change, where an exact number
    // would depend on pixel rounding.
    QTest::addColumn<int>("frequency"); // 0: moved up from 1000 Hz; -1: unchanged
    QTest::addColumn<int>("gain");      // 0: raised from 0 dB
    // A drag that changes nothing gives one signal in all, and one that changes a value gives two,
    // as dragFrom() sends a single move with the button held.
    QTest::addColumn<int>("emitted");

    const int up = 0;
    const int unchanged = -1;
    QTest::newRow("graphic: only the gain follows") << true << QPoint(60, -40) << unchanged << up << 2;
    QTest::newRow("parametric: both follow") << false << QPoint(60, -40) << up << up << 2;
    QTest::newRow("no change emits nothing more") << true << QPoint(0, 0) << unchanged << 600 << 1;
    // The gain stops at +12 dB, code 720, however far the pointer goes, and at -12 dB, code 480,
    // on the other side.
    QTest::newRow("far above the plot") << true << QPoint(0, -100000) << unchanged << 720 << 2;
    QTest::newRow("far below the plot") << true << QPoint(0, 100000) << unchanged << 480 << 2;
    // Frequency stops at the ends of the axis, 20 and 20000 Hz. The gain stays at exactly 600, so
    // a level drag adds no rounding error.
    QTest::newRow("far left, parametric") << false << QPoint(-100000, 0) << 20 << 600 << 2;
    QTest::newRow("far right, parametric") << false << QPoint(100000, 0) << 20000 << 600 << 2;
}

void TestCCFStaticPointer::bandDrags()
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
    // Gain has no value for "unchanged": rows that expect it to stay put write out 600.
    if (gain == 0)
        QVERIFY2(band.gain > 600, qPrintable(QString::number(band.gain)));
    else
        QCOMPARE(int(band.gain), gain);
    QCOMPARE(changed.count(), emitted);
    for (const QList<QVariant> &arguments : changed) {
        // The first argument is the node being dragged, so a listener can tell a band from a
        // filter marker.
        QCOMPARE(arguments.at(0).toInt(), 10);
        QCOMPARE(arguments.at(1).toBool(), false);
    }
    // Another output is not linked and stays as it was; the drag ended with the release.
    QCOMPARE(int(liveGroup.outputs[1].bands[10].gain), 600);
    QCOMPARE(graph->model().pressedNode, -1);
    QCOMPARE(graph->selectedNode, 10);
}

// The ring lies over the selected marker, so the press and the drag reach the ring first and must pass on.
void TestCCFStaticPointer::dragStartedOnTheRing()
{
    setBand(0, 10, 1000, 600);
    auto graph = makeGraph();
    QSignalSpy changed(graph.get(), &CCFStatic::eqChanged);
    send(*graph, QEvent::MouseMove, centreOf(graph->model().nodeRects[10]));
    // The paint puts the ring over the newly selected marker; the geometry read below relies on
    // it.
    shot(*graph);
    Circlewidget *ring = graph->marker();
    const QPoint centre = ring->rect().center();
    QVERIFY(ring->geometry().contains(centreOf(graph->model().nodeRects[10])));

    send(*ring, QEvent::MouseButtonPress, centre, Qt::LeftButton);
    // Positions are the ring's own, and this one lies above its edge: a widget that took a press
    // keeps getting the moves until the release, even outside its area.
    send(*ring, QEvent::MouseMove, centre + QPoint(0, -40), Qt::LeftButton);
    send(*ring, QEvent::MouseButtonRelease, centre + QPoint(0, -40));

    // Had the ring kept the events to itself, the gain would still be 600.
    QVERIFY(liveGroup.outputs[0].bands[10].gain > 600);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(graph->model().pressedNode, -1);
}

void TestCCFStaticPointer::bandwidthDrags_data()
{
    QTest::addColumn<bool>("upperHandle");
    // Positive is to the right, so outwards is positive for the upper handle and negative for the
    // lower one.
    QTest::addColumn<int>("dx");
    QTest::addColumn<bool>("wider");

    QTest::newRow("upper handle outwards") << true << 40 << true;
    QTest::newRow("upper handle inwards") << true << -15 << false;
    QTest::newRow("lower handle outwards") << false << -40 << true;
}

void TestCCFStaticPointer::bandwidthDrags()
{
    QFETCH(bool, upperHandle);
    QFETCH(int, dx);
    QFETCH(bool, wider);

    setBand(0, 10, 1000, 660, 100);
    auto graph = makeGraph();
    QSignalSpy changed(graph.get(), &CCFStatic::eqChanged);
    const QRect handle = upperHandle ? graph->model().qHandleRight[10] : graph->model().qHandleLeft[10];
    const QPoint from = centreOf(handle);
    // The 25 rows of downward movement are there to show that they do not leak into the gain.
    dragFrom(*graph, from, from + QPoint(dx, 25));

    const EqBand &band = liveGroup.outputs[0].bands[10];
    QCOMPARE(int(band.bandwidth) > 100, wider);
    // Needed for the inward row: a bandwidth still at 100 would satisfy "not wider" above.
    QVERIFY(band.bandwidth != 100);
    // A bandwidth drag leaves frequency and gain alone.
    QCOMPARE(int(band.frequency), 1000);
    QCOMPARE(int(band.gain), 660);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.last().at(0).toInt(), 10);
}

void TestCCFStaticPointer::crossoverStopsAtOtherFilter_data()
{
    QTest::addColumn<int>("node");
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("highPass");
    QTest::addColumn<int>("lowPass");

    // In the rows the names stand for the node numbers 31 and 32; the last two columns hold the
    // frequencies expected after the drag. H starts at 100 Hz and L at 1000 Hz, so H dragged right
    // stops at 1000.
    QTest::newRow("H dragged past L") << highPass << 100000 << 1000 << 1000;
    QTest::newRow("L dragged past H") << lowPass << -100000 << 100 << 100;
    QTest::newRow("H dragged left to the axis end") << highPass << -100000 << 20 << 1000;
}

void TestCCFStaticPointer::crossoverStopsAtOtherFilter()
{
    QFETCH(int, node);
    QFETCH(int, dx);
    // This local and the next hide the constants of the same name: in this function they are
    // frequencies, not node numbers.
    QFETCH(int, highPass);
    QFETCH(int, lowPass);

    // A reference into liveGroup, so the checks after the drag read what the graph has written.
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

void TestCCFStaticPointer::crossoverMarkerOverAHandleDragsTheFilter_data()
{
    QTest::addColumn<int>("node");
    QTest::addColumn<int>("dx");

    // Each filter is dragged away from the other, so the stop where they meet plays no part.
    QTest::newRow("H over a handle") << highPass << -30;
    QTest::newRow("L over a handle") << lowPass << 30;
}

// The press also falls on a band's bandwidth handle under the marker: the drag must still move the filter.
void TestCCFStaticPointer::crossoverMarkerOverAHandleDragsTheFilter()
{
    QFETCH(int, node);
    QFETCH(int, dx);

    Crossover &crossover = liveGroup.outputs[0].crossover;
    crossover = Crossover{1000, 0, 2, 5000, 0, 2};
    const int band = 5;
    setBand(0, band, 1000, 520, 60); // a cut: its handles lie above its marker
    auto graph = makeGraph();
    const EQFilter &model = graph->model();
    const QPoint marker = centreOf(model.nodeRects[node]);
    // Move the band until its upper handle sits on the crossover marker's centre; the filter bends the curve
    // the band's marker sits on, so this takes a few rounds.
    for (int round = 0; round < 5 && !model.qHandleRight[band].contains(marker); ++round) {
        // Moves the band's marker by the gap still left between its handle and the filter's
        // marker: a handle 30 pixels too far left sends the band 30 pixels to the right.
        const QPoint target = centreOf(model.nodeRects[band]) + marker - centreOf(model.qHandleRight[band]);
        const EqBand &b = liveGroup.outputs[0].bands[band];
        // Only the difference in dB is added to the band's gain, because its marker sits on the
        // combined curve, where the height includes the filters. The cast comes after the factor,
        // so tenths of a dB are kept.
        const int gainCode = int(b.gain) + int((yToDb(target.y() - 10, model.plotHeight) -
                                                yToDb(centreOf(model.nodeRects[band]).y() - 10, model.plotHeight)) *
                                               10);
        setBand(0, band, xToFrequency(target.x() - 40, model.plotWidth), gainCode, 60);
        graph->refreshChannel(-1);
    }
    // The loop gives up after five rounds, so this makes sure that the handle really lies under
    // the press.
    QVERIFY(model.qHandleRight[band].contains(marker));

    // Created after the band has been placed, so only signals from the drag are counted.
    QSignalSpy changed(graph.get(), &CCFStatic::eqChanged);
    dragFrom(*graph, marker, marker + QPoint(dx, 0));

    if (node == highPass)
        QVERIFY(crossover.hpFrequency < 1000);
    else
        QVERIFY(crossover.lpFrequency > 5000);
    // A press taken by the handle would have changed this value instead of the filter's frequency.
    QCOMPARE(int(liveGroup.outputs[0].bands[band].bandwidth), 60);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.last().at(0).toInt(), node);
}

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// below, after the definition.
ZVD_TEST_MAIN(TestCCFStaticPointer)
#include "tst_ccfstatic_pointer.moc"
