/*
 * Checks how a firmware file is cut into PAN, DSP and MCU images and how the result lands in the
 * global upgrade state. Cases build files from filler and tags, read them, and compare the images,
 * checksums, flow states, step total and variant. Most fill the globals with sentinel values
 * first, so a value left over from before can be told from one the read wrote. Two kinds of
 * refusal are kept apart: an unusable file must leave the globals alone, while a readable file
 * with no image to send must reset them.
 */
#include "deviceimage.h"
#include "firmwarecontainer.h"
#include "modelstate.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace
{

struct Tag {
    int offset;
    const char *name;
};

// Filler that can never read as a tag letter, so only the tags placed by a case are found.
QByteArray containerFile(int size, std::initializer_list<Tag> tags)
{
    QByteArray bytes(size, '\0');
    // The filler runs from 0x80 to 0xBC, above all ASCII letters: byte 9 is 0x80 + 63 % 61 = 0x82.
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(0x80 + (i * 7) % 61);
    for (const Tag &tag : tags)
        bytes.replace(tag.offset, 4, tag.name, 4);
    return bytes;
}

// Image [begin, end) of the file, or none with begin -1.
struct Span {
    int begin = -1;
    int end = -1;
};

// The end is exclusive: Span{4, 10} of WMCU123456 gives the six digits. A begin of -1 gives an
// empty array, which layouts() also reads as an image that is not present.
QByteArray spanOf(const QByteArray &file, Span span)
{
    return span.begin < 0 ? QByteArray() : file.mid(span.begin, span.end - span.begin);
}

// A second computation of the checksum, apart from the container's own. The first four bytes don't
// count, so an empty image or one of four bytes gives the start value 0x12.
uint8_t xorAfterHeader(const QByteArray &image)
{
    uint8_t sum = 0x12;
    for (int i = 4; i < image.size(); ++i)
        sum ^= static_cast<uint8_t>(image.at(i));
    return sum;
}

// Each value differs from what checkResetUpgradeState expects, including connectBurstRequest,
// which a reset sets to true. A read that skips one field is thus caught.
void setSentinelUpgradeState()
{
    upgradeImageA = "pan-left";
    upgradeImageB = "dsp-left";
    upgradeImageC = "mcu-left";
    panImagePresent = dspImagePresent = mcuImagePresent = true;
    panChecksum = 0x5A;
    mcuChecksum = 0xA5;
    panFlowState = 3;
    dspFlowState = 2;
    mcuFlowState = 4;
    dspLoadAddress = 88;
    upgradeTotal = 77;
    connectBurstRequest = false;
}

// Must list the same values as setSentinelUpgradeState; change the two together.
void checkSentinelUpgradeState()
{
    QCOMPARE(upgradeImageA, QByteArray("pan-left"));
    QCOMPARE(upgradeImageB, QByteArray("dsp-left"));
    QCOMPARE(upgradeImageC, QByteArray("mcu-left"));
    QVERIFY(panImagePresent && dspImagePresent && mcuImagePresent);
    QCOMPARE(panChecksum, uint8_t(0x5A));
    QCOMPARE(mcuChecksum, uint8_t(0xA5));
    QCOMPARE(panFlowState, 3);
    QCOMPARE(dspFlowState, 2);
    QCOMPARE(mcuFlowState, 4);
    QCOMPARE(dspLoadAddress, 88u);
    QCOMPARE(upgradeTotal, 77);
    QVERIFY(!connectBurstRequest);
}

// Leaves out the checksums, which go back to 0x12 rather than zero; rejections() compares them
// itself.
void checkResetUpgradeState()
{
    QVERIFY(upgradeImageA.isEmpty() && upgradeImageB.isEmpty() && upgradeImageC.isEmpty());
    QVERIFY(!panImagePresent && !dspImagePresent && !mcuImagePresent);
    QCOMPARE(panFlowState, 0);
    QCOMPARE(dspFlowState, 0);
    QCOMPARE(mcuFlowState, 0);
    QCOMPARE(dspLoadAddress, 0u);
    QCOMPARE(upgradeTotal, 0);
    QVERIFY(connectBurstRequest);
}

// In a large file the MCU tag stands at 0x40000 and its image starts at 0x40008, eight bytes on
// instead of four, so this size leaves an MCU image of 1000 bytes.
constexpr int large = 0x40008 + 1000;

} // namespace

Q_DECLARE_METATYPE(Span)

class TestFirmwareContainer : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void layouts_data();
    void layouts();
    void checksumOfNamedImages();
    void rejections_data();
    void rejections();
    void unusableFileLeavesStateAlone_data();
    void unusableFileLeavesStateAlone();
    void fileOfTheSizeLimitIsRead();
    void laterReadKeepsNothingOfEarlierOne();
    void tagSearch_data();
    void tagSearch();
};

// Qt Test runs this before every data row, not just once per test function. The upgrade state is
// global, so without it a row would start from what the previous one left.
void TestFirmwareContainer::init()
{
    resetProcessState();
}

void TestFirmwareContainer::layouts_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<Span>("pan");
    QTest::addColumn<Span>("dsp");
    QTest::addColumn<Span>("mcu");
    QTest::addColumn<int>("mcuFlow");
    QTest::addColumn<int>("total");
    QTest::addColumn<char>("variant");

    // Ten bytes is the shortest file accepted. Its total is 10 / 48 + 6 = 6, the division dropping
    // the rest.
    QTest::newRow("10 bytes: MCU tag and six digits")
        << QByteArray("WMCU123456") << Span{} << Span{} << Span{4, 10} << 0 << 6 << 'W';
    QTest::newRow("small, MCU only") << containerFile(104, {{0, "WMCU"}}) << Span{} << Span{} << Span{4, 104} << 0
                                     << 104 / 48 + 6 << 'W';
    // The MCU image ends where the PAN tag starts, here both at offset 4, so it has no bytes. The
    // total still takes the + 9 of a file with a PAN image: 300 / 48 + 9 = 15.
    QTest::newRow("small, MCU tag then PAN tag at once: MCU found empty")
        << containerFile(300, {{0, "WMCU"}, {4, "WPAN"}}) << Span{8, 300} << Span{} << Span{} << 1 << 300 / 48 + 9
        << 'W';
    // The MCU image is [4, 8), just its four header bytes, and counts as not present. Its tag
    // still moves the MCU flow state to 1, as the PAN image is sent.
    QTest::newRow("small, MCU image of a header only: not sent, flow state kept")
        << containerFile(300, {{0, "WMCU"}, {8, "WPAN"}}) << Span{12, 300} << Span{} << Span{} << 1 << 300 / 48 + 9
        << 'W';
    // The PAN image is not sent, so no flow enters the loader before the MCU flow: it starts with that step.
    QTest::newRow("small, MCU and a PAN image of its header only: MCU flow from the start")
        << containerFile(300, {{0, "WMCU"}, {292, "WPAN"}}) << Span{} << Span{} << Span{4, 292} << 0 << 300 / 48 + 9
        << 'W';
    QTest::newRow("small, MCU and PAN") << containerFile(500, {{0, "DMCU"}, {200, "DPAN"}}) << Span{204, 500} << Span{}
                                        << Span{4, 200} << 1 << 500 / 48 + 9 << 'D';
    QTest::newRow("small, PAN of variant D without MCU tag")
        << containerFile(333, {{100, "DPAN"}}) << Span{104, 333} << Span{} << Span{} << 0 << 333 / 48 + 9 << 'D';
    // The PAN tag settles the variant for the whole file, so with DPAN only a DMCU tag would
    // count.
    QTest::newRow("small, W MCU tag but D PAN tag: MCU tag ignored")
        << containerFile(400, {{0, "WMCU"}, {50, "DPAN"}}) << Span{54, 400} << Span{} << Span{} << 0 << 400 / 48 + 9
        << 'D';
    // The two tags join to WWPANzzz: a search that gives up after the first W would miss the tag
    // at 1.
    QTest::newRow("letter W before the PAN tag: tag at 1")
        << containerFile(64, {{0, "WWPA"}, {4, "Nzzz"}}) << Span{5, 64} << Span{} << Span{} << 0 << 64 / 48 + 9 << 'W';
    QTest::newRow("both PAN variants: the earlier counts")
        << containerFile(256, {{40, "DPAN"}, {120, "WPAN"}}) << Span{44, 256} << Span{} << Span{} << 0 << 256 / 48 + 9
        << 'D';
    // One byte below the large layout, which starts at 0x40004, the first size with room for a tag
    // at 0x40000.
    QTest::newRow("largest small file") << containerFile(0x40003, {{0, "WMCU"}}) << Span{} << Span{} << Span{4, 0x40003}
                                        << 0 << 0x40003 / 48 + 6 << 'W';
    // The total is (263152 - 5 - 262143) / 48 + 5963 = 20 + 5963 = 5983.
    QTest::newRow("large, DSP and MCU") << containerFile(large, {{0, "WDSP"}, {0x40000, "WMCU"}}) << Span{}
                                        << Span{4, 0x3FFFF} << Span{0x40008, large} << 1 << 5983 << 'W';
    QTest::newRow("large, DSP only") << containerFile(large, {{0, "WDSP"}}) << Span{} << Span{4, 0x3FFFF} << Span{} << 1
                                     << (large - 5 - 0x3FFFF) / 48 + 5963 << 'W';
    // Here the division gives 0, so the total is 5963 alone.
    QTest::newRow("smallest large file, DSP only")
        << containerFile(0x40004, {{0, "WDSP"}}) << Span{} << Span{4, 0x3FFFF} << Span{} << 1
        << (0x40004 - 5 - 0x3FFFF) / 48 + 5963 << 'W';
    // The DSP image keeps its fixed range and carries the PAN tag along as data. The MCU image
    // would have to end at 0x1000, before its own start, so it is empty.
    QTest::newRow("large, PAN tag inside the DSP area: MCU empty, PAN to the end")
        << containerFile(large, {{0, "WDSP"}, {0x1000, "WPAN"}, {0x40000, "WMCU"}}) << Span{0x1004, large}
        << Span{4, 0x3FFFF} << Span{} << 1 << (large - 5 - 0x3FFFF) / 48 + 5957 + 9 << 'W';
    // Without a DSP image the total comes from the whole file: 263147 / 48 + 9 = 5491. The MCU
    // flow state stays 0 although a PAN image is sent, unlike in a small file.
    QTest::newRow("large, MCU and PAN without DSP: MCU flow from the start")
        << containerFile(large, {{0x40000, "WMCU"}, {0x40100, "WPAN"}}) << Span{0x40104, large} << Span{}
        << Span{0x40008, 0x40100} << 0 << (large - 5) / 48 + 9 << 'W';
    QTest::newRow("large, DSP and PAN of variant D, MCU tag of the other variant")
        << containerFile(large, {{0, "DDSP"}, {0x40000, "WMCU"}, {0x40200, "DPAN"}}) << Span{0x40204, large}
        << Span{4, 0x3FFFF} << Span{} << 1 << (large - 5 - 0x3FFFF) / 48 + 5957 + 9 << 'D';
}

// Expected images are cut from the file by the row's spans. The sentinels set first make sure that
// images not found are cleared and not just left alone.
void TestFirmwareContainer::layouts()
{
    QFETCH(QByteArray, file);
    QFETCH(Span, pan);
    QFETCH(Span, dsp);
    QFETCH(Span, mcu);
    QFETCH(int, mcuFlow);
    QFETCH(int, total);
    QFETCH(char, variant);
    setSentinelUpgradeState();

    FirmwareContainer container;
    QCOMPARE(container.read(file), FirmwareContainer::Accepted);

    const QByteArray panImage = spanOf(file, pan);
    const QByteArray dspImage = spanOf(file, dsp);
    const QByteArray mcuImage = spanOf(file, mcu);
    QCOMPARE(upgradeImageA, panImage);
    QCOMPARE(upgradeImageB, dspImage);
    QCOMPARE(upgradeImageC, mcuImage);
    QCOMPARE(panImagePresent, !panImage.isEmpty());
    QCOMPARE(dspImagePresent, !dspImage.isEmpty());
    QCOMPARE(mcuImagePresent, !mcuImage.isEmpty());
    QCOMPARE(panChecksum, xorAfterHeader(panImage));
    QCOMPARE(mcuChecksum, xorAfterHeader(mcuImage)); // 0x12 also for an MCU image not found or of its header only
    // The sentinels were 3 and 2, so these zeros were written by the read.
    QCOMPARE(panFlowState, 0);
    QCOMPARE(dspFlowState, 0);
    QCOMPARE(mcuFlowState, mcuFlow);
    QCOMPARE(dspLoadAddress, 0u);
    QVERIFY(connectBurstRequest);
    QCOMPARE(upgradeTotal, total);
    QCOMPARE(container.variant(), variant);
}

// Uses checksums worked out by hand, so that a mistake shared by xorAfterHeader and the container
// would still show.
void TestFirmwareContainer::checksumOfNamedImages()
{
    FirmwareContainer container;
    QCOMPARE(container.read("WMCU123456"), FirmwareContainer::Accepted);
    // Only the digits 5 and 6 lie past the header: 0x12 ^ 0x35 ^ 0x36 = 0x11.
    QCOMPARE(mcuChecksum, uint8_t(0x11));
    QCOMPARE(upgradeImageC, QByteArray("123456"));

    QCOMPARE(container.read(QByteArray("....DPAN") + "HEADabc"), FirmwareContainer::Accepted);
    // The header HEAD is skipped: 0x12 ^ 0x61 ^ 0x62 ^ 0x63 = 0x72.
    QCOMPARE(panChecksum, uint8_t(0x72));
    QCOMPARE(upgradeImageA, QByteArray("HEADabc"));
    QCOMPARE(FirmwareContainer::imageChecksum("HEAD"), uint8_t(0x12));
}

void TestFirmwareContainer::rejections_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("outcome");

    // One byte short of the ten that layouts accepts, so the tag doesn't help.
    QTest::newRow("9 bytes with an MCU tag") << QByteArray("WMCU12345") << int(FirmwareContainer::FileUnusable);
    QTest::newRow("empty") << QByteArray() << int(FirmwareContainer::FileUnusable);
    QTest::newRow("no tag at all") << containerFile(5000, {}) << int(FirmwareContainer::NoImage);
    // With no PAN tag the variant falls back to W, and the DDSP and DMCU tags don't match it.
    QTest::newRow("large, D tags and no PAN tag: read as W")
        << containerFile(large, {{0, "DDSP"}, {0x40000, "DMCU"}}) << int(FirmwareContainer::NoImage);
    QTest::newRow("MCU tag not at offset 0 of a small file")
        << containerFile(200, {{1, "WMCU"}}) << int(FirmwareContainer::NoImage);
    QTest::newRow("DSP tag in a small file") << containerFile(200, {{0, "WDSP"}}) << int(FirmwareContainer::NoImage);
    QTest::newRow("PAN image of its header only") << QByteArray("abcdefWPAN1234") << int(FirmwareContainer::NoImage);
    QTest::newRow("PAN tag at the very end") << containerFile(100, {{96, "WPAN"}}) << int(FirmwareContainer::NoImage);
    // Cut to 0x4000C bytes, the file holds an MCU image of [0x40008, 0x4000C), its four header
    // bytes and no more.
    QTest::newRow("MCU of its header only, nothing else")
        << containerFile(large, {{0x40000, "WMCU"}}).left(0x4000C) << int(FirmwareContainer::NoImage);
    QTest::newRow("MCU and PAN both header only") << QByteArray("WMCUhdr!WPANhead") << int(FirmwareContainer::NoImage);
}

// Both outcomes show the same message, so only the state tells them apart: FileUnusable keeps the
// sentinels, NoImage clears them and puts both checksums at 0x12.
void TestFirmwareContainer::rejections()
{
    QFETCH(QByteArray, file);
    QFETCH(int, outcome);
    setSentinelUpgradeState();

    FirmwareContainer container;
    QCOMPARE(int(container.read(file)), outcome);
    QCOMPARE(FirmwareContainer::message(FirmwareContainer::Outcome(outcome)), QStringLiteral("固件文件错误!"));
    if (outcome == FirmwareContainer::FileUnusable) {
        checkSentinelUpgradeState();
    } else {
        checkResetUpgradeState();
        QCOMPARE(panChecksum, uint8_t(0x12));
        QCOMPARE(mcuChecksum, uint8_t(0x12));
    }
}

void TestFirmwareContainer::unusableFileLeavesStateAlone_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("size"); // -1: no such file, -2: a folder

    QTest::newRow("missing") << QStringLiteral("missing.bin") << qint64(-1);
    QTest::newRow("a folder") << QStringLiteral("folder.bin") << qint64(-2);
    QTest::newRow("9 bytes") << QStringLiteral("short.bin") << qint64(9);
    QTest::newRow("one byte over 16 MiB") << QStringLiteral("huge.bin") << FirmwareContainer::maxFileSize + 1;
    // The cast comes before the shift, as an int can't be shifted by 32. Narrowed to 32 bits this
    // size would turn into 0, so the row also covers a size check done in too small a type.
    QTest::newRow("4 GiB") << QStringLiteral("vast.bin") << (qint64(1) << 32);
}

// Sparse files: the size alone must turn them away, before any of it is read.
void TestFirmwareContainer::unusableFileLeavesStateAlone()
{
    QFETCH(QString, name);
    QFETCH(qint64, size);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(name);
    if (size == -2) {
        QVERIFY(QDir(dir.path()).mkdir(name));
    } else if (size >= 0) {
        // The file object ends with this block, which closes the file before the container opens
        // it. A size of -1 skips both branches, and the path stays missing.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write("WMCU") == 4);
        QVERIFY(file.resize(size));
    }
    setSentinelUpgradeState();

    FirmwareContainer container;
    QCOMPARE(container.readFile(path), FirmwareContainer::FileUnusable);
    checkSentinelUpgradeState();
}

// The limit itself is still allowed; only one byte more is refused. The tag sits 100 bytes before
// the end, so the read has to reach the tail of the file.
void TestFirmwareContainer::fileOfTheSizeLimitIsRead()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("limit.bin"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.resize(FirmwareContainer::maxFileSize));
    QVERIFY(file.seek(FirmwareContainer::maxFileSize - 100));
    QVERIFY(file.write("DPANhead") == 8);
    // Closing writes out buffered bytes; without it readFile could miss the tag.
    file.close();

    FirmwareContainer container;
    QCOMPARE(container.readFile(path), FirmwareContainer::Accepted);
    // 100 bytes less the tag leave 96: the four written ones and 92 zeros from resize.
    QCOMPARE(upgradeImageA, QByteArray("head") + QByteArray(92, '\0'));
    QCOMPARE(upgradeTotal, int((FirmwareContainer::maxFileSize - 5) / 48 + 9));
    QCOMPARE(container.variant(), 'D');
}

// The container object lives as long as the dialog; one file's variant or checksums must not reach the next.
void TestFirmwareContainer::laterReadKeepsNothingOfEarlierOne()
{
    FirmwareContainer container;
    QCOMPARE(container.read(containerFile(500, {{0, "DMCU"}, {200, "DPAN"}})), FirmwareContainer::Accepted);
    QVERIFY(mcuChecksum != 0x12 && panChecksum != 0x12);
    QCOMPARE(container.variant(), 'D');

    // If the variant D of the first file stayed, the WDSP tag would not match and this read would
    // find no image.
    QCOMPARE(container.read(containerFile(large, {{0, "WDSP"}})), FirmwareContainer::Accepted);
    QCOMPARE(container.variant(), 'W');
    QVERIFY(dspImagePresent);
    QVERIFY(!panImagePresent && !mcuImagePresent);
    QVERIFY(upgradeImageA.isEmpty() && upgradeImageC.isEmpty());
    QCOMPARE(mcuChecksum, uint8_t(0x12));
    QCOMPARE(panChecksum, uint8_t(0x12));
}

void TestFirmwareContainer::tagSearch_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("offset");
    QTest::addColumn<char>("variant");

    QTest::newRow("at 0") << QByteArray("WPAN....") << 0 << 'W';
    QTest::newRow("after a lone W") << QByteArray("WWPAN...") << 1 << 'W';
    // The search has to go on at the W after DPA fails to become a tag.
    QTest::newRow("after a broken tag") << QByteArray("DPAWPAN.") << 3 << 'W';
    // Offset 6 is the size 10 less the four tag bytes; in the next row the tag starts at 7 and is
    // one byte short.
    QTest::newRow("last possible offset") << QByteArray("......DPAN") << 6 << 'D';
    QTest::newRow("cut off at the end") << QByteArray(".......DPA") << -1 << 'W';
    QTest::newRow("lower case") << QByteArray("..wpan..dpan") << -1 << 'W';
    QTest::newRow("other letter") << QByteArray("..XPAN..") << -1 << 'W';
    // The explicit length is needed: without it the literal would end at its first zero byte.
    QTest::newRow("behind a zero byte") << QByteArray("\0\0DPAN", 6) << 2 << 'D';
}

void TestFirmwareContainer::tagSearch()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, offset);
    QFETCH(char, variant);

    FirmwareContainer container;
    // Comes before the variant check, since the search is what sets the variant.
    QCOMPARE(container.findPanTag(bytes), offset);
    QCOMPARE(container.variant(), variant);
}

ZVD_TEST_MAIN(TestFirmwareContainer)
#include "tst_firmwarecontainer.moc"
