/*
 * Turns Qt strings into GBK bytes and back through one shared codec, and checks directory paths.
 * Lengths and sizes here count bytes, not characters.
 */
#include "textfields.h"

#include <QFileInfo>
#include <QTextCodec>
#include <cstring>

namespace
{

QTextCodec *gbkCodec()
{
    static QTextCodec *const codec = QTextCodec::codecForName("GBK");
    return codec;
}

bool isGbkLeadByte(uchar b)
{
    return b >= 0x81 && b <= 0xfe;
}

} // namespace

QByteArray toGbkBytes(const QString &text)
{
    // Cut at the first NUL, because a reader of the field would stop there anyway.
    const int nul = text.indexOf(QChar(0));
    return gbkCodec()->fromUnicode(nul < 0 ? text : text.left(nul));
}

bool textToField(uint8_t *field, int size, const QString &text)
{
    const QByteArray bytes = toGbkBytes(text);
    // A 16-byte field takes at most 15 bytes of text, leaving the zero that ends it.
    if (field == nullptr || bytes.size() >= size)
        return false;
    std::memcpy(field, bytes.constData(), bytes.size());
    std::memset(field + bytes.size(), 0, size - bytes.size());
    return true;
}

QString clipToGbkBytes(const QString &text, int n)
{
    const QByteArray bytes = toGbkBytes(text);
    if (bytes.size() <= n)
        return text;
    int end = 0;
    // Advances by whole characters: with two 2-byte characters and n = 3, end stays at 2 since 2 +
    // 2 > 3.
    while (end < n) {
        const int length = isGbkLeadByte(uchar(bytes[end])) ? 2 : 1;
        if (end + length > n)
            break;
        end += length;
    }
    return gbkCodec()->toUnicode(bytes.constData(), end);
}

QString bytesToText(const uint8_t *bytes, int n)
{
    if (bytes == nullptr || n <= 0)
        return QString();
    // For n = 1 nothing is searched and the result is empty.
    const void *zero = std::memchr(bytes, 0, n - 1);
    const int length = zero ? int(static_cast<const uint8_t *>(zero) - bytes) : n - 1;
    return gbkCodec()->toUnicode(reinterpret_cast<const char *>(bytes), length).trimmed();
}

QString gbkBytesToText(const QByteArray &bytes)
{
    return gbkCodec()->toUnicode(bytes);
}

bool dirExists(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}
