/*
 * Carries what the frameless dialogs share: dragging by the top strip, a title row placed by hand,
 * and a tie to the unit the dialog was opened for. A press in the strip stores the pointer's
 * offset, moves keep it and a release ends the drag. The title widgets are handed over through
 * setTitleRow and placed again at each resize. The UnitWindow behind unitHolds and showRefusal
 * exists only while the dialog is bound.
 */
#include "framelessdialog.h"

#include "msgbox.h"
#include "unitwindow.h"

#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPushButton>

namespace
{
// removeWidget looks only at a layout's own items, so nested layouts are searched in turn;
// layout() is null for widgets and spacers, which ends the recursion.
void takeOutOfLayout(QLayout *layout, QWidget *widget)
{
    if (!layout)
        return;
    layout->removeWidget(widget);
    for (int i = 0; i < layout->count(); ++i)
        takeOutOfLayout(layout->itemAt(i)->layout(), widget);
}
} // namespace

FramelessDialog::FramelessDialog(QWidget *parent, int dragStripLastRow)
    : QDialog(parent), dragStripLastRow(dragStripLastRow)
{
    setBoundToUnit(true);
}

bool FramelessDialog::unitHolds() const
{
    return !unitWindow || unitWindow->holds();
}

void FramelessDialog::setBoundToUnit(bool bound, LockRule rule)
{
    // Binding again replaces the old window with a new one; on the constructor's call the pointer
    // is null and the delete does nothing.
    delete unitWindow;
    unitWindow = bound ? new UnitWindow(this, rule) : nullptr;
}

void FramelessDialog::showRefusal() const
{
    ::showRefusal(unitWindow ? unitWindow->ticket() : UnitTicket());
}

void FramelessDialog::setTitleRow(QLabel *title, QPushButton *close, QPushButton *minimise)
{
    titleLabel = title;
    closeButton = close;
    minimiseButton = minimise;
    for (QWidget *widget :
         {static_cast<QWidget *>(title), static_cast<QWidget *>(close), static_cast<QWidget *>(minimise)}) {
        if (widget) {
            // A layout that still held the widget would move it again at its next pass; raising it
            // keeps siblings from covering it.
            takeOutOfLayout(layout(), widget);
            widget->raise();
        }
    }
    if (title)
        title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    placeTitleRow();
}

void FramelessDialog::placeTitleRow()
{
    // At width 300 the close button sits at x 274, the minimise button at 250, both at y 4, and
    // the title fills columns 10 to 241. A missing button leaves its room to the title.
    const int buttonTop = (titleHeight - titleButtonSize) / 2;
    int titleRight = width();
    if (closeButton) {
        closeButton->setFixedSize(titleButtonSize, titleButtonSize);
        closeButton->move(width() - closeMargin - titleButtonSize, buttonTop);
        titleRight = closeButton->x();
    }
    if (minimiseButton) {
        minimiseButton->setFixedSize(titleButtonSize, titleButtonSize);
        minimiseButton->move(titleRight - 8 - titleButtonSize, buttonTop);
        titleRight = minimiseButton->x();
    }
    if (titleLabel) {
        titleLabel->setGeometry(titleLeft, 0, titleRight - 8 - titleLeft, titleHeight);
    }
}

void FramelessDialog::resizeEvent(QResizeEvent *event)
{
    placeTitleRow();
    QDialog::resizeEvent(event);
}

void FramelessDialog::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && event->pos().y() <= dragStripLastRow) {
        dragging = true;
        // A window at (100, 50) pressed at (130, 60) gives (30, 10); with the pointer at (200, 90)
        // the window moves to (170, 80).
        dragOffset = event->globalPos() - pos();
        event->accept();
        return;
    }
    QDialog::mousePressEvent(event);
}

void FramelessDialog::mouseMoveEvent(QMouseEvent *event)
{
    if (dragging && event->buttons() != Qt::NoButton) {
        move(event->globalPos() - dragOffset);
        event->accept();
        return;
    }
    QDialog::mouseMoveEvent(event);
}

void FramelessDialog::mouseReleaseEvent(QMouseEvent *event)
{
    dragging = false;
    QDialog::mouseReleaseEvent(event);
}
