#pragma once

// A unit locked with a password, as the unit stores the lock: the mark '!' in the first byte of every
// output's closing block, the six password bytes at the end of output 0's. Written out here rather than through
// the program's own lock code, so a test of that code has an image of its own to compare with.

#include "devicerecords.h"

#include <QByteArray>
#include <QtGlobal>
#include <cstring>

inline GroupData lockedSet(GroupData set, const QByteArray &password)
{
    if (password.size() != 6)
        qFatal("a unit's password is six bytes, not %d", int(password.size()));
    for (OutputData &output : set.outputs)
        output.lockBlock[0] = '!';
    std::memcpy(set.outputs[0].lockBlock + 2, password.constData(), 6);
    return set;
}
