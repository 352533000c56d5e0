/*
 * Checks a dialog that asks for one of two directions: how it opens, how clicks change the choice,
 * what result it ends with, which keys accept it and where it can be dragged. Slots ending in
 * _data supply the rows for the test of the same name, and a fresh dialog is built for every row.
 * The tests that run the dialog with exec() register their answer with a ModalAnswerer beforehand,
 * because exec() does not return until the dialog has ended.
 */
#include "keyswallower.h"
#include "modalanswerer.h"
#include "msg_linkch_dlg.h"
#include "testmain.h"
#include "windowdrag.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

namespace
{
// findChild returns null for an unknown name and the callers use the result at once, so the names
// passed in must match the dialog's object names exactly.
QPushButton *button(QWidget *dialog, const char *name)
{
    return dialog->findChild<QPushButton *>(QLatin1String(name));
}

QLabel *label(QWidget *dialog, const char *name)
{
    return dialog->findChild<QLabel *>(QLatin1String(name));
}
} // namespace

class TestMsgLinkChDlg : public QObject
{
    Q_OBJECT
private slots:
    void opensLeftToRight();
    void directionChoice_data();
    void directionChoice();
    void result_data();
    void result();
    void keysReachTheDialogPastTheKeyFilter_data();
    void keysReachTheDialogPastTheKeyFilter();
    void dragStrip_data();
    void dragStrip();
};

void TestMsgLinkChDlg::opensLeftToRight()
{
    Msg_LinkCH_Dlg dialog;
    // Direction 0 is left to right and 1 is right to left.
    QCOMPARE(dialog.direction, 0);
    QVERIFY(button(&dialog, "QRB_LeftToRight")->isChecked());
    QVERIFY(!button(&dialog, "QRB_RightToLeft")->isChecked());
    // The label of the chosen direction is the disabled one, so label_LinkName1 belongs to left to
    // right.
    QVERIFY(!label(&dialog, "label_LinkName1")->isEnabled());
    QVERIFY(label(&dialog, "label_LinkName2")->isEnabled());
    // Frameless with the system-menu and min/max hints; Qt adds the window type to a parentless widget.
    QCOMPARE(int(dialog.windowFlags() & ~Qt::WindowType_Mask), 0xE800);
    // Equal minimum and maximum sizes keep the user from resizing the window.
    QCOMPARE(dialog.minimumSize(), QSize(318, 204));
    QCOMPARE(dialog.maximumSize(), QSize(318, 204));
}

// Clicks on the two choice buttons, "L" or "R", in order.
void TestMsgLinkChDlg::directionChoice_data()
{
    QTest::addColumn<QString>("clicks");
    QTest::addColumn<int>("direction");
    QTest::newRow("right") << "R" << 1;
    QTest::newRow("right, then left") << "RL" << 0;
    // Repeated clicks show that a button selects and does not toggle: "L" on a new dialog stays at
    // 0, and "RR" stays at 1.
    QTest::newRow("the chosen left again") << "L" << 0;
    QTest::newRow("the chosen right again") << "RR" << 1;
}

void TestMsgLinkChDlg::directionChoice()
{
    QFETCH(QString, clicks);
    QFETCH(int, direction);

    Msg_LinkCH_Dlg dialog;
    for (const QChar c : clicks)
        button(&dialog, c == QLatin1Char('L') ? "QRB_LeftToRight" : "QRB_RightToLeft")->click();

    QCOMPARE(dialog.direction, direction);
    // Exactly one choice checked, and its label drawn as the chosen one (disabled).
    QCOMPARE(button(&dialog, "QRB_LeftToRight")->isChecked(), direction == 0);
    QCOMPARE(button(&dialog, "QRB_RightToLeft")->isChecked(), direction == 1);
    QCOMPARE(label(&dialog, "label_LinkName1")->isEnabled(), direction != 0);
    QCOMPARE(label(&dialog, "label_LinkName2")->isEnabled(), direction != 1);
}

void TestMsgLinkChDlg::result_data()
{
    QTest::addColumn<QString>("chooseFirst");
    QTest::addColumn<QString>("endWith");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("direction");
    QTest::newRow("OK at once") << ""
                                << "QB_next" << int(QDialog::Accepted) << 0;
    QTest::newRow("right, OK") << "QRB_RightToLeft"
                               << "QB_next" << int(QDialog::Accepted) << 1;
    // Cancel does not put the direction back: after a click on the right choice it still reads 1,
    // so a caller has to look at the result before using it.
    QTest::newRow("Cancel") << "QRB_RightToLeft"
                            << "QB_skip" << int(QDialog::Rejected) << 1;
    QTest::newRow("close button") << ""
                                  << "QB_CloseDlg" << int(QDialog::Rejected) << 0;
    QTest::newRow("window closed") << ""
                                   << "" << int(QDialog::Rejected) << 0;
}

void TestMsgLinkChDlg::result()
{
    QFETCH(QString, chooseFirst);
    QFETCH(QString, endWith);
    QFETCH(int, result);
    QFETCH(int, direction);

    // An empty chooseFirst leaves the opening choice alone, and an empty endWith closes the window
    // instead of clicking a button, which QDialog reports as Rejected.
    ModalAnswerer answerer;
    answerer.answer([&](QWidget *dialog) {
        if (!chooseFirst.isEmpty())
            button(dialog, chooseFirst.toLatin1().constData())->click();
        if (endWith.isEmpty())
            dialog->close();
        else
            button(dialog, endWith.toLatin1().constData())->click();
    });
    Msg_LinkCH_Dlg dialog;
    QCOMPARE(dialog.exec(), result);
    QCOMPARE(dialog.direction, direction);
    // Nothing left pending shows that the answer was used by this dialog.
    QCOMPARE(answerer.pending(), 0);
}

void TestMsgLinkChDlg::keysReachTheDialogPastTheKeyFilter_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // Qt reports the main Return key and the keypad Enter key as different keys, so each needs its
    // own row.
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
}

void TestMsgLinkChDlg::keysReachTheDialogPastTheKeyFilter()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);

    KeySwallower filter;
    // A filter on the application object sees events before the widgets they are meant for, so the
    // key has to get past it to reach the dialog.
    qApp->installEventFilter(&filter);
    ModalAnswerer answerer;
    answerer.answer([&](QWidget *dialog) {
        // Focus on the Cancel button, so only the shortcuts can choose OK.
        button(dialog, "QB_skip")->setFocus();
        ModalAnswerer::press(Qt::Key(key), Qt::KeyboardModifiers(modifiers))(dialog);
        // The button's own shortcut clicks it a moment later; a key that did nothing ends in Cancel.
        QTimer::singleShot(1000, dialog, [dialog] { button(dialog, "QB_skip")->click(); });
    });
    Msg_LinkCH_Dlg dialog;
    const int answer = dialog.exec();
    // The filter goes before the comparison, since a failing QCOMPARE leaves the function at once.
    qApp->removeEventFilter(&filter);

    QCOMPARE(answer, int(QDialog::Accepted));
}

void TestMsgLinkChDlg::dragStrip_data()
{
    QTest::addColumn<int>("pressY");
    QTest::addColumn<int>("pressButton");
    QTest::addColumn<bool>("moves");
    QTest::newRow("top row") << 0 << int(Qt::LeftButton) << true;
    // The strip covers rows 0 to 29, so 29 and 30 test both sides of its lower edge.
    QTest::newRow("last row of the strip") << 29 << int(Qt::LeftButton) << true;
    QTest::newRow("below the strip") << 30 << int(Qt::LeftButton) << false;
    QTest::newRow("right button") << 10 << int(Qt::RightButton) << false;
}

void TestMsgLinkChDlg::dragStrip()
{
    QFETCH(int, pressY);
    QFETCH(int, pressButton);
    QFETCH(bool, moves);

    Msg_LinkCH_Dlg dialog;
    dialog.move(100, 100);
    dialog.show();
    // The start position is read only after the window is exposed, because the window system may
    // place it elsewhere than asked.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QPoint start = dialog.pos();
    // Between the title label and the close button, where no child takes the press.
    const QPoint local(200, pressY);
    const QPoint global = start + local;
    const QPoint shift(40, 30);

    dragWindow(dialog, local, shift, Qt::MouseButton(pressButton));
    // From a start of (100, 100) a drag that counts ends at (140, 130).
    QCOMPARE(dialog.pos(), moves ? start + shift : start);

    // After the release a move with a button held moves nothing.
    QMouseEvent later(QEvent::MouseMove, local, global + 2 * shift, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    // This move points one more shift beyond the end of the drag, so a drag still active would
    // carry the window further and be noticed.
    QApplication::sendEvent(&dialog, &later);
    QCOMPARE(dialog.pos(), moves ? start + shift : start);
}

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// here, after the class.
ZVD_TEST_MAIN(TestMsgLinkChDlg)
#include "tst_msg_linkch_dlg.moc"
