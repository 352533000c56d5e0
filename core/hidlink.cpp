/*
 * Finds the unit, opens it through the process-wide backend and records its path as a claim in the
 * settings. A connection attempt goes from choosing a path, through the claim test, to the open;
 * only a successful open records the claim, and closing removes it. The open also remembers the
 * USB port, by which an upgrade finds the unit again after its restart.
 */
#include "hidlink.h"

#include "deviceimage.h"
#include "devicemonitor.h"
#include "hidbackend.h"

#include <QSettings>
#include <QtDebug>

namespace
{

// The unit opened last and its USB port: the unit leaves the bus when it restarts into its loader and comes
// back under a new node, so only the port finds it again.
QString openedPath;
QString openedLocation;

QString unitPathAt(const QString &location)
{
    HidBackend *backend = hidBackend();
    for (const HidDeviceInfo &device : backend->enumerate()) {
        if (device.isUnit() && backend->usbLocation(device.path) == location)
            return device.path;
    }
    return QString();
}

} // namespace

HID_UsbTool::HID_UsbTool(QObject *parent) : QObject(parent) {}

DeviceMonitor *registerHidNotification(QObject *parent)
{
    auto *monitor = new DeviceMonitor(parent);
    monitor->start();
    return monitor;
}

bool enumerateHidDevices()
{
    hidPaths.clear();
    for (const HidDeviceInfo &device : hidBackend()->enumerate()) {
        if (device.isUnit())
            hidPaths.append(device.path);
    }
    // With no unit present a claim in the store can only be stale.
    if (hidPaths.isEmpty()) {
        clearDeviceClaims();
        hidConnected = false;
        return false;
    }
    return true;
}

bool claimDevicePath(const QString &path)
{
    QSettings settings(settingsOrganisation, usbSettingKeys[0]);
    // With a store in error the claims cannot be compared, so the path passes as free.
    if (settings.status() != QSettings::NoError) {
        settings.setValue(usbSettingKeys[1], path);
        return true;
    }
    // Only compares and records nothing. A missing key reads as an empty string, so a real path
    // then counts as free.
    return settings.value(usbSettingKeys[1]).toString() != path;
}

bool pickDevicePath()
{
    if (!currentHidPath.isEmpty() && claimDevicePath(currentHidPath))
        return true;
    if (!enumerateHidDevices())
        return false;
    for (const QString &path : qAsConst(hidPaths)) {
        if (claimDevicePath(path)) {
            currentHidPath = path;
            return true;
        }
    }
    currentHidPath.clear();
    return false;
}

bool openHidDevice()
{
    HidBackend *backend = hidBackend();
    if (!backend->open(currentHidPath))
        return false;
    // Old input is dropped before hidConnected is set, since readReport() returns Closed while
    // that is false.
    backend->purge();
    openedPath = currentHidPath;
    // Asked while the node exists; after the restart the old path may lead nowhere or to another
    // device.
    openedLocation = backend->usbLocation(currentHidPath);
    hidConnected = true;
    ++connectionNumber;
    recordDevicePath();
    return true;
}

void recordDevicePath()
{
    QSettings settings(settingsOrganisation, usbSettingKeys[0]);
    if (settings.status() == QSettings::NoError)
        settings.setValue(usbSettingKeys[1], currentHidPath);
}

bool autoConnectUsb()
{
    if (pickDevicePath() && openHidDevice())
        return true;
    // The picked path may fail to open, for instance when another copy holds its flock, so the
    // listed units are tried in turn.
    const QStringList paths = hidPaths;
    for (const QString &path : paths) {
        if (claimDevicePath(path)) {
            currentHidPath = path;
            if (openHidDevice())
                return true;
        }
    }
    currentHidPath.clear();
    return false;
}

bool closeUsb()
{
    HidBackend *backend = hidBackend();
    if (backend->isOpen()) {
        qDebug("CloseUSB");
        backend->close();
    }
    commEnabled = false;
    hidConnected = false;
    // The claim test cannot tell whose claim it sees: left in place, this copy's own would make
    // pickDevicePath() pass the same unit over.
    releaseDevicePath();
    return true;
}

void releaseDevicePath()
{
    QSettings settings(settingsOrganisation, usbSettingKeys[0]);
    if (!settings.value(usbSettingKeys[1]).toString().isEmpty())
        settings.remove(usbSettingKeys[1]);
}

bool reopenUsb()
{
    releaseDevicePath();
    HidBackend *backend = hidBackend();
    backend->close();
    if (upgradePathIndex < 0 || upgradePathIndex >= upgradePaths.size())
        return false;
    const QString chosen = upgradePaths.at(upgradePathIndex);
    // A unit chosen at /dev/hidraw3 on port 1-2.3 may return as /dev/hidraw5: the saved port leads
    // unitPathAt() to the new node. Without a known port the chosen path itself is tried.
    const QString location = chosen == openedPath ? openedLocation : backend->usbLocation(chosen);
    currentHidPath = location.isEmpty() ? chosen : unitPathAt(location);
    if (currentHidPath.isEmpty())
        return false;
    // Written back so that the next call finds this path equal to openedPath and can use the saved
    // port again.
    upgradePaths[upgradePathIndex] = currentHidPath;
    return openHidDevice();
}

void clearDeviceClaims()
{
    QSettings settings(settingsOrganisation, usbSettingKeys[0]);
    // Empties the whole store, where releaseDevicePath() removes just the path.
    settings.clear();
    settings.setValue(usbSettingKeys[2], productName);
}

bool openHidPath(const QString &path)
{
    if (!claimDevicePath(path))
        return false;
    currentHidPath = path;
    return openHidDevice();
}
