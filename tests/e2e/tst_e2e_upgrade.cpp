#include "filechooser.h"
#include "firmwarecommand.h"
#include "firmwarepattern.h"
#include "requestframe.h"
#include "testmain.h"
#include "usersession.h"

#include <QTemporaryDir>

// A firmware upgrade as the user runs it: options menu, the file through the chooser, Update; the unit comes
// back with its new firmware and the screen shows the tuning it kept.
class TestE2eUpgrade : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void upgradeThenReconnect();

private:
    // Firmware chunk commands the unit received.
    int chunks(int command) const;

    std::unique_ptr<UserSession> s;
    QTemporaryDir folder;
};

namespace
{
// Clicks from the window's own event loop, so the answerer is free for the window the click opens.
void clickLater(QWidget *widget)
{
    QTimer::singleShot(0, widget, [widget] { UserSession::click(widget); });
}
} // namespace

void TestE2eUpgrade::init()
{
    s = std::make_unique<UserSession>();
    QVERIFY(s->plugIn());
}

void TestE2eUpgrade::cleanup()
{
    setFileChooser(nullptr);
    s.reset();
}

int TestE2eUpgrade::chunks(int command) const
{
    int count = 0;
    for (const QByteArray &frame : s->unit->processor().receivedFrames()) {
        const RequestFrame request = decodeRequest(frame);
        count += request.wellFormed && request.blockType == 9 && request.item == command ? 1 : 0;
    }
    return count;
}

void TestE2eUpgrade::upgradeThenReconnect()
{
    const UnitImage before = s->unitImage();
    const QString path = folder.filePath(QStringLiteral("tiny.bin"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("WMCU" + firmwarePattern(148, 1) + "WPAN" + firmwarePattern(100, 2));
    file.close();
    setFileChooser([path](QFileDialog &) { return path; });

    s->chooseModalFromMenu(QStringLiteral("固件更新"));
    s->dialogs.answer([](QWidget *dialog) {
        clickLater(dialog->findChild<QWidget *>(QStringLiteral("m_bBrowse")));
        clickLater(dialog->findChild<QWidget *>(QStringLiteral("QButton_Upgrade")));
    });
    UserSession::click(s->find(QStringLiteral("QB_Option_Menu")));
    QTRY_COMPARE_WITH_TIMEOUT(s->messageTexts(), QStringList{QStringLiteral("固件更新完成！")}, 30000);
    QCOMPARE(chunks(FirmwareCommand::mcuChunk), 3);
    QCOMPARE(chunks(FirmwareCommand::panChunk), 2);
    QTRY_VERIFY_WITH_TIMEOUT(!commEnabled && !upgradeMode, UserSession::waitMs);
    // Unlinked meanwhile, the window still shows the tuning it read, without an effect name.
    s->checkStep(before);
    if (QTest::currentTestFailed())
        return;

    // Back with its new firmware: read out afresh, nothing of its tuning lost or changed.
    s->unit->processor().setLoaderMode(false);
    emit s->monitor->deviceArrived(s->unit->enumerate().first().path);
    QVERIFY(QTest::qWaitFor([this] { return commEnabled && s->readOutShown() && s->idle(); }, UserSession::waitMs));
    s->checkStep(before);
}

ZVD_TEST_MAIN(TestE2eUpgrade)
#include "tst_e2e_upgrade.moc"
