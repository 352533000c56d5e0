#pragma once

// A mouse drag on a frameless window, delivered to the window itself: a press at `local` (window coordinates),
// one move by `shift` with the button held, and the release there.

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

inline void dragWindow(QWidget &window, const QPoint &local, const QPoint &shift,
                       Qt::MouseButton button = Qt::LeftButton)
{
    const QPoint global = window.pos() + local;
    QMouseEvent press(QEvent::MouseButtonPress, local, global, button, button, Qt::NoModifier);
    QApplication::sendEvent(&window, &press);
    QMouseEvent drag(QEvent::MouseMove, local + shift, global + shift, Qt::NoButton, button, Qt::NoModifier);
    QApplication::sendEvent(&window, &drag);
    QMouseEvent release(QEvent::MouseButtonRelease, local + shift, global + shift, button, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&window, &release);
}
