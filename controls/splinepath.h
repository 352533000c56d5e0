#pragma once

// Open cardinal splines through a list of points, drawn as short straight pieces. The EQ graph bends its
// 241 curve points with these, so a curve looks smooth without evaluating the response at more points.

#include <QPainterPath>
#include <QPolygonF>
#include <QVector>

// Points of the spline through x0, y0, x1, y1, ... given as one coordinate list: each span between two
// neighbouring points gives segments + 1 points, both ends included, so a span's end repeats the next span's
// start. Fewer than two points, or fewer than one segment, give none; a lone trailing coordinate is ignored.
QVector<QPointF> cardinalSplinePoints(const QVector<double> &coordinates, double tension, int segments);

// The path through those points: a move to the first, straight lines to the others.
QPainterPath cardinalSplinePath(const QVector<double> &coordinates, double tension, int segments);

// The same for a polygon's points.
QPainterPath splinePathFromPoints(const QPolygonF &points, double tension, int segments);
