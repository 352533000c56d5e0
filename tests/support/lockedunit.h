#pragma once

// A set as a unit locked by someone else holds it: every output carries the lock mark, the first one also the
// password, as the unit stores them.

#include "devicerecords.h"

#include <cstring>

inline GroupData lockedWith(GroupData set, const char *password)
{
    for (OutputData &output : set.outputs)
        output.lockBlock[0] = '!';
    std::memcpy(set.outputs[0].lockBlock + 2, password, 6);
    return set;
}
