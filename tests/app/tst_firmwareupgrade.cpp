#include "filechooser.h"
#include "firmwarecommand.h"
#include "firmwarepattern.h"
#include "linkedwindow.h"
#include "optionsmenubtn.h"
#include "requestframe.h"
#include "testmain.h"
#include "upgradedlg.h"
#include "upgradeprocessdlg.h"

#include <QFileDialog>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

// The whole upgrade as the user runs it: the options menu's entry, the file through the chooser, Update, the
// unit's pick, the progress window, the notice, and the link afterwards, against the simulated unit's loader.
class TestFirmwareUpgrade : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void layouts_data();
    void layouts();
    void refusedFileKeepsTheLink();
    void unitDoesNotComeBack();
    void unitStopsAnswering();
    void twoUnitsUpgradeThePickedOne();

private:
    struct Drive {
        QString file;
        int unitEntry = -1;              // with several units: the menu entry picked
        bool cancelAfterUpdate = false;  // the dialog is closed after Update has done its part
        std::function<void()> poll = {}; // runs every 2 ms while the dialogs are up
    };
    // Opens the firmware dialog from the options menu and drives it; returns when the menu's slot returns.
    void runFromMenu(const Drive &drive);
    QString writeFile(const QByteArray &bytes);
    // Firmware commands the unit received, in order.
    QList<int> firmwareCommands() const;
    void expectFailedRun();

    std::unique_ptr<LinkedWindow> f;
    std::unique_ptr<QTemporaryDir> dir;
    FileChooser previousChooser;
    QString chooserAnswer;
    // What the progress window showed when it closed; -2 when it never opened.
    int barValue = -2;
    int barMaximum = -2;
    bool firmwareDialogLeft = false;
};

namespace
{
int chunksOf(int bytes, int perChunk)
{
    return (bytes + perChunk - 1) / perChunk;
}

const QString secondUnit = QStringLiteral("/dev/hidraw5");
} // namespace

void TestFirmwareUpgrade::init()
{
    f = std::make_unique<LinkedWindow>();
    f->addUnit();
    dir = std::make_unique<QTemporaryDir>();
    chooserAnswer.clear();
    previousChooser = setFileChooser([this](QFileDialog &) { return chooserAnswer; });
    barValue = barMaximum = -2;
    firmwareDialogLeft = false;
}

void TestFirmwareUpgrade::cleanup()
{
    setFileChooser(previousChooser);
    f.reset();
    dir.reset();
}

QString TestFirmwareUpgrade::writeFile(const QByteArray &bytes)
{
    return writeFirmwareFile(*dir, QStringLiteral("firmware.bin"), bytes);
}

QList<int> TestFirmwareUpgrade::firmwareCommands() const
{
    static const QList<int> loaderCommands = {
        FirmwareCommand::panStart,      FirmwareCommand::panChunk, FirmwareCommand::panCheck,
        FirmwareCommand::enterLoader,   FirmwareCommand::mcuStart, FirmwareCommand::mcuChunk,
        FirmwareCommand::endOfTransfer, FirmwareCommand::erase,    FirmwareCommand::dspChunk};
    QList<int> commands;
    for (const QByteArray &frame : f->unit->processor().receivedFrames()) {
        const RequestFrame request = decodeRequest(frame);
        if (request.wellFormed && request.blockType == 9 && loaderCommands.contains(request.item))
            commands << request.item;
    }
    return commands;
}

void TestFirmwareUpgrade::runFromMenu(const Drive &drive)
{
    chooserAnswer = drive.file;
    bool updated = false;
    QPointer<UpgradeProcessDlg> watched;
    QElapsedTimer clock;
    clock.start();
    QTimer poller;
    connect(&poller, &QTimer::timeout, [&] {
        if (drive.poll)
            drive.poll();
        auto *chooser = LinkedWindow::topLevel<UpgradeDlg>();
        if (!updated && chooser && chooser->isVisible()) {
            updated = true;
            chooser->findChild<QPushButton *>(QStringLiteral("m_bBrowse"))->click();
            auto *update = chooser->findChild<QPushButton *>(QStringLiteral("QButton_Upgrade"));
            update->click();
            if (drive.unitEntry >= 0 && update->menu())
                update->menu()->actions().value(drive.unitEntry)->trigger();
            if (drive.cancelAfterUpdate)
                chooser->findChild<QPushButton *>(QStringLiteral("QButton_Cancle"))->click();
        }
        auto *progress = LinkedWindow::topLevel<UpgradeProcessDlg>();
        if (progress && progress != watched && progress->isVisible()) {
            watched = progress;
            connect(progress, &QDialog::finished, [this, progress] {
                barValue = progress->findChild<QProgressBar *>()->value();
                barMaximum = progress->findChild<QProgressBar *>()->maximum();
            });
        }
        // A run that never ends fails the checks after it instead of hanging the test.
        if (clock.elapsed() > 30000 && QApplication::activeModalWidget())
            QApplication::activeModalWidget()->close();
    });
    poller.start(2);

    QAction *entry = nullptr;
    for (QAction *action : f->window->findChild<OptionsMenuBtn *>()->menu()->actions()) {
        if (action->text() == QStringLiteral("固件更新"))
            entry = action;
    }
    QVERIFY(entry && entry->isEnabled());
    entry->trigger();
    firmwareDialogLeft = true;
    // The progress window closes itself at the last step; the run's end (its notice, the upgrade state
    // cleared) is a later report of the thread, which may still be on its way when the menu's slot returns.
    QVERIFY(QTest::qWaitFor([] { return !upgradeMode && !upgradeLinked; }, 10000));
    poller.stop();
    if (drive.poll)
        drive.poll(); // one last look, after the run has ended
    QVERIFY(updated);
    // An ended run leaves no link; its thread object goes once its last report is taken.
    if (!commEnabled)
        QVERIFY(QTest::qWaitFor([this] { return !f->window->communication(); }, 5000));
}

void TestFirmwareUpgrade::layouts_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("panChunks");
    QTest::addColumn<int>("dspChunks");
    QTest::addColumn<int>("mcuChunks");
    const QByteArray mcu = firmwarePattern(148, 1);
    const QByteArray pan = firmwarePattern(100, 2);
    const QByteArray dsp = firmwarePattern(0x3FFFF - 4, 3);
    QTest::newRow("small, W: MCU and PAN") << "WMCU" + mcu + "WPAN" + pan << chunksOf(96, 48) << 0 << chunksOf(144, 48);
    QTest::newRow("small, W: MCU only") << "WMCU" + mcu << 0 << 0 << chunksOf(144, 48);
    QTest::newRow("small, D: PAN only") << firmwarePattern(20, 4) + "DPAN" + pan << chunksOf(96, 48) << 0 << 0;
    QTest::newRow("large, W: DSP, MCU and PAN")
        << "WDSP" + dsp + firmwarePattern(1, 5) + "WMCU" + firmwarePattern(4, 6) + mcu + "WPAN" + pan
        << chunksOf(96, 48) << chunksOf(dsp.size(), FirmwareCommand::dspChunkBytes) << chunksOf(144, 48);
    QTest::newRow("large, D: MCU and PAN")
        << firmwarePattern(0x40000, 7) + "DMCU" + firmwarePattern(4, 6) + mcu + "DPAN" + pan << chunksOf(96, 48) << 0
        << chunksOf(144, 48);
}

// From a live link: each image reaches the unit in its chunks, the progress window counts to the total and
// closes, the run ends with its notice and no link; the unit, back with its new firmware, connects again.
void TestFirmwareUpgrade::layouts()
{
    QFETCH(QByteArray, file);
    QFETCH(int, panChunks);
    QFETCH(int, dspChunks);
    QFETCH(int, mcuChunks);
    QVERIFY(f->connectAndReadOut());
    const QString path = writeFile(file);

    runFromMenu({path});

    QCOMPARE(f->messageTexts(), QStringList{QStringLiteral("固件更新完成！")});
    QCOMPARE(hexFileName, path);
    QVERIFY(upgradeTotal > 0);
    QCOMPARE(barMaximum, upgradeTotal);
    QCOMPARE(barValue, upgradeTotal);
    const QList<int> commands = firmwareCommands();
    QCOMPARE(int(commands.count(FirmwareCommand::panChunk)), panChunks);
    QCOMPARE(int(commands.count(FirmwareCommand::dspChunk)), dspChunks);
    QCOMPARE(int(commands.count(FirmwareCommand::mcuChunk)), mcuChunks);
    QCOMPARE(commands.last(), FirmwareCommand::endOfTransfer);
    QVERIFY(!commEnabled && !hidConnected && !upgradeMode && !upgradeLinked);
    QVERIFY(f->unit->openPath().isEmpty());
    QVERIFY(!LinkedWindow::topLevel<UpgradeDlg>() || !LinkedWindow::topLevel<UpgradeDlg>()->isVisible());

    f->unit->processor().setLoaderMode(false);
    emit f->monitor->deviceArrived(f->unit->enumerate().first().path);
    QVERIFY(QTest::qWaitFor([this] { return f->effectName().startsWith(QStringLiteral("当前音效：")); }, 5000));
    QVERIFY(commEnabled && !upgradeMode);
}

// A file the reader refuses is reported while the link is still up, and nothing of the upgrade starts.
void TestFirmwareUpgrade::refusedFileKeepsTheLink()
{
    QVERIFY(f->connectAndReadOut());
    const int framesBefore = f->unit->processor().receivedCount();

    runFromMenu({writeFile("WMCU12345"), -1, true});

    QCOMPARE(f->messageTexts(), QStringList{QStringLiteral("固件文件错误!")});
    QCOMPARE(f->messages.first().icon, int(MsgIconError));
    QCOMPARE(barValue, -2);
    QVERIFY(commEnabled && hidConnected && !upgradeLinked && !upgradeMode);
    QVERIFY(f->window->communication());
    QCOMPARE(f->unit->openPath(), LinkedWindow::unitPath);
    QVERIFY(firmwareCommands().isEmpty());
    QVERIFY(QTest::qWaitFor([&] { return f->unit->processor().receivedCount() > framesBefore; }, 2000));
}

// Every failed run ends the same way: its notice and no other, the progress window and the firmware dialog
// gone, the upgrade state cleared, no link.
void TestFirmwareUpgrade::expectFailedRun()
{
    QCOMPARE(f->messageTexts(), QStringList{QStringLiteral("固件更新失败")});
    QCOMPARE(f->messages.first().icon, int(MsgIconUpgradeFailed));
    QVERIFY(barValue != -2);
    QVERIFY(barValue != upgradeTotal);
    QVERIFY(!LinkedWindow::topLevel<UpgradeProcessDlg>() || !LinkedWindow::topLevel<UpgradeProcessDlg>()->isVisible());
    QVERIFY(firmwareDialogLeft);
    QVERIFY(!commEnabled && !upgradeMode && !upgradeLinked);
}

void TestFirmwareUpgrade::unitDoesNotComeBack()
{
    const QString loaderPath = LinkedWindow::unitPath + "+";
    bool removed = false;
    runFromMenu({writeFile("WMCU" + firmwarePattern(148, 1) + "WPAN" + firmwarePattern(100, 2)), -1, false, [&] {
                     const QList<HidDeviceInfo> devices = f->unit->enumerate();
                     if (!removed && devices.size() == 1 && devices.first().path == loaderPath) {
                         f->unit->removeDevice(loaderPath);
                         removed = true;
                     }
                 }});

    QVERIFY(removed);
    expectFailedRun();
}

// Back from its loader restart, the unit takes the next command and never returns from the write: no reply,
// so no time-out of the transfer's own. Only the watchdog ends the run.
void TestFirmwareUpgrade::unitStopsAnswering()
{
    protocolTiming.upgradeSilenceMs = 1000;
    bool held = false;
    runFromMenu({writeFile("WMCU" + firmwarePattern(480, 1)), -1, false, [&] {
                     if (!held && lastUpgradeCommand == FirmwareCommand::enterLoader && f->unit->openPath().isEmpty()) {
                         f->unit->setWriteDelay(-1);
                         held = true;
                     }
                     if (held && !f->messages.isEmpty())
                         f->unit->releaseWrites();
                 }});

    QVERIFY(held);
    expectFailedRun();
    QVERIFY(!f->unit->closedUnderWrite());
}

// The unit picked from the menu is the one opened, found again after its loader restart, and upgraded to the
// end; the other is never touched.
void TestFirmwareUpgrade::twoUnitsUpgradeThePickedOne()
{
    f->unit->addDevice(secondUnit, QStringLiteral("2-4"));

    runFromMenu({writeFile("WMCU" + firmwarePattern(148, 1) + "WPAN" + firmwarePattern(100, 2)), 1});

    QCOMPARE(f->messageTexts(), QStringList{QStringLiteral("固件更新完成！")});
    QCOMPARE(upgradePathIndex, 1);
    QCOMPARE(barValue, upgradeTotal);
    const QStringList opened = f->unit->openAttempts();
    QVERIFY(!opened.isEmpty());
    for (const QString &path : opened)
        QVERIFY2(path.startsWith(secondUnit), qPrintable(path));
    QVERIFY(opened.last().endsWith('+'));
}

ZVD_TEST_MAIN(TestFirmwareUpgrade)
#include "tst_firmwareupgrade.moc"
