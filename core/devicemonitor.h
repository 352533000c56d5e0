#pragma once

// Arrival and removal of hidraw nodes, from udev's event stream, delivered in the thread that owns the monitor.
// Paths are the node names that HidBackend::enumerate() gives. Without a running udev no events come, and the
// program connects only by hand.

#include <QObject>
#include <QString>

class QSocketNotifier;
struct udev;
struct udev_monitor;

class DeviceMonitor : public QObject
{
    Q_OBJECT
public:
    explicit DeviceMonitor(QObject *parent = nullptr);
    ~DeviceMonitor() override;

    // False when udev's event source cannot be opened; the monitor then stays inactive.
    bool start();
    void stop();
    bool isActive() const { return m_monitor != nullptr; }

signals:
    void deviceArrived(const QString &path);
    void deviceRemoved(const QString &path);

private:
    void readEvents();

    struct udev *m_udev = nullptr;
    struct udev_monitor *m_monitor = nullptr;
    QSocketNotifier *m_notifier = nullptr;
};
