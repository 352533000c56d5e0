/*
 * Checks the pulse that fades two widgets, first as a bare step counter and then as painted
 * pixels. makeWidget() returns either widget through their shared base, so a bool column picks
 * which one a row tests. The timer test reads the state of the child timer, while the paint test
 * bypasses it and calls the frame slot directly, which makes the step count exact without waiting.
 */
#include "channelanimationframe.h"
#include "pulsestep.h"
#include "signalwidget.h"
#include "testmain.h"

#include <QTimer>

class TestPulseWidgets : public QObject
{
    Q_OBJECT
private slots:
    void pulseHoldsEachEndForTwoTicks();
    void animatingStartsAndStopsTheTimer_data();
    void animatingStartsAndStopsTheTimer();
    void paintsColourAtStepOpacity_data();
    void paintsColourAtStepOpacity();
};

namespace
{
const QSize widgetSize(40, 40);

QTimer *frameTimer(QWidget &w)
{
    return w.findChild<QTimer *>();
}

// Calls the slot by name with a direct connection, so the steps are done on return and the timer
// need not run.
void tick(QWidget &w, int times)
{
    for (int i = 0; i < times; ++i)
        QMetaObject::invokeMethod(&w, "nextAnimationFrame", Qt::DirectConnection);
}

std::unique_ptr<PulsingWidget> makeWidget(bool lamp)
{
    std::unique_ptr<PulsingWidget> w;
    if (lamp)
        w = std::make_unique<SignalWidget>();
    else
        w = std::make_unique<ChannelAnimationFrame>();
    w->setFixedSize(widgetSize);
    return w;
}

// Source-over mixing on an opaque ground: green 255 at 0.6 over black gives 153.
QColor blend(const QColor &over, const QColor &under, double opacity)
{
    return QColor::fromRgbF(over.redF() * opacity + under.redF() * (1 - opacity),
                            over.greenF() * opacity + under.greenF() * (1 - opacity),
                            over.blueF() * opacity + under.blueF() * (1 - opacity));
}

// Two levels of slack per channel absorb rounding in 8-bit blending.
bool near(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) <= 2 && qAbs(a.green() - b.green()) <= 2 && qAbs(a.blue() - b.blue()) <= 2;
}
} // namespace

void TestPulseWidgets::pulseHoldsEachEndForTwoTicks()
{
    const QList<int> cycle{10, 9, 8, 7, 6, 5, 4, 3, 2, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    PulseStep pulse;
    QList<int> steps;
    // Two rounds are needed to see 10 held for two ticks, since the list itself begins and ends
    // with 10.
    for (int i = 0; i < 2 * cycle.size(); ++i) {
        pulse.advance();
        steps << pulse.step;
        QVERIFY(pulse.opacity() >= 0.2 - 1e-9);
    }
    QCOMPARE(steps, cycle + cycle);
}

void TestPulseWidgets::animatingStartsAndStopsTheTimer_data()
{
    QTest::addColumn<bool>("lamp");
    QTest::addColumn<int>("interval");
    QTest::newRow("frame") << false << 120;
    QTest::newRow("lamp") << true << 160;
}

void TestPulseWidgets::animatingStartsAndStopsTheTimer()
{
    QFETCH(bool, lamp);
    QFETCH(int, interval);
    auto w = makeWidget(lamp);
    QTimer *timer = frameTimer(*w);
    QVERIFY(timer);
    QVERIFY(!timer->isActive());
    w->setAnimating(true);
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), interval);
    w->setAnimating(false);
    QVERIFY(!timer->isActive());
}

void TestPulseWidgets::paintsColourAtStepOpacity_data()
{
    QTest::addColumn<bool>("lamp");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<double>("opacity");
    // The first tick still gives step 10, so nine ticks reach step 2, opacity 0.2, and five reach
    // step 6, opacity 0.6.
    QTest::newRow("frame at full") << false << 1 << 1.0;
    QTest::newRow("frame at the bottom of the pulse") << false << 9 << 0.2;
    QTest::newRow("lamp at full") << true << 0 << 1.0;
    QTest::newRow("lamp half way") << true << 5 << 0.6;
}

// Centre sampled (inside both the rectangle and the disc); the lamp leaves its corners untouched.
void TestPulseWidgets::paintsColourAtStepOpacity()
{
    QFETCH(bool, lamp);
    QFETCH(int, ticks);
    QFETCH(double, opacity);
    auto w = makeWidget(lamp);
    tick(*w, ticks);

    const QColor under(Qt::black);
    QImage shot(widgetSize, QImage::Format_RGB32);
    shot.fill(under);
    // Without DrawWindowBackground, untouched pixels keep the black fill, which the corner check
    // relies on.
    w->render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);

    const QColor colour(lamp ? "#05ff01" : "#053154");
    const QColor centre(shot.pixel(20, 20));
    QVERIFY2(near(centre, blend(colour, under, opacity)), qPrintable(centre.name()));
    // Even at 0.2 the frame's corner is about (1, 10, 17), still different from black.
    QCOMPARE(QColor(shot.pixel(0, 0)) == under, lamp);
}

ZVD_TEST_MAIN(TestPulseWidgets)
#include "tst_pulsewidgets.moc"
