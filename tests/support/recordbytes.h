#pragma once

// A record of the device image, or any plain object, as the bytes it holds: for comparing byte-exact records,
// and for filling one with bytes that no default holds.

#include <QByteArray>
#include <cstddef>
#include <cstdint>

inline QByteArray bytesOf(const void *data, int size)
{
    return QByteArray(static_cast<const char *>(data), size);
}

template <typename T> QByteArray bytesOf(const T &record)
{
    return bytesOf(&record, int(sizeof record));
}

// Bytes that no default holds, different for every seed.
template <typename T> void fillPattern(T &record, int seed)
{
    auto *b = reinterpret_cast<uint8_t *>(&record);
    for (size_t i = 0; i < sizeof record; ++i)
        b[i] = uint8_t(i * 7 + size_t(seed) * 31 + 1);
}
