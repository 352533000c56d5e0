/*
 * Checks how EncryPwd_Dlg turns a typed password and a button press into changes of liveGroup,
 * passwordCache and unitLocked, and when it must leave them alone. lockImage() puts the globals
 * into the locked state, before the dialog is built or while it is open, and marks() and
 * storedPassword() read back what the outputs' lock blocks hold afterwards. Because the state is
 * global, the fixture resets it before each data row and restores it after. Tests of a press that
 * must change nothing copy liveGroup first and compare its bytes at the end.
 */
#include "dialogfixture.h"
#include "encrypwd_dlg.h"
#include "keyswallower.h"
#include "lockedunit.h"
#include "modalanswerer.h"
#include "msgbox.h"
#include "recordbytes.h"
#include "speakertypes.h"
#include "testmain.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstring>

// The password-lock dialog: lock, unlock, the refusals that change nothing, and the clearing of a locked unit.
class TestEncryPwdDlg : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void modeIsFixedAtOpening_data();
    void modeIsFixedAtOpening();
    void onlySixLettersOrDigitsCanBeTyped_data();
    void onlySixLettersOrDigitsCanBeTyped();
    void lock();
    void refusals_data();
    void refusals();
    void unlockKeepsThePassword();
    void clearData_data();
    void clearData();
    void cancelAndClose_data();
    void cancelAndClose();
    void pressAfterTheLockChangedOnlyCloses_data();
    void pressAfterTheLockChangedOnlyCloses();
    void returnAndKeypadEnterConfirm_data();
    void returnAndKeypadEnterConfirm();

private:
    DialogFixture fixture;
};

namespace
{
QLineEdit *edit(QWidget &dialog)
{
    return dialog.findChild<QLineEdit *>(QStringLiteral("QEdit_Encry"));
}

QPushButton *button(QWidget &dialog, const char *name)
{
    return dialog.findChild<QPushButton *>(QLatin1String(name));
}

// The unit as a locked one reads back: marks on every output, the password in output 0.
void lockImage(const QByteArray &password)
{
    // The lock is spread over the group image, the cached password and the flag. They are set
    // together, so that the dialog finds them in agreement whichever of them it reads.
    liveGroup = lockedSet(liveGroup, password);
    // Copies six bytes without a terminator, so the password passed in must hold at least six.
    std::memcpy(passwordCache, password.constData(), 6);
    unitLocked = true;
}

// One key press per character, carrying its text as a keyboard or input method delivers it.
void typeText(QLineEdit *target, const QString &text)
{
    for (const QChar c : text) {
        // QLineEdit inserts the text of the event, so key code 0 is enough. QTest::keyClicks turns
        // each character into Latin-1 first and could not deliver one such as 中.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
    }
}

// Collects the first byte of each output's lock block, in output order. A locked unit gives eight
// '!' and an unlocked one eight blanks.
QByteArray marks()
{
    QByteArray bytes;
    for (const OutputData &output : liveGroup.outputs)
        bytes.append(char(output.lockBlock[0]));
    return bytes;
}

// In output 0 the password takes bytes 2 to 7 of the lock block, behind the mark in byte 0.
QByteArray storedPassword()
{
    return bytesOf(liveGroup.outputs[0].lockBlock + 2, 6);
}
} // namespace

void TestEncryPwdDlg::init()
{
    fixture.reset();
    // The dialog's messages and their icons are collected in the fixture, where the tests compare
    // them or check that there were none.
    fixture.recordMessages(0);
}

void TestEncryPwdDlg::cleanup()
{
    fixture.restore();
}

void TestEncryPwdDlg::modeIsFixedAtOpening_data()
{
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("skip");
    QTest::newRow("unlocked unit") << false << "加密"
                                   << "取消";
    QTest::newRow("locked unit") << true << "解密"
                                 << "清空数据";
}

void TestEncryPwdDlg::modeIsFixedAtOpening()
{
    QFETCH(bool, locked);
    QFETCH(QString, title);
    QFETCH(QString, skip);

    if (locked)
        lockImage("abc123");
    EncryPwd_Dlg dialog;
    // Flipped after construction on purpose: a dialog that asked for the flag again would now show
    // the other title and the other caption.
    unitLocked = !locked;
    QCOMPARE(dialog.size(), QSize(318, 204));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("QWidget_Title_Label"))->text(), title);
    QCOMPARE(dialog.windowTitle(), title);
    QCOMPARE(button(dialog, "QB_skip")->text(), skip);
    QCOMPARE(edit(dialog)->echoMode(), QLineEdit::Password);
}

void TestEncryPwdDlg::onlySixLettersOrDigitsCanBeTyped_data()
{
    QTest::addColumn<QString>("typed");
    // Must not be empty in any row: the masking check searches for its first character, and
    // contains() is true for an empty string.
    QTest::addColumn<QString>("kept");
    QTest::newRow("letters and digits") << "aB3xY9"
                                        << "aB3xY9";
    QTest::newRow("no seventh character") << "abcdefg"
                                          << "abcdef";
    QTest::newRow("no blank") << "ab c"
                              << "abc";
    QTest::newRow("no punctuation") << "a!b-c."
                                    << "abc";
    // Both dropped characters are letters in Unicode, so a filter built on
    // QChar::isLetterOrNumber() would let them in. Only the ASCII ones may stay.
    QTest::newRow("no non-ASCII letter") << QStringLiteral("aé中b") << "ab";
}

void TestEncryPwdDlg::onlySixLettersOrDigitsCanBeTyped()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);

    EncryPwd_Dlg dialog;
    // A refused character is dropped by itself and the typing goes on behind it, so "ab c" ends as
    // "abc".
    typeText(edit(dialog), typed);
    QCOMPARE(edit(dialog)->text(), kept);
    // Shown masked, never as typed.
    QVERIFY(!edit(dialog)->displayText().contains(kept.left(1)));
}

void TestEncryPwdDlg::lock()
{
    EncryPwd_Dlg dialog;
    QTest::keyClicks(edit(dialog), QStringLiteral("Pass42"));
    button(dialog, "QB_next")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(fixture.messages.isEmpty());
    // The mark goes on all eight outputs, while the password is looked for in output 0 and in the
    // cache.
    QCOMPARE(marks(), QByteArray(8, '!'));
    QCOMPARE(storedPassword(), QByteArray("Pass42"));
    QCOMPARE(bytesOf(passwordCache), QByteArray("Pass42"));
    // The flag and the query function are checked separately, so that one of them lagging behind
    // the other is noticed.
    QVERIFY(unitLocked);
    QVERIFY(isUnitLocked());
    // The lock travels through the change detector alone.
    QVERIFY(!bulkRequest && !sendOutputsRequest);
}

void TestEncryPwdDlg::refusals_data()
{
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("icon");
    QTest::newRow("empty, locking") << false << ""
                                    << "密码不能为空！" << int(MsgIconNotice);
    QTest::newRow("five characters, locking") << false << "abcde"
                                              << "请输入6位字符~" << int(MsgIconNotice);
    QTest::newRow("empty, unlocking") << true << ""
                                      << "密码不能为空！" << int(MsgIconNotice);
    // Differs from the stored abc123 in the last character only, so a comparison that stops early
    // would accept it.
    QTest::newRow("wrong password") << true << "abc124"
                                    << "密码错误!" << int(MsgIconError);
    QTest::newRow("letters differ by case") << true << "ABC123"
                                            << "密码错误!" << int(MsgIconError);
}

// Each refusal leaves the dialog open and the image as it was; the user may try again.
void TestEncryPwdDlg::refusals()
{
    QFETCH(bool, locked);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(int, icon);

    if (locked)
        lockImage("abc123");
    const GroupData before = liveGroup;
    EncryPwd_Dlg dialog;
    QTest::keyClicks(edit(dialog), typed);
    button(dialog, "QB_next")->click();
    // The second press shows that the first refusal left the dialog working: the same message must
    // come again.
    button(dialog, "QB_next")->click();
    QCOMPARE(fixture.messages, (QStringList{message, message}));
    QCOMPARE(fixture.icons.first(), icon);
    // Rejected is also the result a QDialog starts with, so this shows that no press was accepted.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(bytesOf(liveGroup), bytesOf(before));
    QCOMPARE(unitLocked, locked);
}

void TestEncryPwdDlg::unlockKeepsThePassword()
{
    lockImage("abc123");
    EncryPwd_Dlg dialog;
    QTest::keyClicks(edit(dialog), QStringLiteral("abc123"));
    button(dialog, "QB_next")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // Unlocking turns the marks from '!' to blanks and leaves the six password bytes in output 0.
    // An unlocked image can therefore still hold a password, and the mark alone tells the two
    // states apart.
    QCOMPARE(marks(), QByteArray(8, ' '));
    QCOMPARE(storedPassword(), QByteArray("abc123"));
    QVERIFY(!unitLocked);
    QVERIFY(!isUnitLocked());
}

void TestEncryPwdDlg::clearData_data()
{
    QTest::addColumn<bool>("linked");
    QTest::newRow("linked") << true;
    QTest::newRow("no unit") << false;
}

// Clearing needs no password and asks nothing: factory outputs for the speaker types in use, sent whole.
void TestEncryPwdDlg::clearData()
{
    QFETCH(bool, linked);

    commEnabled = linked;
    // Output 7 gets the subwoofer type of output 4: it must come back as output 4 did from the factory.
    sysData.speakerTypes[7] = sysData.speakerTypes[4];
    // The expectation is the factory group with a single departure, output 7, whose speaker type
    // was changed above.
    GroupData expected = defaultGroup;
    expected.outputs[7] = defaultGroup.outputs[4];
    // Several kinds of field are moved on every output, so that an output or one of these fields
    // missed by the reset shows in the byte comparison.
    for (OutputData &output : liveGroup.outputs) {
        output.gain = 123;
        output.bands[4].gain = 700;
        output.delay = 200;
        output.inputMix[2] = 55;
        output.crossover.hpFrequency = 500;
    }
    lockImage(QByteArray("\xb0\xa1xyz1", 6)); // no input can match a non-ASCII password
    // The bypass copy is a group of its own, so resetting liveGroup does not reach it. The clear
    // has to bring this gain from 700 back to 600 as well.
    eqBypassGroup.outputs[2].bands[4].gain = 700;

    EncryPwd_Dlg dialog;
    button(dialog, "QB_skip")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(fixture.messages.isEmpty());
    // The lock blocks are part of the outputs, so this comparison also requires that the old
    // password bytes are gone.
    QCOMPARE(bytesOf(liveGroup.outputs), bytesOf(expected.outputs));
    QCOMPARE(int(eqBypassGroup.outputs[2].bands[4].gain), 600); // a later bypass restore brings nothing back
    QCOMPARE(marks(), QByteArray(8, ' '));
    // With both groups equal, a comparison between them finds nothing left to send. The outputs go
    // out through the two request flags instead, which are raised only when a unit is linked.
    QCOMPARE(bytesOf(sentGroup), bytesOf(liveGroup));
    QCOMPARE(fixture.host.calls, QStringList{QStringLiteral("unlinkAll()")});
    QVERIFY(!unitLocked);
    QCOMPARE(bulkRequest, linked);
    QCOMPARE(sendOutputsRequest, linked);
}

void TestEncryPwdDlg::cancelAndClose_data()
{
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QString>("name");
    // QB_skip has no row for a locked unit, because there the same button clears the data, which
    // clearData() covers.
    QTest::newRow("cancel, unlocked") << false << "QB_skip";
    QTest::newRow("close, unlocked") << false << "QB_CloseDlg";
    QTest::newRow("close, locked") << true << "QB_CloseDlg";
}

void TestEncryPwdDlg::cancelAndClose()
{
    QFETCH(bool, locked);
    QFETCH(QString, name);

    if (locked)
        lockImage("abc123");
    const GroupData before = liveGroup;
    EncryPwd_Dlg dialog;
    // isVisible() is false for a dialog that was never shown, so without this the visibility check
    // below would pass whatever the button did.
    dialog.show();
    // A complete password, and the right one for the locked row, so a button that confirmed
    // instead of closing would change the lock and be noticed.
    QTest::keyClicks(edit(dialog), QStringLiteral("abc123"));
    dialog.findChild<QPushButton *>(name)->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(bytesOf(liveGroup), bytesOf(before));
    QCOMPARE(unitLocked, locked);
    QVERIFY(fixture.host.calls.isEmpty());
}

void TestEncryPwdDlg::pressAfterTheLockChangedOnlyCloses_data()
{
    QTest::addColumn<bool>("lockedAtOpening");
    QTest::addColumn<QString>("name");
    // Empty in all four rows: the press has to close the dialog without any message.
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("locked meanwhile: OK locks nothing") << false << "QB_next" << QStringList();
    QTest::newRow("locked meanwhile: cancel clears nothing") << false << "QB_skip" << QStringList();
    QTest::newRow("unlocked meanwhile: OK unlocks nothing") << true << "QB_next" << QStringList();
    QTest::newRow("unlocked meanwhile: clear resets nothing") << true << "QB_skip" << QStringList();
}

// The unit's lock changed while the dialog was open: its captions no longer say what its buttons would do, so
// a press only closes it. It neither replaces an unknown password nor clears a unit found locked meanwhile.
void TestEncryPwdDlg::pressAfterTheLockChangedOnlyCloses()
{
    QFETCH(bool, lockedAtOpening);
    QFETCH(QString, name);
    QFETCH(QStringList, messages);

    if (lockedAtOpening)
        lockImage("abc123");
    EncryPwd_Dlg dialog;
    // The lock changes only after the dialog was built, so the dialog keeps the mode of the old
    // state while the globals already hold the new one.
    if (lockedAtOpening) {
        setLockMarks(false);
        unitLocked = false;
    } else {
        lockImage("abc123");
    }
    // Gives the image a setting of its own, so that a clear carried out by mistake shows in the
    // bytes.
    liveGroup.outputs[3].gain = 321;
    // Copied after the lock change, so the comparison below covers only what the press does.
    const GroupData before = liveGroup;
    // A complete password different from abc123, so that a press carried out as a lock would
    // overwrite the stored one visibly.
    QTest::keyClicks(edit(dialog), QStringLiteral("xyz789"));
    dialog.findChild<QPushButton *>(name)->click();
    QCOMPARE(fixture.messages, messages);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(bytesOf(liveGroup), bytesOf(before));
    // The state found meanwhile must stand, not the one from the opening.
    QCOMPARE(unitLocked, !lockedAtOpening);
    QVERIFY(fixture.host.calls.isEmpty());
    QVERIFY(!bulkRequest && !sendOutputsRequest);
}

void TestEncryPwdDlg::returnAndKeypadEnterConfirm_data()
{
    QTest::addColumn<bool>("locked");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("lock with Return") << false << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("lock with keypad Enter") << false << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    QTest::newRow("unlock with Return") << true << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("unlock with keypad Enter") << true << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
}

// Run as the main window runs it, with its filter swallowing Return, Enter and Escape: the keys still confirm.
void TestEncryPwdDlg::returnAndKeypadEnterConfirm()
{
    QFETCH(bool, locked);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    if (locked)
        lockImage("abc123");
    KeySwallower swallower;
    qApp->installEventFilter(&swallower);
    ModalAnswerer answerer;
    // Set up before exec(), which does not return until the dialog closes. The callback types and
    // presses the key from inside that modal loop.
    answerer.answer([key, modifiers](QWidget *modal) {
        QTest::keyClicks(edit(*modal), QStringLiteral("abc123"));
        ModalAnswerer::press(Qt::Key(key), Qt::KeyboardModifiers(modifiers))(modal);
        // The button's own shortcut clicks with a short animation. A key that confirmed nothing leaves the dialog
        // up: it ends here, and the checks below say so.
        if (!QTest::qWaitFor([modal] { return !modal->isVisible(); }, 2000))
            qobject_cast<QDialog *>(modal)->reject();
    });
    EncryPwd_Dlg dialog;
    const int result = dialog.exec();
    // Taken off before the first check, because a failing QCOMPARE leaves the function at once.
    qApp->removeEventFilter(&swallower);

    QCOMPARE(result, int(QDialog::Accepted));
    QVERIFY(fixture.messages.isEmpty());
    // One check serves both directions: a successful confirm turns an unlocked unit into a locked
    // one and the reverse.
    QCOMPARE(unitLocked, !locked);
}

ZVD_TEST_MAIN(TestEncryPwdDlg)
#include "tst_encrypwd_dlg.moc"
