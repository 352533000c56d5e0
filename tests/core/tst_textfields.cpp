/*
 * Checks the conversion between QString and the fixed-size, zero-terminated GBK byte fields that
 * hold names, and a small directory test. Text is clipped to a number of bytes, stored in a field
 * and read back; the tests take these steps one by one and then in sequence. The sizes are chosen
 * around the two-byte characters of GBK, where a cut can fall inside a character. A field is
 * expected to keep one byte for its closing zero, so a 14-byte field holds 13 bytes of text.
 */
#include "testmain.h"
#include "textfields.h"

#include <QTemporaryDir>
#include <QTextCodec>

// Slots named like the function they test hide it inside the class, hence the leading :: on the
// calls.
class TestTextFields : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void toGbkBytes_data();
    void toGbkBytes();
    void textToField_data();
    void textToField();
    void textToFieldRefusesWithoutTouching_data();
    void textToFieldRefusesWithoutTouching();
    void clipToGbkBytes_data();
    void clipToGbkBytes();
    void bytesToText_data();
    void bytesToText();
    void nameRoundTrip();
    void localeCodecStaysUntouched();
    void gbkBytesToText();
    void dirExists();
};

namespace
{

// Six characters make 12 GBK bytes, and one letter more fills a 14-byte field exactly. The
// seven-character text below makes 14 bytes, which leaves no room for the closing zero.
const QString sixChinese = QStringLiteral("前左高音喇叭");
const QString sevenChinese = QStringLiteral("前左高音喇叭组");

// Encodes through Qt's codec directly, so expected values do not come from the functions being
// tested.
QByteArray gbk(const QString &text)
{
    return QTextCodec::codecForName("GBK")->fromUnicode(text);
}

} // namespace

// Qt Test runs this once before the other slots. The tests need a locale codec other than GBK, or
// a function that wrongly used the locale would pass unnoticed.
void TestTextFields::initTestCase()
{
    QCOMPARE(QTextCodec::codecForLocale()->name(), QByteArray("UTF-8"));
}

void TestTextFields::toGbkBytes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ascii") << "Custom" << QByteArray("Custom");
    QTest::newRow("chinese") << QStringLiteral("中文") << QByteArray::fromHex("d6d0cec4");
    // The explicit length of 5 keeps the zero character inside the string; without it the text
    // would already end at "ab".
    QTest::newRow("stops at nul") << QString::fromUtf8("ab\0cd", 5) << QByteArray("ab");
    // The literal is split because a hex escape takes in every hex digit that follows, and b is
    // one. The emoji is two UTF-16 units in a QString but must become a single question mark.
    QTest::newRow("not in gbk") << QString::fromUtf8("a\xf0\x9f\x98\x80"
                                                     "b")
                                << QByteArray("a?b");
    QTest::newRow("empty") << QString() << QByteArray();
}

void TestTextFields::toGbkBytes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(::toGbkBytes(text), bytes);
}

void TestTextFields::textToField_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("stored");
    QTest::newRow("13 bytes fill a 14-byte field") << sixChinese + "A" << gbk(sixChinese) + "A";
    QTest::newRow("short") << "Rock" << QByteArray("Rock");
    QTest::newRow("empty") << QString() << QByteArray();
    QTest::newRow("up to nul") << QString::fromUtf8("ab\0cd", 5) << QByteArray("ab");
}

void TestTextFields::textToField()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, stored);
    uint8_t field[16];
    // The buffer is two bytes longer than the field, and the pattern in those two bytes shows a
    // write past the end.
    memset(field, 0xaa, sizeof field);
    QVERIFY(::textToField(field, 14, text));
    // "Rock" should give its 4 bytes, 10 zeros up to the field's end and the 2 untouched pattern
    // bytes. The zeros matter because a longer earlier name must not show through.
    const QByteArray expected = stored + QByteArray(14 - stored.size(), '\0') + QByteArray(2, char(0xaa));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(field), sizeof field), expected);
}

void TestTextFields::textToFieldRefusesWithoutTouching_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("size");
    QTest::newRow("14 bytes") << sevenChinese << 14;
    QTest::newRow("17 letters") << "ABCDEFGHIJKLMNOPQ" << 14;
    // Even an empty text needs one byte for its zero, so a field of size 0 has to be refused.
    QTest::newRow("zero size") << "" << 0;
}

void TestTextFields::textToFieldRefusesWithoutTouching()
{
    QFETCH(QString, text);
    QFETCH(int, size);
    uint8_t field[16];
    memset(field, 0xaa, sizeof field);
    QVERIFY(!::textToField(field, size, text));
    // Text that is too long is refused whole, not shortened; callers that want it cut use
    // clipToGbkBytes first.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(field), sizeof field), QByteArray(16, char(0xaa)));
}

void TestTextFields::clipToGbkBytes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("clipped");
    // The text has 14 bytes, so a cut at 13 splits the seventh character. Its first half has to go
    // as well, which leaves 12 bytes.
    QTest::newRow("lone lead byte dropped") << sevenChinese << 13 << sixChinese;
    QTest::newRow("fits") << sixChinese + "A" << 13 << sixChinese + "A";
    // Three letters and half a character fit in 4 bytes, so just the letters remain; with 5 bytes,
    // in the next row, the whole character fits.
    QTest::newRow("cut after a letter") << "abc" + sixChinese << 4 << "abc";
    QTest::newRow("cut on a boundary") << "abc" + sixChinese << 5 << QStringLiteral("abc前");
    QTest::newRow("euro is one byte") << QStringLiteral("€€€") << 2 << QStringLiteral("€€");
    // The limit applies to the encoded bytes: each emoji becomes one question mark, so one byte
    // keeps one of them.
    QTest::newRow("not in gbk becomes ?") << QString::fromUtf8("\xf0\x9f\x98\x80\xf0\x9f\x98\x80") << 1 << "?";
    QTest::newRow("zero") << sixChinese << 0 << "";
    QTest::newRow("negative") << "abc" << -1 << "";
    QTest::newRow("empty") << "" << 0 << "";
}

void TestTextFields::clipToGbkBytes()
{
    QFETCH(QString, text);
    QFETCH(int, n);
    QFETCH(QString, clipped);
    QCOMPARE(::clipToGbkBytes(text, n), clipped);
}

void TestTextFields::bytesToText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("all blanks") << QByteArray(16, ' ') << "";
    QTest::newRow("stored preset start") << QByteArray(15, ' ') + QByteArray(1, '\0') << "";
    QTest::newRow("trimmed") << gbk(QStringLiteral("  名字 ")) + QByteArray(9, '\0') << QStringLiteral("名字");
    // The literal has 15 characters counting the zero inside it, and its own terminator makes up
    // the 16th byte.
    QTest::newRow("stops at zero") << QByteArray("ab\0cdefghijklmn", 16) << "ab";
    // With no zero in the field, the last byte is treated as one, so 15 of the 16 letters are
    // read.
    QTest::newRow("last byte counts as zero") << QByteArray(16, 'a') << QString(15, 'a');
    // The last byte again counts as zero, which leaves the first half of a character at the end;
    // it must be dropped.
    QTest::newRow("lead byte before the end") << QByteArray(14, 'a') + QByteArray::fromHex("d6d0") << QString(14, 'a');
}

void TestTextFields::bytesToText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(::bytesToText(reinterpret_cast<const uint8_t *>(bytes.constData()), bytes.size()), text);
}

void TestTextFields::nameRoundTrip()
{
    uint8_t name[16] = {};
    // Clipping to one byte less than the field's size guarantees that the store below accepts the
    // text. The 17 bytes are cut to 13 and then to 12, since the seventh character would be split.
    const QString kept = ::clipToGbkBytes(sevenChinese + "XYZ", 13);
    QCOMPARE(kept, sixChinese);
    QVERIFY(::textToField(name, 14, kept));
    QCOMPARE(::bytesToText(name, 16), sixChinese);
    // A size of 0 must give an empty text although the field holds a name, as there is no last
    // byte to look at.
    QCOMPARE(::bytesToText(name, 0), QString());
}

// The locale codec encodes file names on Linux; the field functions must neither rely on it nor change it.
void TestTextFields::localeCodecStaysUntouched()
{
    uint8_t field[16] = {};
    QVERIFY(::textToField(field, 16, QStringLiteral("中文")));
    // In UTF-8 these two characters would take six bytes, so the four GBK bytes show that the
    // locale codec was not used.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(field), 4), QByteArray::fromHex("d6d0cec4"));
    QCOMPARE(::bytesToText(field, 16), QStringLiteral("中文"));
    QCOMPARE(::clipToGbkBytes(QStringLiteral("中文"), 3), QStringLiteral("中"));
    QCOMPARE(QTextCodec::codecForLocale()->name(), QByteArray("UTF-8"));
}

void TestTextFields::gbkBytesToText()
{
    QCOMPARE(::gbkBytesToText(QByteArray::fromHex("d6d0cec4")), QStringLiteral("中文"));
    QCOMPARE(::gbkBytesToText(QByteArray()), QString());
}

void TestTextFields::dirExists()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath("file"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file has to exist on disk so that the check below separates a file from a directory, and
    // not from a missing path.
    file.close();
    QVERIFY(::dirExists(dir.path()));
    QVERIFY(!::dirExists(file.fileName()));
    QVERIFY(!::dirExists(dir.filePath("missing")));
    // An empty path needs its own check, because QDir takes it as the current directory, which
    // exists.
    QVERIFY(!::dirExists(QString()));
}

// As Q_OBJECT is used in a source file, the generated meta-object code is included after the
// class.
ZVD_TEST_MAIN(TestTextFields)
#include "tst_textfields.moc"
