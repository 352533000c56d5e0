#pragma once

// Binds a top-level window (a dialog, a menu, a file chooser) to the unit as it is each time the window is shown.
// When that unit goes, another connects or, by the window's lock rule, its lock state changes, the main window's end
// of lapsed bindings closes the window as cancelled: a dialog is rejected, anything else closed.

#include "unitbinding.h"

#include <QObject>

class QWidget;

class UnitWindow : public QObject
{
public:
    // A child of window, which it watches.
    explicit UnitWindow(QWidget *window, LockRule rule = LockRule::EndsOnLockChange);

    // The unit is still the one the window was shown for: what the window is asked to do may be done.
    bool holds() const { return binding.holds(); }
    const UnitTicket &ticket() const { return binding.ticket(); }
    // Shown for a unit that has gone since: what is chosen in it (a menu's entry) must do nothing. A window never
    // shown was shown for no unit.
    bool lapsed() const { return shown && !binding.holds(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void closeAsCancelled();

    QWidget *window;
    UnitBinding binding;
    bool shown = false;
};
