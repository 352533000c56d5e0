/*
 * Clicks the main window's lock, link and reset buttons, loads a preset file, and checks what this
 * leaves in the globals linkIds, delayLinkIds, delayLinkMode, liveGroup and sysData as well as on
 * the screen. A test builds its own MainWindowFixture, sets speaker types and output values,
 * queues the answers and then clicks, since a click comes back only after its question has been
 * answered. Message boxes take their results from f.answers and are recorded in f.shown; the link
 * question is a separate dialog, answered by a callback queued in f.dialogs.
 */
#include "ch_map_button.h"
#include "contrast.h"
#include "filechooser.h"
#include "mainwindowfixture.h"
#include "presetfilebtn.h"
#include "sharefile.h"
#include "speakertypes.h"
#include "testmain.h"
#include "unitchange.h"

#include <QFileDialog>
#include <QTemporaryDir>
#include <cstring>

// Qt Test runs the private slots in the order of their declaration and calls a slot once per row
// when a slot of the same name with _data exists. A test function declared outside this section
// would not be run.
class TestMainWindowOutputs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void lockButton_data();
    void lockButton();
    void lockedTypeTilesStayReadable();
    void linksEndByConfirmedUnlockOrReadOut_data();
    void linksEndByConfirmedUnlockOrReadOut();
    void resetChoice_data();
    void resetChoice();
    void linkWithoutPairOnlyWarns();
    void linkDeclinedChangesNothing_data();
    void linkDeclinedChangesNothing();
    void linkAcceptedLocksAndLinks_data();
    void linkAcceptedLocksAndLinks();
    void copyDirection_data();
    void copyDirection();
    void linkButtonWhileLinkedUnlinks();
    void loadedFileUnlocksAndUnlinks();
};

namespace
{
// True when no output belongs to a link or a delay group. The tests use it in both directions: to
// prove that a link was made, and that it has been dissolved completely.
bool allAlone()
{
    for (int c = 0; c < 8; ++c) {
        // linkIds is shifted by one, delayLinkIds is not. Output 5 stands alone with linkIds[6] ==
        // 5 and delayLinkIds[5] == 105; once linked to output 2, linkIds[6] is 2 and the check
        // fails.
        if (linkIds[1 + c] != c || delayLinkIds[c] != c + 100 || liveGroup.outputs[c].linkFlag != 0)
            return false;
    }
    return true;
}

// Output 2 left front full range, output 5 its right partner.
void setUpPair()
{
    setTypes({0, 0, 6, 0, 0, 12, 0, 0});
    // The two outputs differ in every field set here, so a copy shows in either direction. on and
    // phase differ as well because a link must not copy them, see copyDirection().
    liveGroup.outputs[2].bands[4].gain = 700;
    liveGroup.outputs[2].gain = 500;
    liveGroup.outputs[2].eqMode = 1;
    liveGroup.outputs[2].crossover.hpFrequency = 300;
    liveGroup.outputs[2].on = 1;
    liveGroup.outputs[2].phase = 0;
    liveGroup.outputs[5].bands[4].gain = 520;
    liveGroup.outputs[5].gain = 580;
    liveGroup.outputs[5].eqMode = 0;
    liveGroup.outputs[5].crossover.hpFrequency = 90;
    liveGroup.outputs[5].on = 0;
    liveGroup.outputs[5].phase = 1;
}
} // namespace

void TestMainWindowOutputs::initTestCase()
{
    registerResources();
}

void TestMainWindowOutputs::lockButton_data()
{
    QTest::addColumn<bool>("anyType");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<bool>("locked");
    // The answer 1 is queued here too: a toast that reports success must still not lock a
    // configuration in which all types are 0.
    QTest::newRow("no types: toast only")
        << false << 1 << "所有输出配置为空，输出配置不能锁定。" << int(MsgButtonsToast) << false;
    QTest::newRow("declined") << true << 0 << "确定锁定输出配置?" << int(MsgButtonsOkCancel) << false;
    QTest::newRow("confirmed") << true << 1 << "确定锁定输出配置?" << int(MsgButtonsOkCancel) << true;
}

// A locked configuration dims the type names, but they stay readable against the tile's own background.
void TestMainWindowOutputs::lockedTypeTilesStayReadable()
{
    MainWindowFixture f;
    f.window->show();
    f.window->setLocked(true);
    auto *tile = f.window->channelTile(0)->findChild<CH_Map_Button *>();
    // The Disabled palette group read below matters only if the tile really is disabled.
    QVERIFY(!tile->isEnabled());
    // Takes the colour as painted, near the tile's corner and away from its centre, instead of
    // trusting the palette for the background.
    const QColor background = tile->grab().toImage().pixelColor(3, 3);
    const QColor text = tile->palette().color(QPalette::Disabled, QPalette::ButtonText);
    QVERIFY2(contrastRatio(text, background) >= 3.0,
             qPrintable(QStringLiteral("%1 on %2").arg(text.name(), background.name())));
}

void TestMainWindowOutputs::lockButton()
{
    QFETCH(bool, anyType);
    QFETCH(int, answer);
    QFETCH(QString, text);
    QFETCH(int, buttons);
    QFETCH(bool, locked);
    MainWindowFixture f;
    // One output with a type is enough to get the question instead of the toast.
    setTypes({0, 0, 0, anyType ? 9 : 0, 0, 0, 0, 0});
    f.answers = {answer};
    f.button("QBtn_CHLock")->click();
    QCOMPARE(f.shown.size(), 1);
    QCOMPARE(f.shown[0].text, text);
    QCOMPARE(f.shown[0].buttons, buttons);
    QCOMPARE(f.shown[0].timeoutMs, buttons == MsgButtonsToast ? 2000 : 0);
    QCOMPARE(f.button("QBtn_CHLock")->isCheckedLook(), locked);
    // The lock has to reach the tiles, not just the look of the button: output 3, the one given a
    // type, can be edited exactly while the configuration is unlocked.
    QCOMPARE(f.window->channelTile(3)->findChild<QPushButton *>(QStringLiteral("QB_CH_TypeName"))->isEnabled(),
             !locked);
}

void TestMainWindowOutputs::linksEndByConfirmedUnlockOrReadOut_data()
{
    // Selects the way the link ends: "read-out" calls the window's slot directly, the two button
    // texts become the message results 1 and 0.
    QTest::addColumn<QString>("ending");
    QTest::addColumn<bool>("dissolved");
    QTest::newRow("unlock confirmed") << "确定" << true;
    QTest::newRow("unlock cancelled") << "取消" << false;
    QTest::newRow("read-out or preset recall finished") << "read-out" << true;
}

// A left/right link with its delay group: the lock button's "确定" and the end of every read-out dissolve it
// (the unit's data belong to no link); "取消" keeps link, lock and highlight.
void TestMainWindowOutputs::linksEndByConfirmedUnlockOrReadOut()
{
    QFETCH(QString, ending);
    QFETCH(bool, dissolved);
    MainWindowFixture f;
    setUpPair();
    // The highlight follows the selected output. With output 2 selected, the link adds its partner
    // 5; after the link is dissolved the selection stays and tile 2 alone is left.
    f.window->selectChannel(2);
    f.dialogs.answer(ModalAnswerer::click(QStringLiteral("QB_next")));
    f.button("QBtn_RL_Link")->click();
    // The delay group is made by hand, with output 5 taking over the id of output 2. Both this id
    // and the mode 0 must be gone afterwards: the ids return to c + 100 and the mode to 3.
    delayLinkIds[5] = delayLinkIds[2];
    delayLinkMode = 0;
    QCOMPARE(linkIds[1 + 5], 2);
    QCOMPARE(f.highlightedTiles(), (QList<int>{2, 5}));

    if (ending == QLatin1String("read-out")) {
        // Nobody is asked at the end of a read-out, so no message may appear here.
        f.window->SLOT_ReDataOver();
        QVERIFY(f.shown.isEmpty());
    } else {
        f.answers = {ending == QStringLiteral("确定") ? 1 : 0};
        f.button("QBtn_CHLock")->click();
        QCOMPARE(f.shown.size(), 1);
        QCOMPARE(f.shown.last().text, QStringLiteral("确定解锁输出配置?"));
    }
    QCOMPARE(allAlone(), dissolved);
    QCOMPARE(delayLinkMode, dissolved ? 3 : 0);
    QCOMPARE(f.button("QBtn_CHLock")->isCheckedLook(), !dissolved);
    QCOMPARE(f.button("QBtn_RL_Link")->isCheckedLook(), !dissolved);
    QCOMPARE(f.highlightedTiles(), dissolved ? QList<int>{2} : (QList<int>{2, 5}));
}

void TestMainWindowOutputs::resetChoice_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<QList<int>>("types");
    // The cancel row repeats the types the test starts with. In the default row type 22 moves from
    // output 7 to output 4, so a type left over in output 7 would be noticed.
    QTest::newRow("cancel") << 0 << QList<int>{6, 12, 0, 0, 0, 0, 0, 22};
    QTest::newRow("clear") << 1 << QList<int>{0, 0, 0, 0, 0, 0, 0, 0};
    QTest::newRow("default") << 2 << QList<int>{6, 12, 15, 18, 22, 23, 0, 0};
}

void TestMainWindowOutputs::resetChoice()
{
    QFETCH(int, choice);
    QFETCH(QList<int>, types);
    MainWindowFixture f;
    setTypes({6, 12, 0, 0, 0, 0, 0, 22});
    // The same unusual values go into all outputs, so that a single output skipped by the reset
    // stands out below.
    for (OutputData &output : liveGroup.outputs) {
        output.gain = 100;
        output.inputMix[0] = 77;
        output.crossover.hpFrequency = 123;
    }
    // Link and lock give the reset something to undo; cancelling must keep both.
    linkOutputs(0, 1);
    f.window->setLocked(true);
    f.answers = {choice};
    f.child<QPushButton>("QB_Reset_map")->click();
    QCOMPARE(f.shown.size(), 1);
    QCOMPARE(f.shown[0].text, QStringLiteral("请选择输出配置清空或恢复默认"));
    QCOMPARE(f.shown[0].buttons, int(MsgButtonsClearDefaultCancel));
    for (int c = 0; c < 8; ++c)
        QCOMPARE(int(sysData.speakerTypes[c]), types[c]);
    const bool reset = choice != 0;
    QCOMPARE(f.button("QBtn_CHLock")->isCheckedLook(), !reset);
    QCOMPARE(allAlone(), reset);
    // Output 6 ends without a type after clear and after default, so 600 holds for both choices.
    // Output 4 gets type 22 by default and with it a gain of its own, 360.
    QCOMPARE(liveGroup.outputs[6].gain, uint16_t(reset ? 600 : 100));
    if (choice == 2)
        QCOMPARE(liveGroup.outputs[4].gain, uint16_t(360));
    // Every crossover and mix row follows the new type, none keeps the old values.
    for (const OutputData &output : liveGroup.outputs) {
        QCOMPARE(output.crossover.hpFrequency == 123, !reset);
        QCOMPARE(output.inputMix[0] == 77, !reset);
    }
}

void TestMainWindowOutputs::linkWithoutPairOnlyWarns()
{
    MainWindowFixture f;
    setTypes({6, 0, 0, 7, 0, 0, 0, 0}); // a left type, and a right type of another pair
    // No dialog answer is queued: without a matching pair the click has to end in the toast,
    // before the link question is asked.
    f.button("QBtn_RL_Link")->click();
    QCOMPARE(f.shown.size(), 1);
    QCOMPARE(f.shown[0].text, QStringLiteral("没有左右通道可以联调!"));
    QCOMPARE(f.shown[0].buttons, int(MsgButtonsToast));
    QCOMPARE(f.shown[0].timeoutMs, 2200);
    QVERIFY(allAlone());
    QVERIFY(!f.button("QBtn_CHLock")->isCheckedLook());
    QVERIFY(!f.button("QBtn_RL_Link")->isCheckedLook());
}

void TestMainWindowOutputs::linkDeclinedChangesNothing_data()
{
    QTest::addColumn<UnitChange>("change"); // while the dialog is up; then it is confirmed
    QTest::newRow("cancelled") << UnitChange::None;
    QTest::newRow("confirmed after another unit connected") << UnitChange::OtherConnection;
    QTest::newRow("confirmed after the unit turned out locked") << UnitChange::Locked;
}

// Cancelled, or confirmed for a unit that is no longer the one it was shown for (nothing closed it yet).
void TestMainWindowOutputs::linkDeclinedChangesNothing()
{
    QFETCH(UnitChange, change);
    MainWindowFixture f;
    setUpPair();
    // A copy of the whole group, so that the final comparison also catches changes in fields that
    // setUpPair() does not touch.
    const GroupData before = liveGroup;
    // Runs while the question is open: the unit changes first, then the button is pressed. The
    // confirmed rows therefore test the state at the moment of the answer, not at the moment of
    // the click.
    f.dialogs.answer([change](QWidget *dialog) {
        LinkedUnit::change(change);
        ModalAnswerer::click(change == UnitChange::None ? QStringLiteral("QB_skip")
                                                        : QStringLiteral("QB_next"))(dialog);
    });
    f.button("QBtn_RL_Link")->click();
    // Proves that the question did appear. Otherwise the checks for "nothing changed" would also
    // pass if the button did nothing.
    QCOMPARE(f.dialogs.pending(), 0);
    QVERIFY(allAlone());
    QVERIFY(!f.button("QBtn_CHLock")->isCheckedLook());
    QVERIFY(!f.button("QBtn_RL_Link")->isCheckedLook());
    QVERIFY(std::memcmp(&liveGroup, &before, sizeof before) == 0);
}

void TestMainWindowOutputs::linkAcceptedLocksAndLinks_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<QList<int>>("highlighted");
    QTest::newRow("from the left output") << 2 << QList<int>{2, 5};
    // The pair is found by the speaker types, not by the selection: outputs 2 and 5 are linked
    // here as well, but the highlight stays on output 0.
    QTest::newRow("from an output of no pair") << 0 << QList<int>{0};
}

void TestMainWindowOutputs::linkAcceptedLocksAndLinks()
{
    QFETCH(int, selected);
    QFETCH(QList<int>, highlighted);
    MainWindowFixture f;
    setUpPair();
    f.window->selectChannel(selected);
    f.dialogs.answer(ModalAnswerer::click(QStringLiteral("QB_next")));
    f.button("QBtn_RL_Link")->click();
    QCOMPARE(f.dialogs.pending(), 0);
    QVERIFY(f.button("QBtn_CHLock")->isCheckedLook());
    QVERIFY(f.button("QBtn_RL_Link")->isCheckedLook());
    QCOMPARE(linkIds[1 + 5], 2);
    QCOMPARE(f.highlightedTiles(), highlighted);
}

void TestMainWindowOutputs::copyDirection_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("target");
    // Direction 0 relies on the choice the dialog opens with; the callback touches a radio button
    // for direction 1 alone.
    QTest::newRow("left to right") << 0 << 2 << 5;
    QTest::newRow("right to left") << 1 << 5 << 2;
}

void TestMainWindowOutputs::copyDirection()
{
    QFETCH(int, direction);
    QFETCH(int, source);
    QFETCH(int, target);
    MainWindowFixture f;
    setUpPair();
    const OutputData before = liveGroup.outputs[target];
    const OutputData from = liveGroup.outputs[source];
    f.dialogs.answer([direction](QWidget *question) {
        if (direction == 1)
            question->findChild<QPushButton *>(QStringLiteral("QRB_RightToLeft"))->click();
        question->findChild<QPushButton *>(QStringLiteral("QB_next"))->click();
    });
    f.button("QBtn_RL_Link")->click();
    QCOMPARE(f.dialogs.pending(), 0);
    const OutputData &after = liveGroup.outputs[target];
    // Both ends carry the index of the source. For right to left, linkIds[3] and linkIds[6] are
    // both 5.
    QCOMPARE(linkIds[1 + target], source);
    QCOMPARE(linkIds[1 + source], source);
    QCOMPARE(after.bands[4].gain, from.bands[4].gain);
    QCOMPARE(after.gain, from.gain);
    QCOMPARE(after.eqMode, from.eqMode);
    QCOMPARE(after.crossover.hpFrequency, from.crossover.hpFrequency);
    // These stay the target's own. For left to right, output 5 keeps on 0 and phase 1, although
    // output 2 has 1 and 0.
    QCOMPARE(after.on, before.on);
    QCOMPARE(after.phase, before.phase);
    QCOMPARE(after.linkFlag, before.linkFlag);
    QVERIFY(std::memcmp(&liveGroup.outputs[source], &from, sizeof from) == 0);
}

void TestMainWindowOutputs::linkButtonWhileLinkedUnlinks()
{
    MainWindowFixture f;
    setUpPair();
    // One answer for two clicks: the second click must unlink without asking again.
    f.dialogs.answer(ModalAnswerer::click(QStringLiteral("QB_next")));
    f.button("QBtn_RL_Link")->click();
    QVERIFY(!allAlone());
    f.button("QBtn_RL_Link")->click();
    QVERIFY(allAlone());
    QVERIFY(!f.button("QBtn_CHLock")->isCheckedLook());
    QVERIFY(f.shown.isEmpty());
}

// A loaded set brings its own speaker types: the configuration is free again and the links are gone, so a
// gain typed on one output no longer moves its old partner.
void TestMainWindowOutputs::loadedFileUnlocksAndUnlinks()
{
    MainWindowFixture f;
    setUpPair();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("set.jssh"));
    // Saved before the link is made, from the same types the window goes on using. The checks
    // below therefore test the act of loading, not a difference in types.
    QVERIFY(ShareFile().saveFile(path, true));
    f.dialogs.answer(ModalAnswerer::click(QStringLiteral("QB_next")));
    f.button("QBtn_RL_Link")->click();
    QVERIFY(!allAlone());

    // Stands in for the file dialog, which would otherwise wait for a user. It is taken out again
    // after the load so that it does not serve later tests.
    setFileChooser([path](QFileDialog &) { return path; });
    f.child<PresetFileBtn>("QB_File_Menu")->OnOpenSiglePreset();
    setFileChooser(nullptr);
    QVERIFY(f.shown.isEmpty());
    QVERIFY(allAlone());
    QVERIFY(!f.button("QBtn_CHLock")->isCheckedLook());
    QVERIFY(!f.button("QBtn_RL_Link")->isCheckedLook());
    QVERIFY(f.window->channelTile(5)->findChild<QPushButton *>(QStringLiteral("QB_CH_TypeName"))->isEnabled());
}

// The class with Q_OBJECT is declared in a .cpp file, so the moc output has to be included below
// it.
ZVD_TEST_MAIN(TestMainWindowOutputs)
#include "tst_mainwindowoutputs.moc"
