#pragma once

// An entry of a menu bound to its unit (a UnitWindow on the menu) runs its command unless the menu lapsed: chosen
// in a menu shown for a unit that has gone since, it does nothing. The same command reached another way (a
// shortcut) is not the menu's and is not held back.

#include "unitwindow.h"

#include <QAction>

template <typename Receiver>
void connectMenuEntry(const UnitWindow *menuWindow, QAction *entry, Receiver *receiver, void (Receiver::*command)())
{
    QObject::connect(entry, &QAction::triggered, receiver, [menuWindow, receiver, command] {
        if (!menuWindow->lapsed())
            (receiver->*command)();
    });
}
