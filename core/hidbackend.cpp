#include "hidbackend.h"

#include "deviceimage.h"
#include "hidapibackend.h"

#include <QElapsedTimer>

namespace
{
std::atomic<HidBackend *> backendOverride{nullptr};
}

HidBackend::~HidBackend() = default;

bool HidBackend::open(const QString &path)
{
    close();
    std::lock_guard<std::mutex> lock(m_ioMutex);
    if (!openDevice(path))
        return false;
    if (!openedDeviceInfo().isUnit()) {
        closeDevice();
        return false;
    }
    m_open = true;
    return true;
}

void HidBackend::close()
{
    m_closing = true;
    std::lock_guard<std::mutex> lock(m_ioMutex);
    if (m_open) {
        closeDevice();
        m_open = false;
    }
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
    while (readData(data, sizeof data, 0) > 0) {
    }
}

bool HidBackend::writeReport(const QByteArray &report)
{
    if (report.size() != reportSize)
        return false;
    std::lock_guard<std::mutex> lock(m_ioMutex);
    if (!usable())
        return false;
    return writeData(reinterpret_cast<const uint8_t *>(report.constData()), reportSize);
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
    static HidapiBackend defaultBackend;
    return &defaultBackend;
}

void setHidBackend(HidBackend *backend)
{
    backendOverride = backend;
}
