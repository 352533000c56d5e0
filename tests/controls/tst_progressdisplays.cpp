#include "modelstate.h"
#include "qcustomprogressbar.h"
#include "radiusprogressbar.h"
#include "skinfolders.h"
#include "testmain.h"

#include <QImage>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <cmath>

// The round display and the bar, painted from fixture images of one colour each found under a skin root of
// the test's own; the filled parts are found by sampling colours.
class TestProgressDisplays : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void roundSectors_data();
    void roundSectors();
    void roundSquareOfWideWidget();
    void roundResetsAfterCompletion();
    void roundDeletedBeforeReset();
    void bar_data();
    void bar();

private:
    QTemporaryDir dir;
};

namespace
{
const QRgb backColour = qRgb(200, 0, 0);
const QRgb frontColour = qRgb(0, 0, 200);

QRgb at(const QImage &shot, int x, int y)
{
    return shot.pixel(x, y) | 0xff000000u;
}

// A point of the 200 x 200 ring, `degrees` clockwise from 12 o'clock, outside the caption's box.
QPoint onRing(double degrees)
{
    const double r = 85;
    const double a = degrees * M_PI / 180;
    return QPoint(qRound(100 + r * std::sin(a)), qRound(100 - r * std::cos(a)));
}

bool saveFilled(const QString &path, QSize size, QRgb colour)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(colour);
    return img.save(path, "PNG");
}
} // namespace

void TestProgressDisplays::initTestCase()
{
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Processbar")));
    QVERIFY(saveFilled(dir.filePath(QStringLiteral("Processbar/progress_back.png")), QSize(200, 200), backColour));
    QVERIFY(saveFilled(dir.filePath(QStringLiteral("Processbar/progress_front.png")), QSize(200, 200), frontColour));
    QVERIFY(saveFilled(dir.filePath(QStringLiteral("Processbar/radius_back.png")), QSize(100, 10), backColour));
    QVERIFY(saveFilled(dir.filePath(QStringLiteral("Processbar/radius_front.png")), QSize(200, 10), frontColour));
}

void TestProgressDisplays::init()
{
    resetProcessState();
    skinRoot = dir.path() + QLatin1Char('/');
}

void TestProgressDisplays::roundSectors_data()
{
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");
    QTest::addColumn<QList<int>>("frontAngles"); // clockwise from 12 o'clock
    QTest::addColumn<QList<int>>("backAngles");

    QTest::newRow("0 of 21: background only") << 21 << 0 << QList<int>{} << QList<int>{5, 90, 180, 355};
    QTest::newRow("1 of 21: 17 degrees") << 21 << 1 << QList<int>{3, 14} << QList<int>{20, 90, 270, 355};
    QTest::newRow("7 of 21: 120 degrees") << 21 << 7 << QList<int>{5, 60, 115} << QList<int>{125, 240, 355};
    QTest::newRow("20 of 21: 342 degrees") << 21 << 20 << QList<int>{5, 180, 338} << QList<int>{346, 355};
    QTest::newRow("21 of 21: full circle") << 21 << 21 << QList<int>{5, 90, 180, 270, 355} << QList<int>{};
    QTest::newRow("above the maximum") << 21 << 30 << QList<int>{5, 90, 180, 270, 355} << QList<int>{};
    QTest::newRow("maximum 0") << 0 << 5 << QList<int>{} << QList<int>{5, 90, 180, 355};
    QTest::newRow("maximum below 0") << -4 << 2 << QList<int>{} << QList<int>{5, 90, 180, 355};
}

void TestProgressDisplays::roundSectors()
{
    QFETCH(int, maximum);
    QFETCH(int, value);
    QFETCH(QList<int>, frontAngles);
    QFETCH(QList<int>, backAngles);

    QCustomProgressbar display;
    display.resize(200, 200);
    display.setMaxRange(maximum);
    display.setPersent(value);
    const QImage shot = display.grab().toImage();
    for (int a : frontAngles)
        QVERIFY2(at(shot, onRing(a).x(), onRing(a).y()) == frontColour, qPrintable(QString::number(a)));
    for (int a : backAngles)
        QVERIFY2(at(shot, onRing(a).x(), onRing(a).y()) == backColour, qPrintable(QString::number(a)));
}

// The side of the square is the smaller of width and height, at the left edge.
void TestProgressDisplays::roundSquareOfWideWidget()
{
    QCustomProgressbar display;
    display.resize(300, 120);
    display.setMaxRange(4);
    display.setPersent(1); // the quarter from 12 to 3 o'clock
    const QImage shot = display.grab().toImage();
    QCOMPARE(at(shot, 90, 30), frontColour);
    QCOMPARE(at(shot, 30, 90), backColour);
    QCOMPARE(at(shot, 119, 60), backColour);
    const QRgb outside = at(shot, 200, 60);
    QVERIFY(outside != backColour && outside != frontColour);
}

void TestProgressDisplays::roundResetsAfterCompletion()
{
    QCustomProgressbar display;
    display.resize(200, 200);
    display.setMaxRange(21);
    display.setPersent(21);
    const QPoint p = onRing(200);
    QCOMPARE(at(display.grab().toImage(), p.x(), p.y()), frontColour);
    QTRY_COMPARE_WITH_TIMEOUT(at(display.grab().toImage(), p.x(), p.y()), backColour, 1000);
}

// The reset is bound to the display: one deleted within the 50 ms is never called. A reset bound to
// anything else is a use after free here, which the AddressSanitizer build reports.
void TestProgressDisplays::roundDeletedBeforeReset()
{
    QPointer<QCustomProgressbar> display = new QCustomProgressbar;
    display->setMaxRange(3);
    display->setPersent(3);
    delete display;
    // A timer of the same kind started after the display's is due after it: once it fired, the reset's is past.
    bool later = false;
    QTimer::singleShot(51, [&later] { later = true; });
    QTRY_VERIFY(later);
    QVERIFY(display.isNull());
}

void TestProgressDisplays::bar_data()
{
    QTest::addColumn<int>("maximum"); // 0: setMaxValue not called
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("fill");
    QTest::addColumn<QString>("shown");

    QTest::newRow("3 of 8") << 8 << 3 << 75 << "37.50%";
    QTest::newRow("empty") << 8 << 0 << 0 << "0.00%";
    QTest::newRow("complete") << 8 << 8 << 200 << "100.00%";
    QTest::newRow("above the maximum") << 8 << 10 << 200 << "125.00%";
    QTest::newRow("no maximum set: 100, no percent factor") << -1 << 50 << 100 << "0.00%";
    QTest::newRow("maximum 0") << 0 << 5 << 0 << "0.00%";
}

void TestProgressDisplays::bar()
{
    QFETCH(int, maximum);
    QFETCH(int, current);
    QFETCH(int, fill);
    QFETCH(QString, shown);

    RadiusProgressBar bar;
    bar.resize(200, 10);
    if (maximum >= 0)
        bar.setMaxValue(maximum);
    bar.setCurrentValue(current);
    QSignalSpy positions(&bar, &RadiusProgressBar::showCurPos);
    const QImage shot = bar.grab().toImage();

    QVERIFY(!positions.isEmpty());
    QCOMPARE(positions.last().first().toString(), shown);
    // The background is scaled over the whole bar, the front revealed unscaled from the left.
    if (fill > 0)
        QCOMPARE(at(shot, fill - 1, 5), frontColour);
    if (fill < 200)
        QCOMPARE(at(shot, fill, 5), backColour);
}

ZVD_TEST_MAIN(TestProgressDisplays)
#include "tst_progressdisplays.moc"
