#pragma once

// The EQ and crossover response graph of the main window. It draws the current output's summed response
// over a logarithmic grid, the curves of the outputs the curve legend switches on, a marker per band and
// one per crossover filter, and turns drags of markers and bandwidth handles into edits of liveGroup. All
// maths and every value change go through EQFilter; this widget only paints and maps the pointer.

#include "devicerecords.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPolygonF>
#include <QRect>

class Circlewidget;
class EQFilter;
class QPainter;

class CCFStatic : public QLabel
{
    Q_OBJECT
public:
    explicit CCFStatic(QWidget *parent = nullptr);
    ~CCFStatic() override;

    void setupGraph(int left, int top, int right, int bottom, int layout, int outputChannel);
    void selectBand(int node);
    void refreshChannel(int node);
    void setGraphicMode(bool graphic, bool reset);
    void resetBands();
    void setBypass(bool restore);
    void setBypassState(bool flat);
    void clearHover();
    bool isFlat() const;
    void emitBandChanged(int node);
    void setHideBandMarkers(bool hide);
    void setHideCrossoverMarkers(bool hide);

    int selectedNode = -1; // -1 none, 0..30 a band, 31 the high-pass, 32 the low-pass
    int hoverNode = -1;    // item under the pointer at the last hit; a press drags it
    const EQFilter &model() const { return *currentModel; }
    Circlewidget *marker() const { return pulseMarker; }
    QRect plot() const { return plotRect; }
    double gridLineX(int index) const { return gridX[index]; }

    static constexpr int gridCount = 27;

signals:
    // The node pressed or dragged; the flag is always false.
    void eqChanged(int node, bool flag);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // What the pointer is over, in the graph's hit order.
    enum HitKind { HitNothing, HitLeftHandle, HitRightHandle, HitBandMarker, HitCrossover };
    struct Hit {
        HitKind kind = HitNothing;
        int node = -1;     // the item hit: a band, highPassNode or lowPassNode
        int bandNode = -1; // the first band hit, whatever the crossover markers say
        HitKind bandKind = HitNothing;
    };
    Hit hitTest(const QPoint &point) const;

    bool isSetUp() const;
    bool isNode(int node) const;
    void drawBackground();
    void drawFlatLine();
    void drawCurves();
    void drawOverlays();
    void drawBandMarker(QPainter &painter, int node, bool unselected);
    void drawSelection();
    QString markerText(int node) const;
    void hideMarker();
    void hover(const QPoint &point);
    void drag(const QPoint &point);
    void paintBackground(QPainter &painter) const;
    bool refreshOverlayCurves();
    QImage blankLayer() const;

    // A drawn overlay curve, kept until its output's data or the plot size changes.
    struct OverlayCurve {
        bool valid = false;
        QSize plotSize;
        OutputData data;
        QPolygonF points;
    };

    int layoutType = 4;
    double gridFrequencies[gridCount] = {};
    double gridX[gridCount] = {};
    EQFilter *currentModel;
    EQFilter *overlayModel;
    Circlewidget *pulseMarker;
    QRect plotRect;
    QRect clipRect;
    QColor frameColour{"#2b415b"};
    QColor gridColour{"#2b415b"};
    QColor dbLabelColour{"#c3c3c3"};
    QColor frequencyLabelColour{"#c3c3c3"};
    QColor markerColour{"#324c63"};
    QColor markerTextColour{"#fff"};
    QColor guideColour{"#399efc"};
    QColor lowPassGuideColour{"#399efc"};
    QColor ringColour{"#399efc"};
    QColor infoTextColour{"#ffffff"};
    QColor handleColour{"#399efc"};
    QFont markerFont;
    QRect ringRect;
    QString dbLabels[9];
    QPixmap logo;
    bool graphicMode = false;
    int channel = 0;
    int bandCount = 0;
    int highPassNode = 0;
    int lowPassNode = 0;
    bool hideBandMarkers = false;
    bool hideCrossoverMarkers = false;
    OverlayCurve overlays[8];
    // Stroking the wide antialiased curves costs more than a paint may, so the background and the overlay
    // curves are kept as images until what they show changes.
    QImage backgroundLayer;
    QFont backgroundFont;
    QRect backgroundPlot;
    QImage overlayLayer;
    int overlayOutputs = -1; // bit i: output i's curve is in overlayLayer
};
