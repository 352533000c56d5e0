#include "replyassembler.h"

#include <algorithm>

namespace
{

// Positions in the frame buffer, which starts at the start byte (frame offset 3).
constexpr int statusAt = 1;
constexpr int presetAt = 3;
constexpr int blockTypeAt = 4;
constexpr int itemAt = 5;
constexpr int dataIdAt = 6;
constexpr int lengthAt = 9;
constexpr int payloadAt = 11;
constexpr int frameBytesBesidesPayload = 13; // start byte through the payload length, check and end byte
constexpr int syncLength = 3;

} // namespace

bool ReplyAssembler::feedReport(const QByteArray &report)
{
    const int count = std::clamp(int(report.size()) - 1, 0, DeviceFrame::reportDataSize);
    return assembleFrame(reinterpret_cast<const uint8_t *>(report.constData()) + 1, count);
}

bool ReplyAssembler::assembleFrame(const uint8_t *bytes, int count)
{
    for (int i = 0; i < count; ++i) {
        const uint8_t byte = bytes[i];
        if (!m_inFrame) {
            if (byte == frameSyncByte) {
                ++m_syncCount;
            } else if (byte == frameStartByte && m_syncCount == syncLength) {
                m_syncCount = 0;
                m_inFrame = true;
                m_collected = 0;
            } else {
                m_syncCount = 0;
            }
            if (!m_inFrame)
                continue;
        }
        m_frame[m_collected++] = byte;
        if (m_collected < payloadAt)
            continue;
        if (m_collected == payloadAt) {
            m_expectedLength = (m_frame[lengthAt] | m_frame[lengthAt + 1] << 8) + frameBytesBesidesPayload;
            // A length that cannot be held is no reply of this unit: drop it and hunt again from the next byte.
            if (m_expectedLength > frameCapacity)
                restartHunt();
            continue;
        }
        if (m_collected == m_expectedLength)
            return checkFrame();
    }
    return false;
}

bool ReplyAssembler::checkFrame()
{
    const int end = m_expectedLength - 1;
    const int check = m_expectedLength - 2;
    const bool good = m_frame[end] == DeviceFrame::endByte &&
                      m_frame[check] == DeviceFrame::checkByte(m_frame + statusAt, check - statusAt);
    if (!good) {
        restartHunt();
        return false;
    }

    ReplyHeader header;
    header.status = m_frame[statusAt];
    header.preset = m_frame[presetAt];
    header.blockType = m_frame[blockTypeAt];
    header.item = m_frame[itemAt];
    header.dataId = m_frame[dataIdAt];
    header.length = uint16_t(m_frame[lengthAt] | m_frame[lengthAt + 1] << 8);
    restartHunt();
    if (accepts && !accepts(header))
        return false;
    m_replyHeader = header;

    if (onProgress)
        onProgress(m_replyHeader);
    switch (m_replyHeader.status) {
    case DeviceFrame::statusData:
        // Replies of any other block type store nothing and leave the request queued, to be written again.
        if (m_replyHeader.blockType == DeviceFrame::musicBlock || m_replyHeader.blockType == DeviceFrame::outputBlock ||
            m_replyHeader.blockType == DeviceFrame::systemBlock) {
            if (onData)
                onData(m_replyHeader,
                       QByteArray(reinterpret_cast<const char *>(m_frame + payloadAt), m_replyHeader.length));
            if (onRemoveHead)
                onRemoveHead();
        }
        return true;
    case DeviceFrame::statusAcknowledged:
        // An acknowledgement answers the request at the head, whatever block and item it names.
        if (onRemoveHead)
            onRemoveHead();
        return true;
    case DeviceFrame::statusNotFinal:
        return false;
    default:
        return true;
    }
}

void ReplyAssembler::restartHunt()
{
    m_inFrame = false;
    m_collected = 0;
    m_syncCount = 0;
}
