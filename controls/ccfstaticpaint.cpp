// Painting of the EQ response graph.

#include "ccfstatic.h"

#include "circlewidget.h"
#include "deviceimage.h"
#include "eqfilter.h"

#include <QPainter>
#include <cstring>

namespace
{
// These margins repeat the values in ccfstatic.cpp and must stay equal to them, or the labels and
// guide lines drift away from the grid and markers.
constexpr int plotLeft = 40;
constexpr int plotTop = 10;

struct FrequencyLabel {
    const char *text;
    double hz;
    // Pixels the text starts to the left of its frequency, so that it sits about centred below it.
    int shift;
};

const FrequencyLabel frequencyLabels[] = {
    {"30", 30, 7},   {"100", 100, 10}, {"200", 200, 10},  {"500", 500, 10},   {"1K", 1000, 7},
    {"2K", 2000, 7}, {"5K", 5000, 7},  {"10K", 10000, 7}, {"20K", 20000, 12},
};
// A curve's points are closer than a pixel pair, so it is stroked as its own straight segments. Separate
// segments go the painter's direct line path; one polyline goes through its general stroker, several times
// slower with seven curves of a 2 px antialiased pen.
void strokeCurve(QPainter &painter, const QPolygonF &points)
{
    QVector<QLineF> segments;
    segments.reserve(points.size());
    // Starting at 1 pairs each point with the one before: n points give n - 1 segments, and a
    // single point or none draws nothing.
    for (int i = 1; i < points.size(); ++i)
        segments.append(QLineF(points[i - 1], points[i]));
    painter.drawLines(segments);
}
} // namespace

void CCFStatic::paintEvent(QPaintEvent *)
{
    // The main window shows the graph before it sets it up; until then there is nothing to draw.
    if (!isSetUp())
        return;
    // The background goes first, since everything after it is painted on top.
    drawBackground();
    if (unitLocked)
        drawFlatLine();
    else
        drawCurves();
}

QImage CCFStatic::blankLayer() const
{
    const qreal ratio = devicePixelRatioF();
    // The image is sized in device pixels, so it stays sharp on scaled screens: a 600 by 300
    // widget at ratio 1.5 gets 900 by 450. Setting the ratio on the image lets callers go on
    // drawing in widget coordinates.
    QImage image(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // A new QImage holds undefined pixels, so it has to be cleared before anything is drawn on it.
    image.fill(Qt::transparent);
    return image;
}

void CCFStatic::drawBackground()
{
    // The layer is redrawn when widget size, pixel ratio, font or plot differ from those it was
    // made with. The grid positions need no test of their own, because they follow from the plot
    // rectangle.
    if (backgroundLayer.size() != size() * devicePixelRatioF() || backgroundFont != font() ||
        backgroundPlot != plotRect) {
        backgroundLayer = blankLayer();
        backgroundFont = font();
        backgroundPlot = plotRect;
        QPainter layer(&backgroundLayer);
        paintBackground(layer);
    }
    QPainter painter(this);
    painter.drawImage(0, 0, backgroundLayer);
}

void CCFStatic::paintBackground(QPainter &painter) const
{
    const int w = plotRect.width();
    const int h = plotRect.height();
    const int x1 = plotRect.left();
    const int y1 = plotRect.top();
    const int x2 = plotRect.right();
    const int y2 = plotRect.bottom();

    // The logo fills at most 70 percent of the plot each way. For a plot 700 wide the box is 490
    // wide, and a picture of that width starts at 350 - 245 + 40 = 145.
    const QSize box(int(0.7 * w), int(0.7 * h));
    if (!logo.isNull() && !box.isEmpty()) {
        const QPixmap picture = logo.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        painter.drawPixmap(w / 2 - picture.width() / 2 + plotLeft, h / 2 - picture.height() / 2 + 6, picture);
    }

    painter.setPen(QPen(frameColour, 1));
    // A one-pixel outline reaches one pixel past the rectangle's right and bottom edges, so taking
    // 1 off puts it exactly on x2 and y2.
    painter.drawRect(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)));

    painter.setPen(QPen(gridColour, 1));
    // The first grid frequency, 20 Hz, is the frame's left edge.
    for (int k = 1; k < gridCount; ++k) {
        const int x = int(gridX[k]);
        painter.drawLine(x, y1 + 1, x, y2);
    }
    for (int i = 1; i <= 7; ++i) {
        const int y = y1 + h * i / 8;
        painter.drawLine(x1, y, x2, y);
    }

    painter.setFont(font());
    painter.setPen(dbLabelColour);
    for (int i = 0; i <= 8; ++i)
        painter.drawText(15, y1 + h * i / 8 + 5, dbLabels[i]);
    painter.setPen(frequencyLabelColour);
    for (const FrequencyLabel &label : frequencyLabels) {
        const int x = int(frequencyToX(label.hz, w) + plotLeft - label.shift);
        painter.drawText(x, y2 + 16, QLatin1String(label.text));
    }
}

void CCFStatic::drawFlatLine()
{
    QPainter painter(this);
    painter.setClipRect(clipRect);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(channelColours[channel]), 2));
    // Half the height is the 0 dB line, as the scale runs evenly from +12 to -12.
    const int y = plotRect.top() + plotRect.height() / 2;
    painter.drawLine(plotRect.left(), y, plotRect.right(), y);
    // No markers are drawn in this state, so a ring left from an earlier paint has to go.
    hideMarker();
}

// Paints from back to front: the filled area, the other outputs' curves, this output's curve, the
// markers, and last the selection. Each block closes its painter before the next opens, because Qt
// allows one active painter on a widget at a time.
void CCFStatic::drawCurves()
{
    const QColor colour(channelColours[channel]);
    {
        QPainter painter(this);
        painter.setClipRect(clipRect);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(colour, 1));
        painter.setBrush(colour);
        painter.setOpacity(0.2);
        painter.drawPolygon(currentModel->filledOutline, curvePointCount + 2, Qt::OddEvenFill);
    }
    // The ring is otherwise placed only while the selected marker is drawn, so with no selection
    // it must be hidden here.
    if (selectedNode == -1)
        hideMarker();
    drawOverlays();
    {
        QPainter painter(this);
        painter.setClipRect(clipRect);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(colour, 2));
        strokeCurve(painter, currentModel->curvePoints);
    }
    {
        QPainter painter(this);
        painter.setFont(markerFont);
        for (int i = 0; i < bandCount && !hideBandMarkers; ++i)
            drawBandMarker(painter, i, i != selectedNode);
        for (int node : {highPassNode, lowPassNode}) {
            if (!hideCrossoverMarkers)
                drawBandMarker(painter, node, node != selectedNode);
        }
    }
    if (isNode(selectedNode))
        drawSelection();
}

// Brings the stored curves up to date and returns true when the overlay image has to be redrawn: a
// curve was computed again, or the set of shown outputs changed. The set is a bit mask, so outputs
// 1 and 3 give 2 + 8 = 10. The starting value -1 equals no such mask, which makes the first call
// return true.
bool CCFStatic::refreshOverlayCurves()
{
    bool changed = false;
    int outputs = 0;
    for (int i = 0; i < 8; ++i) {
        if (!curveOverlay[i] || i == channel)
            continue;
        outputs |= 1 << i;
        // Only an output whose data or plot changed since its last paint is computed again.
        OverlayCurve &overlay = overlays[i];
        const OutputData &data = liveGroup.outputs[i];
        if (overlay.valid && overlay.plotSize == plotRect.size() && std::memcmp(&overlay.data, &data, sizeof data) == 0)
            continue;
        // One model serves all overlays in turn, so the points are copied out before the next
        // output is set up.
        overlayModel->setup(plotRect, i, layoutType);
        overlay.points = overlayModel->curvePoints;
        // Copying raw bytes takes any padding along, which plain assignment need not do; the
        // memcmp above would otherwise see differences that are not in the data.
        std::memcpy(&overlay.data, &data, sizeof data);
        overlay.plotSize = plotRect.size();
        overlay.valid = true;
        changed = true;
    }
    changed = changed || outputs != overlayOutputs;
    overlayOutputs = outputs;
    return changed;
}

void CCFStatic::drawOverlays()
{
    // The refresh stands first in the condition so that it runs on each call; behind the size test
    // it could be skipped and leave the mask and curves out of date.
    if (refreshOverlayCurves() || overlayLayer.size() != size() * devicePixelRatioF()) {
        overlayLayer = blankLayer();
        QPainter layer(&overlayLayer);
        layer.setClipRect(clipRect);
        layer.setRenderHint(QPainter::Antialiasing);
        for (int i = 0; i < 8; ++i) {
            if (!(overlayOutputs & (1 << i)))
                continue;
            layer.setPen(QPen(QColor(channelColours[i]), 2));
            strokeCurve(layer, overlays[i].points);
        }
    }
    QPainter painter(this);
    painter.drawImage(0, 0, overlayLayer);
}

QString CCFStatic::markerText(int node) const
{
    if (node == highPassNode)
        return QStringLiteral("H");
    if (node == lowPassNode)
        return QStringLiteral("L");
    // Nodes count from 0 but markers from 1, so node 0 reads 1.
    return QString::number(node + 1);
}

void CCFStatic::drawBandMarker(QPainter &painter, int node, bool unselected)
{
    const QRectF r = currentModel->nodeRects[node];
    const QString text = markerText(node);
    if (unselected) {
        painter.setPen(markerColour);
        painter.setBrush(markerColour);
        painter.drawEllipse(r);
        painter.setPen(markerTextColour);
        painter.drawText(r, Qt::AlignCenter, text);
        return;
    }
    // The selected marker is shown by the pulsing ring alone, with a guide line down to the axis.
    painter.setPen(QPen(node == lowPassNode ? lowPassGuideColour : guideColour, 1, Qt::DashLine));
    const int x = int(r.left() + r.width() / 2);
    painter.drawLine(x, plotTop, x, plotRect.bottom());
    // The ring reaches 12 pixels past the marker on each side: a marker 16 wide gets a ring 40
    // wide.
    ringRect = QRect(int(r.left() - 12), int(r.top() - 12), int(r.width() + 24), int(r.height() + 24));
    pulseMarker->setAnimating(true);
    pulseMarker->setGeometry(ringRect);
    pulseMarker->setText(text);
}

void CCFStatic::drawSelection()
{
    QPainter painter(this);
    painter.setClipRect(clipRect);
    painter.setPen(infoTextColour);
    painter.setFont(font());
    painter.drawText(currentModel->labelRects[selectedNode], Qt::AlignCenter, currentModel->nodeText(selectedNode));
    // Nodes below highPassNode are bands; the crossover nodes have no bandwidth handles to draw.
    if (selectedNode < highPassNode) {
        painter.setPen(QPen(handleColour, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(currentModel->qHandleLeft[selectedNode]);
        painter.drawRect(currentModel->qHandleRight[selectedNode]);
    }
}
