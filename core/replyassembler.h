#pragma once

// Finds the unit's reply frames in the stream of input reports, checks them and applies the status rules;
// the communication thread feeds it one report at a time and learns through the handlers what to do.
// Its state runs on from one transaction to the next: a frame may start in the last report of one read and
// be completed by the next.

#include "deviceframe.h"

#include <QByteArray>
#include <cstdint>
#include <functional>

class ReplyAssembler
{
public:
    // Holds the frame from its start byte on; the largest reply (a whole output channel) takes 309 bytes.
    static constexpr int frameCapacity = 400;

    // Asked for every frame whose check and end bytes are right; false drops it like a frame with a bad check byte.
    std::function<bool(const ReplyHeader &header)> accepts;
    // Called for every good frame, before its status is acted on.
    std::function<void(const ReplyHeader &header)> onProgress;
    // A data reply ("S") of the input block, an output channel or a system item, to be stored.
    std::function<void(const ReplyHeader &header, const QByteArray &payload)> onData;
    // The request at the head of the send queue has been answered.
    std::function<void()> onRemoveHead;

    // Feeds bytes 1..64 of a 65-byte input report (byte 0, the report id, is ignored); true when the
    // transaction is done.
    bool feedReport(const QByteArray &report);
    // Runs the sync hunt and collection over count stream bytes; true when a frame completed the transaction.
    // Bytes after a frame's end byte are not used.
    bool assembleFrame(const uint8_t *bytes, int count);
    // Checks the collected frame and acts on its status; true when the transaction is done.
    bool checkFrame();

    const ReplyHeader &replyHeader() const { return m_replyHeader; }

private:
    void restartHunt();

    uint8_t m_frame[frameCapacity] = {};
    int32_t m_expectedLength = 0; // N + 13, counted from the start byte
    int32_t m_syncCount = 0;
    int32_t m_collected = 0;
    bool m_inFrame = false;
    ReplyHeader m_replyHeader;
};
