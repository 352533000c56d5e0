#include "circlewidget.h"
#include "testmain.h"

#include <QImage>

class TestCirclewidget : public QObject
{
    Q_OBJECT
private slots:
    void pulseCycleInGraphSize();
    void stepRule_data();
    void stepRule();
    void timerStopsOnlyOnNullGeometry_data();
    void timerStopsOnlyOnNullGeometry();
    void cursorModes_data();
    void cursorModes();
    void paintsDotInRingColour();
};

// One full pulse of the 41 x 41 ring the graph uses: radius 6..20 then back to 5; full strength until the
// disc's edge comes within 6 pixels of the widget's edge, then a tenth less per step.
void TestCirclewidget::pulseCycleInGraphSize()
{
    Circlewidget ring;
    ring.setGeometry(10, 10, 41, 41);
    const int radii[] = {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 5, 6};
    const int fades[] = {7, 7, 7, 7, 7, 7, 7, 7, 6, 5, 4, 3, 2, 1, 0, 7, 7};
    for (int step = 0; step < 17; ++step) {
        ring.nextAnimationFrame();
        QCOMPARE(ring.radius(), radii[step]);
        QCOMPARE(ring.fade(), fades[step]);
    }
}

void TestCirclewidget::stepRule_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("radius");
    QTest::addColumn<int>("fade");

    QTest::newRow("41 wide, one step") << 41 << 1 << 6 << 7;
    QTest::newRow("41 wide, edge reached") << 41 << 9 << 14 << 6;
    // Half of 21 is 10: the disc never reaches full strength and the fade keeps falling below zero.
    QTest::newRow("21 wide, first step") << 21 << 1 << 6 << 6;
    QTest::newRow("21 wide, wraps and keeps fading") << 21 << 12 << 5 << -5;
    QTest::newRow("null width") << 0 << 3 << 5 << 4;
}

void TestCirclewidget::stepRule()
{
    QFETCH(int, width);
    QFETCH(int, steps);
    QFETCH(int, radius);
    QFETCH(int, fade);

    Circlewidget ring;
    ring.setGeometry(0, 0, width, width);
    for (int i = 0; i < steps; ++i)
        ring.nextAnimationFrame();
    QCOMPARE(ring.radius(), radius);
    QCOMPARE(ring.fade(), fade);
}

void TestCirclewidget::timerStopsOnlyOnNullGeometry_data()
{
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("running");

    QTest::newRow("null rectangle") << QRect(QPoint(0, 0), QPoint(-1, -1)) << false;
    QTest::newRow("41 x 41 at the origin") << QRect(0, 0, 41, 41) << true;
    QTest::newRow("empty elsewhere") << QRect(5, 5, 0, 0) << true;
}

void TestCirclewidget::timerStopsOnlyOnNullGeometry()
{
    QFETCH(QRect, geometry);
    QFETCH(bool, running);

    Circlewidget ring;
    QVERIFY(!ring.isAnimating());
    ring.setAnimating(true);
    ring.setGeometry(geometry);
    QVERIFY(ring.isAnimating());
    ring.nextAnimationFrame();
    QCOMPARE(ring.isAnimating(), running);
    ring.setAnimating(false);
    QVERIFY(!ring.isAnimating());
}

void TestCirclewidget::cursorModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("shape");

    QTest::newRow("1 horizontal") << 1 << int(Qt::SizeHorCursor);
    QTest::newRow("2 move") << 2 << int(Qt::SizeAllCursor);
    QTest::newRow("3 vertical") << 3 << int(Qt::SizeVerCursor);
    QTest::newRow("0 unchanged") << 0 << int(Qt::PointingHandCursor);
    QTest::newRow("4 unchanged") << 4 << int(Qt::PointingHandCursor);
}

void TestCirclewidget::cursorModes()
{
    QFETCH(int, mode);
    QFETCH(int, shape);

    Circlewidget ring;
    ring.setCursor(Qt::PointingHandCursor);
    ring.setCursorMode(mode);
    QCOMPARE(int(ring.cursor().shape()), shape);
}

void TestCirclewidget::paintsDotInRingColour()
{
    Circlewidget ring;
    ring.setColor(QColor("#399efc"));
    ring.setGeometry(0, 0, 41, 41);
    ring.setText(QStringLiteral("3"));
    const QImage image = ring.grab().toImage();
    // Inside the dot away from the digit, and at the disc's edge at full strength (radius 5 < 8: under the dot).
    QCOMPARE(QColor(image.pixel(20 - 6, 20)), QColor("#399efc"));
    QCOMPARE(QColor(image.pixel(20, 20 + 6)), QColor("#399efc"));
    // Outside the dot and the disc nothing of the ring is drawn.
    QVERIFY(QColor(image.pixel(2, 2)) != QColor("#399efc"));
    QCOMPARE(ring.text(), QStringLiteral("3"));
}

ZVD_TEST_MAIN(TestCirclewidget)
#include "tst_circlewidget.moc"
