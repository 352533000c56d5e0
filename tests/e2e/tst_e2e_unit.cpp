#include "audiomix.h"
#include "audiosetdlg.h"
#include "filechooser.h"
#include "numlabel.h"
#include "presetfilebtn.h"
#include "recordedscreen.h"
#include "sharefile.h"
#include "testmain.h"

#include <QPointer>
#include <QRadioButton>
#include <QTemporaryDir>

// What belongs to the unit as a whole, as the user works it: sources, master volume, whole-unit files, and
// the cable pulled in the middle of a long job.
class TestE2eUnit : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void sources();
    void masterVolume();
    void powerOffDelay();
    void wholeUnitFileSavedAndLoaded();
    void unplugDuringBulkThenPlugIn();
    void wholeUnitLoadCutOffByUnplug_data();
    void wholeUnitLoadCutOffByUnplug();
    void wholeUnitSaveChosenAfterUnplug();
    void failedOpenKeepsTheOpenBefore();

private:
    // Chooses the file-menu entry; the file chooser answers with path.
    void fileMenu(const QString &entry, const QString &path);
    // Chooses the file-menu entry and pulls the cable while its dialog is open; the chooser then answers with path.
    bool fileMenuUnplugging(const QString &entry, const QString &path);
    bool bulkRunning() const;

    std::unique_ptr<UserSession> s;
    QTemporaryDir folder;
};

void TestE2eUnit::init()
{
    s = std::make_unique<UserSession>();
    QVERIFY(s->plugIn());
}

void TestE2eUnit::cleanup()
{
    setFileChooser(nullptr);
    s.reset();
}

void TestE2eUnit::fileMenu(const QString &entry, const QString &path)
{
    setFileChooser([path](QFileDialog &) { return path; });
    s->chooseFromMenu(s->find(QStringLiteral("QB_File_Menu")), entry);
}

bool TestE2eUnit::fileMenuUnplugging(const QString &entry, const QString &path)
{
    bool unplugged = false;
    setFileChooser([this, path, &unplugged](QFileDialog &) {
        unplugged = s->unplug();
        return path;
    });
    s->chooseFromMenu(s->find(QStringLiteral("QB_File_Menu")), entry);
    return unplugged;
}

bool TestE2eUnit::bulkRunning() const
{
    return bulkRequest || sendWholeFileRequest || readAllPresetsRequest;
}

// The mixed-in source is chosen, the mixing dialog opened again (a second click brings up the same one), and the
// main source changed meanwhile to the mixed one: the open dialog marks the clash at once. Each open source dialog
// checks the unit's source until the user picks another, which it checks until OK.
void TestE2eUnit::sources()
{
    UnitImage expected = s->unitImage();
    QWidget *mixerButton = s->find(QStringLiteral("QBtn_MixerSource"));
    const auto picked = [](int mix, int main) {
        return [mix, main](ProgramState &program) {
            program.mixSourcePicked = mix;
            program.mainSourcePicked = main;
        };
    };

    UserSession::click(mixerButton);
    AudioMix *mixDialog = nullptr;
    QTRY_VERIFY((mixDialog = UserSession::shownDialog<AudioMix>()));
    checkRecordedStep(*s, expected, picked(0, 0));
    UserSession::click(s->find<QRadioButton>(QStringLiteral("QRadio_AUX"), mixDialog));
    // Chosen, not yet taken: the unit keeps its source until OK.
    checkRecordedStep(*s, expected, picked(3, 0));
    UserSession::click(s->find(QStringLiteral("QB_next"), mixDialog));
    expected.system.auxSource = 3;
    s->checkStep(expected);
    if (QTest::currentTestFailed())
        return;

    UserSession::click(mixerButton);
    QTRY_VERIFY(UserSession::shownDialog<AudioMix>());
    const QPointer<AudioMix> reopened = UserSession::shownDialog<AudioMix>();
    auto *mixedCaption = s->find<NumLabel>(QStringLiteral("AudioMix_aux_text"), reopened);
    QCOMPARE(mixedCaption->styleSheet(), QStringLiteral("color:#3aa3f5"));
    UserSession::click(mixerButton);
    QCOMPARE(UserSession::shownDialog<AudioMix>(), reopened.data());
    checkRecordedStep(*s, expected, picked(0, 0));

    UserSession::click(s->find(QStringLiteral("QBtn_InputSource")));
    AudioSetDlg *mainDialog = nullptr;
    QTRY_VERIFY((mainDialog = UserSession::shownDialog<AudioSetDlg>()));
    checkRecordedStep(*s, expected, picked(0, 0));
    UserSession::click(s->find(QStringLiteral("QB_AUX"), mainDialog));
    checkRecordedStep(*s, expected, picked(0, 3));
    UserSession::click(s->find(QStringLiteral("QB_next"), mainDialog));
    expected.system.mainSource = 3;
    checkRecordedStep(*s, expected, picked(0, 0));
    QVERIFY(reopened && reopened->isVisible());
    QCOMPARE(mixedCaption->styleSheet(), QStringLiteral("color:#f00"));
    UserSession::click(s->find(QStringLiteral("QB_cancel"), reopened));
    QTRY_VERIFY(!UserSession::shownDialog<AudioMix>());
}

// Typed, dragged and muted: each reaches the unit, and the unit's status reports afterwards keep it on screen.
void TestE2eUnit::masterVolume()
{
    UnitImage expected = s->unitImage();
    auto *field = s->find<NumSpin>(QStringLiteral("QSP_Gain"));
    QWidget *elsewhere = s->find<NumSpin>(QStringLiteral("QSpin_EQBW"), s->eqColumn(0));

    UserSession::type(field, QStringLiteral("30"), elsewhere);
    expected.system.masterVolume = 30;
    s->checkStep(expected);
    if (QTest::currentTestFailed())
        return;

    UserSession::click(s->find(QStringLiteral("QButton_GainMute")));
    expected.system.soundOn = 0;
    s->checkStep(expected);
    if (QTest::currentTestFailed())
        return;

    auto *slider = s->find<PixmapSlider>(QStringLiteral("QSlider_Gain"));
    const QPoint from = slider->rect().center();
    UserSession::drag(slider, from, from + QPoint(slider->width() / 4, -slider->height() / 4));
    QVERIFY(sysData.masterVolume != 30);
    expected.system.masterVolume = sysData.masterVolume;
    expected.system.soundOn = 1;
    s->checkStep(expected);
    if (QTest::currentTestFailed())
        return;

    // Status reports have come in since; the screen still shows what the unit holds.
    const int polls = s->unit->processor().receivedCount();
    QTRY_VERIFY(s->unit->processor().receivedCount() > polls + 3);
    s->checkStep(expected);
}

// The power-off delay's dialog, from the options menu: it shows the unit's delay, a step of its plus button
// reaches the unit and the dialog shows it.
void TestE2eUnit::powerOffDelay()
{
    UnitImage expected = s->unitImage();
    bool opened = false;
    s->chooseModalFromMenu(QStringLiteral("关机延时"));
    s->dialogs.answer([this, &expected, &opened](QWidget *dialog) {
        opened = dialog->inherits("DelayOFFDlg");
        s->checkStep(expected);
        UserSession::click(dialog->findChild<QWidget *>(QStringLiteral("QBtn_DelayAdd")));
        expected.system.powerOffDelay = uint8_t(expected.system.powerOffDelay + 1);
        QTRY_COMPARE(int(sysData.powerOffDelay), int(expected.system.powerOffDelay));
        s->checkStep(expected);
        UserSession::click(dialog->findChild<QWidget *>(QStringLiteral("QB_CloseDlg")));
    });
    UserSession::click(s->find(QStringLiteral("QB_Option_Menu")));
    QVERIFY(opened);
    s->checkStep(expected);
}

// A whole-unit file keeps the live set, the stored presets and the system items; loading it puts them back
// on the unit after the user changed them.
void TestE2eUnit::wholeUnitFileSavedAndLoaded()
{
    const QString path = folder.filePath(QStringLiteral("car.jsah"));
    const UnitImage saved = s->unitImage();
    QList<GroupData> savedPresets;
    for (int p = 1; p <= 6; ++p)
        savedPresets << s->unit->processor().preset(p);

    fileMenu(QStringLiteral("保存 整机场景"), path);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(path), UserSession::waitMs);
    QTRY_VERIFY(!bulkRunning());
    QVERIFY(s->messageTexts().contains(QStringLiteral("保存整机场景成功！")));
    // Saving reads the stored presets and names the set after the file: nothing else reaches the unit.
    UnitImage named = saved;
    UserSession::rename(named, QStringLiteral("car"));
    s->checkStep(named);
    if (QTest::currentTestFailed())
        return;

    // The user changes things, then loads the file again.
    UnitImage changed = named;
    auto *mute = s->find<myPushButton>(QStringLiteral("QCH_B_Mute"), s->tile(0));
    UserSession::click(mute);
    changed.live.outputs[0].on = 0;
    UserSession::type(s->find<NumSpin>(QStringLiteral("QSP_Gain"), nullptr), QStringLiteral("9"),
                      s->find<NumSpin>(QStringLiteral("QSpin_EQBW"), s->eqColumn(0)));
    changed.system.masterVolume = 9;
    s->checkStep(changed);
    if (QTest::currentTestFailed())
        return;

    fileMenu(QStringLiteral("加载 整机场景"), path);
    QTRY_VERIFY_WITH_TIMEOUT(!bulkRunning() && s->readOutShown(), UserSession::waitMs);
    s->checkStep(named);
    // Names travel as at most 13 bytes of text.
    for (int p = 1; p <= 6; ++p) {
        const GroupData preset = s->unit->processor().preset(p);
        QCOMPARE(bytesOf(preset.outputs), bytesOf(savedPresets.at(p - 1).outputs));
        QCOMPARE(bytesToText(preset.name, 16).trimmed(), bytesToText(savedPresets.at(p - 1).name, 16).trimmed());
    }
}

// The cable goes while a loaded file is being sent. Plugged in again, the program reads the unit afresh and
// shows what it holds now, whatever the broken job had left there.
void TestE2eUnit::unplugDuringBulkThenPlugIn()
{
    const QString path = folder.filePath(QStringLiteral("half.jsah"));
    fileMenu(QStringLiteral("保存 整机场景"), path);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(path), UserSession::waitMs);
    QTRY_VERIFY(!bulkRunning());

    // Slow replies, so the unplug lands inside the sequence.
    s->unit->processor().setReplyDelay(20);
    const int before = s->unit->processor().receivedCount();
    fileMenu(QStringLiteral("加载 整机场景"), path);
    QTRY_VERIFY(s->unit->processor().receivedCount() > before + 5);
    QVERIFY(s->unplug());
    QTRY_VERIFY(s->messageTexts().contains(QStringLiteral("USB连接已断开！")));
    QVERIFY(!s->readOutShown());

    // Meanwhile the unit was changed elsewhere.
    s->unit->processor().setReplyDelay(0);
    GroupData elsewhere = s->unit->processor().liveSet();
    elsewhere.outputs[currentOutput].gain = 333;
    elsewhere.outputs[currentOutput].bands[3].gain = 700;
    elsewhere.outputs[1].delay = 200;
    textToField(elsewhere.name, 16, QStringLiteral("Elsewhere"));
    SysData system = s->unit->processor().systemBlock();
    system.masterVolume = 4;
    s->unit->processor().setLiveSet(elsewhere);
    s->unit->processor().setSystemBlock(system);

    QVERIFY(s->plugIn());
    QCOMPARE(s->effectName(), QStringLiteral("当前音效：Elsewhere"));
    s->checkStep({elsewhere, system});
}

void TestE2eUnit::wholeUnitLoadCutOffByUnplug_data()
{
    QTest::addColumn<bool>("duringDialog");
    QTest::newRow("cable pulled while the file dialog is open") << true;
    QTest::newRow("cable pulled right after the load") << false;
}

// A whole-unit file loaded for one connection never reaches the unit of the next: plugged in again, the unit
// keeps the stored preset and the set that were changed elsewhere meanwhile.
void TestE2eUnit::wholeUnitLoadCutOffByUnplug()
{
    QFETCH(bool, duringDialog);
    // The unit's stored presets as the program holds them after the read-out.
    const QString path = folder.filePath(QStringLiteral("car.jsah"));
    QVERIFY(ShareFile().saveFile(path, false));

    if (duringDialog) {
        QVERIFY(fileMenuUnplugging(QStringLiteral("加载 整机场景"), path));
        QCOMPARE(s->messageTexts().last(), QStringLiteral("未连接设备！"));
    } else {
        // No event between the load and the unplug: the change detector has not picked the file up.
        setFileChooser([path](QFileDialog &) { return path; });
        s->find<PresetFileBtn>(QStringLiteral("QB_File_Menu"))->OnOpenAllPreset();
        QVERIFY(s->unplug());
    }

    SimulatedProcessor &unit = s->unit->processor();
    GroupData preset = unit.preset(2);
    preset.outputs[1].gain = 333;
    unit.setPreset(2, preset);
    GroupData live = unit.liveSet();
    live.outputs[0].delay = 77;
    textToField(live.name, 16, QStringLiteral("Elsewhere"));
    unit.setLiveSet(live);
    const UnitImage elsewhere = s->unitImage();

    QVERIFY(s->plugIn());
    s->checkStep(elsewhere);
    QCOMPARE(bytesOf(unit.preset(2)), bytesOf(preset));
}

// The cable went while the save dialog was open: the choice is refused at once and no later connection writes the
// file or renames the unit's set.
void TestE2eUnit::wholeUnitSaveChosenAfterUnplug()
{
    const QString path = folder.filePath(QStringLiteral("late.jsah"));
    QVERIFY(fileMenuUnplugging(QStringLiteral("保存 整机场景"), path));
    QCOMPARE(s->messageTexts().last(), QStringLiteral("未连接设备！"));

    const UnitImage before = s->unitImage();
    QVERIFY(s->plugIn());
    // Long enough for the 48 reads of the stored presets a forgotten request would start.
    const int frames = s->unit->processor().receivedCount();
    QTRY_VERIFY_WITH_TIMEOUT(s->unit->processor().receivedCount() > frames + 60, UserSession::waitMs);
    QVERIFY(!QFileInfo::exists(path));
    s->checkStep(before);
}

// Save the set, mute CH-1, then open the saved file and at once a malformed one: the failed open leaves the
// first one's send alone, so the unit and the screen both have CH-1 on again and nothing stays unsent.
void TestE2eUnit::failedOpenKeepsTheOpenBefore()
{
    const QString path = folder.filePath(QStringLiteral("set.jssh"));
    fileMenu(QStringLiteral("另存为 电脑上场景文件"), path);
    QVERIFY(QFileInfo::exists(path));
    QVERIFY(s->settle());
    const UnitImage saved = s->unitImage();
    UserSession::click(s->find<myPushButton>(QStringLiteral("QCH_B_Mute"), s->tile(0)));
    QVERIFY(s->settle());
    QCOMPARE(s->unitImage().live.outputs[0].on, uint8_t(0));

    const QString broken = folder.filePath(QStringLiteral("broken.jssh"));
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("{\"fileType\": 3") > 0);
    file.close();
    QStringList chosen{path, broken};
    setFileChooser([&chosen](QFileDialog &) { return chosen.takeFirst(); });
    QApplication::setActiveWindow(s->window.get());
    QTest::keyClick(s->window.get(), Qt::Key_O, Qt::ControlModifier);
    QTest::keyClick(s->window.get(), Qt::Key_O, Qt::ControlModifier);
    QVERIFY(chosen.isEmpty());
    QCOMPARE(s->messageTexts().last(), QStringLiteral("场景文件错误！"));
    s->checkStep(saved);
}

ZVD_TEST_MAIN(TestE2eUnit)
#include "tst_e2e_unit.moc"
