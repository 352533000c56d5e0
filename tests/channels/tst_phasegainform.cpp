/*
 * Drives the phase and gain panel through its slots, its knob and its phase button, then checks
 * the shared model and the other views that show the same outputs. Each test starts from a state
 * the fixture resets in init(), changes liveGroup or sysData where it needs to, builds a form and
 * calls refreshGain() before acting. Results are read back from liveGroup, from the tiles of an
 * open DelayDlg and from the speaker map. Gains are stored as integers where 600 is 0 dB and 10 is
 * 1 dB. cleanup() also fails a test that left a call recorded on the host.
 */
#include "ch_gainphaseform.h"
#include "ch_outroute.h"
#include "chgainspin.h"
#include "delaydlg.h"
#include "englishtexts.h"
#include "gainphasefixture.h"
#include "mypushbutton.h"
#include "numspin.h"
#include "phasegainform.h"
#include "speakerform.h"
#include "testmain.h"
#include "zvdresources.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace
{
// findChild() gives null when no child has this type and object name, and the tests use the result
// directly, so renaming the object in the form means changing it here too.
CHGainSpin *knob(PhaseGainForm &form)
{
    return form.findChild<CHGainSpin *>(QStringLiteral("QSP_CH_Gain"));
}

myPushButton *phaseButton(PhaseGainForm &form)
{
    return form.findChild<myPushButton *>(QStringLiteral("QBtn_Phase"));
}
} // namespace

class TestPhaseGainForm : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void gainEditMovesTheLinkGroup_data();
    void gainEditMovesTheLinkGroup();
    void gainEditSwitchesMutedOutputsOn();
    void focusPassKeepsAStoredGain();
    void refreshShowsTheKnobModeOfTheSpeakerType_data();
    void refreshShowsTheKnobModeOfTheSpeakerType();
    void phaseTogglesTheCurrentOutputOnly();
    void languageSwitchLooksLikeAFreshStart();
    void phaseAndGainShareThePanelEvenly();

private:
    // Outputs 0 (current) and 1 linked; output 2 alone.
    GainPhaseFixture f{0, 1, 2};
};

void TestPhaseGainForm::initTestCase()
{
    registerResources();
}

void TestPhaseGainForm::init()
{
    f.reset();
}

// The panel asks nothing of the main window itself; it reaches its tiles only.
void TestPhaseGainForm::cleanup()
{
    // The restore comes first because a failing QCOMPARE returns at once and would leave the state
    // changed for the next test.
    f.restore();
    QCOMPARE(f.host.calls, QStringList());
}

// The linked output moves by the difference the edit makes on the knob and is then held in its own
// range. With 600 set to 650 the difference is 50, so a linked 640 would reach 690 and stops at
// 660. A subwoofer steps by 40 and ends at 600, so 400 becomes 440 while a linked 600 stays.
void TestPhaseGainForm::gainEditMovesTheLinkGroup_data()
{
    // The own output is the current one; the edit is "+", "-" or a value committed on the knob.
    GainPhaseFixture::addGainEditColumns();

    QTest::newRow("plus moves both by 1 dB") << ordinary << 600 << ordinary << 500 << "+" << 610 << 510;
    QTest::newRow("linked output stops at 660") << ordinary << 600 << ordinary << 640 << "650" << 650 << 660;
    QTest::newRow("linked output stops at 0") << ordinary << 30 << ordinary << 10 << "-" << 20 << 0;
    QTest::newRow("linked subwoofers stop at 600") << subLeft << 400 << subRight << 600 << "+" << 440 << 600;
    QTest::newRow("linked subwoofer in level range") << ordinary << 600 << subLeft << 590 << "640" << 640 << 600;
    QTest::newRow("subwoofer current, ordinary linked") << subLeft << 560 << ordinary << 620 << "+" << 600 << 660;
    // A gain out of range from a file: the knob shows 660, one step down is a difference of 10, not 250.
    QTest::newRow("stored gain out of range") << ordinary << 900 << ordinary << 300 << "-" << 650 << 290;
    // The limit the knob shows is stored when the user sets it.
    QTest::newRow("plus at the limit of a gain out of range")
        << ordinary << 700 << ordinary << 300 << "+" << 660 << 300;
    // The knob already shows 660 for the stored 700, so the difference is 0: the own output is
    // stored as 660 and the linked one keeps 300.
    QTest::newRow("the limit of a gain out of range set") << ordinary << 700 << ordinary << 300 << "660" << 660 << 300;
    QTest::newRow("plus at the top changes nothing") << ordinary << 660 << ordinary << 100 << "+" << 660 << 100;
}

void TestPhaseGainForm::gainEditMovesTheLinkGroup()
{
    QFETCH(int, expectedOwn);
    QFETCH(int, expectedLinked);

    // The model is arranged from the data row before the form exists, so that refreshGain() puts
    // the row's starting gain on the knob.
    const QString action = f.arrangeGainEdit();
    PhaseGainForm form;
    form.refreshGain();
    DelayDlg dialog;

    // The slots are called by name. invokeMethod() returns false when no such slot exists, so
    // QVERIFY catches a renamed slot instead of letting the test go on without an edit.
    if (action == QLatin1String("+"))
        QVERIFY(QMetaObject::invokeMethod(&form, "SLOT_DelayAdd"));
    else if (action == QLatin1String("-"))
        QVERIFY(QMetaObject::invokeMethod(&form, "SLOT_DelayRedu"));
    else
        knob(form)->setRawValue(action.toInt(), true);

    QCOMPARE(f.gains(), f.expectedGains());
    // The open dialog's tiles follow both outputs.
    QCOMPARE(dialog.gainPhaseSpins()[0]->value(), qMin(expectedOwn, dialog.gainPhaseSpins()[0]->maximum()));
    QCOMPARE(dialog.gainPhaseSpins()[1]->value(), expectedLinked);
}

// A gain out of range from a file shows clamped on the knob; clicking through the knob must not store the shown
// code, while a typed gain is stored on leaving, its difference counted from the shown code.
void TestPhaseGainForm::focusPassKeepsAStoredGain()
{
    // 900 lies above the knob's maximum of 660, so the stored and the shown gain differ from the
    // start.
    liveGroup.outputs[0].gain = 900;
    liveGroup.outputs[1].gain = 300;
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *form = new PhaseGainForm(&window);
    // A second field that can take the focus, since leaving the knob is what commits a typed
    // value.
    auto *elsewhere = new QLineEdit(&window);
    layout->addWidget(form);
    layout->addWidget(elsewhere);
    form->refreshGain();
    window.show();
    // A widget has the keyboard focus only while its window is active, so the focus steps below
    // would prove nothing without this wait.
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));

    knob(*form)->setFocus();
    QVERIFY(knob(*form)->hasFocus());
    // Focus goes in and out with nothing typed. Storing the shown 660 here would lose the 900 and
    // could drag the linked output along.
    elsewhere->setFocus();
    QCOMPARE(int(liveGroup.outputs[0].gain), 900);
    QCOMPARE(int(liveGroup.outputs[1].gain), 300);

    knob(*form)->setFocus();
    // Selecting the text first makes the typed characters replace the shown value instead of being
    // added to it.
    knob(*form)->selectAll();
    QTest::keyClicks(knob(*form), QStringLiteral("-1"));
    elsewhere->setFocus();
    // The typed -1 dB is 600 - 10 = 590. Counted from the shown 660 that is a difference of -70,
    // which takes the linked output from 300 to 230; counted from the stored 900 it would be -310.
    QCOMPARE(int(liveGroup.outputs[0].gain), 590);
    QCOMPARE(int(liveGroup.outputs[1].gain), 230);
}

void TestPhaseGainForm::gainEditSwitchesMutedOutputsOn()
{
    CH_OutRoute tiles[3];
    for (int c = 0; c < 3; ++c) {
        // Types 1 to 3 give the three outputs a speaker button of their own, numbered one above
        // the output index, which is why speakerMute() is asked for c + 1 below.
        sysData.speakerTypes[c] = uint8_t(c + 1);
        liveGroup.outputs[c].on = 0;
        tiles[c].setRoute(c);
        tiles[c].refreshMute();
        f.host.tiles[c] = &tiles[c];
    }
    SpeakerForm speakerMap;
    speakerMap.rebuildSpeakerMap();
    // Allocated on the heap so that it can be deleted in the middle of the test, while the form
    // and the map live on.
    auto *dialog = new DelayDlg;
    PhaseGainForm form;
    form.refreshGain();
    QVERIFY(QMetaObject::invokeMethod(&form, "SLOT_DelayAdd"));

    QCOMPARE(int(liveGroup.outputs[0].on), 1);
    QCOMPARE(int(liveGroup.outputs[1].on), 1);
    // Output 2 is outside the link group and has to stay muted, which shows that the edit does not
    // switch on everything.
    QCOMPARE(int(liveGroup.outputs[2].on), 0);
    for (int c = 0; c < 3; ++c) {
        auto *mute = tiles[c].findChild<myPushButton *>(QStringLiteral("QCH_B_Mute"));
        // A checked look means muted. The tile, the map and the dialog must agree, with output 2
        // as the one still muted.
        QCOMPARE(mute->isCheckedLook(), c == 2);
        QCOMPARE(GainPhaseFixture::speakerMute(speakerMap, c + 1)->isCheckedLook(), c == 2);
        QCOMPARE(GainPhaseFixture::speakerMute(*dialog, c + 1)->isCheckedLook(), c == 2);
    }

    // With the dialog closed nothing is sent its way.
    delete dialog;
    liveGroup.outputs[1].on = 0;
    QVERIFY(QMetaObject::invokeMethod(&form, "SLOT_DelayAdd"));
    QCOMPARE(int(liveGroup.outputs[1].on), 1);
    // Button 2 on the map belongs to output 1, so the map is still updated when no dialog is open.
    QVERIFY(!GainPhaseFixture::speakerMute(speakerMap, 2)->isCheckedLook());
}

void TestPhaseGainForm::refreshShowsTheKnobModeOfTheSpeakerType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("gain");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("maximum");

    // An ordinary output reads in dB: (540 - 600) / 10 = -6. A subwoofer reads as a level in steps
    // of 40: 400 / 40 = 10, and its maximum of 600 is level 15.
    QTest::newRow("ordinary output in dB") << ordinary << 540 << "音量(dB)"
                                           << "-6" << 660;
    QTest::newRow("subwoofer as a level") << subLeft << 400 << "音量"
                                          << "10" << 600;
}

void TestPhaseGainForm::refreshShowsTheKnobModeOfTheSpeakerType()
{
    QFETCH(int, type);
    QFETCH(int, gain);
    QFETCH(QString, title);
    QFETCH(QString, shown);
    QFETCH(int, maximum);

    // The index counts from 0 and the label from 1, so output 3 is shown as CH-4.
    currentOutput = 3;
    sysData.speakerTypes[3] = static_cast<uint8_t>(type);
    liveGroup.outputs[3].gain = static_cast<uint16_t>(gain);
    PhaseGainForm form;
    form.refreshGain();
    QCOMPARE(form.findChild<QLabel *>(QStringLiteral("Label_CurCHName"))->text(), QStringLiteral("CH-4"));
    QCOMPARE(form.findChild<QLabel *>(QStringLiteral("label_Gain_Title"))->text(), title);
    QCOMPARE(knob(form)->text(), shown);
    QCOMPARE(knob(form)->maximum(), maximum);
}

void TestPhaseGainForm::phaseTogglesTheCurrentOutputOnly()
{
    PhaseGainForm form;
    form.refreshGain();
    DelayDlg dialog;
    auto *tilePhase = dialog.gainPhaseTile(0)->findChild<myPushButton *>(QStringLiteral("QBtn_CH_Phase"));
    QTest::mouseClick(phaseButton(form), Qt::LeftButton);
    QCOMPARE(int(liveGroup.outputs[0].phase), 1);
    // Output 1 is linked for gain, yet its phase must not follow.
    QCOMPARE(int(liveGroup.outputs[1].phase), 0);
    QVERIFY(phaseButton(form)->isCheckedLook());
    QVERIFY(tilePhase->isCheckedLook());

    QTest::mouseClick(phaseButton(form), Qt::LeftButton);
    QCOMPARE(int(liveGroup.outputs[0].phase), 0);
    QVERIFY(!phaseButton(form)->isCheckedLook());
}

namespace
{
// The panel's texts and its phase button as drawn; both renders come from this machine's fonts.
void compareWithFreshStart(PhaseGainForm &switched)
{
    // Built under the language in force at the call, so it is the reference for what the switched
    // form should look like.
    PhaseGainForm fresh;
    fresh.refreshGain();
    for (const char *name : {"label_Phase_Title", "label_Gain_Title", "Label_CurCHName"})
        QCOMPARE(switched.findChild<QLabel *>(QLatin1String(name))->text(),
                 fresh.findChild<QLabel *>(QLatin1String(name))->text());
    QCOMPARE(phaseButton(switched)->shownText(), phaseButton(fresh)->shownText());
    // The text comparison cannot see a wrong font size; comparing the drawn pixels can.
    QCOMPARE(phaseButton(switched)->grab().toImage(), phaseButton(fresh)->grab().toImage());
}
} // namespace

// English sets the phase button's text larger; a switch at run time must give what a start in English gives.
void TestPhaseGainForm::languageSwitchLooksLikeAFreshStart()
{
    currentOutput = 2;
    PhaseGainForm form;
    form.refreshGain();
    {
        // The English texts last as long as this object. The block ends before the second
        // retranslate(), which then finds the default texts again.
        EnglishTexts english;
        QVERIFY(english.loaded);
        form.retranslate();
        QCOMPARE(phaseButton(form)->shownText(), QStringLiteral("+"));
        compareWithFreshStart(form);
    }
    // The way back matters as well: a font enlarged for English must return to its former size.
    form.retranslate();
    QCOMPARE(phaseButton(form)->shownText(), QStringLiteral("正+"));
    compareWithFreshStart(form);
}

// The phase and gain groups stand centred in the panel, as far from its borders as from each other.
void TestPhaseGainForm::phaseAndGainShareThePanelEvenly()
{
    PhaseGainForm form;
    form.resize(460, 170);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QRect phase = form.findChild<QWidget *>(QStringLiteral("widget_Phase"))->geometry();
    const QRect gain = form.findChild<QWidget *>(QStringLiteral("widget_CHGain"))->geometry();
    const int left = phase.left();
    // QRect::right() is the last pixel inside the rectangle, hence the - 1. A group ending at
    // pixel 109 and another starting at 130 have 130 - 109 - 1 = 20 free pixels between them.
    const int between = gain.left() - phase.right() - 1;
    const int right = form.width() - 1 - gain.right();
    // The outer margins may differ by one pixel, as an odd remainder cannot be halved. The middle
    // gap may exceed the left margin by up to 8 pixels but not fall below it.
    QVERIFY2(qAbs(left - right) <= 1 && between >= left && between <= left + 8,
             qPrintable(QStringLiteral("%1 | %2 | %3").arg(left).arg(between).arg(right)));
}

ZVD_TEST_MAIN(TestPhaseGainForm)
#include "tst_phasegainform.moc"
