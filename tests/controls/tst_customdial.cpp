/*
 * Tests a rotary dial with mouse events sent straight to the widget, in most tests without showing
 * it. A drag is a press, some moves and a release, each placed by pointAt at a known angle; the
 * dial turns by the difference between successive pointer angles, and a spy records valueChanged.
 * Where no signal is due, indicatorAt reads the knob's direction from a rendered pixel. Angles run
 * clockwise from straight down, so 90 is left and 180 is up, and values spread evenly over the
 * angle range.
 */
#include "customdial.h"
#include "testmain.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <cmath>

// Pointer positions are found by walking a circle round the centre until the dial's own angle rule gives
// the angle wanted, so the drags below move the pointer by known angles.
class TestCustomDial : public QObject
{
    Q_OBJECT
private slots:
    void pointerAngle_data();
    void pointerAngle();
    void setValueTurnsWithoutSignal_data();
    void setValueTurnsWithoutSignal();
    void dragEmitsOncePerValueChange();
    void jumpAcrossTheBottomIsIgnored();
    void dragStopsAtTheAngleRange();
    void movesWithoutLeftPressTurnNothing();
    void zeroWidthsDivideByNothing();
    void setAngleRange_data();
    void setAngleRange();
    void pressFocusesTarget();
};

namespace
{
const QSize dialSize(100, 100);

// Radius 40 keeps the point inside the dial: at 90 degrees dx is -40 and dy is 0, which gives (10,
// 50). The circle has fewer distinct pixels than 360, so an angle may have none, and the result is
// then (-1, -1). A new test needs an angle that this circle reaches.
QPoint pointAt(int angle)
{
    for (int tenth = 0; tenth < 3600; ++tenth) {
        const double rad = tenth / 10.0 * M_PI / 180;
        // Screen angle measured clockwise from straight down.
        const int dx = int(std::lround(-40 * std::sin(rad)));
        const int dy = int(std::lround(40 * std::cos(rad)));
        if (CustomDial::pointerAngle(dx, dy) == angle)
            return QPoint(50 + dx, 50 + dy);
    }
    return QPoint(-1, -1);
}

void press(CustomDial &dial, int angle, Qt::MouseButton button = Qt::LeftButton)
{
    QMouseEvent e(QEvent::MouseButtonPress, pointAt(angle), button, button, Qt::NoModifier);
    QApplication::sendEvent(&dial, &e);
}

void moveTo(CustomDial &dial, int angle, Qt::MouseButtons held = Qt::LeftButton)
{
    // A move is caused by no button, so the button argument is NoButton and the held ones go in
    // the state argument.
    QMouseEvent e(QEvent::MouseMove, pointAt(angle), Qt::NoButton, held, Qt::NoModifier);
    QApplication::sendEvent(&dial, &e);
}

void release(CustomDial &dial, int angle)
{
    QMouseEvent e(QEvent::MouseButtonRelease, pointAt(angle), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&dial, &e);
}

std::unique_ptr<CustomDial> makeDial()
{
    auto dial = std::make_unique<CustomDial>();
    dial->setFixedSize(dialSize);
    return dial;
}

// The white indicator, 16 pixels long from the centre, sampled 10 pixels out.
QColor indicatorAt(CustomDial &dial, QPoint offset)
{
    QImage shot(dialSize, QImage::Format_RGB32);
    shot.fill(Qt::black);
    // Without DrawWindowBackground the black fill stays where the dial paints nothing, which is
    // what the checks for an empty spot rely on.
    dial.render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
    return QColor(shot.pixel(QPoint(50, 50) + offset));
}
} // namespace

void TestCustomDial::pointerAngle_data()
{
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::addColumn<int>("angle");
    QTest::newRow("centre") << 0 << 0 << 180;
    QTest::newRow("straight up") << 0 << -30 << 180;
    // Straight down counts as 360 and not 0, so a small move across the bottom changes the angle
    // by almost a full turn.
    QTest::newRow("straight down") << 0 << 30 << 360;
    QTest::newRow("left") << -30 << 0 << 90;
    QTest::newRow("right") << 30 << 0 << 270;
    QTest::newRow("upper left") << -30 << -30 << 135;
    // pi taken as 3.1415926 makes 45 degrees a hair more, and truncation then drops a degree here.
    QTest::newRow("upper right") << 30 << -30 << 224;
    QTest::newRow("lower right") << 30 << 30 << 315;
    QTest::newRow("lower left") << -30 << 30 << 44;
    // atan(10 / 100) is 5.71 degrees, cut to 5. The mirrored point below is 360 - 5.71 = 354.29,
    // cut to 354.
    QTest::newRow("just left of the bottom") << -10 << 100 << 5;
    QTest::newRow("just right of the bottom") << 10 << 100 << 354;
}

void TestCustomDial::pointerAngle()
{
    QFETCH(int, dx);
    QFETCH(int, dy);
    QFETCH(int, angle);
    QCOMPARE(CustomDial::pointerAngle(dx, dy), angle);
}

void TestCustomDial::setValueTurnsWithoutSignal_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QPoint>("indicator");
    QTest::addColumn<QPoint>("empty");
    QTest::newRow("0 points down") << 0 << QPoint(0, 10) << QPoint(0, -10);
    // With values 0 to 100 over the full circle, 25 * 360 / 100 = 90 degrees, which is left.
    QTest::newRow("25 points left") << 25 << QPoint(-10, 0) << QPoint(10, 0);
    QTest::newRow("50 points up") << 50 << QPoint(0, -10) << QPoint(0, 10);
    QTest::newRow("75 points right") << 75 << QPoint(10, 0) << QPoint(-10, 0);
}

void TestCustomDial::setValueTurnsWithoutSignal()
{
    QFETCH(int, value);
    QFETCH(QPoint, indicator);
    QFETCH(QPoint, empty);
    auto dial = makeDial();
    QSignalSpy changed(dial.get(), &CustomDial::valueChanged);
    dial->setValue(value);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(indicatorAt(*dial, indicator), QColor(Qt::white));
    QCOMPARE(indicatorAt(*dial, empty), QColor(Qt::black));
}

void TestCustomDial::dragEmitsOncePerValueChange()
{
    auto dial = makeDial();
    dial->setValue(50); // angle 180
    QSignalSpy changed(dial.get(), &CustomDial::valueChanged);

    press(*dial, 180);
    moveTo(*dial, 190); // 190 * 100 / 360 = 52
    moveTo(*dial, 191); // 53
    moveTo(*dial, 192); // still 53
    release(*dial, 192);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(0).first().toInt(), 52);
    QCOMPARE(changed.at(1).first().toInt(), 53);
}

void TestCustomDial::jumpAcrossTheBottomIsIgnored()
{
    auto dial = makeDial();
    dial->setValue(10); // angle 36
    QSignalSpy changed(dial.get(), &CustomDial::valueChanged);

    // The press is far from the knob's 36 degrees. It only sets the reference for later moves, and
    // the knob does not jump to it.
    press(*dial, 355);
    moveTo(*dial, 5); // -350: ignored
    QCOMPARE(changed.count(), 0);
    // The ignored move still became the new reference: measured from 355 this one would be -335
    // and ignored too. 51 * 100 / 360 is 14.17, cut to 14.
    moveTo(*dial, 20); // +15: angle 51, value 14
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().toInt(), 14);
}

void TestCustomDial::dragStopsAtTheAngleRange()
{
    auto dial = makeDial();
    // The range comes before the value, because the value is turned into an angle with the range
    // then in force.
    dial->setAngleRange(30, 330);
    dial->setValue(98); // 30 + 98 * 300 / 100 = 324
    QSignalSpy changed(dial.get(), &CustomDial::valueChanged);

    press(*dial, 200);
    moveTo(*dial, 215); // 339, held at 330: value 100
    // Another 15 degrees outward leaves the angle at 330 and the value at 100, so no second signal
    // follows.
    moveTo(*dial, 230);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().toInt(), 100);
    // Without the stop the angle would have run on to 354, and 10 degrees back would be 344, still
    // beyond the range and without a signal.
    moveTo(*dial, 220);                           // back from 330, not from 354
    QCOMPARE(changed.last().first().toInt(), 96); // (320 - 30) * 100 / 300
}

void TestCustomDial::movesWithoutLeftPressTurnNothing()
{
    auto dial = makeDial();
    dial->setValue(50);
    QSignalSpy changed(dial.get(), &CustomDial::valueChanged);

    press(*dial, 180, Qt::RightButton);
    moveTo(*dial, 190, Qt::RightButton);
    moveTo(*dial, 195, Qt::RightButton);
    // A finished left click must not leave the dial dragging, so the move without a button that
    // follows has to be ignored.
    press(*dial, 180);
    release(*dial, 180);
    moveTo(*dial, 190, Qt::NoButton);
    QCOMPARE(changed.count(), 0);
}

void TestCustomDial::zeroWidthsDivideByNothing()
{
    auto dial = makeDial();
    // A value range of width zero would be the divisor when a value is turned into an angle. The
    // knob rests at the minimum angle, straight down.
    dial->setRange(0, 0);
    dial->setValue(5);
    QCOMPARE(indicatorAt(*dial, QPoint(0, 10)), QColor(Qt::white));

    dial->setRange(0, 100);
    // Now the angle range has no width, which would be the divisor when a drag is turned back into
    // a value. Whatever the value, the knob stays at 90 degrees, left.
    dial->setAngleRange(90, 90);
    dial->setValue(40);
    QSignalSpy changed(dial.get(), &CustomDial::valueChanged);
    press(*dial, 180);
    moveTo(*dial, 190);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(indicatorAt(*dial, QPoint(-10, 0)), QColor(Qt::white));
}

void TestCustomDial::setAngleRange_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value"); // set after the range, to read the range back through the knob
    QTest::addColumn<QPoint>("indicator");
    // Halfway from 90 to 270 is 180, up. The next row keeps the full circle, so 25 gives 90, left;
    // then 0 to 180 puts 50 at 90, left; and 180 to 360 puts 0 at 180, up.
    QTest::newRow("both taken") << 90 << 270 << 50 << QPoint(0, -10);
    QTest::newRow("minimum over maximum: neither taken") << 270 << 90 << 25 << QPoint(-10, 0);
    QTest::newRow("negative minimum: only the maximum") << -10 << 180 << 50 << QPoint(-10, 0);
    QTest::newRow("maximum past 360: only the minimum") << 180 << 400 << 0 << QPoint(0, -10);
}

void TestCustomDial::setAngleRange()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, value);
    QFETCH(QPoint, indicator);
    auto dial = makeDial();
    dial->setAngleRange(minimum, maximum);
    dial->setValue(value);
    QCOMPARE(indicatorAt(*dial, indicator), QColor(Qt::white));
}

void TestCustomDial::pressFocusesTarget()
{
    QWidget window;
    auto *dial = new CustomDial(&window);
    dial->setFixedSize(dialSize);
    auto *field = new QLineEdit(&window);
    field->move(0, 120);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // focusWidget reports focus only in the active window, and press bypasses the window system,
    // whose real click would have activated it.
    QApplication::setActiveWindow(&window);

    press(*dial, 180);
    QCOMPARE(QApplication::focusWidget(), dial);
    release(*dial, 180);

    dial->setFocusTarget(field);
    press(*dial, 180);
    QCOMPARE(QApplication::focusWidget(), field);
}

ZVD_TEST_MAIN(TestCustomDial)
#include "tst_customdial.moc"
