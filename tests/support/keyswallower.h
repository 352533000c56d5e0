#pragma once

// Swallows Return, Enter and Escape presses as the main window's application-wide key filter does, for tests of
// a dialog without the main window.

#include <QEvent>
#include <QKeyEvent>
#include <QObject>

class KeySwallower : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
    }
};
