#include "lockedunit.h"
#include "mcupreset_load_save_dlg.h"
#include "recordedscreen.h"
#include "testmain.h"

#include <QLineEdit>

// The unit's stored presets as the user works them: the set stored under a name, another preset recalled.
class TestE2ePresets : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void storeThenRecallAnother();
    void recallBeforeTheUnitTookAStore();
    void deleteThenRecallALockedPreset();

private:
    // Opens the preset dialog with the panel's button and clicks the preset's button in it.
    void clickPreset(const char *panelButton, int preset);

    std::unique_ptr<UserSession> s;
    GroupData highway;
    GroupData coast;
};

void TestE2ePresets::init()
{
    s = std::make_unique<UserSession>();
    // Stored preset 5 differs from the live set everywhere a recall can show it.
    highway = UserSession::tunedSet();
    for (OutputData &out : highway.outputs) {
        out.gain = uint16_t(out.gain - 100);
        out.bands[2].gain = 650;
        out.delay = uint16_t(out.delay + 40);
    }
    textToField(highway.name, 16, QStringLiteral("Highway"));
    s->unit->processor().setPreset(5, highway);
    coast = highway;
    for (OutputData &out : coast.outputs)
        out.bands[7].gain = 560;
    textToField(coast.name, 16, QStringLiteral("Coast"));
    s->unit->processor().setPreset(2, coast);
    QVERIFY(s->plugIn());
}

void TestE2ePresets::cleanup()
{
    s.reset();
}

void TestE2ePresets::clickPreset(const char *panelButton, int preset)
{
    UserSession::click(s->find(QLatin1String(panelButton)));
    MCUPreset_Load_Save_Dlg *dialog = nullptr;
    QTRY_VERIFY((dialog = UserSession::shownDialog<MCUPreset_Load_Save_Dlg>()));
    UserSession::click(s->find(QStringLiteral("QB_UserID%1").arg(preset), dialog));
}

void TestE2ePresets::storeThenRecallAnother()
{
    // Stored as preset 3 under a typed name: the unit keeps the live set there and names both.
    const UnitImage before = s->unitImage();
    s->dialogs.answer([](QWidget *nameDialog) {
        auto *name = nameDialog->findChild<QLineEdit *>(QStringLiteral("QEdit_Name"));
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("Road"));
        UserSession::click(nameDialog->findChild<QWidget *>(QStringLiteral("QB_next")));
    });
    clickPreset("QB_Write_MCUPreset", 3);
    QTRY_VERIFY_WITH_TIMEOUT(!bulkRequest && !savePresetRequest && s->readOutShown(), UserSession::waitMs);
    UnitImage expected = before;
    UserSession::rename(expected, QStringLiteral("Road"));
    expected.system.currentPreset = 3;
    s->user.currentPreset = 3;
    const auto storing = [](ProgramState &program) { program.presetDialogRecalls = false; };
    checkRecordedStep(*s, expected, storing);
    if (QTest::currentTestFailed())
        return;
    const GroupData stored = s->unit->processor().preset(3);
    QCOMPARE(bytesOf(stored.outputs), bytesOf(before.live.outputs));
    QCOMPARE(bytesToText(stored.name, 16), QStringLiteral("Road"));
    QCOMPARE(s->effectName(), QStringLiteral("当前音效：Road"));

    // An edit with the dialog still open makes the set a custom one: no stored preset is marked current there.
    UserSession::type(s->find<NumSpin>(QStringLiteral("QSpin_EQDB"), s->eqColumn(9)), QStringLiteral("2"),
                      s->find<NumSpin>(QStringLiteral("QSpin_EQDB"), s->eqColumn(10)));
    expected.live.outputs[0].bands[9].gain = 620;
    s->markEdited(expected);
    checkRecordedStep(*s, expected, storing);
    if (QTest::currentTestFailed())
        return;

    // Preset 5 recalled: its outputs are the live set now, on the unit and on the screen, with its name.
    UserSession::click(s->find(QStringLiteral("QB_CloseDlg"), UserSession::shownDialog<MCUPreset_Load_Save_Dlg>()));
    clickPreset("QB_Read_MCUPreset", 5);
    QTRY_VERIFY_WITH_TIMEOUT(!bulkRequest && !recallPresetRequest && s->readOutShown(), UserSession::waitMs);
    // A recall reads the stored outputs into the live set; the input block stays the live set's.
    expected.live = highway;
    expected.live.music = before.live.music;
    expected.system.currentPreset = 5;
    s->user.currentPreset = 5;
    checkRecordedStep(*s, expected, [](ProgramState &program) { program.presetDialogRecalls = true; });
    QCOMPARE(s->effectName(), QStringLiteral("当前音效：Highway"));
    QCOMPARE(bytesOf(s->unit->processor().preset(3).outputs), bytesOf(stored.outputs));
}

// Preset 3 stored and, before the unit took the store, preset 2 recalled: each request reaches the unit for the preset
// it was made for, in the order made. The unit keeps the set under 3, plays preset 2, and no other preset changes.
void TestE2ePresets::recallBeforeTheUnitTookAStore()
{
    SimulatedProcessor &unit = s->unit->processor();
    const UnitImage before = s->unitImage();
    GroupData presetsBefore[6];
    for (int p = 1; p <= 6; ++p)
        presetsBefore[p - 1] = unit.preset(p);
    s->dialogs.answer([](QWidget *nameDialog) {
        auto *name = nameDialog->findChild<QLineEdit *>(QStringLiteral("QEdit_Name"));
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("Road"));
        UserSession::click(nameDialog->findChild<QWidget *>(QStringLiteral("QB_next")));
    });
    // The unit's answers wait: the store cannot have been taken when the recall is asked for.
    unit.holdReplies();
    clickPreset("QB_Write_MCUPreset", 3);
    QVERIFY(savePresetRequest);
    UserSession::click(s->find(QStringLiteral("QB_CloseDlg"), UserSession::shownDialog<MCUPreset_Load_Save_Dlg>()));
    clickPreset("QB_Read_MCUPreset", 2);
    QVERIFY(savePresetRequest && recallPresetRequest);
    unit.releaseReplies();

    QTRY_VERIFY_WITH_TIMEOUT(!bulkRequest && !savePresetRequest && !recallPresetRequest && s->readOutShown(),
                             UserSession::waitMs);
    UnitImage expected = before;
    expected.live = coast;
    expected.live.music = before.live.music;
    expected.system.currentPreset = 2;
    s->user.currentPreset = 2;
    checkRecordedStep(*s, expected, [](ProgramState &program) { program.presetDialogRecalls = true; });
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(s->effectName(), QStringLiteral("当前音效：Coast"));
    const GroupData stored = unit.preset(3);
    QCOMPARE(bytesOf(stored.outputs), bytesOf(before.live.outputs));
    QCOMPARE(bytesToText(stored.name, 16), QStringLiteral("Road"));
    QCOMPARE(bytesOf(userPreset(3)->outputs), bytesOf(stored.outputs));
    QCOMPARE(bytesOf(userPreset(3)->name), bytesOf(stored.name));
    for (int p : {1, 2, 4, 5, 6})
        QCOMPARE(bytesOf(unit.preset(p)), bytesOf(presetsBefore[p - 1]));
}

// A stored preset deleted, and before the unit took the delete, a locked preset recalled: the recall's read-out
// shows the unit locked, but both requests were the user's, on this unit: the delete still reaches it, so the name
// the dialog no longer shows is gone from the unit as well.
void TestE2ePresets::deleteThenRecallALockedPreset()
{
    SimulatedProcessor &unit = s->unit->processor();
    GroupData four = UserSession::tunedSet();
    textToField(four.name, 16, QStringLiteral("Four"));
    unit.setPreset(4, four);
    GroupData locked = lockedSet(highway, QByteArrayLiteral("123456"));
    textToField(locked.name, 16, QStringLiteral("Locked"));
    unit.setPreset(2, locked);
    QVERIFY(s->unplug());
    QVERIFY(s->plugIn());
    QCOMPARE(bytesToText(userPreset(4)->name, 16), QStringLiteral("Four"));

    UserSession::click(s->find(QStringLiteral("QB_Read_MCUPreset")));
    MCUPreset_Load_Save_Dlg *dialog = nullptr;
    QTRY_VERIFY((dialog = UserSession::shownDialog<MCUPreset_Load_Save_Dlg>()));
    s->onMessage = [](const QString &text) { return text == QStringLiteral("是否删除第4组预置音效？") ? 1 : 0; };
    // The unit's answers wait until both requests are made.
    unit.holdReplies();
    QWidget *fourth = s->find(QStringLiteral("QB_UserID4"), dialog);
    QApplication::setActiveWindow(dialog);
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QTest::mousePress(fourth, Qt::RightButton, Qt::NoModifier, fourth->rect().center());
    QTest::mouseRelease(fourth, Qt::RightButton, Qt::NoModifier, fourth->rect().center());
    QCOMPARE(presetToDelete, 4);
    UserSession::click(s->find(QStringLiteral("QB_UserID2"), dialog));
    QVERIFY(recallPresetRequest);
    unit.releaseReplies();

    QTRY_VERIFY_WITH_TIMEOUT(unitLocked && presetToDelete == 0 && s->readOutShown() && s->idle(),
                             UserSession::waitMs);
    QCOMPARE(bytesToText(unit.preset(4).name, 16), QString());
    QCOMPARE(bytesToText(userPreset(4)->name, 16), QString());
    QCOMPARE(bytesOf(unit.liveSet().outputs), bytesOf(locked.outputs));
}

ZVD_TEST_MAIN(TestE2ePresets)
#include "tst_e2e_presets.moc"
