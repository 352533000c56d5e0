#include "ch_gainphaseform.h"
#include "ch_outroute.h"
#include "delaydlg.h"
#include "gainphasefixture.h"
#include "leavefield.h"
#include "mypushbutton.h"
#include "numspin.h"
#include "speakerform.h"
#include "testmain.h"
#include "zvdresources.h"

namespace
{
NumSpin *gainField(CH_GainPhaseForm &tile)
{
    return tile.findChild<NumSpin *>(QStringLiteral("QSpin_CH_Gain"));
}

myPushButton *phaseButton(CH_GainPhaseForm &tile)
{
    return tile.findChild<myPushButton *>(QStringLiteral("QBtn_CH_Phase"));
}
} // namespace

class TestChGainPhaseForm : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void gainEditMovesTheLinkGroup_data();
    void gainEditMovesTheLinkGroup();
    void gainEditSwitchesOnlyItsOwnOutputOn();
    void rangeAndModeFollowTheType_data();
    void rangeAndModeFollowTheType();
    void unEditedGainIsNeverRewritten_data();
    void unEditedGainIsNeverRewritten();
    void phaseIsPerOutput();
    void channelButtonSelectsTheOutput();

private:
    // Outputs 2 and 3 share an EQ link group; the others are alone.
    GainPhaseFixture f{2, 3, 4};
};

void TestChGainPhaseForm::initTestCase()
{
    registerResources();
}

void TestChGainPhaseForm::init()
{
    f.reset();
    for (uint8_t &type : sysData.speakerTypes)
        type = ordinary;
}

void TestChGainPhaseForm::cleanup()
{
    f.restore();
}

void TestChGainPhaseForm::gainEditMovesTheLinkGroup_data()
{
    // The edit is what is typed, in the unit the field shows, or "up" for a step.
    GainPhaseFixture::addGainEditColumns();

    QTest::newRow("1 dB up moves both") << ordinary << 600 << ordinary << 500 << "1" << 610 << 510;
    QTest::newRow("linked output stops at 660") << ordinary << 600 << ordinary << 655 << "1" << 610 << 660;
    QTest::newRow("linked output stops at 0") << ordinary << 30 << ordinary << 5 << "-58" << 20 << 0;
    QTest::newRow("linked subwoofer stops at 600") << subLeft << 400 << subRight << 600 << "11" << 440 << 600;
    QTest::newRow("ordinary linked to a subwoofer") << subLeft << 560 << ordinary << 620 << "15" << 600 << 660;
    QTest::newRow("typing the stored value") << ordinary << 600 << ordinary << 500 << "0" << 600 << 500;
    // Shown as 6 dB (660); typing 5 dB is one step down, not 240 codes.
    QTest::newRow("stored gain out of range") << ordinary << 900 << ordinary << 300 << "5" << 650 << 290;
    // The field shows 6 dB; typing it, or a step up at the limit, stores it.
    QTest::newRow("the limit typed over a gain out of range")
        << ordinary << 700 << ordinary << 300 << "6" << 660 << 300;
    QTest::newRow("a step up at the limit of a gain out of range")
        << ordinary << 700 << ordinary << 300 << "up" << 660 << 300;
}

void TestChGainPhaseForm::gainEditMovesTheLinkGroup()
{
    QFETCH(int, ownGain);
    QFETCH(int, expectedOwn);
    QFETCH(int, expectedLinked);

    const QString typed = f.arrangeGainEdit();
    currentOutput = 3;
    DelayDlg dialog;
    NumSpin *field = gainField(*dialog.gainPhaseTile(f.own));
    if (typed == QLatin1String("up"))
        field->increment();
    else
        leaveField(field, typed);

    QCOMPARE(f.gains(), f.expectedGains());
    // The linked tile follows, and the main window's panel shows the current output (3) again.
    QCOMPARE(gainField(*dialog.gainPhaseTile(f.linked))->value(), expectedLinked);
    const bool changed = expectedOwn != ownGain;
    QCOMPARE(f.host.calls, changed ? QStringList{QStringLiteral("refreshGainPanel()")} : QStringList());
}

// A gain edit is heard: the tile's own muted output is switched on everywhere its mute shows; a muted linked
// output gets the gain but stays muted.
void TestChGainPhaseForm::gainEditSwitchesOnlyItsOwnOutputOn()
{
    sysData.speakerTypes[2] = 1;
    sysData.speakerTypes[3] = 7;
    liveGroup.outputs[2].on = 0;
    liveGroup.outputs[3].on = 0;
    liveGroup.outputs[2].gain = 600;
    liveGroup.outputs[3].gain = 600;
    CH_OutRoute mainTile;
    mainTile.setRoute(2);
    mainTile.refreshMute();
    f.host.tiles[2] = &mainTile;
    SpeakerForm map;
    map.rebuildSpeakerMap();
    DelayDlg dialog;
    QVERIFY(GainPhaseFixture::speakerMute(dialog, 1)->isCheckedLook());

    leaveField(gainField(*dialog.gainPhaseTile(2)), QStringLiteral("1"));

    QCOMPARE(int(liveGroup.outputs[2].on), 1);
    QCOMPARE(int(liveGroup.outputs[3].on), 0);
    QCOMPARE(int(liveGroup.outputs[3].gain), 610);
    QVERIFY(!mainTile.findChild<myPushButton *>(QStringLiteral("QCH_B_Mute"))->isCheckedLook());
    QVERIFY(!GainPhaseFixture::speakerMute(map, 1)->isCheckedLook());
    QVERIFY(GainPhaseFixture::speakerMute(map, 7)->isCheckedLook());
    QVERIFY(!GainPhaseFixture::speakerMute(dialog, 1)->isCheckedLook());
    QVERIFY(GainPhaseFixture::speakerMute(dialog, 7)->isCheckedLook());
}

void TestChGainPhaseForm::rangeAndModeFollowTheType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("gain");
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("stepped");      // after one step down
    QTest::addColumn<int>("steppedAfter"); // after one more step down once the type has switched

    QTest::newRow("ordinary output in dB")
        << ordinary << 540 << int(NumSpin::UnitOutputGainDb) << 660 << "-6dB" << 530 << 490;
    QTest::newRow("left subwoofer as a level")
        << subLeft << 400 << int(NumSpin::UnitSubLevel) << 600 << "10" << 360 << 350;
    QTest::newRow("subwoofer as a level") << 24 << 600 << int(NumSpin::UnitSubLevel) << 600 << "15" << 560 << 550;
}

// A step (the main window's arrow keys and wheel on the focused field) moves one level on a subwoofer and 1 dB
// on any other output.
void TestChGainPhaseForm::rangeAndModeFollowTheType()
{
    QFETCH(int, type);
    QFETCH(int, gain);
    QFETCH(int, unit);
    QFETCH(int, maximum);
    QFETCH(QString, shown);
    QFETCH(int, stepped);
    QFETCH(int, steppedAfter);

    CH_GainPhaseForm tile;
    tile.setRoute(5);
    sysData.speakerTypes[5] = uint8_t(type);
    liveGroup.outputs[5].gain = uint16_t(gain);
    tile.refresh();
    QCOMPARE(gainField(tile)->unitType(), unit);
    QCOMPARE(gainField(tile)->maximum(), maximum);
    QCOMPARE(gainField(tile)->text(), shown);
    gainField(tile)->decrement();
    QCOMPARE(int(liveGroup.outputs[5].gain), stepped);

    // The next refresh follows a type change both ways.
    sysData.speakerTypes[5] = uint8_t(type == ordinary ? subRight : ordinary);
    tile.refresh();
    QCOMPARE(gainField(tile)->maximum(), type == ordinary ? 600 : 660);
    gainField(tile)->decrement();
    QCOMPARE(int(liveGroup.outputs[5].gain), steppedAfter);
}

void TestChGainPhaseForm::unEditedGainIsNeverRewritten_data()
{
    QTest::addColumn<int>("gain");
    QTest::addColumn<int>("after"); // once the user types level 9

    QTest::newRow("between two levels") << 410 << 360;
    QTest::newRow("one code over a level") << 561 << 360;
    QTest::newRow("on a level") << 400 << 360;
}

// A subwoofer's gain is shown as a level, rounded down; clicking through the field keeps the stored code.
void TestChGainPhaseForm::unEditedGainIsNeverRewritten()
{
    QFETCH(int, gain);
    QFETCH(int, after);

    sysData.speakerTypes[2] = subLeft;
    sysData.speakerTypes[3] = subRight;
    liveGroup.outputs[2].gain = uint16_t(gain);
    liveGroup.outputs[3].gain = 400;
    DelayDlg dialog;
    NumSpin *field = gainField(*dialog.gainPhaseTile(2));
    for (int pass = 0; pass < 3; ++pass)
        leaveField(field, QString());
    QCOMPARE(int(liveGroup.outputs[2].gain), gain);
    QCOMPARE(int(liveGroup.outputs[3].gain), 400);

    leaveField(field, QStringLiteral("9"));
    QCOMPARE(int(liveGroup.outputs[2].gain), after);
    QCOMPARE(int(liveGroup.outputs[3].gain), 400 + after - gain);
}

void TestChGainPhaseForm::phaseIsPerOutput()
{
    currentOutput = 3;
    DelayDlg dialog;
    QTest::mouseClick(phaseButton(*dialog.gainPhaseTile(2)), Qt::LeftButton);
    QCOMPARE(int(liveGroup.outputs[2].phase), 1);
    QCOMPARE(int(liveGroup.outputs[3].phase), 0);
    QVERIFY(phaseButton(*dialog.gainPhaseTile(2))->isCheckedLook());
    // Not the current output: the main window's panel is left alone.
    QCOMPARE(f.host.calls, QStringList());

    QTest::mouseClick(phaseButton(*dialog.gainPhaseTile(3)), Qt::LeftButton);
    QCOMPARE(int(liveGroup.outputs[3].phase), 1);
    QCOMPARE(f.host.calls, QStringList{QStringLiteral("refreshGainPanel()")});
    QTest::mouseClick(phaseButton(*dialog.gainPhaseTile(3)), Qt::LeftButton);
    QCOMPARE(int(liveGroup.outputs[3].phase), 0);
    QVERIFY(!phaseButton(*dialog.gainPhaseTile(3))->isCheckedLook());
}

void TestChGainPhaseForm::channelButtonSelectsTheOutput()
{
    DelayDlg dialog;
    auto *channel = dialog.gainPhaseTile(5)->findChild<myPushButton *>(QStringLiteral("Qbtn_CH_Switch"));
    QTest::mouseClick(channel, Qt::LeftButton);
    QCOMPARE(f.host.calls, QStringList{QStringLiteral("selectChannel(5)")});
}

ZVD_TEST_MAIN(TestChGainPhaseForm)
#include "tst_ch_gainphaseform.moc"
