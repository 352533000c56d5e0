#pragma once

// A menu open while its unit changes. The rows: nothing happens under it, and the user's choice goes through; or
// the cable is pulled or another unit plugged in, and the user chooses before the end of lapsed windows ran (a
// popup the closing missed), or that end closes the menu and its open submenu first.

#include "unitbinding.h"
#include "unitchange.h"

#include <QMenu>
#include <QTest>
#include <functional>

// The rows, for a table's columns "change" and "endRuns".
struct MenuEvent {
    const char *name;
    UnitChange change;
    bool endRuns;
};
inline const MenuEvent menuEvents[] = {{"nothing happened", UnitChange::None, true},
                                       {"unplugged, chosen before the end ran", UnitChange::LinkClosed, false},
                                       {"unplugged, closed by the end", UnitChange::LinkClosed, true},
                                       {"swapped, chosen before the end ran", UnitChange::OtherConnection, false},
                                       {"swapped, closed by the end", UnitChange::OtherConnection, true}};

// A click on the entry where it is shown; a widget shown for the entry takes the click itself.
inline void clickMenuEntry(QMenu *menu, QAction *entry)
{
    const QPoint at = menu->actionGeometry(entry).center();
    QWidget *under = menu->childAt(at);
    QWidget *target = under ? under : menu;
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(menu, at));
}

// In the shown menu, the user opens the submenu that holds `entry`, if one does. Then `happen` runs (the unit
// changes, or nothing does), and the user clicks the entry if it is still shown. Whatever happened, no menu is left
// open, so a loop of its own ends. Returns whether the menu, and the submenu, were still shown then.
inline bool chooseWhileTheUnitChanges(QMenu *menu, QAction *entry, const std::function<void()> &happen)
{
    QMenu *holder = menu;
    for (QAction *action : menu->actions()) {
        if (action->menu() && action->menu()->actions().contains(entry)) {
            holder = action->menu();
            clickMenuEntry(menu, action);
            if (!QTest::qWaitFor([holder] { return holder->isVisible(); }))
                qWarning("the submenu did not open");
        }
    }
    happen();
    const bool shown = menu->isVisible() && holder->isVisible();
    if (holder->isVisible())
        clickMenuEntry(holder, entry);
    holder->close();
    menu->close();
    return shown;
}

// The row's change, and the end of lapsed windows if the row runs it.
inline bool chooseWhileTheUnitChanges(QMenu *menu, QAction *entry, UnitChange change, bool endRuns)
{
    return chooseWhileTheUnitChanges(menu, entry, [change, endRuns] {
        LinkedUnit::change(change);
        if (endRuns)
            UnitBinding::endLapsed();
    });
}
