#pragma once

// The unit on the link changes under a value field or an open window: the link closes, another connection opens,
// or a read-out shows the unit locked. Edits and windows begin on a linked, unlocked unit.

#include "deviceimage.h"

#include <QMetaType>
#include <QTest>

enum class UnitChange { None, LinkClosed, OtherConnection, Locked };
Q_DECLARE_METATYPE(UnitChange)

// Every change, named for the rows of a table.
struct NamedUnitChange {
    const char *name;
    UnitChange change;
};
inline const NamedUnitChange unitChanges[] = {{"link closed", UnitChange::LinkClosed},
                                              {"another connection", UnitChange::OtherConnection},
                                              {"unit found locked", UnitChange::Locked}};

struct LinkedUnit {
    LinkedUnit()
    {
        commEnabled = true;
        unitLocked = false;
    }
    ~LinkedUnit()
    {
        commEnabled = false;
        unitLocked = false;
    }

    static void change(UnitChange change)
    {
        switch (change) {
        case UnitChange::None:
            break;
        case UnitChange::LinkClosed:
            commEnabled = false;
            break;
        case UnitChange::OtherConnection:
            ++connectionNumber;
            break;
        case UnitChange::Locked:
            unitLocked = true;
            break;
        }
    }
};

// One row for each way the unit can change under an open window, in a column named "change".
inline void addUnitChangeRows()
{
    QTest::addColumn<UnitChange>("change");
    for (const NamedUnitChange &named : unitChanges)
        QTest::newRow(named.name) << named.change;
}

// Rows for a window that works on a locked unit, in columns "change", "endRuns" and "acts": nothing changed, or the
// unit changed under the open window; the user confirms after the change, before the end of lapsed windows ran, or
// the end runs first (and closes the window unless it stays). The act goes through where nothing changed and where
// the unit only turned out locked.
inline void addWorksLockedRows()
{
    QTest::addColumn<UnitChange>("change");
    QTest::addColumn<bool>("endRuns");
    QTest::addColumn<bool>("acts");
    QTest::addRow("nothing changed") << UnitChange::None << true << true;
    for (const NamedUnitChange &named : unitChanges) {
        const bool acts = named.change == UnitChange::Locked;
        QTest::addRow("%s, OK before the end ran", named.name) << named.change << false << acts;
        QTest::addRow("%s, the end ran first", named.name) << named.change << true << acts;
    }
}
