#include "mcupreset_load_save_dlg.h"
#include "testmain.h"
#include "usersession.h"

#include <QLineEdit>

// The unit's stored presets as the user works them: the set stored under a name, another preset recalled.
class TestE2ePresets : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void storeThenRecallAnother();

private:
    // Opens the preset dialog with the panel's button and clicks the preset's button in it.
    void clickPreset(const char *panelButton, int preset);

    std::unique_ptr<UserSession> s;
    GroupData highway;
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
    s->checkStep(expected);
    if (QTest::currentTestFailed())
        return;
    const GroupData stored = s->unit->processor().preset(3);
    QCOMPARE(bytesOf(stored.outputs), bytesOf(before.live.outputs));
    QCOMPARE(bytesToText(stored.name, 16), QStringLiteral("Road"));
    QCOMPARE(s->effectName(), QStringLiteral("当前音效：Road"));

    // Preset 5 recalled: its outputs are the live set now, on the unit and on the screen, with its name.
    UserSession::click(s->find(QStringLiteral("QB_CloseDlg"), UserSession::shownDialog<MCUPreset_Load_Save_Dlg>()));
    clickPreset("QB_Read_MCUPreset", 5);
    QTRY_VERIFY_WITH_TIMEOUT(!bulkRequest && !recallPresetRequest && s->readOutShown(), UserSession::waitMs);
    expected.live = highway;
    expected.live.music = s->unitImage().live.music;
    expected.system.currentPreset = 5;
    s->checkStep(expected);
    QCOMPARE(s->effectName(), QStringLiteral("当前音效：Highway"));
    QCOMPARE(bytesOf(s->unit->processor().preset(3).outputs), bytesOf(stored.outputs));
}

ZVD_TEST_MAIN(TestE2ePresets)
#include "tst_e2e_presets.moc"
