#include "filebytes.h"

#include <QIODevice>
#include <algorithm>

namespace
{
constexpr qint64 chunkBytes = 64 * 1024; // for what has no size of its own (pipes, device nodes) and for growth
}

QByteArray readAtMost(QIODevice &device, qint64 limit)
{
    const qint64 wanted = limit + 1;
    QByteArray bytes;
    qint64 chunk = device.isSequential() ? chunkBytes : std::max<qint64>(device.size() - device.pos() + 1, 1);
    while (bytes.size() < wanted) {
        const QByteArray part = device.read(std::min(chunk, wanted - bytes.size()));
        if (part.isEmpty())
            break;
        bytes += part;
        chunk = chunkBytes;
    }
    return bytes;
}
