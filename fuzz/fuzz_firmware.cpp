// Firmware containers: the input is the file. Inputs past the small layout's limit take the large layout, so
// the fuzzer needs -max_len of at least 0x40010 to reach it (the README's command gives it). An accepted file
// must leave upgrade state that the transfer can use: images inside the file, flags that match them, the
// checksums of the images, and a step total the progress bar can count.

#include "deviceimage.h"
#include "firmwarecontainer.h"

#include <QCoreApplication>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{

void require(bool condition, const char *what)
{
    if (condition)
        return;
    std::fprintf(stderr, "firmware container: %s\n", what);
    std::abort();
}

void checkImage(const QByteArray &file, const QByteArray &image, bool present)
{
    require(present == !image.isEmpty(), "present flag and image disagree");
    require(image.isEmpty() || image.size() > FirmwareContainer::imageHeaderSize, "an image of nothing but header");
    require(image.size() <= file.size() && (image.isEmpty() || file.contains(image)), "an image not in the file");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray file(reinterpret_cast<const char *>(data), int(size));
    FirmwareContainer container;
    switch (container.read(file)) {
    case FirmwareContainer::Accepted:
        require(panImagePresent || dspImagePresent || mcuImagePresent, "accepted without an image");
        checkImage(file, upgradeImageA, panImagePresent);
        checkImage(file, upgradeImageB, dspImagePresent);
        checkImage(file, upgradeImageC, mcuImagePresent);
        require(!panImagePresent || panChecksum == FirmwareContainer::imageChecksum(upgradeImageA), "PAN checksum");
        require(!mcuImagePresent || mcuChecksum == FirmwareContainer::imageChecksum(upgradeImageC), "MCU checksum");
        require(upgradeTotal > 0, "no steps to count");
        break;
    case FirmwareContainer::NoImage:
        require(!panImagePresent && !dspImagePresent && !mcuImagePresent, "no image but a present flag");
        require(upgradeImageA.isEmpty() && upgradeImageB.isEmpty() && upgradeImageC.isEmpty(), "no image but bytes");
        break;
    case FirmwareContainer::FileUnusable:
        require(size < size_t(FirmwareContainer::minFileSize), "a file of usable size refused");
        break;
    }
    return 0;
}
