#pragma once

// A HidBackend for tests: the units on the bus as the program sees them through hidraw. Each unit has a node
// path, an identity and a USB location; a node can be held by another program, a unit can leave the bus and
// come back under a new node at the same location, and a node can be taken over by another device.
//
// Reports: every report written to the open unit is recorded; reads hand out the queued replies in order, then
// what the unit's processor answers (once it is told to answer). A unit whose processor takes the enter-loader
// command leaves the bus after its reply has been read and comes back at once, in loader mode, under its path
// with "+" appended.
// Thread-safe: the test thread sets the scene while the communication thread writes and reads.

#include "hidbackend.h"
#include "simulatedprocessor.h"

#include <QStringList>
#include <condition_variable>
#include <deque>

class SimulatedUnit : public HidBackend
{
public:
    SimulatedUnit() = default;
    ~SimulatedUnit() override;

    void addDevice(const QString &path, const QString &location, uint16_t vendor = unitVendorId,
                   uint16_t product = unitProductId, uint16_t release = unitRelease);
    // Unplugged: it leaves the list, and an open handle on it fails from now on.
    void removeDevice(const QString &path);
    // Leaves the bus and comes back under newPath at the same USB location; an open handle on it goes dead.
    void replugDevice(const QString &path, const QString &newPath);
    // Another program holds the node: opening it fails.
    void setHeld(const QString &path, bool held);

    QString openPath() const;         // empty when nothing is open or the open unit has gone
    QStringList openAttempts() const; // every path open() was asked for, in order
    int enumerateCount() const;

    // One input report as the unit sends it: up to 64 data bytes, no report id.
    void queueReply(const QByteArray &data);
    int pendingReplies() const;
    // Every report written to the unit, 65 bytes each.
    QList<QByteArray> receivedReports() const;

    // The processor behind the interface: frames, image and reply faults.
    SimulatedProcessor &processor() { return m_processor; }
    // Writes fail from now on (the device still looks present).
    void setWriteFailure(bool fail);
    // Each write returns only after ms; a negative delay holds every write until releaseWrites().
    void setWriteDelay(int ms);
    void releaseWrites();
    // A write is inside the device now.
    bool writeRunning() const;
    // The handle was closed while a write was running on it.
    bool closedUnderWrite() const;
    // A read is waiting inside the device for a report to arrive.
    bool readWaiting() const;

    QList<HidDeviceInfo> enumerate() override;
    QString usbLocation(const QString &path) override;

protected:
    bool openDevice(const QString &path) override;
    HidDeviceInfo openedDeviceInfo() override;
    void closeDevice() override;
    int readData(uint8_t *data, int size, int timeoutMs) override;
    bool writeData(const uint8_t *report, int size) override;

private:
    struct Device {
        int id;
        HidDeviceInfo info;
        QString location;
        bool held = false;
    };

    const Device *findLocked(const QString &path) const;
    const Device *openDeviceLocked() const;
    void removeOpenDeviceLocked();
    void restartIntoLoaderLocked();

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    QList<Device> m_devices;
    int m_nextId = 1;
    int m_openId = 0; // id of the open unit, 0 when none
    QStringList m_openAttempts;
    int m_enumerateCount = 0;
    std::deque<QByteArray> m_replies;
    QList<QByteArray> m_received;
    bool m_writeFails = false;
    int m_writeDelayMs = 0;
    bool m_writesReleased = false;
    bool m_writeRunning = false;
    bool m_closedUnderWrite = false;
    bool m_readWaiting = false;
    SimulatedProcessor m_processor;
};
