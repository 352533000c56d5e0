#include "firmwarecontainer.h"
#include "firmwarepattern.h"
#include "linkedwindow.h"
#include "testmain.h"
#include "upgradeprocessdlg.h"

#include <QElapsedTimer>
#include <QTimer>

// The progress dialog, recording what the run tells it.
class ProgressRecorder : public UpgradeProcessDlg
{
public:
    QList<int> progress;
    QStringList texts;

    void setHexPersent(int n) override
    {
        progress.append(n);
        UpgradeProcessDlg::setHexPersent(n);
    }
    void setProgressText(const QString &text) override
    {
        texts.append(text);
        UpgradeProcessDlg::setProgressText(text);
    }
};

class TestMainWindowUpgrade : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void success();
    void removalAfterEnterLoader();
    void failures_data();
    void failures();
    void chosenUnitCannotBeOpened();
    void runLongerThanTheSilenceLimitGoesOnWhileItReports();

private:
    // Runs the upgrade with a recording dialog; poll runs every 2 ms in the run's event loops.
    void run(const std::function<void()> &poll = {});

    std::unique_ptr<LinkedWindow> f;
    QPointer<ProgressRecorder> dialog;
    QList<int> progress;
    QStringList texts;
    // Set when the progress dialog had to be closed by the test's fallback instead of by the run.
    bool leftUp = false;
};

void TestMainWindowUpgrade::init()
{
    f = std::make_unique<LinkedWindow>();
    f->addUnit();
    FirmwareContainer container;
    // One MCU image: one enter-loader command, one restart of the unit.
    QCOMPARE(container.read("WMCU" + firmwarePattern(148, 3) + "WPANhead"), FirmwareContainer::Accepted);
    upgradePaths = QStringList{LinkedWindow::unitPath};
    upgradePathIndex = 0;
}

void TestMainWindowUpgrade::cleanup()
{
    f.reset();
    progress.clear();
    texts.clear();
}

void TestMainWindowUpgrade::run(const std::function<void()> &poll)
{
    auto *recorder = new ProgressRecorder;
    dialog = recorder;
    QTimer poller;
    if (poll) {
        QObject::connect(&poller, &QTimer::timeout, poll);
        poller.start(2);
    }
    QObject::connect(recorder, &QDialog::finished, [this, recorder] {
        progress = recorder->progress;
        texts = recorder->texts;
    });
    leftUp = false;
    QTimer::singleShot(30000, recorder, [this, recorder] {
        leftUp = true;
        recorder->reject();
    });
    f->window->showUpgradeProcess(recorder);
    QVERIFY2(!leftUp, "the run left its progress dialog up");
    QVERIFY(!f->window->communication() || QTest::qWaitFor([this] { return !f->window->communication(); }));
}

// Tiny images through the simulated loader: progress to the total, the success notice, no link afterwards;
// a device arriving before the chosen unit is opened starts no normal connection.
void TestMainWindowUpgrade::success()
{
    QTimer::singleShot(protocolTiming.upgradeOpenDelayMs / 4, f->window.get(),
                       [this] { emit f->monitor->deviceArrived(LinkedWindow::unitPath); });
    run();

    QCOMPARE(f->messageTexts(), QStringList{QStringLiteral("固件更新完成！")});
    QCOMPARE(f->messages.first().icon, int(MsgIconUpgradeDone));
    QCOMPARE(f->messages.first().buttons, int(MsgButtonsOk));
    QCOMPARE(f->messages.first().timeoutMs, 0);
    QVERIFY(!progress.isEmpty());
    QCOMPARE(progress.last(), upgradeTotal);
    QVERIFY(texts.contains(QStringLiteral("连接Usb")));
    QVERIFY(!commEnabled && !hidConnected && !upgradeMode && !upgradeLinked);
    QCOMPARE(f->unit->openPath(), QString());
    // One open for the run, one after the loader restart; none by the arrival.
    QCOMPARE(f->unit->openAttempts(), (QStringList{LinkedWindow::unitPath, LinkedWindow::unitPath + "+"}));
}

// The unit leaves the bus after the enter-loader command: only noted, and the run goes on after the restart.
void TestMainWindowUpgrade::removalAfterEnterLoader()
{
    bool removed = false;
    run([&] {
        if (!removed && lastUpgradeCommand == 0x36 && f->unit->openPath().isEmpty()) {
            removed = true;
            emit f->monitor->deviceRemoved(currentHidPath);
            QVERIFY(commEnabled);
            QVERIFY(!hidConnected);
        }
    });

    QVERIFY(removed);
    QCOMPARE(f->messageTexts(), QStringList{QStringLiteral("固件更新完成！")});
    QCOMPARE(progress.last(), upgradeTotal);
}

void TestMainWindowUpgrade::failures_data()
{
    QTest::addColumn<bool>("reopenFails");
    QTest::newRow("the unit does not come back") << true;
    QTest::newRow("the loader stops answering") << false;
}

// A failed run ends with its notice, the progress dialog closed and the upgrade state cleared; the link-lost
// toast never follows, nor anything for a second close.
void TestMainWindowUpgrade::failures()
{
    QFETCH(bool, reopenFails);
    const QString loaderPath = LinkedWindow::unitPath + "+";
    bool struck = false;
    run([&] {
        if (struck)
            return;
        if (reopenFails && f->unit->enumerate().size() == 1 && f->unit->enumerate().first().path == loaderPath) {
            f->unit->removeDevice(loaderPath);
            struck = true;
        }
        // Silent from the loader restart on: the commands after it find no answer.
        if (!reopenFails && lastUpgradeCommand == 0x36) {
            f->unit->processor().setSilent(true);
            struck = true;
        }
    });

    QVERIFY(struck);
    QCOMPARE(f->messageTexts(), QStringList{QStringLiteral("固件更新失败")});
    QCOMPARE(f->messages.first().icon, int(MsgIconUpgradeFailed));
    QCOMPARE(f->messages.first().buttons, int(MsgButtonsOk));
    QVERIFY(progress.isEmpty() || progress.last() != upgradeTotal);
    QVERIFY(!commEnabled && !upgradeMode && !upgradeLinked);
    QVERIFY(!dialog || !dialog->isVisible());
    f->window->SLOT_USB_UnLink();
    QCOMPARE(f->messages.size(), 1);
}

// Taken by another program: the run ends at once with the failure notice instead of a dialog left busy.
void TestMainWindowUpgrade::chosenUnitCannotBeOpened()
{
    f->unit->setHeld(LinkedWindow::unitPath, true);
    run();

    QCOMPARE(f->messageTexts(), QStringList{QStringLiteral("固件更新失败")});
    QVERIFY(progress.isEmpty());
    QVERIFY(!commEnabled && !upgradeMode && !upgradeLinked);
    QVERIFY(!f->window->communication());
}

// Every answer comes late, so the whole run lasts well beyond the silence limit: each report restarts the limit,
// and only a gap longer than it (the loader's restart is the longest) would end the run.
void TestMainWindowUpgrade::runLongerThanTheSilenceLimitGoesOnWhileItReports()
{
    FirmwareContainer container;
    QCOMPARE(container.read("WMCU" + firmwarePattern(48 * 30, 5) + "WPANhead"), FirmwareContainer::Accepted);
    protocolTiming.upgradeSilenceMs = 800;
    f->unit->processor().setReplyDelay(60);
    QElapsedTimer clock;
    clock.start();
    run();

    QCOMPARE(f->messageTexts(), QStringList{QStringLiteral("固件更新完成！")});
    QCOMPARE(progress.last(), upgradeTotal);
    // Otherwise the case proves nothing: the first limit (open delay and silence) has run out within the run.
    QVERIFY(clock.elapsed() > protocolTiming.upgradeOpenDelayMs + protocolTiming.upgradeSilenceMs);
}

ZVD_TEST_MAIN(TestMainWindowUpgrade)
#include "tst_mainwindowupgrade.moc"
