#include "datacommunication.h"

#include "bufdataproce.h"
#include "deviceimage.h"
#include "hidbackend.h"
#include "protocoltiming.h"
#include "textfields.h"

#include <QElapsedTimer>
#include <QSocketNotifier>
#include <algorithm>
#include <cstring>
#include <sys/eventfd.h>
#include <unistd.h>
#include <utility>

QList<QByteArray> sendQueue;
QList<int32_t> progressList;
QList<int32_t> commandList;
std::mutex sendQueueMutex;

namespace
{

constexpr int outputCount = 8;
constexpr int presetCount = 6;
constexpr int setNameBytes = 13;    // a name read from the unit keeps this many bytes
constexpr int customNameField = 14; // the edited mark leaves name bytes 14 and 15 alone
constexpr int versionBytes = 11;
constexpr int versionCompared = 9; // "KTLV-XV2." : later characters may differ between firmware builds
constexpr int systemSlot = 8;
constexpr int lampCount = int(sizeof lampData / sizeof lampData[0]);

// System items that change with a whole-block write of a stored file, in the unit's order.
constexpr int fileSystemItems[] = {2, 5, 6, 52, 8};
// The read-out's system items, then the set names of the live set and the six presets.
constexpr int readOutSystemItems[] = {2, 5, 6, 52, 8, 18};

constexpr int currentPresetItem = 52;
constexpr int currentPresetReadItem = 7;
constexpr int soundItem = 5;
constexpr int speakerItem = 6;
constexpr int sourceItem = 2;
constexpr int defaultSourceItem = 8;
constexpr int deviceInfoItem = 18;
constexpr int mixFirstHalfId = 33;
constexpr int mixSecondHalfId = 34;
constexpr int outputExtraId = 35;
constexpr int routingConfig = 3;
constexpr int versionReadRetries = 3;

qint64 monotonicMs()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return clock.elapsed();
}

// Where a system item's 8 bytes lie in the system block, or -1.
int systemItemOffset(int item)
{
    switch (item) {
    case sourceItem:
        return 0;
    case soundItem:
        return 8;
    case speakerItem:
        return 16;
    case currentPresetItem:
    case currentPresetReadItem:
        return 24;
    case defaultSourceItem:
        return 32;
    case deviceInfoItem:
        return 40;
    default:
        return -1;
    }
}

int itemSize(const ReplyHeader &header, int wholeSize)
{
    return header.dataId == DeviceFrame::wholeChannelId ? wholeSize : systemSlot;
}

} // namespace

DataCommunication::DataCommunication(QObject *parent)
    : QThread(parent), m_proce(new BufDataProce(this)), m_wakeFd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
{
    m_wakeNotifier = new QSocketNotifier(m_wakeFd, QSocketNotifier::Read, this);
    connect(m_wakeNotifier, &QSocketNotifier::activated, this, [this] {
        uint64_t count = 0;
        if (::read(m_wakeFd, &count, sizeof count) < 0) {
            // Nothing to take: an earlier wake-up has emptied the notes already.
        }
        takeNotes();
    });
    // Both objects live in the GUI thread, where the detector runs too: each request reaches its slot at once.
    connect(m_proce, &BufDataProce::sendSYSData, this, &DataCommunication::SendSYSID);
    connect(m_proce, &BufDataProce::resetToFactory, this, &DataCommunication::resetToFactory);
    connect(m_proce, &BufDataProce::sendOutputData, this, &DataCommunication::SendOutDataID);
    connect(m_proce, &BufDataProce::sendMusicData, this, &DataCommunication::SendMusicDataID);
    connect(m_proce, &BufDataProce::sendPresetFile, this, &DataCommunication::DownPresetFile);
    connect(m_proce, &BufDataProce::getAllUserProgrom, this, &DataCommunication::GetAllUserProgroms);
    connect(m_proce, &BufDataProce::setConfigFlg, this, &DataCommunication::SetCHType_Config);
    connect(m_proce, &BufDataProce::setDownMCUPreset, this, qOverload<int>(&DataCommunication::DownMCUPreset));
    connect(m_proce, &BufDataProce::setUpMCUPreset, this, &DataCommunication::UpMCUPreset);
    connect(m_proce, &BufDataProce::delPGGroup, this, &DataCommunication::DelPGGroupID);

    m_assembler.accepts = [](const ReplyHeader &header) {
        return header.status != DeviceFrame::statusData || replyFitsImage(header);
    };
    m_assembler.onProgress = [this](const ReplyHeader &) {
        if (!progressList.isEmpty() && progressList.first() > 0)
            post({Note::Progress, progressList.first(), {}, {}});
    };
    m_assembler.onData = [this](const ReplyHeader &header, const QByteArray &payload) {
        post({Note::Data, 0, header, payload});
    };
    m_assembler.onRemoveHead = [this] {
        popHead();
        m_headAnswered = true;
    };
}

DataCommunication::~DataCommunication()
{
    m_stop = true;
    wait();
    // Pairs with the thread's last note: wait() synchronises through a futex the race checker cannot see.
    {
        std::lock_guard<std::mutex> lock(m_notesMutex);
    }
    delete m_wakeNotifier;
    ::close(m_wakeFd);
}

// ---------------------------------------------------------------- request builders (GUI thread)

void DataCommunication::queueWrite(int blockType, int item, int dataId, int preset, bool whole, int sequence)
{
    const QByteArray frame = BufDataProce::buildFrame(RequestHeader::forWrite(blockType, item, dataId, preset, whole));
    std::lock_guard<std::mutex> lock(sendQueueMutex);
    sendQueue.append(frame);
    progressList.append(sequence);
}

void DataCommunication::queueRead(int blockType, int item, int dataId, int preset, int sequence)
{
    const QByteArray frame = BufDataProce::buildFrame(RequestHeader::forRead(blockType, item, dataId, preset));
    std::lock_guard<std::mutex> lock(sendQueueMutex);
    sendQueue.append(frame);
    progressList.append(sequence);
}

void DataCommunication::sendDownloadMarker(int marker)
{
    const int sequence = ++m_packetCount;
    sentSysData.soundOn = uint8_t(marker);
    queueWrite(DeviceFrame::systemBlock, soundItem, 0, 0, false, sequence);
}

// ---------------------------------------------------------------- request slots (GUI thread)

void DataCommunication::SendSYSID(int mID)
{
    if (mID == DeviceFrame::statusItem)
        queueRead(DeviceFrame::systemBlock, mID, 0, 0, 0);
    else
        queueWrite(DeviceFrame::systemBlock, mID, 0, 0, false, 0);
}

// The reset goes out before anything else the unit is asked, followed by a read-out under the overlay, so the
// panels and the sent copies show what the unit holds after it.
void DataCommunication::resetToFactory()
{
    SendSYSID(DeviceFrame::factoryResetItem);
    fullReadOut();
    emit showProcessBar();
}

void DataCommunication::SendOutDataID(int nChannelID, int nDataID)
{
    queueWrite(DeviceFrame::outputBlock, nChannelID, nDataID, 0, false, 0);
    markEdited();
}

void DataCommunication::SendMusicDataID(int nChannelID, int nDataID)
{
    queueWrite(DeviceFrame::musicBlock, nChannelID, nDataID, 0, false, 0);
    markEdited();
}

// An EQ-type edit makes the live set a custom one: no stored preset is current any more (in both system
// blocks, so that no write of item 52 follows) and its name, written by the detector's next call, is "Custom".
void DataCommunication::markEdited()
{
    if (!editedFlag)
        return;
    editedFlag = false;
    sysData.currentPreset = 0;
    sentSysData.currentPreset = 0;
    textToField(liveGroup.name, customNameField, customName);
    nameChanged = true;
    emit updateEffName();
}

void DataCommunication::DownPresetFile()
{
    m_packetCount = 0;
    sendDownloadMarker(0);
    // The side that raised the request has made the sent copies equal to what is to be sent.
    if (sendOutputsRequest) {
        sendOutputsRequest = false;
        for (int c = 0; c < outputCount; ++c)
            queueWrite(DeviceFrame::outputBlock, c, 0, 0, true, ++m_packetCount);
    }
    if (sendWholeFileRequest) {
        sendWholeFileRequest = false;
        for (int item : fileSystemItems)
            queueWrite(DeviceFrame::systemBlock, item, 0, 0, false, ++m_packetCount);
        for (int c = 0; c < outputCount; ++c)
            queueWrite(DeviceFrame::outputBlock, c, 0, 0, true, ++m_packetCount);
        for (int p = 1; p <= presetCount; ++p) {
            queueWrite(DeviceFrame::systemBlock, DeviceFrame::nameItem, 0, p, false, ++m_packetCount);
            for (int c = 0; c < outputCount; ++c)
                queueWrite(DeviceFrame::outputBlock, c, 0, p, true, ++m_packetCount);
        }
    }
    sendDownloadMarker(1);
    emit sendDownPresetFile(true);
}

void DataCommunication::DownMCUPreset(int p)
{
    DownMCUPreset(p, true);
}

void DataCommunication::DownMCUPreset(int p, bool nFlag)
{
    if (!userPreset(p))
        return;
    m_packetCount = 0;
    if (!nFlag)
        sendDownloadMarker(0);
    queueWrite(DeviceFrame::systemBlock, DeviceFrame::nameItem, 0, p, false, ++m_packetCount);
    if (nFlag)
        queueWrite(DeviceFrame::systemBlock, DeviceFrame::nameItem, 0, 0, false, ++m_packetCount);
    for (int c = 0; c < outputCount; ++c)
        queueWrite(DeviceFrame::outputBlock, c, 0, p, true, ++m_packetCount);
    if (!nFlag)
        sendDownloadMarker(1);
    emit showProcessBar();
    emit updateEffName();
}

// Preset 0 is the live set: its recall reads the eight outputs again, unmuted, and keeps the name.
void DataCommunication::UpMCUPreset(int p)
{
    if (p != 0 && !userPreset(p))
        return;
    m_packetCount = 0;
    if (p != 0)
        sendDownloadMarker(0);
    // The replies go into the live set; the stored-presets dialog has already given it the preset's name.
    for (int c = 0; c < outputCount; ++c)
        queueRead(DeviceFrame::outputBlock, c, 0, p, ++m_packetCount);
    if (p != 0) {
        queueWrite(DeviceFrame::systemBlock, DeviceFrame::nameItem, 0, 0, false, ++m_packetCount);
        sendDownloadMarker(1);
    }
    emit showProcessBar();
    emit updateEffName();
}

void DataCommunication::GetAllUserProgroms()
{
    m_packetCount = 0;
    for (int p = 1; p <= presetCount; ++p) {
        for (int c = 0; c < outputCount; ++c)
            queueRead(DeviceFrame::outputBlock, c, DeviceFrame::wholeChannelId, p, ++m_packetCount);
    }
    emit sendDownPresetFile(false);
}

void DataCommunication::DelPGGroupID(int mPGID)
{
    if (!userPreset(mPGID))
        return;
    queueWrite(DeviceFrame::systemBlock, DeviceFrame::nameItem, 0, mPGID, false, 0);
    queueWrite(DeviceFrame::systemBlock, DeviceFrame::nameItem, 0, 0, false, 0);
    queueWrite(DeviceFrame::systemBlock, currentPresetItem, 0, 0, false, 0);
}

void DataCommunication::SetCHType_Config(int kind)
{
    m_packetCount = 0;
    sendDownloadMarker(0);
    queueWrite(DeviceFrame::systemBlock, sourceItem, 0, 0, false, ++m_packetCount);
    queueWrite(DeviceFrame::systemBlock, speakerItem, 0, 0, false, ++m_packetCount);
    if (kind == routingConfig) {
        queueWrite(DeviceFrame::musicBlock, 0, 0, 0, true, ++m_packetCount);
        for (int c = 0; c < outputCount; ++c) {
            for (int dataId : {mixFirstHalfId, mixSecondHalfId, outputExtraId})
                queueWrite(DeviceFrame::outputBlock, c, dataId, 0, false, ++m_packetCount);
        }
    } else {
        for (int c = 0; c < outputCount; ++c)
            queueWrite(DeviceFrame::outputBlock, c, 0, 0, true, ++m_packetCount);
    }
    sendDownloadMarker(1);
    emit showProcessBar();
}

// ---------------------------------------------------------------- session (GUI thread)

bool DataCommunication::beginSession()
{
    {
        std::lock_guard<std::mutex> lock(sendQueueMutex);
        sendQueue.clear();
        progressList.clear();
        commandList.clear();
    }
    queueRead(DeviceFrame::systemBlock, DeviceFrame::versionItem, 0, 0, 0);
    return true;
}

bool DataCommunication::fullReadOut()
{
    int sequence = 0;
    for (int item : readOutSystemItems)
        queueRead(DeviceFrame::systemBlock, item, 0, 0, ++sequence);
    for (int p = 0; p <= presetCount; ++p)
        queueRead(DeviceFrame::systemBlock, DeviceFrame::nameItem, 0, p, ++sequence);
    for (int c = 0; c < outputCount; ++c)
        queueRead(DeviceFrame::outputBlock, c, DeviceFrame::wholeChannelId, 0, ++sequence);
    m_packetCount = sequence;
    return true;
}

void DataCommunication::stopThread()
{
    m_stop = true;
    // A read or write waiting for the unit gives up within one slice, so the lock below is free soon after.
    hidConnected = false;
    std::lock_guard<std::mutex> lock(sendQueueMutex);
    sendQueue.clear();
    progressList.clear();
    commandList.clear();
    // A write the device still holds keeps the handle; the backend closes it when the write returns.
    hidBackend()->close();
}

// ---------------------------------------------------------------- communication thread

void DataCommunication::run()
{
    while (!m_stop) {
        ++m_passCount;
        if (commEnabled) {
            if (upgradeMode) {
                runUpgradeTransaction();
                continue;
            }
            runTransaction();
        }
        // Outside the lock: the request slots and stopThread get it between two passes.
        QThread::msleep(unsigned(protocolTiming.passPauseMs));
    }
    // The last thing the thread does to the object: once the GUI thread has taken this note, it may delete it.
    post({Note::Ended, 0, {}, {}});
}

void DataCommunication::runTransaction()
{
    std::lock_guard<std::mutex> lock(sendQueueMutex);
    if (m_stop || !commEnabled)
        return;
    m_transactionStart = monotonicMs();
    m_headAnswered = false;
    if (!writeRequest())
        return;
    readReply();
}

int DataCommunication::writeRequest()
{
    HidBackend *backend = hidBackend();
    if (!backend->isOpen() || !hidConnected)
        return 0;
    if (sendQueue.isEmpty()) {
        // At most one detector run waits in the GUI thread; passes go on until its request is queued.
        if (!m_detectorPending.exchange(true))
            post({Note::Detect, 0, {}, {}});
        return 0;
    }
    m_proce->loadPacket(sendQueue.first());
    while (m_proce->nextReport()) {
        // A write still running at the transaction's limit ends the transaction then: the device has not taken
        // the report, and the link goes down without waiting for it.
        const qint64 left = protocolTiming.transactionLimitMs - (monotonicMs() - m_transactionStart);
        if (left <= 0 || !backend->writeReport(m_proce->outputReport(), int(left)) || !hidConnected ||
            elapsedOverLimit()) {
            post({Note::Closed, 0, {}, {}});
            return 0;
        }
    }
    return 1;
}

void DataCommunication::readReply()
{
    HidBackend *backend = hidBackend();
    QByteArray report;
    while (hidConnected) {
        switch (backend->readReport(report, protocolTiming.reportTimeoutMs)) {
        case HidBackend::ReadResult::Closed:
            return;
        case HidBackend::ReadResult::TimedOut:
        case HidBackend::ReadResult::Failed:
            post({Note::Closed, 0, {}, {}});
            return;
        case HidBackend::ReadResult::Report:
            break;
        }
        if (m_assembler.feedReport(report)) {
            // A reply that leaves the head queued (another status, or data of another block type) is
            // written again; a unit that never takes it is treated as gone.
            if (m_headAnswered) {
                m_unansweredCount = 0;
            } else if (++m_unansweredCount >= unansweredLimit) {
                m_unansweredCount = 0;
                post({Note::Closed, 0, {}, {}});
            }
            return;
        }
        if (elapsedOverLimit()) {
            if (hidConnected)
                post({Note::Closed, 0, {}, {}});
            return;
        }
    }
}

bool DataCommunication::elapsedOverLimit() const
{
    return monotonicMs() - m_transactionStart > protocolTiming.transactionLimitMs;
}

void DataCommunication::popHead()
{
    if (!sendQueue.isEmpty())
        sendQueue.removeFirst();
    if (!progressList.isEmpty())
        progressList.removeFirst();
    if (!commandList.isEmpty())
        commandList.removeFirst();
}

// Everything the thread learns goes to the GUI thread through one queue, in order; the eventfd wakes it. The
// thread never waits for the GUI thread.
void DataCommunication::post(Note note)
{
    std::lock_guard<std::mutex> lock(m_notesMutex);
    m_notes.push_back(std::move(note));
    if (m_notesPosted)
        return;
    m_notesPosted = true;
    // Under the lock, so that after the last note the thread touches nothing the GUI thread may free.
    const uint64_t one = 1;
    if (::write(m_wakeFd, &one, sizeof one) < 0) {
        // The counter is far from full: a failure leaves it signalled, which wakes the GUI thread all the same.
    }
}

// ---------------------------------------------------------------- GUI thread: detector and replies

void DataCommunication::takeNotes()
{
    for (;;) {
        Note note;
        {
            std::lock_guard<std::mutex> lock(m_notesMutex);
            if (m_notes.empty()) {
                m_notesPosted = false;
                return;
            }
            note = std::move(m_notes.front());
            m_notes.pop_front();
        }
        if (note.kind == Note::Ended) {
            emit sessionEnded();
            return;
        }
        // A stopped session's late notes belong to a link that is gone.
        if (m_stop)
            continue;
        switch (note.kind) {
        case Note::Progress:
            emit submitPersent(note.value);
            break;
        case Note::Data:
            parseReply(note.header, note.payload);
            break;
        case Note::Detect:
            runDetector();
            break;
        case Note::Closed:
            emit USB_Closed();
            break;
        case Note::Connecting:
            emit showHexProcess(tr("连接Usb"));
            break;
        case Note::Erasing:
            emit showHexProcess(tr("擦除中..."));
            break;
        case Note::UpgradeDone:
            emit closeUpDateHex();
            break;
        case Note::Ended:
            break;
        case Note::Reopen:
            // The thread waits for this, holding no lock, while the receiver opens the unit again.
            emit ReOpenUSB();
            {
                std::lock_guard<std::mutex> lock(m_notesMutex);
                m_reopenAnswered = true;
            }
            m_reopenDone.notify_all();
            break;
        }
    }
}

void DataCommunication::runDetector()
{
    bool queueEmpty;
    {
        std::lock_guard<std::mutex> lock(sendQueueMutex);
        queueEmpty = sendQueue.isEmpty();
    }
    // Only this thread appends in normal mode, so the queue is still empty when the detector's request lands.
    if (queueEmpty && hidConnected) {
        if (m_handshakeDone)
            m_proce->detectChanges();
        else
            retryVersionRead();
    }
    m_detectorPending = false;
}

// Before the handshake the detector must not run, so an empty queue means the version read was taken by a
// reply that did not answer it ("Q", or a stray data reply of another item).
void DataCommunication::retryVersionRead()
{
    if (m_versionRetries >= versionReadRetries) {
        emit USB_Closed();
        return;
    }
    ++m_versionRetries;
    queueRead(DeviceFrame::systemBlock, DeviceFrame::versionItem, 0, 0, 0);
}

bool DataCommunication::replyFitsImage(const ReplyHeader &header)
{
    if (header.preset > presetCount)
        return false;
    switch (header.blockType) {
    case DeviceFrame::outputBlock:
        return header.item < outputCount && header.length <= int(sizeof(OutputData)) &&
               header.length >= itemSize(header, int(sizeof(OutputData)));
    case DeviceFrame::musicBlock:
        return header.item < outputCount && header.length <= int(sizeof(MusicData)) &&
               header.length >= itemSize(header, int(sizeof(MusicData)));
    case DeviceFrame::systemBlock:
        switch (header.item) {
        case DeviceFrame::nameItem:
            return header.length >= setNameBytes && header.length <= int(sizeof liveGroup.name);
        case DeviceFrame::statusItem:
        case DeviceFrame::versionItem:
            return true;
        case deviceInfoItem:
            return header.length == int(sizeof sysData.deviceInfo);
        default:
            return systemItemOffset(header.item) < 0 || header.length == systemSlot;
        }
    default:
        return true;
    }
}

void DataCommunication::parseReply(const ReplyHeader &header, const QByteArray &payload)
{
    if (!replyFitsImage(header) || payload.size() != header.length)
        return;
    switch (header.blockType) {
    case DeviceFrame::outputBlock:
        parseOutputReply(header, payload);
        break;
    case DeviceFrame::musicBlock:
        parseMusicReply(header, payload);
        break;
    case DeviceFrame::systemBlock:
        parseSystemReply(header, payload);
        break;
    default:
        break;
    }
}

void DataCommunication::parseOutputReply(const ReplyHeader &header, const QByteArray &payload)
{
    const int c = header.item;
    GroupData *preset = userPreset(header.preset);
    if (header.dataId == DeviceFrame::wholeChannelId && preset) {
        std::memcpy(&preset->outputs[c], payload.constData(), size_t(payload.size()));
        if (c == outputCount - 1 && header.preset == presetCount)
            emit readOutAllData();
        return;
    }
    // Only this output counts as sent: edits of other outputs made while the read ran must still go out.
    std::memcpy(&liveGroup.outputs[c], payload.constData(), size_t(payload.size()));
    sentGroup.outputs[c] = liveGroup.outputs[c];
    if (c == outputCount - 1)
        emit reDataOver();
}

void DataCommunication::parseMusicReply(const ReplyHeader &header, const QByteArray &payload)
{
    GroupData *preset = userPreset(header.preset);
    GroupData &group = header.dataId == DeviceFrame::wholeChannelId && preset ? *preset : liveGroup;
    std::memcpy(&group.music, payload.constData(), size_t(payload.size()));
}

void DataCommunication::parseSystemReply(const ReplyHeader &header, const QByteArray &payload)
{
    auto *system = reinterpret_cast<uint8_t *>(&sysData);
    switch (header.item) {
    case DeviceFrame::nameItem: {
        GroupData *group = header.preset == 0 ? &liveGroup : userPreset(header.preset);
        std::memcpy(group->name, payload.constData(), setNameBytes);
        group->name[13] = 0;
        group->name[14] = 0;
        return;
    }
    case DeviceFrame::statusItem: {
        const int count = std::min(int(payload.size()), lampCount);
        for (int i = 0; i < count; ++i)
            lampData[i] = uint8_t(payload.at(i));
        emit reLampDataOver();
        return;
    }
    case DeviceFrame::versionItem:
        checkVersion(payload);
        return;
    default:
        break;
    }
    const int offset = systemItemOffset(header.item);
    if (offset < 0)
        return;
    // Only the item read counts as sent: an edit of another system item made while the read-out ran must
    // still go out.
    std::memcpy(system + offset, payload.constData(), size_t(payload.size()));
    std::memcpy(reinterpret_cast<uint8_t *>(&sentSysData) + offset, payload.constData(), size_t(payload.size()));
}

void DataCommunication::checkVersion(const QByteArray &payload)
{
    const QByteArray text = payload.left(versionBytes);
    const int end = text.indexOf('\0');
    deviceVersion = QString::fromLatin1(end < 0 ? text : text.left(end));
    if (deviceVersion.left(versionCompared) == firmwareId.left(versionCompared)) {
        m_handshakeDone = true;
        fullReadOut();
        emit showProcessBar();
    } else {
        deviceVersion.clear();
        emit USB_Closed();
    }
}
