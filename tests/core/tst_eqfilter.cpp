/*
 * Checks the equaliser plot model: the curve, the draggable nodes with their labels, and what a
 * drag writes back. setup() reads one output's bands and crossover from liveGroup and lays out the
 * plot, so tests edit the live group first and call setup() or reload() afterwards. Drag calls
 * take widget pixels, turn them into gain, frequency or bandwidth, and return whether something
 * was written; gain and crossover drags also move linked outputs. Gain codes count tenths of a dB
 * from 600, so 720 is +12 dB and 480 is -12 dB.
 */
#include "deviceimage.h"
#include "eqfilter.h"
#include "eqmath.h"
#include "modelstate.h"
#include "testmain.h"

#include <cmath>
#include <cstring>

namespace
{

// A plot of 601 x 240 pixels: each decade takes 200 pixels (W div 3, one pixel short of a third of W) and each
// dB 10 pixels, so expected places can be worked out by hand.
constexpr int plotW = 601;
constexpr int plotH = 240;
// A QRect made from two points includes both corners, hence the -1: x runs from 40 to 640 and y
// from 10 to 249.
const QRect plotRect(QPoint(40, 10), QPoint(40 + plotW - 1, 10 + plotH - 1));

// Band frequencies and bandwidths are not touched, so after a reset they still have their factory
// values.
void setFlat(int output)
{
    OutputData &o = liveGroup.outputs[output];
    for (EqBand &band : o.bands)
        band.gain = 600;
    o.crossover = Crossover{20, 0, 3, 20000, 0, 3};
}

// Slot 0 of linkIds is the music block, so output o sits in slot 1 + o. Equal ids make a group,
// and 42 cannot clash with the ids 0 to 7 that the reset gives the outputs.
void linkOutputs(std::initializer_list<int> outputs)
{
    for (int o : outputs)
        linkIds[1 + o] = 42;
}

// x in widget pixels that puts the pointer at plot pixel xOnPlot when the press was on the node's centre.
int widgetX(int xOnPlot)
{
    return xOnPlot + 40;
}

// y in widget pixels of the level dB on the plot.
int widgetYForDb(int db)
{
    // The 0 dB row is 10 + 12 * 10 = 130, +3 dB is 100 and -12 dB is 250.
    return 10 + (12 - db) * plotH / 24;
}

} // namespace

class TestEqFilter : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void flatChannelLiesOnZeroDbRow();
    void curveFollowsTheResponse();
    void unusableLevelsDrawOnZeroDbRow();
    void bandNodePlacement_data();
    void bandNodePlacement();
    void bandwidthHandles_data();
    void bandwidthHandles();
    void crossoverNodes();
    void nodeTexts_data();
    void nodeTexts();
    void dragOffsetFromNodeCentre();
    void bandDragGain_data();
    void bandDragGain();
    void bandDragFrequency_data();
    void bandDragFrequency();
    void bandDragMovesLinkGroup_data();
    void bandDragMovesLinkGroup();
    void bandwidthDrag_data();
    void bandwidthDrag();
    void bandwidthDragNeedsAHandle();
    void crossoverDrag_data();
    void crossoverDrag();
    void crossoverDragUnchangedFrequency();
    void resetRestoresFactoryBands();
    void bypassRoundTrip();
    void restoreWithoutBypassTakesKeepCopy();
    void graphicModeSwitch();
    void tooSmallPlotDrawsNothing_data();
    void tooSmallPlotDrawsNothing();

private:
    // One model serves the whole run, so its press state, flags and mode would carry over from
    // test to test if init() did not set them.
    EQFilter model;
};

void TestEqFilter::init()
{
    resetProcessState();
    model.pressedNode = -1;
    model.leftHandleGrabbed = false;
    model.rightHandleGrabbed = false;
    model.flatFlag = 0;
    model.dragOffsetX = 0;
    model.dragOffsetY = 0;
    model.setGraphicMode(true, false);
}

void TestEqFilter::flatChannelLiesOnZeroDbRow()
{
    setFlat(6);
    model.setup(plotRect, 6, 4);
    QCOMPARE(model.zeroDbY, 130);
    QCOMPARE(model.curvePoints.size(), curvePointCount);
    for (int j = 0; j < curvePointCount; ++j) {
        QCOMPARE(model.totalDb[j], 0.0);
        QCOMPARE(model.curvePoints[j].y(), 130.0);
        // The outline is the curve with one extra point on the 0 dB row at each end, for filling.
        // Curve point j therefore sits at j + 1, and the closing point at curvePointCount + 1.
        QCOMPARE(model.filledOutline[j + 1], model.curvePoints[j]);
    }
    // From just left of the plot (19.7 Hz) to three whole decades, which ends a pixel short of W.
    QVERIFY(model.curvePoints.first().x() < 40 && model.curvePoints.first().x() > 38);
    QCOMPARE(model.curvePoints.last().x(), 640.0);
    QCOMPARE(model.filledOutline[0], QPointF(40, 130));
    QCOMPARE(model.filledOutline[curvePointCount + 1], QPointF(plotW + 40, 130));
}

void TestEqFilter::curveFollowsTheResponse()
{
    setFlat(0);
    // The boost puts the curve 6 * 10 = 60 pixels above the 0 dB row, at 130 - 60 = 70. A
    // Linkwitz-Riley filter is at half amplitude, -6.02 dB, at its corner frequency, which gives
    // 130 + 60.2 = 190.2 at 16 kHz.
    liveGroup.outputs[0].bands[17].gain = 660; // +6 dB at 1000 Hz, narrow
    liveGroup.outputs[0].bands[17].bandwidth = 0;
    liveGroup.outputs[0].crossover.lpFrequency = 16000;
    liveGroup.outputs[0].crossover.lpType = filterLinkwitzRiley;
    liveGroup.outputs[0].crossover.lpSlope = 1;
    model.setup(plotRect, 0, 4);
    const int at1k = nearestCurveIndex(1000);
    const int at16k = nearestCurveIndex(16000);
    QCOMPARE(curveFrequencies[at16k], 16000.0);
    // Four octaves apart, each filter leaves the other's point almost alone.
    QVERIFY(std::abs(model.totalDb[at1k] - 6) < 0.05);
    QVERIFY(std::abs(model.curveY[at1k] - 70) < 0.5);
    QVERIFY(std::abs(model.totalDb[at16k] + 6.02) < 0.02);
    QVERIFY(std::abs(model.curveY[at16k] - 190.2) < 0.2);
}

void TestEqFilter::unusableLevelsDrawOnZeroDbRow()
{
    setFlat(0);
    // The code stands for 6493.5 dB, an amplitude ratio of about 10^325, which is more than a
    // double can hold.
    liveGroup.outputs[0].bands[17].gain = 65535; // no such level, but a file can hold it
    model.setup(plotRect, 0, 4);
    int replaced = 0;
    for (int j = 0; j < curvePointCount; ++j) {
        QVERIFY(std::isfinite(model.curveY[j]));
        if (!std::isfinite(model.totalDb[j])) {
            QCOMPARE(model.curveY[j], 130.0f);
            ++replaced;
        }
    }
    // Without this the test would also pass if the input had produced no unusable level at all.
    QVERIFY(replaced > 0);
}

void TestEqFilter::bandNodePlacement_data()
{
    QTest::addColumn<int>("frequency");
    QTest::addColumn<int>("gainCode");
    QTest::addColumn<QRectF>("node");
    QTest::addColumn<QRectF>("label");
    // The node is 17 pixels square with its centre 8 pixels in. 1 kHz lies at 200 * log10(1000 /
    // 20) = 339.8, cut to 339, so the left edge is 339 - 8 + 40 = 371 and the top 130 - 8 = 122.
    QTest::newRow("1 kHz flat: label below, centred")
        << 1000 << 600 << QRectF(371, 122, 17, 17) << QRectF(QPointF(291, 152), QPointF(467, 168));
    QTest::newRow("20 Hz +12 dB: top-left corner")
        << 20 << 720 << QRectF(32, 10, 17, 17) << QRectF(QPointF(40, 40), QPointF(177, 56));
    // The -12 dB row is 250, which would put the top at 242, but the box is held inside the plot
    // at 234. Sideways it is not held: the 20 Hz node starts at 32, left of the plot's edge at 40.
    QTest::newRow("20 kHz -12 dB: label above, at the right end")
        << 20000 << 480 << QRectF(632, 234, 17, 17) << QRectF(QPointF(481, 204), QPointF(641, 220));
    QTest::newRow("0 Hz from a file sits at 20 Hz")
        << 0 << 720 << QRectF(32, 10, 17, 17) << QRectF(QPointF(40, 40), QPointF(177, 56));
    QTest::newRow("65535 Hz from a file sits at 20 kHz")
        << 65535 << 480 << QRectF(632, 234, 17, 17) << QRectF(QPointF(481, 204), QPointF(641, 220));
}

void TestEqFilter::bandNodePlacement()
{
    QFETCH(int, frequency);
    QFETCH(int, gainCode);
    QFETCH(QRectF, node);
    QFETCH(QRectF, label);
    liveGroup.outputs[1].bands[4].frequency = frequency;
    liveGroup.outputs[1].bands[4].gain = gainCode;
    model.setup(plotRect, 1, 4);
    QCOMPARE(model.nodeRects[4], node);
    QCOMPARE(model.labelRects[4], label);
}

void TestEqFilter::bandwidthHandles_data()
{
    QTest::addColumn<int>("frequency");
    QTest::addColumn<int>("gainCode");
    QTest::addColumn<int>("bandwidthCode");
    QTest::addColumn<QRect>("left");
    QTest::addColumn<QRect>("right");
    // Half an octave is 200 * log10(sqrt(2)), about 30 pixels. The handle centres, 339 and 419,
    // lie 40 pixels either side of the node centre at 379, so they stand 10 pixels further out
    // than the band edges.
    QTest::newRow("flat band: below the node, one octave")
        << 1000 << 600 << 95 << QRect(QPoint(336, 145), QPoint(342, 151)) << QRect(QPoint(416, 145), QPoint(422, 151));
    QTest::newRow("cut: above the node") << 250 << 570 << 133 << QRect(QPoint(204, 139), QPoint(210, 145))
                                         << QRect(QPoint(307, 139), QPoint(313, 145));
}

void TestEqFilter::bandwidthHandles()
{
    QFETCH(int, frequency);
    QFETCH(int, gainCode);
    QFETCH(int, bandwidthCode);
    QFETCH(QRect, left);
    QFETCH(QRect, right);
    EqBand &band = liveGroup.outputs[0].bands[9];
    band.frequency = frequency;
    band.gain = gainCode;
    band.bandwidth = bandwidthCode;
    model.setup(plotRect, 0, 4);
    QCOMPARE(model.qHandleLeft[9], left);
    QCOMPARE(model.qHandleRight[9], right);
    QCOMPARE(model.qHandleLeft[9].size(), QSize(7, 7));
}

void TestEqFilter::crossoverNodes()
{
    // Bands take nodes 0 to 30, so the crossover nodes are 31 and 32. Here the top of the box, not
    // its centre, lies on the level's row: 130 + 60 = 190 for -6 dB and 130 + 90 = 220 for -9 dB.
    liveGroup.outputs[0].crossover = Crossover{80, 0, 1, 20000, 0, 8};
    model.setup(plotRect, 0, 4);
    QCOMPARE(model.highPassNode, 31);
    QCOMPARE(model.lowPassNode, 32);
    // High-pass on the -6 dB row; low-pass on the -9 dB row, its label pulled in from the right end.
    QCOMPARE(model.highPassRect, QRectF(152, 190, 17, 17));
    QCOMPARE(model.nodeRects[31], model.highPassRect);
    QCOMPARE(model.labelRects[31], QRectF(QPointF(152, 135), QPointF(219, 232)));
    QCOMPARE(model.lowPassRect, QRectF(632, 220, 17, 17));
    QCOMPARE(model.nodeRects[32], model.lowPassRect);
    QCOMPARE(model.labelRects[32], QRectF(QPointF(575, 165), QPointF(641, 257)));

    liveGroup.outputs[0].crossover.hpFrequency = 3; // from a file: drawn at 20 Hz
    model.reload();
    QCOMPARE(model.highPassRect, QRectF(32, 190, 17, 17));
}

// A crossover node reads as off by its slope code, 8 or the 12 past it, and not by its frequency.
// For a band the gain is (code - 600) / 10, so 565 shows -3.5dB, unless the flat flag is set,
// which shows 0.0dB whatever the stored gain. A bandwidth code past the table still gives a text.
void TestEqFilter::nodeTexts_data()
{
    QTest::addColumn<int>("node");
    QTest::addColumn<int>("hpFrequency");
    QTest::addColumn<int>("hpSlope");
    QTest::addColumn<int>("lpSlope");
    QTest::addColumn<int>("gainCode");
    QTest::addColumn<int>("bandwidthCode");
    QTest::addColumn<int>("flat");
    QTest::addColumn<QString>("text");
    const QString off = QStringLiteral("关闭");
    QTest::newRow("high-pass off") << 31 << 80 << 8 << 1 << 600 << 133 << 0 << off;
    QTest::newRow("high-pass at 80 Hz") << 31 << 80 << 3 << 1 << 600 << 133 << 0 << QStringLiteral("80Hz");
    QTest::newRow("high-pass at 20 Hz is not off") << 31 << 20 << 2 << 1 << 600 << 133 << 0 << QStringLiteral("20Hz");
    QTest::newRow("low-pass off") << 32 << 80 << 1 << 8 << 600 << 133 << 0 << off;
    QTest::newRow("low-pass slope past off") << 32 << 80 << 1 << 12 << 600 << 133 << 0 << off;
    QTest::newRow("low-pass on") << 32 << 80 << 1 << 5 << 600 << 133 << 0 << QStringLiteral("20000Hz");
    QTest::newRow("factory band") << 17 << 80 << 1 << 1 << 600 << 133 << 0 << QStringLiteral("1000Hz  1.007Q  0.0dB");
    QTest::newRow("cut band") << 17 << 80 << 1 << 1 << 565 << 95 << 0 << QStringLiteral("1000Hz  1.414Q  -3.5dB");
    QTest::newRow("boost shown flat") << 17 << 80 << 1 << 1 << 700 << 0 << 1
                                      << QStringLiteral("1000Hz  28.852Q  0.0dB");
    QTest::newRow("bandwidth past the table")
        << 17 << 80 << 1 << 1 << 612 << 999 << 0 << QStringLiteral("1000Hz  0.404Q  1.2dB");
}

void TestEqFilter::nodeTexts()
{
    QFETCH(int, node);
    QFETCH(int, hpFrequency);
    QFETCH(int, hpSlope);
    QFETCH(int, lpSlope);
    QFETCH(int, gainCode);
    QFETCH(int, bandwidthCode);
    QFETCH(int, flat);
    QFETCH(QString, text);
    liveGroup.outputs[3].crossover = Crossover{uint16_t(hpFrequency), 0, uint8_t(hpSlope), 20000, 1, uint8_t(lpSlope)};
    liveGroup.outputs[3].bands[17].gain = gainCode;
    liveGroup.outputs[3].bands[17].bandwidth = bandwidthCode;
    model.setup(plotRect, 3, 4);
    model.flatFlag = flat;
    QCOMPARE(model.nodeText(node), text);
}

void TestEqFilter::dragOffsetFromNodeCentre()
{
    setFlat(0);
    liveGroup.outputs[0].crossover.hpFrequency = 80;
    liveGroup.outputs[0].crossover.hpSlope = 1;
    // The offset is pointer minus node centre, so it is negative to the left of or above the
    // centre: 383 - 379 = 4 and 127 - 130 = -3.
    model.setup(plotRect, 0, 4);
    // Band 17 at 1 kHz: box 371..388 x 122..139, centre (379, 130).
    model.setDragOffset(383, 127, 17);
    QCOMPARE(model.dragOffsetX, 4);
    QCOMPARE(model.dragOffsetY, -3);
    // High-pass box 152..169 x 190..207, centre (160, 198).
    model.setDragOffset(150, 200, 31);
    QCOMPARE(model.dragOffsetX, -10);
    QCOMPARE(model.dragOffsetY, 2);
}

void TestEqFilter::bandDragGain_data()
{
    QTest::addColumn<int>("gainBefore");
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("written");
    QTest::addColumn<int>("gainAfter");
    QTest::addColumn<int>("flat");
    QTest::newRow("top edge writes +12 dB again") << 720 << 10 << true << 720 << 0;
    QTest::newRow("above the plot is the top edge") << 720 << -50 << true << 720 << 0;
    QTest::newRow("+3 dB to the 0 dB line") << 630 << widgetYForDb(0) << true << 600 << 1;
    // Drags compare whole dB, and 0.5 dB counts as 0, the level of the pointer. The stored 605 is
    // therefore kept and the call returns false, yet the flat flag goes up, so the text reads
    // 0.0dB.
    QTest::newRow("+0.5 dB to the 0 dB line keeps its gain") << 605 << widgetYForDb(0) << false << 605 << 1;
    QTest::newRow("same whole dB") << 630 << widgetYForDb(3) << false << 630 << 0;
    // Five pixels above the 0 dB line is 0.5 dB, which becomes 1 dB and so code 610.
    QTest::newRow("half a step rounds away from zero") << 600 << widgetYForDb(0) - 5 << true << 610 << 0;
    QTest::newRow("below the plot is -12 dB") << 600 << 400 << true << 480 << 0;
}

void TestEqFilter::bandDragGain()
{
    QFETCH(int, gainBefore);
    QFETCH(int, y);
    QFETCH(bool, written);
    QFETCH(int, gainAfter);
    QFETCH(int, flat);
    setFlat(2);
    liveGroup.outputs[2].bands[17].gain = gainBefore;
    model.setup(plotRect, 2, 4);
    // Plot pixel 100 stands for about 63 Hz, far from the band's 1000 Hz, so a frequency that
    // followed the pointer would show in the check below.
    QCOMPARE(model.dragBand(widgetX(100), y, 17), written);
    QCOMPARE(int(liveGroup.outputs[2].bands[17].gain), gainAfter);
    QCOMPARE(model.bandGain[17], gainAfter);
    QCOMPARE(model.flatFlag, flat);
    // Graphic mode: the frequency stays whatever x the pointer has.
    QCOMPARE(int(liveGroup.outputs[2].bands[17].frequency), 1000);
    // The curve follows at once.
    QVERIFY(std::abs(model.totalDb[nearestCurveIndex(1000)] - (gainAfter - 600) / 10.0) < 1e-6);
}

void TestEqFilter::bandDragFrequency_data()
{
    QTest::addColumn<int>("xOnPlot");
    QTest::addColumn<int>("frequency");
    QTest::newRow("one decade up") << 200 << xToFrequency(200, plotW);
    QTest::newRow("left of the plot") << -30 << 20;
    QTest::newRow("right of the plot") << 700 << 20000;
}

void TestEqFilter::bandDragFrequency()
{
    QFETCH(int, xOnPlot);
    QFETCH(int, frequency);
    liveGroup.outputs[0].bands[5].gain = 600;
    model.setup(plotRect, 0, 4);
    model.setGraphicMode(false, false);
    // The gain is flat before and after, so the true result comes from the frequency alone. That
    // needs graphic mode off, as set above.
    QVERIFY(model.dragBand(widgetX(xOnPlot), widgetYForDb(0), 5));
    QCOMPARE(int(liveGroup.outputs[0].bands[5].frequency), frequency);
    QCOMPARE(model.bandFrequency[5], frequency);
    QCOMPARE(int(liveGroup.outputs[0].bands[5].gain), 600);
}

// Linked outputs move by the same step, not to the same level, and stop at the limits. Up to +5 dB
// is a step of 50: 700 + 50 stops at 720 and 490 + 50 gives 540. Down to -12 dB is a step of -120:
// 580, and 370 raised to 480. In the last row 65535 counts as 720, so the step to 710 is -10.
void TestEqFilter::bandDragMovesLinkGroup_data()
{
    QTest::addColumn<int>("ownBefore");
    QTest::addColumn<int>("db");
    QTest::addColumn<int>("linkedA");
    QTest::addColumn<int>("linkedB");
    QTest::newRow("up, one stops at +12 dB") << 600 << 5 << 720 << 540;
    QTest::newRow("down, one stops at -12 dB") << 600 << -12 << 580 << 480;
    // A stored gain beyond +12 dB counts as +12 dB, so the step is -1 dB, not a fall to the floor.
    QTest::newRow("stored gain out of range") << 65535 << 11 << 690 << 480;
}

void TestEqFilter::bandDragMovesLinkGroup()
{
    QFETCH(int, ownBefore);
    QFETCH(int, db);
    QFETCH(int, linkedA);
    QFETCH(int, linkedB);
    linkOutputs({1, 4, 6});
    liveGroup.outputs[1].bands[20].gain = ownBefore;
    liveGroup.outputs[4].bands[20].gain = 700;
    liveGroup.outputs[6].bands[20].gain = 490;
    liveGroup.outputs[4].bands[20].frequency = 777;
    liveGroup.outputs[2].bands[20].gain = 650; // not linked
    model.setup(plotRect, 1, 4);
    // With graphic mode off the dragged band changes frequency as well, and the check on 777 shows
    // that the linked output takes over the gain step only.
    model.setGraphicMode(false, false);
    QVERIFY(model.dragBand(widgetX(250), widgetYForDb(db), 20));
    QCOMPARE(int(liveGroup.outputs[1].bands[20].gain), db * 10 + 600);
    QCOMPARE(int(liveGroup.outputs[4].bands[20].gain), linkedA);
    QCOMPARE(int(liveGroup.outputs[6].bands[20].gain), linkedB);
    QCOMPARE(int(liveGroup.outputs[4].bands[20].frequency), 777);
    QCOMPARE(int(liveGroup.outputs[2].bands[20].gain), 650);
}

void TestEqFilter::bandwidthDrag_data()
{
    QTest::addColumn<bool>("leftHandle");
    QTest::addColumn<int>("xOnPlot");
    QTest::addColumn<int>("code");
    const int octaveUp = 370;                             // 1415 Hz: half an octave above 1 kHz
    // 680 - 370 = 310, which is 709 Hz, while pixel 370 is 1415 Hz. Width is twice the distance
    // from centre to handle: log2(1.415) * 2 is just over one octave, code 95, and log2(1000 /
    // 709) * 2 is about 0.99, code 94.
    const int octaveDown = 2 * 340 - octaveUp;            // mirrored below
    const int farUp = int(200 * std::log10(3100.0 / 20)); // over 1.5 octaves from the centre
    QTest::newRow("upper handle, one octave") << false << octaveUp << 95;
    QTest::newRow("lower handle, about one octave") << true << octaveDown << 94;
    // A handle dragged across the centre gives the narrowest code, 0, rather than a negative width
    // or a swap of handles.
    QTest::newRow("lower handle past the centre") << true << octaveUp << 0;
    QTest::newRow("upper handle below the centre") << false << octaveDown << 0;
    // Pixel 438 is about 3.1 kHz, which would make the band about 3.3 octaves wide; the code stops
    // at 295.
    QTest::newRow("upper handle far out") << false << farUp << 295;
    QTest::newRow("lower handle far out") << true << 0 << 295;
}

void TestEqFilter::bandwidthDrag()
{
    QFETCH(bool, leftHandle);
    QFETCH(int, xOnPlot);
    QFETCH(int, code);
    linkOutputs({0, 5});
    liveGroup.outputs[5].bands[17].bandwidth = 10;
    model.setup(plotRect, 0, 4);
    model.leftHandleGrabbed = leftHandle;
    model.rightHandleGrabbed = !leftHandle;
    // Works in graphic mode too, and ignores the press offset and y.
    model.dragOffsetX = 50;
    QVERIFY(model.dragBandwidth(widgetX(xOnPlot), 9999, 17));
    QCOMPARE(int(liveGroup.outputs[0].bands[17].bandwidth), code);
    QCOMPARE(model.bandBandwidth[17], code);
    QCOMPARE(int(liveGroup.outputs[5].bands[17].bandwidth), 10); // the main window copies it to the group
}

void TestEqFilter::bandwidthDragNeedsAHandle()
{
    // init() has cleared both handle flags, so the call must return false and leave the whole live
    // group as it was.
    model.setup(plotRect, 0, 4);
    const GroupData before = liveGroup;
    QVERIFY(!model.dragBandwidth(widgetX(500), 100, 17));
    QCOMPARE(std::memcmp(&before, &liveGroup, sizeof before), 0);
}

void TestEqFilter::crossoverDrag_data()
{
    QTest::addColumn<int>("node");
    QTest::addColumn<int>("xOnPlot");
    QTest::addColumn<int>("ownAfter");
    QTest::addColumn<int>("linkedHighPass");
    QTest::addColumn<int>("linkedLowPass");
    // Own filters: high-pass 100 Hz, low-pass 1000 Hz. Linked output: 150 Hz and 400 Hz.
    const int to200 = 200 * 1;
    // The linked output moves by the step in Hz, not by a ratio: from 100 to 200 Hz is +100, so
    // its 150 becomes 250.
    QTest::newRow("high-pass up") << 31 << to200 << xToFrequency(to200, plotW) << 150 + xToFrequency(to200, plotW) - 100
                                  << 400;
    // Pixel 500 is about 6.3 kHz, held at the own low-pass, 1000 Hz. The step is then +900, and
    // 150 + 900 is held at the linked output's own low-pass, 400 Hz.
    QTest::newRow("high-pass past the low-pass stops at it") << 31 << 500 << 1000 << 400 << 400;
    QTest::newRow("high-pass left of the plot") << 31 << -100 << 20 << 70 << 400;
    // Pixel 170 is about 141 Hz, a step of some -859. That would take 400 below zero, so it stops
    // at the linked high-pass, 150 Hz.
    QTest::newRow("low-pass down, linked one stops at its high-pass")
        << 32 << 170 << xToFrequency(170, plotW) << 150 << 150;
    QTest::newRow("low-pass past the high-pass stops at it") << 32 << 10 << 100 << 150 << 150;
    // The step is 20000 - 1000 = 19000, and 400 + 19000 = 19400.
    QTest::newRow("low-pass right of the plot, linked one stops at 20 kHz") << 32 << 900 << 20000 << 150 << 19400;
}

void TestEqFilter::crossoverDrag()
{
    QFETCH(int, node);
    QFETCH(int, xOnPlot);
    QFETCH(int, ownAfter);
    QFETCH(int, linkedHighPass);
    QFETCH(int, linkedLowPass);
    linkOutputs({2, 7});
    liveGroup.outputs[2].crossover = Crossover{100, 0, 3, 1000, 1, 3};
    liveGroup.outputs[7].crossover = Crossover{150, 2, 5, 400, 2, 6};
    liveGroup.outputs[3].crossover = Crossover{300, 0, 3, 500, 0, 3}; // not linked
    model.setup(plotRect, 2, 4);
    const Crossover &own = liveGroup.outputs[2].crossover;
    // The limit is the frequency of the same output's other filter, which the dragged one may
    // reach but not cross. It is copied before the drag, while own is a reference and shows the
    // values after it.
    const int limit = node == 31 ? own.lpFrequency : own.hpFrequency;
    QVERIFY(model.dragCrossover(widgetX(xOnPlot), 0, limit, node));
    QCOMPARE(int(node == 31 ? own.hpFrequency : own.lpFrequency), ownAfter);
    QCOMPARE(node == 31 ? model.hpFrequency : model.lpFrequency, ownAfter);
    QCOMPARE(int(liveGroup.outputs[7].crossover.hpFrequency), linkedHighPass);
    QCOMPARE(int(liveGroup.outputs[7].crossover.lpFrequency), linkedLowPass);
    QCOMPARE(int(liveGroup.outputs[7].crossover.hpSlope), 5);
    QCOMPARE(int(liveGroup.outputs[3].crossover.hpFrequency), 300);
    QCOMPARE(int(liveGroup.outputs[3].crossover.lpFrequency), 500);
    // The node follows.
    const double nodeLeft = node == 31 ? model.highPassRect.left() : model.lowPassRect.left();
    QCOMPARE(nodeLeft, double(frequencyToXInt(ownAfter, plotW) - 8 + 40));
}

void TestEqFilter::crossoverDragUnchangedFrequency()
{
    liveGroup.outputs[0].crossover = Crossover{100, 0, 3, 1000, 1, 3};
    model.setup(plotRect, 0, 4);
    // The exact place is 139.8. Rounding up to 140 reads back as 100 Hz, whereas 139 would read as
    // 99 and count as a change.
    const int x = int(std::ceil(200 * std::log10(100 / 20.0)));
    QCOMPARE(xToFrequency(x, plotW), 100);
    QVERIFY(!model.dragCrossover(widgetX(x), 0, 1000, 31));
    QVERIFY(!model.dragCrossover(widgetX(x), 0, 1000, 17)); // not a crossover node

    // A stored high-pass below the axis: the linked output moves by the step from 20 Hz.
    linkOutputs({0, 1});
    // The stored 0 counts as 20 Hz, the start of the axis, so reaching 100 Hz is a step of 80 and
    // the linked 100 becomes 180. Counting from 0 would give 200.
    liveGroup.outputs[0].crossover.hpFrequency = 0;
    liveGroup.outputs[1].crossover = Crossover{100, 0, 3, 5000, 0, 3};
    model.reload();
    QVERIFY(model.dragCrossover(widgetX(x), 0, 1000, 31));
    QCOMPARE(int(liveGroup.outputs[0].crossover.hpFrequency), 100);
    QCOMPARE(int(liveGroup.outputs[1].crossover.hpFrequency), 180);
}

// A reset restores frequency, gain and bandwidth of the output and its link group but leaves type
// and flag alone, hence the 9 and 1 still expected. The gains in both bypass copies are reset too,
// so a later restore cannot bring the old curve back. Output 1 is not linked and must keep its
// values.
void TestEqFilter::resetRestoresFactoryBands()
{
    linkOutputs({3, 5});
    for (int o : {1, 3, 5}) {
        for (EqBand &band : liveGroup.outputs[o].bands) {
            band.frequency = 4321;
            band.gain = 700;
            band.bandwidth = 7;
            band.type = 9;
            band.flag = 1;
        }
        for (EqBand &band : eqBypassGroup.outputs[o].bands)
            band.gain = 500;
        for (EqBand &band : bandBypassGroup.outputs[o].bands)
            band.gain = 510;
    }
    defaultGroup.outputs[5].bands[3].gain = 633; // each output from its own factory entry
    model.setup(plotRect, 3, 4);
    model.resetEq();
    for (int o : {3, 5}) {
        for (int k = 0; k < 31; ++k) {
            const EqBand &live = liveGroup.outputs[o].bands[k];
            const EqBand &factory = defaultGroup.outputs[o].bands[k];
            QCOMPARE(live.frequency, factory.frequency);
            QCOMPARE(live.gain, factory.gain);
            QCOMPARE(live.bandwidth, factory.bandwidth);
            QCOMPARE(int(live.type), 9);
            QCOMPARE(int(live.flag), 1);
            QCOMPARE(eqBypassGroup.outputs[o].bands[k].gain, factory.gain);
            QCOMPARE(bandBypassGroup.outputs[o].bands[k].gain, factory.gain);
        }
    }
    QCOMPARE(int(liveGroup.outputs[5].bands[3].gain), 633);
    QCOMPARE(model.bandFrequency[17], 1000);
    QCOMPARE(model.bandGain[17], 600);
    QCOMPARE(model.bandBandwidth[17], int(defaultGroup.outputs[3].bands[17].bandwidth));
    QCOMPARE(int(liveGroup.outputs[1].bands[0].gain), 700);
    QCOMPARE(eqBypassGroup.outputs[1].bands[0].gain, uint16_t(500));
}

void TestEqFilter::bypassRoundTrip()
{
    linkOutputs({0, 6});
    for (int o : {0, 6, 7}) {
        for (int k = 0; k < 31; ++k) {
            // Gains differ from band to band and between outputs, so values restored to the wrong
            // place would show. Band 4 of output 0 gets 504, which is -9.6 dB.
            liveGroup.outputs[o].bands[k].gain = 500 + k + o;
            liveGroup.outputs[o].bands[k].frequency = 2000 + k;
        }
    }
    const GroupData before = liveGroup;
    model.setup(plotRect, 0, 4);

    // Passing false saves the live gains of the group in both bypass copies and then puts the
    // factory gains into the live group. Frequencies are not touched, nor is output 7, which is
    // not linked.
    model.switchEqBypass(false);
    for (int o : {0, 6}) {
        for (int k = 0; k < 31; ++k) {
            QCOMPARE(liveGroup.outputs[o].bands[k].gain, defaultGroup.outputs[o].bands[k].gain);
            QCOMPARE(eqBypassGroup.outputs[o].bands[k].gain, before.outputs[o].bands[k].gain);
            QCOMPARE(bandBypassGroup.outputs[o].bands[k].gain, before.outputs[o].bands[k].gain);
            QCOMPARE(liveGroup.outputs[o].bands[k].frequency, before.outputs[o].bands[k].frequency);
        }
    }
    QCOMPARE(model.bandGain[4], 600);
    QCOMPARE(liveGroup.outputs[7].bands[4].gain, before.outputs[7].bands[4].gain);
    QCOMPARE(model.flatFlag, 1);
    QVERIFY(model.nodeText(4).endsWith(QStringLiteral("  0.0dB")));

    bandBypassGroup.outputs[0].bands[4].gain = 611; // restoring leaves this copy alone
    model.switchEqBypass(true);
    // The byte comparison covers the whole group, so the round trip may leave no other trace. The
    // 611 not turning up shows that gains come back from eqBypassGroup.
    QCOMPARE(std::memcmp(&before, &liveGroup, sizeof before), 0);
    QCOMPARE(model.bandGain[4], 504);
    QCOMPARE(bandBypassGroup.outputs[0].bands[4].gain, uint16_t(611));
    // The restored gains show in the info text.
    QCOMPARE(model.flatFlag, 0);
    QVERIFY(model.nodeText(4).endsWith(QStringLiteral("  -9.6dB")));
}

void TestEqFilter::restoreWithoutBypassTakesKeepCopy()
{
    eqBypassGroup.outputs[2].bands[8].gain = 555;
    liveGroup.outputs[2].bands[8].gain = 700;
    model.setup(plotRect, 2, 4);
    // No bypass came first, so the copy holds what the test put there, and it replaces the live
    // 700.
    model.switchEqBypass(true);
    QCOMPARE(int(liveGroup.outputs[2].bands[8].gain), 555);
    QCOMPARE(int(liveGroup.outputs[2].bands[9].gain), int(eqBypassGroup.outputs[2].bands[9].gain));
}

void TestEqFilter::graphicModeSwitch()
{
    liveGroup.outputs[0].bands[3].gain = 700;
    model.setup(plotRect, 0, 4);
    model.setGraphicMode(false, false);
    QVERIFY(!model.graphicMode);
    QCOMPARE(int(liveGroup.outputs[0].bands[3].gain), 700);
    // The second argument decides about the gains: true puts them back to the factory 600, while
    // the false above kept 700.
    model.setGraphicMode(true, true);
    QVERIFY(model.graphicMode);
    QCOMPARE(int(liveGroup.outputs[0].bands[3].gain), 600);
}

void TestEqFilter::tooSmallPlotDrawsNothing_data()
{
    QTest::addColumn<QRect>("rect");
    // A decade takes a third of the width in whole pixels, which is 0 for a width of 2.
    QTest::newRow("two pixels wide") << QRect(40, 10, 2, 200);
    QTest::newRow("no height") << QRect(40, 10, 600, 0);
    QTest::newRow("inverted") << QRect(QPoint(40, 10), QPoint(20, 5));
}

void TestEqFilter::tooSmallPlotDrawsNothing()
{
    QFETCH(QRect, rect);
    liveGroup.outputs[0].bands[3].gain = 700;
    liveGroup.outputs[0].crossover = Crossover{100, 0, 3, 1000, 1, 3};
    // A good layout comes first, so the second setup() has to clear the curve, nodes and handles
    // and not just leave them unfilled.
    model.setup(plotRect, 0, 4);
    model.setup(rect, 0, 4);
    QVERIFY(!model.hasPlot());
    QVERIFY(model.curvePoints.isEmpty());
    for (int n = 0; n < EQFilter::maxNodes; ++n) {
        QVERIFY(model.nodeRects[n].isEmpty());
        QVERIFY(model.labelRects[n].isEmpty());
    }
    for (int i = 0; i < EQFilter::maxBands; ++i) {
        QVERIFY(model.qHandleLeft[i].isEmpty());
        QVERIFY(model.qHandleRight[i].isEmpty());
    }

    const GroupData before = liveGroup;
    // Free mode and a grabbed handle remove the other grounds for a refusal, so the false results
    // below come from the missing plot.
    model.setGraphicMode(false, false);
    model.leftHandleGrabbed = true;
    QVERIFY(!model.dragBand(100, 100, 3));
    QVERIFY(!model.dragBandwidth(100, 100, 3));
    QVERIFY(!model.dragCrossover(100, 100, 1000, 31));
    QVERIFY(!model.dragCrossover(100, 100, 100, 32));
    QCOMPARE(std::memcmp(&before, &liveGroup, sizeof before), 0);
}

ZVD_TEST_MAIN(TestEqFilter)
#include "tst_eqfilter.moc"
