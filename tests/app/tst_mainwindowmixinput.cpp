/*
 * Drives a main window built by the fixture through opening, refreshing, refusing and ending the
 * modal mix dialog. Tests that open it pass a callback to runFromMenu, which the fixture runs with
 * the modal widget while the menu handler is still inside the dialog's run. The callbacks store
 * what they see in locals, and the test body asserts on these after the run returns, because a
 * failing QVERIFY inside a lambda would leave only the lambda. Unit data are changed through the
 * globals liveGroup and sysData, and a refresh must follow before the window can be expected to
 * show them.
 */
#include "lockedunit.h"
#include "mainwindowfixture.h"
#include "mixcontrol.h"
#include "mixinputdlg.h"
#include "mixroutewidget.h"
#include "numspin.h"
#include "optionsmenubtn.h"
#include "testmain.h"

#include <QPointer>
#include <QPushButton>
#include <functional>

// The main window runs the input-mix matrix from the options menu: modally, reloaded by its refreshes,
// ended by a lock, and refused with a notice while the unit is locked.
class TestMainWindowMixInput : public QObject
{
    Q_OBJECT
private slots:
    void menuRunsTheDialogModallyAndDeletesIt();
    void refreshesReloadTheOpenDialog_data();
    void refreshesReloadTheOpenDialog();
    void lockedUnitGetsANoticeInsteadOfTheDialog();
    void lockArrivingWhileOpenEndsIt();
};

namespace
{
OptionsMenuBtn *optionsMenu(MainWindowFixture &f)
{
    return f.child<OptionsMenuBtn>("QB_Option_Menu");
}

// Reads the number on display, not the model. Output and input are the same indices as in
// liveGroup.outputs[output].inputMix[input].
int shownLevel(MixInputDlg *dialog, int output, int input)
{
    return dialog->column(output)->cell(input)->findChild<NumSpin *>(QStringLiteral("QSP_MixEdit"))->value();
}

// Runs the dialog from the menu; `during` runs inside the modal run with the open dialog. A dialog still open
// afterwards is closed, so a fault fails the test instead of hanging it. Returns the run's result.
int runFromMenu(MainWindowFixture &f, const std::function<void(MixInputDlg *)> &during,
                QPointer<MixInputDlg> *seen = nullptr)
{
    // Neither Rejected (0) nor Accepted (1), so a run that never finished can't pass for a
    // cancelled one.
    int result = -1;
    // Must be set up before the menu call below, which doesn't return until the dialog has ended.
    f.dialogs.answer([&](QWidget *modal) {
        auto *dialog = qobject_cast<MixInputDlg *>(modal);
        if (seen)
            *seen = dialog;
        // Connected before the callback runs, since the callback may itself end the dialog.
        QObject::connect(dialog, &QDialog::finished, [&result](int code) { result = code; });
        during(dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    optionsMenu(f)->On_Open_MixInput_Dlg();
    return result;
}
} // namespace

void TestMainWindowMixInput::menuRunsTheDialogModallyAndDeletesIt()
{
    MainWindowFixture f;
    QPointer<MixInputDlg> seen;
    bool wasCurrent = false;
    bool wasModal = false;
    const int result = runFromMenu(
        f,
        [&](MixInputDlg *dialog) {
            // Sampled during the run, as the window's pointer is expected to be null again
            // afterwards.
            wasCurrent = dialog && f.window->mixInputDialog() == dialog;
            wasModal = dialog && dialog->isModal() && !dialog->parent();
            dialog->findChild<QPushButton *>(QStringLiteral("btnMenu_Close"))->click();
        },
        &seen);

    QVERIFY(wasCurrent);
    QVERIFY(wasModal);
    QCOMPARE(result, int(QDialog::Rejected));
    QCOMPARE(f.window->mixInputDialog(), nullptr);
    QVERIFY(seen);
    // The closed dialog is still alive after the run; its deletion is a posted event, which has to
    // be flushed by hand here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!seen);
    QVERIFY(f.shown.isEmpty());
}

void TestMainWindowMixInput::refreshesReloadTheOpenDialog_data()
{
    QTest::addColumn<bool>("channelOnly");
    QTest::newRow("channel change") << true;
    QTest::newRow("full refresh") << false;
}

void TestMainWindowMixInput::refreshesReloadTheOpenDialog()
{
    QFETCH(bool, channelOnly);

    MainWindowFixture f;
    int shown = -1;
    bool passiveChecked = false;
    runFromMenu(f, [&](MixInputDlg *dialog) {
        // Written straight to the globals, so the open dialog can show 33 in cell (2, 5) only if
        // the refresh reloads it.
        liveGroup.outputs[2].inputMix[5] = 33;
        sysData.mixerType = 0;
        if (channelOnly)
            f.window->selectChannel(1);
        else
            f.window->refreshAll(false);
        shown = shownLevel(dialog, 2, 5);
        passiveChecked = dialog->findChild<QPushButton *>(QStringLiteral("QBtn_MixerType"))->isChecked();
    });
    QCOMPARE(shown, 33);
    QVERIFY(passiveChecked);
}

void TestMainWindowMixInput::lockedUnitGetsANoticeInsteadOfTheDialog()
{
    MainWindowFixture f;
    liveGroup = lockedSet(liveGroup, "123456");
    f.window->refreshAll(false);
    // Confirms the premise: without the lock, the refusal checked below would prove nothing.
    QVERIFY(unitLocked);

    optionsMenu(f)->On_Open_MixInput_Dlg();

    for (QWidget *window : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<MixInputDlg *>(window));
    QCOMPARE(f.window->mixInputDialog(), nullptr);
    QCOMPARE(f.shown.size(), 1);
    QCOMPARE(f.shown[0].text, QStringLiteral("数据已加密!"));
    QCOMPARE(f.shown[0].icon, 2);
    QCOMPARE(f.shown[0].buttons, 7);
    QCOMPARE(f.shown[0].timeoutMs, 2200);
}

// The unit's data arrive locked while the matrix is open: the full refresh ends the run as cancelled.
void TestMainWindowMixInput::lockArrivingWhileOpenEndsIt()
{
    MainWindowFixture f;
    QPointer<MixInputDlg> seen;
    bool closedByRefresh = false;
    const int result = runFromMenu(
        f,
        [&](MixInputDlg *dialog) {
            liveGroup = lockedSet(liveGroup, "123456");
            f.window->refreshAll(false);
            // Taken before runFromMenu's fallback reject, which would also give Rejected; only
            // this flag shows that the refresh closed the dialog.
            closedByRefresh = !dialog->isVisible();
        },
        &seen);

    QVERIFY(closedByRefresh);
    QCOMPARE(result, int(QDialog::Rejected));
    QCOMPARE(f.window->mixInputDialog(), nullptr);
    // isVisibleTo asks whether the label would show along with the window, so the window itself
    // needn't be on screen.
    QVERIFY(f.child<QLabel>("LabelEncryDlg")->isVisibleTo(f.window.get()));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!seen);
}

ZVD_TEST_MAIN(TestMainWindowMixInput)
#include "tst_mainwindowmixinput.moc"
