/*
 * Opens the real QMsgBox and answers it from inside its own modal loop. Because showModal blocks
 * until the box ends, a test first queues a lambda or ready-made answer on a ModalAnswerer, which
 * then acts on the open box while showModal waits. The lambda copies what the box shows into
 * locals, and the checks run once the result is back. Skin, language and lock state are
 * process-wide, so init resets them before each row. Icon and button kinds are passed as plain
 * ints, and the data tables record which texts, images and results each must give.
 */
#include "deviceimage.h"
#include "modalanswerer.h"
#include "modelstate.h"
#include "msgbox.h"
#include "qmsgbox.h"
#include "skin.h"
#include "skinfolders.h"
#include "testmain.h"
#include "unitbinding.h"
#include "windowdrag.h"
#include "zvdresources.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>

// Qt Test finds the slots by name through moc: a slot ending in _data fills the table for the slot
// of the same name, which then runs once per row. Renaming one of the pair without the other
// breaks that link.
class TestQMsgBox : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void iconKinds_data();
    void iconKinds();
    void buttonKinds_data();
    void buttonKinds();
    void answers_data();
    void answers();
    void contentIsPlainText();
    void toastShowsNoEmptyButtonBand();
    void toastClosesAfterTimeOut();
    void noTimeOutWaitsForAnswer();
    void keypadEnterNeedsConfirmButton();
    void onlyShortcutKeysAnswer_data();
    void onlyShortcutKeysAnswer();
    void showMsgBoxGoesThroughHook();
    void aQuestionEndsWithTheUnitItWasAskedOf_data();
    void aQuestionEndsWithTheUnitItWasAskedOf();
    void dragByTitleBand_data();
    void dragByTitleBand();
};

namespace
{
// Searches labels before buttons, through all descendants of the box. A missing child gives a
// marker with its name instead of an empty string, so it can't be mistaken for a blank caption.
QString childText(QWidget *box, const char *name)
{
    if (auto *label = box->findChild<QLabel *>(QLatin1String(name)))
        return label->text();
    if (auto *button = box->findChild<QPushButton *>(QLatin1String(name)))
        return button->text();
    return QStringLiteral("<missing %1>").arg(QLatin1String(name));
}

// The name has to belong to a QPushButton inside the box: findChild gives null otherwise, and the
// callers use the result at once.
QPushButton *button(QWidget *box, const char *name)
{
    return box->findChild<QPushButton *>(QLatin1String(name));
}
} // namespace

void TestQMsgBox::initTestCase()
{
    registerResources();
}

// Qt Test calls this before every data row, not just every function, so a language or lock set by
// one row is reset before the next.
void TestQMsgBox::init()
{
    resetProcessState();
    loadSkin(0);
}

// Kinds 2 to 6 each have their own title and image. The rows for 0, 1 and 9 pin the fallback: a
// value outside that range gets the warning look.
void TestQMsgBox::iconKinds_data()
{
    QTest::addColumn<int>("iconKind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("image");
    QTest::newRow("2 notice") << 2 << "提示"
                              << "MsgBox/Info_ico";
    QTest::newRow("3 error") << 3 << "错误"
                             << "MsgBox/Error_ico";
    QTest::newRow("4 upgrade failed") << 4 << "固件更新失败"
                                      << "MsgBox/Upgrade_fail";
    QTest::newRow("5 upgrade done") << 5 << "固件更新成功"
                                    << "MsgBox/Upgrade_success";
    QTest::newRow("6 link lost") << 6 << "USB连接已断开"
                                 << "MsgBox/CloseUSB";
    QTest::newRow("1 warning") << 1 << "警告"
                               << "MsgBox/Warn_ico";
    QTest::newRow("0 warning") << 0 << "警告"
                               << "MsgBox/Warn_ico";
    QTest::newRow("9 warning") << 9 << "警告"
                               << "MsgBox/Warn_ico";
}

void TestQMsgBox::iconKinds()
{
    QFETCH(int, iconKind);
    QFETCH(QString, title);
    QFETCH(QString, image);

    ModalAnswerer answerer;
    QString shownTitle;
    QString windowTitle;
    QImage icon;
    // Everything is read while the box is open, since the test holds no box of its own to ask
    // after showModal returns.
    answerer.answer([&](QWidget *box) {
        shownTitle = childText(box, "QWidget_Title_Label");
        windowTitle = box->windowTitle();
        icon = box->findChild<QLabel *>(QStringLiteral("QMsg_ICON"))->pixmap(Qt::ReturnByValue).toImage();
        button(box, "QB_next")->click();
    });
    QMsgBox::showModal(QStringLiteral("text"), iconKind, 0, 0);

    QCOMPARE(answerer.pending(), 0);
    QCOMPARE(shownTitle, title);
    QCOMPARE(windowTitle, title);
    // A path that doesn't load gives a null image. Without the check below, a box that also failed
    // to load its icon would compare equal to it.
    const QImage expected(skinRoot + image);
    QVERIFY(!expected.isNull());
    // QImage equality also depends on the pixel format, so both sides are brought to ARGB32 to
    // compare only the picture.
    QCOMPARE(icon.convertToFormat(QImage::Format_ARGB32), expected.convertToFormat(QImage::Format_ARGB32));
}

void TestQMsgBox::buttonKinds_data()
{
    QTest::addColumn<int>("buttonKind");
    QTest::addColumn<int>("language");
    // Captions of QB_skip, QB_cancel and QB_next.
    QTest::addColumn<QString>("skip");
    QTest::addColumn<QString>("cancel");
    QTest::addColumn<QString>("next");
    QTest::addColumn<bool>("nextEnabled");

    // Hidden and blank are different expectations: "<hidden>" means the button isn't visible, an
    // empty string means it is visible without a caption. Kind 7 expects a blank, disabled
    // QB_next, and kind 2 expects all three buttons visible and blank.
    const QString hidden = QStringLiteral("<hidden>");
    const QString blank;
    QTest::newRow("0 OK") << 0 << 2 << hidden << hidden << "确定" << true;
    QTest::newRow("1 OK Cancel") << 1 << 2 << hidden << "取消"
                                 << "确定" << true;
    QTest::newRow("3 Ignore Cancel OK") << 3 << 2 << "忽略"
                                        << "取消"
                                        << "确定" << true;
    QTest::newRow("4 Yes No") << 4 << 2 << hidden << "否"
                              << "是" << true;
    QTest::newRow("5 Cancel Clear Default") << 5 << 2 << "取消"
                                            << "清空"
                                            << "默认" << true;
    QTest::newRow("6 Quit") << 6 << 2 << "退出" << hidden << hidden << true;
    QTest::newRow("7 toast") << 7 << 2 << hidden << hidden << blank << false;
    QTest::newRow("16 Chinese") << 16 << 2 << hidden << "取消"
                                << "确定" << true;
    QTest::newRow("16 English") << 16 << 1 << hidden << "取消"
                                << "OK" << true;
    QTest::newRow("16 other language") << 16 << 3 << hidden << "取消"
                                       << "OK" << true;
    QTest::newRow("2 unlisted") << 2 << 2 << blank << blank << blank << true;
}

void TestQMsgBox::buttonKinds()
{
    QFETCH(int, buttonKind);
    QFETCH(int, language);
    QFETCH(QString, skip);
    QFETCH(QString, cancel);
    QFETCH(QString, next);
    QFETCH(bool, nextEnabled);
    // Set before the box is built. The rows for kind 16 depend on it: language 2 expects a Chinese
    // confirm caption, while 1 and 3 both expect "OK".
    languageId = language;

    ModalAnswerer answerer;
    QString shown[3];
    bool enabled = false;
    answerer.answer([&](QWidget *box) {
        const char *names[3] = {"QB_skip", "QB_cancel", "QB_next"};
        for (int i = 0; i < 3; ++i) {
            QPushButton *b = button(box, names[i]);
            // isVisible is true only while the window itself is shown, so this has to run inside
            // the handler.
            shown[i] = b->isVisible() ? b->text() : QStringLiteral("<hidden>");
        }
        enabled = button(box, "QB_next")->isEnabled();
        // Closes by QB_CloseDlg because QB_next can't end every kind: it is hidden in kind 6 and
        // disabled in kind 7, where click() would do nothing.
        button(box, "QB_CloseDlg")->click();
    });
    QMsgBox::showModal(QStringLiteral("text"), 2, buttonKind, 0);

    QCOMPARE(answerer.pending(), 0);
    QCOMPARE(shown[0], skip);
    QCOMPARE(shown[1], cancel);
    QCOMPARE(shown[2], next);
    QCOMPARE(enabled, nextEnabled);
}

// The result follows from the button and the kind together. QB_cancel gives 0 in kinds 1 and 4 but
// 1 in kind 5, where it carries the clear caption; there QB_skip gives 0 and QB_next gives 2.
// Closing the box gives 0 in every kind listed with it.
void TestQMsgBox::answers_data()
{
    QTest::addColumn<int>("buttonKind");
    QTest::addColumn<QString>("answer"); // a button's object name, or a key
    QTest::addColumn<int>("result");

    QTest::newRow("OK: confirm") << 0 << "QB_next" << 1;
    QTest::newRow("OK: close") << 0 << "QB_CloseDlg" << 0;
    QTest::newRow("OK Cancel: confirm") << 1 << "QB_next" << 1;
    QTest::newRow("OK Cancel: cancel") << 1 << "QB_cancel" << 0;
    QTest::newRow("OK Cancel: close") << 1 << "QB_CloseDlg" << 0;
    QTest::newRow("OK Cancel: Return") << 1 << "Return" << 1;
    QTest::newRow("OK Cancel: keypad Enter") << 1 << "Enter" << 1;
    QTest::newRow("Yes No: yes") << 4 << "QB_next" << 1;
    QTest::newRow("Yes No: no") << 4 << "QB_cancel" << 0;
    QTest::newRow("three-way: cancel") << 5 << "QB_skip" << 0;
    QTest::newRow("three-way: clear") << 5 << "QB_cancel" << 1;
    QTest::newRow("three-way: default") << 5 << "QB_next" << 2;
    QTest::newRow("three-way: close") << 5 << "QB_CloseDlg" << 0;
    QTest::newRow("three-way: Return") << 5 << "Return" << 2;
    QTest::newRow("toast: Return") << 7 << "Return" << 1;
    QTest::newRow("Ignore: ignore") << 3 << "QB_skip" << 0;
}

void TestQMsgBox::answers()
{
    QFETCH(int, buttonKind);
    QFETCH(QString, answer);
    QFETCH(int, result);

    ModalAnswerer answerer;
    if (answer == QLatin1String("Return"))
        answerer.answer(ModalAnswerer::press(Qt::Key_Return));
    else if (answer == QLatin1String("Enter"))
        answerer.answer(ModalAnswerer::press(Qt::Key_Enter, Qt::KeypadModifier));
    else
        answerer.answer(ModalAnswerer::click(answer));
    // A toast must not end by itself before the answer.
    QCOMPARE(QMsgBox::showModal(QStringLiteral("text"), 2, buttonKind, buttonKind == 7 ? 60000 : 0), result);
    QCOMPARE(answerer.pending(), 0);
}

void TestQMsgBox::contentIsPlainText()
{
    ModalAnswerer answerer;
    QLabel *content = nullptr;
    // Starts at the opposite of the expected value, so the test can't pass if the handler never
    // runs.
    Qt::TextFormat format = Qt::RichText;
    QString text;
    answerer.answer([&](QWidget *box) {
        content = box->findChild<QLabel *>(QStringLiteral("QMSG_content"));
        format = content->textFormat();
        text = content->text();
        button(box, "QB_next")->click();
    });
    // The tags would turn into bold type if the label took the message as rich text. Plain text
    // keeps a file name with such characters readable as it is.
    const QString message = QStringLiteral("<b>a.jssh</b>\nsecond line");
    QMsgBox::showModal(message, 2, 0, 0);
    QCOMPARE(text, message);
    QCOMPARE(format, Qt::PlainText);
}

// Renders the box off screen with grab(), so it needs neither a modal loop nor an answer.
void TestQMsgBox::toastShowsNoEmptyButtonBand()
{
    QMsgBox box(nullptr, QStringLiteral("x"), 2, 7, 0);
    const QImage image = box.grab().toImage();
    // Left of the icon and under the title band nothing is drawn on the panel: down to the foot its colour
    // changes only with the panel's own gentle gradient.
    const int x = 4;
    // Each pixel is compared with the one above it, not with a fixed colour, so a slow gradient
    // passes and a sudden edge fails. For a height of 100, y runs from 50 to 97 and the first
    // comparison is with row 49; the last two rows are left out.
    for (int y = image.height() / 2; y < image.height() - 2; ++y) {
        const QColor above(image.pixel(x, y - 1));
        const QColor here(image.pixel(x, y));
        QVERIFY2(qAbs(here.red() - above.red()) <= 2 && qAbs(here.green() - above.green()) <= 2 &&
                     qAbs(here.blue() - above.blue()) <= 2,
                 qPrintable(QStringLiteral("step at y = %1").arg(y)));
    }
}

void TestQMsgBox::toastClosesAfterTimeOut()
{
    ModalAnswerer answerer;
    // Leaves the box unanswered, so only its time-out can end it, and the result is 0 as for a
    // closed box.
    answerer.answer(ModalAnswerer::leave());
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(QMsgBox::showModal(QStringLiteral("saved"), 2, 7, 40), 0);
    // Rules out a box that returns 0 at once. The clock starts before showModal, so building the
    // box counts too and the lower bound still holds.
    QVERIFY(clock.elapsed() >= 40);
    QCOMPARE(answerer.pending(), 0);
}

void TestQMsgBox::noTimeOutWaitsForAnswer()
{
    ModalAnswerer answerer;
    bool stillOpen = false;
    answerer.answer([&](QWidget *box) {
        // qWait keeps the event loop running, so a timer wrongly started for a time-out of 0 would
        // get its chance to close the box before the visibility is read.
        QTest::qWait(150);
        stillOpen = box->isVisible();
        button(box, "QB_next")->click();
    });
    QCOMPARE(QMsgBox::showModal(QStringLiteral("question"), 2, 1, 0), 1);
    QVERIFY(stillOpen);
}

// The counterpart of the "toast: Return" row in answers_data, which expects 1: on the same kind,
// keypad Enter must leave the toast open until its time-out ends it with 0.
void TestQMsgBox::keypadEnterNeedsConfirmButton()
{
    ModalAnswerer answerer;
    bool openAfterEnter = false;
    answerer.answer([&](QWidget *box) {
        // press() only builds the handler, and the second pair of brackets runs it on this box at
        // once. That allows the visibility to be read straight after the key.
        ModalAnswerer::press(Qt::Key_Enter, Qt::KeypadModifier)(box);
        openAfterEnter = box->isVisible();
    });
    QCOMPARE(QMsgBox::showModal(QStringLiteral("toast"), 2, 7, 100), 0);
    QVERIFY(openAfterEnter);
}

void TestQMsgBox::onlyShortcutKeysAnswer_data()
{
    QTest::addColumn<int>("buttonKind");
    QTest::newRow("OK") << 0;
    QTest::newRow("three-way") << 5;
}

// No button takes the focus, so Space (after any number of Tabs) presses none of them.
void TestQMsgBox::onlyShortcutKeysAnswer()
{
    QFETCH(int, buttonKind);

    ModalAnswerer answerer;
    QStringList pressed;
    answerer.answer([&](QWidget *box) {
        // focusWidget() reports only the focus of the active window, so the box is made active
        // before asking which widget holds it.
        QApplication::setActiveWindow(box);
        for (int tabs = 0; tabs < 5 && box->isVisible(); ++tabs) {
            // With no focus anywhere the keys go to the box itself, as they would for a user who
            // has clicked nothing.
            QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : box;
            QTest::keyClick(target, Qt::Key_Space);
            // A box gone after Space means some button took the key. The name of the target is
            // kept so that the failing comparison tells where the focus was.
            if (!box->isVisible())
                pressed.append(target->objectName());
            QTest::keyClick(target, Qt::Key_Tab);
        }
        if (box->isVisible())
            button(box, "QB_next")->click();
    });
    // The expected value is the one of the closing click on QB_next: 2 for the three-way kind, 1
    // for OK.
    QCOMPARE(QMsgBox::showModal(QStringLiteral("question"), 2, buttonKind, 0), buttonKind == 5 ? 2 : 1);
    QCOMPARE(pressed, QStringList());
}

void TestQMsgBox::showMsgBoxGoesThroughHook()
{
    // setMsgBoxHook returns the hook it replaces, which is put back at the end so that later tests
    // find the earlier one.
    const MsgBoxHook before = setMsgBoxHook(&QMsgBox::showModal);
    ModalAnswerer answerer;
    QString text;
    answerer.answer([&](QWidget *box) {
        text = childText(box, "QMSG_content");
        button(box, "QB_cancel")->click();
    });
    // Cancel in kind 5 gives 1, so the value shows that the answer of the real box travels back
    // through showMsgBox.
    QCOMPARE(showMsgBox(QStringLiteral("reset?"), 2, 5, 0), 1);
    QCOMPARE(text, QStringLiteral("reset?"));

    setMsgBoxHook(before);
}

// The real box: a question asked of a unit that turned out locked is closed by the end of lapsed windows, or
// answers nothing when pressed before that ran; a notice only tells, and stays for its button.
void TestQMsgBox::aQuestionEndsWithTheUnitItWasAskedOf_data()
{
    QTest::addColumn<int>("buttonKind");
    QTest::addColumn<bool>("endLapsed");
    QTest::addColumn<bool>("staysOpen");
    QTest::addColumn<int>("answer");

    QTest::newRow("OK/cancel, closed by the end") << int(MsgButtonsOkCancel) << true << false << 0;
    QTest::newRow("clear/default/cancel, closed by the end") << int(MsgButtonsClearDefaultCancel) << true << false << 0;
    QTest::newRow("yes/no, closed by the end") << int(MsgButtonsYesNo) << true << false << 0;
    // In this row and the next the box is still open and QB_next is pressed, which would normally
    // give 1 and 2. Both expect 0, because the unit was locked by then.
    QTest::newRow("OK/cancel, confirmed before the end ran") << int(MsgButtonsOkCancel) << false << true << 0;
    QTest::newRow("default, chosen before the end ran") << int(MsgButtonsClearDefaultCancel) << false << true << 0;
    QTest::newRow("notice stays and is confirmed") << int(MsgButtonsOk) << true << true << 1;
}

void TestQMsgBox::aQuestionEndsWithTheUnitItWasAskedOf()
{
    QFETCH(int, buttonKind);
    QFETCH(bool, endLapsed);
    QFETCH(bool, staysOpen);
    QFETCH(int, answer);

    commEnabled = true;
    const MsgBoxHook before = setMsgBoxHook(&QMsgBox::showModal);
    ModalAnswerer answerer;
    bool open = false;
    answerer.answer([&](QWidget *box) {
        // The lock is set only once the box is open. Set earlier, it would test asking a locked
        // unit, not a unit that locks during the question.
        unitLocked = true;
        if (endLapsed)
            UnitBinding::endLapsed();
        // Read before any click, so it tells whether endLapsed alone closed the box. The click is
        // skipped for a closed box, whose answer is already settled.
        open = box->isVisible();
        if (open)
            button(box, "QB_next")->click();
    });
    QCOMPARE(showMsgBox(QStringLiteral("reset?"), MsgIconNotice, buttonKind, 0), answer);
    QCOMPARE(answerer.pending(), 0);
    QCOMPARE(open, staysOpen);

    setMsgBoxHook(before);
}

// Rows 24 and 25 fix the edge of the band: y from 0 to 24 drags the window, which makes it 25
// pixels high.
void TestQMsgBox::dragByTitleBand_data()
{
    QTest::addColumn<int>("pressY");
    QTest::addColumn<bool>("moves");
    QTest::newRow("top row") << 0 << true;
    QTest::newRow("last row of the band") << 24 << true;
    QTest::newRow("below the band") << 25 << false;
}

void TestQMsgBox::dragByTitleBand()
{
    QFETCH(int, pressY);
    QFETCH(bool, moves);

    QMsgBox box(nullptr, QStringLiteral("text"), 2, 0, 0);
    box.move(100, 100);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // The position is read back after the window is exposed, since the window system may place it
    // elsewhere than asked. The check is therefore relative: from (100, 100) a drag ends at (140,
    // 130).
    const QPoint start = box.pos();
    const QPoint local(150, pressY);
    const QPoint shift(40, 30);

    dragWindow(box, local, shift);
    QCOMPARE(box.pos(), moves ? start + shift : start);
}

ZVD_TEST_MAIN(TestQMsgBox)
#include "tst_qmsgbox.moc"
