/*
 * Checks the real HID backend without any hardware: which paths it refuses to open, and how it
 * derives a USB location from sysfs. initTestCase() builds a small device tree in a temporary
 * directory once, and the location test hands that directory to the backend as its sysfs root. The
 * other tests use the default root and expect refusal or an empty list. The tree must exist before
 * the data functions run, since one row uses a file inside it.
 */
#include "hidapibackend.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace
{

// Creates an empty file, which is enough where only its presence counts. The parent directory must
// exist, so makeTree() calls mkpath() first.
bool touch(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

} // namespace

class TestHidapiBackend : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void enumeratesWithoutNodes();
    void openRefusesWhatIsNotTheUnit_data();
    void openRefusesWhatIsNotTheUnit();
    void usbLocationFromSysfs_data();
    void usbLocationFromSysfs();

private:
    // A small copy of the kernel's device tree: hidraw nodes under USB devices, one under a bus without USB.
    bool makeTree();
    bool addNode(const QString &node, const QString &deviceDir);

    QTemporaryDir m_sysfs;
};

void TestHidapiBackend::initTestCase()
{
    QVERIFY(m_sysfs.isValid());
    QVERIFY(makeTree());
}

// Mirrors the sysfs layout: class/hidraw/<node>/device is a symbolic link to the HID device's
// directory, from which the USB device is found among the parents. QFile::link() takes the target
// first and the link name second.
bool TestHidapiBackend::addNode(const QString &node, const QString &deviceDir)
{
    const QString root = m_sysfs.path();
    const QString nodeDir = root + QStringLiteral("/devices/") + deviceDir + QStringLiteral("/hidraw/") + node;
    const QString classDir = root + QStringLiteral("/class/hidraw/") + node;
    return QDir().mkpath(nodeDir) && QDir().mkpath(classDir) &&
           QFile::link(root + QStringLiteral("/devices/") + deviceDir, classDir + QStringLiteral("/device"));
}

bool TestHidapiBackend::makeTree()
{
    const QString root = m_sysfs.path() + QStringLiteral("/devices/pci0000:00/0000:00:14.0/usb1");
    // The root hub and the outer hub get busnum and devpath as well. hidraw7 therefore has three
    // matching directories above it, usb1, 1-3 and 1-3.4, and only the nearest one is its own
    // device.
    for (const QString &usbDevice :
         {root, root + QStringLiteral("/1-2"), root + QStringLiteral("/1-3"), root + QStringLiteral("/1-3/1-3.4")}) {
        if (!QDir().mkpath(usbDevice) || !touch(usbDevice + QStringLiteral("/busnum")) ||
            !touch(usbDevice + QStringLiteral("/devpath")))
            return false;
    }
    return addNode(QStringLiteral("hidraw0"),
                   QStringLiteral("pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.0/0003:0483:5750.0001")) &&
           addNode(QStringLiteral("hidraw7"),
                   QStringLiteral("pci0000:00/0000:00:14.0/usb1/1-3/1-3.4/1-3.4:1.1/0003:0483:5750.0002")) &&
           addNode(QStringLiteral("hidraw3"), QStringLiteral("platform/i2c-1/0018:04F3:3140.0003"));
}

// This machine has no hidraw nodes: the list is empty, and nothing fails on the way.
void TestHidapiBackend::enumeratesWithoutNodes()
{
    HidapiBackend backend;
    QVERIFY(backend.enumerate().isEmpty());
    QVERIFY(!backend.isOpen());
}

void TestHidapiBackend::openRefusesWhatIsNotTheUnit_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("missing node") << QStringLiteral("/dev/hidraw250");
    QTest::newRow("character device of another kind") << QStringLiteral("/dev/null");
    // A regular file that makeTree() created, so this row fails for its kind and not because it is
    // missing.
    QTest::newRow("plain file") << m_sysfs.path() + QStringLiteral("/devices/pci0000:00/0000:00:14.0/usb1/busnum");
    QTest::newRow("directory") << m_sysfs.path();
    QTest::newRow("empty") << QString();
}

void TestHidapiBackend::openRefusesWhatIsNotTheUnit()
{
    QFETCH(QString, path);
    HidapiBackend backend;
    QVERIFY(!backend.open(path));
    QVERIFY(!backend.isOpen());
    // Purging with nothing open must do no harm. The read then has to report Closed, not TimedOut,
    // although its time-out is zero.
    backend.purge();
    QByteArray report;
    QCOMPARE(backend.readReport(report, 0), HidBackend::ReadResult::Closed);
}

void TestHidapiBackend::usbLocationFromSysfs_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("location");
    QTest::newRow("unit on a root port") << QStringLiteral("/dev/hidraw0") << QStringLiteral("1-2");
    // The name comes from the device's own directory, 1-3.4, and neither from the hub above it nor
    // from the interface 1-3.4:1.1 below it.
    QTest::newRow("unit behind a hub") << QStringLiteral("/dev/hidraw7") << QStringLiteral("1-3.4");
    // No directory above this node has busnum and devpath, so the search must end with an empty
    // result.
    QTest::newRow("not on USB") << QStringLiteral("/dev/hidraw3") << QString();
    QTest::newRow("unknown node") << QStringLiteral("/dev/hidraw9") << QString();
    // This resolves to the same file as /dev/hidraw0, yet it is refused: only the plain form
    // /dev/<node> is accepted, so that dots and slashes never reach the sysfs path.
    QTest::newRow("not a node path") << QStringLiteral("/dev/../dev/hidraw0") << QString();
    QTest::newRow("relative") << QStringLiteral("hidraw0") << QString();
    QTest::newRow("climbing out") << QStringLiteral("/dev/hidraw0/../../usb1") << QString();
    QTest::newRow("empty") << QString() << QString();
}

void TestHidapiBackend::usbLocationFromSysfs()
{
    QFETCH(QString, path);
    QFETCH(QString, location);
    HidapiBackend backend(m_sysfs.path());
    QCOMPARE(backend.usbLocation(path), location);
}

ZVD_TEST_MAIN(TestHidapiBackend)
#include "tst_hidapibackend.moc"
