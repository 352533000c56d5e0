#include "lockedunit.h"
#include "testmain.h"
#include "usersession.h"

#include <QLineEdit>
#include <cstring>

// The unit's password lock as the user works it: locked with a typed password, a wrong one refused, unlocked
// with the right one; and a unit locked by someone else cleared without its password.
class TestE2eLock : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void lockThenUnlock();
    void closedDialogChangesNothing();
    void lockedUnitCleared();
    void unitPluggedInWhileDialogOpen();
    void unitSwappedWhileDialogOpen();
    void aNewConnectionShowsNoLockBeforeItsReadOut();

private:
    // Clicks the lock button; the password dialog gets `answer`.
    void clickLockButton(const std::function<void(QWidget *)> &answer);
    // While locked the veil is up; what the locked screen shows besides (the factory set in the editors, the button
    // offering to unlock) the screen oracle checks with the step that follows.
    void checkLockedScreen() const;

    std::unique_ptr<UserSession> s;
};

namespace
{
// Selects what the password field holds and types over it, as the user does with Ctrl+A.
void typePassword(QWidget *dialog, const QString &password)
{
    auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("QEdit_Encry"));
    UserSession::click(field);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, password);
}

void clickOk(QWidget *dialog)
{
    UserSession::click(dialog->findChild<QWidget *>(QStringLiteral("QB_next")));
}

// Unlocked: the marks give way to blanks, the password stays.
void clearMarks(UnitImage &image)
{
    for (OutputData &output : image.live.outputs)
        output.lockBlock[0] = ' ';
}

// A dialog the unit's change failed to close would wait for ever: the test closes it as the user would.
void closeIfOpen(QWidget *dialog)
{
    if (dialog->isVisible())
        UserSession::click(dialog->findChild<QWidget *>(QStringLiteral("QB_CloseDlg")));
}
} // namespace

void TestE2eLock::init()
{
    s = std::make_unique<UserSession>();
}

void TestE2eLock::cleanup()
{
    s.reset();
}

void TestE2eLock::clickLockButton(const std::function<void(QWidget *)> &answer)
{
    s->dialogs.answer(answer);
    UserSession::click(s->find(QStringLiteral("QBtn_Encry")));
}

void TestE2eLock::checkLockedScreen() const
{
    QVERIFY(s->settle());
    QVERIFY(s->find(QStringLiteral("LabelEncryDlg"))->isVisible());
}

void TestE2eLock::lockThenUnlock()
{
    QVERIFY(s->plugIn());
    UnitImage expected = s->unitImage();
    clickLockButton([](QWidget *dialog) {
        typePassword(dialog, QStringLiteral("Road42"));
        clickOk(dialog);
    });
    expected.live = lockedSet(expected.live, "Road42");
    checkLockedScreen();
    if (QTest::currentTestFailed())
        return;
    s->checkStep(expected);
    if (QTest::currentTestFailed())
        return;

    // A wrong password is refused and the dialog stays; the right one typed over it unlocks.
    bool wrongRefused = false;
    clickLockButton([this, &wrongRefused](QWidget *dialog) {
        typePassword(dialog, QStringLiteral("road42"));
        clickOk(dialog);
        wrongRefused = dialog->isVisible() && s->messageTexts().contains(QStringLiteral("密码错误!"));
        typePassword(dialog, QStringLiteral("Road42"));
        clickOk(dialog);
    });
    QVERIFY(wrongRefused);
    clearMarks(expected);
    s->checkStep(expected);
    QVERIFY(s->find(QStringLiteral("LabelEncryDlg"))->isHidden());
    QCOMPARE(s->find<QPushButton>(QStringLiteral("QBtn_Encry"))->text(), QStringLiteral("加密"));
}

// A password typed and the dialog closed: nothing is locked, the unit keeps what it had.
void TestE2eLock::closedDialogChangesNothing()
{
    QVERIFY(s->plugIn());
    const UnitImage expected = s->unitImage();
    clickLockButton([](QWidget *dialog) {
        typePassword(dialog, QStringLiteral("Road42"));
        UserSession::click(dialog->findChild<QWidget *>(QStringLiteral("QB_CloseDlg")));
    });
    s->checkStep(expected);
    QVERIFY(!unitLocked);
}

// Plugged in locked with a password nobody here knows: the screen hides the tuning; clearing puts factory
// outputs on the unit and on the screen.
void TestE2eLock::lockedUnitCleared()
{
    UnitImage expected{lockedSet(UserSession::tunedSet(), "Xy12zz"), UserSession::tunedSystem()};
    s->unit->processor().setLiveSet(expected.live);
    QVERIFY(s->plugIn());
    checkLockedScreen();
    if (QTest::currentTestFailed())
        return;
    s->checkStep(expected);
    if (QTest::currentTestFailed())
        return;

    clickLockButton(
        [](QWidget *dialog) { UserSession::click(dialog->findChild<QWidget *>(QStringLiteral("QB_skip"))); });
    std::memcpy(expected.live.outputs, defaultGroup.outputs, sizeof expected.live.outputs);
    QTRY_VERIFY_WITH_TIMEOUT(!bulkRequest && !sendOutputsRequest, UserSession::waitMs);
    s->checkStep(expected);
    QVERIFY(s->find(QStringLiteral("LabelEncryDlg"))->isHidden());
}

// The dialog opened with no unit offers to lock. A locked unit plugged in meanwhile closes it: a password typed
// then neither replaces the unit's nor unlocks its tuning.
void TestE2eLock::unitPluggedInWhileDialogOpen()
{
    const GroupData locked = lockedSet(UserSession::tunedSet(), "Xy12zz");
    s->unit->processor().setLiveSet(locked);
    bool pluggedIn = false;
    bool closedByPlugIn = false;
    clickLockButton([this, &pluggedIn, &closedByPlugIn](QWidget *dialog) {
        pluggedIn = s->plugIn();
        closedByPlugIn = !dialog->isVisible();
        if (dialog->isVisible()) {
            typePassword(dialog, QStringLiteral("Mine99"));
            clickOk(dialog);
        }
        closeIfOpen(dialog);
    });
    QVERIFY(pluggedIn);
    QVERIFY(closedByPlugIn);
    checkLockedScreen();
    s->checkStep({locked, UserSession::tunedSystem()});
}

// Opened on a locked unit; the cable pulled closes the dialog, and it stays closed with another, unlocked unit
// plugged in, so "清空数据" cannot reset a unit the user never saw locked.
void TestE2eLock::unitSwappedWhileDialogOpen()
{
    const GroupData tuned = UserSession::tunedSet();
    s->unit->processor().setLiveSet(lockedSet(UserSession::tunedSet(), "Xy12zz"));
    QVERIFY(s->plugIn());
    bool swapped = false;
    bool closedByUnplug = false;
    bool closedAfterSwap = false;
    UnitImage second;
    clickLockButton([this, &tuned, &swapped, &closedByUnplug, &closedAfterSwap, &second](QWidget *dialog) {
        swapped = s->unplug();
        // The loss alone closes it: the plug-in after it would close it too.
        closedByUnplug = !dialog->isVisible();
        s->unit->processor().setLiveSet(tuned);
        swapped = swapped && s->plugIn();
        second = s->unitImage();
        closedAfterSwap = !dialog->isVisible();
        if (dialog->isVisible())
            UserSession::click(dialog->findChild<QWidget *>(QStringLiteral("QB_skip")));
        closeIfOpen(dialog);
    });
    QVERIFY(swapped);
    QVERIFY(closedByUnplug);
    QVERIFY(closedAfterSwap);
    QCOMPARE(bytesOf(second.live), bytesOf(tuned));
    s->checkStep(second);
    QVERIFY(s->find(QStringLiteral("LabelEncryDlg"))->isHidden());
}

// After a locked unit, another one plugged in: until its read-out tells, the program does not know it locked, and
// the screen says so at once. No veil, and the lock button offers to lock, as the dialog it opens would.
void TestE2eLock::aNewConnectionShowsNoLockBeforeItsReadOut()
{
    s->unit->processor().setLiveSet(lockedSet(UserSession::tunedSet(), "Xy12zz"));
    QVERIFY(s->plugIn());
    checkLockedScreen();
    QCOMPARE(s->find<QPushButton>(QStringLiteral("QBtn_Encry"))->text(), QStringLiteral("解密"));
    QVERIFY(s->unplug());

    // The tuned set is made from what the program holds: its marks are the locked unit's.
    UnitImage unlocked{UserSession::tunedSet(), UserSession::tunedSystem()};
    clearMarks(unlocked);
    s->unit->processor().setLiveSet(unlocked.live);
    s->unit->processor().holdReplies();
    s->addUnit();
    emit s->monitor->deviceArrived(LinkedWindow::unitPath);
    QVERIFY(commEnabled);
    QVERIFY(s->find(QStringLiteral("LabelEncryDlg"))->isHidden());
    QCOMPARE(s->find<QPushButton>(QStringLiteral("QBtn_Encry"))->text(), QStringLiteral("加密"));
    s->unit->processor().releaseReplies();
    QVERIFY(QTest::qWaitFor([this] { return s->readOutShown() && s->idle(); }, UserSession::waitMs));
    QVERIFY(s->find(QStringLiteral("LabelEncryDlg"))->isHidden());
}

ZVD_TEST_MAIN(TestE2eLock)
#include "tst_e2e_lock.moc"
