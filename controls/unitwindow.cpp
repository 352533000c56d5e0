#include "unitwindow.h"

#include <QDialog>
#include <QEvent>
#include <QWidget>

UnitWindow::UnitWindow(QWidget *window, LockRule rule)
    : QObject(window), window(window), binding([this] { closeAsCancelled(); }, rule)
{
    window->installEventFilter(this);
}

bool UnitWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window && event->type() == QEvent::Show) {
        shown = true;
        binding.renew();
    }
    return QObject::eventFilter(watched, event);
}

// A hidden window has nothing left to act on; a dialog that was never shown must not report a rejection. A menu
// the window popped up is a window of its own and goes first.
void UnitWindow::closeAsCancelled()
{
    if (!window->isVisible())
        return;
    for (QWidget *child : window->findChildren<QWidget *>()) {
        if (child->isWindow() && child->isVisible())
            child->close();
    }
    if (auto *dialog = qobject_cast<QDialog *>(window))
        dialog->reject();
    else
        window->close();
}
