/*
 * Plays a USB HID bus in memory: a list of devices, at most one open handle, and reports going
 * both ways. The handle is the id of the opened device rather than its path, and each call on it
 * looks that id up again, so a device that was removed or given a new id makes the handle fail. A
 * written report is recorded and then passed to the processor, whose answers the read loop
 * collects once the directly queued replies are used up. One mutex guards all this state; methods
 * ending in Locked expect the caller to hold it. Waiting reads and writes sleep on a shared
 * condition variable.
 */
#include "simulatedunit.h"

#include <chrono>
#include <cstring>
#include <thread>

SimulatedUnit::~SimulatedUnit()
{
    // Must come first: a write held by a negative delay has no time limit, so nothing but this
    // release ends its wait. The shutdown calls are made here and not left to the base destructor,
    // because by then virtual calls no longer reach this class's overrides.
    releaseWrites();
    stopWriter();
    close();
}

void SimulatedUnit::addDevice(const QString &path, const QString &location, uint16_t vendor, uint16_t product,
                              uint16_t release)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_devices.append({m_nextId++, {path, vendor, product, release}, location, false});
}

// An open handle is left with an id that matches no device. The notification wakes a waiting read,
// which then returns -1 at once instead of running to its time-out.
void SimulatedUnit::removeDevice(const QString &path)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (int i = 0; i < m_devices.size(); ++i) {
            if (m_devices.at(i).info.path == path) {
                m_devices.removeAt(i);
                break;
            }
        }
    }
    m_changed.notify_all();
}

void SimulatedUnit::replugDevice(const QString &path, const QString &newPath)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (Device &device : m_devices) {
            if (device.info.path == path) {
                // Ids are handed out once and never reused, so the new one cuts off the old
                // handle: opened as id 1 and replugged as id 2, the unit no longer matches the 1
                // still in m_openId.
                device.id = m_nextId++;
                device.info.path = newPath;
                device.held = false;
                break;
            }
        }
    }
    m_changed.notify_all();
}

void SimulatedUnit::setHeld(const QString &path, bool held)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (Device &device : m_devices) {
        if (device.info.path == path)
            device.held = held;
    }
}

QString SimulatedUnit::openPath() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const Device *device = openDeviceLocked();
    return device ? device->info.path : QString();
}

QStringList SimulatedUnit::openAttempts() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_openAttempts;
}

int SimulatedUnit::enumerateCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_enumerateCount;
}

void SimulatedUnit::queueReply(const QByteArray &data)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The limit is a report without its id byte; bytes beyond it are lost, not carried into a
        // second report.
        m_replies.push_back(data.left(HidBackend::reportSize - 1));
    }
    m_changed.notify_all();
}

int SimulatedUnit::pendingReplies() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return int(m_replies.size());
}

QList<QByteArray> SimulatedUnit::receivedReports() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_received;
}

void SimulatedUnit::setWriteFailure(bool fail)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_writeFails = fail;
}

void SimulatedUnit::setWriteDelay(int ms)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_writeDelayMs = ms;
    // A release lasts until the next call here, so without this reset the new delay would not hold
    // any write.
    m_writesReleased = false;
}

void SimulatedUnit::releaseWrites()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_writesReleased = true;
    }
    m_changed.notify_all();
}

bool SimulatedUnit::writeRunning() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_writeRunning;
}

bool SimulatedUnit::closedUnderWrite() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_closedUnderWrite;
}

bool SimulatedUnit::readWaiting() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_readWaiting;
}

QList<HidDeviceInfo> SimulatedUnit::enumerate()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_enumerateCount;
    QList<HidDeviceInfo> list;
    for (const Device &device : qAsConst(m_devices))
        list.append(device.info);
    return list;
}

QString SimulatedUnit::usbLocation(const QString &path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const Device *device = findLocked(path);
    return device ? device->location : QString();
}

bool SimulatedUnit::openDevice(const QString &path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Noted before the checks, so refused attempts are listed too.
    m_openAttempts.append(path);
    const Device *device = findLocked(path);
    if (!device || device->held)
        return false;
    m_openId = device->id;
    return true;
}

HidDeviceInfo SimulatedUnit::openedDeviceInfo()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const Device *device = openDeviceLocked();
    return device ? device->info : HidDeviceInfo();
}

// Like a closed hidraw file: what the unit sent and nobody read is gone.
void SimulatedUnit::closeDevice()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Stays set once a close has overlapped a write. That overlap is possible because a delayed
    // write gives up the mutex while it waits.
    m_closedUnderWrite = m_closedUnderWrite || m_writeRunning;
    m_openId = 0;
    m_replies.clear();
    m_processor.dropReplies();
}

// Returns the byte count, 0 on time-out, or -1 when the handle is dead. Every wake-up starts the
// loop again, so a removal during the wait is noticed. The deadline is tested only after both
// sources of replies, so a time-out of 0 still fetches a report that is ready.
int SimulatedUnit::readData(uint8_t *data, int size, int timeoutMs)
{
    using Clock = SimulatedProcessor::Clock;
    std::unique_lock<std::mutex> lock(m_mutex);
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (!openDeviceLocked())
            return -1;
        if (!m_replies.empty()) {
            const QByteArray reply = m_replies.front();
            m_replies.pop_front();
            const int count = qMin(size, int(reply.size()));
            std::memcpy(data, reply.constData(), size_t(count));
            return count;
        }
        uint8_t report[HidBackend::reportSize - 1];
        Clock::time_point nextDue;
        bool restart = false;
        if (m_processor.takeReport(report, &nextDue, &restart)) {
            const int count = qMin(size, int(sizeof report));
            std::memcpy(data, report, size_t(count));
            // The report has already been copied out, so the caller gets this last reply in full
            // and meets the dead handle only on its next read.
            if (restart)
                restartIntoLoaderLocked();
            return count;
        }
        if (Clock::now() >= deadline)
            return 0;
        m_readWaiting = true;
        m_changed.wait_until(lock, qMin(deadline, nextDue));
        m_readWaiting = false;
    }
}

bool SimulatedUnit::writeData(const uint8_t *report, int size)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_writeRunning = true;
    const auto released = [this] { return m_writesReleased; };
    if (m_writeDelayMs < 0)
        m_changed.wait(lock, released);
    else if (m_writeDelayMs > 0)
        m_changed.wait_for(lock, std::chrono::milliseconds(m_writeDelayMs), released);
    m_writeRunning = false;
    // Checked after the wait, since the unit may have been closed or unplugged during it. A failed
    // write is neither recorded nor seen by the processor.
    if (!openDeviceLocked() || m_writeFails)
        return false;
    m_received.append(QByteArray(reinterpret_cast<const char *>(report), size));
    // The first byte is the report id, which the processor does not take: 65 bytes written become
    // 64 data bytes. The write that makes the unit vanish still succeeds; later calls on the
    // handle fail.
    if (m_processor.receive(report + 1, size - 1) == SimulatedProcessor::Event::Vanish)
        removeOpenDeviceLocked();
    return true;
}

void SimulatedUnit::removeOpenDeviceLocked()
{
    for (int i = 0; i < m_devices.size(); ++i) {
        if (m_devices.at(i).id == m_openId) {
            m_devices.removeAt(i);
            return;
        }
    }
}

// The unit restarts into its loader: it leaves the bus and is back under a new node at the same USB location,
// and the handle that was open on it is dead.
void SimulatedUnit::restartIntoLoaderLocked()
{
    for (Device &device : m_devices) {
        if (device.id == m_openId) {
            // m_openId keeps the old id, so the program has to find and open the new node.
            device.id = m_nextId++;
            device.info.path += QLatin1Char('+');
            device.held = false;
            break;
        }
    }
    m_processor.setLoaderMode(true);
    m_processor.dropReplies();
}

const SimulatedUnit::Device *SimulatedUnit::findLocked(const QString &path) const
{
    for (const Device &device : m_devices) {
        if (device.info.path == path)
            return &device;
    }
    return nullptr;
}

const SimulatedUnit::Device *SimulatedUnit::openDeviceLocked() const
{
    if (m_openId == 0)
        return nullptr;
    for (const Device &device : m_devices) {
        if (device.id == m_openId)
            return &device;
    }
    return nullptr;
}
