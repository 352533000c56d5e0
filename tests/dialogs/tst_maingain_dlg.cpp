/*
 * Moves the controls of the master-volume panel and reads back sysData.masterVolume,
 * sysData.soundOn and the calls recorded by the fixture's host. The tests of the controls fill
 * sysData first, then build the panel and call loadMasterVolume(), so that the controls start from
 * the stored state. A stored change must come with one hold, while loading and repeated values
 * must cause none. Signal spies check that a control updated from the other one stays silent.
 */
#include "dialogfixture.h"
#include "leavefield.h"
#include "maingain_dlg.h"
#include "mypushbutton.h"
#include "numspin.h"
#include "pixmapslider.h"
#include "rangewarning.h"
#include "testmain.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>

// The master-volume panel: slider, spin box and mute button write the system block, each behind a status hold.
class TestMainGainDlg : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void sliderDragStoresEachNewValueOnce();
    void spinCommit_data();
    void spinCommit();
    void volumeChangeSwitchesSoundOn_data();
    void volumeChangeSwitchesSoundOn();
    void muteButtonTogglesOnlyTheSwitch();
    void reloadWritesAndHoldsNothing_data();
    void reloadWritesAndHoldsNothing();
    void captionInBothLanguages();

private:
    DialogFixture fixture;
};

namespace
{
PixmapSlider *slider(QWidget &panel)
{
    return panel.findChild<PixmapSlider *>(QStringLiteral("QSlider_Gain"));
}

NumSpin *spin(QWidget &panel)
{
    return panel.findChild<NumSpin *>(QStringLiteral("QSP_Gain"));
}

myPushButton *muteButton(QWidget &panel)
{
    return panel.findChild<myPushButton *>(QStringLiteral("QButton_GainMute"));
}

// The text the host records for one hold. Tests compare whole call lists with it, so an unexpected
// other call fails them too.
const QString hold = QStringLiteral("suppressStatusUpdates(800)");
} // namespace

void TestMainGainDlg::init()
{
    fixture.reset();
    fixture.recordWarnings();
}

void TestMainGainDlg::cleanup()
{
    fixture.restore();
}

// A drag emits for every move event, also when the value stays: only new values are stored and held.
void TestMainGainDlg::sliderDragStoresEachNewValueOnce()
{
    sysData.masterVolume = 20;
    sysData.soundOn = 1;
    MainGain_Dlg panel;
    panel.loadMasterVolume();
    QList<int> stored;
    // Attached after the load, so it counts only what the drag causes. The spin box must follow
    // the slider without signalling back.
    QSignalSpy spinSignals(spin(panel), qOverload<int, int>(&NumSpin::spinValue_Changed));
    // Eleven moves but seven different values: 21, 23 and 27 repeat, and a repeat must add neither
    // a store nor a hold.
    for (int value : {21, 21, 22, 23, 23, 23, 24, 25, 26, 27, 27}) {
        slider(panel)->setValue(value, true);
        if (stored.isEmpty() || stored.last() != sysData.masterVolume)
            stored << sysData.masterVolume;
        QCOMPARE(spin(panel)->value(), value);
    }
    QCOMPARE(stored, (QList<int>{21, 22, 23, 24, 25, 26, 27}));
    // The list above cannot show a value written twice in a row; the number of host calls can, as
    // each store brings one hold.
    QCOMPARE(fixture.host.calls.size(), 7);
    QCOMPARE(fixture.host.count(hold), 7);
    QCOMPARE(spinSignals.count(), 0);
    QCOMPARE(int(sysData.masterVolume), 27);
}

void TestMainGainDlg::spinCommit_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("held");
    QTest::newRow("new value") << "30" << 30 << true;
    QTest::newRow("the stored value again") << "27" << 27 << false;
    // The 50 is cut to 35 before it is stored. As 35 differs from the stored 27, it counts as a
    // new value and is held.
    QTest::newRow("above the range") << "50" << 35 << true;
}

void TestMainGainDlg::spinCommit()
{
    QFETCH(QString, typed);
    QFETCH(int, expected);
    QFETCH(bool, held);

    sysData.masterVolume = 27;
    sysData.soundOn = 1;
    MainGain_Dlg panel;
    panel.loadMasterVolume();
    QSignalSpy sliderSignals(slider(panel), &PixmapSlider::valueChanged);
    typeOver(spin(panel), typed);
    spin(panel)->commitText();
    QCOMPARE(int(sysData.masterVolume), expected);
    QCOMPARE(slider(panel)->value(), expected);
    QCOMPARE(sliderSignals.count(), 0);
    QCOMPARE(fixture.host.calls, held ? QStringList{hold} : QStringList());
}

void TestMainGainDlg::volumeChangeSwitchesSoundOn_data()
{
    QTest::addColumn<bool>("fromSlider");
    QTest::newRow("slider step") << true;
    QTest::newRow("spin step") << false;
}

void TestMainGainDlg::volumeChangeSwitchesSoundOn()
{
    QFETCH(bool, fromSlider);
    sysData.masterVolume = 10;
    sysData.soundOn = 0;
    MainGain_Dlg panel;
    panel.loadMasterVolume();
    // The checked look stands for sound on, so with soundOn at 0 the button must look unchecked.
    QVERIFY(!muteButton(panel)->isCheckedLook());
    if (fromSlider)
        slider(panel)->increment();
    else
        spin(panel)->increment();
    QCOMPARE(int(sysData.masterVolume), 11);
    QCOMPARE(int(sysData.soundOn), 1);
    QVERIFY(muteButton(panel)->isCheckedLook());
    // The step changes both the volume and the switch, yet a single hold has to cover them.
    QCOMPARE(fixture.host.calls, QStringList{hold});
}

void TestMainGainDlg::muteButtonTogglesOnlyTheSwitch()
{
    sysData.masterVolume = 12;
    sysData.soundOn = 1;
    MainGain_Dlg panel;
    panel.loadMasterVolume();
    muteButton(panel)->click();
    QCOMPARE(int(sysData.soundOn), 0);
    QVERIFY(!muteButton(panel)->isCheckedLook());
    muteButton(panel)->click();
    QCOMPARE(int(sysData.soundOn), 1);
    QVERIFY(muteButton(panel)->isCheckedLook());
    QCOMPARE(int(sysData.masterVolume), 12);
    // Each click is a change of its own and takes its own hold, even though the second one only
    // brings the switch back to 1.
    QCOMPARE(fixture.host.calls, (QStringList{hold, hold}));
}

void TestMainGainDlg::reloadWritesAndHoldsNothing_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("warned");
    QTest::newRow("0") << 0 << 0 << 0;
    QTest::newRow("35") << 35 << 35 << 0;
    QTest::newRow("40 from the unit warns and shows 35") << 40 << 35 << 1;
}

void TestMainGainDlg::reloadWritesAndHoldsNothing()
{
    QFETCH(int, stored);
    QFETCH(int, shown);
    QFETCH(int, warned);
    sysData.masterVolume = uint16_t(stored);
    sysData.soundOn = 0;
    MainGain_Dlg panel;
    // Drops anything recorded during construction, so that the count below belongs to
    // loadMasterVolume() alone.
    fixture.warnings.clear();
    panel.loadMasterVolume();
    QCOMPARE(slider(panel)->value(), shown);
    QCOMPARE(spin(panel)->value(), shown);
    QCOMPARE(fixture.warnings.size(), warned);
    // The 40 must stay in sysData although the controls show 35: loading limits the display and
    // not the stored value.
    QCOMPARE(int(sysData.masterVolume), stored);
    // A volume change by the user switches the sound on; loading a volume must not.
    QCOMPARE(int(sysData.soundOn), 0);
    QVERIFY(fixture.host.calls.isEmpty());
}

void TestMainGainDlg::captionInBothLanguages()
{
    MainGain_Dlg panel;
    auto *caption = panel.findChild<QLabel *>(QStringLiteral("MainGainlabel"));
    QCOMPARE(caption->text(), QStringLiteral("总音量"));
    QVERIFY(fixture.installEnglish());
    // Has to follow the installation, because texts are looked up in the translator in force at
    // the time of the call.
    panel.retranslate();
    QCOMPARE(caption->text(), QStringLiteral("Master Vol"));
}

ZVD_TEST_MAIN(TestMainGainDlg)
#include "tst_maingain_dlg.moc"
