#pragma once

// The three things that can happen to the unit under an open window, as the link state shows them: the cable
// pulled, another unit connected in its place, or the read-out finding the unit locked. For tests of single
// windows; the end-to-end tests drive the simulated unit instead.

#include "deviceimage.h"

#include <QTest>

enum class UnitEvent { Unplug, Swap, Lock };

inline void happen(UnitEvent event)
{
    switch (event) {
    case UnitEvent::Unplug:
        commEnabled = false;
        break;
    case UnitEvent::Swap:
        commEnabled = false;
        ++connectionNumber;
        commEnabled = true;
        break;
    case UnitEvent::Lock:
        unitLocked = true;
        break;
    }
}

Q_DECLARE_METATYPE(UnitEvent)

// One row per event, in a column named "event".
inline void addUnitEventRows()
{
    QTest::addColumn<UnitEvent>("event");
    QTest::newRow("unplug") << UnitEvent::Unplug;
    QTest::newRow("swap") << UnitEvent::Swap;
    QTest::newRow("lock") << UnitEvent::Lock;
}
