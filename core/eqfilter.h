#pragma once

// The computing half of the EQ response graph: reads one output's bands and crossover from liveGroup, sums
// their responses over the graph's frequency axis, maps the sum and the draggable handles to the graph's
// pixels, and turns drags of those handles into new values in liveGroup (moving the output's EQ link group
// along). Coordinates are those of the graph widget; the plot area starts at (40, 10).

#include "valuecodes.h"

#include <QObject>
#include <QPointF>
#include <QPolygonF>
#include <QRect>
#include <QRectF>
#include <QString>
#include <cstdint>

class EQFilter : public QObject
{
    Q_OBJECT
public:
    static constexpr int maxBands = 31;
    static constexpr int maxNodes = maxBands + 2;

    explicit EQFilter(QObject *parent = nullptr);

    void setup(const QRect &plotRect, int outputChannel, int layoutBlockType);
    void reload();
    void loadParameters();
    void computeCurves();
    void placeBandNode(int band);
    void placeQHandles(int band);
    void placeCrossoverNodes();
    QString nodeText(int node) const;
    void setDragOffset(int x, int y, int node);
    bool dragBand(int x, int y, int band);
    bool dragBandwidth(int x, int y, int band);
    void setBandwidth(int band, double octaves);
    bool dragCrossover(int x, int y, int limit, int node);
    void storeCrossover(int node);
    void resetEq();
    void switchEqBypass(bool restore);
    void setGraphicMode(bool graphic, bool reset);

    // False while the plot is too small to map anything onto (under 3 pixels wide or 1 high): then no curve
    // point, node or handle is placed and drags change nothing.
    bool hasPlot() const;

    QRectF nodeRects[maxNodes];
    QRect qHandleLeft[maxBands];
    QRect qHandleRight[maxBands];
    QRectF highPassRect;
    QRectF lowPassRect;
    QRectF labelRects[maxNodes];
    QPolygonF curvePoints;
    QPointF filledOutline[curvePointCount + 2];
    float curveY[curvePointCount] = {};
    float curveX[curvePointCount] = {};
    int32_t pressedNode = -1;
    bool leftHandleGrabbed = false;
    bool rightHandleGrabbed = false;
    int32_t flatFlag = 0;
    int32_t plotWidth = 0;
    int32_t plotHeight = 0;
    double totalDb[curvePointCount] = {};
    double highPassDb[curvePointCount] = {};
    double lowPassDb[curvePointCount] = {};
    double bandDb[maxBands][curvePointCount] = {};
    int32_t dragOffsetX = 0;
    int32_t dragOffsetY = 0;
    int32_t blockType = 0;
    int32_t bandCount = 0;
    bool graphicMode = true;
    int32_t channel = 0;
    int32_t highPassNode = 0;
    int32_t lowPassNode = 0;
    int32_t zeroDbY = 0;
    int32_t bandFrequency[maxBands] = {};
    int32_t bandBandwidth[maxBands] = {};
    int32_t bandGain[maxBands] = {};
    int32_t hpFrequency = 0;
    int32_t hpSlope = 0;
    int32_t hpType = 0;
    int32_t lpFrequency = 0;
    int32_t lpSlope = 0;
    int32_t lpType = 0;
    QString offText;

private:
    bool isBand(int band) const;
    bool inLinkGroup(int output) const;
    QString crossoverText(int frequency, int type, int slope) const;
};
