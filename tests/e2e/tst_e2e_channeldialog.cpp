#include "delaydlg.h"
#include "mutebutton.h"
#include "speakerform.h"
#include "testmain.h"
#include "usersession.h"

// The channel-settings dialog as the user reaches it: a click on a speaker of the map, the unit switched to
// centimetres in its list, a delay typed there.
class TestE2eChannelDialog : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void delayTypedInCentimetres();

private:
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
    MuteButton *speaker = nullptr;
    for (MuteButton *button : s->find<SpeakerForm>(QStringLiteral("SpeakerForm"))->findChildren<MuteButton *>()) {
        if (button->route == output && button->isVisible())
            speaker = button;
    }
    QVERIFY(speaker);
    UserSession::click(speaker);
    DelayDlg *dialog = nullptr;
    QTRY_VERIFY((dialog = UserSession::shownDialog<DelayDlg>()));

    // The unit list: one line down, from the keyboard.
    auto *units = s->find<QComboBox>(QStringLiteral("QCOMBOX_DelayUint"), dialog);
    QApplication::setActiveWindow(dialog);
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QTest::keyClick(units, Qt::Key_Down);
    QTRY_COMPARE(units->currentIndex(), 1);

    NumSpin *field = nullptr;
    NumSpin *other = nullptr;
    for (NumSpin *spin : dialog->delaySpins()) {
        if (spin->isVisible() && spin->route == output)
            field = spin;
        else if (spin->isVisible() && spin->route >= 0)
            other = spin;
    }
    QVERIFY(field && other);
    UnitImage expected = s->unitImage();
    UserSession::type(field, QStringLiteral("50"), other);

    // The unit holds the delay that reads 50 cm, and only that changed.
    QTRY_VERIFY(liveGroup.outputs[output].delay != expected.live.outputs[output].delay);
    QCOMPARE(delayInUnit(output, delayUnitCm), 50.0);
    expected.live.outputs[output].delay = liveGroup.outputs[output].delay;
    s->checkStep(expected);
    QCOMPARE(field->text(), field->textFromValue(liveGroup.outputs[output].delay));
}

ZVD_TEST_MAIN(TestE2eChannelDialog)
#include "tst_e2e_channeldialog.moc"
