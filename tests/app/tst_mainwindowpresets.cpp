/*
 * Works the preset dialog, the lock button and the options menu of a window linked to a simulated
 * unit, then compares the frames the unit received, the data it holds and what the PC keeps and
 * shows. init() builds window and unit anew for a test and cleanup() destroys them. Frames reach
 * the unit some time after a click, so its state is awaited with the QTRY macros, while modal
 * dialogs are answered by callbacks queued before the click that opens them. To check the traffic,
 * a test notes receivedCount(), acts, and compares the described frames from framesSince() with an
 * expected list.
 */
#include "delayoffdlg.h"
#include "linkedwindow.h"
#include "lockedunit.h"
#include "mcupreset_load_save_dlg.h"
#include "mcupresetdlg.h"
#include "modalanswerer.h"
#include "mypushbutton.h"
#include "numspin.h"
#include "optionsmenubtn.h"
#include "outeqcontrols.h"
#include "recordbytes.h"
#include "requestframe.h"
#include "testmain.h"
#include "wholepass.h"

#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QWheelEvent>
#include <cstring>

// The unit-wide commands of the main window against the simulated unit: stored presets recalled, saved and
// deleted, the unit lock, and the power-off delay's wheel steps.
class TestMainWindowPresets : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init() and cleanup() around each test function, and for data-driven ones
    // around each row, so rows do not see each other's presets.
    void init();
    void cleanup();

    void recall();
    void save();
    void saveWithTheLinkLostDuringTheName();
    void clickWithoutALink();
    void rightPressDeletes_data();
    void rightPressDeletes();
    void lockAndUnlock();
    void clearDataOfALockedUnit();
    void wheelStepsThePowerOffDelay_data();
    void wheelStepsThePowerOffDelay();

private:
    MCUPreset_Load_Save_Dlg *openPresetDialog(const char *panelButton);
    myPushButton *presetButton(int number) const;
    QList<RequestFrame> framesSince(int first) const;
    QList<int> checkedPresets() const;

    // Owns the window and the simulated unit; valid between init() and cleanup().
    std::unique_ptr<LinkedWindow> f;
    // Set by openPresetDialog() and not owned here. presetButton() and checkedPresets() use it
    // without asking, so a test has to open the dialog first.
    MCUPreset_Load_Save_Dlg *dialog = nullptr;
};

namespace
{
constexpr int writeCommand = 0xA1;
constexpr int readCommand = 0xA2;

// Pads a name with zeros to the 16 bytes of the name fields: "Rock" gets 12 of them. The memcpy
// calls in init() rely on the full length. A longer text is not cut, so it must have at most 16
// bytes.
QByteArray nameField(const char *text)
{
    QByteArray field(text);
    field.append(QByteArray(16 - field.size(), 0));
    return field;
}

// A frame in the compact form the expectations use: "w 9/0 p2" (write, block 9, item 0, preset 2).
QString describe(const RequestFrame &frame)
{
    // Every command other than a write shows as "r".
    return QStringLiteral("%1 %2/%3 p%4")
        .arg(frame.command == writeCommand ? QLatin1Char('w') : QLatin1Char('r'))
        .arg(frame.blockType)
        .arg(frame.item)
        .arg(frame.preset);
}

// Polls come between the other frames at times a test cannot foresee, so they have to go before
// the order of frames can be compared exactly.
bool isStatusPoll(const RequestFrame &frame)
{
    return frame.command == readCommand && frame.blockType == 9 && frame.item == 3;
}

// Finds the column by its band index, not by its place among the children, whose order says
// nothing about bands.
OutEQControls *column(VKR620 &window, int band)
{
    for (OutEQControls *c : window.findChildren<OutEQControls *>()) {
        if (c->bandIndex() == band)
            return c;
    }
    return nullptr;
}

// The value the user sees, not the one in liveGroup. The band must be one the window has a column
// for.
int shownGain(VKR620 &window, int band)
{
    return column(window, band)->findChild<NumSpin *>(QStringLiteral("QSpin_EQDB"))->value();
}

// The effect name shown once the current preset has been deleted.
const QString custom = QStringLiteral("当前音效：自定义");
} // namespace

// The unit holds factory values; preset 2 ("Rock") differs from them in output 0, preset 5 is "Jazz", and
// preset 2 is the current one.
void TestMainWindowPresets::init()
{
    // The unit is filled completely before it is added and connected, because the read-out takes
    // over what the unit holds at that moment.
    f = std::make_unique<LinkedWindow>();
    SimulatedProcessor &processor = f->unit->processor();
    // Both presets start as copies of the same set. Rock can be told apart by its gains in output
    // 0, 640 in band 5 and 450 overall; Jazz differs by name alone.
    GroupData rock = liveGroup;
    std::memcpy(rock.name, nameField("Rock").constData(), 16);
    rock.outputs[0].bands[5].gain = 640;
    rock.outputs[0].gain = 450;
    processor.setPreset(2, rock);
    GroupData jazz = liveGroup;
    std::memcpy(jazz.name, nameField("Jazz").constData(), 16);
    processor.setPreset(5, jazz);
    SysData system = processor.systemBlock();
    system.currentPreset = 2;
    processor.setSystemBlock(system);
    // The live set gets the name of Rock but not its outputs. Recalling preset 2 therefore visibly
    // changes band 5 to 640, although preset 2 was already current.
    GroupData live = processor.liveSet();
    std::memcpy(live.name, nameField("Rock").constData(), 16);
    processor.setLiveSet(live);
    processor.setStatusFromSystem(true);
    f->addUnit();
    QVERIFY(f->connectAndReadOut());
    // The name on the screen shows that the read-out has been taken over before a test begins.
    QCOMPARE(f->effectName(), QStringLiteral("当前音效：Rock"));
    dialog = nullptr;
}

void TestMainWindowPresets::cleanup()
{
    // Without this the next init() would build its new window while the old one still existed,
    // since make_unique finishes before the old object is released. Both would work on the same
    // globals.
    f.reset();
}

// The button of the panel decides the mode: QB_Read_MCUPreset opens the dialog for recalling,
// QB_Write_MCUPreset for saving. The click returns with the dialog still open, so the test can go
// on to press its buttons.
MCUPreset_Load_Save_Dlg *TestMainWindowPresets::openPresetDialog(const char *panelButton)
{
    auto *panel = f->window->findChild<MCUPresetDlg *>();
    panel->findChild<QPushButton *>(QLatin1String(panelButton))->click();
    dialog = panel->presetDialog();
    return dialog;
}

myPushButton *TestMainWindowPresets::presetButton(int number) const
{
    return dialog->findChild<myPushButton *>(QStringLiteral("QB_UserID%1").arg(number));
}

// Returns a list and not a single number, so that two buttons checked at once, or none, fail the
// comparison too.
QList<int> TestMainWindowPresets::checkedPresets() const
{
    QList<int> numbers;
    for (int n = 1; n <= 6; ++n) {
        if (presetButton(n)->isCheckedLook())
            numbers << n;
    }
    return numbers;
}

// Every frame the unit received from the given one on, status polls left out.
QList<RequestFrame> TestMainWindowPresets::framesSince(int first) const
{
    QList<RequestFrame> frames;
    const QList<QByteArray> received = f->unit->processor().receivedFrames();
    // The start is a count taken before the action: after 40 received frames it is 40, the index
    // of the next one.
    for (int i = first; i < received.size(); ++i) {
        const RequestFrame frame = decodeRequest(received[i]);
        if (!isStatusPoll(frame))
            frames << frame;
    }
    return frames;
}

// The unit is muted around the eight reads of the preset, the live set takes its name, and the screen shows it.
void TestMainWindowPresets::recall()
{
    // Taken before the dialog opens, so a frame sent by merely opening it would show up in the
    // comparison.
    const int first = f->unit->processor().receivedCount();
    const GroupData rock = f->unit->processor().preset(2);
    openPresetDialog("QB_Read_MCUPreset");
    QCOMPARE(dialog->mode(), int(MCUPreset_Load_Save_Dlg::RecallMode));
    QCOMPARE(checkedPresets(), QList<int>{2});
    sysData.currentPreset = 0; // edited meanwhile: the recall makes preset 5 current again
    // Locked on purpose, so that the recall has a lock to remove.
    f->window->setLocked(true);
    presetButton(5)->click();
    // The checked look moves with the click itself; the unit's answer is awaited after it.
    QCOMPARE(checkedPresets(), QList<int>{5});
    QTRY_COMPARE_WITH_TIMEOUT(f->unit->processor().systemBlock().currentPreset, uint8_t(5), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(f->effectName(), QStringLiteral("当前音效：Jazz"), 5000);
    // The recalled set brings its own speaker types.
    QVERIFY(!f->window->findChild<myPushButton *>(QStringLiteral("QBtn_CHLock"))->isCheckedLook());

    const QList<RequestFrame> frames = framesSince(first);
    QStringList described;
    for (const RequestFrame &frame : frames)
        described << describe(frame);
    // Gives the positions used below: frame 0 mutes, frames 1 to 8 read the outputs, frame 9
    // writes the name, frame 10 turns the sound on. Both sound frames read "w 9/5 p0", so their
    // payloads have to tell them apart.
    QStringList expected{QStringLiteral("w 9/5 p0")};
    for (int c = 0; c < 8; ++c)
        expected << QStringLiteral("r 4/%1 p5").arg(c);
    expected << QStringLiteral("w 9/0 p0") << QStringLiteral("w 9/5 p0");
    QCOMPARE(described.mid(0, expected.size()), expected);
    QCOMPARE(int(uint8_t(frames.at(0).payload.at(6))), 0); // sound off
    QCOMPARE(frames.at(9).payload, nameField("Jazz"));
    QCOMPARE(int(uint8_t(frames.at(10).payload.at(6))), 1); // sound on again
    // Searched for anywhere in the list, because its place after the fixed beginning is left open.
    QVERIFY(described.contains(QStringLiteral("w 9/52 p0")));

    // The outputs must agree in three places: the stored preset, the unit's live set and the PC's
    // liveGroup.
    const GroupData unitLive = f->unit->processor().liveSet();
    QCOMPARE(bytesOf(unitLive.outputs), bytesOf(f->unit->processor().preset(5).outputs));
    QCOMPARE(bytesOf(liveGroup.outputs), bytesOf(unitLive.outputs));
    QCOMPARE(bytesOf(unitLive.name), nameField("Jazz"));
    QCOMPARE(f->unit->processor().systemBlock().soundOn, uint8_t(1));

    // Back to preset 2: its EQ shows on the screen.
    presetButton(2)->click();
    // Waits for the screen first: the final comparison of liveGroup makes sense only when the
    // eight reads have been taken over.
    QTRY_COMPARE_WITH_TIMEOUT(shownGain(*f->window, 5), 640, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(f->effectName(), QStringLiteral("当前音效：Rock"), 5000);
    QCOMPARE(bytesOf(liveGroup.outputs), bytesOf(rock.outputs));
}

// The preset takes the name and what the unit last received; the unit stores it under its number.
void TestMainWindowPresets::save()
{
    const int first = f->unit->processor().receivedCount();
    openPresetDialog("QB_Write_MCUPreset");
    QCOMPARE(dialog->mode(), int(MCUPreset_Load_Save_Dlg::SaveMode));
    ModalAnswerer answerer;
    QString prefilled;
    // Runs inside the click on the preset button, while the name dialog is open. The text is read
    // before it is replaced, to check that the dialog offers the stored name.
    answerer.answer([&prefilled](QWidget *modal) {
        auto *edit = modal->findChild<QLineEdit *>(QStringLiteral("QEdit_Name"));
        prefilled = edit->text();
        // The blanks around the name must be gone everywhere afterwards: the unit, the PC and the
        // screen all get "Live 1".
        edit->setText(QStringLiteral(" Live 1 "));
        ModalAnswerer::click(QStringLiteral("QB_next"))(modal);
    });
    presetButton(5)->click();
    QCOMPARE(prefilled, QStringLiteral("Jazz"));
    QCOMPARE(checkedPresets(), QList<int>{5});
    QTRY_COMPARE_WITH_TIMEOUT(f->unit->processor().systemBlock().currentPreset, uint8_t(5), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(f->effectName(), QStringLiteral("当前音效：Live 1"), 5000);

    const QList<RequestFrame> frames = framesSince(first);
    QStringList described;
    for (const RequestFrame &frame : frames)
        described << describe(frame);
    // The name goes first into preset 5 and then into the live set (preset 0); the eight output
    // blocks follow, addressed to preset 5.
    QStringList expected{QStringLiteral("w 9/0 p5"), QStringLiteral("w 9/0 p0")};
    for (int c = 0; c < 8; ++c)
        expected << QStringLiteral("w 4/%1 p5").arg(c);
    QCOMPARE(described.mid(0, expected.size()), expected);
    QVERIFY(!described.contains(QStringLiteral("w 9/5 p0"))); // no mute markers around a save

    const GroupData stored = f->unit->processor().preset(5);
    QCOMPARE(bytesOf(stored.name), nameField("Live 1"));
    QCOMPARE(bytesOf(stored.outputs), bytesOf(sentGroup.outputs));
    QCOMPARE(bytesOf(f->unit->processor().liveSet().name), nameField("Live 1"));
    // The PC keeps its own copy of the presets, which has to follow the save without a new
    // read-out.
    QCOMPARE(bytesOf(userPreset(5)->name), nameField("Live 1"));
    QCOMPARE(bytesOf(userPreset(5)->music), bytesOf(sentGroup.music));
}

// The PC must not claim a preset the unit never got: nothing is stored, renamed or marked.
void TestMainWindowPresets::saveWithTheLinkLostDuringTheName()
{
    openPresetDialog("QB_Write_MCUPreset");
    const GroupData before = *userPreset(4);
    const QByteArray liveName = bytesOf(liveGroup.name);
    ModalAnswerer answerer;
    bool lost = false;
    // The unit vanishes while the name is being typed. The wait lets events run inside the dialog
    // until commEnabled is false, so that the name is confirmed only after the loss has been
    // noticed.
    answerer.answer([this, &lost](QWidget *modal) {
        f->unit->removeDevice(LinkedWindow::unitPath);
        lost = QTest::qWaitFor([] { return !commEnabled; }, 5000);
        modal->findChild<QLineEdit *>(QStringLiteral("QEdit_Name"))->setText(QStringLiteral("Lost"));
        ModalAnswerer::click(QStringLiteral("QB_next"))(modal);
    });
    presetButton(4)->click();
    // If the loss had not been noticed in time, the checks below would test an ordinary save.
    QVERIFY(lost);
    QVERIFY(f->messageTexts().contains(QStringLiteral("未连接设备！")));
    QCOMPARE(bytesOf(*userPreset(4)), bytesOf(before));
    QCOMPARE(bytesOf(liveGroup.name), liveName);
    // Still the state from init(): preset 2 is current, no preset is selected and no request is
    // left waiting.
    QCOMPARE(int(sysData.currentPreset), 2);
    QCOMPARE(selectedPreset, 0);
    QVERIFY(!bulkRequest && !savePresetRequest);
    QCOMPARE(checkedPresets(), QList<int>{2});
}

void TestMainWindowPresets::clickWithoutALink()
{
    // Calls the slot directly to end the link, then drops the messages this may cause, so that the
    // count below belongs to the click.
    f->window->SLOT_USB_UnLink(false);
    f->messages.clear();
    openPresetDialog("QB_Read_MCUPreset");
    const GroupData live = liveGroup;
    presetButton(5)->click();
    QCOMPARE(f->messageTexts(), QStringList{QStringLiteral("未连接设备！")});
    QCOMPARE(f->messages.first().timeoutMs, 2200);
    QCOMPARE(bytesOf(liveGroup), bytesOf(live));
    QVERIFY(!bulkRequest && !recallPresetRequest);
    // Opened without a link, the buttons carry no names.
    openPresetDialog("QB_Write_MCUPreset");
    // A save click without a link also stops at the message, the second in total, before a name is
    // asked for.
    presetButton(2)->click();
    QCOMPARE(f->messages.size(), 2);
}

void TestMainWindowPresets::rightPressDeletes_data()
{
    QTest::addColumn<int>("pressed"); // 0: the dialog's background, no button pressed before
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QString>("effectName");

    // Deleting a preset that is not current still writes the live name and the current-preset
    // item. Their content stays "Rock" and 2, as the end of the test checks.
    const QStringList deleted5{"w 9/0 p5", "w 9/0 p0", "w 9/52 p0"};
    QTest::newRow("current preset, confirmed")
        << 2 << true << QStringList{"w 9/0 p2", "w 9/0 p0", "w 9/52 p0"} << custom;
    QTest::newRow("other preset, confirmed") << 5 << true << deleted5 << "当前音效：Rock";
    QTest::newRow("declined") << 5 << false << QStringList() << "当前音效：Rock";
    QTest::newRow("no button had the focus") << 0 << true << QStringList() << "当前音效：Rock";
}

// A right press gives the pressed button the focus, then reaches the dialog, which asks about that preset.
void TestMainWindowPresets::rightPressDeletes()
{
    QFETCH(int, pressed);
    QFETCH(bool, confirm);
    QFETCH(QStringList, sent);
    QFETCH(QString, effectName);

    openPresetDialog("QB_Read_MCUPreset");
    // A widget gets the keyboard focus only in the active window, and the focus decides which
    // preset the dialog asks about.
    QApplication::setActiveWindow(dialog);
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    // The background row has no preset of its own. It reads preset 1 merely to have a valid number
    // and returns before the value is used.
    const GroupData presetBefore = f->unit->processor().preset(qMax(pressed, 1));
    f->onMessage = [confirm](const QString &) { return confirm ? 1 : 0; };
    f->messages.clear();
    const int first = f->unit->processor().receivedCount();
    QWidget *target = pressed ? static_cast<QWidget *>(presetButton(pressed)) : dialog;
    const QPoint at = pressed ? target->rect().center() : QPoint(20, 40);
    QTest::mousePress(target, Qt::RightButton, Qt::NoModifier, at);
    QTest::mouseRelease(target, Qt::RightButton, Qt::NoModifier, at);

    // No preset button has the focus, so there is no preset to ask about and the press must pass
    // without a message.
    if (pressed == 0) {
        QVERIFY(f->messages.isEmpty());
        return;
    }
    QCOMPARE(f->messages.size(), 1);
    QCOMPARE(f->messages.first().text, QStringLiteral("是否删除第%1组预置音效？").arg(pressed));
    QCOMPARE(f->messages.first().icon, int(MsgIconWarning));
    QCOMPARE(f->messages.first().buttons, int(MsgButtonsYesNo));
    QCOMPARE(f->messages.first().timeoutMs, 0);
    QTRY_COMPARE_WITH_TIMEOUT(f->effectName(), effectName, 3000);
    // When preset 5 is deleted the effect name is "Rock" before and after, so the wait above ends
    // at once. The number of frames is what shows that the delete has gone out.
    if (!sent.isEmpty())
        QTRY_VERIFY_WITH_TIMEOUT(framesSince(first).size() >= sent.size(), 3000);
    // A pass of the link begun now takes whatever the delete left waiting.
    QVERIFY(waitForWholePass(*f->window->communication()));
    QStringList described;
    for (const RequestFrame &frame : framesSince(first))
        described << describe(frame);
    QCOMPARE(described.mid(0, sent.size()), sent);
    // The detector may write the emptied current-preset item once more; nothing else follows.
    for (const QString &later : described.mid(sent.size()))
        QCOMPARE(later, QStringLiteral("w 9/52 p0"));
    // The checked look marks the current preset: none once the current one is deleted, as the effect name says.
    QCOMPARE(checkedPresets(), pressed == 2 && confirm ? QList<int>() : QList<int>{2});

    const GroupData presetAfter = f->unit->processor().preset(pressed);
    if (!confirm) {
        QCOMPARE(bytesOf(presetAfter), bytesOf(presetBefore));
        return;
    }
    // Deleting empties the name, on the unit and in the PC's copy; the stored outputs stay as they
    // were.
    QCOMPARE(bytesOf(presetAfter.name), QByteArray(16, 0));
    QCOMPARE(bytesOf(presetAfter.outputs), bytesOf(presetBefore.outputs));
    QCOMPARE(bytesOf(userPreset(pressed)->name), QByteArray(16, 0));
    // Deleting the current preset also sets the unit's current number to 0 and empties its live
    // name. For preset 5 both stay, 2 and "Rock".
    const bool current = pressed == 2;
    QCOMPARE(int(f->unit->processor().systemBlock().currentPreset), current ? 0 : 2);
    QCOMPARE(bytesOf(f->unit->processor().liveSet().name), current ? QByteArray(16, 0) : nameField("Rock"));
}

// The lock goes to the unit in the outputs' closing blocks; while locked the editors show factory values.
void TestMainWindowPresets::lockAndUnlock()
{
    // A value that differs from the factory one, so the screen shows whether the real set or the
    // factory set is displayed. It must be hidden by the lock and come back after it.
    liveGroup.outputs[0].bands[3].gain = 630;
    f->window->refreshAll(false);
    QCOMPARE(shownGain(*f->window, 3), 630);
    auto *lockButton = f->window->findChild<QPushButton *>(QStringLiteral("QBtn_Encry"));
    auto *overlay = f->window->findChild<QLabel *>(QStringLiteral("LabelEncryDlg"));

    ModalAnswerer answerer;
    answerer.answer([](QWidget *modal) {
        // Typed key by key, so the text passes through the edit's own input handling as a user's
        // would, which setText() would bypass.
        QTest::keyClicks(modal->findChild<QLineEdit *>(QStringLiteral("QEdit_Encry")), QStringLiteral("Abc123"));
        ModalAnswerer::click(QStringLiteral("QB_next"))(modal);
    });
    lockButton->click();
    QVERIFY(unitLocked);
    QVERIFY(!overlay->isHidden());
    QCOMPARE(lockButton->text(), QStringLiteral("解密"));
    QCOMPARE(shownGain(*f->window, 3), int(defaultGroup.outputs[0].bands[3].gain));
    // Collects the first byte of the closing block from all eight outputs: "!" stands for locked,
    // a blank for unlocked. One string covers them all, so a single output left behind fails the
    // comparison.
    const auto unitMarks = [this] {
        QByteArray marks;
        for (const OutputData &output : f->unit->processor().liveSet().outputs)
            marks.append(char(output.lockBlock[0]));
        return marks;
    };
    QTRY_COMPARE_WITH_TIMEOUT(unitMarks(), QByteArray(8, '!'), 5000);
    // The password lies in the closing block from byte 2 on, behind the mark in byte 0.
    QCOMPARE(bytesOf(f->unit->processor().liveSet().outputs[0].lockBlock + 2, 6), QByteArray("Abc123"));

    bool wrongRefused = false;
    // Differs from the password by the case of one letter. The dialog must refuse it and stay
    // open, which lets the same callback try again.
    answerer.answer([this, &wrongRefused](QWidget *modal) {
        auto *edit = modal->findChild<QLineEdit *>(QStringLiteral("QEdit_Encry"));
        QTest::keyClicks(edit, QStringLiteral("abc123"));
        modal->findChild<QPushButton *>(QStringLiteral("QB_next"))->click();
        wrongRefused = modal->isVisible() && f->messageTexts().contains(QStringLiteral("密码错误!"));
        // keyClicks() adds to the text that is there, so the refused password has to be removed
        // first.
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("Abc123"));
        ModalAnswerer::click(QStringLiteral("QB_next"))(modal);
    });
    lockButton->click();
    QVERIFY(wrongRefused);
    QVERIFY(!unitLocked);
    QVERIFY(overlay->isHidden());
    QCOMPARE(lockButton->text(), QStringLiteral("加密"));
    // The 630 from the beginning is back: the factory values were shown while locked but did not
    // replace the set.
    QCOMPARE(shownGain(*f->window, 3), 630);
    QTRY_COMPARE_WITH_TIMEOUT(unitMarks(), QByteArray(8, ' '), 5000);

    // Closed without an answer: no refresh, nothing changes.
    answerer.answer(ModalAnswerer::click(QStringLiteral("QB_CloseDlg")));
    lockButton->click();
    QVERIFY(!unitLocked);
    QCOMPARE(lockButton->text(), QStringLiteral("加密"));
}

// A unit locked with a password nobody knows: clearing sends factory outputs whole, muted meanwhile.
void TestMainWindowPresets::clearDataOfALockedUnit()
{
    // The link is ended first, so that the locked set is in the unit before the next read-out
    // finds it.
    f->window->SLOT_USB_UnLink(false);
    GroupData locked = lockedSet(f->unit->processor().liveSet(), "\xb0\xa1zz99");
    // A gain of 300 in all outputs makes the unit differ from the factory outputs, so the final
    // comparison cannot be met before the clearing has arrived.
    for (OutputData &output : locked.outputs)
        output.gain = 300;
    f->unit->processor().setLiveSet(locked);
    f->messages.clear();
    QVERIFY(f->connectAndReadOut());
    QVERIFY(unitLocked);
    const int first = f->unit->processor().receivedCount();

    ModalAnswerer answerer;
    QString skipText;
    answerer.answer([&skipText](QWidget *modal) {
        // The text is read before the click closes the dialog. It shows that the button which
        // clears the data is labelled as such.
        skipText = modal->findChild<QPushButton *>(QStringLiteral("QB_skip"))->text();
        ModalAnswerer::click(QStringLiteral("QB_skip"))(modal);
    });
    f->window->findChild<QPushButton *>(QStringLiteral("QBtn_Encry"))->click();
    QCOMPARE(skipText, QStringLiteral("清空数据"));
    QVERIFY(f->messages.isEmpty());
    QVERIFY(!unitLocked);
    QVERIFY(f->window->findChild<QLabel *>(QStringLiteral("LabelEncryDlg"))->isHidden());
    QTRY_COMPARE_WITH_TIMEOUT(bytesOf(f->unit->processor().liveSet().outputs), bytesOf(defaultGroup.outputs), 5000);
    QStringList described;
    for (const RequestFrame &frame : framesSince(first))
        described << describe(frame);
    // The sound is switched off, all eight output blocks are written to the live set (preset 0)
    // and the sound is switched on again.
    QStringList expected{QStringLiteral("w 9/5 p0")};
    for (int c = 0; c < 8; ++c)
        expected << QStringLiteral("w 4/%1 p0").arg(c);
    expected << QStringLiteral("w 9/5 p0");
    QCOMPARE(described.mid(0, expected.size()), expected);
}

void TestMainWindowPresets::wheelStepsThePowerOffDelay_data()
{
    QTest::addColumn<int>("delta");
    QTest::addColumn<bool>("spinFocused");
    QTest::addColumn<int>("change");
    // Qt reports 120 for one notch of a usual wheel, so 240 must give two steps. The last row
    // keeps the wheel over the dialog but takes the focus away from the spin box.
    QTest::newRow("up, spin focused") << 120 << true << 1;
    QTest::newRow("down, spin focused") << -120 << true << -1;
    QTest::newRow("two notches up") << 240 << true << 2;
    QTest::newRow("spin without the focus") << 120 << false << 0;
}

// The main window's wheel handling steps the open dialog's spin box only while it has the focus.
void TestMainWindowPresets::wheelStepsThePowerOffDelay()
{
    QFETCH(int, delta);
    QFETCH(bool, spinFocused);
    QFETCH(int, change);

    sysData.powerOffDelay = 100;
    // As the program runs it: the window sees every wheel event first.
    qApp->installEventFilter(f->window.get());
    auto *menu = f->window->findChild<OptionsMenuBtn *>();
    ModalAnswerer answerer;
    int seen = -1;
    answerer.answer([&](QWidget *modal) {
        QApplication::setActiveWindow(modal);
        auto *spin = modal->findChild<QSpinBox *>(QStringLiteral("QSP_DelayOff"));
        // Giving the focus to the dialog takes it from the spin box, which might hold it from the
        // opening of the dialog.
        QWidget *focus = spinFocused ? static_cast<QWidget *>(spin) : modal;
        focus->setFocus();
        // Over the dialog's background, so the spin box cannot take the wheel itself.
        const QPoint at(20, 60);
        // The scroll amount is passed as the angle delta, with an empty pixel delta.
        QWheelEvent wheel(at, modal->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        // sendEvent() delivers the event before it returns, so the spin box can be read on the
        // next line.
        QApplication::sendEvent(modal, &wheel);
        seen = spin->value();
        ModalAnswerer::click(QStringLiteral("QB_CloseDlg"))(modal);
    });
    // Returns once the callback has closed the dialog, so seen is set when the filter is removed.
    menu->menu()->actions().at(3)->trigger();
    qApp->removeEventFilter(f->window.get());
    QCOMPARE(seen, 100 + change);
    // Closing the dialog keeps the step: the new value is in sysData at once and reaches the unit
    // later, hence the wait.
    QCOMPARE(int(sysData.powerOffDelay), 100 + change);
    QTRY_COMPARE_WITH_TIMEOUT(int(f->unit->processor().systemBlock().powerOffDelay), 100 + change, 3000);
}

ZVD_TEST_MAIN(TestMainWindowPresets)
#include "tst_mainwindowpresets.moc"
