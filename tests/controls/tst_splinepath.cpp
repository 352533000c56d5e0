#include "splinepath.h"
#include "testmain.h"

class TestSplinePath : public QObject
{
    Q_OBJECT
private slots:
    void pointCounts_data();
    void pointCounts();
    void valuesThroughThreePoints();
    void pathStartsWithMoveThenLines();
};

namespace
{
QPolygonF rampOf(int count)
{
    QPolygonF points;
    for (int i = 0; i < count; ++i)
        points << QPointF(i * 4.0, (i % 7) * 3.0);
    return points;
}
} // namespace

void TestSplinePath::pointCounts_data()
{
    QTest::addColumn<QVector<double>>("coordinates");
    QTest::addColumn<int>("segments");
    QTest::addColumn<int>("elements");

    auto coordinatesOf = [](const QPolygonF &points) {
        QVector<double> c;
        for (const QPointF &p : points)
            c << p.x() << p.y();
        return c;
    };
    // Each span gives its start, `segments - 1` inner points and its end.
    QTest::newRow("curve axis, 2 segments") << coordinatesOf(rampOf(241)) << 2 << 720;
    QTest::newRow("two points") << coordinatesOf(rampOf(2)) << 2 << 3;
    QTest::newRow("five points, 4 segments") << coordinatesOf(rampOf(5)) << 4 << 20;
    QTest::newRow("one point") << coordinatesOf(rampOf(1)) << 2 << 0;
    QTest::newRow("no point") << QVector<double>() << 2 << 0;
    QTest::newRow("no segment") << coordinatesOf(rampOf(10)) << 0 << 0;
    QTest::newRow("trailing lone coordinate") << (coordinatesOf(rampOf(3)) << 99.0) << 2 << 6;
}

void TestSplinePath::pointCounts()
{
    QFETCH(QVector<double>, coordinates);
    QFETCH(int, segments);
    QFETCH(int, elements);
    QCOMPARE(cardinalSplinePoints(coordinates, 0.5, segments).size(), elements);
    QCOMPARE(cardinalSplinePath(coordinates, 0.5, segments).isEmpty(), elements == 0);
}

// Worked by hand: the end points are repeated, so the outer tangents are half as long as the inner one.
void TestSplinePath::valuesThroughThreePoints()
{
    const QPolygonF points = QPolygonF() << QPointF(0, 0) << QPointF(10, 10) << QPointF(20, 0);
    const QVector<QPointF> expected = {{0, 0}, {4.375, 5.625}, {10, 10}, {10, 10}, {15.625, 5.625}, {20, 0}};
    const QVector<double> coordinates = {0, 0, 10, 10, 20, 0};
    QCOMPARE(cardinalSplinePoints(coordinates, 0.5, 2), expected);

    // Tension 0 leaves no tangent: the middle of a span is the middle of its chord.
    QCOMPARE(cardinalSplinePoints(coordinates, 0, 2).at(1), QPointF(5, 5));

    // The path from a polygon is the same curve.
    const QPainterPath path = splinePathFromPoints(points, 0.5, 2);
    QCOMPARE(QPointF(path.elementAt(1)), expected[1]);
    QCOMPARE(path.currentPosition(), expected.last());
}

void TestSplinePath::pathStartsWithMoveThenLines()
{
    const QPainterPath path = splinePathFromPoints(rampOf(20), 0.5, 2);
    QVERIFY(path.elementAt(0).isMoveTo());
    for (int i = 1; i < path.elementCount(); ++i)
        QVERIFY2(path.elementAt(i).isLineTo(), qPrintable(QString::number(i)));
    // The curve passes through every given point, each span starting at one.
    const QPolygonF points = rampOf(20);
    QVector<double> coordinates;
    for (const QPointF &p : points)
        coordinates << p.x() << p.y();
    const QVector<QPointF> curve = cardinalSplinePoints(coordinates, 0.5, 2);
    for (int k = 0; k < 19; ++k)
        QCOMPARE(curve[3 * k], points[k]);
    QCOMPARE(curve.last(), points.last());
    QCOMPARE(path.currentPosition(), points.last());
}

ZVD_TEST_MAIN(TestSplinePath)
#include "tst_splinepath.moc"
