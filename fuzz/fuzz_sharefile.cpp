// Share files: the input is the text of a file before its scramble (the harness scrambles it, so the fuzzer
// works on the JSON itself). It is loaded as a single and as a complete file; whenever a load succeeds, the
// image is saved to a file, wiped, loaded back from that file, and must come back as it was, descriptive
// blocks included.

#include "deviceimage.h"
#include "sharefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{

// Each save syncs its file to disk; in memory that costs nothing. Removed when the fuzzer exits.
QTemporaryDir &workDir()
{
    static const QString memory = QStringLiteral("/dev/shm");
    static QTemporaryDir dir((QDir(memory).exists() ? memory : QDir::tempPath()) +
                             QStringLiteral("/fuzz_sharefile-XXXXXX"));
    return dir;
}

void require(bool condition, const char *what)
{
    if (condition)
        return;
    std::fprintf(stderr, "share file round trip: %s\n", what);
    std::abort();
}

// The bytes of a set that a file carries: everything but the reserved area.
QByteArray setBytes(const GroupData &group)
{
    return QByteArray(reinterpret_cast<const char *>(group.name), sizeof group.name) +
           QByteArray(reinterpret_cast<const char *>(&group.music), sizeof group.music + sizeof group.outputs);
}

// What a file of the kind carries, with the sent copies that a load makes equal to it.
QByteArray carriedBytes(bool single)
{
    QByteArray bytes = setBytes(liveGroup) + setBytes(sentGroup);
    if (single)
        return bytes;
    for (const GroupData &preset : userPresets)
        bytes += setBytes(preset);
    constexpr int systemBytesInFile = 40;
    return bytes + QByteArray(reinterpret_cast<const char *>(&sysData), systemBytesInFile) +
           QByteArray(reinterpret_cast<const char *>(&sentSysData), systemBytesInFile);
}

QStringList companyFields(const CompanyInfo &c)
{
    return {c.brand, c.briefing_en, c.briefing_zh, c.contacts, c.name, c.qq, c.tel, c.web, c.weixin};
}

// Every field of the data block but the upload time, which each save sets anew.
QStringList dataInfoFields(const DataInfo &d)
{
    return {d.android_version,
            d.car_brand,
            d.car_type,
            d.eff_briefing,
            d.encryption_bool,
            QString::number(d.encryption_byte),
            d.group_name,
            QString::number(d.group_num),
            QString::number(d.head_data),
            d.ios_version,
            d.json_version,
            d.machine_type,
            d.mcu_version,
            d.pc_version,
            d.user_info,
            d.user_mailbox,
            d.user_name,
            d.user_tel};
}

void wipeImage()
{
    std::memset(&liveGroup, 0xA5, sizeof liveGroup);
    std::memset(&sentGroup, 0x5A, sizeof sentGroup);
    std::memset(userPresets, 0xC3, sizeof userPresets);
    std::memset(&sysData, 0x3C, sizeof sysData);
    std::memset(&sentSysData, 0x96, sizeof sentSysData);
}

void roundTrip(const ShareFile &loaded, bool single)
{
    const QString savedPath = workDir().filePath(QStringLiteral("saved"));
    const QByteArray carried = carriedBytes(single);
    ShareFile saver = loaded;
    require(saver.saveFile(savedPath, single), "saving a loaded file failed");

    // Read back by hand: the loader's own read reserves room for the largest file, which costs the sanitizer
    // far more than the parse.
    QFile saved(savedPath);
    require(saved.open(QIODevice::ReadOnly), "the saved file cannot be read");
    wipeImage();
    ShareFile reader;
    require(reader.loadBytes(saved.readAll(), single), "a saved file does not load");
    require(carriedBytes(single) == carried, "the device image changed");
    require(companyFields(reader.twxInfo()) == companyFields(loaded.twxInfo()), "the twx block changed");
    require(companyFields(reader.clientInfo()) == companyFields(loaded.clientInfo()), "the client block changed");
    require(dataInfoFields(reader.dataInfo()) == dataInfoFields(loaded.dataInfo()), "the data block changed");
}

} // namespace

// Qt's JSON parser leaks its partly built containers on some malformed documents. Its frames have no frame
// pointers, so a suppression naming it would need the slow unwinder on every allocation: leak checks stay off here.
extern "C" const char *__asan_default_options()
{
    return "detect_leaks=0";
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    require(workDir().isValid(), "no temporary directory");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    ShareFile::scrambleByPosition(bytes);
    for (bool single : {true, false}) {
        // The same starting image for every input, whatever the one before left behind.
        wipeImage();
        resetModelToDefaults();
        ShareFile shareFile;
        if (shareFile.loadBytes(bytes, single))
            roundTrip(shareFile, single);
    }
    return 0;
}
