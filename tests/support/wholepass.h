#pragma once

// Waits until the communication thread has run a whole pass begun after the call (or has ended), and takes the
// notes it left for this thread: whatever that pass was to do has then been done on both sides.

#include "datacommunication.h"

#include <QCoreApplication>
#include <QtTest>

inline bool waitForWholePass(const DataCommunication &thread, int timeoutMs = 10000)
{
    const int begun = thread.passCount();
    if (!QTest::qWaitFor([&] { return thread.passCount() >= begun + 2 || thread.isFinished(); }, timeoutMs))
        return false;
    // The notes woke this thread before the next pass began; one round of events takes them.
    QCoreApplication::processEvents();
    return true;
}
