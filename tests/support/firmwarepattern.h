#pragma once

#include <QByteArray>

// Image bytes for firmware tests: never 0xFF or 0x00, so a chunk lost or sent twice shows at the unit, and seeded
// so that two images of one file differ.
inline QByteArray firmwarePattern(int size, int seed)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(0x80 + (i * 13 + seed) % 97);
    return bytes;
}
