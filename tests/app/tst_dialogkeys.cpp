#include "delaydlg.h"
#include "delayoffdlg.h"
#include "keywindow.h"
#include "leavefield.h"
#include "mixcontrol.h"
#include "mixinputdlg.h"
#include "mixroutewidget.h"
#include "testmain.h"

#include <QLineEdit>
#include <QSet>
#include <QSpinBox>

// Keys and wheel turns the main window's filter hands to the program's dialogs.
class TestDialogKeys : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void mixerAttenuationKeys_data();
    void mixerAttenuationKeys();
    void delayFieldsWalkVisibleOnes();
    void delayDialogTileKeys_data();
    void delayDialogTileKeys();
    void wheelStepsDelayDialogField();
    void mixInputDialogDecidesItsKeys();
    void wheelStepsPowerOffDelay_data();
    void wheelStepsPowerOffDelay();
};

void TestDialogKeys::initTestCase()
{
    registerResources();
}

void TestDialogKeys::mixerAttenuationKeys_data()
{
    QTest::addColumn<int>("key"); // 0: a wheel turn of wheelDelta over the dialog's title instead
    QTest::addColumn<int>("wheelDelta");
    QTest::addColumn<int>("typed");
    QTest::addColumn<int>("expected");
    // A reversed field: its step up lowers the code.
    QTest::newRow("up") << int(Qt::Key_Up) << 0 << -1 << 9;
    QTest::newRow("down") << int(Qt::Key_Down) << 0 << -1 << 11;
    QTest::newRow("return commits") << int(Qt::Key_Return) << 0 << 5 << 5;
    QTest::newRow("wheel up") << 0 << 120 << -1 << 9;
    QTest::newRow("wheel down") << 0 << -120 << -1 << 11;
}

// The mixer dialog's attenuation field steps with the arrows and with the wheel wherever the cursor is over the
// dialog, and commits on Return; Escape leaves it open.
void TestDialogKeys::mixerAttenuationKeys()
{
    QFETCH(int, key);
    QFETCH(int, wheelDelta);
    QFETCH(int, typed);
    QFETCH(int, expected);
    KeyWindow f;
    f.window->SLOT_OpenMixerDlg();
    NumSpin *attenuation = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->isVisible() && top->inherits("AudioMix"))
            attenuation = top->findChild<NumSpin *>(QStringLiteral("QSp_GainWeeken"));
    }
    QVERIFY(attenuation);
    QApplication::setActiveWindow(attenuation->window());
    attenuation->setValue(10);
    QVERIFY(focusOn(attenuation));
    if (typed >= 0)
        typeOver(attenuation, attenuation->textFromValue(typed));
    const QSignalSpy commits(attenuation, &NumSpin::spinValue_Changed);
    if (key)
        press(key);
    else
        turn(attenuation->window()->findChild<QLabel *>(QStringLiteral("QWidget_Title_Label")), {0, wheelDelta});
    QCOMPARE(attenuation->value(), expected);
    QCOMPARE(int(sysData.mainAttenuation), expected);
    QCOMPARE(commits.count(), 1);
    QCOMPARE(QApplication::focusWidget(), attenuation);
    press(Qt::Key_Escape);
    QVERIFY(attenuation->window()->isVisible());
}

namespace
{
// The channel-settings dialog opened from the main window, active, with speakers on outputs 0, 1 and 2 only.
DelayDlg *openDelayDialog(KeyWindow &f)
{
    std::fill(std::begin(sysData.speakerTypes), std::end(sysData.speakerTypes), uint8_t(0));
    sysData.speakerTypes[0] = 1;
    sysData.speakerTypes[1] = 7;
    sysData.speakerTypes[2] = 22;
    f.window->SLOT_ShowDelayDlg(0);
    auto *dialog = qobject_cast<DelayDlg *>(delayDlgInstance);
    if (dialog)
        QApplication::setActiveWindow(dialog);
    return dialog;
}
} // namespace

// The arrows and Return walk the three shown delay fields in a ring, never a hidden one; Return commits the
// typed delay, the arrows step it, and Escape leaves the dialog open.
void TestDialogKeys::delayFieldsWalkVisibleOnes()
{
    KeyWindow f;
    DelayDlg *dialog = openDelayDialog(f);
    QVERIFY(dialog);
    NumSpin *start = dialog->delaySpins().first();
    for (NumSpin *spin : dialog->delaySpins()) {
        if (spin->isVisibleTo(dialog) && spin->route == 0)
            start = spin;
    }
    QVERIFY(focusOn(start));
    QSet<int> routes;
    QList<NumSpin *> ring;
    for (int i = 0; i < 3; ++i) {
        ring.append(focusedSpin());
        QVERIFY(ring.last() && ring.last()->isVisibleTo(dialog));
        routes.insert(ring.last()->route);
        press(Qt::Key_Right);
    }
    QCOMPARE(routes, (QSet<int>{0, 1, 2}));
    QCOMPARE(focusedSpin(), start);
    press(Qt::Key_Left);
    QCOMPARE(focusedSpin(), ring[2]);
    press(Qt::Key_Left);
    QCOMPARE(focusedSpin(), ring[1]);

    const int route = ring[1]->route;
    const int before = liveGroup.outputs[route].delay;
    press(Qt::Key_Up);
    QCOMPARE(focusedSpin(), ring[1]);
    QVERIFY(liveGroup.outputs[route].delay > before);
    typeOver(ring[1], ring[1]->textFromValue(before + 40));
    press(Qt::Key_Return);
    QCOMPARE(focusedSpin(), ring[2]);
    QCOMPARE(int(liveGroup.outputs[route].delay), before + 40);

    press(Qt::Key_Escape);
    QVERIFY(dialog->isVisible());
    QCOMPARE(qobject_cast<DelayDlg *>(delayDlgInstance), dialog);
}

void TestDialogKeys::delayDialogTileKeys_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to");
    QTest::newRow("right") << 2 << int(Qt::Key_Right) << 3;
    QTest::newRow("right on the last wraps") << 7 << int(Qt::Key_Right) << 0;
    QTest::newRow("left on the first wraps") << 0 << int(Qt::Key_Left) << 7;
    QTest::newRow("return on the last wraps") << 7 << int(Qt::Key_Return) << 0;
    QTest::newRow("enter") << 4 << int(Qt::Key_Enter) << 5;
}

// With no delay field focused, the keys walk the fields of the dialog's eight tiles.
void TestDialogKeys::delayDialogTileKeys()
{
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, to);
    KeyWindow f;
    DelayDlg *dialog = openDelayDialog(f);
    QVERIFY(dialog);
    const QList<NumSpin *> tiles = dialog->gainPhaseSpins();
    QCOMPARE(tiles.size(), 8);
    QVERIFY(focusOn(tiles[from]));
    press(key);
    QCOMPARE(focusedSpin(), tiles[to]);
}

// The wheel steps the dialog's focused delay field wherever the cursor is over the dialog.
void TestDialogKeys::wheelStepsDelayDialogField()
{
    KeyWindow f;
    DelayDlg *dialog = openDelayDialog(f);
    QVERIFY(dialog);
    NumSpin *delay = nullptr;
    for (NumSpin *spin : dialog->delaySpins()) {
        if (spin->isVisibleTo(dialog) && spin->route == 1)
            delay = spin;
    }
    QVERIFY(delay);
    QVERIFY(focusOn(delay));
    const int before = delay->value();
    turn(dialog, {0, 120});
    QVERIFY(delay->value() > before);
    QCOMPARE(int(liveGroup.outputs[1].delay), delay->value());
}

// While the modal mix-input dialog runs, its own handler walks and steps its level fields, the wheel steps the
// focused one, and a key the handler leaves, Escape here, is not swallowed: the dialog closes.
void TestDialogKeys::mixInputDialogDecidesItsKeys()
{
    KeyWindow f;
    struct Seen {
        int stepped = -1;
        int wheeled = -1;
        bool walked = false;
        bool closedByEscape = false;
    } seen;
    f.dialogs.answer([&seen](QWidget *modal) {
        auto *dialog = qobject_cast<MixInputDlg *>(modal);
        if (!dialog)
            return;
        QApplication::setActiveWindow(dialog);
        auto field = [dialog](int output, int input) {
            return dialog->column(output)->cell(input)->findChild<NumSpin *>(QStringLiteral("QSP_MixEdit"));
        };
        NumSpin *level = field(0, 0);
        level->setValue(50);
        if (!focusOn(level))
            return;
        press(Qt::Key_Up);
        seen.stepped = level->value();
        turn(dialog, {0, -120});
        seen.wheeled = level->value();
        press(Qt::Key_Right);
        seen.walked = QApplication::focusWidget() != level && QApplication::focusWidget() != nullptr;
        press(Qt::Key_Escape);
        seen.closedByEscape = !dialog->isVisible();
        if (!seen.closedByEscape)
            dialog->reject();
    });
    f.window->SLOT_Show_MixIput_Dlg();
    QCOMPARE(f.dialogs.pending(), 0);
    QCOMPARE(seen.stepped, 51);
    QCOMPARE(seen.wheeled, 50);
    QVERIFY(seen.walked);
    QVERIFY(seen.closedByEscape);
    QCOMPARE(f.window->mixInputDialog(), nullptr);
}

void TestDialogKeys::wheelStepsPowerOffDelay_data()
{
    QTest::addColumn<bool>("spinFocused");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<int>("expected");
    QTest::newRow("up a second") << true << QPoint(0, 120) << 31;
    QTest::newRow("down a second") << true << QPoint(0, -120) << 29;
    QTest::newRow("horizontal") << true << QPoint(120, 0) << 30;
    QTest::newRow("field without focus") << false << QPoint(0, 120) << 30;
}

// The dialog's focused field steps one second per notch wherever the cursor is, here over the title.
void TestDialogKeys::wheelStepsPowerOffDelay()
{
    QFETCH(bool, spinFocused);
    QFETCH(QPoint, delta);
    QFETCH(int, expected);
    KeyWindow f;
    sysData.powerOffDelay = 30;
    DelayOFFDlg dialog;
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    auto *spin = dialog.findChild<QSpinBox *>(QStringLiteral("QSP_DelayOff"));
    QVERIFY(spin);
    if (spinFocused)
        QVERIFY(focusOn(spin));
    else
        spin->clearFocus();
    turn(dialog.findChild<QLabel *>(QStringLiteral("QWidget_Title_Label")), delta);
    QCOMPARE(int(sysData.powerOffDelay), expected);
    QCOMPARE(spin->value(), expected);
}

ZVD_TEST_MAIN(TestDialogKeys)
#include "tst_dialogkeys.moc"
