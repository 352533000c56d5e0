#pragma once

// Report I/O with the unit's HID interface. The link functions and the communication thread reach the device only
// through the one process-wide HidBackend; tests put a simulated unit in its place.

#include <QByteArray>
#include <QList>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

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
// slice. The kernel can hold an interrupt write for seconds, so writes run in a writer thread of the backend and
// the caller waits for them in slices too; close() never waits for a running write either: the writer closes
// the handle once the write has returned, and no handle is ever pulled from under a running read or write.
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

    // Exclusive open; fails when another program holds the device or the node is not the unit (any more), and
    // while a write on the handle being closed is still running.
    bool open(const QString &path);
    void close();
    bool isOpen() const { return m_open; }
    // Drops input reports queued before now.
    void purge();
    // report: reportSize bytes, byte 0 the report id. True once the device has taken it; false when the write
    // failed, did not return within timeoutMs (negative: no limit) or the link was marked closed meanwhile. A
    // write given up on keeps running in the writer thread, and no other write starts before it has returned.
    bool writeReport(const QByteArray &report, int timeoutMs = -1);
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

    // Ends the writer thread after its running write has returned. Every implementation calls it first in its
    // destructor: the writer calls writeData.
    void stopWriter();

private:
    bool usable() const;
    void writerLoop();
    void closeLocked();

    std::mutex m_ioMutex; // held for every device call
    std::atomic<bool> m_open{false};
    std::atomic<bool> m_closing{false};

    // The writer thread and its one report, under m_writeMutex.
    std::mutex m_writeMutex;
    std::condition_variable m_writeChanged;
    std::thread m_writer;
    QByteArray m_writeReport;
    bool m_writeQueued = false;  // m_writeReport waits for the writer
    bool m_writeRunning = false; // queued or in writeData
    bool m_writeOk = false;
    quint64 m_writesDone = 0;
    bool m_closeDeferred = false; // close() came during a write: the writer closes after it
    bool m_writerQuit = false;
};

// The process-wide backend: the one set by setHidBackend, else one that finds no device.
HidBackend *hidBackend();
// Not owned; the program sets its implementation at start. nullptr restores the one that finds no device.
void setHidBackend(HidBackend *backend);
