#include "linkedwindow.h"
#include "mypushbutton.h"
#include "numspin.h"
#include "outeqcontrols.h"
#include "testmain.h"

#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTimer>

class TestMainWindowLink : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void silentFirstAttemptWithoutUnit();
    void connectReadsOutThroughOverlay();
    void editBeforeShutdownReachesUnit();
    void closeButtonShutsDownAfterFade();
    void windowManagerCloseTakesTheSameWay();
    void textTypedBeforeClosingReachesUnit_data();
    void textTypedBeforeClosingReachesUnit();
    void shutdownWithoutLinkReleasesClaim();

private:
    bool connectAndReadOut();
    // Runs the application's event loop as main() does; its result is the program's exit code.
    static int runEventLoop();

    std::unique_ptr<LinkedWindow> f;
};

// A unit holding factory values, so every field the panels show is in range.
void TestMainWindowLink::init()
{
    f = std::make_unique<LinkedWindow>();
    protocolTiming.passPauseMs = 2; // the read-out's reads are paced by it
    f->addUnit();
    // Its status report agrees with its system block: sources, master volume and sound-on switch.
    f->reportStatus(sysData.masterVolume, sysData.soundOn);
    f->window->show();
}

void TestMainWindowLink::cleanup()
{
    // The window's own shutdown may still warn.
    f->window.reset();
    const QStringList rangeWarnings = f->rangeWarnings;
    f.reset();
    QVERIFY2(rangeWarnings.isEmpty(), qPrintable(rangeWarnings.join(QStringLiteral("; "))));
}

bool TestMainWindowLink::connectAndReadOut()
{
    f->window->SLOT_AutoConnectUSB();
    if (!commEnabled || !f->window->communication())
        return false;
    QSignalSpy done(f->window->communication(), &DataCommunication::reDataOver);
    return done.wait(10000) || done.count() == 1;
}

void TestMainWindowLink::silentFirstAttemptWithoutUnit()
{
    f->unit->removeDevice(LinkedWindow::unitPath);
    f->window->SLOT_AutoConnectUSB();
    QVERIFY(!commEnabled);
    QVERIFY(f->messages.isEmpty());
    // The USB button asks aloud.
    f->window->SLOT_LinkUSB_Func(true);
    QCOMPARE(f->messageTexts(), QStringList{QStringLiteral("未找到设备！")});
}

// After the handshake the overlay covers the window while the 21 reads come in, then the panels show the unit.
void TestMainWindowLink::connectReadsOutThroughOverlay()
{
    GroupData live = f->unit->processor().liveSet();
    live.outputs[0].gain = 420;
    f->unit->processor().setLiveSet(live);

    QVERIFY(connectAndReadOut());
    auto *usbButton = f->window->findChild<myPushButton *>(QStringLiteral("QBtn_LinkUSB"));
    QVERIFY(usbButton->isCheckedLook());
    QCOMPARE(liveGroup.outputs[0].gain, 420);
    QVERIFY(f->window->findChild<QLabel *>(QStringLiteral("QLabel_CurEffName"))
                ->text()
                .startsWith(QStringLiteral("当前音效：")));
    QWidget *overlay = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("LoadDisplayDlg"))
            overlay = w;
    }
    QVERIFY(overlay);
    QTRY_VERIFY(overlay->isHidden());
    QVERIFY(f->messages.isEmpty());
}

// The ruling's shutdown: what is still unsent goes out first, then the thread ends and the link closes.
void TestMainWindowLink::editBeforeShutdownReachesUnit()
{
    QVERIFY(connectAndReadOut());
    QPointer<DataCommunication> thread = f->window->communication();
    liveGroup.outputs[3].gain = 505;
    liveGroup.outputs[5].delay = 77;
    // The master-volume panel holds the unit's status reports while its edit goes out; so does this edit.
    f->window->suppressStatusUpdates(800);
    sysData.masterVolume = 12;

    f->window->shutdownLink();

    QCOMPARE(f->unit->processor().liveSet().outputs[3].gain, 505);
    QCOMPARE(f->unit->processor().liveSet().outputs[5].delay, 77);
    QCOMPARE(f->unit->processor().systemBlock().masterVolume, 12);
    QVERIFY(thread.isNull());
    QVERIFY(f->unit->openPath().isEmpty());
    QVERIFY(!commEnabled);
    QVERIFY(!hidConnected);
    QVERIFY(!QSettings(settingsOrganisation, QStringLiteral("USB")).contains(QStringLiteral("Path")));
    QVERIFY(f->messages.isEmpty());
    // Nothing connects any more: the program is on its way out.
    f->window->SLOT_AutoConnectUSB();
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
    QPointer<DataCommunication> thread = f->window->communication();
    liveGroup.outputs[1].phase = 1;
    f->window->findChild<QPushButton *>(QStringLiteral("btnMenu_Close"))->click();
    // A second click changes nothing.
    f->window->findChild<QPushButton *>(QStringLiteral("btnMenu_Close"))->click();
    QVERIFY(commEnabled);
    QCOMPARE(runEventLoop(), 0);
    QVERIFY(!commEnabled);
    QVERIFY(thread.isNull());
    QCOMPARE(f->unit->processor().liveSet().outputs[1].phase, 1);
    QVERIFY(f->unit->openPath().isEmpty());
}

void TestMainWindowLink::windowManagerCloseTakesTheSameWay()
{
    QVERIFY(connectAndReadOut());
    QVERIFY(!f->window->close());
    QVERIFY(f->window->isVisible());
    QCOMPARE(runEventLoop(), 0);
    QVERIFY(!commEnabled);
    QVERIFY(f->unit->openPath().isEmpty());
    QVERIFY(f->window->close());
}

void TestMainWindowLink::textTypedBeforeClosingReachesUnit_data()
{
    QTest::addColumn<bool>("closeButton"); // else the window is destroyed at once
    QTest::newRow("close button") << true;
    QTest::newRow("window destroyed") << false;
}

// Typed into band 4's frequency, not committed, and the window closed: the text is the user's and reaches the
// unit, and nothing reaches the window once its destruction has begun (the sanitizer build checks that).
void TestMainWindowLink::textTypedBeforeClosingReachesUnit()
{
    QFETCH(bool, closeButton);
    GroupData live = f->unit->processor().liveSet();
    live.outputs[0].eqMode = 0; // parametric: the frequency is editable
    f->unit->processor().setLiveSet(live);
    QVERIFY(connectAndReadOut());
    QApplication::setActiveWindow(f->window.get());
    NumSpin *frequency = nullptr;
    for (OutEQControls *column : f->window->findChildren<OutEQControls *>()) {
        if (column->bandIndex() == 3)
            frequency = column->findChild<NumSpin *>(QStringLiteral("QSpin_Freq"));
    }
    frequency->setFocus();
    QVERIFY(frequency->hasFocus());
    frequency->selectAll();
    QTest::keyClicks(frequency, QStringLiteral("123"));

    if (closeButton) {
        f->window->findChild<QPushButton *>(QStringLiteral("btnMenu_Close"))->click();
        QCOMPARE(runEventLoop(), 0);
    } else {
        f->window.reset();
    }
    QCOMPARE(f->unit->processor().liveSet().outputs[0].bands[3].frequency, 123);
    QVERIFY(f->unit->openPath().isEmpty());
}

void TestMainWindowLink::shutdownWithoutLinkReleasesClaim()
{
    QSettings(settingsOrganisation, QStringLiteral("USB")).setValue(QStringLiteral("Path"), LinkedWindow::unitPath);
    f->window->shutdownLink();
    QVERIFY(!QSettings(settingsOrganisation, QStringLiteral("USB")).contains(QStringLiteral("Path")));
    QVERIFY(!commEnabled);
}

ZVD_TEST_MAIN(TestMainWindowLink)
#include "tst_mainwindowlink.moc"
