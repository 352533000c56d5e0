#pragma once

// Open cardinal splines through a list of points, drawn as short straight pieces. The EQ graph bends its
// 241 curve points with these, so a curve looks smooth without evaluating the response at more points.

#include <QPainterPath>
#include <QPolygonF>
#include <QVector>

// Spline through the points x0, y0, x1, y1, ... given as one coordinate list; each span between two
// neighbouring points is cut into `segments` pieces (segments + 1 points, both ends included). Fewer than
// two points, or fewer than one segment, give an empty path; a lone trailing coordinate is ignored.
QPainterPath cardinalSplinePath(const QVector<double> &coordinates, double tension, int segments);

// The same for a polygon's points.
QPainterPath splinePathFromPoints(const QPolygonF &points, double tension, int segments);
