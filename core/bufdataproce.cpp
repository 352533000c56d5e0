/*
 * Compares the live device image with the copies of what was last sent, asks for writes through
 * signals, and also builds request frames and cuts them into reports. A detection step copies a
 * difference into the sent copy before it emits, because the slot that answers calls buildFrame,
 * which reads channel and system payloads from the sent copies. detectChanges and buildFrame work
 * on the shared device image and its request flags, while loadPacket and nextReport use only the
 * object's own packet buffer. A frame has to be loaded before nextReport hands out its pieces.
 */
#include "bufdataproce.h"

#include "deviceimage.h"

#include <algorithm>
#include <cstring>

namespace
{

// Every item of a channel or of the input block is an 8-byte slot: the data id times 8 is its offset.
constexpr int slotSize = 8;

// Bands take ids 0 to 9, so the band count is also the id of the first slot after them. The name
// slot is 13, at byte 104.
enum MusicDataId { musicBandCount = 10, musicSettingsId = 10, musicCrossoverId, musicExtraId, musicNameId };
// Same scheme with bands 0 to 30: settings are slot 31 at byte 248, the mix row fills slots 33 and
// 34 from byte 264, and the lock block is slot 36 at byte 288.
enum OutputDataId {
    outputBandCount = 31,
    outputSettingsId = 31,
    outputCrossoverId,
    mixFirstHalfId,
    mixSecondHalfId,
    outputExtraId,
    lockBlockId
};

constexpr int outputCount = 8;
constexpr int mixHalf = 8;
constexpr int setNameTextBytes = 15; // the 16th byte of a name write is always 0

// Pairs a request's item number with its byte offset in SysData. The numbers don't follow the
// layout, so the offset can't be computed from them.
struct SystemItem {
    int item;
    int offset;
};

// The system items the detector compares, in its order; bytes 40 on (device information) are never sent.
constexpr SystemItem comparedSystemItems[] = {{2, 0}, {5, 8}, {6, 16}, {52, 24}, {8, 32}};
constexpr int currentPresetItem = 52;
// Another number for the current preset: systemItemOffset maps it to item 52, so both lead to
// offset 24.
constexpr int currentPresetReadItem = 7;

template <typename T> uint8_t *bytesOf(T &record)
{
    return reinterpret_cast<uint8_t *>(&record);
}

template <typename T> const uint8_t *bytesOf(const T &record)
{
    return reinterpret_cast<const uint8_t *>(&record);
}

int systemItemOffset(int item)
{
    if (item == currentPresetReadItem)
        item = currentPresetItem;
    // An item outside the table gives -1, and fillSystemPayload then leaves the payload zero.
    for (const SystemItem &compared : comparedSystemItems) {
        if (compared.item == item)
            return compared.offset;
    }
    return -1;
}

// Copies what lies of [from, from + count) inside a record of recordSize bytes.
void copySlice(uint8_t *payload, int count, const uint8_t *record, int recordSize, int from)
{
    // A start at or past the record's end copies nothing, and a longer count is cut to what
    // remains, so the rest of the payload keeps the zeros buildFrame put there.
    if (from < recordSize)
        std::memcpy(payload, record + from, size_t(std::min(count, recordSize - from)));
}

void fillChannelPayload(const RequestHeader &header, uint8_t *payload, int count)
{
    const bool output = header.blockType == DeviceFrame::outputBlock;
    // The item indexes the outputs array, so it is checked before channelOf uses it. A music block
    // has one record per group and ignores the item.
    if (output && header.item >= outputCount)
        return;
    const int recordSize = output ? int(sizeof(OutputData)) : int(sizeof(MusicData));
    auto channelOf = [&](const GroupData &group) {
        return output ? bytesOf(group.outputs[header.item]) : bytesOf(group.music);
    };
    // Preset 0 means the live set, read from its sent copy: a request carries what the detector
    // has marked as sent, not later edits. Data id 32 starts at byte 256.
    if (header.preset == 0) {
        copySlice(payload, count, channelOf(sentGroup), recordSize, header.dataId * slotSize);
        return;
    }
    // A stored preset is copied from its first byte whatever the data id; an unknown preset number
    // leaves zeros.
    if (const GroupData *preset = userPreset(header.preset))
        copySlice(payload, count, channelOf(*preset), recordSize, 0);
}

void fillSystemPayload(const RequestHeader &header, uint8_t *payload, int count)
{
    if (header.item == DeviceFrame::nameItem) {
        // The live name has no sent copy here; the nameChanged flag, not a comparison, triggers
        // its write.
        const GroupData *group = header.preset == 0 ? &liveGroup : userPreset(header.preset);
        if (group)
            copySlice(payload, std::min(count, setNameTextBytes), group->name, int(sizeof group->name), 0);
        return;
    }
    const int offset = systemItemOffset(header.item);
    if (offset >= 0)
        copySlice(payload, std::min(count, slotSize), bytesOf(sentSysData), int(sizeof(SysData)), offset);
}

// Makes the sent block equal to the live one; true when they differed.
bool syncBlock(uint8_t *sent, const uint8_t *live, int size)
{
    // A true result has already marked the block as sent, so the caller must emit its request, or
    // the change is never found again.
    if (std::memcmp(sent, live, size_t(size)) == 0)
        return false;
    std::memcpy(sent, live, size_t(size));
    return true;
}

// Copies only the first differing byte: each further difference gets a request of its own.
bool syncFirstByte(uint8_t *sent, const uint8_t *live, int size)
{
    // With sent bytes 0, 0 and live bytes 5, 7, the first call leaves 5, 0 and the second 5, 7; a
    // third returns false.
    for (int i = 0; i < size; ++i) {
        if (sent[i] != live[i]) {
            sent[i] = live[i];
            return true;
        }
    }
    return false;
}

bool configOrPresetJobPending()
{
    return routingConfigRequest || outputConfigRequest || savePresetRequest || recallPresetRequest;
}

} // namespace

BufDataProce::BufDataProce(QObject *parent) : QObject(parent) {}

QByteArray BufDataProce::buildFrame(const RequestHeader &header)
{
    const int count = header.length;
    // Zero filling gives reads, and writes of other block types, an all-zero payload.
    QByteArray frame(count + DeviceFrame::overhead, '\0');
    auto *bytes = reinterpret_cast<uint8_t *>(frame.data());
    std::memcpy(bytes, &header, DeviceFrame::headerSize);
    uint8_t *payload = bytes + DeviceFrame::headerSize;
    if (header.command == DeviceFrame::writeCommand) {
        switch (header.blockType) {
        case DeviceFrame::musicBlock:
        case DeviceFrame::outputBlock:
            fillChannelPayload(header, payload, count);
            break;
        case DeviceFrame::systemBlock:
            fillSystemPayload(header, payload, count);
            break;
        default:
            break;
        }
    }
    // Comes last, once header and payload are in place.
    DeviceFrame::seal(bytes, count);
    return frame;
}

void BufDataProce::loadPacket(const QByteArray &frame)
{
    // DataCommunication calls this and nextReport from its communication thread while
    // detectChanges runs in the GUI thread, so these members must stay separate from what the
    // detector uses.
    m_packetLength = std::min(int(frame.size()), packetCapacity);
    std::memcpy(m_packet, frame.constData(), size_t(m_packetLength));
    m_readPosition = 0;
}

bool BufDataProce::nextReport()
{
    if (m_readPosition >= m_packetLength)
        return false;
    // Clearing first keeps bytes of the previous report out of a short last one. A 100-byte frame
    // gives 64 bytes, then 36 followed by 28 zeros, then false.
    m_outputReport.fill('\0');
    const int count = std::min(DeviceFrame::reportDataSize, m_packetLength - m_readPosition);
    std::memcpy(m_outputReport.data() + 1, m_packet + m_readPosition, size_t(count));
    m_readPosition += count;
    return true;
}

void BufDataProce::detectChanges()
{
    if (bulkRequest) {
        detectBulkRequest();
        return;
    }
    if (readAllPresetsRequest) {
        readAllPresetsRequest = false;
        emit getAllUserProgrom();
        return;
    }
    if (factoryResetRequest) {
        factoryResetRequest = false;
        emit resetToFactory();
        return;
    }
    // With bulkRequest clear no store or recall waits: the oldest job is this delete.
    if (presetToDelete != 0 && requestPresetJob())
        return;
    // DataCommunication sets this flag while handling an EQ edit, so the new name goes out on the
    // next call, ahead of further differences.
    if (nameChanged) {
        nameChanged = false;
        emit sendSYSData(DeviceFrame::nameItem);
        return;
    }
    if (detectSystemChanges() || detectMusicChanges() || detectOutputBandChanges())
        return;
    // Reached only when no output has a band difference, so bands of all outputs go before any
    // output's other slots.
    for (int output = 0; output < outputCount; ++output) {
        if (detectOutputBlockChanges(output))
            return;
    }
    emit sendSYSData(DeviceFrame::statusItem);
}

// A store, recall or configuration job asked for together with a file send (or behind the routing
// configuration) keeps bulkRequest set, so it runs on a later call instead of being dropped. The stored-preset
// jobs go one a call, in the order the user confirmed them: a recall's reads are all answered before the next
// job's frames are built, and bulkRequest stays set while a store or a recall is left.
void BufDataProce::detectBulkRequest()
{
    if (sendOutputsRequest || sendWholeFileRequest) {
        // Worked out before the emit; the slot itself clears the two send flags.
        bulkRequest = configOrPresetJobPending();
        emit sendPresetFile();
        return;
    }
    if (routingConfigRequest) {
        routingConfigRequest = false;
        bulkRequest = configOrPresetJobPending();
        emit setConfigFlg(3);
        return;
    }
    if (outputConfigRequest) {
        outputConfigRequest = false;
        bulkRequest = false;
        emit setConfigFlg(4);
    }
    if (requestPresetJob())
        bulkRequest = savePresetRequest || recallPresetRequest;
    emit sendSYSData(DeviceFrame::statusItem);
}

bool BufDataProce::requestPresetJob()
{
    PresetJob job;
    if (!takePresetJob(&job))
        return false;
    switch (job.kind) {
    case PresetJob::Store:
        emit setDownMCUPreset(job.preset);
        break;
    case PresetJob::Recall:
        emit setUpMCUPreset(job.preset);
        break;
    case PresetJob::Delete:
        emit delPGGroup(job.preset);
        break;
    }
    return true;
}

bool BufDataProce::detectSystemChanges()
{
    uint8_t *sent = bytesOf(sentSysData);
    const uint8_t *live = bytesOf(sysData);
    for (const SystemItem &compared : comparedSystemItems) {
        uint8_t *sentItem = sent + compared.offset;
        const uint8_t *liveItem = live + compared.offset;
        // The current preset's slot is synced a byte at a time, the other items as whole slots.
        const bool differed = compared.item == currentPresetItem ? syncFirstByte(sentItem, liveItem, slotSize)
                                                                 : syncBlock(sentItem, liveItem, slotSize);
        if (differed) {
            emit sendSYSData(compared.item);
            return true;
        }
    }
    return false;
}

bool BufDataProce::detectMusicChanges()
{
    uint8_t *sent = bytesOf(sentGroup.music);
    const uint8_t *live = bytesOf(liveGroup.music);
    auto slotDiffers = [&](int dataId) {
        return syncBlock(sent + dataId * slotSize, live + dataId * slotSize, slotSize);
    };
    for (int band = 0; band < musicBandCount; ++band) {
        if (slotDiffers(band)) {
            // Must be set before the emit: the connected slot runs inside it and reads the flag to
            // turn the live set into a custom one. The settings and name slots leave it alone, so
            // changing them keeps the current preset.
            editedFlag = true;
            emit sendMusicData(0, band);
            return true;
        }
    }
    if (slotDiffers(musicSettingsId)) {
        emit sendMusicData(0, musicSettingsId);
        return true;
    }
    for (int dataId : {musicCrossoverId, musicExtraId}) {
        if (slotDiffers(dataId)) {
            editedFlag = true;
            emit sendMusicData(0, dataId);
            return true;
        }
    }
    // Eight changed name bytes take eight calls, each request carrying the slot as far as it has
    // been synced.
    if (syncFirstByte(sent + musicNameId * slotSize, live + musicNameId * slotSize, slotSize)) {
        emit sendMusicData(0, musicNameId);
        return true;
    }
    return false;
}

bool BufDataProce::detectOutputBandChanges()
{
    for (int output = 0; output < outputCount; ++output) {
        uint8_t *sent = bytesOf(sentGroup.outputs[output]);
        const uint8_t *live = bytesOf(liveGroup.outputs[output]);
        for (int band = 0; band < outputBandCount; ++band) {
            if (syncBlock(sent + band * slotSize, live + band * slotSize, slotSize)) {
                editedFlag = true;
                emit sendOutputData(output, band);
                return true;
            }
        }
    }
    return false;
}

bool BufDataProce::detectOutputBlockChanges(int output)
{
    uint8_t *sent = bytesOf(sentGroup.outputs[output]);
    const uint8_t *live = bytesOf(liveGroup.outputs[output]);
    auto slotDiffers = [&](int dataId) {
        return syncBlock(sent + dataId * slotSize, live + dataId * slotSize, slotSize);
    };
    if (slotDiffers(outputSettingsId)) {
        emit sendOutputData(output, outputSettingsId);
        return true;
    }
    if (slotDiffers(outputCrossoverId)) {
        editedFlag = true;
        emit sendOutputData(output, outputCrossoverId);
        return true;
    }
    // The mix row goes one level at a time, alternating between the two halves of the row.
    uint8_t *sentMix = sent + mixFirstHalfId * slotSize;
    // The halves are adjacent slots, so one index covers all 16 levels: half 1, level 2 is index
    // 10. The loops visit 0, 8, 1, 9 and so on.
    const uint8_t *liveMix = live + mixFirstHalfId * slotSize;
    for (int level = 0; level < mixHalf; ++level) {
        for (int half = 0; half < 2; ++half) {
            const int index = half * mixHalf + level;
            if (sentMix[index] != liveMix[index]) {
                sentMix[index] = liveMix[index];
                editedFlag = true;
                // The request carries the whole half from the sent copy, so levels not yet synced
                // go out with their old values.
                emit sendOutputData(output, half == 0 ? mixFirstHalfId : mixSecondHalfId);
                return true;
            }
        }
    }
    // Checked before the extra slot despite its higher id, and without marking the set as edited.
    if (slotDiffers(lockBlockId)) {
        emit sendOutputData(output, lockBlockId);
        return true;
    }
    if (slotDiffers(outputExtraId)) {
        editedFlag = true;
        emit sendOutputData(output, outputExtraId);
        return true;
    }
    return false;
}
