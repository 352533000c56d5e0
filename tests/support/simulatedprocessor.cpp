/*
 * Plays the unit's side of the request protocol in memory, with faults to order. Bytes enter
 * through receive(), which gathers them into frames; handleFrame() checks a frame and has
 * answerFrame() read or change the stored records, then frameOf() builds the reply and send() cuts
 * it into 64-byte reports with a due time. takeReport() hands these out, oldest first. One mutex
 * guards all the state: the setters, the getters, receive() and takeReport() lock it, while the
 * helpers below them rely on it being held and must not lock it again, as it is not recursive.
 */
#include "simulatedprocessor.h"

#include "recordbytes.h"

#include <cstring>

namespace
{

constexpr uint8_t syncByte = 0x7C;
constexpr uint8_t startByte = 0xEE;
constexpr uint8_t endByte = 0xAA;
constexpr uint8_t writeCommand = 0xA1;
constexpr uint8_t readCommand = 0xA2;
constexpr uint8_t statusData = 'S';
constexpr uint8_t statusTaken = 'Q';
constexpr uint8_t statusBusy = 'R';
constexpr uint8_t statusRefused = 'E';
// Items 49 to 60 of block type 9; item 52 falls inside this range, so answerFrame has to leave it
// out by name.
constexpr uint8_t firstFirmwareCommand = 0x31;
constexpr uint8_t lastFirmwareCommand = 0x3C;
// Inside the firmware range, but a system item of a running unit: the current stored preset.
constexpr uint8_t currentPresetItem = 52;
// The data id that marks a plain read of a channel; readItem treats any other id on a stored
// preset as a recall.
constexpr uint8_t wholeChannel = 0x77;
constexpr int reportData = 64;
constexpr int longestRequest = 1024; // anything longer is noise, not a request
// Short writes to the channel, music and system records go in pieces of 8 bytes.
constexpr int slot = 8;

template <typename T> uint8_t *rawBytes(T &record)
{
    return reinterpret_cast<uint8_t *>(&record);
}

// Gives each record its own byte pattern, so that a mix-up of records or offsets shows: seed 0
// starts 3, 10, 17 and seed 1 starts 40, 47, 54, wrapping at 256.
template <typename T> void fill(T &record, int seed)
{
    uint8_t *b = rawBytes(record);
    for (size_t i = 0; i < sizeof record; ++i)
        b[i] = uint8_t(i * 7 + seed * 37 + 3);
}

void setName(GroupData &group, const char *name)
{
    // Clearing comes first because the copy leaves out the terminating zero. The name must fit the
    // field, as its length is not checked.
    std::memset(group.name, 0, sizeof group.name);
    std::memcpy(group.name, name, std::strlen(name));
}

// Where a system item lies in the system block, and how long it is; -1 for items the unit does not keep.
int systemOffset(int item, int *size)
{
    *size = slot;
    // The block is laid out in slots of 8 bytes. Items 7 and 52 are two names for the same slot at
    // 24, and item 18 alone is longer, bytes 40 to 87.
    switch (item) {
    case 2:
        return 0;
    case 5:
        return 8;
    case 6:
        return 16;
    case 7:
    case 52:
        return 24;
    case 8:
        return 32;
    case 18:
        *size = 48;
        return 40;
    default:
        return -1;
    }
}

} // namespace

SimulatedProcessor::SimulatedProcessor() : m_version("KTLV-XV2.00")
{
    // The pattern covers the whole record, name included, so the name has to be set after it. The
    // same holds for the device text in the system block further down.
    fill(m_live, 0);
    setName(m_live, "SIM LIVE");
    for (int p = 0; p < 6; ++p) {
        fill(m_presets[p], p + 1);
        const QByteArray name = "SIM PRESET " + QByteArray::number(p + 1);
        setName(m_presets[p], name.constData());
    }
    fill(m_system, 9);
    std::memset(m_system.deviceInfo, 0, sizeof m_system.deviceInfo);
    std::memcpy(m_system.deviceInfo, "ZVD-V450M SIMULATED", 19);
    // Byte values 1 to 30 tell each position apart.
    for (int i = 0; i < 30; ++i)
        m_status.append(char(i + 1));
}

GroupData SimulatedProcessor::liveSet() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_live;
}

void SimulatedProcessor::setLiveSet(const GroupData &group)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_live = group;
}

GroupData SimulatedProcessor::preset(int number) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Numbers outside 1 to 6 are pulled to the nearest end, so 0 gives preset 1. Over the wire
    // groupLocked takes 0 for the live set and refuses numbers above 6.
    return m_presets[qBound(1, number, 6) - 1];
}

void SimulatedProcessor::setPreset(int number, const GroupData &group)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_presets[qBound(1, number, 6) - 1] = group;
}

SysData SimulatedProcessor::systemBlock() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_system;
}

void SimulatedProcessor::setSystemBlock(const SysData &system)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_system = system;
}

QByteArray SimulatedProcessor::statusBytes() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_status;
}

void SimulatedProcessor::setStatusBytes(const QByteArray &bytes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_status = bytes;
}

void SimulatedProcessor::setStatusFromSystem(bool follow)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_statusFromSystem = follow;
}

QByteArray SimulatedProcessor::statusLocked() const
{
    QByteArray status = m_status;
    // Byte 14 is the highest one replaced, so a shorter status set by a test goes out unchanged.
    if (!m_statusFromSystem || status.size() < 15)
        return status;
    status[0] = char(m_system.mainSource);
    status[1] = char(m_system.auxSource);
    // Low byte first: a volume of 300 goes out as 0x2C, 0x01. Only the copy is changed, so turning
    // the following off brings the set bytes back.
    status[8] = char(m_system.masterVolume & 0xff);
    status[9] = char(m_system.masterVolume >> 8);
    status[14] = char(m_system.soundOn);
    return status;
}

void SimulatedProcessor::setVersion(const QByteArray &version)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_version = version;
}

bool SimulatedProcessor::loaderMode() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_loader;
}

void SimulatedProcessor::setLoaderMode(bool loader)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_loader = loader;
}

void SimulatedProcessor::setAnswering(bool answering)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // When off, requests are still recorded but not looked at: nothing is written and the vanish
    // countdown stands still. Compare setSilent, under which the countdown still runs.
    m_answering = answering;
}

void SimulatedProcessor::setReplyDelay(int ms)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Takes effect for requests handled from now on; reports already queued keep their due time.
    m_replyDelayMs = ms;
}

void SimulatedProcessor::setSilent(bool silent)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_silent = silent;
}

void SimulatedProcessor::setBusy(int ms, int intervalMs)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_busyMs = ms;
    // At least 1 ms, because the loop in handleFrame that queues the busy replies advances by this
    // interval and would not end with 0.
    m_busyIntervalMs = qMax(1, intervalMs);
}

void SimulatedProcessor::corruptReplies(Fault fault, int count)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_fault = fault;
    // Counts final replies only; busy and stray ones go out whole and use up none of the count.
    m_corruptCount = count;
}

void SimulatedProcessor::editReplies(const std::function<void(Reply &)> &edit, int count, bool stray)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The function runs inside receive() with the mutex held, so it must not call back into a
    // method that locks, or it would wait for itself.
    m_edit = edit;
    m_editCount = count;
    m_editStray = stray;
}

void SimulatedProcessor::setSplitOffset(int bytes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Kept below one report, 0 to 63, so that the frame starts somewhere within the first report
    // sent.
    m_splitOffset = qBound(0, bytes, reportData - 1);
}

void SimulatedProcessor::vanishOnRequest(int count)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // With 3, the third intact request makes the unit vanish, unanswered and without being carried
    // out. 0 turns this off.
    m_vanishCountdown = count;
}

void SimulatedProcessor::holdReplies()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Replies are still made and queued while holding; takeReport just does not hand them out
    // until the release.
    m_holding = true;
}

void SimulatedProcessor::releaseReplies()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_holding = false;
}

QList<QByteArray> SimulatedProcessor::receivedFrames() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_received;
}

int SimulatedProcessor::receivedCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_received.size();
}

SimulatedProcessor::Event SimulatedProcessor::receive(const uint8_t *data, int count)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Event event = Event::None;
    // Stops at the first event, so the remaining bytes of this call are not looked at. The
    // collected bytes and the sync count outlive the call, which lets a frame span several
    // reports.
    for (int i = 0; i < count && event == Event::None; ++i) {
        const uint8_t byte = data[i];
        if (m_collecting.isEmpty()) {
            if (byte == syncByte) {
                ++m_syncCount;
            } else if (byte == startByte && m_syncCount == 3) {
                // Puts the four opening bytes back, so that the indexes below are offsets within
                // the whole frame.
                m_collecting = QByteArray(3, char(syncByte)) + char(startByte);
                m_syncCount = 0;
            } else {
                m_syncCount = 0;
            }
            continue;
        }
        m_collecting.append(char(byte));
        // The length lies in bytes 12 and 13, so it cannot be read before 14 bytes are there.
        if (m_collecting.size() < 14)
            continue;
        const auto *f = reinterpret_cast<const uint8_t *>(m_collecting.constData());
        const int length = f[12] | f[13] << 8;
        // The size is not believable, so the bytes are dropped and the search for sync bytes
        // starts over with the next one.
        if (length > longestRequest) {
            m_collecting.clear();
            continue;
        }
        // 14 bytes of head, the payload, then check and end byte: a payload of 8 makes 24. Bytes
        // arrive one at a time, so the size cannot jump past this value.
        if (m_collecting.size() == length + 16) {
            const QByteArray frame = m_collecting;
            m_collecting.clear();
            event = handleFrame(frame);
        }
    }
    return event;
}

bool SimulatedProcessor::takeReport(uint8_t *data, Clock::time_point *nextDue, bool *restart)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    *restart = false;
    // The device half is not told of the release: while holding it looks again shortly.
    if (m_holding) {
        *nextDue = Clock::now() + std::chrono::milliseconds(2);
        return false;
    }
    // With nothing queued there is no time to wait for, hence the latest one possible.
    if (m_outgoing.empty()) {
        *nextDue = Clock::time_point::max();
        return false;
    }
    const Outgoing &head = m_outgoing.front();
    // Only the head is looked at, so the reports keep their order even if a later one falls due
    // sooner.
    if (head.due > Clock::now()) {
        *nextDue = head.due;
        return false;
    }
    std::memcpy(data, head.data.constData(), reportData);
    *restart = head.restart;
    // head refers into the queue, so its data and restart flag must be copied out before this.
    m_outgoing.pop_front();
    return true;
}

void SimulatedProcessor::dropReplies()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_outgoing.clear();
    // A half-received request goes too; otherwise the first bytes of the next one would be taken
    // for its rest.
    m_collecting.clear();
    m_syncCount = 0;
}

SimulatedProcessor::Event SimulatedProcessor::handleFrame(const QByteArray &frame)
{
    // Recorded before any check, so the list also holds garbled requests and those left
    // unanswered.
    m_received.append(frame);
    if (!m_answering)
        return Event::None;
    const auto *f = reinterpret_cast<const uint8_t *>(frame.constData());
    const int end = frame.size() - 1;
    // XOR of everything from the command byte to the end of the payload; sync and start bytes stay
    // out, as in frameOf.
    uint8_t check = 0;
    for (int i = 4; i < end - 1; ++i)
        check ^= f[i];
    // A garbled request goes unanswered, as on the unit.
    if (f[end] != endByte || f[end - 1] != check)
        return Event::None;
    if (m_vanishCountdown > 0 && --m_vanishCountdown == 0)
        return Event::Vanish;
    if (m_silent)
        return Event::None;

    Reply reply;
    bool restart = false;
    // A write is carried out here at once, even if its reply falls due much later.
    if (!answerFrame(frame, reply, restart))
        return Event::None;
    Clock::time_point due = Clock::now() + std::chrono::milliseconds(m_replyDelayMs);
    if (m_busyMs > 0) {
        Reply busy = reply;
        busy.status = statusBusy;
        busy.payload.clear();
        const Clock::time_point ready = due + std::chrono::milliseconds(m_busyMs);
        // With 100 ms busy, an interval of 30 and no reply delay, busy replies fall due at 0, 30,
        // 60 and 90 ms and the real one at 100.
        for (; due < ready; due += std::chrono::milliseconds(m_busyIntervalMs))
            send(frameOf(busy, false), due, false);
        due = ready;
    }
    if (m_editCount > 0) {
        --m_editCount;
        Reply edited = reply;
        m_edit(edited);
        // A stray reply goes out ahead of the right one, at the same due time; otherwise the
        // edited reply takes the right one's place.
        if (m_editStray)
            send(frameOf(edited, false), due, false);
        else
            reply = edited;
    }
    send(frameOf(reply, true), due, restart);
    return Event::None;
}

bool SimulatedProcessor::answerFrame(const QByteArray &frame, Reply &reply, bool &restart)
{
    const auto *f = reinterpret_cast<const uint8_t *>(frame.constData());
    const uint8_t command = f[4];
    // The four address bytes go back as they came, which ties a reply to its request.
    reply.preset = f[6];
    reply.blockType = f[7];
    reply.item = f[8];
    reply.dataId = f[9];
    const QByteArray payload = frame.mid(14, frame.size() - 16);

    const bool firmware = command == writeCommand && reply.blockType == 9 && reply.item >= firstFirmwareCommand &&
                          reply.item <= lastFirmwareCommand && reply.item != currentPresetItem;
    if (firmware) {
        // Only the loader takes firmware, but any state of the unit obeys the command that starts it.
        if (!m_loader && reply.item != enterLoaderCommand)
            return false;
        reply.status = statusTaken;
        // Only the flag is passed on here, for the report that ends the reply; the loader mode
        // itself stays as it is until setLoaderMode changes it.
        restart = reply.item == enterLoaderCommand;
        return true;
    }
    // In the loader, ordinary reads and writes get no reply at all, not even a refusal.
    if (m_loader)
        return false;
    if (command == readCommand) {
        reply.status =
            readItem(reply.preset, reply.blockType, reply.item, reply.dataId, reply) ? statusData : statusRefused;
        if (reply.status == statusRefused)
            reply.payload.clear();
        return true;
    }
    if (command == writeCommand) {
        reply.status =
            writeItem(reply.preset, reply.blockType, reply.item, reply.dataId, payload) ? statusTaken : statusRefused;
        return true;
    }
    return false;
}

bool SimulatedProcessor::readItem(uint8_t preset, uint8_t blockType, uint8_t item, uint8_t dataId, Reply &reply)
{
    // Null for a preset above 6. Only the branches that need a set check it, so system items are
    // answered whatever the preset byte says.
    GroupData *group = groupLocked(preset);
    switch (blockType) {
    case 9: {
        if (item == 0) {
            if (!group)
                return false;
            reply.payload = bytesOf(group->name);
            return true;
        }
        // Items 3 and 4 do not lie in the system block, so they are answered before systemOffset
        // is asked.
        if (item == 3) {
            reply.payload = statusLocked();
            return true;
        }
        if (item == 4) {
            reply.payload = m_version;
            return true;
        }
        int size = 0;
        const int offset = systemOffset(item, &size);
        if (offset < 0)
            return false;
        reply.payload = bytesOf(m_system).mid(offset, size);
        return true;
    }
    case 4:
        if (!group || item > 7)
            return false;
        // Holds one channel only: recalling a whole preset takes a read of each of its eight
        // channels, and the music part is never recalled this way.
        reply.payload = bytesOf(group->outputs[item]);
        // A read of a stored preset's channel that is not a plain read of it recalls it into the live set.
        if (preset != 0 && dataId != wholeChannel)
            m_live.outputs[item] = group->outputs[item];
        return true;
    case 3:
        if (!group)
            return false;
        reply.payload = bytesOf(group->music);
        return true;
    default:
        return false;
    }
}

bool SimulatedProcessor::writeItem(uint8_t preset, uint8_t blockType, uint8_t item, uint8_t dataId,
                                   const QByteArray &payload)
{
    GroupData *group = groupLocked(preset);
    // Copies the whole payload without a bound of its own, so each use has to come after a check
    // of the payload's size.
    auto put = [&payload](uint8_t *target) { std::memcpy(target, payload.constData(), size_t(payload.size())); };
    switch (blockType) {
    case 9: {
        if (item == 0) {
            if (!group || payload.size() != int(sizeof group->name))
                return false;
            put(group->name);
            return true;
        }
        // Accepted when it has the right length, but nothing is stored.
        if (item == 96)
            return payload.size() == slot;
        int size = 0;
        const int offset = systemOffset(item, &size);
        // Items 7 and 18 can be read but not written; the current preset is set through item 52,
        // which shares the slot of item 7.
        if (offset < 0 || item == 7 || item == 18 || payload.size() != size)
            return false;
        put(rawBytes(m_system) + offset);
        return true;
    }
    case 4:
        if (!group || item > 7)
            return false;
        if (payload.size() == int(sizeof(OutputData))) {
            put(rawBytes(group->outputs[item]));
            return true;
        }
        // The highest id, 36, covers bytes 288 to 295 of the channel's record; an id beyond it is
        // refused before anything is copied.
        if (payload.size() != slot || dataId > 36)
            return false;
        put(rawBytes(group->outputs[item]) + dataId * slot);
        return true;
    case 3:
        if (!group)
            return false;
        if (payload.size() == int(sizeof(MusicData))) {
            put(rawBytes(group->music));
            return true;
        }
        // Here the highest id is 13, bytes 104 to 111 of the music record.
        if (payload.size() != slot || dataId > 13)
            return false;
        put(rawBytes(group->music) + dataId * slot);
        return true;
    default:
        return false;
    }
}

// The pointer leads into the guarded state, so it may be used only while the mutex is held.
GroupData *SimulatedProcessor::groupLocked(int preset)
{
    if (preset == 0)
        return &m_live;
    if (preset >= 1 && preset <= 6)
        return &m_presets[preset - 1];
    return nullptr;
}

QByteArray SimulatedProcessor::frameOf(const Reply &reply, bool final)
{
    QByteArray frame;
    frame.append(QByteArray(3, char(syncByte)));
    frame.append(char(startByte));
    frame.append(char(reply.status));
    frame.append(char(1));
    frame.append(char(reply.preset));
    frame.append(char(reply.blockType));
    frame.append(char(reply.item));
    frame.append(char(reply.dataId));
    frame.append(2, '\0');
    frame.append(char(reply.payload.size() & 0xFF));
    frame.append(char(reply.payload.size() >> 8));
    frame.append(reply.payload);
    // Reckoned before check and end byte are appended, so it covers the command byte up to the
    // last byte of payload, the same range handleFrame checks.
    uint8_t check = 0;
    for (int i = 4; i < frame.size(); ++i)
        check ^= uint8_t(frame.at(i));
    uint8_t end = endByte;
    // The fault is put in after the check byte is worked out, so the frame carries exactly one
    // wrong byte.
    if (final && m_corruptCount > 0) {
        --m_corruptCount;
        if (m_fault == Fault::CheckByte)
            check ^= 0x5A;
        else
            end = 0x55;
    }
    frame.append(char(check));
    frame.append(char(end));
    return frame;
}

void SimulatedProcessor::send(const QByteArray &frame, Clock::time_point due, bool restart)
{
    QByteArray stream = QByteArray(m_splitOffset, '\0') + frame;
    // Pads to whole reports; the outer remainder keeps an exact fit from growing by an empty
    // report. A 46-byte reply gets 18 zeros, and with a split offset of 50 the 96 bytes get 32 and
    // fill two reports.
    stream.append(QByteArray((reportData - stream.size() % reportData) % reportData, '\0'));
    for (int at = 0; at < stream.size(); at += reportData) {
        // Only the last report carries the restart, so the reply is out in full before it takes
        // effect.
        const bool last = at + reportData >= stream.size();
        m_outgoing.push_back({due, stream.mid(at, reportData), restart && last});
    }
}
