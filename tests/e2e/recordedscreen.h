#pragma once

// A step that knows what the user did beyond what the session keeps (which way the stored-presets dialog was
// opened, the source picked in a source dialog and not taken yet, the marker picked in the graph) records it in
// the oracle's idea of the program, and the screen is held to it as well.

#include "usersession.h"

#include <functional>

inline void checkRecordedStep(const UserSession &s, const UnitImage &expected,
                              const std::function<void(ProgramState &)> &record)
{
    s.checkStep(expected);
    if (QTest::currentTestFailed())
        return;
    ProgramState program = s.programState();
    record(program);
    const QStringList shown = screenDifferences(s.unitImage(), program);
    QVERIFY2(shown.isEmpty(), qPrintable(QStringLiteral("screen: ") + shown.join(QStringLiteral("; "))));
}
