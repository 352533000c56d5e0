/*
 * Drives DelayOFFDlg through the global sysData and checks that powerOffDelay, the spin box and
 * the slider agree after buttons, steps, typing and wheel input. Qt Test calls init() before and
 * cleanup() after each data row, so rows do not see each other's state. A test that needs a
 * certain delay stores it before building the dialog, because the dialog takes the value over on
 * construction. The last test changes the linked unit under an open dialog and checks which value
 * ends up stored.
 */
#include "custombutton.h"
#include "delayoffdlg.h"
#include "dialogfixture.h"
#include "pixmapslider.h"
#include "testmain.h"
#include "unitbinding.h"
#include "unitchange.h"

#include <QContextMenuEvent>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimer>
#include <QWheelEvent>
#include <cstring>

// The power-off delay dialog: spin box, slider, step buttons and wheel steps all write sysData at once and
// keep each other in step; typing commits only finished values.
class TestDelayOFFDlg : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void opensOnTheStoredDelayAndWritesNothing();
    void opensWithoutACaretInTheField();
    void sliderMovesTheSpin();
    void stepButtons_data();
    void stepButtons();
    void steps_data();
    void steps();
    void typingCommitsOnlyFinishedValues_data();
    void typingCommitsOnlyFinishedValues();
    void wheelOverTheSpin();
    void rightClickOnTheFieldOpensNoMenu();
    void nothingReachesAUnitTheDialogWasNotOpenedFor_data();
    void nothingReachesAUnitTheDialogWasNotOpenedFor();

private:
    DialogFixture fixture;
};

namespace
{
// The object name must match the one the dialog gives its spin box. findChild returns null
// otherwise, and the callers use the result directly.
QSpinBox *spin(QWidget &dialog)
{
    return dialog.findChild<QSpinBox *>(QStringLiteral("QSP_DelayOff"));
}

PixmapSlider *slider(QWidget &dialog)
{
    return dialog.findChild<PixmapSlider *>(QStringLiteral("QSlider_DelayOFF"));
}

CustomButton *stepButton(QWidget &dialog, const QString &name)
{
    return dialog.findChild<CustomButton *>(name);
}

// Keyboard focus is only granted in an active window, so tests that check or move the focus come
// through here first. False means that one of the two waits timed out; the callers stop there with
// QVERIFY.
bool showActive(QWidget &dialog)
{
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog))
        return false;
    QApplication::setActiveWindow(&dialog);
    return QTest::qWaitForWindowActive(&dialog);
}
} // namespace

void TestDelayOFFDlg::init()
{
    fixture.reset();
    fixture.useDefaultSkin();
}

void TestDelayOFFDlg::cleanup()
{
    fixture.restore();
}

void TestDelayOFFDlg::opensOnTheStoredDelayAndWritesNothing()
{
    sysData.powerOffDelay = 77;
    // A copy of the whole block, so that the comparison below notices a write to any field, not
    // only to the delay.
    const SysData before = sysData;
    {
        // Lives in a block of its own, so that its destructor has run before the instance pointer
        // is compared with nullptr.
        DelayOFFDlg dialog;
        QCOMPARE(delayOffDlgInstance, &dialog);
        QCOMPARE(dialog.size(), QSize(280, 188));
        QCOMPARE(spin(dialog)->value(), 77);
        QCOMPARE(spin(dialog)->text(), QStringLiteral("77秒"));
        QCOMPARE(slider(dialog)->value(), 77);
        QCOMPARE(slider(dialog)->size(), QSize(154, 20));
        QCOMPARE(slider(dialog)->pos(), QPoint(60, 120));
        // 255 is the largest value of the uint8_t the tests cast to when they store a delay.
        QCOMPARE(spin(dialog)->maximum(), 255);
        // With tracking off, QSpinBox holds valueChanged back while digits are typed and emits it
        // on Return, on loss of focus or on a step. The typing tests rest on this.
        QVERIFY(!spin(dialog)->keyboardTracking());
        QVERIFY(std::memcmp(&before, &sysData, sizeof sysData) == 0);
    }
    QCOMPARE(delayOffDlgInstance, nullptr);
}

void TestDelayOFFDlg::opensWithoutACaretInTheField()
{
    sysData.powerOffDelay = 12;
    DelayOFFDlg dialog;
    QVERIFY(showActive(dialog));
    // The window is active by now, so a missing focus is the dialog's own doing and not that of an
    // inactive window.
    QVERIFY(!spin(dialog)->hasFocus());

    // The line edit inside a spin box has the spin box as its focus proxy, so a click into the
    // field shows as focus on the spin.
    QTest::mouseClick(spin(dialog)->findChild<QLineEdit *>(), Qt::LeftButton);
    QVERIFY(spin(dialog)->hasFocus());
}

void TestDelayOFFDlg::sliderMovesTheSpin()
{
    sysData.powerOffDelay = 0;
    DelayOFFDlg dialog;
    // With true as the second argument the move goes on to sysData and to the spin box, as the
    // checks below require.
    slider(dialog)->setValue(30, true);
    QCOMPARE(int(sysData.powerOffDelay), 30);
    QCOMPARE(spin(dialog)->text(), QStringLiteral("30秒"));
}

void TestDelayOFFDlg::stepButtons_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("expected");
    QTest::newRow("plus") << 30 << "QBtn_DelayAdd" << 31;
    // At the ends of the range a step must not wrap: 255 plus 1 in a byte would give 0, and 0
    // minus 1 would give 255.
    QTest::newRow("plus at 255 stays") << 255 << "QBtn_DelayAdd" << 255;
    QTest::newRow("minus") << 30 << "QBtn_DelayRedu" << 29;
    QTest::newRow("minus at 0 stays") << 0 << "QBtn_DelayRedu" << 0;
}

void TestDelayOFFDlg::stepButtons()
{
    QFETCH(int, stored);
    QFETCH(QString, button);
    QFETCH(int, expected);

    sysData.powerOffDelay = uint8_t(stored);
    DelayOFFDlg dialog;
    // Signals are public members in Qt 5 and later, so the test can raise the click itself without
    // a shown window or a mouse position.
    emit stepButton(dialog, button)->mouseClicked();
    QCOMPARE(int(sysData.powerOffDelay), expected);
    QCOMPARE(spin(dialog)->value(), expected);
    QCOMPARE(slider(dialog)->value(), expected);
}

void TestDelayOFFDlg::steps_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("expected");
    // The rows stand on both sides of each limit: 254 up reaches 255 and 255 up stays there, 1
    // down reaches 0 and 0 down stays there.
    QTest::newRow("254 up") << 254 << true << 255;
    QTest::newRow("255 up does nothing") << 255 << true << 255;
    QTest::newRow("0 down does nothing") << 0 << false << 0;
    QTest::newRow("1 down") << 1 << false << 0;
    QTest::newRow("30 up") << 30 << true << 31;
}

// The steps the main window's wheel handling calls.
void TestDelayOFFDlg::steps()
{
    QFETCH(int, stored);
    QFETCH(bool, up);
    QFETCH(int, expected);

    sysData.powerOffDelay = uint8_t(stored);
    DelayOFFDlg dialog;
    if (up)
        dialog.stepUp();
    else
        dialog.stepDown();
    QCOMPARE(int(sysData.powerOffDelay), expected);
    QCOMPARE(spin(dialog)->value(), expected);
    QCOMPARE(slider(dialog)->value(), expected);
}

void TestDelayOFFDlg::typingCommitsOnlyFinishedValues_data()
{
    QTest::addColumn<QString>("finish");
    QTest::newRow("close button") << "QB_CloseDlg";
    QTest::newRow("focus to the slider") << "";
}

// Typing 120 must not store 1 and 12 on the way: each would go to the unit.
void TestDelayOFFDlg::typingCommitsOnlyFinishedValues()
{
    QFETCH(QString, finish);

    sysData.powerOffDelay = 5;
    DelayOFFDlg dialog;
    QVERIFY(showActive(dialog));
    // The spin box must own the focus first; otherwise moving it to the slider later would cause
    // no loss of focus and so no commit.
    spin(dialog)->setFocus();
    QLineEdit *edit = spin(dialog)->findChild<QLineEdit *>();
    // With the old text selected, the first digit replaces it; without the selection the digits
    // would be added to the 5 already there.
    edit->selectAll();
    QList<int> seen;
    for (const char key : {'1', '2', '0'}) {
        QTest::keyClick(edit, key);
        seen << sysData.powerOffDelay;
    }
    QCOMPARE(seen, (QList<int>{5, 5, 5}));
    QCOMPARE(slider(dialog)->value(), 5);
    // A row without a button name finishes by moving the focus, which makes the spin box commit
    // its text.
    if (finish.isEmpty())
        slider(dialog)->setFocus();
    else
        dialog.findChild<QPushButton *>(finish)->click();
    QCOMPARE(int(sysData.powerOffDelay), 120);
    QCOMPARE(slider(dialog)->value(), 120);
}

void TestDelayOFFDlg::wheelOverTheSpin()
{
    sysData.powerOffDelay = 40;
    DelayOFFDlg dialog;
    QVERIFY(showActive(dialog));
    spin(dialog)->setFocus();
    const QPoint centre = spin(dialog)->rect().center();
    // An angle delta of 120 eighths of a degree is one notch of an ordinary wheel, so 40 must
    // become exactly 41.
    QWheelEvent wheel(centre, spin(dialog)->mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(spin(dialog), &wheel);
    QCOMPARE(int(sysData.powerOffDelay), 41);
    QCOMPARE(slider(dialog)->value(), 41);
}

// The toolkit's menu (step, paste) would change the shown value behind the dialog's back.
void TestDelayOFFDlg::rightClickOnTheFieldOpensNoMenu()
{
    DelayOFFDlg dialog;
    QVERIFY(showActive(dialog));
    bool menuOpened = false;
    // Closes a menu from inside its own loop.
    QTimer::singleShot(0, &dialog, [&menuOpened] {
        if (QWidget *menu = QApplication::activePopupWidget()) {
            menuOpened = true;
            menu->close();
        }
    });
    QLineEdit *edit = spin(dialog)->findChild<QLineEdit *>();
    const QPoint at = edit->rect().center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, edit->mapToGlobal(at));
    // A menu with its own loop would keep sendEvent from returning until it closes, so the timer
    // has to be armed before this call.
    QApplication::sendEvent(edit, &click);
    // Lets the timer fire when no menu loop has run it, so that the flag is read only after the
    // popup check has been made.
    QCoreApplication::processEvents();
    QVERIFY(!menuOpened);
}

void TestDelayOFFDlg::nothingReachesAUnitTheDialogWasNotOpenedFor_data()
{
    // The expected value tells whose write stands at the end: 120 is the typed text, 30 the
    // slider, 5 the delay stored at opening and 9 the one read from the unit meanwhile.
    QTest::addColumn<UnitChange>("change");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("expected");

    // The dialog shows 5; a unit read out meanwhile keeps 9. The power-off delay is set on a locked unit too.
    QTest::newRow("typed, nothing changed: closing commits") << UnitChange::None << "type" << 120;
    QTest::newRow("typed, unplugged: closed, the text dropped") << UnitChange::LinkClosed << "type" << 5;
    QTest::newRow("typed, swapped: the second unit keeps its delay") << UnitChange::OtherConnection << "type" << 9;
    QTest::newRow("typed, found locked: the dialog stays, closing commits") << UnitChange::Locked << "type" << 120;
    QTest::newRow("slider moved after the lock, before the end ran") << UnitChange::Locked << "slide" << 30;
    QTest::newRow("plus after the swap, before the end ran") << UnitChange::OtherConnection << "plus" << 9;
}

void TestDelayOFFDlg::nothingReachesAUnitTheDialogWasNotOpenedFor()
{
    QFETCH(UnitChange, change);
    QFETCH(QString, action);
    QFETCH(int, expected);

    commEnabled = true;
    sysData.powerOffDelay = 5;
    DelayOFFDlg dialog;
    QVERIFY(showActive(dialog));
    if (action == QLatin1String("type")) {
        spin(dialog)->setFocus();
        QLineEdit *edit = spin(dialog)->findChild<QLineEdit *>();
        edit->selectAll();
        // Without Return or a change of focus the 120 stays pending in the field, so the unit
        // changes while an uncommitted text is there.
        QTest::keyClicks(edit, QStringLiteral("120"));
    }

    LinkedUnit::change(change);
    // A swapped or newly read unit brings its own delay, 9. With the link closed nothing is read,
    // so the 5 stays.
    if (change == UnitChange::OtherConnection || change == UnitChange::Locked)
        sysData.powerOffDelay = 9;
    if (action == QLatin1String("type")) {
        // Called for the typed rows only. The slide and plus rows leave it out, so that their
        // input arrives while the dialog is still open after the change.
        UnitBinding::endLapsed();
        // Only the rows that expect 120 still have an open dialog here, and their commit comes
        // from the click on the close button. The rows expecting 5 and 9 must find it closed
        // already.
        QCOMPARE(dialog.isVisible(), expected == 120);
        if (dialog.isVisible())
            QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("QB_CloseDlg")), Qt::LeftButton);
    } else if (action == QLatin1String("slide")) {
        slider(dialog)->setValue(30, true);
    } else {
        emit stepButton(dialog, QStringLiteral("QBtn_DelayAdd"))->mouseClicked();
    }
    QCOMPARE(int(sysData.powerOffDelay), expected);
}

ZVD_TEST_MAIN(TestDelayOFFDlg)
#include "tst_delayoffdlg.moc"
