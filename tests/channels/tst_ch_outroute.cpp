/*
 * Puts the eight CH_OutRoute tiles through speaker type choices, mute clicks and label clicks, and
 * checks what reaches the shared model (sysData, liveGroup, delayLinkIds) and the main window.
 * Before each test init() resets the globals, sets the skin folders, installs the RecordingHost as
 * mainWindow and builds the tiles; after it cleanup() takes them down again. A test normally fills
 * in the types, picks a menu entry through chooseType() and compares the globals, the widgets or
 * host.calls. The crossover editor, speaker map and delay dialog work on the same globals, so
 * tests that need one create it locally.
 */
#include "ch_map_button.h"
#include "ch_outroute.h"
#include "delaydlg.h"
#include "deviceimage.h"
#include "englishtexts.h"
#include "hlp_dlg.h"
#include "modelstate.h"
#include "mutebutton.h"
#include "mypushbutton.h"
#include "numlabel.h"
#include "recordinghost.h"
#include "skinfolders.h"
#include "speakerform.h"
#include "speakertypes.h"
#include "testmain.h"
#include "zvdresources.h"

#include <QAction>
#include <QMouseEvent>
#include <cstring>
#include <memory>

namespace
{
using Types = QList<int>;

// A list shorter than eight gives the remaining outputs type 0, because QList::value() returns 0
// past the end.
void setTypes(const Types &types)
{
    for (int c = 0; c < 8; ++c)
        sysData.speakerTypes[c] = uint8_t(types.value(c));
}

// Returns the same list type as the test tables, so QCOMPARE can check all eight outputs at once.
Types currentTypes()
{
    Types types;
    for (uint8_t type : sysData.speakerTypes)
        types << type;
    return types;
}

// Gives every output values of its own, so a copy from one output to another shows in every field.
void markOutputs()
{
    for (int c = 0; c < 8; ++c) {
        OutputData &out = liveGroup.outputs[c];
        // Band 2 of output 3 starts with 100 + 20 + 3 = 123 and the same band of output 4 with
        // 124, so neighbouring outputs never have equal bands.
        for (int b = 0; b < 31; ++b)
            out.bands[b] = {uint16_t(100 + 10 * b + c), uint16_t(500 + c), uint16_t(30 + c), 0, 0};
        // c % 2 cannot be unique among eight outputs, but it differs between an output and the
        // next one, the pair that automatic pairing copies between.
        out.on = uint8_t(c % 2);
        out.phase = uint8_t(c % 3 == 0 ? 1 : 0);
        out.gain = uint16_t(400 + c);
        out.delay = uint16_t(10 + c);
        out.eqMode = uint8_t(c % 2);
        out.linkFlag = uint8_t(c + 1);
        out.crossover = {uint16_t(100 + c), 1, 2, uint16_t(9000 + c), 2, 3};
        // The mix bytes run from 50 to 57, away from the 0 and 100 that a type choice is expected
        // to write, so leftover bytes stand out.
        std::memset(out.inputMix, 50 + c, sizeof out.inputMix);
        out.lockBlock[1] = uint8_t('a' + c);
    }
}

// The choice of a type in the tile's menu, as the user makes it.
void chooseType(CH_OutRoute &tile, int type)
{
    // The search for actions covers all descendants of the button, so an entry is found however
    // deep it sits in the object tree. An action without data converts to 0 and would look like
    // type 0; asking for a checkable one first keeps plain entries out.
    auto *button = tile.findChild<CH_Map_Button *>(QStringLiteral("QB_CH_TypeName"));
    for (QAction *action : button->findChildren<QAction *>()) {
        if (action->isCheckable() && action->data().toInt() == type) {
            // Calls the slot directly, so no menu has to open. The tests compare the model right
            // after this, so the whole effect of the choice must be complete when the call
            // returns.
            button->CH_Map_Changed(action);
            return;
        }
    }
    // QFAIL returns from this helper only. The calling test is marked as failed but goes on, and
    // its later checks then see a model that never got the type.
    QFAIL("no menu entry for the type");
}

myPushButton *muteButtonOf(CH_OutRoute &tile)
{
    return tile.findChild<myPushButton *>(QStringLiteral("QCH_B_Mute"));
}

// grab() renders a widget that was never shown, so the tests need no visible window. The
// coordinates count image pixels, which equal widget coordinates at a device pixel ratio of 1.
QColor pixelAt(QWidget &widget, int x, int y)
{
    return widget.grab().toImage().pixelColor(x, y);
}
} // namespace

class TestChOutRoute : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls initTestCase() once before the first test, and init() and cleanup() around
    // every test and every data row.
    void initTestCase();
    void init();
    void cleanup();

    // A slot ending in _data fills the table for the test of the same name, which then runs once
    // per row. The two names have to stay in step.
    void automaticPairing_data();
    void automaticPairing();
    void pairedOutputTakesTheChannel();
    void switchBringsBackTheNewTypesCrossover_data();
    void switchBringsBackTheNewTypesCrossover();
    void unpairedTypeLeavesTheNextSwitchAlone_data();
    void unpairedTypeLeavesTheNextSwitchAlone();
    void typeSetsDefaultGain_data();
    void typeSetsDefaultGain();
    void refreshesTheCurrentOutput_data();
    void refreshesTheCurrentOutput();
    void typeChangeRecomputesDelayGroups_data();
    void typeChangeRecomputesDelayGroups();
    void typeChangeRebuildsTheMap();
    void typeChangeKeepsTheCurrentOutputSelected();
    void languageSwitchRenamesTheTypeMenu();
    void muteTogglesOnlyItsOutput();
    void labelAndFrame();
    void labelClickSelectsChannel();

private:
    // Kept out of the slots section, because Qt Test would run a private slot as a test.
    void buildTiles();

    // Lives as long as the test object, so its recorded calls and pointers carry over from test to
    // test unless init() clears them.
    RecordingHost host;
    // Parent and owner of the tiles; resetting it deletes all eight.
    std::unique_ptr<QWidget> window;
    // Indexed by output number and not owning: the pointers are stale from cleanup() until the
    // next buildTiles().
    CH_OutRoute *tiles[8] = {};
};

void TestChOutRoute::initTestCase()
{
    // The skin folders set in init() are resource paths starting with ":/", so the resources must
    // be registered before the first tile is built.
    registerResources();
}

void TestChOutRoute::init()
{
    resetProcessState();
    // The trailing slash matters, since subfolders are simply appended: skinOutputDir becomes
    // ":/Theme/Default/Output/".
    skinRoot = QStringLiteral(":/Theme/Default/");
    skinOutputDir = skinRoot + QStringLiteral("Output/");
    host.clear();
    // A test that fails returns before its own line that clears this pointer, which would then
    // still lead to a destroyed local dialog.
    host.crossover = nullptr;
    mainWindow = &host;
    buildTiles();
}

void TestChOutRoute::cleanup()
{
    // The tiles are deleted while mainWindow still points to the host, so nothing that runs during
    // their destruction meets a null pointer.
    window.reset();
    mainWindow = nullptr;
}

void TestChOutRoute::buildTiles()
{
    window = std::make_unique<QWidget>();
    for (int c = 0; c < 8; ++c) {
        tiles[c] = new CH_OutRoute(window.get());
        tiles[c]->setRoute(c);
        // Also replaces the pointers to the previous test's deleted tiles.
        host.tiles[c] = tiles[c];
    }
}

void TestChOutRoute::automaticPairing_data()
{
    QTest::addColumn<Types>("before");
    QTest::addColumn<int>("route");
    QTest::addColumn<int>("type");
    QTest::addColumn<Types>("after");
    QTest::addColumn<bool>("paired"); // the next output took this output's channel

    // The partner of type 1 is type 7, so output 1 loses its type 3.
    QTest::newRow("left tweeter pairs the next output")
        << Types{0, 3, 0, 0, 0, 0, 0, 0} << 0 << 1 << Types{1, 7, 0, 0, 0, 0, 0, 0} << true;
    // Output 5 already has type 7, yet one holder does not prevent the pairing; type 7 ends up on
    // outputs 1 and 5.
    QTest::newRow("one other output has the partner")
        << Types{0, 3, 0, 0, 0, 7, 0, 0} << 0 << 1 << Types{1, 7, 0, 0, 0, 7, 0, 0} << true;
    // Outputs 5 and 6 already hold type 7. Pairing would make a third holder, so output 1 keeps
    // type 3 and its own channel.
    QTest::newRow("two outputs have the partner")
        << Types{0, 3, 0, 0, 0, 7, 7, 0} << 0 << 1 << Types{1, 3, 0, 0, 0, 7, 7, 0} << false;
    // The types alone would look the same without pairing here; the paired column makes the test
    // check that the channel is copied all the same.
    QTest::newRow("next output already the partner")
        << Types{0, 7, 0, 0, 0, 0, 0, 0} << 0 << 1 << Types{1, 7, 0, 0, 0, 0, 0, 0} << true;
    // Output 7 has no next output, so the expected list differs from the first one in its last
    // entry only.
    QTest::newRow("last output pairs nothing")
        << Types{3, 0, 0, 0, 0, 0, 0, 0} << 7 << 1 << Types{3, 0, 0, 0, 0, 0, 0, 1} << false;
    QTest::newRow("no speaker pairs nothing")
        << Types{0, 0, 6, 5, 0, 0, 0, 0} << 2 << 0 << Types{0, 0, 0, 5, 0, 0, 0, 0} << false;
    // Pairing goes one way: 1 brings 7 to the next output, but 7 does not bring 1.
    QTest::newRow("right side type pairs nothing")
        << Types{0, 0, 0, 5, 0, 0, 0, 0} << 2 << 7 << Types{0, 0, 7, 5, 0, 0, 0, 0} << false;
    QTest::newRow("centre type pairs nothing")
        << Types{0, 0, 0, 5, 0, 0, 0, 0} << 2 << 19 << Types{0, 0, 19, 5, 0, 0, 0, 0} << false;
    // Partner numbers have no fixed distance: 1 goes with 7, but 22 with 23.
    QTest::newRow("left subwoofer") << Types{0, 0, 0, 0, 0, 0, 0, 0} << 4 << 22 << Types{0, 0, 0, 0, 22, 23, 0, 0}
                                    << true;
    QTest::newRow("rear left mid-bass") << Types{0, 0, 0, 0, 0, 0, 0, 0} << 6 << 30 << Types{0, 0, 0, 0, 0, 0, 30, 31}
                                        << true;
}

// The type of the next output follows the left/right pairs; nothing else changes type.
void TestChOutRoute::automaticPairing()
{
    QFETCH(Types, before);
    QFETCH(int, route);
    QFETCH(int, type);
    QFETCH(Types, after);
    QFETCH(bool, paired);
    setTypes(before);
    markOutputs();
    // Taken after the marking and before the choice, so it holds the exact state that uninvolved
    // outputs must keep.
    const GroupData old = liveGroup;

    chooseType(*tiles[route], type);

    QCOMPARE(currentTypes(), after);
    // The marked bands of two neighbours differ, so equal bands after the choice mean that the
    // channel was copied.
    if (paired)
        QVERIFY(std::memcmp(liveGroup.outputs[route + 1].bands, liveGroup.outputs[route].bands,
                            sizeof liveGroup.outputs[route].bands) == 0);
    for (int c = 0; c < 8; ++c) {
        // Without pairing the next output is not skipped, so the byte comparison below also proves
        // that it was left alone.
        if (c == route || (paired && c == route + 1))
            continue;
        QVERIFY2(std::memcmp(&liveGroup.outputs[c], &old.outputs[c], sizeof(OutputData)) == 0,
                 qPrintable(QStringLiteral("output %1 changed").arg(c)));
    }
}

// The next output gets this output's EQ, gain, mode, crossover and switches, the input mix of its own new type,
// and keeps its delay and closing block.
void TestChOutRoute::pairedOutputTakesTheChannel()
{
    setTypes({0, 0, 3, 0, 0, 0, 0, 0});
    markOutputs();
    // A copy, not a reference, because the choice below overwrites the output in place.
    const OutputData oldNext = liveGroup.outputs[2];

    chooseType(*tiles[1], 1);

    const OutputData &source = liveGroup.outputs[1];
    const OutputData &next = liveGroup.outputs[2];
    QCOMPARE(sysData.speakerTypes[2], uint8_t(7));
    QVERIFY(std::memcmp(next.bands, source.bands, sizeof next.bands) == 0);
    // Neither marked gain, 401 for output 1 or 402 for output 2, survives: the type choice leaves
    // both outputs at 600.
    QCOMPARE(next.gain, uint16_t(600));
    QCOMPARE(next.gain, source.gain);
    QCOMPARE(next.eqMode, source.eqMode);
    QVERIFY(std::memcmp(&next.crossover, &source.crossover, sizeof next.crossover) == 0);
    QCOMPARE(next.crossover.hpFrequency, uint16_t(5000)); // the tweeter crossover given to output 1
    QCOMPARE(next.on, source.on);
    QCOMPARE(next.phase, source.phase);
    QCOMPARE(next.linkFlag, source.linkFlag);
    // Stays at the marked 12; output 1 has 11, so a copied delay would fail here.
    QCOMPARE(next.delay, oldNext.delay);
    QVERIFY(std::memcmp(next.lockBlock, oldNext.lockBlock, sizeof next.lockBlock) == 0);
    QCOMPARE(next.inputMix[1], uint8_t(100)); // type 7 hears input 2 with the passive mixer
    // Every mix byte of outputs 1 and 2 was marked 51 or 52, so a zero shows that the mix was
    // written anew.
    QCOMPARE(next.inputMix[0], uint8_t(0));
    QCOMPARE(next.inputMix[12], uint8_t(0));
    // The paired tile shows its new type and the mute state it was given.
    QCOMPARE(tiles[2]->findChild<CH_Map_Button *>()->text(), speakerTypeName(7));
    // Output 1 was marked on and output 2 off, so the copy turns output 2 on. The test calls no
    // refreshMute(): the pairing itself has to update the other tile.
    QCOMPARE(muteButtonOf(*tiles[2])->isCheckedLook(), source.on == 0);
}

void TestChOutRoute::switchBringsBackTheNewTypesCrossover_data()
{
    // current is the output selected while the type is chosen; switched is the one whose high-pass
    // switch is clicked afterwards.
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("switched");
    QTest::newRow("changed output selected afterwards") << 5 << 0;
    QTest::newRow("paired output current while pairing") << 1 << 1;
    QTest::newRow("paired output selected afterwards") << 0 << 1;
}

// Outputs 0 and 1 had their high-pass off (20 Hz) before output 0 became a front-left tweeter; the type gives
// output 0 the tweeter's 5000 Hz and the pairing copies it to output 1, and each one's switch turns that off
// and brings it back. The main window reloads the editor for the current output (on the pairing's refreshAll or
// on the selection); the fake only records the call, so the test reloads as the window would.
void TestChOutRoute::switchBringsBackTheNewTypesCrossover()
{
    QFETCH(int, current);
    QFETCH(int, switched);
    skinPublicDir = skinRoot + QStringLiteral("Public/");
    HLP_Dlg crossover;
    // Gives the type choice a way to the editor through the host. The pointer is cleared at the
    // end, before the local dialog is destroyed.
    host.crossover = &crossover;
    setTypes({0, 0, 0, 0, 0, 0, 0, 0});
    liveGroup.outputs[0].crossover.hpFrequency = 20;
    liveGroup.outputs[1].crossover.hpFrequency = 20;
    currentOutput = current;
    // Loads the editor while both outputs still stand at 20 Hz, so whatever it remembers now dates
    // from before the type choice.
    crossover.reload(true);
    crossover.cacheLinkedFrequencies(-1);

    chooseType(*tiles[0], 1);
    QCOMPARE(int(liveGroup.outputs[switched].crossover.hpFrequency), 5000);
    currentOutput = switched;
    crossover.reload(false);

    auto *highPassSwitch = crossover.findChild<myPushButton *>(QStringLiteral("QB_HiFreq_switch"));
    QTest::mouseClick(highPassSwitch, Qt::LeftButton);
    QCOMPARE(int(liveGroup.outputs[switched].crossover.hpFrequency), 20);
    // The model holds only 20 Hz at this point, so the 5000 Hz must come from what was remembered.
    // A value left over from before the type choice would show up here.
    QTest::mouseClick(highPassSwitch, Qt::LeftButton);
    QCOMPARE(int(liveGroup.outputs[switched].crossover.hpFrequency), 5000);
    host.crossover = nullptr;
}

void TestChOutRoute::unpairedTypeLeavesTheNextSwitchAlone_data()
{
    QTest::addColumn<Types>("before");
    QTest::addColumn<int>("type"); // given to output 2
    QTest::newRow("centre type") << Types{0, 0, 0, 0, 0, 0, 0, 0} << 19;
    QTest::newRow("no speaker") << Types{0, 0, 6, 0, 0, 0, 0, 0} << 0;
    // Type 1 would normally pair output 3, but outputs 5 and 6 already hold its partner 7.
    QTest::newRow("two outputs have the partner") << Types{0, 0, 0, 0, 0, 7, 7, 0} << 1;
}

// Output 3's high-pass at 3000 Hz was switched off; a type for output 2 that pairs nothing leaves output 3 alone,
// so its switch still brings back the 3000 Hz.
void TestChOutRoute::unpairedTypeLeavesTheNextSwitchAlone()
{
    QFETCH(Types, before);
    QFETCH(int, type);
    skinPublicDir = skinRoot + QStringLiteral("Public/");
    HLP_Dlg crossover;
    host.crossover = &crossover;
    setTypes(before);
    liveGroup.outputs[3].crossover.hpFrequency = 3000;
    // The editor shows the neighbour of the output that gets the new type, the one a wrongly
    // applied pairing would disturb.
    currentOutput = 3;
    crossover.reload(true);
    auto *highPassSwitch = crossover.findChild<myPushButton *>(QStringLiteral("QB_HiFreq_switch"));
    // After this click the model no longer holds the 3000 Hz; bringing them back depends on the
    // remembered value surviving the type choice.
    QTest::mouseClick(highPassSwitch, Qt::LeftButton);
    QCOMPARE(int(liveGroup.outputs[3].crossover.hpFrequency), 20);

    chooseType(*tiles[2], type);
    // Confirms the premise of the row: no pairing took place.
    QCOMPARE(int(sysData.speakerTypes[3]), before[3]);
    QTest::mouseClick(highPassSwitch, Qt::LeftButton);
    QCOMPARE(int(liveGroup.outputs[3].crossover.hpFrequency), 3000);
    host.crossover = nullptr;
}

void TestChOutRoute::typeSetsDefaultGain_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("gain");
    // Types 22 to 24 start at 360; the other types in this table start at 600.
    QTest::newRow("left subwoofer") << 22 << 360;
    QTest::newRow("right subwoofer") << 23 << 360;
    QTest::newRow("subwoofer") << 24 << 360;
    QTest::newRow("full-range") << 6 << 600;
    QTest::newRow("no speaker") << 0 << 600;
}

void TestChOutRoute::typeSetsDefaultGain()
{
    QFETCH(int, type);
    QFETCH(int, gain);
    // Output 7 has no next output, so no pairing interferes, and its old type 5 differs from the
    // type in every row, so each choice is a real change.
    setTypes({0, 0, 0, 0, 0, 0, 0, 5});
    // A gain that is neither default, so both 360 and 600 can only come from the choice.
    liveGroup.outputs[7].gain = 123;
    chooseType(*tiles[7], type);
    QCOMPARE(int(liveGroup.outputs[7].gain), gain);
}

void TestChOutRoute::refreshesTheCurrentOutput_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("changed output is current") << 0 << QStringList{QStringLiteral("refreshAll(true)")};
    QTest::newRow("paired output is current") << 1 << QStringList{QStringLiteral("refreshAll(true)")};
    QTest::newRow("neither is current") << 5 << QStringList{};
}

void TestChOutRoute::refreshesTheCurrentOutput()
{
    QFETCH(int, current);
    QFETCH(QStringList, calls);
    setTypes({0, 0, 0, 0, 0, 0, 0, 0});
    currentOutput = current;
    // Type 2 also changes output 1 through pairing. Comparing the whole list rejects a second
    // refresh for the paired output as well as a missing one.
    chooseType(*tiles[0], 2);
    QCOMPARE(host.calls, calls);
}

void TestChOutRoute::typeChangeRecomputesDelayGroups_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("expectedId");
    QTest::newRow("front") << 0 << 0;
    QTest::newRow("all") << 2 << 6;
    // An output that stands alone gets 100 plus its number, hence 103 for output 3.
    QTest::newRow("each alone") << 3 << 103;
}

// Output 3 becomes a front-left mid beside output 0's front-left woofer.
void TestChOutRoute::typeChangeRecomputesDelayGroups()
{
    QFETCH(int, mode);
    QFETCH(int, expectedId);
    setTypes({3, 0, 0, 0, 0, 0, 0, 0});
    delayLinkMode = mode;
    // Computes the groups for the old types. The test does not call this again, so the type choice
    // itself has to bring the numbers up to date.
    applyDelayLinkMode(mode);
    chooseType(*tiles[3], 2);
    QCOMPARE(delayLinkIds[3], expectedId);
    // Output 4 receives the partner type and lands in the number after output 3's: 1 after 0, 7
    // after 6, 104 after 103.
    QCOMPARE(delayLinkIds[4], mode == 3 ? 104 : mode == 2 ? 7 : 1);
}

void TestChOutRoute::typeChangeRebuildsTheMap()
{
    // The map is passed to neither the tile nor the host; the type choice has to reach it without
    // help from the test.
    SpeakerForm map;
    setTypes({0, 0, 0, 0, 0, 0, 0, 0});
    currentOutput = 2;
    map.rebuildSpeakerMap();
    map.selectRoute(currentOutput);

    chooseType(*tiles[2], 13);

    auto *rowA13 = map.findChild<MuteButton *>(QStringLiteral("QBtn_CHDelay_13"));
    auto *rowA16 = map.findChild<MuteButton *>(QStringLiteral("QBtn_CHDelay_16"));
    // The map is never shown, so isVisible() would be false for every symbol; isHidden() tells
    // whether the symbol itself was hidden.
    QVERIFY(!rowA13->isHidden());
    QCOMPARE(rowA13->route, 2);
    // Type 16 comes from the pairing of output 3, so a single choice must bring up two symbols.
    QVERIFY(!rowA16->isHidden());
    QCOMPARE(rowA16->route, 3);
}

// A type chosen on another output rebuilds the map and the open dialog; both still show the current output
// as the selected one.
void TestChOutRoute::typeChangeKeepsTheCurrentOutputSelected()
{
    skinPublicDir = skinRoot + QStringLiteral("Public/");
    setTypes({6, 0, 0, 0, 0, 0, 0, 0});
    currentOutput = 0;
    // In mode 3 every output is a group of its own, so the highlight of output 0 cannot spread to
    // output 3 by way of a shared group.
    delayLinkMode = 3;
    applyDelayLinkMode(delayLinkMode);
    SpeakerForm map;
    map.rebuildSpeakerMap();
    map.selectRoute(currentOutput);
    DelayDlg dialog;
    dialog.selectRoute(currentOutput);

    chooseType(*tiles[3], 13);

    for (QWidget *view : {static_cast<QWidget *>(&map), static_cast<QWidget *>(&dialog)}) {
        auto *current = view->findChild<MuteButton *>(QStringLiteral("QBtn_CHDelay_6"));
        auto *changed = view->findChild<MuteButton *>(QStringLiteral("QBtn_CHDelay_13"));
        QVERIFY(!changed->isHidden());
        QCOMPARE(changed->route, 3);
        QVERIFY(current->isHighlighted());
        QVERIFY(!changed->isHighlighted());
    }
}

// The type menus are rebuilt in the new language, and back.
void TestChOutRoute::languageSwitchRenamesTheTypeMenu()
{
    // Looks the action up anew on each call, because retranslate() rebuilds the menu and a kept
    // pointer could be stale. An empty result means that the entry was not found.
    auto entryText = [this] {
        for (QAction *action : tiles[2]->findChild<CH_Map_Button *>()->findChildren<QAction *>()) {
            if (action->isCheckable() && action->data().toInt() == 6)
                return action->text();
        }
        return QString();
    };
    const QString chinese = entryText();
    QVERIFY(!chinese.isEmpty());
    QString english;
    {
        EnglishTexts texts;
        QVERIFY(texts.loaded);
        tiles[2]->retranslate();
        english = entryText();
    }
    QVERIFY(!english.isEmpty());
    QVERIFY(english != chinese);
    // The English texts ended with the block above, but the menu needs another retranslate() to
    // pick up the former language.
    tiles[2]->retranslate();
    QCOMPARE(entryText(), chinese);
}

// Linked outputs keep their own switch: a mute acts on one output, its tile and its map symbol.
void TestChOutRoute::muteTogglesOnlyItsOutput()
{
    SpeakerForm map;
    setTypes({1, 7, 0, 0, 0, 0, 0, 0});
    // linkIds is indexed by output number plus one: entries 1 and 2 belong to outputs 0 and 1, and
    // the equal number links them.
    linkIds[1] = linkIds[2] = 0;
    liveGroup.outputs[0].on = 1;
    liveGroup.outputs[1].on = 1;
    map.rebuildSpeakerMap();
    // The on flags were written straight into the model, so the tiles must be told to read them.
    for (CH_OutRoute *tile : tiles)
        tile->refreshMute();
    auto *symbol0 = map.findChild<MuteButton *>(QStringLiteral("QBtn_CHDelay_1"));
    auto *symbol1 = map.findChild<MuteButton *>(QStringLiteral("QBtn_CHDelay_7"));

    QTest::mouseClick(muteButtonOf(*tiles[0]), Qt::LeftButton);
    QCOMPARE(liveGroup.outputs[0].on, uint8_t(0));
    QCOMPARE(liveGroup.outputs[1].on, uint8_t(1));
    QVERIFY(muteButtonOf(*tiles[0])->isCheckedLook());
    QVERIFY(!muteButtonOf(*tiles[1])->isCheckedLook());
    QVERIFY(symbol0->isCheckedLook());
    QVERIFY(!symbol1->isCheckedLook());

    QTest::mouseClick(muteButtonOf(*tiles[0]), Qt::LeftButton);
    QCOMPARE(liveGroup.outputs[0].on, uint8_t(1));
    QVERIFY(!muteButtonOf(*tiles[0])->isCheckedLook());
    QVERIFY(!symbol0->isCheckedLook());
    // Muting asks nothing of the main window; the tile updates the model and the map symbol
    // without it.
    QVERIFY(host.calls.isEmpty());
}

// Only the current output's tile paints the frame, and it follows the current output after setHighlighted.
void TestChOutRoute::labelAndFrame()
{
    currentOutput = 3;
    CH_OutRoute tile;
    tile.setRoute(3);
    // These tiles have no parent or layout to size them, and the sampled pixels depend on the
    // size.
    tile.resize(245, 49);
    CH_OutRoute other;
    other.setRoute(4);
    other.resize(245, 49);

    auto *label = tile.findChild<NumLabel *>(QStringLiteral("QLabel_CH_Btn"));
    // Labels count from 1, so route 3 reads CH-4.
    QCOMPARE(label->text(), QStringLiteral("CH-4"));
    QVERIFY(label->styleSheet().contains(QStringLiteral("#3894ef")));
    QVERIFY(other.findChild<NumLabel *>()->styleSheet().contains(QStringLiteral("#83a0bf")));

    const QColor border("#3798f2");
    const QColor fill("#19232e");
    // Column 0 lies on the frame line and column 4 inside it; row 20 of 49 keeps clear of the
    // corners.
    QCOMPARE(pixelAt(tile, 0, 20), border);
    QCOMPARE(pixelAt(tile, 4, 20), fill);
    QVERIFY(pixelAt(other, 0, 20) != border);
    QVERIFY(pixelAt(other, 4, 20) != fill);

    currentOutput = 4;
    tile.setHighlighted(false);
    other.setHighlighted(true);
    QVERIFY(pixelAt(tile, 4, 20) != fill);
    QCOMPARE(pixelAt(other, 4, 20), fill);
}

void TestChOutRoute::labelClickSelectsChannel()
{
    auto *label = tiles[5]->findChild<NumLabel *>(QStringLiteral("QLabel_CH_Btn"));
    QTest::mouseClick(label, Qt::LeftButton);
    // The call carries the zero-based output number, although the label counts from 1.
    QCOMPARE(host.calls, QStringList{QStringLiteral("selectChannel(5)")});
}

ZVD_TEST_MAIN(TestChOutRoute)
#include "tst_ch_outroute.moc"
