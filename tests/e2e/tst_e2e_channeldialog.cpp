#include "ch_gainphaseform.h"
#include "delaydlg.h"
#include "mutebutton.h"
#include "speakerform.h"
#include "testmain.h"
#include "usersession.h"

// The channel-settings dialog as the user reaches it: a click on a speaker of the map, the unit switched to
// centimetres in its list, a delay typed there; delay groups chosen, and a delay typed moving its group; a speaker
// of the dialog clicked to mute its output and again, the phase of a tile inverted.
class TestE2eChannelDialog : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void delayTypedInCentimetres();
    void delayGroupMovesTogether_data();
    void delayGroupMovesTogether();
    void speakerMutedInTheDialog();
    void tilePhaseInverted();

private:
    // Clicks the speaker of the output on the main window's map; the dialog comes up for that output.
    DelayDlg *openFor(int output);
    // The dialog's delay field of the output.
    static NumSpin *delayField(DelayDlg *dialog, int output);

    std::unique_ptr<UserSession> s;
};

void TestE2eChannelDialog::init()
{
    s = std::make_unique<UserSession>();
    QVERIFY(s->plugIn());
}

void TestE2eChannelDialog::cleanup()
{
    s.reset();
}

void TestE2eChannelDialog::delayTypedInCentimetres()
{
    constexpr int output = 2;
    const UnitImage before = s->unitImage();
    DelayDlg *dialog = openFor(output);
    QVERIFY(dialog);
    s->checkStep(before);
    if (QTest::currentTestFailed())
        return;

    // The unit list: one line down, from the keyboard.
    auto *units = s->find<QComboBox>(QStringLiteral("QCOMBOX_DelayUint"), dialog);
    QApplication::setActiveWindow(dialog);
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QTest::keyClick(units, Qt::Key_Down);
    QTRY_COMPARE(units->currentIndex(), 1);
    s->checkStep(before);
    if (QTest::currentTestFailed())
        return;

    NumSpin *field = delayField(dialog, output);
    NumSpin *other = delayField(dialog, 5);
    QVERIFY(field && other);
    UnitImage expected = s->unitImage();
    UserSession::type(field, QStringLiteral("50"), other);
    // The click into the other field makes its output the current one, a moment later.
    s->user.currentOutput = other->route;
    QTRY_COMPARE(currentOutput, other->route);

    // Sound at 346 m/s (331 m/s + 0.6 m/s per degree, the unit set to 25 degrees) covers 0.7208 cm in one
    // sample of 1/48 ms: 50 cm is 69.36 samples, stored as 69, which reads 49.74 cm, shown as 50. Only that
    // changed on the unit.
    QTRY_VERIFY(liveGroup.outputs[output].delay != expected.live.outputs[output].delay);
    expected.live.outputs[output].delay = 69;
    s->checkStep(expected);
    QCOMPARE(field->text(), QStringLiteral("50"));
}

NumSpin *TestE2eChannelDialog::delayField(DelayDlg *dialog, int output)
{
    for (NumSpin *spin : dialog->delaySpins()) {
        if (spin->isVisible() && spin->route == output)
            return spin;
    }
    return nullptr;
}

void TestE2eChannelDialog::delayGroupMovesTogether_data()
{
    QTest::addColumn<QString>("modeButton");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("output");
    QTest::addColumn<QList<int>>("group");

    // The unit's types: front left and right, rear left and right full-range, left and right subwoofers, none.
    QTest::newRow("front: each side alone") << "Qbtn_FrontDelayLink" << 0 << 0 << QList<int>{0};
    QTest::newRow("rear: each side alone") << "Qbtn_RearDelayLink" << 1 << 3 << QList<int>{3};
    QTest::newRow("all: the left side") << "Qbtn_AllDelayLink" << 2 << 0 << QList<int>{0, 2};
    QTest::newRow("all: the subwoofers") << "Qbtn_AllDelayLink" << 2 << 5 << QList<int>{4, 5};
    QTest::newRow("subwoofers") << "Qbtn_SubLink" << 4 << 4 << QList<int>{4, 5};
}

// A delay-group mode chosen: the map of the dialog and of the main window mark the output's group, and a delay
// typed for the output moves every output of its group by the same difference.
void TestE2eChannelDialog::delayGroupMovesTogether()
{
    QFETCH(QString, modeButton);
    QFETCH(int, mode);
    QFETCH(int, output);
    QFETCH(QList<int>, group);
    UnitImage expected = s->unitImage();
    DelayDlg *dialog = openFor(output);
    QVERIFY(dialog);
    UserSession::click(s->find(modeButton, dialog));
    s->user.delayLinkMode = mode;
    s->checkStep(expected);
    if (QTest::currentTestFailed())
        return;

    // 1 ms is 48 samples. The click into the field of an output outside the group commits it, and a moment later
    // makes that output the current one.
    int elsewhere = 0;
    while (group.contains(elsewhere))
        ++elsewhere;
    const int difference = 48 - expected.live.outputs[output].delay;
    UserSession::type(delayField(dialog, output), QStringLiteral("1"), delayField(dialog, elsewhere));
    for (int o : group)
        expected.live.outputs[o].delay = uint16_t(expected.live.outputs[o].delay + difference);
    s->user.currentOutput = elsewhere;
    QTRY_COMPARE(currentOutput, elsewhere);
    s->checkStep(expected);
}

DelayDlg *TestE2eChannelDialog::openFor(int output)
{
    MuteButton *speaker = nullptr;
    for (MuteButton *button : s->find<SpeakerForm>(QStringLiteral("SpeakerForm"))->findChildren<MuteButton *>()) {
        if (button->route == output && button->isVisible())
            speaker = button;
    }
    if (!speaker)
        return nullptr;
    UserSession::click(speaker);
    if (!QTest::qWaitFor([] { return UserSession::shownDialog<DelayDlg>() != nullptr; }, UserSession::waitMs))
        return nullptr;
    // The speaker's output is the current one now.
    s->user.currentOutput = output;
    return UserSession::shownDialog<DelayDlg>();
}

void TestE2eChannelDialog::speakerMutedInTheDialog()
{
    constexpr int output = 3;
    UnitImage expected = s->unitImage();
    DelayDlg *dialog = openFor(output);
    QVERIFY(dialog);
    MuteButton *speaker = nullptr;
    for (MuteButton *button : dialog->findChildren<MuteButton *>()) {
        if (button->route == output && button->isVisible())
            speaker = button;
    }
    QVERIFY(speaker);
    for (const uint8_t on : {0, 1}) {
        UserSession::click(speaker);
        expected.live.outputs[output].on = on;
        QTRY_COMPARE(int(liveGroup.outputs[output].on), int(on));
        s->checkStep(expected);
        if (QTest::currentTestFailed())
            return;
    }
}

// The phase button of an output's tile in the dialog inverts that output's phase, the current one's or another's.
void TestE2eChannelDialog::tilePhaseInverted()
{
    UnitImage expected = s->unitImage();
    DelayDlg *dialog = openFor(2);
    QVERIFY(dialog);
    for (const int output : {2, 5}) {
        UserSession::click(dialog->gainPhaseTile(output)->findChild<QWidget *>(QStringLiteral("QBtn_CH_Phase")));
        expected.live.outputs[output].phase = uint8_t(expected.live.outputs[output].phase ? 0 : 1);
        s->checkStep(expected);
        if (QTest::currentTestFailed())
            return;
    }
}

ZVD_TEST_MAIN(TestE2eChannelDialog)
#include "tst_e2e_channeldialog.moc"
