/*
 * Replaces the line edit's release and double-click handling outright: neither handler passes its
 * event to QLineEdit.
 */
#include "popuplineedit.h"

PopupLineEdit::PopupLineEdit(QWidget *parent) : QLineEdit(parent)
{
    setCursor(Qt::PointingHandCursor);
}

void PopupLineEdit::mouseReleaseEvent(QMouseEvent *)
{
    emit clicked();
}

void PopupLineEdit::mouseDoubleClickEvent(QMouseEvent *) {}
