// The soak's known steps and its checks.

#include "soak.h"

#include "delaydlg.h"
#include "encrypwd_dlg.h"
#include "mcupreset_load_save_dlg.h"
#include "msg_linkch_dlg.h"
#include "mutebutton.h"
#include "savedlg.h"

#include <QLineEdit>

// ---- the known steps

// Steps random ones seldom complete, taken once before them as a user who means them takes them, every question
// confirmed: the set stored as preset 3 under a name of its own and preset 5 recalled; the output configuration
// locked and the unit locked with the known password, then unlocked; left and right linked in a direction picked
// at random, the channel-settings dialog opened from a speaker of the map and its delay groups set to "all". A
// check follows each of the three. The steps count as no action of the run's.
void TestE2eSoak::knownSteps()
{
    known = true;
    usePreset("QB_Write_MCUPreset", 3);
    usePreset("QB_Read_MCUPreset", 5);
    presetKnown = true;
    ++checksDue;
    checkPoint();
    if (QTest::currentTestFailed())
        return;
    // The link copies EQ bands, which makes the set a custom one.
    presetKnown = false;

    note(QStringLiteral("click QBtn_CHLock"));
    clickOn(s->find(QStringLiteral("QBtn_CHLock")));
    passwordDialog();
    ++checksDue;
    checkPoint();
    if (QTest::currentTestFailed())
        return;

    passwordDialog();
    note(QStringLiteral("click QBtn_RL_Link"));
    clickOn(s->find(QStringLiteral("QBtn_RL_Link")));
    MuteButton *speaker = nullptr;
    for (MuteButton *button : s->find(QStringLiteral("SpeakerForm"))->findChildren<MuteButton *>()) {
        if (!speaker && button->isVisible())
            speaker = button;
    }
    QVERIFY(speaker);
    note(QStringLiteral("click speaker ") + speaker->objectName());
    clickOn(speaker);
    DelayDlg *dialog = nullptr;
    QVERIFY2(QTest::qWaitFor([&dialog] { return (dialog = UserSession::shownDialog<DelayDlg>()) != nullptr; },
                             UserSession::waitMs),
             qPrintable(QStringLiteral("no channel-settings dialog from the speaker map; ") + replay()));
    record->look();
    note(QStringLiteral("click Qbtn_AllDelayLink"));
    clickOn(s->find(QStringLiteral("Qbtn_AllDelayLink"), dialog));
    known = false;
    ++checksDue;
    checkPoint();
}

void TestE2eSoak::answerKnown(QWidget *modal)
{
    if (qobject_cast<EncryPwd_Dlg *>(modal)) {
        enterPassword(modal);
    } else if (qobject_cast<SaveDlg *>(modal)) {
        note(QStringLiteral("preset named \"Soak\""));
        auto *name = modal->findChild<QLineEdit *>(QStringLiteral("QEdit_Name"));
        QVERIFY(name);
        QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(name, QStringLiteral("Soak"));
        clickOn(modal->findChild<QWidget *>(QStringLiteral("QB_next")));
    } else if (qobject_cast<Msg_LinkCH_Dlg *>(modal)) {
        const bool leftward = chance(50);
        note(leftward ? QStringLiteral("link right onto left") : QStringLiteral("link left onto right"));
        if (leftward)
            clickOn(modal->findChild<QWidget *>(QStringLiteral("QRB_RightToLeft")));
        clickOn(modal->findChild<QWidget *>(QStringLiteral("QB_next")));
    } else {
        modal->close();
        QFAIL(qPrintable(QStringLiteral("the known steps met a window %1; ")
                             .arg(QLatin1String(modal->metaObject()->className())) +
                         replay()));
    }
}

void TestE2eSoak::usePreset(const char *panelButton, int preset)
{
    note(QStringLiteral("click %1, then preset %2").arg(QLatin1String(panelButton)).arg(preset));
    clickOn(s->find(QLatin1String(panelButton)));
    MCUPreset_Load_Save_Dlg *dialog = nullptr;
    QVERIFY2(QTest::qWaitFor(
                 [&dialog] { return (dialog = UserSession::shownDialog<MCUPreset_Load_Save_Dlg>()) != nullptr; },
                 UserSession::waitMs),
             qPrintable(QStringLiteral("no stored-presets dialog; ") + replay()));
    const QPointer<MCUPreset_Load_Save_Dlg> open(dialog);
    clickOn(s->find(QStringLiteral("QB_UserID%1").arg(preset), dialog));
    s->user.currentPreset = preset;
    if (open && open->isVisible())
        clickOn(s->find(QStringLiteral("QB_CloseDlg"), dialog));
    // The user waits until the unit has taken it.
    QVERIFY2(QTest::qWaitFor([this] { return unsettled().isEmpty(); }, UserSession::waitMs),
             qPrintable(QStringLiteral("the preset is not taken: ") + unsettled() + QStringLiteral("; ") + replay()));
}

void TestE2eSoak::passwordDialog()
{
    note(QStringLiteral("click QBtn_Encry"));
    clickOn(s->find(QStringLiteral("QBtn_Encry")));
}

// ---- checks

bool TestE2eSoak::linkUp()
{
    if (!plugged) {
        note(QStringLiteral("plug in for the check"));
        plugged = true;
        links->linked();
        return s->plugIn();
    }
    if (!links->relinkForCheck(done))
        return false;
    return QTest::qWaitFor([this] { return commEnabled && s->readOutShown(); }, UserSession::waitMs);
}

// Nothing left to send, no long job running, and the status replies taken in again.
QString TestE2eSoak::unsettled() const
{
    const struct {
        bool holds;
        const char *what;
    } conditions[] = {{!commEnabled, "not linked"},
                      {!s->readOutShown(), "read-out not shown"},
                      {!s->idle(), "edits unsent"},
                      {bulkRequest || sendWholeFileRequest || sendOutputsRequest, "bulk job waiting"},
                      {readAllPresetsRequest || factoryResetRequest, "preset read or reset waiting"},
                      {statusHold, "status held"}};
    QStringList reasons;
    for (const auto &condition : conditions) {
        if (condition.holds)
            reasons << QLatin1String(condition.what);
    }
    if (!s->idle())
        reasons << UserSession::differences({sentGroup, sentSysData}, {liveGroup, sysData});
    return reasons.join(QStringLiteral(", "));
}

// What the record cannot follow through random steps is taken as a check finds it: random clicks select outputs in
// more ways than the record follows, so the current output is the program's; once random steps came after the known
// ones, the current preset is none where the program's is none, else the unit's.
void TestE2eSoak::followRecord(const UnitImage &unitHolds)
{
    if (!presetKnown)
        s->user.currentPreset = sysData.currentPreset == 0 ? 0 : unitHolds.system.currentPreset;
    s->user.currentOutput = currentOutput;
}

void TestE2eSoak::checkPoint()
{
    note(QStringLiteral("check (output %1)").arg(currentOutput + 1));
    // The user comes back to the main window, as the desktop gives it back once a modal window has closed, and
    // leaves the field typed into, which commits it.
    if (!QApplication::activeModalWidget())
        QApplication::setActiveWindow(s->window.get());
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
    // The user stops until every click the program acts on a moment later has ended.
    QVERIFY2(QTest::qWaitFor([this] { return held.over(); }, UserSession::waitMs),
             qPrintable(QStringLiteral("a held click does not end; ") + replay()));
    record->look();
    QVERIFY2(s->window->isVisible(), qPrintable(QStringLiteral("the main window is gone; ") + replay()));
    QVERIFY2(linkUp(), qPrintable(links->dropped() + QStringLiteral("the unit is not read out; ") + replay()));
    QVERIFY2(QTest::qWaitFor([this] { return unsettled().isEmpty(); }, UserSession::waitMs),
             qPrintable(QStringLiteral("the link does not settle: ") + unsettled() + QStringLiteral("; ") + replay()));
    const int polls = s->unit->processor().receivedCount();
    QVERIFY2(QTest::qWaitFor([this, polls] { return s->unit->processor().receivedCount() > polls + 2; },
                             UserSession::waitMs),
             qPrintable(QStringLiteral("the unit's status is no longer asked for; ") + replay()));
    // The status replies taken in may not start anything new; what the waits let happen (a read-out's overlay
    // gives the focus back to a field, which may select its output a moment later) has ended too.
    QVERIFY2(
        QTest::qWaitFor([this] { return unsettled().isEmpty() && held.over(); }, UserSession::waitMs),
        qPrintable(QStringLiteral("the link does not stay settled: ") + unsettled() + QStringLiteral("; ") + replay()));

    const UnitImage unitHolds = s->unitImage();
    UnitImage program{liveGroup, sysData};
    QStringList differing;
    // The known steps made a stored preset current. After random steps the record cannot tell whether an EQ-type
    // edit or a file load has made the set a custom one, which marks it in the program alone (the current-preset
    // byte 0 in both its system blocks, so nothing is written): the program's number is then none, or the unit's
    // (any other it has read from the unit or written there, so the comparison below finds it).
    if (presetKnown && program.system.currentPreset != s->user.currentPreset)
        differing << QStringLiteral("current preset %1, not %2")
                         .arg(program.system.currentPreset)
                         .arg(s->user.currentPreset);
    if (program.system.currentPreset == 0)
        program.system.currentPreset = unitHolds.system.currentPreset;
    differing << UserSession::differences(unitHolds, program);
    differing << presets->differences(links->lostSinceLastAsked());
    QVERIFY2(differing.isEmpty(), qPrintable(QStringLiteral("program and unit differ: ") +
                                             differing.join(QStringLiteral("; ")) + QStringLiteral("; ") + replay()));
    ++checksDone;
    lockedChecks += lockedImage(unitHolds) ? 1 : 0;
    storedOutputsChecked += presets->outputsCompared();
    lastCheckAt = done;
    followRecord(unitHolds);
    const QStringList shown = s->screenDifferences(unitHolds);
    QVERIFY2(shown.isEmpty(), qPrintable(QStringLiteral("screen: ") + shown.join(QStringLiteral("; ")) +
                                         QStringLiteral("; ") + replay()));
}

