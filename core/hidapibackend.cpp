#include "hidapibackend.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <fcntl.h>
#include <hidapi/hidapi.h>
#include <linux/hidraw.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

HidapiBackend::HidapiBackend(const QString &sysfsRoot) : m_sysfsRoot(sysfsRoot) {}

HidapiBackend::~HidapiBackend()
{
    stopWriter();
    close();
    hid_exit();
}

// hidapi lists a path once per top-level usage; the unit's identity is tested by the caller.
QList<HidDeviceInfo> HidapiBackend::enumerate()
{
    QList<HidDeviceInfo> devices;
    QSet<QString> seen;
    hid_device_info *first = hid_enumerate(unitVendorId, unitProductId);
    for (const hid_device_info *d = first; d; d = d->next) {
        const QString path = QFile::decodeName(d->path);
        if (seen.contains(path))
            continue;
        seen.insert(path);
        devices.append({path, d->vendor_id, d->product_id, d->release_number});
    }
    hid_free_enumeration(first);
    return devices;
}

// The name of the USB device directory above the node in sysfs ("1-2.3": bus and port chain).
QString HidapiBackend::usbLocation(const QString &path)
{
    static const QRegularExpression nodePath(QStringLiteral("^/dev/(hidraw[0-9]+)$"));
    const QRegularExpressionMatch match = nodePath.match(path);
    if (!match.hasMatch())
        return QString();
    const QString root = QFileInfo(m_sysfsRoot).canonicalFilePath();
    const QString device =
        QFileInfo(m_sysfsRoot + QStringLiteral("/class/hidraw/") + match.captured(1) + QStringLiteral("/device"))
            .canonicalFilePath();
    if (root.isEmpty() || device.isEmpty())
        return QString();
    QDir dir(device);
    while (dir.absolutePath().startsWith(root + QLatin1Char('/'))) {
        if (dir.exists(QStringLiteral("busnum")) && dir.exists(QStringLiteral("devpath")))
            return dir.dirName();
        if (!dir.cdUp())
            break;
    }
    return QString();
}

bool HidapiBackend::openDevice(const QString &path)
{
    const QByteArray node = QFile::encodeName(path);
    const int fd = ::open(node.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Only hidraw nodes go on to hidapi, which does not survive being handed another kind of device. Then the lock:
    // when another copy of the program holds the unit the open fails, as an exclusive open would.
    hidraw_devinfo info;
    if (::ioctl(fd, HIDIOCGRAWINFO, &info) != 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    m_device = hid_open_path(node.constData());
    if (!m_device) {
        ::close(fd);
        return false;
    }
    m_lockFd = fd;
    return true;
}

HidDeviceInfo HidapiBackend::openedDeviceInfo()
{
    const hid_device_info *d = m_device ? hid_get_device_info(m_device) : nullptr;
    if (!d)
        return HidDeviceInfo();
    return {QFile::decodeName(d->path), d->vendor_id, d->product_id, d->release_number};
}

void HidapiBackend::closeDevice()
{
    if (m_device)
        hid_close(m_device);
    m_device = nullptr;
    if (m_lockFd >= 0)
        ::close(m_lockFd);
    m_lockFd = -1;
}

int HidapiBackend::readData(uint8_t *data, int size, int timeoutMs)
{
    return hid_read_timeout(m_device, data, size_t(size), timeoutMs);
}

bool HidapiBackend::writeData(const uint8_t *report, int size)
{
    return hid_write(m_device, report, size_t(size)) == size;
}
