#pragma once

// The unit's HID interface through hidapi's hidraw backend: paths are the /dev/hidrawN nodes.

#include "hidbackend.h"

struct hid_device_;

class HidapiBackend : public HidBackend
{
public:
    // sysfsRoot: where the kernel's device tree is mounted; only tests pass another.
    explicit HidapiBackend(const QString &sysfsRoot = QStringLiteral("/sys"));
    ~HidapiBackend() override;

    QList<HidDeviceInfo> enumerate() override;
    QString usbLocation(const QString &path) override;

protected:
    bool openDevice(const QString &path) override;
    HidDeviceInfo openedDeviceInfo() override;
    void closeDevice() override;
    int readData(uint8_t *data, int size, int timeoutMs) override;
    bool writeData(const uint8_t *report, int size) override;

private:
    const QString m_sysfsRoot;
    hid_device_ *m_device = nullptr;
    int m_lockFd = -1; // holds the flock that keeps other programs off the node
};
