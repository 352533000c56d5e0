/*
 * Watches udev for hidraw nodes and turns its add and remove events into Qt signals: start() opens
 * the event source and ties its descriptor to a notifier, which calls readEvents() until stop()
 * releases everything.
 */
#include "devicemonitor.h"

#include <QFile>
#include <QSocketNotifier>
#include <cstring>
#include <libudev.h>

DeviceMonitor::DeviceMonitor(QObject *parent) : QObject(parent) {}

DeviceMonitor::~DeviceMonitor()
{
    stop();
}

bool DeviceMonitor::start()
{
    if (isActive())
        return true;
    m_udev = udev_new();
    if (!m_udev)
        return false;
    // The "udev" source sends events after udev has made the node and applied its rules (permissions included).
    m_monitor = udev_monitor_new_from_netlink(m_udev, "udev");
    if (!m_monitor || udev_monitor_filter_add_match_subsystem_devtype(m_monitor, "hidraw", nullptr) < 0 ||
        udev_monitor_enable_receiving(m_monitor) < 0) {
        // Releases whatever was opened before the failing step and leaves m_monitor null, so
        // isActive() stays false and start() can be tried again.
        stop();
        return false;
    }
    m_notifier = new QSocketNotifier(udev_monitor_get_fd(m_monitor), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &DeviceMonitor::readEvents);
    return true;
}

void DeviceMonitor::stop()
{
    // The notifier goes first, because releasing the monitor closes the descriptor it watches.
    delete m_notifier;
    m_notifier = nullptr;
    if (m_monitor)
        udev_monitor_unref(m_monitor);
    m_monitor = nullptr;
    if (m_udev)
        udev_unref(m_udev);
    m_udev = nullptr;
}

void DeviceMonitor::readEvents()
{
    // One wake-up can stand for several events, so the queue is read until it is empty.
    while (m_monitor) {
        udev_device *device = udev_monitor_receive_device(m_monitor);
        if (!device)
            return;
        const char *action = udev_device_get_action(device);
        const char *node = udev_device_get_devnode(device);
        if (action && node) {
            const QString path = QFile::decodeName(node);
            if (std::strcmp(action, "add") == 0)
                emit deviceArrived(path);
            else if (std::strcmp(action, "remove") == 0)
                emit deviceRemoved(path);
        }
        udev_device_unref(device);
    }
}
