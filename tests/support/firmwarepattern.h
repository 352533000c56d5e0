#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

// Image bytes for firmware tests: never 0xFF or 0x00, so a chunk lost or sent twice shows at the unit, and seeded
// so that two images of one file differ.
inline QByteArray firmwarePattern(int size, int seed)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(0x80 + (i * 13 + seed) % 97);
    return bytes;
}

// Writes a firmware file into the test's folder; its path, or an empty path when the file could not be written.
inline QString writeFirmwareFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}
