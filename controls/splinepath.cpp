/*
 * Turns a flat list of x, y pairs into a smooth curve through all the points, sampled as short
 * straight lines. The two path functions build on cardinalSplinePoints.
 */
#include "splinepath.h"

QVector<QPointF> cardinalSplinePoints(const QVector<double> &coordinates, double tension, int segments)
{
    QVector<QPointF> result;
    // A lone trailing coordinate is no point and is left out.
    const int count = coordinates.size() / 2 * 2;
    // A curve needs two points, and zero segments would divide by zero below.
    if (count < 4 || segments < 1)
        return result;

    // The end points are repeated so the first and last spans get a tangent like every other span.
    QVector<double> p;
    p.reserve(count + 4);
    p << coordinates[0] << coordinates[1];
    p += coordinates.mid(0, count);
    p << coordinates[count - 2] << coordinates[count - 1];

    result.reserve((count / 2 - 1) * (segments + 1));
    // Starts at the first real point and stops before the last, one pass per span: three points
    // make ten numbers in p, and i takes 2 and 4.
    for (int i = 2; i < p.size() - 4; i += 2) {
        // Tangents at the span's two ends, each from the neighbours on either side; a tension of 0
        // makes the spans straight.
        const double t1x = (p[i + 2] - p[i - 2]) * tension;
        const double t2x = (p[i + 4] - p[i]) * tension;
        const double t1y = (p[i + 3] - p[i - 1]) * tension;
        const double t2y = (p[i + 5] - p[i + 1]) * tension;
        // Both ends are included, so a point shared by two spans appears twice in the result.
        for (int j = 0; j <= segments; ++j) {
            const double s = double(j) / segments;
            const double s2 = s * s;
            const double s3 = s2 * s;
            // Hermite weights: at s = 0 only c1 is 1 and at s = 1 only c2, so the curve meets both
            // end points exactly.
            const double c1 = 2 * s3 - 3 * s2 + 1;
            const double c2 = -2 * s3 + 3 * s2;
            const double c3 = s3 - 2 * s2 + s;
            const double c4 = s3 - s2;
            result.append(QPointF(c1 * p[i] + c2 * p[i + 2] + c3 * t1x + c4 * t2x,
                                  c1 * p[i + 1] + c2 * p[i + 3] + c3 * t1y + c4 * t2y));
        }
    }
    return result;
}

QPainterPath cardinalSplinePath(const QVector<double> &coordinates, double tension, int segments)
{
    const QVector<QPointF> points = cardinalSplinePoints(coordinates, tension, segments);
    QPainterPath path;
    if (points.isEmpty())
        return path;
    path.moveTo(points.first());
    for (int i = 1; i < points.size(); ++i)
        path.lineTo(points[i]);
    return path;
}

QPainterPath splinePathFromPoints(const QPolygonF &points, double tension, int segments)
{
    QVector<double> coordinates;
    coordinates.reserve(points.size() * 2);
    for (const QPointF &point : points)
        coordinates << point.x() << point.y();
    return cardinalSplinePath(coordinates, tension, segments);
}
