#include "firmwarecontainer.h"

#include "deviceimage.h"
#include "filebytes.h"

#include <QCoreApplication>
#include <QFile>
#include <algorithm>

namespace
{

// bytes[begin, end), clipped to the file; an end at or before its begin is an empty image, never the rest.
QByteArray slice(const QByteArray &bytes, int begin, int end)
{
    end = std::min(end, bytes.size());
    if (begin < 0 || end <= begin)
        return {};
    return bytes.mid(begin, end - begin);
}

// An image that is nothing but its header gives the loader no byte to write: the transfer skips it.
QByteArray sendableImage(const QByteArray &image)
{
    return image.size() > FirmwareContainer::imageHeaderSize ? image : QByteArray();
}

} // namespace

FirmwareContainer::Outcome FirmwareContainer::readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > maxFileSize)
        return FileUnusable;
    // The size may not tell the truth (a device node, a file still growing): never take more than the limit.
    const QByteArray bytes = readAtMost(file, maxFileSize);
    return read(bytes);
}

FirmwareContainer::Outcome FirmwareContainer::read(const QByteArray &bytes)
{
    if (bytes.size() < minFileSize || bytes.size() > maxFileSize)
        return FileUnusable;

    resetUpgradeState();
    m_variant = 'W';
    const int size = bytes.size();
    const int panTag = findPanTag(bytes);
    const int mcuEnd = panTag >= 0 ? panTag : size;

    bool dspFound = false;
    bool mcuFound = false;
    QByteArray mcuImage;
    if (size <= smallLayoutLimit) {
        if (hasMcuTagAt(bytes, 0)) {
            mcuImage = slice(bytes, imageHeaderSize, mcuEnd);
            mcuFound = true;
        }
    } else {
        if (hasDspTag(bytes)) {
            upgradeImageB = slice(bytes, imageHeaderSize, dspImageEnd);
            dspImagePresent = true;
            mcuFlowState = 1;
            dspFound = true;
        }
        if (hasMcuTagAt(bytes, largeMcuTagOffset)) {
            mcuImage = slice(bytes, largeMcuImageStart, mcuEnd);
            mcuFound = true;
        }
    }
    if (mcuFound) {
        mcuChecksum = imageChecksum(mcuImage);
        upgradeImageC = sendableImage(mcuImage);
        mcuImagePresent = !upgradeImageC.isEmpty();
    }

    const bool panFound = panTag >= 0;
    if (panFound) {
        const QByteArray panImage = slice(bytes, panTag + imageHeaderSize, size);
        panChecksum = imageChecksum(panImage);
        upgradeImageA = sendableImage(panImage);
        panImagePresent = !upgradeImageA.isEmpty();
        // In the small layout the PAN flow goes first and has entered the loader for the MCU flow already;
        // a PAN image that is not sent enters nothing, and the MCU flow must then do it itself.
        if (mcuFound && panImagePresent && size <= smallLayoutLimit)
            mcuFlowState = 1;
    }

    if (!panImagePresent && !dspImagePresent && !mcuImagePresent) {
        resetUpgradeState();
        return NoImage;
    }
    upgradeTotal = stepTotal(size, dspFound, panFound);
    return Accepted;
}

QString FirmwareContainer::message(Outcome outcome)
{
    if (outcome == Accepted)
        return {};
    return QCoreApplication::translate("UpgradeDlg", "固件文件错误!");
}

int FirmwareContainer::findPanTag(const QByteArray &bytes)
{
    for (int offset = 0; offset + 4 <= bytes.size(); ++offset) {
        const char letter = bytes.at(offset);
        if ((letter == 'W' || letter == 'D') && hasTagAt(bytes, offset + 1, "PAN")) {
            m_variant = letter;
            return offset;
        }
    }
    return -1;
}

bool FirmwareContainer::hasDspTag(const QByteArray &bytes) const
{
    return bytes.size() >= 4 && bytes.at(0) == m_variant && hasTagAt(bytes, 1, "DSP");
}

bool FirmwareContainer::hasMcuTagAt(const QByteArray &bytes, int offset) const
{
    return offset >= 0 && offset + 4 <= bytes.size() && bytes.at(offset) == m_variant &&
           hasTagAt(bytes, offset + 1, "MCU");
}

uint8_t FirmwareContainer::imageChecksum(const QByteArray &image)
{
    uint8_t sum = checksumStart;
    for (int i = imageHeaderSize; i < image.size(); ++i)
        sum ^= static_cast<uint8_t>(image.at(i));
    return sum;
}

bool FirmwareContainer::hasTagAt(const QByteArray &bytes, int offset, const char *name) const
{
    const int length = static_cast<int>(qstrlen(name));
    if (offset < 0 || offset + length > bytes.size())
        return false;
    return std::equal(name, name + length, bytes.constData() + offset);
}

void FirmwareContainer::resetUpgradeState()
{
    panFlowState = 0;
    dspFlowState = 0;
    mcuFlowState = 0;
    dspLoadAddress = 0;
    upgradeTotal = 0;
    connectBurstRequest = true;
    upgradeImageA.clear();
    upgradeImageB.clear();
    upgradeImageC.clear();
    panImagePresent = false;
    dspImagePresent = false;
    mcuImagePresent = false;
    // A file without one of the two images must not send the other file's checksum at the end.
    panChecksum = checksumStart;
    mcuChecksum = checksumStart;
}

int FirmwareContainer::stepTotal(int fileSize, bool dspFound, bool panFound)
{
    const uint32_t counted = static_cast<uint32_t>(fileSize > smallLayoutLimit ? fileSize - 5 : fileSize);
    const uint32_t steps = dspFound ? (counted - dspImageEnd) / 48 + 5957 : counted / 48;
    return static_cast<int>(steps) + (panFound ? 9 : 6);
}
