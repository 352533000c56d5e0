/*
 * Turns the EQ and crossover of one output into a response curve, draggable node boxes and label
 * texts, and turns pointer positions back into stored values. setup() fixes the plot size and the
 * channel, then reload() copies the channel's values from liveGroup into working fields, places
 * the nodes and computes the curve. The drag methods change the working fields and liveGroup
 * together and pass gain and crossover moves on to the outputs with the same link id. Reset and
 * bypass change only the values, so the caller has to refresh nodes and curve afterwards.
 */
#include "eqfilter.h"

#include "deviceimage.h"
#include "eqmath.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace
{

constexpr int plotLeft = 40;
constexpr int plotTop = 10;
// An odd size gives a node a centre pixel with 8 pixels on either side, which is where the offsets
// of 8 below come from.
constexpr int nodeSize = 17;
constexpr int outputCount = 8;
constexpr int minGainCode = 480; // -12 dB
constexpr int maxGainCode = 720; // +12 dB
constexpr int minHz = 20;
constexpr int maxHz = 20000;
constexpr int maxBandwidthCode = bandwidthCodeCount - 1;

// Stored frequencies can hold anything a file or the unit sent; they are kept on the axis before any logarithm
// or ratio is taken of them.
int axisHz(int hz)
{
    return qBound(minHz, hz, maxHz);
}

// A stored code is a 16-bit value and can exceed the last code, so it is limited before it is used
// as an index into the Q table.
int tableBandwidth(int code)
{
    return qBound(0, code, maxBandwidthCode);
}

QRectF boxFromEdges(double left, double top, double right, double bottom)
{
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

} // namespace

EQFilter::EQFilter(QObject *parent) : QObject(parent), offText(tr("关闭")) {}

// Without a usable plot the placing methods clear their boxes and the drag methods return false,
// so no position is worked out from a zero or negative size.
bool EQFilter::hasPlot() const
{
    return plotWidth >= 3 && plotHeight >= 1;
}

bool EQFilter::isBand(int band) const
{
    return band >= 0 && band < bandCount;
}

// Entry 0 of linkIds belongs to the music block, hence the 1 +. The channel itself is in its own
// group, so callers that have already handled it must skip it.
bool EQFilter::inLinkGroup(int output) const
{
    return linkIds[1 + output] == linkIds[1 + channel];
}

void EQFilter::setup(const QRect &plotRect, int outputChannel, int layoutBlockType)
{
    // QRect::right() is left + width - 1, so the + 1 gives back the true width; the height works
    // the same way.
    plotWidth = plotRect.right() - plotRect.left() + 1;
    plotHeight = plotRect.bottom() - plotRect.top() + 1;
    channel = qBound(0, outputChannel, outputCount - 1);
    blockType = layoutBlockType;
    zeroDbY = dbToY(0, plotHeight) + plotTop;
    if (hasPlot()) {
        // The outline starts and ends on the 0 dB line at the plot's edges, so the filled area
        // closes against that line. The points between get their x here, as it depends only on the
        // width, and their y in computeCurves().
        filledOutline[0] = QPointF(plotLeft, zeroDbY);
        filledOutline[curvePointCount + 1] = QPointF(plotWidth + plotLeft, zeroDbY);
        for (int j = 0; j < curvePointCount; ++j) {
            curveX[j] = frequencyToX(curveFrequencies[j], plotWidth) + plotLeft;
            filledOutline[j + 1].setX(curveX[j]);
        }
    } else {
        std::fill(std::begin(filledOutline), std::end(filledOutline), QPointF());
        std::fill(std::begin(curveX), std::end(curveX), 0.0f);
        std::fill(std::begin(curveY), std::end(curveY), 0.0f);
    }
    reload();
}

void EQFilter::reload()
{
    // Has to run first: it sets bandCount and the two crossover node numbers that the placing
    // methods use as indices.
    loadParameters();
    for (int i = 0; i < bandCount; ++i)
        placeBandNode(i);
    placeCrossoverNodes();
    computeCurves();
}

void EQFilter::loadParameters()
{
    // Only the output layout is drawn; the input block's layout is never asked for.
    bandCount = maxBands;
    highPassNode = maxBands;
    lowPassNode = maxBands + 1;
    const OutputData &output = liveGroup.outputs[channel];
    for (int k = 0; k < bandCount; ++k) {
        // The raw stored values are kept, even out-of-range ones; they are limited where they are
        // used, so loading alone changes nothing in the set.
        bandFrequency[k] = output.bands[k].frequency;
        bandBandwidth[k] = output.bands[k].bandwidth;
        bandGain[k] = output.bands[k].gain;
    }
    hpFrequency = output.crossover.hpFrequency;
    hpSlope = output.crossover.hpSlope;
    hpType = output.crossover.hpType;
    lpFrequency = output.crossover.lpFrequency;
    lpSlope = output.crossover.lpSlope;
    lpType = output.crossover.lpType;
}

void EQFilter::computeCurves()
{
    curvePoints.clear();
    highPassResponse(hpFrequency, hpType, hpSlope, highPassDb);
    lowPassResponse(lpFrequency, lpType, lpSlope, lowPassDb);
    for (int i = 0; i < bandCount; ++i)
        bandResponse(bandFrequency[i], bandGain[i], bandBandwidth[i], bandDb[i]);
    // The filters act one after another, so their responses add up in dB: a +6 dB band and a -2 dB
    // band at the same point give +4 dB.
    for (int j = 0; j < curvePointCount; ++j) {
        double sum = 0;
        for (int i = 0; i < bandCount; ++i)
            sum += bandDb[i][j];
        totalDb[j] = sum + highPassDb[j] + lowPassDb[j];
    }
    if (!hasPlot())
        return;
    for (int j = 0; j < curvePointCount; ++j) {
        curveY[j] = dbToYF(totalDb[j], plotHeight) + plotTop;
        // A value that is not finite would spoil the drawn path, so that point falls back to the 0
        // dB line.
        if (isNanValue(curveY[j]) || isInfinite(curveY[j]))
            curveY[j] = zeroDbY;
        const QPointF point(curveX[j], curveY[j]);
        curvePoints.append(point);
        filledOutline[j + 1] = point;
    }
}

void EQFilter::placeBandNode(int band)
{
    if (!isBand(band))
        return;
    if (!hasPlot()) {
        nodeRects[band] = QRectF();
        labelRects[band] = QRectF();
        placeQHandles(band);
        return;
    }
    const int w = plotWidth;
    const int h = plotHeight;
    const int xf = frequencyToXInt(axisHz(bandFrequency[band]), w);
    const int yc = dbToY(gainCodeToDb(bandGain[band]), h);
    // Sideways a node may hang half over the plot's edge, but vertically it is pushed back inside.
    // With h = 300, a centre at y = 298 gives 290 to 306, which is moved to 284 to 300.
    const int left = std::max(xf - 8, -8);
    int top = std::max(yc - 8, 0);
    int bottom = top + 16;
    if (bottom > h) {
        bottom = h;
        top = h - 16;
    }
    nodeRects[band] = QRectF(left + plotLeft, top + plotTop, nodeSize, nodeSize);

    // The info text goes below the node, or above it when the node is near the bottom of the plot.
    const bool above = bottom + 10 >= h - 15;
    const int labelTop = above ? top - 20 : top + 40;
    const int labelBottom = above ? bottom - 20 : bottom + 40;
    // The label is anchored to the right edge unless there is room beside the node. With w = 600,
    // left = 550 gives 480 to 640, left = 300 gives 260 to 436, and left = 30 gives the fixed box
    // 40 to 177 at the left edge.
    int labelLeft = w - 120;
    int labelRight = w + 40;
    if (left + 95 < w) {
        labelLeft = left + 40 < 100 ? 40 : left - 40;
        labelRight = left + 40 < 100 ? 177 : left + 136;
    }
    labelRects[band] = boxFromEdges(labelLeft, labelTop, labelRight, labelBottom);
    // The handles take their height from nodeRects, so they can only be placed once the node is.
    placeQHandles(band);
}

void EQFilter::placeQHandles(int band)
{
    if (!isBand(band))
        return;
    if (!hasPlot()) {
        qHandleLeft[band] = QRect();
        qHandleRight[band] = QRect();
        return;
    }
    // Below the node for a boost or a flat band, above it for a cut.
    double cy = nodeRects[band].top() + nodeRects[band].height() / 2;
    cy += gainCodeToDb(bandGain[band]) >= 0 ? 18 : -18;
    const int top = static_cast<int>(cy - 3);
    const int bottom = static_cast<int>(cy + 3);
    // Half the bandwidth lies on each side of the centre. Two octaves around 1000 Hz give a factor
    // of 2 and edges at 500 and 2000 Hz.
    const double edgeFactor = std::pow(2.0, bandwidthOctaves(bandBandwidth[band]) / 2);
    const int centre = axisHz(bandFrequency[band]);

    const int upperHz = static_cast<int>(edgeFactor * centre);
    // 47 is plotLeft + 7 and the 33 below is plotLeft - 7, so each handle sits 7 pixels outside
    // its band edge.
    const int xr = frequencyToXInt(upperHz, plotWidth) + 47;
    qHandleRight[band] = QRect(QPoint(xr, top), QPoint(xr + 6, bottom));

    const int xl = frequencyToXInt(centre / edgeFactor, plotWidth) + 33;
    qHandleLeft[band] = QRect(QPoint(xl - 6, top), QPoint(xl, bottom));
}

void EQFilter::placeCrossoverNodes()
{
    if (!hasPlot()) {
        highPassRect = QRectF();
        lowPassRect = QRectF();
        nodeRects[highPassNode] = highPassRect;
        nodeRects[lowPassNode] = lowPassRect;
        labelRects[highPassNode] = QRectF();
        labelRects[lowPassNode] = QRectF();
        return;
    }
    const int w = plotWidth;
    const int h = plotHeight;
    // The nodes ride on fixed levels, whatever the curve does there.
    const int xH = frequencyToXInt(axisHz(hpFrequency), w);
    const int yH = dbToY(-6, h);
    const int xL = frequencyToXInt(axisHz(lpFrequency), w);
    const int yL = dbToY(-9, h);

    int left = xH - 8;
    int right = xH + 8;
    // Near either end the box stops with its middle on the plot's edge, so half of it stays inside
    // the plot.
    if (left < -7) {
        left = -8;
        right = 8;
    }
    if (right > w + 8) {
        left = w - 8;
        right = w + 8;
    }
    // The top of the box lies on the level, whereas a band node is centred on its gain.
    highPassRect = QRectF(left + plotLeft, yH + plotTop, right - left + 1, nodeSize);
    const int lowLeft = std::min(xL, w) - 8;
    lowPassRect = QRectF(lowLeft + plotLeft, yL + plotTop, nodeSize, nodeSize);
    nodeRects[highPassNode] = highPassRect;
    nodeRects[lowPassNode] = lowPassRect;

    // The label starts at the node's left side if its 67 pixels end by the plot's right edge at w
    // + 40; otherwise it is set against that edge.
    const auto labelFor = [w](const QRectF &node, double below) {
        const bool fits = node.left() + nodeSize + 50 <= w + 40;
        const double labelLeft = fits ? node.left() : w - 26;
        const double labelRight = fits ? node.left() + 67 : w + 40;
        return boxFromEdges(labelLeft, node.top() - 55, labelRight, node.top() + nodeSize + below);
    };
    labelRects[highPassNode] = labelFor(highPassRect, 25);
    labelRects[lowPassNode] = labelFor(lowPassRect, 20);
}

QString EQFilter::crossoverText(int frequency, int type, int slope) const
{
    if (slope >= slopeOff || type > filterBessel)
        return offText;
    return QString::number(frequency) + QStringLiteral("Hz");
}

// Crossover texts come from liveGroup, band texts from the working fields. While flatFlag is set,
// every band reads 0.0 dB whatever its gain. A code of 635 otherwise reads 3.5.
QString EQFilter::nodeText(int node) const
{
    const Crossover &crossover = liveGroup.outputs[channel].crossover;
    if (node == highPassNode)
        return crossoverText(crossover.hpFrequency, crossover.hpType, crossover.hpSlope);
    if (node == lowPassNode)
        return crossoverText(crossover.lpFrequency, crossover.lpType, crossover.lpSlope);
    if (!isBand(node))
        return QString();
    const QString gain = flatFlag ? QStringLiteral("0.0") : QString::number(gainCodeToDb(bandGain[node]), 'f', 1);
    return QString::number(bandFrequency[node]) + QStringLiteral("Hz  ") +
           QString::number(bandwidthQTable[tableBandwidth(bandBandwidth[node])], 'f', 3) + QStringLiteral("Q  ") +
           gain + QStringLiteral("dB");
}

void EQFilter::setDragOffset(int x, int y, int node)
{
    QRectF box;
    if (node == highPassNode)
        box = highPassRect;
    else if (node == lowPassNode)
        box = lowPassRect;
    else if (isBand(node))
        box = nodeRects[node];
    else
        return;
    const int x1 = static_cast<int>(box.left());
    const int y1 = static_cast<int>(box.top());
    const int x2 = static_cast<int>(box.left() + box.width());
    const int y2 = static_cast<int>(box.top() + box.height());
    // Keeps the distance between the pointer and the box's centre, so the node does not jump when
    // it is grabbed. A box from 100 to 117 has its centre at 108; a press at 112 stores 4, which
    // later drags subtract.
    dragOffsetX = x - (x1 + x2) / 2;
    dragOffsetY = y - (y1 + y2) / 2;
}

bool EQFilter::dragBand(int x, int y, int band)
{
    if (!hasPlot() || !isBand(band))
        return false;
    const int w = plotWidth;
    const int h = plotHeight;
    const int yOnPlot = qBound(0, y - dragOffsetY - plotTop, h);
    const int oldFrequency = bandFrequency[band];
    const double oldDb = gainCodeToDb(bandGain[band]);
    // In graphic mode the frequencies are fixed, so only the gain follows the pointer.
    if (!graphicMode)
        bandFrequency[band] = xToFrequency(qBound(0, x - dragOffsetX - plotLeft, w), w);
    // The cast drops the fraction towards zero, so a drag moves in whole dB and everything between
    // -1 and +1 dB becomes 0.
    const int db = qBound(-12, static_cast<int>(yToDb(yOnPlot, h)), 12);
    flatFlag = db == 0 ? 1 : 0;

    // At the top edge the gain is written even when it is already +12 dB.
    const bool unchanged = bandFrequency[band] == oldFrequency && static_cast<int>(oldDb) == db && yOnPlot > 0;
    if (!unchanged) {
        const int code = db * 10 + 600;
        bandGain[band] = code;
        EqBand &live = liveGroup.outputs[channel].bands[band];
        // A stored gain outside the editor's range would turn one step into a jump to the limit on every linked
        // output, so the difference is taken from the in-range value.
        const int difference = code - qBound(minGainCode, int(live.gain), maxGainCode);
        live.frequency = bandFrequency[band];
        live.gain = code;
        for (int o = 0; o < outputCount; ++o) {
            if (o == channel || !inLinkGroup(o))
                continue;
            EqBand &linked = liveGroup.outputs[o].bands[band];
            // Linked outputs move by the same step and keep their own offset up to the limit: a
            // step from 630 to 650 takes 640 to 660, but 715 only to 720. Their frequencies do not
            // follow.
            linked.gain = qBound(minGainCode, linked.gain + difference, maxGainCode);
        }
    }
    for (int i = 0; i < bandCount; ++i)
        placeBandNode(i);
    computeCurves();
    return !unchanged;
}

bool EQFilter::dragBandwidth(int x, int y, int band)
{
    Q_UNUSED(y)
    if (!hasPlot() || !isBand(band))
        return false;
    const double pointer = xToFrequency(x - plotLeft, plotWidth);
    const double centre = axisHz(bandFrequency[band]);
    // A pointer on the far side of the centre gives a ratio below 1 and so a negative width, which
    // setBandwidth() turns into the narrowest code.
    double ratio;
    if (leftHandleGrabbed)
        ratio = centre / pointer;
    else if (rightHandleGrabbed)
        ratio = pointer / centre;
    else
        return false;
    // The handle marks a band edge, so the width is twice the pointer's distance from the centre.
    setBandwidth(band, 2 * std::log10(ratio) / std::log10(2.0));
    return true;
}

// Code c stands for 0.05 + c / 100 octaves. The added 0.05 of a step keeps rounding errors from
// dropping a code in the cast: 1 octave gives 95.05 and so 95, and 3 octaves give 295. Linked
// outputs keep their own bandwidth.
void EQFilter::setBandwidth(int band, double octaves)
{
    if (!isBand(band))
        return;
    int code;
    if (octaves > 3.0)
        code = maxBandwidthCode;
    else if (octaves < 0.05)
        code = 0;
    else
        code = static_cast<int>((octaves - 0.05) / 0.01 + 0.05);
    bandBandwidth[band] = code;
    liveGroup.outputs[channel].bands[band].bandwidth = code;
    placeQHandles(band);
    computeCurves();
}

// limit is the frequency this filter may not cross: the highest for the high-pass, the lowest for
// the low-pass. With a limit of 1000, a high-pass pulled to 1200 stays at 1000 and the result is
// still true, because the pointer is compared before the limit is applied.
bool EQFilter::dragCrossover(int x, int y, int limit, int node)
{
    Q_UNUSED(y)
    if (!hasPlot() || (node != highPassNode && node != lowPassNode))
        return false;
    // Any x left of the plot gives 20 Hz, so only the right end needs a bound.
    const int frequency = xToFrequency(std::min(x - dragOffsetX - plotLeft, plotWidth), plotWidth);
    const int boundary = axisHz(limit);
    if (node == highPassNode) {
        if (frequency == hpFrequency)
            return false;
        hpFrequency = std::min(frequency, boundary);
    } else {
        if (frequency == lpFrequency)
            return false;
        lpFrequency = std::max(frequency, boundary);
    }
    placeCrossoverNodes();
    computeCurves();
    storeCrossover(node);
    return true;
}

void EQFilter::storeCrossover(int node)
{
    const bool highPass = node == highPassNode;
    if (!highPass && node != lowPassNode)
        return;
    Crossover &own = liveGroup.outputs[channel].crossover;
    uint16_t &field = highPass ? own.hpFrequency : own.lpFrequency;
    const int value = highPass ? hpFrequency : lpFrequency;
    // Taken before the field is overwritten, and from the value on the axis, so a stored frequency
    // outside it does not make the linked outputs jump.
    const int difference = value - axisHz(field);
    field = value;
    for (int o = 0; o < outputCount; ++o) {
        if (o == channel || !inLinkGroup(o))
            continue;
        // Each linked output keeps its high-pass at or below its own low-pass.
        Crossover &linked = liveGroup.outputs[o].crossover;
        // The step is a difference in Hz, not a ratio. If the own high-pass goes from 100 to 300,
        // a linked one goes from 150 to 350, or stops at its low-pass if that is lower.
        const int moved = axisHz((highPass ? linked.hpFrequency : linked.lpFrequency) + difference);
        if (highPass)
            linked.hpFrequency = std::min(moved, axisHz(linked.lpFrequency));
        else
            linked.lpFrequency = std::max(moved, axisHz(linked.hpFrequency));
    }
}

// Covers the channel and all outputs linked to it, but leaves nodes and curve as they were until
// reload() or the placing methods run.
void EQFilter::resetEq()
{
    for (int o = 0; o < outputCount; ++o) {
        if (!inLinkGroup(o))
            continue;
        for (int k = 0; k < maxBands; ++k) {
            const EqBand &factory = defaultGroup.outputs[o].bands[k];
            EqBand &live = liveGroup.outputs[o].bands[k];
            live.frequency = factory.frequency;
            live.gain = factory.gain;
            live.bandwidth = factory.bandwidth;
            // The kept gains are reset too; otherwise a later restore would bring back the curve
            // from before the reset.
            eqBypassGroup.outputs[o].bands[k].gain = factory.gain;
            bandBypassGroup.outputs[o].bands[k].gain = factory.gain;
            if (o == channel) {
                bandFrequency[k] = factory.frequency;
                bandGain[k] = factory.gain;
                bandBandwidth[k] = factory.bandwidth;
            }
        }
    }
}

// Changes gains only. Bypass and restore have to alternate: a second bypass without a restore
// between them would store the factory gains over the kept ones.
void EQFilter::switchEqBypass(bool restore)
{
    // The flag marks the bands as flat: true while bypassed (every gain at its factory value), false once the
    // kept gains are back.
    flatFlag = restore ? 0 : 1;
    for (int o = 0; o < outputCount; ++o) {
        if (!inLinkGroup(o))
            continue;
        for (int k = 0; k < maxBands; ++k) {
            EqBand &live = liveGroup.outputs[o].bands[k];
            if (restore) {
                live.gain = eqBypassGroup.outputs[o].bands[k].gain;
            } else {
                // The live gain has to be saved before the factory gain replaces it.
                bandBypassGroup.outputs[o].bands[k].gain = live.gain;
                eqBypassGroup.outputs[o].bands[k].gain = live.gain;
                live.gain = defaultGroup.outputs[o].bands[k].gain;
            }
            if (o == channel)
                bandGain[k] = live.gain;
        }
    }
}

// The mode only decides whether dragBand() may move frequencies; eqMode in liveGroup is not
// written here. With reset, the bands also return to their factory frequencies, gains and
// bandwidths.
void EQFilter::setGraphicMode(bool graphic, bool reset)
{
    graphicMode = graphic;
    if (reset)
        resetEq();
}
