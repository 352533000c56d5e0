/*
 * Sets up the response graph and turns pointer events into edits made by EQFilter. setupGraph has
 * to run first: it fixes the plot rectangle and copies the node numbers from the model, and until
 * then the mouse handlers only pass events on or drop them. Moving over an item makes it both
 * hovered and selected, a press grabs the hovered item, moves with the left button down drag it,
 * and a release lets it go. Changes of mode, reset and bypass end in refreshChannel, which sets
 * the model up again and repaints.
 */
#include "ccfstatic.h"

#include "circlewidget.h"
#include "deviceimage.h"
#include "eqfilter.h"
#include "skinfolders.h"

#include <QMouseEvent>

namespace
{
constexpr int plotLeft = 40;
constexpr int plotTop = 10;
// The ring's geometry while nothing is selected: the null rectangle, which hides it.
const QRect hiddenRing(QPoint(0, 0), QPoint(-1, -1));
} // namespace

CCFStatic::CCFStatic(QWidget *parent)
    : QLabel(parent), currentModel(new EQFilter), overlayModel(new EQFilter), pulseMarker(new Circlewidget(this)),
      markerFont(QStringLiteral("Arial"), 8), dbLabels{QStringLiteral("+12"), QStringLiteral("+9"),
                                                       QStringLiteral("+6"),  QStringLiteral("+3"),
                                                       QStringLiteral("0"),   QStringLiteral("-3"),
                                                       QStringLiteral("-6"),  QStringLiteral("-9"),
                                                       QStringLiteral("-12")},
      logo(skinOutputDir + QStringLiteral("logo"))
{
    pulseMarker->setColor(ringColour);
    pulseMarker->setGeometry(hiddenRing);
}

CCFStatic::~CCFStatic()
{
    // The two models have no parent and are deleted by hand; the marker is a child widget, which
    // Qt deletes.
    delete currentModel;
    delete overlayModel;
}

bool CCFStatic::isSetUp() const
{
    return bandCount > 0 && currentModel->hasPlot();
}

// Tells whether a selection may index the model's node arrays; -1, meaning none, fails.
bool CCFStatic::isNode(int node) const
{
    return node >= 0 && node <= lowPassNode && node < EQFilter::maxNodes;
}

void CCFStatic::setupGraph(int left, int top, int right, int bottom, int layout, int outputChannel)
{
    layoutType = layout;
    channel = qBound(0, outputChannel, 7);
    // The rectangle is in the widget's own coordinates and leaves room for the labels. A span of
    // 800 by 300 gives right edge 786 and bottom edge 271; both edges count, so the plot is 747
    // wide and 262 high.
    plotRect = QRect(QPoint(plotLeft, plotTop), QPoint((right - left) - 14, (bottom - top) - 29));
    currentModel->setup(plotRect, channel, layoutType);
    // The node numbers come from the model, so markers and hit boxes always agree with it.
    bandCount = currentModel->bandCount;
    highPassNode = currentModel->highPassNode;
    lowPassNode = currentModel->lowPassNode;

    const int w = plotRect.width();
    int k = 0;
    // The first decade starts at 20, so the loops give 8 + 9 + 9 = 26 frequencies, and 10000 below
    // is the 27th, which fills gridCount exactly.
    for (double decade : {10.0, 100.0, 1000.0}) {
        for (int step = decade == 10.0 ? 2 : 1; step <= 9; ++step)
            gridFrequencies[k++] = step * decade;
    }
    gridFrequencies[k] = 10000;
    for (k = 0; k < gridCount; ++k)
        gridX[k] = frequencyToX(gridFrequencies[k], w) + plotLeft;
    clipRect = plotRect;
}

void CCFStatic::selectBand(int node)
{
    // Setting the hovered node too lets the next press drag this node without a move over it
    // first. Numbers outside the node range become -1.
    selectedNode = hoverNode = node >= -1 && node < EQFilter::maxNodes ? node : -1;
    currentModel->reload();
    update();
}

void CCFStatic::refreshChannel(int node)
{
    selectedNode = hoverNode = node >= -1 && node < EQFilter::maxNodes ? node : -1;
    currentModel->setup(plotRect, channel, layoutType);
    update();
}

void CCFStatic::setGraphicMode(bool graphic, bool reset)
{
    // The widget's own flag only chooses the cursors in hover; the model is told separately.
    graphicMode = graphic;
    currentModel->setGraphicMode(graphic, reset);
    refreshChannel(selectedNode);
}

void CCFStatic::resetBands()
{
    currentModel->resetEq();
    refreshChannel(selectedNode);
}

void CCFStatic::setBypass(bool restore)
{
    currentModel->switchEqBypass(restore);
    refreshChannel(selectedNode);
}

void CCFStatic::setBypassState(bool flat)
{
    // Only the flag is recorded: unlike setBypass, this neither switches the EQ nor repaints.
    currentModel->flatFlag = flat ? 1 : 0;
}

void CCFStatic::clearHover()
{
    // Presses are ignored until something is hovered or selected again; the selection itself
    // stays.
    hoverNode = -1;
}

bool CCFStatic::isFlat() const
{
    return currentModel->flatFlag != 0;
}

void CCFStatic::emitBandChanged(int node)
{
    emit eqChanged(node, false);
}

void CCFStatic::setHideBandMarkers(bool hide)
{
    hideBandMarkers = hide;
}

void CCFStatic::setHideCrossoverMarkers(bool hide)
{
    hideCrossoverMarkers = hide;
}

void CCFStatic::hideMarker()
{
    pulseMarker->setGeometry(hiddenRing);
}

// Gives two answers, because a press needs to know about a band under a crossover marker. A point
// on both band 4's marker and the high-pass marker gives node highPassNode with kind HitCrossover,
// but bandNode 4.
CCFStatic::Hit CCFStatic::hitTest(const QPoint &point) const
{
    Hit hit;
    if (!isSetUp())
        return hit;
    // Every band's handles count, drawn or not; the first band with any hit wins among the bands.
    for (int i = 0; i < bandCount && hit.bandNode < 0; ++i) {
        // Within one band the handles win over the marker.
        if (currentModel->qHandleLeft[i].contains(point))
            hit.bandKind = HitLeftHandle;
        else if (currentModel->qHandleRight[i].contains(point))
            hit.bandKind = HitRightHandle;
        else if (currentModel->nodeRects[i].contains(point))
            hit.bandKind = HitBandMarker;
        else
            continue;
        hit.bandNode = i;
    }
    hit.kind = hit.bandKind;
    hit.node = hit.bandNode;
    // The crossover markers lie over the bands; the low-pass lies over the high-pass.
    for (int node : {highPassNode, lowPassNode}) {
        if (currentModel->nodeRects[node].contains(point)) {
            hit.kind = HitCrossover;
            hit.node = node;
        }
    }
    return hit;
}

void CCFStatic::hover(const QPoint &point)
{
    const Hit hit = hitTest(point);
    // Over empty space the last item stays hovered and selected.
    if (hit.kind != HitNothing)
        selectedNode = hoverNode = hit.node;
    switch (hit.kind) {
    case HitLeftHandle:
    case HitRightHandle:
    case HitCrossover:
        setCursor(Qt::SizeHorCursor);
        // The ring's mode goes with the cursor set beside it: 1 sideways, 2 in all directions, 3
        // up and down.
        pulseMarker->setCursorMode(1);
        break;
    case HitBandMarker:
        setCursor(graphicMode ? Qt::SizeVerCursor : Qt::SizeAllCursor);
        pulseMarker->setCursorMode(graphicMode ? 3 : 2);
        break;
    case HitNothing:
        setCursor(Qt::ArrowCursor);
        break;
    }
    update();
}

void CCFStatic::drag(const QPoint &point)
{
    const int node = currentModel->pressedNode;
    const int x = point.x();
    const int y = point.y();
    bool changed;
    // The grab flags are tested first; a press on a crossover clears them, so its drag goes on to
    // the branches below.
    if (currentModel->leftHandleGrabbed || currentModel->rightHandleGrabbed)
        changed = currentModel->dragBandwidth(x, y, node);
    else if (node == highPassNode)
        changed = currentModel->dragCrossover(x, y, liveGroup.outputs[channel].crossover.lpFrequency, node);
    else if (node == lowPassNode)
        changed = currentModel->dragCrossover(x, y, liveGroup.outputs[channel].crossover.hpFrequency, node);
    else
        changed = currentModel->dragBand(x, y, node);
    // The model reports whether the drag altered anything; if not, listeners hear nothing and no
    // repaint is asked for.
    if (changed) {
        emit eqChanged(node, false);
        update();
    }
}

void CCFStatic::mousePressEvent(QMouseEvent *event)
{
    // Nothing hovered since the last deselection (or no graph yet): the press is not ours at all.
    if (!isSetUp() || hoverNode == -1)
        return;
    const QPoint point = event->localPos().toPoint();
    const Hit hit = hitTest(point);
    currentModel->leftHandleGrabbed = hit.bandKind == HitLeftHandle;
    currentModel->rightHandleGrabbed = hit.bandKind == HitRightHandle;
    // The pressed node is not set here, so a press on empty space does not start a drag.
    if (hit.kind == HitNothing) {
        QLabel::mousePressEvent(event);
        return;
    }
    // The item dragged is the one last hovered or selected.
    currentModel->pressedNode = selectedNode = hoverNode;
    const bool crossover = hoverNode == highPassNode || hoverNode == lowPassNode;
    if (crossover)
        currentModel->leftHandleGrabbed = currentModel->rightHandleGrabbed = false;
    currentModel->setDragOffset(point.x(), point.y(), hoverNode);
    emit eqChanged(currentModel->pressedNode, false);
    if (crossover)
        update();
    QLabel::mousePressEvent(event);
}

void CCFStatic::mouseMoveEvent(QMouseEvent *event)
{
    if (isSetUp()) {
        const QPoint point = event->localPos().toPoint();
        // A press with another button also sets the pressed node, but only the left button drags.
        if (currentModel->pressedNode >= 0 && (event->buttons() & Qt::LeftButton))
            drag(point);
        else
            hover(point);
    }
    QLabel::mouseMoveEvent(event);
}

void CCFStatic::mouseReleaseEvent(QMouseEvent *event)
{
    // This ends the drag for whichever button was released. The grab flags may stay set, as the
    // next press that gets past its first check sets them afresh.
    currentModel->pressedNode = -1;
    QLabel::mouseReleaseEvent(event);
}
