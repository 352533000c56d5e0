#include "datacommunication.h"
#include "deviceimage.h"
#include "hidlink.h"
#include "inputsourcedlg.h"
#include "mainwindow.h"
#include "modelstate.h"
#include "msgbox.h"
#include "mypushbutton.h"
#include "protocoltiming.h"
#include "rangewarning.h"
#include "simulatedunit.h"
#include "skin.h"
#include "testmain.h"
#include "zvdresources.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <memory>

namespace
{
const QString unitPath = QStringLiteral("/dev/hidraw5");
}

class TestMainWindowLink : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void silentFirstAttemptWithoutUnit();
    void connectReadsOutThroughOverlay();
    void editBeforeShutdownReachesUnit();
    void closeButtonShutsDownAfterFade();
    void windowManagerCloseTakesTheSameWay();
    void shutdownWithoutLinkReleasesClaim();

private:
    bool connectAndReadOut();
    // Runs the application's event loop as main() does; its result is the program's exit code.
    static int runEventLoop();

    std::unique_ptr<SimulatedUnit> unit;
    std::unique_ptr<VKR620> window;
    QStringList messages;
    MsgBoxHook previousHook;
    QStringList rangeWarnings;
    RangeWarningHook previousRangeHook;
};

void TestMainWindowLink::initTestCase()
{
    registerResources();
}

void TestMainWindowLink::init()
{
    resetProcessState();
    loadSkin(0);
    {
        std::lock_guard<std::mutex> lock(sendQueueMutex);
        sendQueue.clear();
        progressList.clear();
        commandList.clear();
    }
    protocolTiming.reportTimeoutMs = 400;
    protocolTiming.transactionLimitMs = 400;
    protocolTiming.passPauseMs = 2;
    unit = std::make_unique<SimulatedUnit>();
    unit->addDevice(unitPath, QStringLiteral("1-4"));
    unit->processor().setAnswering(true);
    // A unit holding factory values: every field the panels show is in range.
    unit->processor().setLiveSet(liveGroup);
    unit->processor().setSystemBlock(sysData);
    // Its status report agrees with that system block: sources, master volume and sound-on switch.
    QByteArray status = unit->processor().statusBytes();
    status[0] = char(sysData.mainSource);
    status[1] = char(sysData.auxSource);
    status[8] = char(sysData.masterVolume & 0xff);
    status[9] = char(sysData.masterVolume >> 8);
    status[14] = char(sysData.soundOn);
    unit->processor().setStatusBytes(status);
    setHidBackend(unit.get());
    messages.clear();
    rangeWarnings.clear();
    previousRangeHook = setRangeWarningHook([this](const QString &, const QString &text) { rangeWarnings << text; });
    previousHook = setMsgBoxHook([this](const QString &text, int, int, int) {
        messages << text;
        return 0;
    });
    window = std::make_unique<VKR620>();
    window->show();
}

void TestMainWindowLink::cleanup()
{
    window.reset();
    closeUsb();
    setHidBackend(nullptr);
    unit.reset();
    setMsgBoxHook(previousHook);
    setRangeWarningHook(previousRangeHook);
    QVERIFY2(rangeWarnings.isEmpty(), qPrintable(rangeWarnings.join(QStringLiteral("; "))));
    protocolTiming = ProtocolTiming();
}

bool TestMainWindowLink::connectAndReadOut()
{
    window->SLOT_AutoConnectUSB();
    if (!commEnabled || !window->communication())
        return false;
    QSignalSpy done(window->communication(), &DataCommunication::reDataOver);
    return done.wait(10000) || done.count() == 1;
}

void TestMainWindowLink::silentFirstAttemptWithoutUnit()
{
    unit->removeDevice(unitPath);
    window->SLOT_AutoConnectUSB();
    QVERIFY(!commEnabled);
    QVERIFY(messages.isEmpty());
    // The USB button asks aloud.
    window->SLOT_LinkUSB_Func(true);
    QCOMPARE(messages, QStringList{QStringLiteral("未找到设备！")});
}

// After the handshake the overlay covers the window while the 21 reads come in, then the panels show the unit.
void TestMainWindowLink::connectReadsOutThroughOverlay()
{
    GroupData live = unit->processor().liveSet();
    live.outputs[0].gain = 420;
    unit->processor().setLiveSet(live);

    QVERIFY(connectAndReadOut());
    auto *usbButton = window->findChild<myPushButton *>(QStringLiteral("QBtn_LinkUSB"));
    QVERIFY(usbButton->isCheckedLook());
    QCOMPARE(liveGroup.outputs[0].gain, 420);
    QVERIFY(window->findChild<QLabel *>(QStringLiteral("QLabel_CurEffName"))
                ->text()
                .startsWith(QStringLiteral("当前音效：")));
    QWidget *overlay = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("LoadDisplayDlg"))
            overlay = w;
    }
    QVERIFY(overlay);
    QTRY_VERIFY(overlay->isHidden());
    QVERIFY(messages.isEmpty());
}

// The ruling's shutdown: what is still unsent goes out first, then the thread ends and the link closes.
void TestMainWindowLink::editBeforeShutdownReachesUnit()
{
    QVERIFY(connectAndReadOut());
    QPointer<DataCommunication> thread = window->communication();
    liveGroup.outputs[3].gain = 505;
    liveGroup.outputs[5].delay = 77;
    // The master-volume panel holds the unit's status reports while its edit goes out; so does this edit.
    window->suppressStatusUpdates(800);
    sysData.masterVolume = 12;

    window->shutdownLink();

    QCOMPARE(unit->processor().liveSet().outputs[3].gain, 505);
    QCOMPARE(unit->processor().liveSet().outputs[5].delay, 77);
    QCOMPARE(unit->processor().systemBlock().masterVolume, 12);
    QVERIFY(thread.isNull());
    QVERIFY(unit->openPath().isEmpty());
    QVERIFY(!commEnabled);
    QVERIFY(!hidConnected);
    QVERIFY(!QSettings(settingsOrganisation, QStringLiteral("USB")).contains(QStringLiteral("Path")));
    QVERIFY(messages.isEmpty());
    // Nothing connects any more: the program is on its way out.
    window->SLOT_AutoConnectUSB();
    QVERIFY(!commEnabled);
}

int TestMainWindowLink::runEventLoop()
{
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    giveUp.start(5000);
    return QCoreApplication::exec();
}

void TestMainWindowLink::closeButtonShutsDownAfterFade()
{
    QVERIFY(connectAndReadOut());
    QPointer<DataCommunication> thread = window->communication();
    liveGroup.outputs[1].phase = 1;
    window->findChild<QPushButton *>(QStringLiteral("btnMenu_Close"))->click();
    // A second click changes nothing.
    window->findChild<QPushButton *>(QStringLiteral("btnMenu_Close"))->click();
    QVERIFY(commEnabled);
    QCOMPARE(runEventLoop(), 0);
    QVERIFY(!commEnabled);
    QVERIFY(thread.isNull());
    QCOMPARE(unit->processor().liveSet().outputs[1].phase, 1);
    QVERIFY(unit->openPath().isEmpty());
}

void TestMainWindowLink::windowManagerCloseTakesTheSameWay()
{
    QVERIFY(connectAndReadOut());
    QVERIFY(!window->close());
    QVERIFY(window->isVisible());
    QCOMPARE(runEventLoop(), 0);
    QVERIFY(!commEnabled);
    QVERIFY(unit->openPath().isEmpty());
    QVERIFY(window->close());
}

void TestMainWindowLink::shutdownWithoutLinkReleasesClaim()
{
    QSettings(settingsOrganisation, QStringLiteral("USB")).setValue(QStringLiteral("Path"), unitPath);
    window->shutdownLink();
    QVERIFY(!QSettings(settingsOrganisation, QStringLiteral("USB")).contains(QStringLiteral("Path")));
    QVERIFY(!commEnabled);
}

ZVD_TEST_MAIN(TestMainWindowLink)
#include "tst_mainwindowlink.moc"
