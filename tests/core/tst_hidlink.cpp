/*
 * Tests how the program chooses, claims, opens and closes a unit when several are attached or
 * another copy of the program runs. The claim is one path kept in QSettings: connecting passes
 * over a claimed path, opening records its own and closing removes it. The tests set up simulated
 * devices, the stored claim and globals such as currentHidPath, call the link functions, and
 * compare the backend's recorded open attempts with the expected order. Since the settings live
 * outside the process, they are cleared before and after each test.
 */
#include "deviceimage.h"
#include "hidbackend.h"
#include "hidlink.h"
#include "modelstate.h"
#include "simulatedunit.h"
#include "testmain.h"

#include <QSettings>
#include <memory>

namespace
{

const QString nodeA = QStringLiteral("/dev/hidraw0");
const QString nodeB = QStringLiteral("/dev/hidraw1");
const QString nodeC = QStringLiteral("/dev/hidraw2");

// Filled by the message handler, a plain function without a context argument, hence a global.
QStringList debugLines;

// Keeps debug messages only and drops the rest while installed. The tests install it around a
// single call and reset it before checking, so a failed check cannot leave it in place.
void captureDebug(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type == QtDebugMsg)
        debugLines.append(text);
}

// Gives an empty string both for no claim and for an empty one; hasClaim() tells the two apart.
QString claimedPath()
{
    QSettings settings(settingsOrganisation, usbSettingKeys[0]);
    return settings.value(usbSettingKeys[1]).toString();
}

bool hasClaim()
{
    QSettings settings(settingsOrganisation, usbSettingKeys[0]);
    return settings.contains(usbSettingKeys[1]);
}

// Writes the store directly, as another copy of the program would have left it.
void setClaim(const QString &path)
{
    QSettings settings(settingsOrganisation, usbSettingKeys[0]);
    settings.setValue(usbSettingKeys[1], path);
}

// rmdir() undoes settingsErrorNeverBlocksAPath(), which puts a directory where the settings file
// belongs. It has to come before clear(), which needs a writable file; on a normal file or a
// missing path it simply fails.
void clearUsbSettings()
{
    QSettings settings(settingsOrganisation, usbSettingKeys[0]);
    QDir().rmdir(settings.fileName());
    settings.clear();
}

} // namespace

class TestHidLink : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void enumerationTestsIdentity_data();
    void enumerationTestsIdentity();
    void noUnitLeavesOnlyName();
    void claimedPathIsPassedOver();
    void claimedPathIsNeverOpened_data();
    void claimedPathIsNeverOpened();
    void settingsErrorNeverBlocksAPath();
    void rememberedPathOpensWithoutEnumeration();
    void rememberedPathFailingTriesLastEnumeration();
    void rememberedNodeOfAnotherDeviceIsNotOpened();
    void openClaimsPathAndDropsStaleReports();
    void closeReleasesClaim();
    void closeWithNothingOpen();
    void openHidPathHonoursClaim();
    void reopenFindsChosenUnitUnderNewNode();
    void reopenFailsWhileUnitIsAway();

private:
    std::unique_ptr<SimulatedUnit> sim;
};

void TestHidLink::init()
{
    resetProcessState();
    clearUsbSettings();
    sim = std::make_unique<SimulatedUnit>();
    // Borrowed pointer, so cleanup() takes it back before the unit is destroyed.
    setHidBackend(sim.get());
    debugLines.clear();
}

void TestHidLink::cleanup()
{
    setHidBackend(nullptr);
    sim.reset();
    clearUsbSettings();
}

void TestHidLink::enumerationTestsIdentity_data()
{
    QTest::addColumn<int>("vendor");
    QTest::addColumn<int>("product");
    QTest::addColumn<int>("release");
    QTest::addColumn<bool>("listed");
    QTest::newRow("unit") << 0x0483 << 0x5750 << 0x0200 << true;
    // The release must match exactly: one higher is refused just like the lower one in the next
    // row.
    QTest::newRow("release 0x0201") << 0x0483 << 0x5750 << 0x0201 << false;
    QTest::newRow("release 0x0100") << 0x0483 << 0x5750 << 0x0100 << false;
    QTest::newRow("other product") << 0x0483 << 0x5751 << 0x0200 << false;
    QTest::newRow("other vendor") << 0x0484 << 0x5750 << 0x0200 << false;
}

void TestHidLink::enumerationTestsIdentity()
{
    QFETCH(int, vendor);
    QFETCH(int, product);
    QFETCH(int, release);
    QFETCH(bool, listed);
    sim->addDevice(nodeA, QStringLiteral("1-1"), uint16_t(vendor), uint16_t(product), uint16_t(release));
    // A second, always valid unit keeps the enumeration successful in every row, so only the
    // presence of nodeA varies.
    sim->addDevice(nodeB, QStringLiteral("1-2"));
    QVERIFY(enumerateHidDevices());
    QCOMPARE(hidPaths, listed ? QStringList({nodeA, nodeB}) : QStringList({nodeB}));
}

void TestHidLink::noUnitLeavesOnlyName()
{
    sim->addDevice(nodeA, QStringLiteral("1-1"), 0x046d, 0xc52b, 0x1201);
    // A claim, an unrelated key and a connected flag are planted first, to show that a failed
    // search clears them all.
    setClaim(nodeB);
    {
        QSettings settings(settingsOrganisation, usbSettingKeys[0]);
        settings.setValue(QStringLiteral("Other"), 7);
    }
    hidConnected = true;

    QVERIFY(!autoConnectUsb());
    QVERIFY(currentHidPath.isEmpty());
    QVERIFY(!hidConnected);
    QVERIFY(sim->openAttempts().isEmpty());
    QSettings settings(settingsOrganisation, usbSettingKeys[0]);
    // The whole group is wiped and just the name entry written back.
    QCOMPARE(settings.allKeys(), QStringList{usbSettingKeys[2]});
    QCOMPARE(settings.value(usbSettingKeys[2]).toString(), QStringLiteral("ZVD-V450M"));
}

void TestHidLink::claimedPathIsPassedOver()
{
    sim->addDevice(nodeA, QStringLiteral("1-1"));
    sim->addDevice(nodeB, QStringLiteral("1-2"));
    setClaim(nodeA);

    QVERIFY(autoConnectUsb());
    QCOMPARE(currentHidPath, nodeB);
    QCOMPARE(sim->openPath(), nodeB);
    // nodeA was not even tried; a claim is checked before opening, not after.
    QCOMPARE(sim->openAttempts(), QStringList{nodeB});
    QVERIFY(hidConnected);
    // The store holds a single claim, so the new one has replaced that of nodeA.
    QCOMPARE(claimedPath(), nodeB);

    // A claimed path is refused even to the copy that claimed it. The comparison respects case, so
    // the upper-case spelling counts as a different, free path.
    QVERIFY(!claimDevicePath(nodeB));
    QVERIFY(claimDevicePath(nodeB.toUpper()));
}

void TestHidLink::claimedPathIsNeverOpened_data()
{
    QTest::addColumn<QString>("remembered");
    QTest::addColumn<QString>("held"); // open fails
    QTest::addColumn<QStringList>("attempts");
    QTest::addColumn<QString>("opened");
    // The remembered path is the claimed one: the first unclaimed unit opens instead.
    QTest::newRow("remembered path") << nodeB << QString() << QStringList{nodeA} << nodeA;
    // The first unclaimed unit fails to open: the fallback passes the claimed one over too.
    QTest::newRow("fallback loop") << QString() << nodeA << QStringList{nodeA, nodeA, nodeC} << nodeC;
}

// Another copy of the program holds nodeB.
void TestHidLink::claimedPathIsNeverOpened()
{
    QFETCH(QString, remembered);
    QFETCH(QString, held);
    QFETCH(QStringList, attempts);
    QFETCH(QString, opened);
    for (const QString &node : {nodeA, nodeB, nodeC})
        sim->addDevice(node, node.right(1));
    if (!held.isEmpty())
        sim->setHeld(held, true);
    setClaim(nodeB);
    currentHidPath = remembered;

    QVERIFY(autoConnectUsb());
    QCOMPARE(sim->openAttempts(), attempts);
    QCOMPARE(sim->openPath(), opened);
    QCOMPARE(currentHidPath, opened);
}

// A store that cannot be read must not lock the program out of the unit.
void TestHidLink::settingsErrorNeverBlocksAPath()
{
    QString file;
    {
        QSettings settings(settingsOrganisation, usbSettingKeys[0]);
        file = settings.fileName();
    }
    // A directory in place of the file makes QSettings report an error, which the check below
    // confirms before the claims are tried.
    QFile::remove(file);
    QVERIFY(QDir().mkpath(file));
    {
        QSettings settings(settingsOrganisation, usbSettingKeys[0]);
        QVERIFY(settings.status() != QSettings::NoError);
    }
    QVERIFY(claimDevicePath(nodeA));
    // The second call is the real test: with a working store it would be refused, as the first
    // would have recorded the path.
    QVERIFY(claimDevicePath(nodeA));
}

void TestHidLink::rememberedPathOpensWithoutEnumeration()
{
    sim->addDevice(nodeA, QStringLiteral("1-1"));
    sim->addDevice(nodeB, QStringLiteral("1-2"));
    currentHidPath = nodeB;

    QVERIFY(autoConnectUsb());
    // A remembered path is opened directly, without the cost of a search, but it is still claimed.
    QCOMPARE(sim->enumerateCount(), 0);
    QCOMPARE(sim->openPath(), nodeB);
    QCOMPARE(claimedPath(), nodeB);
}

void TestHidLink::rememberedPathFailingTriesLastEnumeration()
{
    sim->addDevice(nodeA, QStringLiteral("1-1"));
    sim->addDevice(nodeB, QStringLiteral("1-2"));
    sim->addDevice(nodeC, QStringLiteral("1-3"));
    // Fills hidPaths, the list the fallback uses later, and accounts for the one enumeration
    // counted below.
    QVERIFY(enumerateHidDevices());
    sim->setHeld(nodeA, true);
    sim->setHeld(nodeB, true);
    currentHidPath = nodeB;

    QVERIFY(autoConnectUsb());
    QCOMPARE(sim->enumerateCount(), 1);
    // The remembered nodeB comes first, then the list from its start: nodeA, nodeB once more,
    // nodeC.
    QCOMPARE(sim->openAttempts(), QStringList({nodeB, nodeA, nodeB, nodeC}));
    QCOMPARE(currentHidPath, nodeC);
    QCOMPARE(sim->openPath(), nodeC);

    // Closing keeps the path, so the next attempt again begins with the remembered nodeC and the
    // old list, still without enumerating.
    QVERIFY(closeUsb());
    sim->setHeld(nodeC, true);
    QVERIFY(!autoConnectUsb());
    QCOMPARE(sim->enumerateCount(), 1);
    // Only after every path has failed is the remembered one dropped, which makes the next attempt
    // search afresh.
    QVERIFY(currentHidPath.isEmpty());
    QVERIFY(!hidConnected);

    // With the path forgotten, the next attempt enumerates afresh.
    sim->setHeld(nodeA, false);
    QVERIFY(autoConnectUsb());
    QCOMPARE(sim->enumerateCount(), 2);
    QCOMPARE(currentHidPath, nodeA);
}

// Node numbers are reused: the remembered node may now be a mouse, or another unit's interface.
void TestHidLink::rememberedNodeOfAnotherDeviceIsNotOpened()
{
    sim->addDevice(nodeA, QStringLiteral("1-1"));
    sim->addDevice(nodeB, QStringLiteral("1-2"));
    QVERIFY(enumerateHidDevices());
    currentHidPath = nodeA;
    sim->removeDevice(nodeA);
    // Same node, different device: hidPaths still lists nodeA, so it is tried twice, as remembered
    // path and from the list, and its identity refuses it both times.
    sim->addDevice(nodeA, QStringLiteral("1-4"), 0x046d, 0xc52b, 0x1201);

    QVERIFY(autoConnectUsb());
    QCOMPARE(sim->openAttempts(), QStringList({nodeA, nodeA, nodeB}));
    QCOMPARE(sim->openPath(), nodeB);
    QCOMPARE(currentHidPath, nodeB);
}

void TestHidLink::openClaimsPathAndDropsStaleReports()
{
    sim->addDevice(nodeA, QStringLiteral("1-1"));
    // Queued before the open, like a late answer to an earlier session; it must not be read as the
    // reply to a new request.
    sim->queueReply(QByteArray(64, 'x'));
    currentHidPath = nodeA;

    QVERIFY(openHidDevice());
    QVERIFY(hidConnected);
    QCOMPARE(claimedPath(), currentHidPath);
    QCOMPARE(sim->pendingReplies(), 0);
}

void TestHidLink::closeReleasesClaim()
{
    sim->addDevice(nodeA, QStringLiteral("1-1"));
    QVERIFY(autoConnectUsb());
    commEnabled = true;
    QCOMPARE(claimedPath(), nodeA);

    qInstallMessageHandler(captureDebug);
    const bool closed = closeUsb();
    qInstallMessageHandler(nullptr);
    QVERIFY(closed);
    QCOMPARE(debugLines, QStringList{QStringLiteral("CloseUSB")});
    QVERIFY(!hasClaim());
    QVERIFY(!commEnabled);
    QVERIFY(!hidConnected);
    QVERIFY(sim->openPath().isEmpty());
    QVERIFY(!hidBackend()->isOpen());
    // The path survives the close, which is how a later connect returns to the same unit.
    QCOMPARE(currentHidPath, nodeA);
}

void TestHidLink::closeWithNothingOpen()
{
    commEnabled = true;
    hidConnected = true;
    setClaim(nodeA);

    qInstallMessageHandler(captureDebug);
    const bool closed = closeUsb();
    qInstallMessageHandler(nullptr);
    // Closing without an open handle still succeeds and resets both flags and the claim; only the
    // debug line is missing, as that belongs to a real close.
    QVERIFY(closed);
    QVERIFY(debugLines.isEmpty());
    QVERIFY(!commEnabled);
    QVERIFY(!hidConnected);
    QVERIFY(!hasClaim());
}

void TestHidLink::openHidPathHonoursClaim()
{
    sim->addDevice(nodeA, QStringLiteral("1-1"));
    setClaim(nodeA);
    QVERIFY(!openHidPath(nodeA));
    // A refused claim must neither touch the device nor change the remembered path.
    QVERIFY(sim->openAttempts().isEmpty());
    QVERIFY(currentHidPath.isEmpty());

    releaseDevicePath();
    QVERIFY(openHidPath(nodeA));
    QCOMPARE(currentHidPath, nodeA);
    QCOMPARE(sim->openPath(), nodeA);
}

// With two units attached the rest of the firmware must go to the one that restarted, not to the first one listed.
void TestHidLink::reopenFindsChosenUnitUnderNewNode()
{
    const QString newNode = QStringLiteral("/dev/hidraw5");
    sim->addDevice(nodeA, QStringLiteral("1-1"));
    sim->addDevice(nodeB, QStringLiteral("1-2"));
    QVERIFY(enumerateHidDevices());
    upgradePaths = hidPaths;
    // Selects nodeB, at location 1-2, as the unit under upgrade.
    upgradePathIndex = 1;
    currentHidPath = nodeB;
    QVERIFY(openHidDevice());

    // The chosen unit moves to newNode, and a third unit at another port takes over its old node.
    // Looking for the old path would find the wrong unit, so only location 1-2 leads to the right
    // one.
    sim->replugDevice(nodeB, newNode);
    sim->addDevice(nodeB, QStringLiteral("1-3"));
    QVERIFY(reopenUsb());
    QCOMPARE(sim->openPath(), newNode);
    QCOMPARE(currentHidPath, newNode);
    // The entry is rewritten in place, so the index stays valid and the next restart starts from
    // the current node.
    QCOMPARE(upgradePaths, QStringList({nodeA, newNode}));
    QCOMPARE(claimedPath(), newNode);
    QVERIFY(hidConnected);

    // Each image starts with its own restart into the loader.
    sim->replugDevice(newNode, nodeC);
    QVERIFY(reopenUsb());
    QCOMPARE(sim->openPath(), nodeC);
}

void TestHidLink::reopenFailsWhileUnitIsAway()
{
    sim->addDevice(nodeA, QStringLiteral("1-1"));
    sim->addDevice(nodeB, QStringLiteral("1-2"));
    upgradePaths = QStringList({nodeA, nodeB});
    upgradePathIndex = 0;
    currentHidPath = nodeA;
    QVERIFY(openHidDevice());

    // nodeB is still attached but must not be taken instead: that would send the firmware to a
    // unit the user did not choose.
    sim->removeDevice(nodeA);
    QVERIFY(!reopenUsb());
    QVERIFY(sim->openPath().isEmpty());
    // The claim goes as well, so a unit that returns later is not locked out.
    QVERIFY(!hasClaim());

    // One past the end of the two paths: the call has to fail without reading the list.
    upgradePathIndex = 2;
    QVERIFY(!reopenUsb());
    QVERIFY(sim->openPath().isEmpty());
}

ZVD_TEST_MAIN(TestHidLink)
#include "tst_hidlink.moc"
