#include "custombutton.h"
#include "delayform.h"
#include "menuevents.h"
#include "phasegainform.h"
#include "speakertypes.h"
#include "testmain.h"
#include "usersession.h"

#include <array>

// The outputs as the user works them: the delay panel, the output gain, mute, the speaker type of a tile and
// the left/right link.
class TestE2eOutputs : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void delayPanel();
    void typedOutputGain();
    void clickingThroughChangesNothing();
    void muteAndUnmute();
    void phaseInvertedAndBack();
    void speakerTypeAndLeftRightLink();
    void speakerTypeMenuActsOnlyOnItsUnit_data();
    void speakerTypeMenuActsOnlyOnItsUnit();

private:
    void selectOutput(int output);

    std::unique_ptr<UserSession> s;
};

namespace
{
void setMix(OutputData &out, const std::array<int, 10> &levels)
{
    std::copy(levels.begin(), levels.end(), std::begin(out.inputMix));
}
} // namespace

void TestE2eOutputs::init()
{
    s = std::make_unique<UserSession>();
    QVERIFY(s->plugIn());
}

void TestE2eOutputs::cleanup()
{
    s.reset();
}

void TestE2eOutputs::selectOutput(int output)
{
    const UnitImage before = s->unitImage();
    s->selectOutput(output);
    QTRY_COMPARE(currentOutput, output);
    s->checkStep(before);
}

// Steps and a slider drag move the delay of the output shown; the centimetres follow on the screen.
void TestE2eOutputs::delayPanel()
{
    constexpr int output = 3;
    selectOutput(output);
    auto *panel = s->find<DelayForm>(QStringLiteral("DelayForm"));
    UnitImage expected = s->unitImage();
    const int start = expected.live.outputs[output].delay;

    // A step button takes its step shortly after the press.
    UserSession::click(s->find<CustomButton>(QStringLiteral("QBtn_DelayAdd"), panel));
    QTRY_COMPARE(int(liveGroup.outputs[output].delay), start + 1);
    UserSession::click(s->find<CustomButton>(QStringLiteral("QBtn_DelayAdd"), panel));
    QTRY_COMPARE(int(liveGroup.outputs[output].delay), start + 2);
    expected.live.outputs[output].delay = uint16_t(start + 2);
    s->checkStep(expected);

    UserSession::click(s->find<CustomButton>(QStringLiteral("QBtn_DelayRedu"), panel));
    QTRY_COMPARE(int(liveGroup.outputs[output].delay), start + 1);
    expected.live.outputs[output].delay = uint16_t(start + 1);
    s->checkStep(expected);
    if (QTest::currentTestFailed())
        return;

    auto *slider = s->find<PixmapSlider>(QStringLiteral("QSlider_CH_Delay"));
    const QPoint from = slider->rect().center();
    UserSession::drag(slider, from, from + QPoint(0, -30));
    const int dragged = liveGroup.outputs[output].delay;
    QVERIFY2(dragged != start + 1, "the drag moved nothing");
    expected.live.outputs[output].delay = uint16_t(dragged);
    s->checkStep(expected);
}

// A typed gain in dB reaches the unit as its code; a muted output is switched on by it.
void TestE2eOutputs::typedOutputGain()
{
    constexpr int muted = 6;
    selectOutput(muted);
    UnitImage expected = s->unitImage();
    QCOMPARE(int(expected.live.outputs[muted].on), 0);

    auto *gain = s->find<CHGainSpin>(QStringLiteral("QSP_CH_Gain"));
    UserSession::type(gain, QStringLiteral("-3"), s->find<NumSpin>(QStringLiteral("QSpin_EQDB"), s->eqColumn(0)));
    expected.live.outputs[muted].gain = 570;
    expected.live.outputs[muted].on = 1;
    s->checkStep(expected);
}

// Clicking into fields and out again, with nothing typed, is no edit: shown values stay, rounded ones too.
void TestE2eOutputs::clickingThroughChangesNothing()
{
    selectOutput(6);
    const UnitImage before = s->unitImage();
    const QStringList fields = {QStringLiteral("QSP_CH_Gain"), QStringLiteral("QSP_HiFreq"),
                                QStringLiteral("QSP_LoFreq"), QStringLiteral("QSP_Gain")};
    QWidget *elsewhere = s->find<NumSpin>(QStringLiteral("QSpin_EQBW"), s->eqColumn(3));
    for (const QString &name : fields) {
        UserSession::click(s->find(name));
        UserSession::click(elsewhere);
    }
    for (int band : {0, 4, 30}) {
        UserSession::click(s->find<NumSpin>(QStringLiteral("QSpin_EQDB"), s->eqColumn(band)));
        UserSession::click(elsewhere);
    }
    s->checkStep(before);
}

void TestE2eOutputs::muteAndUnmute()
{
    UnitImage expected = s->unitImage();
    auto *mute = s->find<myPushButton>(QStringLiteral("QCH_B_Mute"), s->tile(2));
    UserSession::click(mute);
    expected.live.outputs[2].on = 0;
    s->checkStep(expected);
    if (QTest::currentTestFailed())
        return;
    UserSession::click(mute);
    expected.live.outputs[2].on = 1;
    s->checkStep(expected);
}

// The phase button of the gain panel inverts the current output's phase and puts it back.
void TestE2eOutputs::phaseInvertedAndBack()
{
    constexpr int output = 2;
    selectOutput(output);
    UnitImage expected = s->unitImage();
    QCOMPARE(int(expected.live.outputs[output].phase), 0);
    for (const uint8_t phase : {1, 0}) {
        UserSession::click(s->find(QStringLiteral("QBtn_Phase")));
        expected.live.outputs[output].phase = phase;
        s->checkStep(expected);
        if (QTest::currentTestFailed())
            return;
    }
}

// A left type on a tile gives the next output its right partner; the link then copies left to right.
void TestE2eOutputs::speakerTypeAndLeftRightLink()
{
    constexpr int left = 4;
    constexpr int right = 5;
    constexpr int frontLeftMid = 2;
    constexpr int frontRightMid = 8;
    for (int type : {frontLeftMid, frontRightMid}) {
        for (int o = 0; o < 8; ++o)
            QVERIFY2(s->unitImage().system.speakerTypes[o] != type, "the type is taken already");
    }
    UnitImage expected = s->unitImage();

    s->chooseSpeakerType(left, frontLeftMid);
    QTRY_COMPARE(int(sysData.speakerTypes[left]), frontLeftMid);
    QCOMPARE(int(sysData.speakerTypes[right]), frontRightMid);
    // A midrange brings its crossover (high-pass 250 Hz, low-pass 5000 Hz, both Linkwitz-Riley 12 dB/oct), the
    // gain of 0 dB and, with passive inputs, inputs 1, 7 and 9 (left side) at full level. The right partner
    // takes the left output's EQ, gain, EQ mode, crossover, on flag, phase and link flag, and its own side's
    // inputs 2, 8 and 10; each keeps its delay. The crossovers make the set a custom one; no other output
    // changes.
    s->markEdited(expected);
    expected.system.speakerTypes[left] = frontLeftMid;
    expected.system.speakerTypes[right] = frontRightMid;
    OutputData &l = expected.live.outputs[left];
    OutputData &r = expected.live.outputs[right];
    QCOMPARE(int(sysData.mixerType), 0);
    l.crossover = {250, 0, 1, 5000, 0, 1};
    l.gain = 600;
    setMix(l, {100, 0, 0, 0, 0, 0, 100, 0, 100, 0});
    std::copy(std::begin(l.bands), std::end(l.bands), std::begin(r.bands));
    r.crossover = {250, 0, 1, 5000, 0, 1};
    r.gain = 600;
    r.eqMode = l.eqMode;
    r.on = l.on;
    r.phase = l.phase;
    r.linkFlag = l.linkFlag;
    setMix(r, {0, 100, 0, 0, 0, 0, 0, 100, 0, 100});
    s->checkStep(expected);
    if (QTest::currentTestFailed())
        return;

    // Something of its own on the left output, so the copy shows.
    selectOutput(left);
    UserSession::type(s->find<NumSpin>(QStringLiteral("QSpin_EQDB"), s->eqColumn(20)), QStringLiteral("5"),
                      s->find<NumSpin>(QStringLiteral("QSpin_EQDB"), s->eqColumn(21)));
    expected.live.outputs[left].bands[20].gain = 650;
    s->markEdited(expected);
    s->checkStep(expected);
    if (QTest::currentTestFailed())
        return;

    s->dialogs.answer(ModalAnswerer::click(QStringLiteral("QB_next")));
    UserSession::click(s->find(QStringLiteral("QBtn_RL_Link")));
    QTRY_COMPARE(s->dialogs.pending(), 0);
    // Linked left to right, the output configuration is locked with it.
    s->user.leftRightLinked = s->user.outputsLocked = true;
    s->user.linkDirection = 0;
    // Every left/right pair of the unit is copied left to right, ours among them.
    bool ours = false;
    for (const LinkPair &pair : linkPairs) {
        if (pair.used != 1)
            continue;
        ours = ours || (pair.first == left && pair.second == right);
        OutputData &copy = expected.live.outputs[pair.second];
        const OutputData &source = expected.live.outputs[pair.first];
        std::copy(std::begin(source.bands), std::end(source.bands), std::begin(copy.bands));
        copy.gain = source.gain;
        copy.eqMode = source.eqMode;
        copy.crossover = source.crossover;
    }
    QVERIFY(ours);
    s->checkStep(expected);
    if (QTest::currentTestFailed())
        return;

    // Linked, a gain typed on the left output moves the right one by the same difference.
    const int rightGain = expected.live.outputs[right].gain;
    UserSession::type(s->find<CHGainSpin>(QStringLiteral("QSP_CH_Gain")), QStringLiteral("-10"),
                      s->find<NumSpin>(QStringLiteral("QSpin_EQDB"), s->eqColumn(0)));
    const int delta = 500 - expected.live.outputs[left].gain;
    expected.live.outputs[left].gain = 500;
    expected.live.outputs[right].gain = uint16_t(qBound(0, rightGain + delta, 660));
    s->checkStep(expected);
}

enum class MenuUnit { Stays, Unplugged, Swapped };
Q_DECLARE_METATYPE(MenuUnit)

void TestE2eOutputs::speakerTypeMenuActsOnlyOnItsUnit_data()
{
    QTest::addColumn<MenuUnit>("event");
    QTest::newRow("nothing happens") << MenuUnit::Stays;
    QTest::newRow("cable pulled") << MenuUnit::Unplugged;
    QTest::newRow("another unit plugged in") << MenuUnit::Swapped;
}

// The user opens CH-8's speaker-type menu and its "超低" submenu. While it is open, the cable is pulled, or pulled
// and another unit plugged in and read out; then the user clicks "超低频" if it is still there. Only the unit the
// menu was shown for takes the type: the menu goes with its unit (before the next one's loading veil would close
// it), and the unit on the link keeps its memory.
void TestE2eOutputs::speakerTypeMenuActsOnlyOnItsUnit()
{
    QFETCH(MenuUnit, event);
    constexpr int output = 7;
    constexpr int subwoofer = 24;
    for (int o = 0; o < 8; ++o)
        QVERIFY2(s->unitImage().system.speakerTypes[o] != subwoofer, "the type is taken already");
    UnitImage expected = s->unitImage();
    SimulatedProcessor &unit = s->unit->processor();

    bool shown = false;
    bool shownWithoutItsUnit = false;
    s->dialogs.answer([&](QWidget *popup) {
        auto *menu = qobject_cast<QMenu *>(popup);
        QAction *entry = nullptr;
        for (QAction *action : menu->findChildren<QAction *>()) {
            if (action->isCheckable() && action->data() == QVariant(subwoofer))
                entry = action;
        }
        shown = chooseWhileTheUnitChanges(menu, entry, [&] {
            if (event == MenuUnit::Stays)
                return;
            QVERIFY(s->unplug());
            shownWithoutItsUnit = menu->isVisible();
            if (event == MenuUnit::Unplugged)
                return;
            GroupData second = UserSession::tunedSet();
            for (OutputData &out : second.outputs)
                out.gain = uint16_t(out.gain - 40);
            textToField(second.name, 16, QStringLiteral("Second"));
            unit.setLiveSet(second);
            expected.live = second;
            QVERIFY(s->plugIn());
        });
    });
    UserSession::click(s->find(QStringLiteral("QB_CH_TypeName"), s->tile(output)));
    QTRY_COMPARE(s->dialogs.pending(), 0);
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    QVERIFY(!shownWithoutItsUnit);
    QCOMPARE(shown, event == MenuUnit::Stays);
    if (event == MenuUnit::Unplugged) {
        QCOMPARE(unit.liveSet().outputs[output].gain, expected.live.outputs[output].gain);
        QVERIFY(s->plugIn());
    }
    if (event == MenuUnit::Stays) {
        // A single subwoofer: its crossover (high-pass 21 Hz, low-pass 50 Hz, both slope 7), a gain of -24 dB and,
        // with passive inputs, inputs 1, 2, 7, 8, 9 and 10 at full level; the set becomes a custom one.
        expected.system.speakerTypes[output] = subwoofer;
        OutputData &out = expected.live.outputs[output];
        out.crossover = {21, 0, 7, 50, 0, 7};
        out.gain = 360;
        setMix(out, {100, 100, 0, 0, 0, 0, 100, 100, 100, 100});
        s->markEdited(expected);
    }
    s->checkStep(expected);
}

ZVD_TEST_MAIN(TestE2eOutputs)
#include "tst_e2e_outputs.moc"
