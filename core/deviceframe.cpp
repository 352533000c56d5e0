/*
 * Builds the two ends of a request frame: forWrite and forRead fill the header through makeHeader,
 * and seal closes the frame. Sealing comes last, because the check byte covers header fields and
 * payload alike, so a later change to either invalidates it.
 */
#include "deviceframe.h"

#include "deviceimage.h"

uint8_t DeviceFrame::checkByte(const uint8_t *bytes, int count)
{
    uint8_t check = 0;
    for (int i = 0; i < count; ++i)
        check ^= bytes[i];
    return check;
}

void DeviceFrame::seal(uint8_t *frame, int payloadLength)
{
    constexpr int checkedFrom = 4; // the sync and start bytes are not checked
    // With an 8-byte payload the XOR runs over bytes 4 to 21 (10 of header, 8 of payload); the
    // check byte lands at 22 and the end byte at 23.
    frame[headerSize + payloadLength] = checkByte(frame + checkedFrom, headerSize - checkedFrom + payloadLength);
    frame[headerSize + payloadLength + 1] = endByte;
}

// Only music and output blocks heed whole; for a system block the item alone decides.
int writePayloadLength(int blockType, int item, bool whole)
{
    switch (blockType) {
    case DeviceFrame::musicBlock:
        return whole ? int(sizeof(MusicData)) : 8;
    case DeviceFrame::outputBlock:
        return whole ? int(sizeof(OutputData)) : 8;
    case DeviceFrame::systemBlock:
        return item == DeviceFrame::nameItem ? 16 : 8;
    case DeviceFrame::spareBlock:
        return 16;
    default:
        return 8;
    }
}

// Each argument but length is cut to its low byte; sync, start and reserved bytes keep their
// defaults.
static RequestHeader makeHeader(uint8_t command, int blockType, int item, int dataId, int preset, int length)
{
    RequestHeader header;
    header.command = command;
    header.address = deviceAddress;
    header.preset = uint8_t(preset);
    header.blockType = uint8_t(blockType);
    header.item = uint8_t(item);
    header.dataId = uint8_t(dataId);
    header.length = uint16_t(length);
    return header;
}

RequestHeader RequestHeader::forWrite(int blockType, int item, int dataId, int preset, bool whole)
{
    return makeHeader(DeviceFrame::writeCommand, blockType, item, dataId, preset,
                      writePayloadLength(blockType, item, whole));
}

RequestHeader RequestHeader::forRead(int blockType, int item, int dataId, int preset)
{
    // The length counts the request's own payload, not the data asked for.
    return makeHeader(DeviceFrame::readCommand, blockType, item, dataId, preset, DeviceFrame::readPayloadSize);
}
