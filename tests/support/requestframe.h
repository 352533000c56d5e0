#pragma once

// A request frame as the unit reads it, decoded here independently of the program's frame builder.

#include <QByteArray>
#include <cstdint>

struct RequestFrame {
    int command = -1;
    int preset = -1;
    int blockType = -1;
    int item = -1;
    int dataId = -1;
    int length = -1;
    QByteArray payload;
    bool wellFormed = false; // sync and start bytes, address 1, reserved zeros, length, check and end byte right
};

inline RequestFrame decodeRequest(const QByteArray &frame)
{
    RequestFrame r;
    const auto *b = reinterpret_cast<const uint8_t *>(frame.constData());
    if (frame.size() < 16 || b[0] != 0x7C || b[1] != 0x7C || b[2] != 0x7C || b[3] != 0xEE)
        return r;
    r.command = b[4];
    r.preset = b[6];
    r.blockType = b[7];
    r.item = b[8];
    r.dataId = b[9];
    r.length = b[12] | b[13] << 8;
    if (frame.size() != r.length + 16)
        return r;
    r.payload = frame.mid(14, r.length);
    uint8_t check = 0;
    for (int i = 4; i < 14 + r.length; ++i)
        check ^= b[i];
    r.wellFormed = b[5] == 1 && b[10] == 0 && b[11] == 0 && b[14 + r.length] == check && b[15 + r.length] == 0xAA;
    return r;
}
