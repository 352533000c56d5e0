/*
 * Drives the equaliser half of the main window and checks both the widgets and the shared global
 * state behind them. Each test builds its own MainWindowFixture, prepares globals such as
 * liveGroup and the output links, acts through slots or button clicks, then compares the result.
 * Direct writes to liveGroup are followed by selectChannel, refreshAll or an edit slot, since that
 * call is what takes the new values up. Questions raised by the window are answered from f.answers
 * and recorded in f.shown, so an answer has to be queued before the click that asks.
 */
#include "ccfstatic.h"
#include "contrast.h"
#include "lockedunit.h"
#include "lockoverlay.h"
#include "mainwindowfixture.h"
#include "numspin.h"
#include "outeqcontrols.h"
#include "recordbytes.h"
#include "testmain.h"

#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

class TestMainWindowEq : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs the private slots as tests. A slot ending in _data fills a table for the slot
    // of the same name without the suffix, which then runs once per row with a new fixture, so no
    // row builds on the one before.
    void initTestCase();
    void selectChannelMovesLinkHighlight_data();
    void selectChannelMovesLinkHighlight();
    void reselectingCurrentChannelReinitialisesGraph();
    void refreshTakesModeFromModeByte_data();
    void refreshTakesModeFromModeByte();
    void lockedRefreshCoversEditors();
    void lockNoticeStandsOnItsOwnPlate();
    void bandValuesFitAndStandOut_data();
    void bandValuesFitAndStandOut();
    void liveEqButtonDoesNotLookEngaged();
    void bandEditCopiesShapeButNotGain_data();
    void bandEditCopiesShapeButNotGain();
    void crossoverItemsLeaveBandSelection_data();
    void crossoverItemsLeaveBandSelection();
    void bypassAndRestoreRoundTrip_data();
    void bypassAndRestoreRoundTrip();
    void bypassWithNothingKeptAsksNothing();
    void graphShowsGainsOnlyWhileEqActive_data();
    void graphShowsGainsOnlyWhileEqActive();
    void restoreAfterTheEqWasReplacedBringsNoOldGains_data();
    void restoreAfterTheEqWasReplacedBringsNoOldGains();
    void resetAsksThenResetsLinkGroup_data();
    void resetAsksThenResetsLinkGroup();
    void modeChange_data();
    void modeChange();
    void statusHoldEndsAfterLastCall();
    void rightClickOnAValueFieldOpensNoMenu();
};

namespace
{
// Searches the window's children for the column whose bandIndex equals band, and returns null when
// none does. Callers dereference the result directly, so band must be one the window has, 0 to 30.
OutEQControls *column(const MainWindowFixture &f, int band)
{
    for (OutEQControls *c : f.window->findChildren<OutEQControls *>()) {
        if (c->bandIndex() == band)
            return c;
    }
    return nullptr;
}

// Writes a rising ramp, so a band that ends up in the wrong place is noticed: base 610 gives band
// 0 the gain 610 and band 30 the gain 640. Only the image changes; the window has to be told by a
// selection or a refresh.
void setGains(int output, uint16_t base)
{
    for (int band = 0; band < 31; ++band)
        liveGroup.outputs[output].bands[band].gain = uint16_t(base + band);
}

// Counterpart of setGains, true only for the exact ramp. The sum here is an int while setGains
// narrows it to 16 bits, so the two agree for bases up to 65505.
bool gainsAre(int output, uint16_t base)
{
    for (int band = 0; band < 31; ++band) {
        if (liveGroup.outputs[output].bands[band].gain != base + band)
            return false;
    }
    return true;
}

// Takes raw codes, not display units: a gain of 700 is +10 dB, counted from 600 at 10 codes per
// dB.
void setBand(EqBand &band, uint16_t frequency, uint16_t gain, uint16_t bandwidth)
{
    band.frequency = frequency;
    band.gain = gain;
    band.bandwidth = bandwidth;
}

// Flat means that every band holds 600, the code for 0 dB. Frequency and bandwidth are not looked
// at, so a test about a full reset has to check those separately. The ramp from 590 passes through
// 600 at band 10 and still counts as not flat.
bool gainsFlat(int output)
{
    for (const EqBand &band : liveGroup.outputs[output].bands) {
        if (band.gain != 600)
            return false;
    }
    return true;
}
} // namespace

// Runs once before the first test function, so the resources are registered before any window is
// built.
void TestMainWindowEq::initTestCase()
{
    registerResources();
}

void TestMainWindowEq::selectChannelMovesLinkHighlight_data()
{
    QTest::addColumn<QList<int>>("links"); // pairs: output, output it is linked to
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QList<int>>("highlighted");
    QTest::newRow("alone to alone") << QList<int>{} << 0 << 3 << QList<int>{3};
    QTest::newRow("group to alone") << QList<int>{0, 1} << 0 << 5 << QList<int>{5};
    QTest::newRow("alone to group") << QList<int>{2, 3} << 0 << 3 << QList<int>{2, 3};
    QTest::newRow("group to group") << QList<int>{0, 1, 4, 5} << 1 << 4 << QList<int>{4, 5};
    QTest::newRow("within a group") << QList<int>{6, 7} << 6 << 7 << QList<int>{6, 7};
}

void TestMainWindowEq::selectChannelMovesLinkHighlight()
{
    QFETCH(QList<int>, links);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QList<int>, highlighted);
    MainWindowFixture f;
    // Reads the list two entries at a time: {0, 1, 4, 5} links 0 with 1, then 4 with 5. The bound
    // on i + 1 makes an empty list link nothing and keeps links[i + 1] inside the list.
    for (int i = 0; i + 1 < links.size(); i += 2)
        linkOutputs(links[i], links[i + 1]);
    // The first selection puts a highlight in place for the second to move. In the row "group to
    // alone" tiles 0 and 1 have to lose it, leaving only tile 5.
    f.window->selectChannel(from);
    f.window->selectChannel(to);
    QCOMPARE(currentOutput, to);
    QCOMPARE(f.highlightedTiles(), highlighted);
}

void TestMainWindowEq::reselectingCurrentChannelReinitialisesGraph()
{
    MainWindowFixture f;
    f.window->selectChannel(2);
    auto *graph = f.child<CCFStatic>("QOutputEQ_Map");
    // Gives the graph a selected node, so the -1 expected below can only come from the second
    // selectChannel.
    graph->selectBand(5);
    // Changes the image behind the window's back. Selecting the channel that is already current
    // must still reload everything, or the column would go on showing the old gain.
    liveGroup.outputs[2].bands[4].gain = 700;
    f.window->selectChannel(2);
    QCOMPARE(graph->selectedNode, -1);
    QCOMPARE(column(f, 4)->findChild<QSpinBox *>(QStringLiteral("QSpin_EQDB"))->value(), 700);
}

void TestMainWindowEq::refreshTakesModeFromModeByte_data()
{
    QTest::addColumn<int>("modeByte");
    QTest::addColumn<bool>("graphic");
    QTest::newRow("parametric") << 0 << false;
    QTest::newRow("graphic") << 1 << true;
    // Pins the rule that zero is parametric and the other values are graphic; a comparison with 1
    // would take 7 for parametric.
    QTest::newRow("any other byte is graphic") << 7 << true;
}

void TestMainWindowEq::refreshTakesModeFromModeByte()
{
    QFETCH(int, modeByte);
    QFETCH(bool, graphic);
    MainWindowFixture f;
    liveGroup.outputs[3].eqMode = uint8_t(modeByte);
    f.window->selectChannel(3);
    QCOMPARE(f.window->isGraphicMode(), graphic);
    QCOMPARE(f.child<QRadioButton>("QRB_GEQ")->isChecked(), graphic);
    QCOMPARE(f.child<QRadioButton>("QRB_PEQ")->isChecked(), !graphic);
    // The frequency can be edited in parametric mode only, so the field's enabled state is the
    // opposite of the graphic flag.
    QCOMPARE(column(f, 0)->findChild<QSpinBox *>(QStringLiteral("QSpin_Freq"))->isEnabled(), !graphic);
    // A refresh reads the mode byte and must not tidy it up: 7 stays 7 and does not become 1.
    QCOMPARE(liveGroup.outputs[3].eqMode, uint8_t(modeByte));
}

void TestMainWindowEq::lockedRefreshCoversEditors()
{
    MainWindowFixture f;
    // The lock travels inside the group itself. The refresh has to find it there, set unitLocked,
    // copy the password to the cache and cover the editors.
    liveGroup = lockedSet(liveGroup, "123456");
    f.window->refreshAll(false);
    auto *overlay = f.child<QLabel>("LabelEncryDlg");
    QVERIFY(unitLocked);
    QCOMPARE(bytesOf(passwordCache), QByteArray("123456"));
    QVERIFY(!overlay->isHidden());
    // A QRect built from two points includes both, so the overlay is 1276 - 3 + 1 = 1274 wide and
    // 726 - 76 + 1 = 651 high.
    QCOMPARE(overlay->geometry(), QRect(QPoint(3, 76), QPoint(1276, 726)));
    // The button names the action it offers, not the state: "decrypt" while the unit is locked and
    // "encrypt" once it is open.
    QCOMPARE(f.child<QPushButton>("QBtn_Encry")->text(), QStringLiteral("解密"));

    // With the lock marks cleared, an ordinary refresh has to undo everything the locked one did,
    // including the button text.
    setLockMarks(false);
    f.window->refreshAll(false);
    QVERIFY(!unitLocked);
    QVERIFY(overlay->isHidden());
    QCOMPARE(f.child<QPushButton>("QBtn_Encry")->text(), QStringLiteral("加密"));
}

// The locked notice's red text stands on an opaque plate of its own, not on the band values beneath.
void TestMainWindowEq::lockNoticeStandsOnItsOwnPlate()
{
    MainWindowFixture f;
    f.window->show();
    liveGroup = lockedSet(liveGroup, "123456");
    f.window->refreshAll(false);
    auto *overlay = f.child<QLabel>("LabelEncryDlg");
    // Works out where the label draws its text, using the label's own font and alignment, in
    // overlay coordinates.
    const QRect text = overlay->fontMetrics().boundingRect(overlay->rect(), int(overlay->alignment()), overlay->text());
    // Grabs the whole window, not the label alone, so that anything shining through from the
    // fields beneath would show in the sampled pixels.
    const QImage window = f.window->grab().toImage();
    // Four points just outside the text, 6 px to the sides and 4 px above and below. The plate has
    // to reach at least that far past the text on each side.
    const QPoint around[] = {{text.left() - 6, text.center().y()},
                             {text.right() + 6, text.center().y()},
                             {text.center().x(), text.top() - 4},
                             {text.center().x(), text.bottom() + 4}};
    for (const QPoint &point : around)
        QCOMPARE(window.pixelColor(overlay->mapTo(f.window.get(), point)), LockOverlay::plateFill);
    const QColor red = overlay->palette().color(overlay->foregroundRole());
    QVERIFY(contrastRatio(red, LockOverlay::plateFill) >= 3.0);
}

void TestMainWindowEq::bandValuesFitAndStandOut_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("widest");
    QTest::addColumn<bool>("graphic");
    QTest::newRow("frequency") << "QSpin_Freq"
                               << "20000" << false;
    QTest::newRow("frequency, graphic") << "QSpin_Freq"
                                        << "20000" << true;
    QTest::newRow("Q") << "QSpin_EQBW"
                       << "28.852" << false;
    QTest::newRow("Q, graphic") << "QSpin_EQBW"
                                << "28.852" << true;
    QTest::newRow("gain") << "QSpin_EQDB"
                          << "-12.0" << false;
}

// The values a user tunes, at 1280 x 730: their widest text fits inside the field, at a size no smaller than
// 10 px, and the text stands at least 3:1 against the column behind it in either EQ mode.
void TestMainWindowEq::bandValuesFitAndStandOut()
{
    QFETCH(QString, field);
    QFETCH(QString, widest);
    QFETCH(bool, graphic);
    MainWindowFixture f;
    // The mode is written before the refresh, which applies it to the columns; the colours checked
    // below may differ between the modes.
    liveGroup.outputs[0].eqMode = graphic ? 1 : 0;
    f.window->show();
    f.window->refreshAll(false);
    const QImage window = f.window->grab().toImage();
    // The first and the last column stand for the whole row of 31.
    for (int band : {0, 30}) {
        auto *spin = column(f, band)->findChild<QSpinBox *>(field);
        auto *edit = spin->findChild<QLineEdit *>();
        QVERIFY(QFontInfo(edit->font()).pixelSize() >= 10);
        // A line edit keeps 2 px free on either side of its text.
        QVERIFY2(edit->fontMetrics().horizontalAdvance(widest) <= edit->contentsRect().width() - 4,
                 qPrintable(QStringLiteral("%1 px wide").arg(edit->contentsRect().width())));
        const QColor text = edit->palette().color(QPalette::Text);
        // Takes the background from the rendered window at the field's left border, one pixel down
        // and away from the text. This is the colour really seen behind the value, which the
        // palette alone would not tell.
        const QColor background = window.pixelColor(spin->mapTo(f.window.get(), QPoint(0, 1)));
        QVERIFY2(contrastRatio(text, background) >= 3.0,
                 qPrintable(QStringLiteral("%1 on %2").arg(text.name(), background.name())));
    }
}

// The bypass-all button's checked look marks a live EQ; its face must not take the highlighted look that reads as
// "bypass on", so live and flat share one face and only the glyph and the text differ.
void TestMainWindowEq::liveEqButtonDoesNotLookEngaged()
{
    MainWindowFixture f;
    f.window->show();
    auto *button = f.button("QBtn_EQ_Bypass");
    // Samples the face 5 px in from the right and top borders. The point has to miss the glyph and
    // the text, since those do differ between the two states.
    const auto faceColour = [button] { return button->grab().toImage().pixelColor(button->width() - 5, 5); };
    // Output 0 of a new fixture is flat, so this refresh gives the unchecked look, and its face
    // colour becomes the reference.
    f.window->refreshAll(false);
    QVERIFY(!button->isCheckedLook());
    const QColor flat = faceColour();
    // One band at 630, which is +3 dB, is enough for the EQ to count as live.
    liveGroup.outputs[0].bands[3].gain = 630;
    f.window->refreshAll(false);
    QVERIFY(button->isCheckedLook());
    QCOMPARE(faceColour(), flat);
}

void TestMainWindowEq::bandEditCopiesShapeButNotGain_data()
{
    QTest::addColumn<bool>("linked");
    QTest::addColumn<bool>("fromGraph");
    QTest::newRow("linked, band column") << true << false;
    QTest::newRow("linked, graph") << true << true;
    QTest::newRow("alone") << false << false;
}

void TestMainWindowEq::bandEditCopiesShapeButNotGain()
{
    QFETCH(bool, linked);
    QFETCH(bool, fromGraph);
    MainWindowFixture f;
    if (linked)
        linkOutputs(0, 1);
    f.window->selectChannel(0);
    // The two outputs differ in all three values, so each one shows on its own whether it was
    // copied.
    setBand(liveGroup.outputs[0].bands[3], 1234, 700, 20);
    setBand(liveGroup.outputs[1].bands[3], 100, 500, 5);
    // Passing false reports an edit made on the graph; leaving the argument out reports one made
    // in the band column.
    if (fromGraph)
        f.window->SLOT_UpdateEQData(3, false);
    else
        f.window->SLOT_UpdateEQData(3);
    const EqBand &other = liveGroup.outputs[1].bands[3];
    // Linked, output 1 takes over frequency 1234 and bandwidth 20; alone, it keeps 100 and 5. Its
    // gain of 500 stays in both cases, because linked outputs share the shape of a band but not
    // its level.
    QCOMPARE(other.frequency, uint16_t(linked ? 1234 : 100));
    QCOMPARE(other.bandwidth, uint16_t(linked ? 20 : 5));
    QCOMPARE(other.gain, uint16_t(500));
    QCOMPARE(currentEqBand, 3);
    // The graph's edit is shown in the column; a column's edit, already in the column, selects the band on the
    // graph.
    QCOMPARE(column(f, 3)->findChild<QSpinBox *>(QStringLiteral("QSpin_EQDB"))->value() == 700, fromGraph);
    QCOMPARE(f.child<CCFStatic>("QOutputEQ_Map")->selectedNode, fromGraph ? -1 : 3);
}

void TestMainWindowEq::crossoverItemsLeaveBandSelection_data()
{
    QTest::addColumn<int>("item");
    // Items 31 and 32 come straight after the bands 0 to 30 in the same numbering.
    QTest::newRow("high-pass") << 31;
    QTest::newRow("low-pass") << 32;
}

void TestMainWindowEq::crossoverItemsLeaveBandSelection()
{
    QFETCH(int, item);
    MainWindowFixture f;
    f.window->SLOT_UpdateEQData(6);
    // currentEqBand holds a band index, so a crossover item must not get into it; the 6 set by the
    // call before has to remain.
    f.window->SLOT_UpdateEQData(item, false);
    QCOMPARE(currentEqBand, 6);
}

void TestMainWindowEq::bypassAndRestoreRoundTrip_data()
{
    QTest::addColumn<bool>("linked");
    QTest::addColumn<int>("selected");
    QTest::newRow("alone") << false << 0;
    QTest::newRow("linked, from the leader") << true << 0;
    QTest::newRow("linked, from the member") << true << 1;
}

void TestMainWindowEq::bypassAndRestoreRoundTrip()
{
    QFETCH(bool, linked);
    QFETCH(int, selected);
    MainWindowFixture f;
    if (linked)
        linkOutputs(0, 1);
    // Three different ramps, so gains restored to the wrong output, or copied from the leader to
    // the member, would not compare equal.
    setGains(0, 610);
    setGains(1, 650);
    setGains(2, 590);
    f.window->selectChannel(selected);
    auto *bypass = f.button("QBtn_EQ_Bypass");
    auto *graph = f.child<CCFStatic>("QOutputEQ_Map");
    QVERIFY(bypass->isCheckedLook());
    QCOMPARE(bypass->shownText(), QStringLiteral("直通均衡"));
    QVERIFY(!graph->isFlat());

    // An answer of 1 confirms and 0 declines. It is queued first because the click asks its
    // question at once.
    f.answers = {1};
    bypass->click();
    QCOMPARE(f.shown.size(), 1);
    QCOMPARE(f.shown[0].text, QStringLiteral("确定直通所有均衡?"));
    QVERIFY(graph->isFlat());
    QCOMPARE(bypass->shownText(), QStringLiteral("恢复均衡"));
    QVERIFY(gainsFlat(selected));
    // With outputs 0 and 1 in play, 1 - selected is the other one. It goes flat only when linked,
    // whichever of the two was selected.
    QCOMPARE(gainsFlat(1 - selected), linked);
    // Output 2 is in no link group, so neither the bypass nor the restore may touch it.
    QVERIFY(gainsAre(2, 590));
    QVERIFY(!bypass->isCheckedLook());

    f.answers = {1};
    bypass->click();
    QCOMPARE(f.shown.size(), 2);
    QCOMPARE(f.shown[1].text, QStringLiteral("确定恢复所有均衡?"));
    // Each output gets its own gains back. In the linked rows both were flat a moment ago, so 650
    // on output 1 has to come from what was kept for that output.
    QVERIFY(gainsAre(0, 610));
    QVERIFY(gainsAre(1, 650));
    QVERIFY(gainsAre(2, 590));
    QVERIFY(bypass->isCheckedLook());
    QVERIFY(!graph->isFlat());
    // The status hold is on after the restore, so an incoming status report does not overwrite the
    // values just brought back.
    QVERIFY(statusHold);
}

void TestMainWindowEq::graphShowsGainsOnlyWhileEqActive_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<bool>("flat");
    QTest::newRow("an output with gains selected") << "select tuned" << false;
    QTest::newRow("a flat output selected after a tuned one") << "select flat" << true;
    QTest::newRow("a band raised after a bypass") << "edit after bypass" << false;
    QTest::newRow("EQ reset") << "reset" << true;
}

// The graph's band labels read 0 dB while the output's EQ is flat or bypassed, and its gains once it is active.
void TestMainWindowEq::graphShowsGainsOnlyWhileEqActive()
{
    QFETCH(QString, step);
    QFETCH(bool, flat);
    MainWindowFixture f;
    setGains(0, 610);
    f.window->selectChannel(0);
    auto *graph = f.child<CCFStatic>("QOutputEQ_Map");
    // The step "select tuned" matches none of the branches: selecting output 0 above is already
    // the whole case.
    if (step == QLatin1String("select flat")) {
        f.window->selectChannel(1);
    } else if (step == QLatin1String("edit after bypass")) {
        f.answers = {1};
        f.button("QBtn_EQ_Bypass")->click();
        QVERIFY(graph->isFlat());
        // Raises one band through its own field, as a user would. That single edit makes the EQ
        // active again, so the graph has to leave its flat display.
        column(f, 4)->findChild<NumSpin *>(QStringLiteral("QSpin_EQDB"))->increment();
        QVERIFY(liveGroup.outputs[0].bands[4].gain > 600);
    } else if (step == QLatin1String("reset")) {
        f.answers = {1};
        f.button("QBtn_EQ_Reset")->click();
    }
    QCOMPARE(graph->isFlat(), flat);
    // The graph and the button must agree: the button looks checked exactly when the graph is not
    // flat.
    QCOMPARE(f.button("QBtn_EQ_Bypass")->isCheckedLook(), !flat);
}

void TestMainWindowEq::bypassWithNothingKeptAsksNothing()
{
    MainWindowFixture f;
    f.window->selectChannel(0);
    // Output 0 is flat and no earlier bypass has kept any gains, so there is nothing to bypass or
    // restore. No answer is queued, as no question may come.
    f.button("QBtn_EQ_Bypass")->click();
    QVERIFY(f.shown.isEmpty());
    QVERIFY(gainsFlat(0));
}

void TestMainWindowEq::restoreAfterTheEqWasReplacedBringsNoOldGains_data()
{
    QTest::addColumn<bool>("modeSwitch"); // else a read-out
    QTest::addColumn<int>("restoredOn");
    QTest::newRow("read-out") << false << 0;
    QTest::newRow("read-out, linked output") << false << 1;
    QTest::newRow("mode switch") << true << 0;
    QTest::newRow("mode switch, linked output") << true << 1;
}

// A read-out replaces every output's EQ, a mode switch the EQ of the current output's link group. The gains kept
// by an earlier bypass belong to the old EQ: neither the restore of all bands nor that of one band brings them
// back, on the current output or on the one linked to it.
void TestMainWindowEq::restoreAfterTheEqWasReplacedBringsNoOldGains()
{
    QFETCH(bool, modeSwitch);
    QFETCH(int, restoredOn);
    MainWindowFixture f;
    linkOutputs(0, 1);
    setGains(0, 610);
    setGains(1, 650);
    f.window->selectChannel(0);
    f.answers = {1};
    // The bypass keeps the old gains of both linked outputs and leaves 600 in the image. From here
    // on, a gain other than 600 could only come from what was kept.
    f.button("QBtn_EQ_Bypass")->click();
    QVERIFY(gainsFlat(0));
    QVERIFY(gainsFlat(1));

    if (modeSwitch) {
        // Changing the mode asks a question of its own, so it needs a fresh answer.
        f.answers = {1};
        f.child<QRadioButton>("QRB_GEQ")->click();
        QVERIFY(f.window->isGraphicMode());
    } else {
        f.window->SLOT_ReDataOver();
    }
    f.window->selectChannel(restoredOn);
    // Remembers how many questions have been shown so far; the mode switch has asked one more than
    // the read-out, so a fixed number would not fit both.
    const int asked = f.shown.size();
    // Queues a confirmation although no question is expected. If one came, the restore would go
    // ahead and the gains checked below would give it away.
    f.answers = {1};
    f.button("QBtn_EQ_Bypass")->click();
    QCOMPARE(f.shown.size(), asked);
    // The single band has a bypass button of its own, which could bring back a kept gain
    // independently of the button for all bands.
    column(f, 4)->findChild<QPushButton *>(QStringLiteral("QB_ByPass"))->click();
    QVERIFY(gainsFlat(0));
    QVERIFY(gainsFlat(1));
}

void TestMainWindowEq::resetAsksThenResetsLinkGroup_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("declined") << 0;
    QTest::newRow("confirmed") << 1;
}

void TestMainWindowEq::resetAsksThenResetsLinkGroup()
{
    QFETCH(int, answer);
    MainWindowFixture f;
    linkOutputs(4, 5);
    setGains(4, 610);
    setGains(5, 620);
    setGains(6, 630);
    // Marks the shape of one band, because gainsFlat would not notice a reset that left
    // frequencies alone.
    liveGroup.outputs[5].bands[2].frequency = 9999;
    // Selects the member, output 5, so the reset has to reach output 4 through the link.
    f.window->selectChannel(5);
    f.answers = {answer};
    f.button("QBtn_EQ_Reset")->click();
    QCOMPARE(f.shown.size(), 1);
    // Compared exactly, including the full-width question mark; the bypass and restore questions
    // end in the ASCII one.
    QCOMPARE(f.shown[0].text, QStringLiteral("确定重置所有均衡？"));
    QCOMPARE(gainsFlat(4), answer == 1);
    QCOMPARE(gainsFlat(5), answer == 1);
    QVERIFY(gainsAre(6, 630));
    QCOMPARE(liveGroup.outputs[5].bands[2].frequency == 9999, answer == 0);
    QCOMPARE(f.button("QBtn_EQ_Bypass")->isCheckedLook(), answer == 0);
    // A status report arriving meanwhile must not bring the old values back before the unit has the reset.
    QCOMPARE(bool(statusHold), answer == 1);
}

void TestMainWindowEq::modeChange_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("declined") << 0;
    QTest::newRow("confirmed") << 1;
}

void TestMainWindowEq::modeChange()
{
    QFETCH(int, answer);
    MainWindowFixture f;
    linkOutputs(2, 3);
    setGains(2, 610);
    setGains(3, 620);
    liveGroup.outputs[2].bands[7].frequency = 4321;
    f.window->selectChannel(2);
    auto *graphicRadio = f.child<QRadioButton>("QRB_GEQ");
    auto *parametricRadio = f.child<QRadioButton>("QRB_PEQ");
    f.answers = {answer};
    graphicRadio->click();
    QCOMPARE(f.shown.size(), 1);
    // Only the first line of the question is compared; whatever explanation follows the line break
    // is left open.
    QVERIFY(f.shown[0].text.startsWith(QStringLiteral("确定参量均衡转为图示均衡？\n")));
    const bool confirmed = answer == 1;
    QCOMPARE(f.window->isGraphicMode(), confirmed);
    // The click itself has already checked the radio. When the user declines, the window has to
    // put both radios back.
    QCOMPARE(graphicRadio->isChecked(), confirmed);
    QCOMPARE(parametricRadio->isChecked(), !confirmed);
    // The bool becomes the mode byte, 1 for graphic and 0 for parametric, and the linked output 3
    // must get the same.
    QCOMPARE(liveGroup.outputs[2].eqMode, uint8_t(confirmed));
    QCOMPARE(liveGroup.outputs[3].eqMode, uint8_t(confirmed));
    // A confirmed change of mode starts from a flat EQ for the whole link group, and the marked
    // frequency 4321 is replaced as well.
    QCOMPARE(gainsFlat(2), confirmed);
    QCOMPARE(gainsFlat(3), confirmed);
    QCOMPARE(liveGroup.outputs[2].bands[7].frequency == 4321, !confirmed);
    QCOMPARE(column(f, 0)->findChild<QSpinBox *>(QStringLiteral("QSpin_Freq"))->isEnabled(), !confirmed);
    // Holds for both answers: the bypass store of output 3 has 600 for band 0 and not the 620 in
    // the live image.
    QCOMPARE(bandBypassGroup.outputs[3].bands[0].gain == 600, true);

    // Clicking the radio of the mode already set asks nothing.
    (confirmed ? graphicRadio : parametricRadio)->click();
    // Still the one question from the first click.
    QCOMPARE(f.shown.size(), 1);
}

// Overlapping holds: the first call's time must not end the second's. The first is short and the second long,
// so a loaded machine that wakes the test late still finds the second hold running.
void TestMainWindowEq::statusHoldEndsAfterLastCall()
{
    MainWindowFixture f;
    QElapsedTimer clock;
    clock.start();
    f.window->suppressStatusUpdates(20);
    f.window->suppressStatusUpdates(1000);
    // Read after the second call, so the length checked at the end is counted from the second hold
    // and not the first.
    const qint64 secondCall = clock.elapsed();
    // Waits until 150 ms have gone by, well past the first hold's 20 ms, or stops early if the
    // hold has ended. The check after it then tells the two apart.
    QVERIFY(QTest::qWaitFor([&] { return clock.elapsed() >= 150 || !statusHold; }, 5000));
    QVERIFY2(statusHold, qPrintable(QStringLiteral("the hold ended after %1 ms").arg(clock.elapsed())));
    QTRY_VERIFY_WITH_TIMEOUT(!statusHold, 5000);
    // A coarse timer may fire up to 5 % early.
    QVERIFY2(clock.elapsed() - secondCall >= 950, qPrintable(QString::number(clock.elapsed() - secondCall)));
}

// The toolkit's menu of a field (step, undo, paste) changed the shown value behind the field's back: the change
// never reached the image or the unit. The fields offer no such menu.
void TestMainWindowEq::rightClickOnAValueFieldOpensNoMenu()
{
    MainWindowFixture f;
    f.window->show();
    const QList<QAbstractSpinBox *> fields = f.window->findChildren<QAbstractSpinBox *>();
    // The 31 bands have three fields each, which makes 93. Finding more shows that the search also
    // reached the fields outside the grid, so the loop does not pass on an empty list.
    QVERIFY(fields.size() > 93);
    QStringList withMenu;
    for (QAbstractSpinBox *field : fields) {
        // Closes a menu from inside its own loop.
        QTimer::singleShot(0, field, [&withMenu, field] {
            if (QWidget *menu = QApplication::activePopupWidget()) {
                withMenu << field->objectName();
                menu->close();
            }
        });
        QLineEdit *edit = field->findChild<QLineEdit *>();
        const QPoint at = edit->rect().center();
        // Goes to the line edit inside the field, the child that lies under the mouse on a real
        // right click.
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, edit->mapToGlobal(at));
        QApplication::sendEvent(edit, &click);
        // Lets the timer fire when no menu has opened, so it is not still pending while the next
        // field is tested.
        QCoreApplication::processEvents();
    }
    // Columns share object names such as QSpin_EQDB, so one name could otherwise appear 31 times
    // in a failure message.
    withMenu.removeDuplicates();
    QCOMPARE(withMenu, QStringList());
}

// The moc output is included at the end because the Q_OBJECT class lives in this source file, and
// the generated code needs its definition.
ZVD_TEST_MAIN(TestMainWindowEq)
#include "tst_mainwindoweq.moc"
