/*
 * Drives a DelayButton through the global state it reads (delayUnit, unitLocked and the delay
 * samples in liveGroup.outputs) and checks what it then paints. A test sets the globals, calls
 * refresh() and looks at the result, either as texts sent to a recording paint device or as pixels
 * of an off-screen grab. The pointer test reads the real screen instead, because a grab paints the
 * widget afresh and cannot tell whether the button asked for a repaint. The globals outlive a
 * button, so init() resets the state before each data row.
 */
#include "delaybutton.h"
#include "deviceimage.h"
#include "modelstate.h"
#include "testmain.h"
#include "textrecorder.h"

#include <QContextMenuEvent>
#include <QScreen>
#include <QSignalSpy>

// Texts are never compared as pixels; two renders of the same texts are compared with each other instead.
class TestDelayButton : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void valueInTheShownUnit_data();
    void valueInTheShownUnit();
    void frameOnScreenFollowsThePointer();
    void frameColour_data();
    void frameColour();
    void lockedShowsZeroMillisecondsInAnyUnit_data();
    void lockedShowsZeroMillisecondsInAnyUnit();
    void unknownUnitKeepsTexts();
    void rightClickOnlyUnderCustomPolicy();
};

namespace
{
const QSize boxSize(60, 20);

QImage render(DelayButton &button)
{
    return button.grab().toImage();
}

// Leaves delayUnit and the route's delay changed after it returns, and does not touch unitLocked:
// the caller decides whether a locked unit is rendered by setting that flag beforehand.
QImage renderOf(int unit, int delaySamples, int route = 1)
{
    delayUnit = unit;
    liveGroup.outputs[route].delay = static_cast<uint16_t>(delaySamples);
    DelayButton button;
    button.route = route;
    button.setFixedSize(boxSize);
    button.refresh();
    return render(button);
}

// The texts the button paints, in order.
QStringList paintedTexts(DelayButton &button)
{
    // Recording the drawing calls gives the strings themselves, so the check does not hang on
    // fonts or antialiasing.
    TextRecorder device(button.size());
    button.render(&device);
    QStringList texts;
    for (const RecordedText &t : device.texts) {
        if (!t.text.isEmpty())
            texts << t.text;
    }
    return texts;
}
} // namespace

void TestDelayButton::init()
{
    resetProcessState();
}

void TestDelayButton::valueInTheShownUnit_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("samples");
    QTest::addColumn<QStringList>("texts"); // value, then its unit
    // Default temperature: 346 m/s.
    QTest::newRow("milliseconds") << 4 << 100 << QStringList{"2.083", "ms"};
    // Traced for 384 samples: 48 samples make a millisecond (100 give 2.083), so this is 8 ms, in
    // which sound goes 8 x 34.6 = 276.8 cm, shown as 277. Divided by 2.54 that is 108.98, shown as
    // 109 inch.
    QTest::newRow("centimetres") << 5 << 384 << QStringList{"277", "cm"};
    QTest::newRow("inches") << 6 << 384 << QStringList{"109", "inch"};
    QTest::newRow("inches, short") << 6 << 100 << QStringList{"28", "inch"};
}

// The user changes the unit while the button is up: it follows from whatever unit it showed before.
void TestDelayButton::valueInTheShownUnit()
{
    QFETCH(int, unit);
    QFETCH(int, samples);
    QFETCH(QStringList, texts);
    liveGroup.outputs[2].delay = static_cast<uint16_t>(samples);
    DelayButton button;
    button.route = 2;
    button.setFixedSize(boxSize);
    // The first refresh must show another unit than the row's: inches for the ms and cm rows,
    // milliseconds for the inch rows. Otherwise the second refresh would have no old texts to
    // replace.
    delayUnit = unit == 6 ? 4 : 6;
    button.refresh();
    delayUnit = unit;
    button.refresh();
    QCOMPARE(paintedTexts(button), texts);
}

// What the screen shows of the button's frame: the pointer entering lights it, leaving puts it back.
void TestDelayButton::frameOnScreenFollowsThePointer()
{
    QWidget window;
    auto *button = new DelayButton(&window);
    button->setFixedSize(boxSize);
    button->move(10, 10);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto frameOnScreen = [&window] {
        // The button sits at (10, 10) and is 20 high, so window pixel (10, 20) is its left outline
        // column, half way down.
        return QColor(QGuiApplication::primaryScreen()->grabWindow(window.winId()).toImage().pixel(10, 20));
    };
    // The screen catches up some time after a repaint is asked for, so these checks poll until the
    // colour arrives or the time runs out.
    QTRY_COMPARE(frameOnScreen(), QColor("#485e6e"));

    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(button, &enter);
    QTRY_COMPARE(frameOnScreen(), QColor("#3599ff"));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    QTRY_COMPARE(frameOnScreen(), QColor("#485e6e"));
}

void TestDelayButton::frameColour_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("entered");
    QTest::addColumn<QString>("frame");
    QTest::newRow("idle") << true << false << "#485e6e";
    QTest::newRow("hovered") << true << true << "#3599ff";
    QTest::newRow("entered while disabled") << false << true << "#485e6e";
}

void TestDelayButton::frameColour()
{
    QFETCH(bool, enabled);
    QFETCH(bool, entered);
    QFETCH(QString, frame);

    DelayButton button;
    button.setFixedSize(boxSize);
    // Must come before the enter event: the third row is about a pointer entering a button that is
    // already disabled.
    button.setEnabled(enabled);
    if (entered) {
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(&button, &enter);
    }
    const QImage shot = render(button);
    // Outline from (0, 0) to (w - 1, h - 1), fill inside; the value text sits in the middle.
    QCOMPARE(QColor(shot.pixel(0, 10)), QColor(frame));
    QCOMPARE(QColor(shot.pixel(59, 10)), QColor(frame));
    QCOMPARE(QColor(shot.pixel(30, 19)), QColor(frame));
    QCOMPARE(QColor(shot.pixel(2, 2)), QColor("#1e252d"));

    // Sent in the rows without an enter event too: a leave has to end in the idle colour from each
    // of the three starting states.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    QCOMPARE(QColor(render(button).pixel(0, 10)), QColor("#485e6e"));
}

void TestDelayButton::lockedShowsZeroMillisecondsInAnyUnit_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("samples");
    QTest::addColumn<int>("fromX"); // the inch column is wider, so there only the unit strip is the same
    QTest::newRow("milliseconds") << 4 << 77 << 0;
    QTest::newRow("centimetres") << 5 << 200 << 0;
    QTest::newRow("inches") << 6 << 384 << 40;
}

void TestDelayButton::lockedShowsZeroMillisecondsInAnyUnit()
{
    QFETCH(int, unit);
    QFETCH(int, samples);
    QFETCH(int, fromX);

    // Rendered before the lock is set, so it is a real 0 ms picture to hold the locked ones
    // against.
    const QImage zeroMs = renderOf(4, 0);
    const QRect strip(fromX, 0, boxSize.width() - fromX, boxSize.height());
    // Unlocked, the strip must differ from 0 ms, or the equality below would hold without the lock
    // doing anything. For inches the strip is the 20 columns from x = 40.
    QVERIFY(renderOf(unit, samples).copy(strip) != zeroMs.copy(strip));

    unitLocked = true;
    QCOMPARE(renderOf(unit, samples).copy(strip), zeroMs.copy(strip));
    // Compares the whole box, including the columns the inch row leaves out above: 384 and 0
    // samples must look alike while locked.
    QCOMPARE(renderOf(unit, samples), renderOf(unit, 0));
}

void TestDelayButton::unknownUnitKeepsTexts()
{
    delayUnit = 6;
    liveGroup.outputs[0].delay = 384;
    DelayButton button;
    button.setFixedSize(boxSize);
    button.refresh();
    const QImage inches = render(button);

    // Unit and delay change together, so a refresh that still converted the value would show: 10
    // samples come to about 3 inches, where the picture has 109.
    delayUnit = 9;
    liveGroup.outputs[0].delay = 10;
    button.refresh();
    QCOMPARE(render(button), inches);
}

void TestDelayButton::rightClickOnlyUnderCustomPolicy()
{
    QWidget window;
    auto *button = new DelayButton(&window);
    button->setFixedSize(boxSize);
    // Placed off the window's origin so that button, window and screen coordinates differ: (5, 6)
    // in the button is (35, 46) in the window. The signal has to carry the screen position.
    button->move(30, 40);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy right(button, &DelayButton::rightButtonClicked);

    QContextMenuEvent first(QContextMenuEvent::Mouse, QPoint(5, 6), button->mapToGlobal(QPoint(5, 6)));
    QApplication::sendEvent(button, &first);
    QCOMPARE(right.count(), 0);

    button->setContextMenuPolicy(Qt::CustomContextMenu);
    QContextMenuEvent second(QContextMenuEvent::Mouse, QPoint(5, 6), button->mapToGlobal(QPoint(5, 6)));
    QApplication::sendEvent(button, &second);
    QCOMPARE(right.count(), 1);
    QCOMPARE(right.first().first().toPoint(), button->mapToGlobal(QPoint(5, 6)));
}

ZVD_TEST_MAIN(TestDelayButton)
#include "tst_delaybutton.moc"
