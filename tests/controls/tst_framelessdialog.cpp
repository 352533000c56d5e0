/*
 * Sends hand-made mouse events to a shown FramelessDialog and tells by its position whether a
 * press started a drag. Each data row gives the strip's last row, the height and button of the
 * press, and whether a child button receives it. The test then plays press, move, release and one
 * more move, in that order, since the release has to end the drag before the last move.
 */
#include "framelessdialog.h"
#include "testmain.h"

#include <QMouseEvent>
#include <QPushButton>

// The drag strip of the frameless dialogs: which presses start a move, for each strip the dialogs use.
class TestFramelessDialog : public QObject
{
    Q_OBJECT
private slots:
    void dragStrip_data();
    void dragStrip();
};

void TestFramelessDialog::dragStrip_data()
{
    // Inclusive and counted from 0: a strip meant as y < 30 is passed as 29, so a press at 29.0
    // drags and one at 30.0 does not.
    QTest::addColumn<int>("lastRow");
    QTest::addColumn<qreal>("pressY");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("onChild");
    QTest::addColumn<bool>("moves");

    const int left = Qt::LeftButton;
    QTest::newRow("24: top row") << 24 << 0.0 << left << false << true;
    QTest::newRow("24: last row") << 24 << 24.0 << left << false << true;
    QTest::newRow("24: 24.4 rounds into the strip") << 24 << 24.4 << left << false << true;
    QTest::newRow("24: 24.6 rounds out of it") << 24 << 24.6 << left << false << false;
    QTest::newRow("24: below") << 24 << 25.0 << left << false << false;
    QTest::newRow("24: right button") << 24 << 10.0 << int(Qt::RightButton) << false << false;
    QTest::newRow("24: a press the child button takes") << 24 << 10.0 << left << true << false;
    QTest::newRow("y < 30: 29") << 29 << 29.0 << left << false << true;
    QTest::newRow("y < 30: 30") << 29 << 30.0 << left << false << false;
    QTest::newRow("y < 150: 149") << 149 << 149.0 << left << false << true;
    QTest::newRow("y < 150: 150") << 149 << 150.0 << left << false << false;
}

void TestFramelessDialog::dragStrip()
{
    QFETCH(int, lastRow);
    QFETCH(qreal, pressY);
    QFETCH(int, button);
    QFETCH(bool, onChild);
    QFETCH(bool, moves);

    FramelessDialog dialog(nullptr, lastRow);
    // Set before show(), because changing the window flags hides a widget.
    dialog.setWindowFlags(Qt::FramelessWindowHint);
    dialog.setGeometry(100, 100, 300, 300);
    auto *child = new QPushButton(&dialog);
    child->setGeometry(0, 0, 300, 20);
    child->setVisible(onChild);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Read once the window is up, since the window system need not place it at the requested (100,
    // 100).
    const QPoint start = dialog.pos();

    // sendEvent() delivers to the given widget without a hit test, so the child has to be named as
    // the target. It lies at (0, 0) in the dialog, which makes the same local point right for
    // both.
    QWidget *target = onChild ? static_cast<QWidget *>(child) : &dialog;
    const QPointF local(50, pressY);
    const QPointF global = QPointF(dialog.mapToGlobal(QPoint(0, 0))) + local;
    QMouseEvent press(QEvent::MouseButtonPress, local, local, global, Qt::MouseButton(button), Qt::MouseButtons(button),
                      Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QMouseEvent move(QEvent::MouseMove, local + QPointF(30, 20), local + QPointF(30, 20), global + QPointF(30, 20),
                     Qt::NoButton, Qt::MouseButtons(button), Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QCOMPARE(dialog.pos(), moves ? start + QPoint(30, 20) : start);

    // The release ends the drag: a later move with a button held does not move the window.
    QMouseEvent release(QEvent::MouseButtonRelease, local, local, global, Qt::MouseButton(button), Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(target, &release);
    const QPoint afterRelease = dialog.pos();
    // Goes to the dialog itself with the left button held, whichever widget and button the row
    // used, and by (60, 60) instead of (30, 20), so a drag still alive would shift the window
    // again.
    QMouseEvent later(QEvent::MouseMove, local + QPointF(60, 60), local + QPointF(60, 60), global + QPointF(60, 60),
                      Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &later);
    QCOMPARE(dialog.pos(), afterRelease);
}

ZVD_TEST_MAIN(TestFramelessDialog)
#include "tst_framelessdialog.moc"
