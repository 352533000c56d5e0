#pragma once

// Finding, claiming, opening and closing the unit. Everything here runs in the GUI thread on the process-wide
// link state of deviceimage.h; the communication thread only reads and writes reports through hidBackend().
//
// The claim: a running copy writes the path it holds as "Path" in the settings application "USB", and another
// copy passes that path over. Between two copies the node's flock is what really keeps the second one out.

#include <QObject>
#include <QString>

class DeviceMonitor;

// The main window and the firmware dialog each own one; the work is done by the free functions below.
class HID_UsbTool : public QObject
{
    Q_OBJECT
public:
    explicit HID_UsbTool(QObject *parent = nullptr);
};

// Creates and starts the hidraw arrival and removal monitor, owned by parent.
DeviceMonitor *registerHidNotification(QObject *parent);

// Fills hidPaths with the present units; false (and the claims cleared) when there is none.
bool enumerateHidDevices();
// True when path is not the one claimed in the settings store.
bool claimDevicePath(const QString &path);
// currentHidPath := the remembered path when it may be taken, else the first unclaimed unit.
bool pickDevicePath();
// Opens currentHidPath, sets hidConnected and claims the path.
bool openHidDevice();
void recordDevicePath();
// One connection attempt; currentHidPath is emptied when nothing opens.
bool autoConnectUsb();
// Closes the device, clears commEnabled and hidConnected and removes the claim. Always true.
bool closeUsb();
void releaseDevicePath();
// After the unit restarted into its loader: opens the unit chosen for the upgrade again, wherever its node is now.
bool reopenUsb();
void clearDeviceClaims();
bool openHidPath(const QString &path);
