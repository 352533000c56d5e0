// Writes the seed corpus of the fuzz targets: reply streams framed the way the unit frames them, share files
// saved by the program from its defaults (unscrambled, as fuzz_sharefile takes them), and firmware containers
// of both layouts. Run it after a change of the formats: fuzz_makecorpus <fuzz/corpus>.

#include "deviceframe.h"
#include "deviceimage.h"
#include "firmwarecontainer.h"
#include "sharefile.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace
{

// Creates missing parent directories and replaces an older seed of the same name. A short write
// counts as failure just as a failed open does.
bool writeSeed(const QString &dir, const QString &name, const QByteArray &bytes)
{
    QDir().mkpath(dir);
    QFile file(dir + QLatin1Char('/') + name);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Builds a reply from the request header's layout, with the status in the place of the command.
// The payload must stay under 65536 bytes, or the 16-bit length wraps.
QByteArray replyFrame(uint8_t status, int blockType, int item, int dataId, int preset, const QByteArray &payload)
{
    RequestHeader header;
    header.command = status;
    header.address = deviceAddress;
    header.preset = uint8_t(preset);
    header.blockType = uint8_t(blockType);
    header.item = uint8_t(item);
    header.dataId = uint8_t(dataId);
    header.length = uint16_t(payload.size());
    QByteArray frame = QByteArray(reinterpret_cast<const char *>(&header), DeviceFrame::headerSize) + payload;
    // The two trailing bytes must exist before the seal: it gets a bare pointer and the payload
    // size, so it cannot grow the array.
    frame.append(2, '\0');
    DeviceFrame::seal(reinterpret_cast<uint8_t *>(frame.data()), payload.size());
    return frame;
}

QByteArray dataFrame(int blockType, int item, int dataId, int preset, const QByteArray &payload)
{
    return replyFrame(DeviceFrame::statusData, blockType, item, dataId, preset, payload);
}

// Copies the record as it lies in memory, padding included, so T must be a plain struct without
// pointers or Qt containers.
template <typename T> QByteArray recordBytes(const T &record)
{
    return QByteArray(reinterpret_cast<const char *>(&record), sizeof record);
}

// The stream as the HID layer hands it over: reports of a report id and 64 bytes, the last one zero-padded.
QByteArray asReports(const QByteArray &stream)
{
    QByteArray reports;
    // A frame may span reports, and one report may hold the end of one frame and the start of the
    // next. With 64 data bytes, a 100-byte stream gives two reports, the second holding 36 bytes
    // and 28 zeros. The leading zero is the report id, which keeps the 65-byte cuts of fuzz_reply
    // aligned.
    for (int at = 0; at < stream.size(); at += DeviceFrame::reportDataSize)
        reports += '\0' + stream.mid(at, DeviceFrame::reportDataSize).leftJustified(DeviceFrame::reportDataSize, '\0');
    return reports;
}

bool writeReplySeeds(const QString &dir)
{
    const QByteArray version = QByteArray("KTLV-XV2.00").leftJustified(16, '\0');
    QByteArray readOut = dataFrame(DeviceFrame::systemBlock, DeviceFrame::versionItem, 0, 0, version);
    // Each payload repeats its own item number, so item 52 carries eight bytes of 52 and a block
    // stored under the wrong item can be told apart.
    for (int item : {2, 5, 6, 52, 8})
        readOut += dataFrame(DeviceFrame::systemBlock, item, 0, 0, QByteArray(8, char(item)));
    readOut += dataFrame(DeviceFrame::systemBlock, 18, 0, 0, QByteArray(48, 'i'));
    readOut += dataFrame(DeviceFrame::systemBlock, DeviceFrame::nameItem, 0, 2,
                         QByteArray("Preset 2").leftJustified(16, '\0'));
    readOut += dataFrame(DeviceFrame::outputBlock, 7, DeviceFrame::wholeChannelId, 0, recordBytes(outputDefaults));

    QByteArray acknowledged =
        replyFrame(DeviceFrame::statusNotFinal, DeviceFrame::systemBlock, 5, 0, 0, QByteArray(8, '\0'));
    acknowledged += replyFrame(DeviceFrame::statusAcknowledged, DeviceFrame::outputBlock, 3, 1, 0, QByteArray(8, '\0'));
    acknowledged += dataFrame(DeviceFrame::systemBlock, DeviceFrame::statusItem, 0, 0, QByteArray(30, '\1'));

    QByteArray badThenGood =
        dataFrame(DeviceFrame::musicBlock, 0, DeviceFrame::wholeChannelId, 4, recordBytes(musicDefaults));
    // Flips the lowest bit of the first trailing byte after sealing; header and payload stay
    // intact. The good frames behind it give the assembler something to find once it has dealt
    // with the damaged one.
    badThenGood[badThenGood.size() - 2] = char(badThenGood.at(badThenGood.size() - 2) ^ 1);
    badThenGood += dataFrame(DeviceFrame::musicBlock, 0, 1, 0, QByteArray(8, 'm'));
    badThenGood += dataFrame(DeviceFrame::outputBlock, 1, DeviceFrame::wholeChannelId, 6, recordBytes(outputDefaults));

    return writeSeed(dir, QStringLiteral("readout"), asReports(readOut)) &&
           writeSeed(dir, QStringLiteral("acknowledged"), asReports(acknowledged)) &&
           writeSeed(dir, QStringLiteral("badcheck"), asReports(badThenGood));
}

bool writeShareSeeds(const QString &dir)
{
    QTemporaryDir work;
    for (bool single : {true, false}) {
        const QString path = work.filePath(QStringLiteral("saved"));
        ShareFile shareFile;
        // Only names the file here; it is opened after the save, since the condition below runs
        // left to right. Leaving the loop body closes it before the second pass saves to the same
        // path.
        QFile file(path);
        if (!shareFile.saveFile(path, single) || !file.open(QIODevice::ReadOnly))
            return false;
        QByteArray text = file.readAll();
        // The same call scrambles and unscrambles: fuzz_sharefile applies it to this plain text
        // and gets the saved bytes back.
        ShareFile::scrambleByPosition(text);
        if (!writeSeed(dir, single ? QStringLiteral("single.json") : QStringLiteral("complete.json"), text))
            return false;
    }
    // The least a loader takes: short lists fill the start of a record and leave the rest as it was.
    const QByteArray blocks = R"("twx":{"company_name":"t"},"client":{"company_brand":"2"},)"
                              R"("data_info":{"data_machine_type":"ZVD-V450M","data_group_num":3})";
    const QByteArray set = R"({"group_name":[65,66],"music":{"music":[[1,2,3]]},"output":{"output":[[4],[5,6]]}})";
    return writeSeed(dir, QStringLiteral("single-short.json"),
                     R"({"fileType":"single",)" + blocks + R"(,"data":)" + set + "}") &&
           writeSeed(dir, QStringLiteral("complete-short.json"),
                     R"({"fileType":"complete",)" + blocks + R"(,"system":[7,8],"data":[)" + set + "," + set + "]}");
}

// Filler that can never read as a tag letter.
QByteArray filler(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(0x80 + (i * 7) % 61);
    return bytes;
}

bool writeFirmwareSeeds(const QString &dir)
{
    // Each tag replaces four bytes with four, so sizes and later offsets hold. The second tag at
    // 60 leaves 32 bytes behind it for its image.
    QByteArray small = filler(96);
    small.replace(0, 4, "WMCU");
    small.replace(60, 4, "WPAN");

    QByteArray smallD = filler(40);
    smallD.replace(8, 4, "DPAN");

    // The size follows the layout's constants. The 64 extra bytes hold the WPAN tag 32 bytes in,
    // with 28 bytes after it.
    QByteArray large = filler(FirmwareContainer::largeMcuImageStart + 64);
    large.replace(0, 4, "WDSP");
    large.replace(FirmwareContainer::largeMcuTagOffset, 4, "WMCU");
    large.replace(FirmwareContainer::largeMcuImageStart + 32, 4, "WPAN");

    return writeSeed(dir, QStringLiteral("small-mcu-pan"), small) &&
           writeSeed(dir, QStringLiteral("small-pan-d"), smallD) &&
           writeSeed(dir, QStringLiteral("large-dsp-mcu-pan"), large);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_makecorpus <corpus directory>\n");
        return 2;
    }
    // Must come before the share seeds, which save whatever the global device image holds.
    resetModelToDefaults();
    const QString root = QString::fromLocal8Bit(argv[1]);
    // The first failure skips the remaining groups; seeds already written stay on disk.
    const bool ok = writeReplySeeds(root + QStringLiteral("/reply")) &&
                    writeShareSeeds(root + QStringLiteral("/sharefile")) &&
                    writeFirmwareSeeds(root + QStringLiteral("/firmware"));
    if (!ok)
        std::fprintf(stderr, "fuzz_makecorpus: cannot write the corpus\n");
    return ok ? 0 : 1;
}
