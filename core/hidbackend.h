#pragma once

// Report I/O with the unit's HID interface. The link functions and the communication thread reach the device only
// through the one process-wide HidBackend; tests put a simulated unit in its place.

#include <QByteArray>
#include <QList>
#include <QString>
#include <atomic>
#include <cstdint>
#include <mutex>

// The unit's identity, compared with the device's 16-bit attribute values.
constexpr uint16_t unitVendorId = 0x0483;
constexpr uint16_t unitProductId = 0x5750;
constexpr uint16_t unitRelease = 0x0200;

struct HidDeviceInfo {
    QString path;
    uint16_t vendor = 0;
    uint16_t product = 0;
    uint16_t release = 0;

    bool isUnit() const { return vendor == unitVendorId && product == unitProductId && release == unitRelease; }
};

// The GUI thread opens, purges and closes; the communication thread writes and reads. A read waits in short
// slices and gives up as soon as hidConnected drops or close() begins, so close() never waits longer than one
// slice and never pulls a handle from under a running read or write.
class HidBackend
{
public:
    enum class ReadResult { Report, TimedOut, Closed, Failed };

    static constexpr int reportSize = 65; // report id 0, then 64 data bytes
    static constexpr int readSliceMs = 50;

    virtual ~HidBackend();

    // Present HID interfaces that may be the unit, each path once.
    virtual QList<HidDeviceInfo> enumerate() = 0;
    // The physical port of the device at path (stable across the unit's restart into its loader), or empty.
    virtual QString usbLocation(const QString &path) = 0;

    // Exclusive open; fails when another program holds the device or the node is not the unit (any more).
    bool open(const QString &path);
    void close();
    bool isOpen() const { return m_open; }
    // Drops input reports queued before now.
    void purge();
    // report: reportSize bytes, byte 0 the report id.
    bool writeReport(const QByteArray &report);
    // report becomes reportSize bytes: 0, then the 64 data bytes (zero-padded when the device sent fewer).
    ReadResult readReport(QByteArray &report, int timeoutMs);

protected:
    virtual bool openDevice(const QString &path) = 0;
    // Asked of the open handle: node numbers are reused, so what was enumerated under a path proves nothing.
    virtual HidDeviceInfo openedDeviceInfo() = 0;
    virtual void closeDevice() = 0;
    // Bytes read into data (at most size), 0 on time-out, negative on failure.
    virtual int readData(uint8_t *data, int size, int timeoutMs) = 0;
    virtual bool writeData(const uint8_t *report, int size) = 0;

private:
    bool usable() const;

    std::mutex m_ioMutex; // held for every device call
    std::atomic<bool> m_open{false};
    std::atomic<bool> m_closing{false};
};

// The process-wide backend: the one set by setHidBackend, else the hidapi backend.
HidBackend *hidBackend();
// Not owned; nullptr restores the hidapi backend.
void setHidBackend(HidBackend *backend);
