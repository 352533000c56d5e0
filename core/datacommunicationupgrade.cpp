// The firmware transfer of DataCommunication: the passes of upgrade mode, the three image flows and the
// loader's commands. Everything here runs in the communication thread with sendQueueMutex held, except the
// wait for the unit's restart into its loader, which must not hold it. Like the normal passes, it tells the
// GUI thread what happened through notes; the signals are emitted there.

#include "datacommunication.h"

#include "bufdataproce.h"
#include "deviceimage.h"
#include "firmwarecommand.h"
#include "hidbackend.h"
#include "protocoltiming.h"

#include <algorithm>

namespace
{

constexpr char flashFill = char(0xFF); // PAN and MCU chunks are padded as erased flash
constexpr int restartPollMs = 50;

QByteArray firmwareFrame(int command, const QByteArray &payload)
{
    RequestHeader header;
    header.command = DeviceFrame::writeCommand;
    header.address = deviceAddress;
    header.blockType = DeviceFrame::systemBlock;
    header.item = uint8_t(command);
    header.length = uint16_t(payload.size());
    QByteArray frame = QByteArray(reinterpret_cast<const char *>(&header), DeviceFrame::headerSize) + payload;
    frame.append(2, '\0');
    DeviceFrame::seal(reinterpret_cast<uint8_t *>(frame.data()), int(payload.size()));
    return frame;
}

QByteArray takeFront(QByteArray &image, int count)
{
    const QByteArray front = image.left(count);
    image.remove(0, front.size());
    return front;
}

QByteArray padded(QByteArray bytes, int size, char fill)
{
    if (bytes.size() < size)
        bytes.append(QByteArray(size - bytes.size(), fill));
    return bytes;
}

QByteArray zeroPayload()
{
    return QByteArray(FirmwareCommand::loaderPayloadSize, '\0');
}

QByteArray dspChunk(const QByteArray &bytes)
{
    QByteArray payload(4, '\0');
    for (int i = 0; i < 4; ++i)
        payload[i] = char(dspLoadAddress >> (8 * i));
    return padded(payload + bytes, FirmwareCommand::chunkSize, '\0');
}

} // namespace

void DataCommunication::runUpgradeTransaction()
{
    bool wrote = false;
    bool loaderRestarts = false;
    {
        std::lock_guard<std::mutex> lock(sendQueueMutex);
        if (!m_stop && commEnabled) {
            m_upgradePass.start();
            wrote = writeUpgradeRequest() != 0;
            loaderRestarts = wrote && readUpgradeReply() != 0;
        }
    }
    if (loaderRestarts)
        awaitLoaderRestart();
    else if (!wrote)
        QThread::msleep(unsigned(protocolTiming.upgradeIdleMs));
}

int DataCommunication::writeUpgradeRequest()
{
    HidBackend *backend = hidBackend();
    if (m_upgradeEnded || !backend->isOpen() || !hidConnected)
        return 0;
    if (sendQueue.isEmpty() && !refillUpgradeQueue())
        return 0;
    m_currentCommand = commandList.value(0);
    lastUpgradeCommand = m_currentCommand;
    if (m_currentCommand == FirmwareCommand::connectBurst) {
        sendConnectBurst();
        return 0;
    }
    // Every firmware frame fits one report. A failed write shows as the reply that never comes.
    m_proce->loadPacket(sendQueue.first());
    if (m_proce->nextReport())
        backend->writeReport(m_proce->outputReport());
    // The unit may already be gone again after the enter-loader command; its restart is awaited all the same.
    return hidConnected || m_currentCommand == FirmwareCommand::enterLoader ? 1 : 0;
}

// The loader listens for this pattern for about a second before it takes commands; it answers none of it.
void DataCommunication::sendConnectBurst()
{
    QByteArray report(HidBackend::reportSize, '\0');
    for (int i = 1; i + 1 < report.size(); i += 2) {
        report[i] = 0x43;
        report[i + 1] = 0x11;
    }
    post({Note::Connecting, 0, {}, {}});
    while (hidConnected) {
        hidBackend()->writeReport(report);
        if (m_upgradePass.elapsed() > protocolTiming.connectBurstMs) {
            popHead();
            return;
        }
    }
}

int DataCommunication::readUpgradeReply()
{
    const int command = m_currentCommand;
    if (command == FirmwareCommand::erase)
        post({Note::Erasing, 0, {}, {}});
    QByteArray report;
    const HidBackend::ReadResult result =
        hidConnected ? hidBackend()->readReport(report, protocolTiming.upgradeReplyWaitMs(command))
                     : HidBackend::ReadResult::Closed;
    if (result == HidBackend::ReadResult::Report)
        return takeUpgradeReply(report) ? 1 : 0;
    if (command == FirmwareCommand::enterLoader) {
        if (m_stop)
            return 0;
        // The unit restarts on this command and may leave the bus before its answer is out; the command
        // has been taken all the same, so the run goes on with the next one once the unit is back.
        popHead();
        m_unansweredCount = 0;
        return 1;
    }
    // A closed link was closed on purpose, or the unit's removal was noted; both report for themselves.
    if (result != HidBackend::ReadResult::Closed) {
        hidConnected = false;
        failUpgrade();
    }
    return 0;
}

// True when the unit now restarts into its loader.
bool DataCommunication::takeUpgradeReply(const QByteArray &report)
{
    const int command = m_currentCommand;
    m_headAnswered = false;
    const bool done = m_assembler.feedReport(report);
    // Every answer of the loader is one final frame in one report, naming the command it answers.
    if (!done || m_assembler.replyHeader().item != command) {
        failUpgrade();
        return false;
    }
    if (command == FirmwareCommand::endOfTransfer) {
        if (!m_headAnswered) {
            failUpgrade();
            return false;
        }
        post({Note::Progress, ++m_packetCount, {}, {}});
        post({Note::Progress, upgradeTotal, {}, {}});
        m_upgradeEnded = true;
        post({Note::UpgradeDone, 0, {}, {}});
        return false;
    }
    post({Note::Progress, ++m_packetCount, {}, {}});
    if (m_headAnswered) {
        m_unansweredCount = 0;
    } else if (++m_unansweredCount >= unansweredLimit) {
        failUpgrade();
        return false;
    }
    return command == FirmwareCommand::enterLoader;
}

void DataCommunication::failUpgrade()
{
    m_upgradeEnded = true;
    post({Note::Closed, 0, {}, {}});
}

// Runs without sendQueueMutex: the GUI thread re-opens the unit while this thread waits, and closes the link
// (taking the mutex to do so) when the unit does not come back. A stop ends the wait at once.
void DataCommunication::awaitLoaderRestart()
{
    QElapsedTimer paused;
    paused.start();
    for (qint64 left = protocolTiming.loaderRestartMs; left > 0;
         left = protocolTiming.loaderRestartMs - paused.elapsed()) {
        if (m_stop)
            return;
        QThread::msleep(unsigned(std::min<qint64>(left, restartPollMs)));
    }
    {
        std::lock_guard<std::mutex> lock(m_notesMutex);
        m_reopenAnswered = false;
    }
    post({Note::Reopen, 0, {}, {}});
    {
        std::unique_lock<std::mutex> lock(m_notesMutex);
        while (!m_reopenAnswered) {
            if (m_stop)
                return;
            m_reopenDone.wait_for(lock, std::chrono::milliseconds(restartPollMs));
        }
    }
    if (!m_stop && (!hidConnected || !hidBackend()->isOpen()))
        failUpgrade();
}

bool DataCommunication::refillUpgradeQueue()
{
    if (connectBurstRequest) {
        queueConnectBurst();
        connectBurstRequest = false;
    } else if (!upgradeImageA.isEmpty()) {
        queuePanFlow();
    } else if (!upgradeImageB.isEmpty()) {
        queueDspFlow();
    } else if (mcuImagePresent) {
        queueMcuFlow();
    }
    return !sendQueue.isEmpty();
}

void DataCommunication::queueFirmwareCommand(int command, const QByteArray &payload)
{
    sendQueue.append(firmwareFrame(command, payload));
    commandList.append(command);
}

void DataCommunication::queueConnectBurst()
{
    queueFirmwareCommand(FirmwareCommand::connectBurst, QByteArray(FirmwareCommand::chunkSize, '\0'));
}

void DataCommunication::queuePanFlow()
{
    switch (panFlowState) {
    case 0:
        queueFirmwareCommand(FirmwareCommand::enterLoader, zeroPayload());
        panFlowState = 1;
        [[fallthrough]];
    case 1:
        queueFirmwareCommand(FirmwareCommand::enterLoader, zeroPayload());
        panFlowState = 2;
        [[fallthrough]];
    case 2:
        queueFirmwareCommand(FirmwareCommand::panStart, takeFront(upgradeImageA, FirmwareCommand::imageHeaderSize));
        panFlowState = 3;
        [[fallthrough]];
    case 3:
        if (upgradeImageA.size() > FirmwareCommand::chunkSize) {
            queueFirmwareCommand(FirmwareCommand::panChunk, takeFront(upgradeImageA, FirmwareCommand::chunkSize));
            return;
        }
        queueFirmwareCommand(FirmwareCommand::panChunk, padded(takeFront(upgradeImageA, FirmwareCommand::chunkSize),
                                                               FirmwareCommand::chunkSize, flashFill));
        panFlowState = 4;
        [[fallthrough]];
    case 4:
        queueFirmwareCommand(FirmwareCommand::panCheck, QByteArray(1, char(panChecksum)));
        // Another image follows: its flow ends the transfer.
        if (!upgradeImageB.isEmpty() || !upgradeImageC.isEmpty()) {
            panFlowState = 6;
            return;
        }
        panFlowState = 5;
        [[fallthrough]];
    case 5:
        queueFirmwareCommand(FirmwareCommand::endOfTransfer, QByteArray(1, char(mcuChecksum)));
        panFlowState = 6;
        return;
    default:
        return;
    }
}

void DataCommunication::queueDspFlow()
{
    switch (dspFlowState) {
    case 0:
        queueFirmwareCommand(FirmwareCommand::enterLoader, zeroPayload());
        queueFirmwareCommand(FirmwareCommand::erase, zeroPayload());
        dspFlowState = 1;
        [[fallthrough]];
    case 1:
        if (upgradeImageB.size() > FirmwareCommand::dspChunkBytes) {
            queueFirmwareCommand(FirmwareCommand::dspChunk,
                                 dspChunk(takeFront(upgradeImageB, FirmwareCommand::dspChunkBytes)));
            dspLoadAddress += FirmwareCommand::dspChunkBytes;
            return;
        }
        if (upgradeImageB.isEmpty())
            return;
        queueFirmwareCommand(FirmwareCommand::dspChunk,
                             dspChunk(takeFront(upgradeImageB, FirmwareCommand::dspChunkBytes)));
        if (!upgradeImageC.isEmpty()) {
            dspFlowState = 3;
            return;
        }
        dspFlowState = 2;
        [[fallthrough]];
    case 2:
        queueFirmwareCommand(FirmwareCommand::endOfTransfer, QByteArray(1, char(mcuChecksum)));
        dspFlowState = 4;
        return;
    default:
        return;
    }
}

void DataCommunication::queueMcuFlow()
{
    switch (mcuFlowState) {
    case 0:
        queueFirmwareCommand(FirmwareCommand::enterLoader, zeroPayload());
        mcuFlowState = 1;
        [[fallthrough]];
    case 1:
        queueFirmwareCommand(FirmwareCommand::mcuStart, takeFront(upgradeImageC, FirmwareCommand::imageHeaderSize));
        mcuFlowState = 2;
        [[fallthrough]];
    case 2:
        if (upgradeImageC.size() > FirmwareCommand::chunkSize) {
            queueFirmwareCommand(FirmwareCommand::mcuChunk, takeFront(upgradeImageC, FirmwareCommand::chunkSize));
            return;
        }
        queueFirmwareCommand(FirmwareCommand::mcuChunk, padded(takeFront(upgradeImageC, FirmwareCommand::chunkSize),
                                                               FirmwareCommand::chunkSize, flashFill));
        mcuFlowState = 3;
        [[fallthrough]];
    case 3:
        queueFirmwareCommand(FirmwareCommand::endOfTransfer, QByteArray(1, char(mcuChecksum)));
        mcuFlowState = 4;
        return;
    default:
        return;
    }
}
