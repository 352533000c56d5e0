#include "audiomix.h"
#include "filechooser.h"
#include "linkedwindow.h"
#include "loaddisplaydlg.h"
#include "modalanswerer.h"
#include "mypushbutton.h"
#include "numlabel.h"
#include "numspin.h"
#include "pixmapslider.h"
#include "presetfilebtn.h"
#include "testmain.h"
#include "textfields.h"

#include <QFileDialog>
#include <QMenu>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <cstring>

namespace
{
enum Trigger { StartUp, UsbButton, Arrival };

void setName(uint8_t (&field)[16], const char *text)
{
    std::memset(field, 0, sizeof field);
    std::memcpy(field, text, std::strlen(text));
}

// What shows the link: the USB button's look, and the file menu's whole-unit entries (load, save), which only a
// linked unit can serve.
void checkLinkShown(const VKR620 &window, bool linked)
{
    QCOMPARE(window.findChild<myPushButton *>(QStringLiteral("QBtn_LinkUSB"))->isCheckedLook(), linked);
    const QList<QAction *> actions = window.findChild<PresetFileBtn *>()->findChild<QMenu *>()->actions();
    QCOMPARE(actions.at(2)->isEnabled(), linked);
    QCOMPARE(actions.at(3)->isEnabled(), linked);
}

// Where a window stands each time it is shown, and where the main window stands then.
class ShownPlaces : public QObject
{
public:
    ShownPlaces(QWidget *watched, const QWidget *mainWindow) : watched(watched), mainWindow(mainWindow)
    {
        watched->installEventFilter(this);
    }
    QList<QPair<QRect, QRect>> places; // the window's, the main window's

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (object == watched && event->type() == QEvent::Show)
            places.append({watched->geometry(), mainWindow->geometry()});
        return false;
    }

private:
    QWidget *watched;
    const QWidget *mainWindow;
};
} // namespace

class TestMainWindowConnection : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void connectAttempts_data();
    void connectAttempts();
    void arrivalReadsOutThroughOverlay();
    void overlayCoversTheWindowWhereItIsNow();
    void usbButtonBothWays();
    void linkLostClosesOnce();
    void linkLostDuringTheStoredPresetReads();
    void overlayAskedForAfterTheLinkClosed_data();
    void overlayAskedForAfterTheLinkClosed();
    void linkLossDropsPendingJobs();
    void linkLostDuringReadOutHidesOverlay_data();
    void linkLostDuringReadOutHidesOverlay();
    void removal_data();
    void removal();
    void statusReport_data();
    void statusReport();
    void statusReportReachesTheScreen_data();
    void statusReportReachesTheScreen();
    void readOutReachesAnOpenMixingDialog();
    void effectName_data();
    void effectName();

private:
    std::unique_ptr<LinkedWindow> f;
};

void TestMainWindowConnection::init()
{
    f = std::make_unique<LinkedWindow>();
}

void TestMainWindowConnection::cleanup()
{
    upgradeLinked = false;
    f.reset();
}

void TestMainWindowConnection::connectAttempts_data()
{
    QTest::addColumn<int>("trigger");
    QTest::addColumn<bool>("unitPresent");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("notFoundToast");
    QTest::addColumn<bool>("upgradePending");

    QTest::newRow("start-up, no unit: silent") << int(StartUp) << false << false << false << false;
    QTest::newRow("USB button, no unit") << int(UsbButton) << false << false << true << false;
    QTest::newRow("another device arrives") << int(Arrival) << false << false << true << false;
    QTest::newRow("start-up with the unit") << int(StartUp) << true << true << false << false;
    QTest::newRow("USB button with the unit") << int(UsbButton) << true << true << false << false;
    QTest::newRow("the unit arrives") << int(Arrival) << true << true << false << false;
    // The firmware dialog has closed the link and the run is about to open the unit itself: a normal
    // connection taken meanwhile (the start-up attempt fires one second after launch) would end the run.
    QTest::newRow("start-up during an upgrade") << int(StartUp) << true << false << false << true;
    QTest::newRow("USB button during an upgrade") << int(UsbButton) << true << false << false << true;
    QTest::newRow("the unit arrives during an upgrade") << int(Arrival) << true << false << false << true;
}

void TestMainWindowConnection::connectAttempts()
{
    QFETCH(int, trigger);
    QFETCH(bool, unitPresent);
    QFETCH(bool, connected);
    QFETCH(bool, notFoundToast);
    QFETCH(bool, upgradePending);
    upgradeLinked = upgradePending;
    // Another HID device is always on the bus; it is never taken for the unit.
    f->unit->addDevice(QStringLiteral("/dev/hidraw0"), QStringLiteral("1-4"), 0x046d, 0xc52b);
    if (unitPresent)
        f->addUnit();

    switch (trigger) {
    case StartUp:
        f->window->SLOT_AutoConnectUSB();
        break;
    case UsbButton:
        f->window->SLOT_LinkUSB_Func(true);
        break;
    default:
        emit f->monitor->deviceArrived(unitPresent ? LinkedWindow::unitPath : QStringLiteral("/dev/hidraw0"));
        break;
    }

    QCOMPARE(bool(commEnabled), connected);
    QCOMPARE(f->unit->openPath(), connected ? LinkedWindow::unitPath : QString());
    if (notFoundToast) {
        QCOMPARE(f->messages.size(), 1);
        QCOMPARE(f->messages.first().text, QStringLiteral("未找到设备！"));
        QCOMPARE(f->messages.first().icon, int(MsgIconNotice));
        QCOMPARE(f->messages.first().buttons, int(MsgButtonsToast));
        QCOMPARE(f->messages.first().timeoutMs, 2000);
    } else {
        QVERIFY(f->messages.isEmpty());
    }
    QCOMPARE(f->unit->openAttempts().size(), connected ? 1 : 0);

    // Every further attempt while connected is ignored: no second open, no notice.
    if (connected) {
        const int attempts = f->unit->openAttempts().size();
        f->window->SLOT_LinkUSB_Func(true);
        emit f->monitor->deviceArrived(QStringLiteral("/dev/hidraw0"));
        QCOMPARE(f->unit->openAttempts().size(), attempts);
        QVERIFY(f->messages.isEmpty());
    }
}

void TestMainWindowConnection::arrivalReadsOutThroughOverlay()
{
    f->addUnit();
    SimulatedProcessor &unit = f->unit->processor();
    GroupData live = unit.liveSet();
    setName(live.name, "Hall");
    unit.setLiveSet(live);
    SysData system = unit.systemBlock();
    system.currentPreset = 0;
    unit.setSystemBlock(system);
    auto *overlay = LinkedWindow::topLevel<LoadDisplayDlg>();
    QVERIFY(overlay);
    bool overlayShown = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] { overlayShown = overlayShown || overlay->isVisible(); });
    watch.start(5);

    emit f->monitor->deviceArrived(LinkedWindow::unitPath);
    QTRY_COMPARE_WITH_TIMEOUT(f->effectName(), QStringLiteral("当前音效：Hall"), 5000);

    QVERIFY(overlayShown);
    QCOMPARE(overlay->maxRange(), 21);
    QTRY_VERIFY(!overlay->isVisible());
    const GroupData unitLive = unit.liveSet();
    QCOMPARE(std::memcmp(&liveGroup, &unitLive, sizeof(GroupData)), 0);
    QVERIFY(f->messages.isEmpty());
}

// The user moved and resized the window between two read-outs: the second veil lies over the window as it is now,
// all of it.
void TestMainWindowConnection::overlayCoversTheWindowWhereItIsNow()
{
    f->addUnit();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QTRY_COMPARE(f->window->pos(), QPoint(area.width() / 2 - 1280 / 2, area.height() / 2 - 730 / 2));
    auto *overlay = LinkedWindow::topLevel<LoadDisplayDlg>();
    ShownPlaces shown(overlay, f->window.get());
    QVERIFY(f->connectAndReadOut());
    f->window->SLOT_LinkUSB_Func(false);
    f->window->setGeometry(120, 90, 1400, 780);
    QVERIFY(f->connectAndReadOut());

    QVERIFY(shown.places.size() >= 2);
    for (const auto &place : qAsConst(shown.places))
        QCOMPARE(place.first, place.second);
    QCOMPARE(shown.places.last().second, QRect(120, 90, 1400, 780));
    QImage veiled(overlay->size(), QImage::Format_ARGB32);
    veiled.fill(Qt::white);
    overlay->render(&veiled, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    const QColor farCorner = veiled.pixelColor(1395, 775);
    QVERIFY2(qAbs(farCorner.red() - 178) <= 3, qPrintable(farCorner.name()));
}

void TestMainWindowConnection::usbButtonBothWays()
{
    f->addUnit();
    // Off while unconnected: nothing to close, nothing said.
    f->window->SLOT_LinkUSB_Func(false);
    QVERIFY(f->messages.isEmpty());

    QVERIFY(f->connectAndReadOut());
    checkLinkShown(*f->window, true);
    f->window->SLOT_LinkUSB_Func(false);
    QVERIFY(!commEnabled);
    checkLinkShown(*f->window, false);
    QVERIFY(!hidConnected);
    QCOMPARE(f->unit->openPath(), QString());
    QCOMPARE(f->effectName(), QString());
    QCOMPARE(f->messageTexts(), QStringList{QStringLiteral("USB连接已断开！")});
    QCOMPARE(f->messages.first().icon, int(MsgIconLinkLost));
    QCOMPARE(f->messages.first().timeoutMs, 2200);
    // The same unit is tried first next time.
    QCOMPARE(currentHidPath, LinkedWindow::unitPath);

    f->window->SLOT_LinkUSB_Func(false);
    QCOMPARE(f->messages.size(), 1);
    QVERIFY(f->connectAndReadOut());
}

// The thread's USB_Closed closes once; a second one, even arriving while the notice is up, finds nothing.
void TestMainWindowConnection::linkLostClosesOnce()
{
    f->addUnit();
    QVERIFY(f->connectAndReadOut());
    f->onMessage = [this](const QString &) {
        f->window->SLOT_USB_UnLink();
        return 0;
    };
    f->unit->setWriteFailure(true);
    QTRY_VERIFY_WITH_TIMEOUT(!commEnabled, 5000);
    // The thread object goes once its last note is taken: every USB_Closed it sent has come by then.
    QTRY_VERIFY(!f->window->communication());

    QCOMPARE(f->messageTexts(), QStringList{QStringLiteral("USB连接已断开！")});
    QVERIFY(!hidConnected);
    QCOMPARE(f->effectName(), QString());
    checkLinkShown(*f->window, false);
    QCOMPARE(currentHidPath, LinkedWindow::unitPath);
    f->window->SLOT_USB_UnLink();
    QCOMPARE(f->messages.size(), 1);
}

// The cable goes while the stored presets are read for a whole-unit save. Everything of the link is closed
// before the first notice runs its loop, the overlay included, and the user learns that the save failed.
void TestMainWindowConnection::linkLostDuringTheStoredPresetReads()
{
    f->addUnit();
    QVERIFY(f->connectAndReadOut());
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("unit.jsah"));
    setFileChooser([path](QFileDialog &) { return path; });
    auto *overlay = LinkedWindow::topLevel<LoadDisplayDlg>();
    QStringList stateAtNotices;
    f->onMessage = [&stateAtNotices, overlay](const QString &) {
        stateAtNotices << QStringLiteral("linked %1, overlay %2").arg(int(commEnabled)).arg(int(overlay->isVisible()));
        return 0;
    };
    // Slow replies, so the cable goes while the reads run under the overlay.
    f->unit->processor().setReplyDelay(20);
    ModalAnswerer answerer;
    answerer.answer([this](QWidget *) {
        f->unit->removeDevice(LinkedWindow::unitPath);
        emit f->monitor->deviceRemoved(LinkedWindow::unitPath);
    });
    f->window->findChild<PresetFileBtn *>()->OnSaveAllPreset();
    QTRY_VERIFY_WITH_TIMEOUT(!commEnabled, 5000);
    setFileChooser(nullptr);

    QCOMPARE(f->messageTexts(), (QStringList{QStringLiteral("保存整机场景错误！"), QStringLiteral("USB连接已断开！")}));
    const QString closed = QStringLiteral("linked 0, overlay 0");
    QCOMPARE(stateAtNotices, (QStringList{closed, closed}));
    QVERIFY(f->window->findChild<PresetFileBtn *>()->pendingAllPresetFile().isEmpty());
    QVERIFY(!QFile::exists(path));
}

void TestMainWindowConnection::overlayAskedForAfterTheLinkClosed_data()
{
    QTest::addColumn<bool>("fileSent");
    QTest::newRow("after a preset recall") << false;
    QTest::newRow("after a file was sent") << true;
}

// The thread asked for the overlay just before the cable went; the request arrives after the close and finds
// no link: no modal overlay is left up with nothing to end it.
void TestMainWindowConnection::overlayAskedForAfterTheLinkClosed()
{
    QFETCH(bool, fileSent);
    f->addUnit();
    QVERIFY(f->connectAndReadOut());
    auto *overlay = LinkedWindow::topLevel<LoadDisplayDlg>();
    bool overlayShown = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&overlayShown, overlay] {
        if (!overlay->isVisible())
            return;
        overlayShown = true;
        overlay->hide(); // ends the modal run the test would otherwise wait in for ever
    });
    watch.start(5);

    DataCommunication *thread = f->window->communication();
    if (fileSent)
        emit thread->sendDownPresetFile(true);
    else
        emit thread->showProcessBar();
    f->unit->removeDevice(LinkedWindow::unitPath);
    emit f->monitor->deviceRemoved(LinkedWindow::unitPath);
    QVERIFY(!commEnabled);
    QCoreApplication::sendPostedEvents(f->window.get(), QEvent::MetaCall);
    QVERIFY(!overlayShown);
}

// A job raised just before the cable went belongs to that connection: the next unit gets none of it.
void TestMainWindowConnection::linkLossDropsPendingJobs()
{
    f->addUnit();
    QVERIFY(f->connectAndReadOut());
    bulkRequest = sendWholeFileRequest = sendOutputsRequest = true;
    recallPresetRequest = savePresetRequest = readAllPresetsRequest = true;
    f->unit->removeDevice(LinkedWindow::unitPath);
    emit f->monitor->deviceRemoved(LinkedWindow::unitPath);
    QVERIFY(!commEnabled);
    QVERIFY(!bulkRequest && !sendWholeFileRequest && !sendOutputsRequest);
    QVERIFY(!recallPresetRequest && !savePresetRequest && !readAllPresetsRequest);
    QVERIFY(!f->window->hasUnsentEdits());
}

void TestMainWindowConnection::linkLostDuringReadOutHidesOverlay_data()
{
    QTest::addColumn<bool>("unplugged"); // else the unit falls silent
    QTest::newRow("unit unplugged") << true;
    QTest::newRow("unit falls silent") << false;
}

// The loading overlay runs modally over the window; a link lost before the read-out ends must take it away at
// once, or the window stays veiled and blocked with nothing left to report progress.
void TestMainWindowConnection::linkLostDuringReadOutHidesOverlay()
{
    QFETCH(bool, unplugged);
    f->addUnit();
    auto *overlay = LinkedWindow::topLevel<LoadDisplayDlg>();
    QVERIFY(overlay);
    bool struck = false;
    bool leftUp = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!struck && overlay->isVisible()) {
            struck = true;
            if (unplugged) {
                f->unit->removeDevice(LinkedWindow::unitPath);
                emit f->monitor->deviceRemoved(LinkedWindow::unitPath);
            } else {
                f->unit->processor().setSilent(true);
            }
        } else if (struck && !commEnabled && overlay->isVisible()) {
            // Ends the overlay's own loop, which nothing else would end.
            leftUp = true;
            overlay->hide();
        }
    });
    watch.start(2);

    f->window->SLOT_LinkUSB_Func(true);
    QTRY_VERIFY_WITH_TIMEOUT(struck && !commEnabled, 5000);
    // The thread object goes once its last note is taken; the reports of the notes before are then on their way
    // to the overlay, and are delivered here.
    QTRY_VERIFY(!f->window->communication());
    QCoreApplication::sendPostedEvents();

    QVERIFY2(!leftUp, "the overlay stayed up after the link was lost");
    QVERIFY(!overlay->isVisible());
    // A report the lost link had sent before it went: nothing of that sequence shows any more.
    overlay->setPersent(1);
    QVERIFY(!overlay->isVisible());
    QCOMPARE(f->effectName(), QString());
    QCOMPARE(f->messageTexts(), QStringList{QStringLiteral("USB连接已断开！")});
}

void TestMainWindowConnection::removal_data()
{
    QTest::addColumn<QString>("removedPath");
    QTest::addColumn<int>("lastCommand");
    QTest::addColumn<bool>("upgrading");
    QTest::addColumn<QString>("outcome"); // closed, failed, noted, kept

    const QString same = LinkedWindow::unitPath;
    const QString other = QStringLiteral("/dev/hidraw7");
    const QString upper = LinkedWindow::unitPath.toUpper();
    for (int command : {0, 0x36, 0xFF}) {
        const QString hex = QString::number(command, 16);
        QTest::addRow("same path, command %s, normal", qPrintable(hex)) << same << command << false << "closed";
        QTest::addRow("other path, command %s, normal", qPrintable(hex)) << other << command << false << "kept";
        QTest::addRow("other path, command %s, upgrade", qPrintable(hex)) << other << command << true << "kept";
        QTest::addRow("case differs, command %s", qPrintable(hex)) << upper << command << false << "kept";
    }
    QTest::newRow("same path, command 0, upgrade") << same << 0 << true << "failed";
    QTest::newRow("same path, chunk command, upgrade") << same << 0x32 << true << "failed";
    QTest::newRow("same path, enter-loader, upgrade") << same << 0x36 << true << "noted";
    QTest::newRow("same path, connect burst, upgrade") << same << 0xFF << true << "kept";
}

// A command left over from an earlier upgrade changes nothing in a normal session.
void TestMainWindowConnection::removal()
{
    QFETCH(QString, removedPath);
    QFETCH(int, lastCommand);
    QFETCH(bool, upgrading);
    QFETCH(QString, outcome);
    f->addUnit();
    currentHidPath = LinkedWindow::unitPath;
    QVERIFY(openHidDevice());
    commEnabled = true;
    upgradeMode = upgrading;
    upgradeLinked = upgrading;
    lastUpgradeCommand = lastCommand;

    emit f->monitor->deviceRemoved(removedPath);

    const bool closed = outcome == "closed" || outcome == "failed";
    QCOMPARE(bool(commEnabled), !closed);
    QCOMPARE(bool(hidConnected), outcome == "kept");
    QCOMPARE(currentHidPath, closed ? QString() : LinkedWindow::unitPath);
    QCOMPARE(bool(upgradeMode), upgrading && !closed);
    QCOMPARE(upgradeLinked, upgrading && !closed);
    QStringList expected;
    if (outcome == "closed")
        expected << QStringLiteral("USB连接已断开！");
    if (outcome == "failed")
        expected << QStringLiteral("固件更新失败");
    QCOMPARE(f->messageTexts(), expected);
    if (outcome == "failed") {
        QCOMPARE(f->messages.first().icon, int(MsgIconUpgradeFailed));
        QCOMPARE(f->messages.first().buttons, int(MsgButtonsOk));
    }
}

void TestMainWindowConnection::statusReport_data()
{
    QTest::addColumn<bool>("hold");
    QTest::addColumn<QList<int>>("lamp");     // bytes 0, 1, 8, 9, 14 of the reply
    QTest::addColumn<QList<int>>("expected"); // main, aux, volume, sound in both blocks; -1: untouched

    // The image holds main 1, aux 2, volume 40, sound 1.
    QTest::newRow("all equal") << false << QList<int>{1, 2, 40, 0, 1} << QList<int>{-1, -1, -1, -1};
    QTest::newRow("main source") << false << QList<int>{3, 2, 40, 0, 1} << QList<int>{3, -1, -1, -1};
    QTest::newRow("aux source") << false << QList<int>{1, 5, 40, 0, 1} << QList<int>{-1, 5, -1, -1};
    QTest::newRow("volume, same sound switch") << false << QList<int>{1, 2, 0x23, 0, 1} << QList<int>{-1, -1, 35, 1};
    QTest::newRow("volume high byte") << false << QList<int>{1, 2, 0x10, 0x02, 1} << QList<int>{-1, -1, 0x210, 1};
    QTest::newRow("sound switch only") << false << QList<int>{1, 2, 40, 0, 0} << QList<int>{-1, -1, 40, 0};
    QTest::newRow("low byte of a wide entry") << false << QList<int>{0x104, 2, 40, 0, 1} << QList<int>{4, -1, -1, -1};
    QTest::newRow("everything, on hold") << true << QList<int>{3, 5, 0x23, 0, 0} << QList<int>{-1, -1, -1, -1};
}

// Applied values land in both blocks; untouched fields keep even a pending edit (sent block differs).
void TestMainWindowConnection::statusReport()
{
    QFETCH(bool, hold);
    QFETCH(QList<int>, lamp);
    QFETCH(QList<int>, expected);
    sysData.mainSource = 1;
    sysData.auxSource = 2;
    sysData.masterVolume = 40;
    sysData.soundOn = 1;
    sentSysData = sysData;
    sentSysData.mainSource = 9;
    sentSysData.auxSource = 9;
    sentSysData.masterVolume = 99;
    sentSysData.soundOn = 9;
    const SysData sentBefore = sentSysData;
    statusHold = hold;
    lampData[0] = lamp[0];
    lampData[1] = lamp[1];
    lampData[8] = lamp[2];
    lampData[9] = lamp[3];
    lampData[14] = lamp[4];

    f->window->SLOT_ReLampDataOver();

    const int live[4] = {1, 2, 40, 1};
    const int before[4] = {sentBefore.mainSource, sentBefore.auxSource, sentBefore.masterVolume, sentBefore.soundOn};
    const int now[4] = {sysData.mainSource, sysData.auxSource, sysData.masterVolume, sysData.soundOn};
    const int sent[4] = {sentSysData.mainSource, sentSysData.auxSource, sentSysData.masterVolume, sentSysData.soundOn};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(now[i], expected[i] < 0 ? live[i] : expected[i]);
        QCOMPARE(sent[i], expected[i] < 0 ? before[i] : expected[i]);
    }
}

void TestMainWindowConnection::statusReportReachesTheScreen_data()
{
    QTest::addColumn<bool>("hold");
    QTest::addColumn<QList<int>>("lamp"); // bytes 0, 1, 8, 9, 14 of the reply
    QTest::addColumn<int>("volume");
    QTest::addColumn<bool>("soundOn");
    QTest::addColumn<QString>("mainSource");
    QTest::addColumn<QString>("mixedSource");
    // Of the open mixing dialog's Bluetooth caption, the mixed source (empty: not looked at).
    QTest::addColumn<QString>("mixedColour");

    // The screen shows main high level, Bluetooth mixed in, volume 20, sound on.
    const QString blue = QStringLiteral("color:#3aa3f5");
    QTest::newRow("master volume turned at the unit") << false << QList<int>{1, 2, 30, 0, 1} << 30 << true << "高电平"
                                                      << "蓝牙" << blue;
    QTest::newRow("sound switched off at the unit") << false << QList<int>{1, 2, 20, 0, 0} << 20 << false << "高电平"
                                                    << "蓝牙" << blue;
    QTest::newRow("main source switched to the mixed one")
        << false << QList<int>{2, 2, 20, 0, 1} << 20 << true << "蓝牙"
        << "蓝牙"
        << "color:#f00";
    QTest::newRow("mixed source switched off at the unit")
        << false << QList<int>{1, 255, 20, 0, 1} << 20 << true << "高电平"
        << "关闭" << QString();
    QTest::newRow("everything changed during a hold") << true << QList<int>{2, 255, 30, 0, 0} << 20 << true << "高电平"
                                                      << "蓝牙" << blue;
}

// What the unit reports is shown at once: the master-volume panel, the main source, and an open mixing dialog,
// which marks the mixed source red when it has become the main source.
void TestMainWindowConnection::statusReportReachesTheScreen()
{
    QFETCH(bool, hold);
    QFETCH(QList<int>, lamp);
    QFETCH(int, volume);
    QFETCH(bool, soundOn);
    QFETCH(QString, mainSource);
    QFETCH(QString, mixedSource);
    QFETCH(QString, mixedColour);
    sysData.mainSource = 1;
    sysData.auxSource = 2;
    sysData.masterVolume = 20;
    sysData.soundOn = 1;
    sentSysData = sysData;
    f->window->refreshAll(false);
    f->window->SLOT_OpenMixerDlg();
    auto *mixer = LinkedWindow::topLevel<AudioMix>();
    QVERIFY(mixer && mixer->isVisible());
    statusHold = hold;
    const int bytes[5] = {0, 1, 8, 9, 14};
    for (int i = 0; i < 5; ++i)
        lampData[bytes[i]] = lamp[i];

    f->window->SLOT_ReLampDataOver();

    QCOMPARE(f->window->findChild<PixmapSlider *>(QStringLiteral("QSlider_Gain"))->value(), volume);
    QCOMPARE(f->window->findChild<NumSpin *>(QStringLiteral("QSP_Gain"))->value(), volume);
    QCOMPARE(f->window->findChild<myPushButton *>(QStringLiteral("QButton_GainMute"))->isCheckedLook(), soundOn);
    QCOMPARE(f->window->findChild<QPushButton *>(QStringLiteral("QBtn_InputSource"))->text(), mainSource);
    QCOMPARE(f->window->findChild<QPushButton *>(QStringLiteral("QBtn_MixerSource"))->text(), mixedSource);
    if (!mixedColour.isEmpty())
        QCOMPARE(mixer->findChild<NumLabel *>(QStringLiteral("AudioMix_ble_text"))->styleSheet(), mixedColour);
}

// A read-out or a preset recall ends in a full refresh: the source panel and an open mixing dialog show the
// mixed source it brought.
void TestMainWindowConnection::readOutReachesAnOpenMixingDialog()
{
    sysData.auxSource = 2;
    f->window->refreshAll(false);
    f->window->SLOT_OpenMixerDlg();
    auto *mixer = LinkedWindow::topLevel<AudioMix>();
    QVERIFY(mixer && mixer->findChild<QRadioButton *>(QStringLiteral("QRadio_BLE"))->isChecked());

    sysData.auxSource = 3;
    f->window->SLOT_ReDataOver();

    QVERIFY(mixer->findChild<QRadioButton *>(QStringLiteral("QRadio_AUX"))->isChecked());
    QCOMPARE(mixer->chosenCode(), 3);
    QCOMPARE(f->window->findChild<QPushButton *>(QStringLiteral("QBtn_MixerSource"))->text(), QStringLiteral("低电平"));
}

void TestMainWindowConnection::effectName_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<QString>("presetName"); // of stored preset 3
    QTest::addColumn<QString>("liveName");
    QTest::addColumn<QString>("shown");

    QTest::newRow("stored preset") << 3 << "Rock"
                                   << "Hall"
                                   << "Rock";
    QTest::newRow("stored preset named Custom") << 3 << "Custom"
                                                << "Hall"
                                                << "自定义";
    QTest::newRow("edited set") << 0 << "Rock"
                                << "Hall"
                                << "Hall";
    QTest::newRow("edited set without a name") << 0 << "Rock"
                                               << ""
                                               << "自定义";
    QTest::newRow("preset without a name") << 6 << "Rock"
                                           << "Hall"
                                           << "自定义";
    QTest::newRow("byte 7: the live set") << 7 << "Rock"
                                          << "Hall"
                                          << "Hall";
    QTest::newRow("byte 255: the live set") << 255 << "Rock"
                                            << "Custom"
                                            << "自定义";
}

void TestMainWindowConnection::effectName()
{
    QFETCH(int, preset);
    QFETCH(QString, presetName);
    QFETCH(QString, liveName);
    QFETCH(QString, shown);
    sysData.currentPreset = uint8_t(preset);
    for (int p = 1; p <= 6; ++p)
        setName(userPreset(p)->name, "");
    setName(userPreset(3)->name, qPrintable(presetName));
    setName(liveGroup.name, qPrintable(liveName));

    f->window->SLOT_Show_CurEffName();
    QCOMPARE(f->effectName(), QStringLiteral("当前音效：") + shown);
}

ZVD_TEST_MAIN(TestMainWindowConnection)
#include "tst_mainwindowconnection.moc"
