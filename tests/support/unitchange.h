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

// Two rows for each way the unit can change under an open window, in columns "change" and "endRuns": the user
// confirms after the change, before the end of lapsed windows ran, or the end runs and closes the window.
inline void addConfirmedOrEndedRows()
{
    QTest::addColumn<UnitChange>("change");
    QTest::addColumn<bool>("endRuns");
    for (const NamedUnitChange &named : unitChanges) {
        QTest::addRow("%s, OK before the end ran", named.name) << named.change << false;
        QTest::addRow("%s, closed by the end", named.name) << named.change << true;
    }
}
