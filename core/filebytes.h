#pragma once

// Reading a whole file that the user chose, with a limit on what is taken in.

#include <QByteArray>

class QIODevice;

// At most limit + 1 bytes of device, from its current position, so that the caller can tell an input past the
// limit. The buffer grows with what arrives (a file's own size first) instead of being reserved for the limit.
QByteArray readAtMost(QIODevice &device, qint64 limit);
