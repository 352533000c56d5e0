#pragma once

// Layout of the frames exchanged with the unit, identical in both directions:
// sync 7C 7C 7C, start EE, command or status, address, preset, block type, channel or item, data id,
// two reserved bytes, payload length N (16-bit LE), N payload bytes, check byte, end byte AA.
// The check byte is the XOR of everything from the command byte through the last payload byte.

#include "framesync.h"

#include <cstdint>

struct DeviceFrame {
    static constexpr uint8_t endByte = 0xAA;

    static constexpr uint8_t writeCommand = 0xA1;
    static constexpr uint8_t readCommand = 0xA2;

    static constexpr uint8_t statusData = 0x53;         // "S": the reply carries data
    static constexpr uint8_t statusAcknowledged = 0x51; // "Q": a write was taken
    static constexpr uint8_t statusNotFinal = 0x52;     // "R": another reply follows

    static constexpr uint8_t musicBlock = 3;
    static constexpr uint8_t outputBlock = 4;
    static constexpr uint8_t systemBlock = 9;
    static constexpr uint8_t spareBlock = 10; // carries 16 zero bytes; nothing in the program sends it

    static constexpr uint8_t wholeChannelId = 0x77; // data id of a read of a whole output channel
    static constexpr uint8_t nameItem = 0;
    static constexpr uint8_t statusItem = 3;
    static constexpr uint8_t versionItem = 4;
    static constexpr uint8_t factoryResetItem = 96;

    static constexpr int headerSize = 14;
    static constexpr int overhead = 16; // header, check byte and end byte
    static constexpr int readPayloadSize = 8;

    static constexpr int reportSize = 65; // report id 0, then 64 bytes of the stream
    static constexpr int reportDataSize = 64;

    // XOR of count bytes.
    static uint8_t checkByte(const uint8_t *bytes, int count);
    // Writes the check byte and the end byte behind the payload of a frame of payloadLength + 16 bytes.
    static void seal(uint8_t *frame, int payloadLength);
};

#pragma pack(push, 1)

// The first 14 bytes of a request frame. Each request fills its own header, so frames built in different
// threads never share one.
struct RequestHeader {
    uint8_t sync[3] = {frameSyncByte, frameSyncByte, frameSyncByte};
    uint8_t start = frameStartByte;
    uint8_t command = 0;
    uint8_t address = 0;
    uint8_t preset = 0; // 0 the live set, 1..6 a stored preset
    uint8_t blockType = 0;
    uint8_t item = 0; // output channel, or system item or command
    uint8_t dataId = 0;
    uint8_t reserved[2] = {0, 0};
    uint16_t length = 0; // payload length N

    // A write of one item, or of a whole channel or input block, with the payload length the unit expects.
    static RequestHeader forWrite(int blockType, int item, int dataId, int preset, bool whole);
    // A read; it carries eight zero bytes as its payload.
    static RequestHeader forRead(int blockType, int item, int dataId, int preset);
};

#pragma pack(pop)

static_assert(sizeof(RequestHeader) == DeviceFrame::headerSize, "RequestHeader");

// The fields of a checked reply frame (the unit's address byte is not kept).
struct ReplyHeader {
    uint8_t status = 0;
    uint8_t preset = 0;
    uint8_t blockType = 0;
    uint8_t item = 0;
    uint8_t dataId = 0;
    uint16_t length = 0;
};

// Payload length N of a write: whole channel 296, whole input block 112, set name 16, block type 10 16, else 8.
int writePayloadLength(int blockType, int item, bool whole);
