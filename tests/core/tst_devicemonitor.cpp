/*
 * Checks that a device monitor can be started, stopped and started again, and that registration
 * returns a running monitor whose parent is the given object. Signal spies count arrivals and
 * removals during a short wait.
 */
#include "devicemonitor.h"
#include "hidlink.h"
#include "testmain.h"

#include <QSignalSpy>

class TestDeviceMonitor : public QObject
{
    Q_OBJECT
private slots:
    void startsAndStopsCleanly();
    void registrationStartsMonitorOwnedByParent();
};

// Here (no hidraw nodes, no udev daemon) the monitor starts, stays quiet, and can be stopped and started again.
void TestDeviceMonitor::startsAndStopsCleanly()
{
    DeviceMonitor monitor;
    QSignalSpy arrived(&monitor, &DeviceMonitor::deviceArrived);
    QSignalSpy removed(&monitor, &DeviceMonitor::deviceRemoved);
    QVERIFY(!monitor.isActive());
    QVERIFY(monitor.start());
    QVERIFY(monitor.isActive());
    // Starting a running monitor also reports success and leaves it active.
    QVERIFY(monitor.start());
    QTest::qWait(100);
    QCOMPARE(arrived.count(), 0);
    QCOMPARE(removed.count(), 0);
    monitor.stop();
    QVERIFY(!monitor.isActive());
    monitor.stop();
    QVERIFY(monitor.start());
    QVERIFY(monitor.isActive());
}

void TestDeviceMonitor::registrationStartsMonitorOwnedByParent()
{
    // As its parent, this object deletes the monitor when the test ends.
    QObject window;
    DeviceMonitor *monitor = registerHidNotification(&window);
    QVERIFY(monitor);
    QCOMPARE(monitor->parent(), &window);
    QVERIFY(monitor->isActive());
}

ZVD_TEST_MAIN(TestDeviceMonitor)
#include "tst_devicemonitor.moc"
