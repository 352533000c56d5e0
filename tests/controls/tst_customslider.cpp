/*
 * Checks which widget has the keyboard focus after a press on the slider, and that the wheel moves
 * the slider only while it has the focus. Both tests lay the slider out with line edits that can
 * hold the focus instead, wait until the window is active, place the focus and then send their
 * input. The press test also notes who has the focus at the moment sliderClicked is emitted.
 */
#include "customslider.h"
#include "testmain.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QVBoxLayout>

class TestCustomSlider : public QObject
{
    Q_OBJECT
private slots:
    void pressFocus_data();
    void pressFocus();
    void wheelOnlyWithFocus_data();
    void wheelOnlyWithFocus();
};

namespace
{
// Answers whether the slider took the wheel event; one it ignores goes on to its parent.
bool wheel(QWidget *w, int delta)
{
    const QPoint pos = w->rect().center();
    // The delta is passed as the angle delta, where 120 is one notch of an ordinary wheel; the
    // pixel delta stays empty.
    QWheelEvent event(pos, w->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &event);
    return event.isAccepted();
}
} // namespace

void TestCustomSlider::pressFocus_data()
{
    QTest::addColumn<bool>("useTarget");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("focused"); // "slider" or "target"
    QTest::addColumn<int>("clicks");

    QTest::newRow("left press focuses the slider") << false << int(Qt::LeftButton) << "slider" << 1;
    QTest::newRow("left press focuses the target") << true << int(Qt::LeftButton) << "target" << 1;
    // The toolkit's click focus still takes any button.
    QTest::newRow("right press is not a click") << true << int(Qt::RightButton) << "slider" << 0;
}

void TestCustomSlider::pressFocus()
{
    QFETCH(bool, useTarget);
    QFETCH(int, button);
    QFETCH(QString, focused);
    QFETCH(int, clicks);

    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *slider = new CustomSlider(&window);
    auto *target = new QLineEdit(&window);
    auto *other = new QLineEdit(&window);
    layout->addWidget(slider);
    layout->addWidget(target);
    layout->addWidget(other);
    // The first row passes a target with the flag off, so it shows that naming a target alone does
    // not redirect the focus.
    slider->setFocusTarget(target, useTarget);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The focus starts on a third widget, so neither expected answer is already true before the
    // press.
    other->setFocus();
    QWidget *focusAtClick = nullptr;
    // The handler runs during the emit and so catches the order: the focus must have moved before
    // listeners hear of the click. Checked after the press alone, a late move would go unnoticed.
    connect(slider, &CustomSlider::sliderClicked, this, [&] { focusAtClick = QApplication::focusWidget(); });
    QSignalSpy clicked(slider, &CustomSlider::sliderClicked);

    QTest::mousePress(slider, Qt::MouseButton(button), Qt::NoModifier, slider->rect().center());
    QCOMPARE(clicked.count(), clicks);
    QWidget *expected = focused == QLatin1String("slider") ? static_cast<QWidget *>(slider) : target;
    QCOMPARE(QApplication::focusWidget(), expected);
    if (clicks)
        QCOMPARE(focusAtClick, expected);
    QTest::mouseRelease(slider, Qt::MouseButton(button), Qt::NoModifier, slider->rect().center());
}

void TestCustomSlider::wheelOnlyWithFocus_data()
{
    QTest::addColumn<bool>("focused");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("taken");

    // One notch moves the value by 3, from 10 to 13, well inside the range of 0 to 50, so no limit
    // hides a wrong step.
    QTest::newRow("focused: the slider steps") << true << 13 << true;
    QTest::newRow("not focused: left to the parent") << false << 10 << false;
}

void TestCustomSlider::wheelOnlyWithFocus()
{
    QFETCH(bool, focused);
    QFETCH(int, value);
    QFETCH(bool, taken);

    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *slider = new CustomSlider(&window);
    auto *other = new QLineEdit(&window);
    layout->addWidget(slider);
    layout->addWidget(other);
    slider->setSliderRange(0, 50);
    slider->setSliderValue(10);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The other field is focused explicitly, because a newly active window may have given the
    // focus to the slider by itself.
    if (focused)
        slider->setFocus();
    else
        other->setFocus();

    QCOMPARE(wheel(slider, 120), taken);
    QCOMPARE(slider->value(), value);
}

ZVD_TEST_MAIN(TestCustomSlider)
#include "tst_customslider.moc"
