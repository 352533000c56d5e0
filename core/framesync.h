#pragma once

// Every frame, in both directions, opens with three sync bytes and a start byte. Request headers are built
// fresh for each frame, so these bytes are constants rather than state the image reset has to fill in.

#include <cstdint>

constexpr uint8_t frameSyncByte = 0x7C;
constexpr uint8_t frameStartByte = 0xEE;
constexpr uint8_t frameHeaderStart[4] = {frameSyncByte, frameSyncByte, frameSyncByte, frameStartByte};
