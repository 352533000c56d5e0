#include "linkgroupbutton.h"

#include <QMenu>
#include <QMouseEvent>

namespace
{
constexpr int singleClickDelayMs = 220;
}

LinkGroupButton::LinkGroupButton(QWidget *parent) : QPushButton(parent)
{
    setCheckable(true);
    connect(&clickTimer, &QTimer::timeout, this, &LinkGroupButton::slotTimerTimeOut);
}

// The menu is for the unit as it was at the press: not popped up when the unit changed in between.
void LinkGroupButton::slotTimerTimeOut()
{
    clickTimer.stop();
    if (pressedFor.holds())
        menu->popup(mapToGlobal(menuPosition()));
}

void LinkGroupButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    pressedFor = UnitTicket();
    clickTimer.start(singleClickDelayMs);
}

void LinkGroupButton::mouseReleaseEvent(QMouseEvent *event)
{
    QPushButton::mouseReleaseEvent(event);
    if (event->button() == Qt::RightButton)
        emit rightButtonClicked(event->globalPos());
}

// The base handler passes the second press on to mousePressEvent, which restarts the timer; stop it again
// so a double click never also opens the menu.
void LinkGroupButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    QPushButton::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) {
        clickTimer.stop();
        emit doubleClicked();
    }
}
