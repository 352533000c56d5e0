/*
 * Puts locking, a writer thread and time limits around the device calls that a subclass supplies.
 * Where both mutexes are held, m_writeMutex is taken before m_ioMutex. A write passes one report
 * to a thread started on first use while the caller waits in slices and may give up; a read runs
 * in the caller's own thread, also in slices. Closing raises a flag that both waits poll, and
 * leaves the handle to the writer when a write is still running.
 */
#include "hidbackend.h"

#include "deviceimage.h"

#include <QElapsedTimer>
#include <algorithm>
#include <chrono>

namespace
{

// What the link sees until the program has chosen its implementation: no unit anywhere.
class NoDeviceBackend : public HidBackend
{
public:
    ~NoDeviceBackend() override { stopWriter(); }
    QList<HidDeviceInfo> enumerate() override { return {}; }
    QString usbLocation(const QString &) override { return QString(); }

protected:
    // Refusing the open keeps m_open false, so reads end as Closed and writes as false without
    // reaching the device calls below.
    bool openDevice(const QString &) override { return false; }
    HidDeviceInfo openedDeviceInfo() override { return HidDeviceInfo(); }
    void closeDevice() override {}
    int readData(uint8_t *, int, int) override { return -1; }
    bool writeData(const uint8_t *, int) override { return false; }
};

std::atomic<HidBackend *> backendOverride{nullptr};

} // namespace

HidBackend::~HidBackend()
{
    stopWriter();
}

bool HidBackend::open(const QString &path)
{
    // Ends a read still waiting on the old handle. If a write is running, the close is deferred
    // and the open fails just below.
    close();
    std::lock_guard<std::mutex> writeLock(m_writeMutex);
    // The old handle is still under a write: the writer closes it when the write returns.
    if (m_closeDeferred)
        return false;
    std::lock_guard<std::mutex> lock(m_ioMutex);
    if (!openDevice(path))
        return false;
    // m_open is still false here, so closeLocked() would skip the handle; a node that is not the
    // unit is closed directly.
    if (!openedDeviceInfo().isUnit()) {
        closeDevice();
        return false;
    }
    m_open = true;
    return true;
}

void HidBackend::close()
{
    // A pending read sees this and gives up within one slice.
    m_closing = true;
    // The flag goes up before any lock is taken: readReport() keeps m_ioMutex through its whole
    // wait, and closeLocked() needs that mutex.
    std::lock_guard<std::mutex> writeLock(m_writeMutex);
    if (m_writeRunning) {
        // Stays closing, so nothing else starts on the handle before the writer has closed it.
        m_closeDeferred = true;
        return;
    }
    closeLocked();
}

// m_writeMutex held, no write running.
void HidBackend::closeLocked()
{
    {
        std::lock_guard<std::mutex> lock(m_ioMutex);
        if (m_open) {
            closeDevice();
            m_open = false;
        }
    }
    // m_closing falls only after m_open is false, so usable() stays false throughout the close.
    m_closeDeferred = false;
    m_closing = false;
}

bool HidBackend::usable() const
{
    return m_open && !m_closing && hidConnected;
}

void HidBackend::purge()
{
    std::lock_guard<std::mutex> lock(m_ioMutex);
    if (!m_open)
        return;
    uint8_t data[reportSize - 1];
    // A zero time-out does not wait, so the loop ends at the first empty or failed read.
    while (readData(data, sizeof data, 0) > 0) {
    }
}

bool HidBackend::writeReport(const QByteArray &report, int timeoutMs)
{
    if (report.size() != reportSize)
        return false;
    std::unique_lock<std::mutex> lock(m_writeMutex);
    // A write given up on earlier still counts as running, so a new one is refused at once, not
    // queued.
    if (!usable() || m_writeRunning)
        return false;
    if (!m_writer.joinable())
        m_writer = std::thread(&HidBackend::writerLoop, this);
    m_writeReport = report;
    m_writeQueued = true;
    m_writeRunning = true;
    // The count that m_writesDone reaches when this write ends: with 4 done the ticket is 5.
    const quint64 ticket = m_writesDone + 1;
    m_writeChanged.notify_all();
    QElapsedTimer clock;
    clock.start();
    while (m_writesDone < ticket) {
        if (!usable())
            return false;
        // Neither close() nor a drop of hidConnected notifies, so the wait is sliced to look
        // again. A limit of 120 ms gives waits of about 50, 50 and 20 ms.
        qint64 wait = readSliceMs;
        if (timeoutMs >= 0) {
            const qint64 left = timeoutMs - clock.elapsed();
            if (left <= 0)
                return false;
            wait = std::min(wait, left);
        }
        m_writeChanged.wait_for(lock, std::chrono::milliseconds(wait));
    }
    return m_writeOk;
}

void HidBackend::writerLoop()
{
    std::unique_lock<std::mutex> lock(m_writeMutex);
    for (;;) {
        m_writeChanged.wait(lock, [this] { return m_writeQueued || m_writerQuit; });
        // A report already queued is still written after stopWriter(); only an empty queue ends
        // the thread.
        if (!m_writeQueued)
            return;
        const QByteArray report = m_writeReport;
        m_writeQueued = false;
        // Unlocked during the device call, so that the caller can time out and close() can return
        // meanwhile.
        lock.unlock();
        bool ok = false;
        {
            std::lock_guard<std::mutex> io(m_ioMutex);
            ok = m_open && writeData(reinterpret_cast<const uint8_t *>(report.constData()), reportSize);
        }
        lock.lock();
        m_writeOk = ok;
        m_writeRunning = false;
        ++m_writesDone;
        if (m_closeDeferred)
            closeLocked();
        m_writeChanged.notify_all();
    }
}

void HidBackend::stopWriter()
{
    {
        std::lock_guard<std::mutex> lock(m_writeMutex);
        m_writerQuit = true;
    }
    m_writeChanged.notify_all();
    // Destruction comes here twice, from the subclass and from the base; after the first join the
    // thread is no longer joinable.
    if (m_writer.joinable())
        m_writer.join();
}

HidBackend::ReadResult HidBackend::readReport(QByteArray &report, int timeoutMs)
{
    report.fill('\0', reportSize);
    auto *data = reinterpret_cast<uint8_t *>(report.data()) + 1;
    std::lock_guard<std::mutex> lock(m_ioMutex);
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        if (!usable())
            return ReadResult::Closed;
        // Once the limit has passed, or when it is 0, the slice is 0, so a report already waiting
        // is still picked up.
        const int slice = int(qBound<qint64>(0, timeoutMs - clock.elapsed(), readSliceMs));
        const int count = readData(data, reportSize - 1, slice);
        if (count < 0)
            return ReadResult::Failed;
        if (count > 0)
            return ReadResult::Report;
        if (clock.elapsed() >= timeoutMs)
            return ReadResult::TimedOut;
    }
}

HidBackend *hidBackend()
{
    if (HidBackend *backend = backendOverride.load())
        return backend;
    static NoDeviceBackend noDevice;
    return &noDevice;
}

void setHidBackend(HidBackend *backend)
{
    backendOverride = backend;
}
