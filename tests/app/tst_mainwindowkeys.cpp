/*
 * Sends real key and wheel events to the running window and checks which field has the focus,
 * which value it holds and what reached the global image. Tab changes the output, the arrows left
 * and right and Return walk the fields, and Up, Down and the wheel step the focused one. A test
 * usually sets the globals, refreshes the window, focuses a field with focusOn and then calls
 * press or turn. The order matters: values written after the refresh would not be on screen.
 * Fields are addressed by names such as "gain 3", "freq 5", "hp" or "master", with bands counted
 * from 0.
 */
#include "framelessdialog.h"
#include "keywindow.h"
#include "leavefield.h"
#include "lockedunit.h"
#include "recordbytes.h"
#include "speakertypes.h"
#include "testmain.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace
{
// Puts outputs 0 and 1 into their EQ modes and shows output 0, as after a read-out.
void setModes(const KeyWindow &f, bool output0Graphic, bool output1Graphic)
{
    liveGroup.outputs[0].eqMode = output0Graphic ? 1 : 0;
    liveGroup.outputs[1].eqMode = output1Graphic ? 1 : 0;
    f.window->refreshAll(false);
}

// A dialog of the program's own with a text field.
class NamedDialog : public FramelessDialog
{
public:
    NamedDialog()
    {
        auto *layout = new QVBoxLayout(this);
        edit = new QLineEdit(this);
        layout->addWidget(edit);
        // A second field gives Tab somewhere to go: if the key got through to the dialog, the
        // focus would leave edit and the test would see it.
        layout->addWidget(new QLineEdit(this));
    }
    // Belongs to the dialog through its parent; the pointer is kept so that tests can focus the
    // field.
    QLineEdit *edit;
};
} // namespace

class TestMainWindowKeys : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void tabSelectsNextOutput_data();
    void tabSelectsNextOutput();
    void arrowsAndReturnWalkTheList_data();
    void arrowsAndReturnWalkTheList();
    void walkCommitsTypedText_data();
    void walkCommitsTypedText();
    void returnOnUntouchedTextCommitsNothing_data();
    void returnOnUntouchedTextCommitsNothing();
    void tabCommitsTypedTextFirst();
    void upAndDownStepOnce_data();
    void upAndDownStepOnce();
    void listFollowsOutputMode();
    void gainDialKeys_data();
    void gainDialKeys();
    void gainDialStepsFromTypedGain_data();
    void gainDialStepsFromTypedGain();
    void sliderTakesOnlyUpAndDown_data();
    void sliderTakesOnlyUpAndDown();
    void unusedReturnAndEscapeSwallowed_data();
    void unusedReturnAndEscapeSwallowed();
    void fileDialogKeepsItsKeys();
    void wheelStepsFocusedField_data();
    void wheelStepsFocusedField();
    void wheelWithoutFocusedFieldPassesOn();
    void nothingReachesFieldsUnderTheLockVeil_data();
    void nothingReachesFieldsUnderTheLockVeil();
};

void TestMainWindowKeys::initTestCase()
{
    registerResources();
}

void TestMainWindowKeys::tabSelectsNextOutput_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("focus");
    QTest::newRow("band gain, output 1") << 0 << "band";
    QTest::newRow("output 8 wraps to 1") << 7 << "band";
    QTest::newRow("nothing focused") << 3 << "none";
    QTest::newRow("dialog text field") << 7 << "dialog";
}

// Tab never moves the focus: it walks the outputs from any of the program's windows.
void TestMainWindowKeys::tabSelectsNextOutput()
{
    QFETCH(int, from);
    QFETCH(QString, focus);
    KeyWindow f;
    f.window->selectChannel(from);
    NamedDialog dialog;
    // Stays null in the case "none", where the last comparison then expects that still nothing has
    // the focus.
    QWidget *focused = nullptr;
    if (focus == QLatin1String("band")) {
        focused = f.spin("gain 4");
    } else if (focus == QLatin1String("dialog")) {
        dialog.show();
        // The focus widget of the application is the one in the active window, so the dialog has
        // to be active before its field can be focused.
        QApplication::setActiveWindow(&dialog);
        focused = dialog.edit;
    }
    if (focused)
        QVERIFY(focusOn(focused));
    else if (QWidget *old = QApplication::focusWidget())
        old->clearFocus();
    press(Qt::Key_Tab);
    // Eight outputs in a ring: from 7 the next one is 8 % 8 = 0.
    QCOMPARE(currentOutput, (from + 1) % 8);
    QCOMPARE(QApplication::focusWidget(), focused);
}

void TestMainWindowKeys::arrowsAndReturnWalkTheList_data()
{
    QTest::addColumn<bool>("graphic");
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("to");
    // In parametric mode the arrows go along the rows: master, freq 0 to 30, bw 0 to 30, gain 0 to
    // 30, hp, lp and back to master. Return and Enter go down each band instead, from freq to bw
    // to gain and on to the next band's freq. In graphic mode only the gain row remains between
    // master and hp, in either order.
    const bool p = false;
    const bool g = true;
    QTest::newRow("P: right along the frequency row") << p << "freq 5" << int(Qt::Key_Right) << "freq 6";
    QTest::newRow("P: right, frequency row to bandwidth row") << p << "freq 30" << int(Qt::Key_Right) << "bw 0";
    QTest::newRow("P: right, bandwidth row to gain row") << p << "bw 30" << int(Qt::Key_Right) << "gain 0";
    QTest::newRow("P: right leaves the grid") << p << "gain 30" << int(Qt::Key_Right) << "hp";
    QTest::newRow("P: right from the volume enters the grid") << p << "master" << int(Qt::Key_Right) << "freq 0";
    QTest::newRow("P: left along the gain row") << p << "gain 7" << int(Qt::Key_Left) << "gain 6";
    QTest::newRow("P: left, bandwidth row to frequency row") << p << "bw 0" << int(Qt::Key_Left) << "freq 30";
    QTest::newRow("P: left, gain row to bandwidth row") << p << "gain 0" << int(Qt::Key_Left) << "bw 30";
    QTest::newRow("P: left leaves the grid") << p << "freq 0" << int(Qt::Key_Left) << "master";
    QTest::newRow("P: left from the crossover") << p << "hp" << int(Qt::Key_Left) << "gain 30";
    // The same field separates the two orders: from freq 30, Right goes to bw 0 but Return goes to
    // bw 30.
    QTest::newRow("P: return goes band by band") << p << "freq 30" << int(Qt::Key_Return) << "bw 30";
    QTest::newRow("P: enter goes band by band") << p << "gain 4" << int(Qt::Key_Enter) << "freq 5";
    QTest::newRow("G: right, band to band") << g << "gain 5" << int(Qt::Key_Right) << "gain 6";
    QTest::newRow("G: right from the volume") << g << "master" << int(Qt::Key_Right) << "gain 0";
    QTest::newRow("G: left to the volume") << g << "gain 0" << int(Qt::Key_Left) << "master";
    QTest::newRow("G: right leaves the bands") << g << "gain 30" << int(Qt::Key_Right) << "hp";
    QTest::newRow("G: right, crossover") << g << "hp" << int(Qt::Key_Right) << "lp";
    QTest::newRow("G: left on the first wraps") << g << "master" << int(Qt::Key_Left) << "lp";
    QTest::newRow("G: right on the last wraps") << g << "lp" << int(Qt::Key_Right) << "master";
    QTest::newRow("G: return on the last wraps") << g << "lp" << int(Qt::Key_Return) << "master";
    QTest::newRow("P: right on the last wraps") << p << "lp" << int(Qt::Key_Right) << "master";
    QTest::newRow("P: left on the first wraps") << p << "master" << int(Qt::Key_Left) << "lp";
}

void TestMainWindowKeys::arrowsAndReturnWalkTheList()
{
    QFETCH(bool, graphic);
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, to);
    KeyWindow f;
    setModes(f, graphic, graphic);
    QVERIFY(focusOn(f.spin(from)));
    press(key);
    QCOMPARE(QApplication::focusWidget(), f.spin(to));
}

void TestMainWindowKeys::walkCommitsTypedText_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("to");
    QTest::newRow("return") << int(Qt::Key_Return) << "freq 4";
    QTest::newRow("right") << int(Qt::Key_Right) << "gain 4";
    QTest::newRow("left") << int(Qt::Key_Left) << "gain 2";
}

// A value typed into a field reaches the image before the focus moves on.
void TestMainWindowKeys::walkCommitsTypedText()
{
    QFETCH(int, key);
    QFETCH(QString, to);
    KeyWindow f;
    setModes(f, false, false);
    NumSpin *gain = f.spin("gain 3");
    QVERIFY(focusOn(gain));
    typeOver(gain, QStringLiteral("4.5"));
    // Created after the typing, so it counts only what the walking key sets off.
    const QSignalSpy commits(gain, &NumSpin::spinValue_Changed);
    press(key);
    QCOMPARE(QApplication::focusWidget(), f.spin(to));
    QCOMPARE(int(liveGroup.outputs[0].bands[3].gain), 645); // 4.5 dB: 600 + 10 per dB
    // At least one, not exactly one: losing the focus may announce the same value again.
    QVERIFY(commits.count() >= 1);
}

void TestMainWindowKeys::returnOnUntouchedTextCommitsNothing_data()
{
    QTest::addColumn<QString>("field"); // "dial" or a spin of KeyWindow::spin
    QTest::addColumn<int>("key");
    // 544 is -5.6 dB, off the dial's whole-dB grid: it shows "-6", which read back would store 540.
    QTest::newRow("gain dial, return") << "dial" << int(Qt::Key_Return);
    QTest::newRow("gain dial, enter") << "dial" << int(Qt::Key_Enter);
    QTest::newRow("band gain, return") << "gain 3" << int(Qt::Key_Return);
    QTest::newRow("master volume, enter") << "master" << int(Qt::Key_Enter);
}

// Return walks on from a field the user only clicked into: its untouched text is no edit, and nothing is stored or
// announced, a value shown rounded included.
void TestMainWindowKeys::returnOnUntouchedTextCommitsNothing()
{
    QFETCH(QString, field);
    QFETCH(int, key);
    KeyWindow f;
    setModes(f, false, false);
    // Written after setModes, so it needs a refresh of its own to reach the dial.
    liveGroup.outputs[0].gain = 544;
    f.window->refreshAll(false);
    // Byte copies of both globals reveal a change anywhere in them, not only in the field being
    // tested.
    const QByteArray live = bytesOf(liveGroup);
    const QByteArray system = bytesOf(sysData);
    // The dial and the spins have different types, and the cast gives both branches the common
    // type QWidget.
    QWidget *target = field == QLatin1String("dial") ? static_cast<QWidget *>(f.gainDial()) : f.spin(field);
    QSignalSpy dialCommits(f.gainDial(), &CHGainSpin::spinValue_Changed);
    // In the dial rows there is no spin under test, so the spy watches "gain 3" as a stand-by and
    // must stay silent too.
    QSignalSpy spinCommits(field == QLatin1String("dial") ? f.spin("gain 3") : f.spin(field),
                           &NumSpin::spinValue_Changed);
    QVERIFY(focusOn(target));
    press(key);
    // The key has to be handled, which shows in the focus moving on; otherwise the counts of zero
    // would prove nothing.
    QVERIFY(QApplication::focusWidget() != target);
    QCOMPARE(dialCommits.count(), 0);
    QCOMPARE(spinCommits.count(), 0);
    // The raw value survives although the text is rounded: reading "-6" back would have made it
    // 540.
    QCOMPARE(f.gainDial()->rawValue(), 544);
    QCOMPARE(bytesOf(liveGroup), live);
    QCOMPARE(bytesOf(sysData), system);
}

// Tab is a command: it commits the gain typed for output 1 before it shows output 2.
void TestMainWindowKeys::tabCommitsTypedTextFirst()
{
    KeyWindow f;
    setModes(f, false, false);
    NumSpin *gain = f.spin("gain 3");
    QVERIFY(focusOn(gain));
    typeOver(gain, QStringLiteral("4.5"));
    press(Qt::Key_Tab);
    QCOMPARE(currentOutput, 1);
    QCOMPARE(int(liveGroup.outputs[0].bands[3].gain), 645);
    // If the output changed before the commit, the typed 645 would land here on output 1.
    QCOMPARE(int(liveGroup.outputs[1].bands[3].gain), 600);
}

void TestMainWindowKeys::upAndDownStepOnce_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("change");
    QTest::newRow("band gain up") << "gain 3" << int(Qt::Key_Up) << 1;
    QTest::newRow("band gain down") << "gain 3" << int(Qt::Key_Down) << -1;
    QTest::newRow("master volume up") << "master" << int(Qt::Key_Up) << 1;
    QTest::newRow("bandwidth down") << "bw 12" << int(Qt::Key_Down) << -1;
}

// One key press is one step, although the filter sees it for the window and for the field.
void TestMainWindowKeys::upAndDownStepOnce()
{
    QFETCH(QString, field);
    QFETCH(int, key);
    QFETCH(int, change);
    KeyWindow f;
    // Starting values with room for a step in the direction tested, so a limit cannot hide a
    // missing or a doubled step.
    liveGroup.outputs[0].bands[12].bandwidth = 40;
    sysData.masterVolume = 20;
    setModes(f, false, false);
    NumSpin *spin = f.spin(field);
    const int before = spin->value();
    QVERIFY(focusOn(spin));
    press(key);
    // Handling the event twice would give a change of two.
    QCOMPARE(spin->value(), before + change);
    QCOMPARE(QApplication::focusWidget(), spin);
}

// After a selection of an output in the other mode, and after a confirmed mode change, the keys follow the
// current output's mode at once.
void TestMainWindowKeys::listFollowsOutputMode()
{
    KeyWindow f;
    // Output 0 is parametric and output 1 graphic, so the Tab below crosses from one kind of list
    // to the other.
    setModes(f, false, true);
    QVERIFY(focusOn(f.spin("gain 5")));
    press(Qt::Key_Tab);
    QCOMPARE(currentOutput, 1);
    press(Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), f.spin("gain 6"));

    // The change of mode asks for confirmation, and the answer has to be waiting before the click.
    f.answers << 1;
    f.window->findChild<QRadioButton *>(QStringLiteral("QRB_PEQ"))->click();
    QCOMPARE(int(liveGroup.outputs[1].eqMode), 0);
    QVERIFY(focusOn(f.spin("gain 6")));
    press(Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), f.spin("gain 7"));
    press(Qt::Key_Left);
    QCOMPARE(QApplication::focusWidget(), f.spin("gain 6"));
    // This step exists only in the parametric list, where the frequency row runs on into the
    // bandwidth row. It proves that the keys follow the new mode without another selection.
    QVERIFY(focusOn(f.spin("freq 30")));
    press(Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), f.spin("bw 0"));
}

void TestMainWindowKeys::gainDialKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("typed");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("steps");
    // Typed text is two steps above the shown value; the keys that commit it store it.
    QTest::newRow("return commits") << int(Qt::Key_Return) << true << "hp" << 2;
    QTest::newRow("enter commits") << int(Qt::Key_Enter) << true << "hp" << 2;
    QTest::newRow("right commits") << int(Qt::Key_Right) << true << "hp" << 2;
    // Left on the dial goes to gain 30 and the commit keys go to hp. An empty name in the rows
    // below means that the focus stays on the dial.
    QTest::newRow("left") << int(Qt::Key_Left) << false << "gain 30" << 0;
    QTest::newRow("up") << int(Qt::Key_Up) << false << "" << 1;
    QTest::newRow("down") << int(Qt::Key_Down) << false << "" << -1;
}

void TestMainWindowKeys::gainDialKeys()
{
    QFETCH(int, key);
    QFETCH(bool, typed);
    QFETCH(QString, to);
    QFETCH(int, steps);
    KeyWindow f;
    CHGainSpin *dial = f.gainDial();
    const int before = dial->rawValue();
    // Measures the size of one step on the dial itself, so the expected values below need no fixed
    // number.
    dial->increment();
    const int step = dial->rawValue() - before;
    // The measuring step was stored too: the image goes back with the dial, or it would differ from what is shown.
    dial->setRawValue(before, false);
    liveGroup.outputs[0].gain = uint16_t(before);
    QVERIFY(step > 0);
    QVERIFY(focusOn(dial));
    if (typed)
        typeOver(dial, dial->textFromValue(before + 2 * step));
    press(key);
    QCOMPARE(QApplication::focusWidget(), to.isEmpty() ? static_cast<QWidget *>(dial) : f.spin(to));
    QCOMPARE(dial->rawValue(), before + steps * step);
    // What the dial holds and what is stored for the output must be equal in every row, also when
    // nothing was changed.
    QCOMPARE(int(liveGroup.outputs[0].gain), dial->rawValue());
}

void TestMainWindowKeys::gainDialStepsFromTypedGain_data()
{
    QTest::addColumn<int>("type"); // of outputs 0 and 1, which share an EQ link group
    QTest::addColumn<int>("gain"); // of output 0
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("step"); // "up", "down", "wheel up", "wheel down"
    QTest::addColumn<int>("stepped");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("linked"); // output 1's gain afterwards, from 300

    // A gain in dB is code / 10 - 60, up to 660 (+6 dB); a subwoofer's level is code / 40, up to 600 (15).
    constexpr int ordinary = 6;
    constexpr int subwoofer = 22;
    // Typed 5 is (5 + 60) * 10 = 650, and one dB up gives 660. Output 0 has moved by 60 from its
    // 600, so output 1 goes from 300 to 360.
    QTest::newRow("dB, up") << ordinary << 600 << "5"
                            << "up" << 660 << "6" << 360;
    QTest::newRow("dB, down") << ordinary << 600 << "-3"
                              << "down" << 560 << "-4" << 260;
    QTest::newRow("dB, wheel up") << ordinary << 600 << "5"
                                  << "wheel up" << 660 << "6" << 360;
    // The typed -60 is already code 0, so the step has nowhere to go. The difference of -600 would
    // take output 1 below zero, and it stops at 0.
    QTest::newRow("dB, wheel down from the bottom") << ordinary << 600 << "-60"
                                                    << "wheel down" << 0 << "-60" << 0;
    // For a level one step is 40 codes: typed 7 is 280, Up makes it 320, and the difference of 120
    // from 200 takes output 1 to 420.
    QTest::newRow("level, up") << subwoofer << 200 << "7"
                               << "up" << 320 << "8" << 420;
    // Typed 15 is 600, and one step down gives 560. That is still 360 above the 200 before typing,
    // so output 1 would reach 660 and is held at its top, 600.
    QTest::newRow("level, down, the linked one at its top") << subwoofer << 200 << "15"
                                                            << "down" << 560 << "14" << 600;
    QTest::newRow("level, wheel up") << subwoofer << 200 << "7"
                                     << "wheel up" << 320 << "8" << 420;
    // Typed 1 is 40 and steps down to 0. The difference of -200 takes output 1 from 300 to 100.
    QTest::newRow("level, wheel down") << subwoofer << 200 << "1"
                                       << "wheel down" << 0 << "0" << 100;
}

// A step while the user types starts from the typed gain, not from the toolkit's integer reading of the text
// (typing 5 at 0 dB, then Up, gave -59 dB), and the linked output moves by the same difference.
void TestMainWindowKeys::gainDialStepsFromTypedGain()
{
    QFETCH(int, type);
    QFETCH(int, gain);
    QFETCH(QString, typed);
    QFETCH(QString, step);
    QFETCH(int, stepped);
    QFETCH(QString, shown);
    QFETCH(int, linked);
    KeyWindow f;
    constexpr int linkedGain = 300;
    sysData.speakerTypes[0] = sysData.speakerTypes[1] = uint8_t(type);
    // The link ids are indexed one higher than the outputs: entries 1 and 2 put outputs 0 and 1
    // into the same group.
    linkIds[1] = linkIds[2] = 1;
    liveGroup.outputs[0].gain = uint16_t(gain);
    liveGroup.outputs[1].gain = linkedGain;
    f.window->refreshAll(false);
    CHGainSpin *dial = f.gainDial();
    QSignalSpy announced(dial, &CHGainSpin::spinValue_Changed);

    QVERIFY(focusOn(dial));
    // With everything selected the typed characters replace the old text. They are not committed,
    // so the step finds them still being edited.
    dial->selectAll();
    QTest::keyClicks(dial, typed);
    if (step.startsWith(QLatin1String("wheel")))
        turn(f.child<QWidget>("QOutputEQ_Map"), {0, step.endsWith(QLatin1String("up")) ? 120 : -120});
    else
        press(step == QLatin1String("up") ? Qt::Key_Up : Qt::Key_Down);

    // Typed gain and step are announced together as one change; two signals would mean that the
    // intermediate value had been sent out as well.
    QCOMPARE(announced.count(), 1);
    QCOMPARE(dial->rawValue(), stepped);
    QCOMPARE(int(liveGroup.outputs[0].gain), stepped);
    QCOMPARE(int(liveGroup.outputs[1].gain), linked);
    QCOMPARE(dial->text(), shown);
}

void TestMainWindowKeys::sliderTakesOnlyUpAndDown_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("change");
    QTest::newRow("up") << int(Qt::Key_Up) << 1;
    QTest::newRow("down") << int(Qt::Key_Down) << -1;
    QTest::newRow("left") << int(Qt::Key_Left) << 0;
    QTest::newRow("right") << int(Qt::Key_Right) << 0;
}

void TestMainWindowKeys::sliderTakesOnlyUpAndDown()
{
    QFETCH(int, key);
    QFETCH(int, change);
    KeyWindow f;
    sysData.masterVolume = 20;
    f.window->refreshAll(false);
    PixmapSlider *slider = f.volumeSlider();
    const int before = slider->value();
    QVERIFY(focusOn(slider));
    // Left and Right must neither move the slider nor walk on to another field, so its value and
    // the focus are both checked.
    press(key);
    QCOMPARE(slider->value(), before + change);
    QCOMPARE(QApplication::focusWidget(), slider);
}

void TestMainWindowKeys::unusedReturnAndEscapeSwallowed_data()
{
    QTest::addColumn<bool>("keyStatusSet");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closes");
    QTest::newRow("escape swallowed") << true << int(Qt::Key_Escape) << false;
    QTest::newRow("return swallowed") << true << int(Qt::Key_Return) << false;
    QTest::newRow("enter swallowed") << true << int(Qt::Key_Enter) << false;
    QTest::newRow("switch off: escape closes") << false << int(Qt::Key_Escape) << true;
}

// The program's dialogs answer these keys only through their shortcuts.
void TestMainWindowKeys::unusedReturnAndEscapeSwallowed()
{
    QFETCH(bool, keyStatusSet);
    QFETCH(int, key);
    QFETCH(bool, closes);
    KeyWindow f;
    // The global switch for swallowing these keys. With it off, Escape reaches QDialog, which
    // rejects and so emits finished once.
    keyStatus = keyStatusSet;
    NamedDialog dialog;
    auto *ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setDefault(true);
    dialog.layout()->addWidget(ok);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QVERIFY(focusOn(dialog.edit));
    const QSignalSpy finished(&dialog, &QDialog::finished);
    press(key);
    QCOMPARE(finished.count(), closes ? 1 : 0);
    QCOMPARE(dialog.isVisible(), !closes);
    // Switched on again before the main window is tested, and for the tests that follow, because
    // the flag is global.
    keyStatus = true;

    // The main window itself does not close on Escape either.
    QApplication::setActiveWindow(f.window.get());
    QVERIFY(focusOn(f.spin("gain 2")));
    press(Qt::Key_Escape);
    QVERIFY(f.window->isVisible());
}

// Qt's file dialog keeps Tab, Return and Escape: the filter leaves windows that are not the program's alone.
void TestMainWindowKeys::fileDialogKeepsItsKeys()
{
    KeyWindow f;
    QTemporaryDir dir;
    QFileDialog dialog(f.window.get(), QString(), dir.path());
    // Qt's own dialog is made of widgets, so its name field can be found and the sent keys pass
    // through the application's filter; a native dialog offers neither.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    QVERIFY(name);
    QVERIFY(focusOn(name));

    press(Qt::Key_Tab);
    // Tab did its usual work: the output stays the same, and the focus leaves the name field.
    QCOMPARE(currentOutput, 0);
    QVERIFY(QApplication::focusWidget() != name);

    QVERIFY(focusOn(name));
    // The temporary folder is new and empty, so "abc" names no existing file and no question about
    // overwriting can get in the way.
    name->setText(QStringLiteral("abc"));
    press(Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());

    // Accepting has hidden the dialog, so it is shown and activated again before Escape is tried.
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QVERIFY(focusOn(name));
    press(Qt::Key_Escape);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!dialog.isVisible());
}

void TestMainWindowKeys::wheelStepsFocusedField_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QList<QPoint>>("deltas");
    QTest::addColumn<int>("change");
    const QList<QPoint> up{{0, 120}};
    QTest::newRow("band gain up") << "gain 3" << up << 1;
    QTest::newRow("band gain down") << "gain 3" << QList<QPoint>{{0, -120}} << -1;
    QTest::newRow("two notches at once") << "gain 3" << QList<QPoint>{{0, 240}} << 2;
    // Only vertical turns count; the horizontal part of a delta is ignored.
    QTest::newRow("horizontal scroll") << "gain 3" << QList<QPoint>{{120, 0}, {-120, 0}} << 0;
    // Small deltas are summed until they make a notch of 120: four times 40 is 160, which is one
    // step with 40 left over.
    QTest::newRow("tiny deltas add up") << "gain 3" << QList<QPoint>{{0, 40}, {0, 40}, {0, 40}, {0, 40}} << 1;
    // A change of direction drops what has been collected. The 80 is forgotten and three times -40
    // makes one step down; a plain sum would be -40 and give no step.
    QTest::newRow("tiny deltas, turn reversed")
        << "gain 3" << QList<QPoint>{{0, 80}, {0, -40}, {0, -40}, {0, -40}} << -1;
    // 60 + 59 = 119, one short of a notch.
    QTest::newRow("tiny deltas below a notch") << "gain 3" << QList<QPoint>{{0, 60}, {0, 59}} << 0;
    QTest::newRow("master volume") << "master" << up << 1;
    QTest::newRow("gain dial") << "dial" << up << 1;
    QTest::newRow("volume slider") << "slider" << QList<QPoint>{{0, -120}} << -1;
}

// The wheel steps the field with the keyboard focus wherever the cursor is, here over the EQ graph.
void TestMainWindowKeys::wheelStepsFocusedField()
{
    QFETCH(QString, field);
    QFETCH(QList<QPoint>, deltas);
    QFETCH(int, change);
    KeyWindow f;
    sysData.masterVolume = 20;
    setModes(f, false, false);
    QWidget *focused = field == QLatin1String("dial")     ? static_cast<QWidget *>(f.gainDial())
                       : field == QLatin1String("slider") ? static_cast<QWidget *>(f.volumeSlider())
                                                          : f.spin(field);
    // Reads the field under test afresh at each call, using the raw value for the dial because its
    // text is rounded.
    auto value = [&] {
        if (field == QLatin1String("dial"))
            return f.gainDial()->rawValue();
        if (field == QLatin1String("slider"))
            return f.volumeSlider()->value();
        return f.spin(field)->value();
    };
    // The change column counts steps. For spins and slider a step is 1; for the dial it is a
    // larger raw amount, measured here and then taken back.
    int step = 1;
    if (field == QLatin1String("dial")) {
        const int raw = f.gainDial()->rawValue();
        f.gainDial()->increment();
        step = f.gainDial()->rawValue() - raw;
        f.gainDial()->setRawValue(raw, false);
    }
    const int before = value();
    const uint16_t gain3 = liveGroup.outputs[0].bands[3].gain;
    QVERIFY(focusOn(focused));
    // The turns go to the graph and not to the field, so a field can only move because it has the
    // focus.
    QWidget *graph = f.child<QWidget>("QOutputEQ_Map");
    for (const QPoint &delta : deltas)
        turn(graph, delta);
    QCOMPARE(value(), before + change * step);
    // For a band gain one step is one code in the image, so the stored value moves by the same
    // count as the field.
    if (field == QLatin1String("gain 3"))
        QCOMPARE(int(liveGroup.outputs[0].bands[3].gain), gain3 + change);
}

// Without a focused field the turn goes on to the widget under the cursor and leaves nothing behind: a later
// turn with a field focused starts from nothing.
void TestMainWindowKeys::wheelWithoutFocusedFieldPassesOn()
{
    KeyWindow f;
    setModes(f, false, false);
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
    NumSpin *gain = f.spin("gain 3");
    const int before = gain->value();
    // Half a notch over an unfocused field. It must neither step that field nor be remembered.
    turn(gain, {0, 60});
    QCOMPARE(gain->value(), before);
    QVERIFY(focusOn(gain));
    // Another half notch, this time with the focus. Had the first 60 been kept, the sum of 120
    // would make a step here.
    turn(gain, {0, 60});
    QCOMPARE(gain->value(), before);
}

void TestMainWindowKeys::nothingReachesFieldsUnderTheLockVeil_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QList<int>>("keys"); // empty: a wheel turn
    QTest::newRow("band gain, Up") << "gain 3" << QList<int>{Qt::Key_Up};
    QTest::newRow("band frequency, Down") << "freq 5" << QList<int>{Qt::Key_Down};
    QTest::newRow("band gain, typed and Return") << "gain 3" << QList<int>{Qt::Key_5, Qt::Key_Return};
    QTest::newRow("high-pass, Right walks and commits") << "hp" << QList<int>{Qt::Key_1, Qt::Key_Right};
    QTest::newRow("band gain, wheel") << "gain 3" << QList<int>();
    QTest::newRow("gain dial, Up") << "dial" << QList<int>{Qt::Key_Up};
}

// The field had the focus when the read-out showed the unit locked: the veil covers it, and nothing typed, stepped
// or turned there reaches the unit's hidden values.
void TestMainWindowKeys::nothingReachesFieldsUnderTheLockVeil()
{
    QFETCH(QString, field);
    QFETCH(QList<int>, keys);
    KeyWindow f;
    setModes(f, false, false);
    QAbstractSpinBox *spin =
        field == QLatin1String("dial") ? static_cast<QAbstractSpinBox *>(f.gainDial()) : f.spin(field);
    // Focused while the unit is still open, because the case to cover is a lock that arrives while
    // the user is in the field.
    QVERIFY(focusOn(spin));
    liveGroup = lockedSet(liveGroup, "123456");
    f.window->refreshAll(false);
    QVERIFY(unitLocked);
    // Copied after the locked refresh, so changes made by the locking itself are not counted
    // against the keys.
    const QByteArray set = bytesOf(liveGroup);
    const QByteArray system = bytesOf(sysData);
    const QString shown = spin->text();

    if (keys.isEmpty())
        turn(spin, {0, 120});
    for (int key : keys)
        press(key);
    // Losing the focus can commit typed text as well, so the focus is removed before the values
    // are compared.
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
    // The text has to be the same too: typed characters must not appear in the covered field even
    // if they were never stored.
    QCOMPARE(spin->text(), shown);
    QCOMPARE(bytesOf(liveGroup), set);
    QCOMPARE(bytesOf(sysData), system);
}

ZVD_TEST_MAIN(TestMainWindowKeys)
#include "tst_mainwindowkeys.moc"
