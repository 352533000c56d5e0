/*
 * Drives the preset-name dialog from a prepared record to its results. The tests with a name put
 * its bytes into preset 3, open the dialog on that preset so its field is prefilled, then edit the
 * field and confirm or cancel. The outcome is read from the dialog's result, the recorded message
 * boxes and the shared buffer savePresetName, which is filled with 0x55 beforehand so that
 * untouched bytes stay recognisable. The record has to be written before setPresetNumber(), which
 * is followed directly by the checks on the prefill.
 */
#include "dialogfixture.h"
#include "modalanswerer.h"
#include "msgbox.h"
#include "recordbytes.h"
#include "savedlg.h"
#include "testmain.h"
#include "textfields.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstring>

// The preset-name dialog: the GBK clipping of the name, its prefill, and what OK accepts and writes.
class TestSaveDlg : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void form();
    void clipping_data();
    void clipping();
    void clippingKeepsTheCursor();
    void prefill_data();
    void prefill();
    void confirm_data();
    void confirm();
    void endings_data();
    void endings();

private:
    DialogFixture fixture;
};

namespace
{
QLineEdit *nameEdit(QWidget &dialog)
{
    return dialog.findChild<QLineEdit *>(QStringLiteral("QEdit_Name"));
}

// The limits under test count bytes, not characters: an ASCII letter takes one and a Chinese
// character two, so "a" and six Chinese characters make 13.
QByteArray gbk(const QString &text)
{
    return toGbkBytes(text);
}

// Stored preset 3 gets exactly these name bytes, zero-padded to its 16-byte field.
void storeName(const QByteArray &bytes)
{
    GroupData *preset = userPreset(3);
    // Clearing the whole field first keeps the tail of a longer name from an earlier row out of a
    // shorter one.
    std::memset(preset->name, 0, sizeof preset->name);
    // The copy does not check the length, so a name may have at most 16 bytes. The longest one
    // used here has 15, which leaves a closing zero.
    std::memcpy(preset->name, bytes.constData(), size_t(bytes.size()));
}

const QString zhong = QStringLiteral("中");
} // namespace

void TestSaveDlg::init()
{
    fixture.reset();
    // From here on message boxes are collected in fixture.messages and fixture.icons, which
    // prefill() and confirm() compare.
    fixture.recordMessages(0);
}

void TestSaveDlg::cleanup()
{
    // A failed QCOMPARE leaves the test function at once, so the restoring is done here, where Qt
    // Test still gets to it.
    fixture.restore();
}

void TestSaveDlg::form()
{
    SaveDlg dialog;
    dialog.setPresetNumber(4);
    QCOMPARE(dialog.size(), QSize(328, 220));
    QCOMPARE(dialog.objectName(), QStringLiteral("SaveDlg"));
    // The mask keeps other window flags, such as the window type, out of the comparison.
    QCOMPARE(dialog.windowFlags() & (Qt::FramelessWindowHint | Qt::CustomizeWindowHint),
             Qt::FramelessWindowHint | Qt::CustomizeWindowHint);
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("QLabel_Name"))->text(), QStringLiteral("序号4："));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("序号4："));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("QWidget_Title_Label"))->text(), QStringLiteral("请输入场景名"));
    QCOMPARE(nameEdit(dialog)->contextMenuPolicy(), Qt::NoContextMenu);
    QVERIFY(!nameEdit(dialog)->acceptDrops());
    // 32767 is the default of QLineEdit. Its own limit counts characters and could not express 13
    // bytes, so the clipping has to come from the dialog.
    QCOMPARE(nameEdit(dialog)->maxLength(), 32767);
}

void TestSaveDlg::clipping_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");

    QTest::newRow("13 ASCII stay") << "abcdefghijkl"
                                   << "m"
                                   << "abcdefghijklm";
    QTest::newRow("a 14th ASCII character has no effect") << "abcdefghijklm"
                                                          << "n"
                                                          << "abcdefghijklm";
    // Six characters take 12 bytes. The seventh would make 14, the cut at 13 splits it, and its
    // remaining half goes too, which leaves the 12 bytes from before.
    QTest::newRow("a 7th Chinese character is removed again") << zhong.repeated(6) << zhong << zhong.repeated(6);
    QTest::newRow("ASCII then six Chinese fill 13 bytes") << "a" << zhong.repeated(6) << "a" + zhong.repeated(6);
    QTest::newRow("a lone lead byte at the limit is dropped") << "ab" << zhong.repeated(6) << "ab" + zhong.repeated(5);
    QTest::newRow("a paste is cut to 13 bytes") << ""
                                                << "0123456789abcdefghij"
                                                << "0123456789abc";
    // The first three characters take 4 bytes, so 9 are left: four Chinese characters use 8 of
    // them and the fifth would be split, which ends the text at 12 bytes.
    QTest::newRow("a mixed paste ends on a whole character")
        << ""
        << "x" + zhong + "y" + zhong.repeated(6) << "x" + zhong + "y" + zhong.repeated(4);
}

// Whatever goes in, what stays fits 13 GBK bytes and never ends in half a character.
void TestSaveDlg::clipping()
{
    QFETCH(QString, before);
    QFETCH(QString, typed);
    QFETCH(QString, after);

    storeName(gbk(before));
    SaveDlg dialog;
    dialog.setPresetNumber(3);
    QCOMPARE(nameEdit(dialog)->text(), before);
    // insert() replaces a selection and works at the cursor, so the selection is dropped and the
    // cursor put at the end to make it append.
    nameEdit(dialog)->end(false);
    nameEdit(dialog)->insert(typed);
    QCOMPARE(nameEdit(dialog)->text(), after);
    QVERIFY(gbk(after).size() <= 13);
}

// Typing into the middle of a full name costs the last character, not the typed one: "m" goes. The
// cursor stays behind the "X" at 4, whereas setting a new text on a QLineEdit would by itself move
// it to the end.
void TestSaveDlg::clippingKeepsTheCursor()
{
    storeName("abcdefghijklm");
    SaveDlg dialog;
    dialog.setPresetNumber(3);
    nameEdit(dialog)->setCursorPosition(3);
    nameEdit(dialog)->insert(QStringLiteral("X"));
    QCOMPARE(nameEdit(dialog)->text(), QStringLiteral("abcXdefghijkl"));
    QCOMPARE(nameEdit(dialog)->cursorPosition(), 4);
}

void TestSaveDlg::prefill_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("acceptedAsIs");

    QTest::newRow("13 bytes") << QByteArray("abcdefghijklm") << true;
    QTest::newRow("14 bytes") << QByteArray("abcdefghijklmn") << false;
    QTest::newRow("15 bytes") << QByteArray("abcdefghijklmno") << false;
    QTest::newRow("Chinese, 14 bytes") << gbk(zhong.repeated(7)) << false;
    QTest::newRow("blanks of a fresh preset") << QByteArray(15, ' ') << false;
}

// A stored name is shown whole; one too long for a new name is refused until the user edits it.
void TestSaveDlg::prefill()
{
    QFETCH(QByteArray, stored);
    QFETCH(bool, acceptedAsIs);

    storeName(stored);
    std::memset(savePresetName, 0x55, sizeof savePresetName);
    SaveDlg dialog;
    dialog.setPresetNumber(3);
    // Trimming turns the 15 blanks of a fresh preset into an empty field.
    const QString shown = gbkBytesToText(stored).trimmed();
    QCOMPARE(nameEdit(dialog)->text(), shown);
    QMetaObject::invokeMethod(&dialog, "on_QB_next_clicked");
    QCOMPARE(dialog.result() == QDialog::Accepted, acceptedAsIs);
    // The blank row stops here because an empty name gets a different notice, which confirm()
    // covers.
    if (acceptedAsIs || shown.isEmpty())
        return;
    QCOMPARE(fixture.messages, QStringList{QStringLiteral("字符长度错误！")});
    QCOMPARE(fixture.icons, QList<int>{MsgIconError});
    QCOMPARE(bytesOf(savePresetName), QByteArray(16, 0x55));

    nameEdit(dialog)->end(false);
    // One edit is enough to bring the clipping in. From 15 bytes the backspace leaves 14 and the
    // clipping 13; seven Chinese characters become six, or 12 bytes.
    nameEdit(dialog)->backspace();
    QVERIFY(gbk(nameEdit(dialog)->text()).size() <= 13);
    QMetaObject::invokeMethod(&dialog, "on_QB_next_clicked");
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void TestSaveDlg::confirm_data()
{
    QTest::addColumn<QString>("typed");
    // An empty message marks a name that is accepted.
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("name");

    QTest::newRow("empty") << ""
                           << "名称不能为空！"
                           << "";
    QTest::newRow("blanks only count as empty") << "   "
                                                << "名称不能为空！"
                                                << "";
    QTest::newRow("blanks around are no part of the name") << "  Rock "
                                                           << ""
                                                           << "Rock";
    QTest::newRow("Chinese") << QStringLiteral("摇滚") << "" << QStringLiteral("摇滚");
    QTest::newRow("13 bytes, mixed") << "a" + zhong.repeated(6) << ""
                                     << "a" + zhong.repeated(6);
}

// The caller finds the trimmed name's GBK bytes, zero-padded, in savePresetName; a refusal writes nothing.
void TestSaveDlg::confirm()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, name);

    // With an empty stored name the field starts empty and then holds exactly what is typed.
    storeName(QByteArray());
    std::memset(savePresetName, 0x55, sizeof savePresetName);
    SaveDlg dialog;
    dialog.setPresetNumber(3);
    nameEdit(dialog)->insert(typed);
    dialog.findChild<QPushButton *>(QStringLiteral("QB_next"))->click();
    if (!message.isEmpty()) {
        QCOMPARE(fixture.messages, QStringList{message});
        QCOMPARE(fixture.icons, QList<int>{MsgIconNotice});
        // Rejected is also the result of a dialog that has not ended yet, so this shows that OK
        // did not accept.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(bytesOf(savePresetName), QByteArray(16, 0x55));
        return;
    }
    QVERIFY(fixture.messages.isEmpty());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.enteredName(), name);
    QByteArray expected = gbk(name);
    // The name part is 14 bytes long, so even a 13-byte name is followed by a zero. "Rock" gives 4
    // bytes, 10 zeros and the 2 untouched bytes.
    expected.append(QByteArray(14 - expected.size(), 0));
    expected.append(QByteArray(2, 0x55)); // the last two bytes are not part of the name
    QCOMPARE(bytesOf(savePresetName), expected);
}

void TestSaveDlg::endings_data()
{
    QTest::addColumn<QString>("button"); // empty: a key
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("result");

    QTest::newRow("Return") << "" << int(Qt::Key_Return) << int(Qt::NoModifier) << int(QDialog::Accepted);
    // Qt reports the keypad's Enter as a key of its own with its own modifier, so a shortcut for
    // Return alone would not answer to it.
    QTest::newRow("keypad Enter") << "" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << int(QDialog::Accepted);
    QTest::newRow("Cancel") << "QB_skip" << 0 << 0 << int(QDialog::Rejected);
    QTest::newRow("close button") << "QB_CloseDlg" << 0 << 0 << int(QDialog::Rejected);
}

// Run as the stored-preset dialog runs it, with the main window's filter swallowing Return, Enter and Escape.
void TestSaveDlg::endings()
{
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, result);

    storeName("Jazz");
    std::memset(savePresetName, 0x55, sizeof savePresetName);
    KeySwallower swallower;
    // A filter on the application sees events before the widget they are meant for, so the dialog
    // cannot rely on ordinary key presses to end.
    qApp->installEventFilter(&swallower);
    ModalAnswerer answerer;
    // The answer has to be prepared before exec(), which does not return until the dialog has
    // ended.
    answerer.answer(button.isEmpty() ? ModalAnswerer::press(Qt::Key(key), Qt::KeyboardModifiers(modifiers))
                                     : ModalAnswerer::click(button));
    SaveDlg dialog;
    dialog.setPresetNumber(3);
    const int answer = dialog.exec();
    qApp->removeEventFilter(&swallower);
    QCOMPARE(answer, result);
    // The explicit length of 5 keeps the zero after "Jazz" in the comparison. A cancelled dialog
    // leaves the fill bytes there.
    QCOMPARE(bytesOf(savePresetName).left(5),
             result == QDialog::Accepted ? QByteArray("Jazz\0", 5) : QByteArray(5, 0x55));
}

ZVD_TEST_MAIN(TestSaveDlg)
#include "tst_savedlg.moc"
