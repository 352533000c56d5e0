/*
 * Checks how a level meter falls back after a value is set, by reading one pixel column of a
 * rendered image. A higher setValue() lifts the bar and starts two timers; RTALine_Buffer() lowers
 * the bar by one unit and RTA_Buffer() the peak line. The tests call these slots without entering
 * the event loop, so the running timers add no steps and the expected rows are exact.
 */
#include "rta_progressbar.h"
#include "testmain.h"

#include <QTimer>

// 60 units on 120 pixels: each unit is two rows, the bar's top at 120 - 2 * level, the peak line two rows
// from 120 - 2 * peak. The fall steps are driven by calling the slots.
class TestRtaProgressBar : public QObject
{
    Q_OBJECT
private slots:
    void fallsBackToZero_data();
    void fallsBackToZero();
    void lowerValueLeavesFallUndisturbed();
    void emptyMeterShowsNothing_data();
    void emptyMeterShowsNothing();
};

namespace
{
const QSize meterSize(10, 120);
const QColor background(0x20, 0x20, 0x20);

// Leaving out DrawWindowBackground keeps the grey fill wherever the meter draws nothing, so any
// other colour is bar or peak.
QImage render(RTA_ProgressBar &meter)
{
    QImage shot(meterSize, QImage::Format_RGB32);
    shot.fill(background);
    meter.render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
    return shot;
}

// First row from the top with anything drawn in the middle column, or the height when none is.
int topOfDrawing(const QImage &shot)
{
    for (int y = 0; y < shot.height(); ++y) {
        if (QColor(shot.pixel(5, y)) != background)
            return y;
    }
    return shot.height();
}

bool isWhite(const QImage &shot, int y)
{
    return QColor(shot.pixel(5, y)) == QColor(Qt::white);
}

// Tells the two timers apart by interval: 20 ms for the bar, 100 ms for the peak. Null when none
// matches.
QTimer *timerOf(RTA_ProgressBar &meter, int interval)
{
    for (QTimer *timer : meter.findChildren<QTimer *>()) {
        if (timer->interval() == interval)
            return timer;
    }
    return nullptr;
}

// Rows of the bar below the peak line: the first coloured, non-white row from the top.
int barTop(const QImage &shot)
{
    for (int y = 0; y < shot.height(); ++y) {
        if (QColor(shot.pixel(5, y)) != background && !isWhite(shot, y))
            return y;
    }
    return shot.height();
}
} // namespace

void TestRtaProgressBar::fallsBackToZero_data()
{
    QTest::addColumn<int>("value");
    QTest::newRow("full scale") << 60;
    QTest::newRow("above the maximum counts as the maximum") << 75;
}

void TestRtaProgressBar::fallsBackToZero()
{
    QFETCH(int, value);
    RTA_ProgressBar meter;
    meter.setFixedSize(meterSize);
    QTimer *bar = timerOf(meter, 20);
    QTimer *peak = timerOf(meter, 100);
    QVERIFY(bar && peak);
    QVERIFY(!bar->isActive() && !peak->isActive());

    meter.setValue(value);
    QVERIFY(bar->isActive() && peak->isActive());
    QVERIFY(isWhite(render(meter), 0));

    // After 59 steps level 1 is left, its top at 120 - 2 * 1 = 118; the 60th empties the bar and
    // stops its timer.
    for (int i = 0; i < 59; ++i)
        meter.RTALine_Buffer();
    QVERIFY(bar->isActive());
    QCOMPARE(barTop(render(meter)), 118);
    meter.RTALine_Buffer();
    QVERIFY(!bar->isActive());
    QCOMPARE(barTop(render(meter)), 120);
    QVERIFY(isWhite(render(meter), 0)); // the peak line has not moved yet

    // The peak falls separately: 30 steps from 60 leave 30, at row 60, and 29 more leave 1 with
    // the timer still running.
    for (int i = 0; i < 30; ++i)
        meter.RTA_Buffer();
    QCOMPARE(topOfDrawing(render(meter)), 60);
    for (int i = 0; i < 29; ++i)
        meter.RTA_Buffer();
    QVERIFY(peak->isActive());
    meter.RTA_Buffer();
    QVERIFY(!peak->isActive());
    QCOMPARE(topOfDrawing(render(meter)), 120);
}

void TestRtaProgressBar::lowerValueLeavesFallUndisturbed()
{
    RTA_ProgressBar meter;
    meter.setFixedSize(meterSize);
    meter.setValue(60);
    for (int i = 0; i < 10; ++i)
        meter.RTALine_Buffer();
    const QImage before = render(meter);
    QCOMPARE(barTop(before), 20);

    // Ten steps left the level at 50, so neither 40 nor an equal 50 may move the bar or stop its
    // fall.
    meter.setValue(40);
    meter.setValue(50);
    QCOMPARE(render(meter), before);
    QVERIFY(timerOf(meter, 20)->isActive());

    // 55 is above the level but below the peak at 60: the bar rises to row 10 and the white line
    // stays at row 0.
    meter.setValue(55);
    QCOMPARE(barTop(render(meter)), 10);
    QVERIFY(isWhite(render(meter), 0));
}

void TestRtaProgressBar::emptyMeterShowsNothing_data()
{
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");
    QTest::newRow("levels at 0") << 60 << 0;
    // With maximum 0 the range has no length, so a level cannot be scaled by dividing by it.
    QTest::newRow("maximum 0") << 0 << 0;
    QTest::newRow("maximum 0, value below the minimum") << 0 << -5;
}

void TestRtaProgressBar::emptyMeterShowsNothing()
{
    QFETCH(int, maximum);
    QFETCH(int, value);
    RTA_ProgressBar meter;
    meter.setFixedSize(meterSize);
    meter.setRange(0, maximum);
    meter.setValue(value);
    const QImage shot = render(meter);
    for (int y = 0; y < shot.height(); ++y)
        QCOMPARE(QColor(shot.pixel(5, y)), background);
}

ZVD_TEST_MAIN(TestRtaProgressBar)
#include "tst_rta_progressbar.moc"
