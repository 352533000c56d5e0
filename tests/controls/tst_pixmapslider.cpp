/*
 * Drives a PixmapSlider with synthetic mouse events and checks its value, its signals, its focus
 * and the pixels it paints. Plain coloured PNG files are written once to a temporary directory,
 * and every slider loads its images from there. The table-driven tests set a starting value
 * without a signal, attach signal spies, act, and then compare what was emitted with the row.
 * Events go straight to the widget, so most tests need no visible window; those that check focus
 * show one and wait until it is active.
 */
#include "pixmapslider.h"
#include "testmain.h"

#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>

// Every image has a colour of its own, so the painting tests can tell groove, revealed part and handle
// apart by sampling. The sizes are those of the master volume and delay sliders.
class TestPixmapSlider : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this once before the other slots. Each slot with a partner ending in _data runs
    // once per row of that partner's table.
    void initTestCase();
    void mouse_data();
    void mouse();
    void geometry_data();
    void geometry();
    void setValueAndSteps_data();
    void setValueAndSteps();
    void noRangeOrTrack_data();
    void noRangeOrTrack();
    void pressedLookUntilFocusOut();
    void focusTargetTakesFocus();
    void mouseEventsReachParent();

private:
    // The name has to match an entry of fixtureImages; the suffix added here also makes
    // QImage::save choose the PNG format.
    QString image(const char *name) const { return dir.filePath(QLatin1String(name) + QLatin1String(".png")); }
    void configure(PixmapSlider &slider, const QString &config) const;

    // Lives as long as the test object, so the images stay on disk for all test functions and are
    // removed with it.
    QTemporaryDir dir;
};

namespace
{
// Groove and second image of a pair share one size, as do the volume handle and its pressed
// variant. Both sliders use the same three colours, so geometry() can compare either of them with
// the same constants.
const struct {
    const char *name;
    QRgb colour;
    QSize size;
} fixtureImages[] = {
    {"volGroove", qRgb(200, 0, 0), QSize(236, 30)},      {"volSecond", qRgb(0, 200, 0), QSize(236, 30)},
    {"delayGroove", qRgb(200, 0, 0), QSize(26, 151)},    {"delaySecond", qRgb(0, 200, 0), QSize(26, 151)},
    {"volHandle", qRgb(0, 0, 200), QSize(11, 20)},       {"delayHandle", qRgb(0, 0, 200), QSize(19, 20)},
    {"pressedHandle", qRgb(200, 200, 0), QSize(11, 20)}, {"shortGroove", qRgb(200, 0, 0), QSize(16, 10)},
    {"flushGroove", qRgb(200, 0, 0), QSize(21, 10)},
};
const QRgb grooveColour = qRgb(200, 0, 0);
const QRgb secondColour = qRgb(0, 200, 0);
const QRgb handleColour = qRgb(0, 0, 200);
const QRgb pressedColour = qRgb(200, 200, 0);

// Forces the alpha byte to opaque, as qRgb() does, so only the colour decides a comparison.
// Coordinates are image pixels, which equal widget coordinates at a device pixel ratio of 1.
QRgb at(const QImage &shot, int x, int y)
{
    return shot.pixel(x, y) | 0xff000000u;
}

// Delivers the event synchronously and without hit testing, so a position outside the widget
// arrives too. Following Qt's convention, a move names no causing button but reports the held one,
// while a release names the button and reports none held. No state is kept between calls: a move
// sent after a release still claims that the button is down.
void send(QWidget *w, QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::LeftButton)
{
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, pos, w->mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// Paints once, as the screen would before the user can press: a press finds the handle where it was drawn.
void paintOnce(QWidget &w)
{
    // The picture is thrown away; only the painting matters. Unlike repaint(), grab() also renders
    // a widget that was never shown.
    w.grab();
}

// Stands in as the slider's parent and counts the mouse events that travel on to it. The handlers
// leave the events accepted, so they go no further.
class PressCounter : public QWidget
{
public:
    int presses = 0;
    int moves = 0;
    int releases = 0;

protected:
    void mousePressEvent(QMouseEvent *) override { ++presses; }
    void mouseMoveEvent(QMouseEvent *) override { ++moves; }
    void mouseReleaseEvent(QMouseEvent *) override { ++releases; }
};
} // namespace

void TestPixmapSlider::initTestCase()
{
    QVERIFY(dir.isValid());
    for (const auto &f : fixtureImages) {
        QImage img(f.size, QImage::Format_RGB32);
        img.fill(f.colour);
        // PNG is lossless, so the colours read back exactly. A failure in this function makes Qt
        // Test skip all the tests.
        QVERIFY(img.save(image(f.name)));
    }
}

// "volume": horizontal 236 x 30, margins 4, 3, 6, 0, handle 11 x 20, range 0..35.
// "delay": vertical 26 x 151, margins 3, 7, 0, 4, handle 19 x 20, range 0..384.
void TestPixmapSlider::configure(PixmapSlider &slider, const QString &config) const
{
    if (config == QLatin1String("volume")) {
        slider.setGroovePixmaps(image("volGroove"), image("volSecond"));
        slider.setHandlePixmaps(image("volHandle"), image("pressedHandle"));
        slider.setMargins(4, 3, 6, 0);
        slider.setRange(0, 35);
    } else {
        slider.setGroovePixmaps(image("delayGroove"), image("delaySecond"));
        slider.setHandlePixmaps(image("delayHandle"), image("delayHandle"));
        slider.setMargins(3, 7, 0, 4);
        slider.setRange(0, 384);
    }
}

void TestPixmapSlider::mouse_data()
{
    // Expected values follow from the track, which is the groove length less margins and handle:
    // 236 - 4 - 6 - 11 = 215 pixels for volume, 151 - 7 - 4 - 20 = 120 for delay.
    QTest::addColumn<QString>("config");
    QTest::addColumn<int>("start");
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<bool>("releaseBeforeMoves");
    QTest::addColumn<QList<QPoint>>("moves");
    // Holds the values in order of emission; an empty list means that valueChanged must stay
    // silent and the start value must remain.
    QTest::addColumn<QList<int>>("emitted");

    const QList<QPoint> none;
    // Volume at 10: handle centre 70, drawn over x 65..75, y 3..22.
    QTest::newRow("volume: press right of the handle steps up")
        << "volume" << 10 << QPoint(150, 12) << false << none << QList<int>{11};
    QTest::newRow("volume: press left of the handle steps down")
        << "volume" << 10 << QPoint(20, 12) << false << none << QList<int>{9};
    QTest::newRow("volume: press on the handle only grabs")
        << "volume" << 10 << QPoint(72, 12) << false << none << QList<int>{};
    // Grabbed 2 pixels right of the centre, so the pointer at 122 puts the centre at 120 and the
    // handle's left edge at 115. That is 111 pixels along the track, and 111 * 35 / 215 = 18.07
    // gives 18.
    QTest::newRow("volume: drag keeps the grab offset")
        << "volume" << 10 << QPoint(72, 12) << false << QList<QPoint>{{122, 12}} << QList<int>{18};
    QTest::newRow("volume: press on the handle's left edge only grabs")
        << "volume" << 10 << QPoint(65, 12) << false << none << QList<int>{};
    QTest::newRow("volume: drag from the handle's right edge keeps the grab offset")
        << "volume" << 10 << QPoint(75, 12) << false << QList<QPoint>{{125, 12}} << QList<int>{18};
    // The centre would land on 228, beyond its last position 224, so the value stops at 35.
    QTest::newRow("volume: drag past the right end")
        << "volume" << 10 << QPoint(72, 12) << false << QList<QPoint>{{230, 12}} << QList<int>{35};
    QTest::newRow("volume: drag past the left end")
        << "volume" << 10 << QPoint(72, 12) << false << QList<QPoint>{{5, 12}} << QList<int>{0};
    // The press steps to 11 but takes no hold of the handle, so the two moves add no further
    // signal.
    QTest::newRow("volume: moves without a grab do nothing")
        << "volume" << 10 << QPoint(150, 12) << false << QList<QPoint>{{122, 12}, {40, 12}} << QList<int>{11};
    // The move still reports the left button as held, so the slider has to forget the grab on the
    // release itself.
    QTest::newRow("volume: release ends the grab")
        << "volume" << 10 << QPoint(72, 12) << true << QList<QPoint>{{122, 12}} << QList<int>{};
    // The handle covers x 219..229 here. The step up cannot raise the value, but it is announced
    // all the same.
    QTest::newRow("volume: press beyond the handle at the maximum")
        << "volume" << 35 << QPoint(232, 12) << false << none << QList<int>{35};
    // Delay at 0: handle centre 137 (bottom), drawn over x 3..21, y 127..146.
    QTest::newRow("delay: press on the handle centre only grabs")
        << "delay" << 0 << QPoint(12, 137) << false << none << QList<int>{};
    QTest::newRow("delay: press above the handle steps up")
        << "delay" << 0 << QPoint(12, 50) << false << none << QList<int>{1};
    // At 192 the handle covers y 67..86. Values grow upwards, so a press below it lowers the
    // value.
    QTest::newRow("delay: press below the handle steps down")
        << "delay" << 192 << QPoint(12, 120) << false << none << QList<int>{191};
    // Moving up 60 of the 120 track pixels gives half the range, 60 * 384 / 120 = 192.
    QTest::newRow("delay: drag up to the middle")
        << "delay" << 0 << QPoint(12, 137) << false << QList<QPoint>{{12, 77}} << QList<int>{192};
    QTest::newRow("delay: drag past the top")
        << "delay" << 0 << QPoint(12, 137) << false << QList<QPoint>{{12, 2}} << QList<int>{384};
}

void TestPixmapSlider::mouse()
{
    QFETCH(QString, config);
    QFETCH(int, start);
    QFETCH(QPoint, press);
    QFETCH(bool, releaseBeforeMoves);
    QFETCH(QList<QPoint>, moves);
    QFETCH(QList<int>, emitted);

    PixmapSlider slider;
    configure(slider, config);
    slider.setValue(start, false);
    // Has to come before the press, which is judged against the handle as last drawn.
    paintOnce(slider);
    // Attached after the starting value is set, so the spies see only what the mouse causes.
    QSignalSpy changed(&slider, &PixmapSlider::valueChanged);
    QSignalSpy clicked(&slider, &PixmapSlider::sliderClicked);

    send(&slider, QEvent::MouseButtonPress, press);
    // Every left press counts as one click, whether it steps the value or just grabs the handle.
    QCOMPARE(clicked.count(), 1);
    if (releaseBeforeMoves)
        send(&slider, QEvent::MouseButtonRelease, press);
    for (const QPoint &p : moves) {
        send(&slider, QEvent::MouseMove, p);
        paintOnce(slider);
    }

    QList<int> got;
    for (const auto &args : changed)
        got << args.first().toInt();
    QCOMPARE(got, emitted);
    QCOMPARE(slider.value(), emitted.isEmpty() ? start : emitted.last());
}

void TestPixmapSlider::geometry_data()
{
    QTest::addColumn<QString>("config");
    QTest::addColumn<int>("value");
    QTest::addColumn<QRect>("handle");
    QTest::addColumn<int>("centre"); // the second image shows up to the pixel before it

    QTest::newRow("volume 0") << "volume" << 0 << QRect(4, 3, 11, 20) << 9;
    // 215 * 10 / 35 = 61.4, cut to 61, plus the left margin 4 gives 65; the centre lies 5 pixels
    // further, at 70.
    QTest::newRow("volume 10") << "volume" << 10 << QRect(65, 3, 11, 20) << 70;
    QTest::newRow("volume 35") << "volume" << 35 << QRect(219, 3, 11, 20) << 224;
    QTest::newRow("delay 384 at the top") << "delay" << 384 << QRect(3, 7, 19, 20) << 17;
    // Value 192 is 60 pixels from either end of the track, so the top is 7 + 60 = 67 and the
    // centre 10 pixels lower, at 77.
    QTest::newRow("delay 192") << "delay" << 192 << QRect(3, 67, 19, 20) << 77;
    QTest::newRow("delay 0 at the bottom") << "delay" << 0 << QRect(3, 127, 19, 20) << 137;
}

void TestPixmapSlider::geometry()
{
    QFETCH(QString, config);
    QFETCH(int, value);
    QFETCH(QRect, handle);
    QFETCH(int, centre);

    PixmapSlider slider;
    configure(slider, config);
    slider.setValue(value, false);
    const QImage shot = slider.grab().toImage();
    const bool vertical = config == QLatin1String("delay");
    QCOMPARE(slider.isVertical(), vertical);
    // No layout or resize is involved: the widget takes the size of its groove image.
    QCOMPARE(slider.size(), vertical ? QSize(26, 151) : QSize(236, 30));

    // QRect::right() and bottom() are the last pixels inside, so opposite corners plus the pixels
    // just outside pin down position and length.
    QCOMPARE(at(shot, handle.left(), handle.top()), handleColour);
    QCOMPARE(at(shot, handle.right(), handle.bottom()), handleColour);
    if (vertical) {
        QVERIFY(at(shot, handle.center().x(), handle.top() - 1) != handleColour);
        QVERIFY(at(shot, handle.center().x(), handle.bottom() + 1) != handleColour);
        // Left of the handle: the second image above the centre, the groove from it down.
        QCOMPARE(at(shot, 1, centre - 1), secondColour);
        QCOMPARE(at(shot, 1, centre), grooveColour);
    } else {
        QVERIFY(at(shot, handle.left() - 1, handle.center().y()) != handleColour);
        QVERIFY(at(shot, handle.right() + 1, handle.center().y()) != handleColour);
        // Below the handle: the second image up to the centre, the groove from it on.
        QCOMPARE(at(shot, centre - 1, 26), secondColour);
        QCOMPARE(at(shot, centre, 26), grooveColour);
    }
}

void TestPixmapSlider::setValueAndSteps_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("argument");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QList<int>>("emitted");

    // The argument is first limited to 0..384, and the second parameter of setValue() decides
    // whether the result is announced.
    QTest::newRow("above the range, quiet") << 10 << "set quiet" << 500 << 384 << QList<int>{};
    QTest::newRow("below the range, announced") << 10 << "set" << -3 << 0 << QList<int>{0};
    QTest::newRow("same value is announced again") << 10 << "set" << 10 << 10 << QList<int>{10};
    QTest::newRow("increment") << 10 << "increment" << 0 << 11 << QList<int>{11};
    // A step at a limit leaves the value alone but still emits it, as does setting the same value
    // again.
    QTest::newRow("increment at the maximum") << 384 << "increment" << 0 << 384 << QList<int>{384};
    QTest::newRow("decrement") << 10 << "decrement" << 0 << 9 << QList<int>{9};
    QTest::newRow("decrement at the minimum") << 0 << "decrement" << 0 << 0 << QList<int>{0};
}

void TestPixmapSlider::setValueAndSteps()
{
    QFETCH(int, start);
    QFETCH(QString, action);
    QFETCH(int, argument);
    QFETCH(int, stored);
    QFETCH(QList<int>, emitted);

    PixmapSlider slider;
    configure(slider, QStringLiteral("delay"));
    slider.setValue(start, false);
    QSignalSpy changed(&slider, &PixmapSlider::valueChanged);
    if (action == QLatin1String("set quiet"))
        slider.setValue(argument, false);
    else if (action == QLatin1String("set"))
        slider.setValue(argument, true);
    else if (action == QLatin1String("increment"))
        slider.increment();
    else
        slider.decrement();

    QCOMPARE(slider.value(), stored);
    QList<int> got;
    for (const auto &args : changed)
        got << args.first().toInt();
    QCOMPARE(got, emitted);
}

// Without a range (before setRange, or min = max) or without room for the handle to travel, no press,
// drag or step moves the value, and painting divides by nothing.
void TestPixmapSlider::noRangeOrTrack_data()
{
    QTest::addColumn<QString>("groove");
    QTest::addColumn<bool>("setRange");
    // A negative bound stands for the normal range 0..35; any other number is used as both minimum
    // and maximum.
    QTest::addColumn<int>("bound");
    QTest::addColumn<bool>("stepsAllowed"); // increment and decrement need a range but no track

    QTest::newRow("range never set") << "volGroove" << false << 0 << false;
    QTest::newRow("empty range") << "volGroove" << true << 5 << false;
    // Horizontal grooves: with margins 4 and 6 and an 11 pixel handle, 21 pixels leave no track, 16 less than none.
    QTest::newRow("track as long as the handle") << "flushGroove" << true << -1 << true;
    QTest::newRow("track shorter than the handle") << "shortGroove" << true << -1 << true;
}

void TestPixmapSlider::noRangeOrTrack()
{
    QFETCH(QString, groove);
    QFETCH(bool, setRange);
    QFETCH(int, bound);
    QFETCH(bool, stepsAllowed);

    PixmapSlider slider;
    QCOMPARE(slider.minimum(), 0);
    QCOMPARE(slider.maximum(), 0);
    slider.setGroovePixmaps(image(qPrintable(groove)), image("volSecond"));
    slider.setHandlePixmaps(image("volHandle"), image("volHandle"));
    slider.setMargins(4, 3, 6, 0);
    if (setRange)
        slider.setRange(bound < 0 ? 0 : bound, bound < 0 ? 35 : bound);
    // With 0..35 this starts at 17, away from both limits, so an unwanted change in either
    // direction would show instead of being hidden by the limits.
    slider.setValue((slider.minimum() + slider.maximum()) / 2, false);
    const int start = slider.value();
    paintOnce(slider);
    QSignalSpy changed(&slider, &PixmapSlider::valueChanged);

    // On the flush groove these points lie left of the handle, on it (x 4..14) and far to its
    // right, so both stepping and dragging are tried.
    for (const QPoint &p : {QPoint(1, 12), QPoint(9, 12), QPoint(200, 12)}) {
        send(&slider, QEvent::MouseButtonPress, p);
        send(&slider, QEvent::MouseMove, QPoint(p.x() + 40, 12));
        send(&slider, QEvent::MouseMove, QPoint(0, 12));
        send(&slider, QEvent::MouseButtonRelease, p);
        paintOnce(slider);
    }
    QCOMPARE(changed.count(), 0);
    QCOMPARE(slider.value(), start);

    slider.increment();
    slider.decrement();
    // With a range the steps go 17, 18, 17, giving two signals and ending at the start. With
    // minimum equal to maximum even the signal is withheld, unlike a step at the limit of a real
    // range.
    QCOMPARE(changed.count(), stepsAllowed ? 2 : 0);
    QCOMPARE(slider.value(), start);
}

void TestPixmapSlider::pressedLookUntilFocusOut()
{
    QWidget window;
    auto *slider = new PixmapSlider(&window);
    auto *other = new QLineEdit(&window);
    other->move(0, 40);
    configure(*slider, QStringLiteral("volume"));
    slider->setValue(10, false);
    window.show();
    // Focus takes effect only in an active window, so hasFocus() below depends on this wait.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    paintOnce(*slider);

    send(slider, QEvent::MouseButtonPress, QPoint(150, 12));
    send(slider, QEvent::MouseButtonRelease, QPoint(150, 12));
    QVERIFY(slider->hasFocus());
    QImage shot = slider->grab().toImage();
    // The left edge is 4 + 67 = 71, from 215 * 11 / 35 = 67.6 cut down. At value 10 the handle
    // ended at x 75, so this pixel also proves the step; the pressed image outlasts the release.
    QCOMPARE(at(shot, 76, 12), pressedColour); // value 11: handle over 71..81

    // Moves the focus synchronously, so the slider has already lost it when the next picture is
    // taken.
    other->setFocus();
    shot = slider->grab().toImage();
    QCOMPARE(at(shot, 76, 12), handleColour);
}

void TestPixmapSlider::focusTargetTakesFocus()
{
    QWidget window;
    auto *slider = new PixmapSlider(&window);
    auto *spin = new QLineEdit(&window);
    spin->move(0, 40);
    configure(*slider, QStringLiteral("volume"));
    slider->setFocusTarget(spin, true);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    paintOnce(*slider);
    QWidget *focusAtClick = nullptr;
    // Notes the focus at the moment of the signal, which proves that it moves before sliderClicked
    // is emitted and not merely by the end of the press.
    connect(slider, &PixmapSlider::sliderClicked, this, [&] { focusAtClick = QApplication::focusWidget(); });

    send(slider, QEvent::MouseButtonPress, QPoint(150, 12));
    QCOMPARE(focusAtClick, spin);
    QVERIFY(!slider->hasFocus());

    // A right press is not the slider's: no step, no click, no focus change.
    QSignalSpy clicked(slider, &PixmapSlider::sliderClicked);
    QSignalSpy changed(slider, &PixmapSlider::valueChanged);
    // With spin still the target, a right press that moved the focus would leave it on spin and go
    // unnoticed.
    slider->setFocusTarget(nullptr, false);
    send(slider, QEvent::MouseButtonPress, QPoint(150, 12), Qt::RightButton);
    QCOMPARE(clicked.count(), 0);
    QCOMPARE(changed.count(), 0);
    QVERIFY(spin->hasFocus());
}

// The parent sees every press, move and release after the slider has acted on it.
void TestPixmapSlider::mouseEventsReachParent()
{
    PressCounter parent;
    auto *slider = new PixmapSlider(&parent);
    configure(*slider, QStringLiteral("volume"));
    slider->setValue(10, false);
    paintOnce(*slider);
    QSignalSpy changed(slider, &PixmapSlider::valueChanged);

    send(slider, QEvent::MouseButtonPress, QPoint(72, 12));
    send(slider, QEvent::MouseMove, QPoint(122, 12));
    send(slider, QEvent::MouseButtonRelease, QPoint(122, 12));
    // The single change comes from the move; grabbing the handle and letting it go emit nothing.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(parent.presses, 1);
    QCOMPARE(parent.moves, 1);
    QCOMPARE(parent.releases, 1);
}

// The .moc include below is needed because a class with Q_OBJECT is defined in a source file, and
// it has to follow that class.
ZVD_TEST_MAIN(TestPixmapSlider)
#include "tst_pixmapslider.moc"
