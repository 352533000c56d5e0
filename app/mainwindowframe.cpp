/*
 * Moves, resizes, maximises and closes the main window by its own mouse handling. A left press
 * chooses between dragging and resizing, the moves carry it out and the release ends it. The
 * member maximised, not Qt's window state, records whether the window fills the desktop. Closing
 * goes through a fade, whose end shuts the link down and leaves the event loop.
 */
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QScreen>

namespace
{
QRect availableDesktop()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}
} // namespace

bool VKR620::inTitleBand(const QPoint &pos) const
{
    // Window coordinates: the first three pixels at the left and top, 0 to 2, stay free for the
    // resize edges.
    return pos.y() >= 3 && pos.y() <= 39 && pos.x() >= 3 && pos.x() <= width() - 3;
}

bool VKR620::detectResizeEdge(const QPoint &globalPos)
{
    const QPoint topLeft = mapToGlobal(QPoint(0, 0));
    const QPoint bottomRight = mapToGlobal(QPoint(width() - 1, height() - 1));
    const int x = globalPos.x();
    const int y = globalPos.y();
    // The corner comes first because its square overlaps the right and bottom strips. For a window
    // from x = 0 with width 1000, the last column is 999: the corner starts at 993, the right
    // strip at 997.
    if (x >= bottomRight.x() - 6 && y >= bottomRight.y() - 6) {
        edge = EdgeBottomRight;
        setCursor(Qt::SizeFDiagCursor);
    } else if (x <= topLeft.x() + 2) {
        edge = EdgeLeft;
        setCursor(Qt::SizeHorCursor);
    } else if (x >= bottomRight.x() - 2) {
        edge = EdgeRight;
        setCursor(Qt::SizeHorCursor);
    } else if (y <= topLeft.y() + 2) {
        edge = EdgeTop;
        setCursor(Qt::SizeVerCursor);
    } else if (y >= bottomRight.y() - 2) {
        edge = EdgeBottom;
        setCursor(Qt::SizeVerCursor);
    } else {
        edge = EdgeNone;
        setCursor(Qt::ArrowCursor);
        return false;
    }
    return true;
}

void VKR620::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QDialog::mousePressEvent(event);
        return;
    }
    if (inTitleBand(event->pos())) {
        // Lets this new drag maximise the window once more.
        maximiseCount = 0;
        dragging = true;
        pressWindowPos = pos();
        pressCursorPos = event->globalPos();
        const int areaWidth = availableDesktop().width();
        // Scales the cursor's place on the desktop to the minimum width: at x = 1440 of 1920, a
        // minimum width of 960 gives 720, so a restored window sits under the cursor at the same
        // fraction. Without a screen the width is 0 and must not be divided by.
        grabOffset = areaWidth > 0 ? int(double(minimumWidth()) * pressCursorPos.x() / areaWidth) : 0;
        event->accept();
    }
    if (!maximised && detectResizeEdge(event->globalPos()))
        resizing = true;
    QDialog::mousePressEvent(event);
}

void VKR620::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint cursor = event->globalPos();
    // Edge detection stops during a resize, so the edge chosen at the press stays in force however
    // far the cursor strays.
    if (!maximised && !resizing)
        detectResizeEdge(cursor);
    if (!maximised && resizing && edge != EdgeNone) {
        QRect r(mapToGlobal(QPoint(0, 0)), mapToGlobal(QPoint(width() - 1, height() - 1)));
        // Top and left need the size check: Qt would hold the window at its minimum size while its
        // origin kept moving, pushing it along. At the bottom and right the origin stays put.
        if (edge == EdgeTop && r.bottom() - cursor.y() > minimumHeight())
            r.setTop(cursor.y());
        if (edge == EdgeLeft && r.right() - cursor.x() > minimumWidth())
            r.setLeft(cursor.x());
        if (edge == EdgeBottom || edge == EdgeBottomRight)
            r.setBottom(cursor.y() - 1);
        if (edge == EdgeRight || edge == EdgeBottomRight)
            r.setRight(cursor.x() - 1);
        setGeometry(r);
    }
    if (!dragging || maximiseCount != 0)
        return;
    if (maximised && event->buttons() != Qt::NoButton) {
        // Dragging a maximised window restores it under the cursor, at its minimum size.
        setGeometry(QRect(QPoint(pressCursorPos.x() - grabOffset, pressCursorPos.y() - 2), minimumSize()));
        maximised = false;
        showMaximised();
        // The window was placed relative to the press point, so pressCursorPos stays valid and
        // only the window's base position is renewed.
        pressWindowPos = pos();
    } else {
        move(pressWindowPos + (cursor - pressCursorPos));
    }
    if (cursor.y() <= 3 && maximiseCount == 0) {
        on_btnMenu_Max_clicked();
        // The call above toggles, so the rest of this drag must be ignored or the next move would
        // restore the window at once.
        maximiseCount = 1;
    }
}

void VKR620::mouseReleaseEvent(QMouseEvent *)
{
    dragging = false;
    resizing = false;
    if (edge != EdgeNone)
        setCursor(Qt::ArrowCursor);
}

void VKR620::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->pos().y() >= 3 && event->pos().y() <= 39)
        on_btnMenu_Max_clicked();
}

void VKR620::on_btnMenu_Max_clicked()
{
    if (!maximised) {
        // Saved before the window grows, as this is the geometry that the next toggle returns to.
        normalGeometry = geometry();
        setGeometry(availableDesktop());
    } else {
        setGeometry(normalGeometry);
    }
    maximised = !maximised;
    showMaximised();
}

// The button shows the state and its tool tip what a click does, in the language in use.
void VKR620::showMaximised()
{
    ui->btnMenu_Max->setCheckedLook(maximised, false);
    ui->btnMenu_Max->setToolTip(maximised ? tr("还原") : tr("最大化"));
}

void VKR620::resizeEvent(QResizeEvent *)
{
    setupEqGraph();
    // The label may not exist yet when a resize arrives. Its right edge at width() - 4 leaves
    // three pixels uncovered: at width 1000 it ends at 996.
    if (lockedLabel && lockedLabel->isVisible())
        lockedLabel->setGeometry(QRect(QPoint(3, 76), QPoint(width() - 4, height() - 4)));
}

void VKR620::on_btnMenu_Min_clicked()
{
    showMinimized();
}

void VKR620::on_btnMenu_Close_clicked()
{
    // A second click while the window fades changes nothing.
    if (closeFade)
        return;
    closeFade = new QPropertyAnimation(this, "windowOpacity", this);
    closeFade->setDuration(closeFadeMs);
    closeFade->setStartValue(1.0);
    closeFade->setEndValue(0.0);
    connect(closeFade, &QPropertyAnimation::finished, this, &VKR620::SLOT_CloseWindows);
    closeFade->start();
}

void VKR620::SLOT_CloseWindows()
{
    // Comes before the exit, while the event loop has not yet been told to end.
    shutdownLink();
    QCoreApplication::exit(0);
}

// The window manager's close and Alt+F4 leave the way the close button does.
void VKR620::closeEvent(QCloseEvent *event)
{
    if (linkShutDown) {
        event->accept();
        return;
    }
    // Refusing the close keeps the window on screen for the fade, which ends in SLOT_CloseWindows.
    event->ignore();
    on_btnMenu_Close_clicked();
}

// Escape must not hide the main window behind the back of the shutdown.
void VKR620::reject() {}
