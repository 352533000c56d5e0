/*
 * Checks how the frameless main window moves, resizes and maximises itself in answer to mouse
 * events. Every test starts with a new window at the geometry in start, and cleanup destroys it.
 * The helpers press, moveTo and release all go through send, which delivers a synthetic event
 * straight to the window without moving the real cursor. A drag is therefore a press, one or more
 * moves and usually a release, in that order, with the geometry compared in between.
 */
#include "mainwindow.h"
#include "modelstate.h"
#include "mypushbutton.h"
#include "skin.h"
#include "testmain.h"
#include "zvdresources.h"

#include <QMouseEvent>
#include <QScreen>
#include <memory>

class TestMainWindowFrame : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs initTestCase once, but init and cleanup around every test function and every
    // data row.
    void initTestCase();
    void init();
    void cleanup();
    void edgeUnderCursor_data();
    void edgeUnderCursor();
    void titleBandDrags();
    void leftEdgeStopsAtMinimumWidth();
    void bottomEdgeStopsAtMinimumHeight();
    void cornerResizesBothWays();
    void maximiseAndRestoreGiveBackGeometry();
    void noEdgesWhileMaximised();
    void doubleClickBand_data();
    void doubleClickBand();
    void dragToTopMaximisesOnceAndNextDragRestores();

private:
    // Takes a screen position; button is the one that changed and buttons are those held
    // afterwards, as in QMouseEvent.
    void send(QEvent::Type type, const QPoint &global, Qt::MouseButton button, Qt::MouseButtons buttons);
    // Takes window coordinates, unlike moveTo and release, which take screen coordinates because
    // the window may shift during the drag.
    void press(const QPoint &local);
    void moveTo(const QPoint &global);
    void release(const QPoint &global);

    std::unique_ptr<VKR620> window;
    // Stands 30 px above the minimum of 1250 x 700 in both directions, which leaves room to shrink
    // before the limit is met.
    const QRect start{100, 100, 1280, 730};
};

void TestMainWindowFrame::initTestCase()
{
    registerResources();
}

void TestMainWindowFrame::init()
{
    // Clears process-wide state left by the previous test before the new window is built.
    resetProcessState();
    loadSkin(0);
    window = std::make_unique<VKR620>();
    window->show();
    // Past the start-up centring, so it cannot move the window under the test. The window is put aside first, so
    // only the centring brings it to the middle.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Each half is an integer division of its own, and the test has to round in the same way. A
    // free area of 1920 x 1040 gives (960 - 640, 520 - 365), which is (320, 155).
    const QPoint centred(area.width() / 2 - window->width() / 2, area.height() / 2 - window->height() / 2);
    window->move(centred + QPoint(1, 1));
    QTRY_COMPARE(window->pos(), centred);
    window->setGeometry(start);
    // Makes sure the platform accepted the geometry, since the tests calculate their positions
    // from start.
    QCOMPARE(window->geometry(), start);
}

void TestMainWindowFrame::cleanup()
{
    window.reset();
}

void TestMainWindowFrame::send(QEvent::Type type, const QPoint &global, Qt::MouseButton button,
                               Qt::MouseButtons buttons)
{
    // Worked out from the present geometry for each event, because an earlier move in the same
    // drag may have shifted the window.
    const QPoint local = global - window->geometry().topLeft();
    QMouseEvent event(type, local, global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &event);
}

void TestMainWindowFrame::press(const QPoint &local)
{
    send(QEvent::MouseButtonPress, window->geometry().topLeft() + local, Qt::LeftButton, Qt::LeftButton);
}

void TestMainWindowFrame::moveTo(const QPoint &global)
{
    // A move has no button of its own; the held left button is given in the buttons state, and
    // that is what makes it a drag.
    send(QEvent::MouseMove, global, Qt::NoButton, Qt::LeftButton);
}

void TestMainWindowFrame::release(const QPoint &global)
{
    send(QEvent::MouseButtonRelease, global, Qt::LeftButton, Qt::NoButton);
}

// Window coordinates of a 1280 x 730 window; the first match of corner, left, right, top, bottom wins.
void TestMainWindowFrame::edgeUnderCursor_data()
{
    QTest::addColumn<QPoint>("local");
    QTest::addColumn<int>("edge");
    QTest::addColumn<Qt::CursorShape>("cursor");

    // The rows fix the borders at 3 px: x up to 2, x from 1277, y up to 2 and y from 727. The
    // resize corner at the bottom right is larger, 7 px each way, from (1273, 723). The other
    // three corners have no edge of their own and count as left or right.
    QTest::newRow("left edge") << QPoint(2, 300) << int(VKR620::EdgeLeft) << Qt::SizeHorCursor;
    QTest::newRow("inside the left edge") << QPoint(3, 300) << int(VKR620::EdgeNone) << Qt::ArrowCursor;
    QTest::newRow("right edge") << QPoint(1277, 300) << int(VKR620::EdgeRight) << Qt::SizeHorCursor;
    QTest::newRow("inside the right edge") << QPoint(1276, 300) << int(VKR620::EdgeNone) << Qt::ArrowCursor;
    QTest::newRow("top edge") << QPoint(600, 2) << int(VKR620::EdgeTop) << Qt::SizeVerCursor;
    QTest::newRow("below the top edge") << QPoint(600, 3) << int(VKR620::EdgeNone) << Qt::ArrowCursor;
    QTest::newRow("bottom edge") << QPoint(600, 727) << int(VKR620::EdgeBottom) << Qt::SizeVerCursor;
    QTest::newRow("above the bottom edge") << QPoint(600, 726) << int(VKR620::EdgeNone) << Qt::ArrowCursor;
    QTest::newRow("bottom-right corner") << QPoint(1273, 723) << int(VKR620::EdgeBottomRight) << Qt::SizeFDiagCursor;
    QTest::newRow("left of the corner") << QPoint(1272, 723) << int(VKR620::EdgeNone) << Qt::ArrowCursor;
    QTest::newRow("top-left corner") << QPoint(1, 1) << int(VKR620::EdgeLeft) << Qt::SizeHorCursor;
    QTest::newRow("top-right corner") << QPoint(1278, 1) << int(VKR620::EdgeRight) << Qt::SizeHorCursor;
    QTest::newRow("bottom-left corner") << QPoint(1, 728) << int(VKR620::EdgeLeft) << Qt::SizeHorCursor;
}

void TestMainWindowFrame::edgeUnderCursor()
{
    QFETCH(QPoint, local);
    QFETCH(int, edge);
    QFETCH(Qt::CursorShape, cursor);

    // Takes a screen position and returns whether an edge was hit. The edge found and the cursor
    // shape are left in the window, where the next two lines read them.
    QCOMPARE(window->detectResizeEdge(window->mapToGlobal(local)), edge != VKR620::EdgeNone);
    QCOMPARE(window->resizeEdge(), edge);
    QCOMPARE(window->cursor().shape(), cursor);
}

// 3 pixels in from the left border the press drags the window; 2 pixels in it resizes it.
void TestMainWindowFrame::titleBandDrags()
{
    press(QPoint(3, 20));
    // The cursor travels (50, 30) from the point pressed, and the whole window follows by the same
    // amount.
    moveTo(start.topLeft() + QPoint(3 + 50, 20 + 30));
    QCOMPARE(window->geometry(), start.translated(50, 30));
    release(start.topLeft() + QPoint(53, 50));

    const QRect moved = window->geometry();
    press(QPoint(2, 20));
    moveTo(moved.topLeft() + QPoint(2 - 10, 20 + 30));
    QCOMPARE(window->geometry().top(), moved.top());
    // The left border goes to the cursor itself and not by the distance travelled: pressed at 2
    // and moved 10 to the left, it ends 8 px further left. The right border stays, and the
    // vertical movement is ignored.
    QCOMPARE(window->geometry().left(), moved.left() + 2 - 10);
    QCOMPARE(window->geometry().right(), moved.right());
}

void TestMainWindowFrame::leftEdgeStopsAtMinimumWidth()
{
    press(QPoint(1, 300));
    moveTo(QPoint(start.left() + 20, 400));
    QCOMPARE(window->geometry(), QRect(QPoint(start.left() + 20, start.top()), start.bottomRight()));
    // At +40 the window would be 1240 wide, below the minimum of 1250. The move is dropped and the
    // last accepted width of 1260 stays; the window does not close up to 1250.
    moveTo(QPoint(start.left() + 40, 400));
    QCOMPARE(window->geometry(), QRect(QPoint(start.left() + 20, start.top()), start.bottomRight()));
    release(QPoint(start.left() + 40, 400));
    QCOMPARE(window->cursor().shape(), Qt::ArrowCursor);
}

void TestMainWindowFrame::bottomEdgeStopsAtMinimumHeight()
{
    press(QPoint(600, 729));
    moveTo(QPoint(700, start.top() + 500));
    // The cursor asks for a height of 500 and the window stops at 700. Here the size does go right
    // to the minimum, unlike a drag of the left edge.
    QCOMPARE(window->geometry(), QRect(start.topLeft(), QSize(1280, 700)));
    release(QPoint(700, start.top() + 500));
}

void TestMainWindowFrame::cornerResizesBothWays()
{
    press(QPoint(1279, 729));
    // bottomRight is the last pixel inside, at 1279 and 729. Adding (41, 21) puts the cursor 1320
    // and 750 from the top left corner, which is the new size.
    moveTo(start.bottomRight() + QPoint(41, 21));
    QCOMPARE(window->geometry(), QRect(start.topLeft(), start.size() + QSize(40, 20)));
    release(start.bottomRight() + QPoint(41, 21));
}

void TestMainWindowFrame::maximiseAndRestoreGiveBackGeometry()
{
    auto *maxButton = window->findChild<myPushButton *>(QStringLiteral("btnMenu_Max"));
    // Differs from start in position and size, so getting it back proves that the geometry was
    // remembered at the time of maximising.
    const QRect before(70, 60, 1300, 760);
    window->setGeometry(before);
    window->on_btnMenu_Max_clicked();
    QVERIFY(window->isMaximisedByFrame());
    QVERIFY(maxButton->isCheckedLook());
    QCOMPARE(maxButton->toolTip(), QStringLiteral("还原"));
    QCOMPARE(window->geometry().topLeft(), QGuiApplication::primaryScreen()->availableGeometry().topLeft());
    QVERIFY(!window->isMaximized()); // the platform's own state stays untouched
    window->on_btnMenu_Max_clicked();
    QVERIFY(!window->isMaximisedByFrame());
    QVERIFY(!maxButton->isCheckedLook());
    QCOMPARE(maxButton->toolTip(), QStringLiteral("最大化"));
    QCOMPARE(window->geometry(), before);
    QCOMPARE(window->restoreGeometry(), before);
}

void TestMainWindowFrame::noEdgesWhileMaximised()
{
    window->on_btnMenu_Max_clicked();
    const QRect maximised = window->geometry();
    const QPoint leftEdge = maximised.topLeft() + QPoint(1, 300);
    send(QEvent::MouseMove, leftEdge, Qt::NoButton, Qt::NoButton);
    QCOMPARE(window->cursor().shape(), Qt::ArrowCursor);
    // The window now fills the screen area, so this is the same point as leftEdge. It lies on the
    // left border and below the title band, and must start neither a resize nor a drag.
    press(QPoint(1, 300));
    moveTo(leftEdge + QPoint(30, 0));
    QCOMPARE(window->geometry(), maximised);
}

void TestMainWindowFrame::doubleClickBand_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("maximises");
    // The band that maximises covers the rows 3 to 39; row 2 still belongs to the top resize edge,
    // and 40 is already below the band.
    QTest::newRow("top edge") << 2 << false;
    QTest::newRow("band top") << 3 << true;
    QTest::newRow("band bottom") << 39 << true;
    QTest::newRow("below the band") << 40 << false;
}

void TestMainWindowFrame::doubleClickBand()
{
    QFETCH(int, y);
    QFETCH(bool, maximises);
    send(QEvent::MouseButtonDblClick, start.topLeft() + QPoint(600, y), Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(window->isMaximisedByFrame(), maximises);
}

// Touching the top of the screen maximises once per drag; the next drag of the maximised window restores
// it at its minimum size, the cursor keeping its relative place.
void TestMainWindowFrame::dragToTopMaximisesOnceAndNextDragRestores()
{
    press(QPoint(600, 20));
    moveTo(QPoint(700, 2));
    QVERIFY(window->isMaximisedByFrame());
    const QRect maximised = window->geometry();
    // The button is still held. Moving away from the top must not restore the window, or one drag
    // would flip it back and forth.
    moveTo(QPoint(720, 200));
    QCOMPARE(window->geometry(), maximised);
    release(QPoint(720, 200));

    const QPoint grab = maximised.topLeft() + QPoint(500, 20);
    // Sent directly because grab is already a screen position, while press expects window
    // coordinates.
    send(QEvent::MouseButtonPress, grab, Qt::LeftButton, Qt::LeftButton);
    moveTo(grab + QPoint(5, 5));
    QVERIFY(!window->isMaximisedByFrame());
    const int areaWidth = QGuiApplication::primaryScreen()->availableGeometry().width();
    // Keeps the cursor at the same fraction of the width. With an area 1920 wide starting at 0,
    // 1250 * 500 / 1920 gives 325, so the restored window begins at x = 175.
    const int offset = int(1250.0 * grab.x() / areaWidth);
    QCOMPARE(window->size(), QSize(1250, 700));
    // Placed from the point pressed, not from the one moved to, so the first 5 px of the drag do
    // not show. The top lies 2 px above the point pressed.
    QCOMPARE(window->pos(), QPoint(grab.x() - offset, grab.y() - 2));
    release(grab + QPoint(5, 5));
}

ZVD_TEST_MAIN(TestMainWindowFrame)
#include "tst_mainwindowframe.moc"
