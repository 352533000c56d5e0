/*
 * Exercises the scene-file menu button without opening a real file dialog or message box. Hooks
 * installed before each test record what the button asks for and hand back prepared answers, and a
 * recording host notes what is called on the main window. A test queues the path the next dialog
 * returns, runs a slot or triggers a menu entry, then checks the process-wide scene data, the
 * request flags, the messages and the files in a temporary folder. Saving the whole unit takes two
 * steps: choosing the path only requests a read-out, and SaveAllPresetFile() writes the file
 * later, so the tests call that second step themselves.
 */
#include "bufdataproce.h"
#include "deviceimage.h"
#include "filechooser.h"
#include "menuevents.h"
#include "modalanswerer.h"
#include "modelstate.h"
#include "msgbox.h"
#include "presetfilebtn.h"
#include "recordbytes.h"
#include "recordinghost.h"
#include "sharefile.h"
#include "testmain.h"
#include "textfields.h"

#include <QAction>
#include <QFileDialog>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>

namespace
{
// What the file menu asked of one dialog.
struct DialogSeen {
    // The chooser hook in init() fills this struct by position, so the order of the fields has to
    // match the list there.
    QString title;
    QString folder;
    QString filter;
    QString suffix;
    bool save;
};

// The name takes 14 bytes of its field, terminator included. The bytes after them are not part of
// it, and nameFromFile() checks that they stay untouched.
QString sceneName()
{
    return bytesToText(liveGroup.name, 14);
}
} // namespace

class TestPresetFileBtn : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void entriesAndDialogs_data();
    void entriesAndDialogs();
    void loadValidFile_data();
    void loadValidFile();
    void loadCorruptFile_data();
    void loadCorruptFile();
    void cancelChangesNothing_data();
    void cancelChangesNothing();
    void singleSave_data();
    void singleSave();
    void wholeUnitSaveWaitsForReadOut();
    void wholeUnitSaveAbandonedWhenLinkDrops();
    void wholeUnitFileChosenAfterTheLinkWent_data();
    void wholeUnitFileChosenAfterTheLinkWent();
    void failedLoadKeepsThePendingSendOfTheLoadBefore_data();
    void failedLoadKeepsThePendingSendOfTheLoadBefore();
    void failedWholeUnitSaveSaysSo();
    void wholeUnitEntriesFollowLink();
    void storedFolder();
    void nameFromFile_data();
    void nameFromFile();
    void shortcuts_data();
    void shortcuts();
    void anEntryActsOnlyOnTheUnitTheMenuWasShownFor_data();
    void anEntryActsOnlyOnTheUnitTheMenuWasShownFor();

private:
    // Answers the next dialog with path (empty: cancelled).
    void answerWith(const QString &path) { answers.append(path); }
    QString filePath(const QString &name) const { return dir->filePath(name); }
    QString writeValidFile(const QString &name, bool single);
    QString writeCorruptFile(const QString &name);
    QAction *entry(const QString &text) const;

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<PresetFileBtn> button;
    // Qt Test runs all rows on one test object, so the members outlive a test and init() has to
    // clear them.
    RecordingHost host;
    // Taken from the front, one for each dialog. A dialog that finds the queue empty counts as
    // cancelled, so a test of a cancel need not queue anything.
    QStringList answers;
    // Runs while the next dialog is open, as the link's events do.
    std::function<void()> whileDialogOpen;
    QList<DialogSeen> dialogs;
    QStringList messages;
    // What the two hook setters returned in init(); cleanup() puts it back.
    MsgBoxHook previousHook;
    FileChooser previousChooser;
};

void TestPresetFileBtn::init()
{
    // The code under test works on process-wide globals, so a flag or gain left by the row before
    // would otherwise decide this one.
    resetProcessState();
    dir = std::make_unique<QTemporaryDir>();
    // A folder stored by an earlier save would otherwise be where the dialogs open, while
    // entriesAndDialogs() expects the root.
    QSettings(settingsOrganisation, settingKeys[0]).remove(settingKeys[5]);
    host.clear();
    mainWindow = &host;
    answers.clear();
    whileDialogOpen = nullptr;
    dialogs.clear();
    messages.clear();
    // A message is kept as one string of text, icon, buttons and timeout, so the expected "场景文件错误！
    // 3 7 2200" means icon 3, buttons 7 and a timeout of 2200.
    previousHook = setMsgBoxHook([this](const QString &text, int icon, int buttons, int timeout) {
        messages << QStringLiteral("%1 %2 %3 %4").arg(text).arg(icon).arg(buttons).arg(timeout);
        return 0;
    });
    // The hook gets the dialog fully set up, reads its properties and returns a path in place of
    // running it.
    previousChooser = setFileChooser([this](QFileDialog &dialog) {
        dialogs.append({dialog.windowTitle(), dialog.directory().absolutePath(), dialog.nameFilters().join(';'),
                        dialog.defaultSuffix(), dialog.acceptMode() == QFileDialog::AcceptSave});
        // The exchange empties the member before the call, so the action runs for one dialog only,
        // even if it should lead to another.
        if (whileDialogOpen)
            std::exchange(whileDialogOpen, nullptr)();
        return answers.isEmpty() ? QString() : answers.takeFirst();
    });
    // Built last, with the cleared setting, the host and both hooks already in place.
    button = std::make_unique<PresetFileBtn>();
}

void TestPresetFileBtn::cleanup()
{
    // Destroyed first, while the host and the hooks it may still reach are in place.
    button.reset();
    setFileChooser(previousChooser);
    setMsgBoxHook(previousHook);
    mainWindow = nullptr;
    // A path left over means that a dialog the test counted on never opened. The check stands last
    // because a failing QVERIFY returns at once and would skip the restoring steps above.
    QVERIFY(answers.isEmpty());
}

// Saves the globals as they are at the call, so a test sets its values first and overwrites them
// afterwards to see what a load brings back. An empty result means the write failed; as a dialog
// answer it would count as a cancel.
QString TestPresetFileBtn::writeValidFile(const QString &name, bool single)
{
    const QString path = filePath(name);
    if (!ShareFile().saveFile(path, single))
        return QString();
    return path;
}

// The text breaks off inside a JSON object, so it cannot be parsed.
QString TestPresetFileBtn::writeCorruptFile(const QString &name)
{
    const QString path = filePath(name);
    // The destructor flushes and closes the file on return, so the content is on disk before a
    // test loads it.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("{\"fileType\": 3") < 0)
        return QString();
    return path;
}

QAction *TestPresetFileBtn::entry(const QString &text) const
{
    for (QAction *action : button->findChild<QMenu *>()->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// Each menu entry, in menu order, opens the dialog of its kind; a typed name without extension gets one.
void TestPresetFileBtn::entriesAndDialogs_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("save");
    QTest::newRow("load single") << 0 << "加载 电脑上场景文件"
                                 << "打开电脑上的场景文件"
                                 << "Config Files (*.jssh)"
                                 << "jssh" << false;
    QTest::newRow("save single") << 1 << "另存为 电脑上场景文件"
                                 << "另存为电脑上的场景文件"
                                 << "Config Files (*.jssh)"
                                 << "jssh" << true;
    QTest::newRow("load whole unit") << 2 << "加载 整机场景"
                                     << "打开电脑上整机场景"
                                     << "Config Files (*.jsah)"
                                     << "jsah" << false;
    QTest::newRow("save whole unit") << 3 << "保存 整机场景"
                                     << "保存整机场景"
                                     << "Config Files (*.jsah)"
                                     << "jsah" << true;
}

void TestPresetFileBtn::entriesAndDialogs()
{
    QFETCH(int, position);
    QFETCH(QString, text);
    QFETCH(QString, title);
    QFETCH(QString, filter);
    QFETCH(QString, suffix);
    QFETCH(bool, save);
    QAction *action = button->findChild<QMenu *>()->actions().value(position);
    QVERIFY(action);
    QCOMPARE(action->text(), text);
    // trigger() does nothing on a disabled action, and the whole-unit entries can be disabled
    // through setFileActionsEnabled().
    action->setEnabled(true);
    action->trigger();
    // No answer was queued, so the dialog is cancelled and only its settings are checked here.
    QCOMPARE(dialogs.size(), 1);
    QCOMPARE(dialogs[0].title, title);
    QCOMPARE(dialogs[0].filter, filter);
    QCOMPARE(dialogs[0].suffix, suffix);
    QCOMPARE(dialogs[0].save, save);
    QCOMPARE(dialogs[0].folder, QStringLiteral("/"));
}

void TestPresetFileBtn::loadValidFile_data()
{
    // A whole-unit load without a unit has no row here: it is refused with a message, which
    // wholeUnitFileChosenAfterTheLinkWent() covers.
    QTest::addColumn<bool>("single");
    QTest::addColumn<bool>("connected");
    QTest::newRow("single, connected") << true << true;
    QTest::newRow("single, no unit") << true << false;
    QTest::newRow("whole unit, connected") << false << true;
}

void TestPresetFileBtn::loadValidFile()
{
    QFETCH(bool, single);
    QFETCH(bool, connected);
    // The file gets gain 123 and the name "Stored". Memory is changed to 7 and "Other" after the
    // save, so finding 123 again proves that it came from the file.
    liveGroup.outputs[2].gain = 123;
    textToField(liveGroup.name, 14, QStringLiteral("Stored"));
    const QString path = writeValidFile(single ? "abc.jssh" : "abc.jsah", single);
    QVERIFY(!path.isEmpty());
    liveGroup.outputs[2].gain = 7;
    textToField(liveGroup.name, 14, QStringLiteral("Other"));
    // Starts away from 0, so that the reset to preset 0 after a connected load can be seen.
    sysData.currentPreset = sentSysData.currentPreset = 4;
    commEnabled = connected;
    // Kept gains of the old set: a restore after the load must not bring them back.
    eqBypassGroup.outputs[5].bands[3].gain = 700;
    bandBypassGroup.outputs[0].bands[30].gain = 500;
    answerWith(path);
    QSignalSpy named(button.get(), &PresetFileBtn::updateEffName);
    if (single)
        button->OnOpenSiglePreset();
    else
        button->OnOpenAllPreset();

    QVERIFY(messages.isEmpty());
    QCOMPARE(liveGroup.outputs[2].gain, uint16_t(123));
    // The set brings its own speaker types: the output configuration is unlocked and unlinked before the refresh.
    QCOMPARE(host.calls.mid(host.calls.size() - 2), (QStringList{"unlinkAll()", "refreshAll(false)"}));
    QCOMPARE(host.count("refreshAll"), 1);
    // The two requests exclude each other: a single file asks for the outputs to be sent, a
    // whole-unit file for everything. A single file loaded without a unit changes memory only and
    // requests nothing.
    QCOMPARE(sendOutputsRequest, single && connected);
    QCOMPARE(sendWholeFileRequest, !single);
    // Raised for the load and left for the change detector to clear when it starts the bulk sequence.
    QCOMPARE(bulkRequest, connected || !single);
    QCOMPARE(host.count("suppressStatusUpdates(800)"), single ? 0 : 1);
    // With a unit the scene is named after the file, "abc". Without one it keeps the name stored
    // inside the file.
    QCOMPARE(sceneName(), connected ? QStringLiteral("abc") : QStringLiteral("Stored"));
    QCOMPARE(named.count(), connected ? 1 : 0);
    QCOMPARE(nameChanged, connected);
    QCOMPARE(int(sysData.currentPreset), connected ? 0 : 4);
    // Both copies move to 0 together, so the new preset number leaves no difference between them.
    QCOMPARE(int(sentSysData.currentPreset), connected ? 0 : 4);
    // 600 is the flat gain, so both kept sets have lost the 700 and 500 put in above.
    QCOMPARE(int(eqBypassGroup.outputs[5].bands[3].gain), 600);
    QCOMPARE(int(bandBypassGroup.outputs[0].bands[30].gain), 600);
}

void TestPresetFileBtn::loadCorruptFile_data()
{
    QTest::addColumn<bool>("single");
    QTest::addColumn<QString>("message");
    QTest::newRow("single") << true << "场景文件错误！ 3 7 2200";
    QTest::newRow("whole unit") << false << "加载整机场景错误！ 3 7 2200";
}

void TestPresetFileBtn::loadCorruptFile()
{
    QFETCH(bool, single);
    QFETCH(QString, message);
    commEnabled = true;
    liveGroup.outputs[1].gain = 55;
    // A successful load resets this gain to 600, as loadValidFile() checks. A failed one has to
    // leave it at 700, since the set it belongs to is still the live one.
    eqBypassGroup.outputs[5].bands[3].gain = 700;
    const GroupData before = liveGroup;
    answerWith(writeCorruptFile("broken"));
    if (single)
        button->OnOpenSiglePreset();
    else
        button->OnOpenAllPreset();
    QCOMPARE(messages, QStringList{message});
    QVERIFY(!bulkRequest);
    QVERIFY(!sendOutputsRequest);
    QVERIFY(!sendWholeFileRequest);
    QVERIFY(!nameChanged);
    // The output links and the display belong to the set still in use, so neither may be touched
    // when the file is refused.
    QCOMPARE(host.count("unlinkAll"), 0);
    QCOMPARE(host.count("refreshAll"), 0);
    QVERIFY(std::memcmp(&before, &liveGroup, sizeof before) == 0);
    QCOMPARE(int(eqBypassGroup.outputs[5].bands[3].gain), 700);
}

void TestPresetFileBtn::cancelChangesNothing_data()
{
    QTest::addColumn<int>("position");
    for (int i = 0; i < 4; ++i)
        QTest::newRow(qPrintable(QString::number(i))) << i;
}

// With no answer queued the chooser returns an empty path, which is how a cancelled dialog looks
// to the button.
void TestPresetFileBtn::cancelChangesNothing()
{
    QFETCH(int, position);
    commEnabled = true;
    // Without this the whole-unit entries at positions 2 and 3 might be disabled, and triggering
    // them would open no dialog.
    button->setFileActionsEnabled(true);
    const GroupData before = liveGroup;
    button->findChild<QMenu *>()->actions().value(position)->trigger();
    QCOMPARE(dialogs.size(), 1);
    QVERIFY(messages.isEmpty());
    QVERIFY(!bulkRequest && !sendOutputsRequest && !sendWholeFileRequest && !readAllPresetsRequest && !nameChanged);
    QVERIFY(host.calls.isEmpty());
    QVERIFY(button->pendingAllPresetFile().isEmpty());
    QVERIFY(std::memcmp(&before, &liveGroup, sizeof before) == 0);
    QVERIFY(QDir(dir->path()).entryList(QDir::Files).isEmpty());
    // The folder is remembered only for a chosen file, so a cancel must not create the setting.
    QVERIFY(!QSettings(settingsOrganisation, settingKeys[0]).contains(settingKeys[5]));
}

void TestPresetFileBtn::singleSave_data()
{
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("name");
    QTest::newRow("connected") << true << true << "保存场景成功！ 2 7 2200"
                               << "saved";
    QTest::newRow("no unit") << false << true << "保存场景成功！ 2 7 2200"
                             << "Mine";
    QTest::newRow("unwritable") << true << false << "另存为电脑上场景保存错误！ 3 7 2200"
                                << "Mine";
}

// The scene takes the file's name only when a unit is connected and the file was written: "saved"
// in the first row, "Mine" in the other two.
void TestPresetFileBtn::singleSave()
{
    QFETCH(bool, connected);
    QFETCH(bool, writable);
    QFETCH(QString, message);
    QFETCH(QString, name);
    commEnabled = connected;
    textToField(liveGroup.name, 14, QStringLiteral("Mine"));
    // The subfolder "missing" is never created, so opening a file in it for writing fails.
    const QString folder = writable ? dir->path() : filePath("missing");
    answerWith(folder + QStringLiteral("/saved.jssh"));
    button->OnSaveSiglePreset();
    QCOMPARE(messages, QStringList{message});
    QCOMPARE(QFile::exists(folder + QStringLiteral("/saved.jssh")), writable);
    QCOMPARE(sceneName(), name);
    // The folder is stored before the file is written, whatever the outcome.
    QCOMPARE(QSettings(settingsOrganisation, settingKeys[0]).value(settingKeys[5]).toString(), folder);
    // Existence alone would not show that the content is complete, so the file is read back as a
    // single scene.
    if (writable) {
        ShareFile reader;
        QVERIFY(reader.loadFile(folder + QStringLiteral("/saved.jssh"), true));
    }
}

void TestPresetFileBtn::wholeUnitSaveWaitsForReadOut()
{
    commEnabled = true;
    // A mark in one stored preset, used below to tell whether the file holds the presets and not
    // just the live scene.
    userPreset(3)->outputs[0].gain = 99;
    const QString path = filePath("unit.jsah");
    answerWith(path);
    button->OnSaveAllPreset();
    // Choosing the path only raises the read-out request. No file and no message may appear until
    // the presets have been read from the unit.
    QVERIFY(readAllPresetsRequest);
    QVERIFY(!QFile::exists(path));
    QVERIFY(messages.isEmpty());

    // Called by hand in place of the end of the read-out; this is the step that writes the file
    // and names the scene.
    button->SaveAllPresetFile();
    QCOMPARE(messages, QStringList{"保存整机场景成功！ 2 7 2200"});
    QCOMPARE(sceneName(), QStringLiteral("unit"));
    // Cleared before the reload, so the 99 found afterwards can only come from the file.
    userPreset(3)->outputs[0].gain = 0;
    QVERIFY(ShareFile().loadFile(path, false));
    QCOMPARE(userPreset(3)->outputs[0].gain, uint16_t(99));

    // A later read-out without a new request writes nothing.
    QVERIFY(QFile::remove(path));
    button->SaveAllPresetFile();
    QVERIFY(!QFile::exists(path));
    QCOMPARE(messages.size(), 1);
}

void TestPresetFileBtn::wholeUnitSaveAbandonedWhenLinkDrops()
{
    commEnabled = true;
    const QString path = filePath("unit.jsah");
    answerWith(path);
    button->OnSaveAllPreset();
    commEnabled = false;
    // True says that a save was waiting and has been dropped; the second call below finds none and
    // returns false. Dropping also withdraws the read-out request, which a later connection would
    // otherwise carry out.
    QVERIFY(button->dropPendingSave());
    QVERIFY(button->pendingAllPresetFile().isEmpty());
    QVERIFY(!readAllPresetsRequest);
    QVERIFY(!button->dropPendingSave());

    // The read-out of a later connection does not write the abandoned file.
    commEnabled = true;
    button->SaveAllPresetFile();
    QVERIFY(!QFile::exists(path));
    QVERIFY(messages.isEmpty());
}

void TestPresetFileBtn::wholeUnitFileChosenAfterTheLinkWent_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("message");
    QTest::newRow("load") << false << "未连接设备！ 2 7 2200";
    QTest::newRow("save") << true << "未连接设备！ 2 7 2200";
}

// The unit went while the dialog was open: nothing is loaded or asked of a later connection.
void TestPresetFileBtn::wholeUnitFileChosenAfterTheLinkWent()
{
    QFETCH(bool, save);
    QFETCH(QString, message);
    commEnabled = true;
    button->setFileActionsEnabled(true);
    const QString path = save ? filePath("unit.jsah") : writeValidFile("unit.jsah", false);
    // Changed after the file was written, so a load that went through in spite of the lost link
    // would show up in the byte comparison below.
    liveGroup.outputs[2].gain = 7;
    userPreset(3)->outputs[0].gain = 99;
    const QByteArray before = bytesOf(liveGroup) + bytesOf(userPresets);
    answerWith(path);
    // Runs inside the chooser hook before the path is returned: the link is up when the slot
    // starts and down when the path arrives. Only a check made after the dialog can notice this.
    whileDialogOpen = [] { commEnabled = false; };
    if (save)
        button->OnSaveAllPreset();
    else
        button->OnOpenAllPreset();
    QCOMPARE(messages, QStringList{message});
    QVERIFY(!bulkRequest && !sendWholeFileRequest && !readAllPresetsRequest && !nameChanged);
    QVERIFY(button->pendingAllPresetFile().isEmpty());
    QVERIFY(host.calls.isEmpty());
    QCOMPARE(bytesOf(liveGroup) + bytesOf(userPresets), before);

    // A new connection and its read-out must find no path left from the refused choice.
    commEnabled = true;
    button->SaveAllPresetFile();
    // In the load row the file exists because the test wrote it; in the save row it must never
    // have been created.
    QCOMPARE(QFile::exists(path), !save);
    QCOMPARE(messages.size(), 1);
}

void TestPresetFileBtn::failedLoadKeepsThePendingSendOfTheLoadBefore_data()
{
    QTest::addColumn<bool>("wholeUnit");
    QTest::addColumn<bool>("detectorRuns");
    QTest::newRow("single file, message gone at once") << false << false;
    QTest::newRow("whole unit, message gone at once") << true << false;
    QTest::newRow("single file, detector runs under the message") << false << true;
    QTest::newRow("whole unit, detector runs under the message") << true << true;
}

// Two loads before the change detector ran, the second one failing: the first one's send is neither taken
// away nor, once the detector has started it under the message, left behind as a bulk job with nothing to send.
void TestPresetFileBtn::failedLoadKeepsThePendingSendOfTheLoadBefore()
{
    QFETCH(bool, wholeUnit);
    QFETCH(bool, detectorRuns);
    commEnabled = true;
    // The first load is good and leaves its bulk send pending, as no detector has run yet.
    answerWith(writeValidFile("first.jssh", true));
    button->OnOpenSiglePreset();
    QVERIFY(bulkRequest && sendOutputsRequest);

    BufDataProce detector;
    QSignalSpy sends(&detector, &BufDataProce::sendPresetFile);
    // Replaces the recording hook of init(), so messages are not collected in this test. Running
    // the detector here imitates its run while the error message of the second load is still up.
    // cleanup() restores the hook that was there before init().
    setMsgBoxHook([&](const QString &, int, int, int) {
        if (detectorRuns)
            detector.detectChanges();
        return 0;
    });
    answerWith(writeCorruptFile("broken"));
    if (wholeUnit)
        button->OnOpenAllPreset();
    else
        button->OnOpenSiglePreset();
    // If the detector ran, it emitted the first load's send once and cleared bulkRequest; the
    // failed load must not raise it again. If it did not run, bulkRequest must still be set.
    // sendOutputsRequest stays set either way.
    QCOMPARE(sends.count(), detectorRuns ? 1 : 0);
    QCOMPARE(bulkRequest, !detectorRuns);
    QVERIFY(sendOutputsRequest);
    QVERIFY(!sendWholeFileRequest);
}

// A file that cannot be written is reported, and the set does not take the file's name.
void TestPresetFileBtn::failedWholeUnitSaveSaysSo()
{
    commEnabled = true;
    textToField(liveGroup.name, 14, QStringLiteral("Mine"));
    // The folder does not exist, so the error appears only when SaveAllPresetFile() tries to
    // write, not when the path is chosen.
    const QString path = filePath("missing") + QStringLiteral("/unit.jsah");
    answerWith(path);
    button->OnSaveAllPreset();
    button->SaveAllPresetFile();
    QCOMPARE(messages, QStringList{"保存整机场景错误！ 3 7 2200"});
    QVERIFY(!QFile::exists(path));
    QCOMPARE(sceneName(), QStringLiteral("Mine"));
}

void TestPresetFileBtn::wholeUnitEntriesFollowLink()
{
    const QList<QAction *> actions = button->findChild<QMenu *>()->actions();
    button->setFileActionsEnabled(false);
    // Positions 0 and 1 are the single-scene entries, which work on memory and files alone and
    // stay usable without a unit. Positions 2 and 3 are the whole-unit ones.
    QVERIFY(actions[0]->isEnabled() && actions[1]->isEnabled());
    QVERIFY(!actions[2]->isEnabled() && !actions[3]->isEnabled());
    QVERIFY(messages.isEmpty());
    button->setFileActionsEnabled(true);
    QVERIFY(actions[2]->isEnabled() && actions[3]->isEnabled());
}

void TestPresetFileBtn::storedFolder()
{
    // Stored before the new button is built, so that the button starts with it.
    QSettings(settingsOrganisation, settingKeys[0]).setValue(settingKeys[5], dir->path());
    button = std::make_unique<PresetFileBtn>();
    QCOMPARE(button->presetFolderPath(), dir->path());

    // A load does not move the folder, even from elsewhere.
    QTemporaryDir other;
    const QString loaded = other.filePath("x.jssh");
    QVERIFY(ShareFile().saveFile(loaded, true));
    answerWith(loaded);
    button->OnOpenSiglePreset();
    // The second dialog is cancelled; it is opened only to see which folder it starts in after a
    // load from elsewhere.
    answerWith(QString());
    button->OnOpenSiglePreset();
    QCOMPARE(dialogs.last().folder, dir->path());

    // A folder removed meanwhile: the dialog opens at the root; the next save stores the new folder.
    QVERIFY(QDir(dir->path()).removeRecursively());
    answerWith(other.filePath("y.jssh"));
    button->OnSaveSiglePreset();
    QCOMPARE(dialogs.last().folder, QStringLiteral("/"));
    QCOMPARE(QSettings(settingsOrganisation, settingKeys[0]).value(settingKeys[5]).toString(), other.path());
    // Another cancelled dialog, this time of the whole-unit kind, shows that the entries share one
    // remembered folder.
    answerWith(QString());
    button->OnOpenAllPreset();
    QCOMPARE(dialogs.last().folder, other.path());
}

void TestPresetFileBtn::nameFromFile_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("wholeUnit");
    QTest::addColumn<QString>("name");
    // Five characters are cut from the end, the length of ".jssh", without looking at what they
    // are. So "abcdefgh" also becomes "abc", and "ab" leaves an empty name.
    QTest::newRow("extension") << "abc.jssh" << false << "abc";
    QTest::newRow("whole unit") << "abc.jsah" << true << "abc";
    QTest::newRow("typed without extension") << "abcdefgh" << false << "abc";
    QTest::newRow("shorter than an extension") << "ab" << false << "";
    // The 14-byte name keeps its last byte for the terminator, so 13 of the 17 letters remain.
    QTest::newRow("clipped to 13 bytes") << "abcdefghijklmnopq.jssh" << false << "abcdefghijklm";
    // The characters take two bytes each here: six make 12 bytes, and the seventh would need bytes
    // 13 and 14, so it is dropped whole instead of being cut in half.
    QTest::newRow("no half character") << "前左高频前左高频.jssh" << false << "前左高频前左";
}

void TestPresetFileBtn::nameFromFile()
{
    QFETCH(QString, fileName);
    QFETCH(bool, wholeUnit);
    QFETCH(QString, name);
    commEnabled = true;
    // The filler makes untouched bytes recognisable: byte 13 has to become the terminator, while
    // bytes 14 and 15 must still hold 0x55.
    std::memset(liveGroup.name, 0x55, sizeof liveGroup.name);
    sysData.currentPreset = sentSysData.currentPreset = 2;
    button->setSceneName(QStringLiteral("/some/folder/") + fileName, wholeUnit);
    QCOMPARE(sceneName(), name);
    QCOMPARE(int(liveGroup.name[13]), 0);
    QCOMPARE(int(liveGroup.name[14]), 0x55);
    QCOMPARE(int(liveGroup.name[15]), 0x55);
    QCOMPARE(int(sysData.currentPreset), 0);
    QCOMPARE(int(sentSysData.currentPreset), 0);
    QVERIFY(nameChanged);
}

void TestPresetFileBtn::shortcuts_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("title");
    QTest::newRow("Ctrl+O") << int(Qt::Key_O) << "打开电脑上的场景文件";
    QTest::newRow("Ctrl+S") << int(Qt::Key_S) << "另存为电脑上的场景文件";
}

void TestPresetFileBtn::shortcuts()
{
    QFETCH(int, key);
    QFETCH(QString, title);
    QWidget window;
    // The shortcuts work through the window the button sits in, and Qt delivers them only in the
    // active window, hence the showing and waiting before the key press.
    button->setParent(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key(key), Qt::ControlModifier);
    // The window would delete its children when it goes out of scope, and the button is owned by
    // the unique_ptr. It is taken out before the comparisons, since a failing one returns at once.
    button->setParent(nullptr);
    QCOMPARE(dialogs.size(), 1);
    QCOMPARE(dialogs[0].title, title);
}

void TestPresetFileBtn::anEntryActsOnlyOnTheUnitTheMenuWasShownFor_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("title");
    QTest::addColumn<UnitChange>("change");
    QTest::addColumn<bool>("endRuns");
    const struct {
        const char *entry;
        QString title;
    } entries[] = {{"load set", "打开电脑上的场景文件"},
                   {"save set", "另存为电脑上的场景文件"},
                   {"load whole unit", "打开电脑上整机场景"},
                   {"save whole unit", "保存整机场景"}};
    // Each of the four entries is combined with each event of menuEvents, so a new event there
    // extends this test without a change here.
    for (int position = 0; position < 4; ++position) {
        for (const MenuEvent &event : menuEvents)
            QTest::addRow("%s, %s", entries[position].entry, event.name)
                << position << entries[position].title << event.change << event.endRuns;
    }
}

// The menu popped up by the button, the unit changes under it: the entry asks for its file only on the unit the
// menu was shown for.
void TestPresetFileBtn::anEntryActsOnlyOnTheUnitTheMenuWasShownFor()
{
    QFETCH(int, position);
    QFETCH(QString, title);
    QFETCH(UnitChange, change);
    QFETCH(bool, endRuns);
    const LinkedUnit linked;
    QAction *action = button->findChild<QMenu *>()->actions().value(position);
    QVERIFY(action);

    ModalAnswerer answerer;
    bool shown = false;
    // Queued before the menu opens, because the answer has to run while popupmenu() is still
    // showing it; the checks right after that call rely on this.
    answerer.answer([&](QWidget *menu) {
        shown = chooseWhileTheUnitChanges(qobject_cast<QMenu *>(menu), action, change, endRuns);
    });
    button->popupmenu();

    QCOMPARE(answerer.pending(), 0);
    // The menu is gone before the entry can be chosen only when the event is a change that also
    // ends the menu's run. After other changes it is still up, and the entry must then do nothing.
    QCOMPARE(shown, change == UnitChange::None || !endRuns);
    if (change != UnitChange::None) {
        QCOMPARE(dialogs.size(), 0);
        return;
    }
    // The unit stayed the same, so the entry opened its dialog once; with no path queued it counts
    // as cancelled and nothing is loaded or saved.
    QCOMPARE(dialogs.size(), 1);
    QCOMPARE(dialogs[0].title, title);
}

ZVD_TEST_MAIN(TestPresetFileBtn)
#include "tst_presetfilebtn.moc"
