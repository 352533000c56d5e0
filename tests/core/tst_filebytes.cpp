/*
 * Checks that readAtMost hands back the input cut at one byte past a limit, for devices that know
 * their size and for pipes that don't. Each row builds patterned content and puts it behind a
 * device that notes the largest request made of it. The test then compares the bytes returned and
 * bounds that request.
 */
#include "filebytes.h"
#include "testmain.h"

#include <QIODevice>
#include <algorithm>
#include <cstring>

namespace
{

// A device that remembers the largest read asked of it: QIODevice::read sizes its buffer by the request.
class RecordingDevice : public QIODevice
{
public:
    RecordingDevice(const QByteArray &content, bool sequential) : m_content(content), m_sequential(sequential)
    {
        // Unbuffered passes requests straight to readData; QIODevice's own buffer could otherwise
        // change the sizes recorded.
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return m_sequential; }
    // A pipe reports 0, so the reader can't take its buffer size from here.
    qint64 size() const override { return m_sequential ? 0 : m_content.size(); }
    qint64 largestRead = 0;

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        largestRead = std::max(largestRead, maxSize);
        // Once the content is used up, count is 0 and nothing is copied.
        const qint64 count = std::min<qint64>(maxSize, m_content.size() - m_offset);
        std::memcpy(data, m_content.constData() + m_offset, size_t(count));
        m_offset += int(count);
        return count;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_content;
    int m_offset = 0;
    bool m_sequential;
};

QByteArray pattern(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i * 7);
    return bytes;
}

} // namespace

class TestFileBytes : public QObject
{
    Q_OBJECT
private slots:
    void readAtMost_data();
    void readAtMost();
};

void TestFileBytes::readAtMost_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("sequential");
    QTest::addColumn<int>("returned");
    const int big = 16 * 1024 * 1024;
    QTest::newRow("small file, large limit") << 300 << big << false << 300;
    QTest::newRow("empty file") << 0 << big << false << 0;
    QTest::newRow("file at the limit") << 1000 << 1000 << false << 1000;
    // The result has min(size, limit + 1) bytes: 1001 here, so the extra byte shows that the limit
    // was passed.
    QTest::newRow("file past the limit") << 1005 << 1000 << false << 1001;
    QTest::newRow("small pipe, large limit") << 300 << big << true << 300;
    QTest::newRow("long pipe past the limit") << 200000 << 150000 << true << 150001;
}

// The whole input comes back up to one byte past the limit, and no read asks for much more than is there.
void TestFileBytes::readAtMost()
{
    QFETCH(int, size);
    QFETCH(int, limit);
    QFETCH(bool, sequential);
    QFETCH(int, returned);

    const QByteArray content = pattern(size);
    RecordingDevice device(content, sequential);
    QCOMPARE(::readAtMost(device, limit), content.left(returned));
    // For 300 bytes the bound is 65536, so a request sized by the 16 MiB limit fails; for 200000
    // bytes it is 200001.
    QVERIFY2(device.largestRead <= std::max(size + 1, 64 * 1024), qPrintable(QString::number(device.largestRead)));
}

ZVD_TEST_MAIN(TestFileBytes)
#include "tst_filebytes.moc"
