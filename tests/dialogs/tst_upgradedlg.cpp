#include "dialogfixture.h"
#include "filechooser.h"
#include "firmwarepattern.h"
#include "hidbackend.h"
#include "msgbox.h"
#include "simulatedunit.h"
#include "testmain.h"
#include "upgradedlg.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

// The firmware-file dialog: the file choice, the checks before an upgrade, and the unit choice. The upgrade
// run itself is the main window's and is tested there.
class TestUpgradeDlg : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void browse_data();
    void browse();
    void refusedBeforeTheLinkDrops_data();
    void refusedBeforeTheLinkDrops();
    void oneUnitStartsAtOnce();
    void noUnit();
    void twoUnitsOfferAMenu();
    void fileRefusedAtTheUnitChoice();

private:
    void pressUpdate() { dialog->findChild<QPushButton *>(QStringLiteral("QButton_Upgrade"))->click(); }
    QLineEdit *fileField() const { return dialog->findChild<QLineEdit *>(QStringLiteral("m_EHexFile")); }
    QString storedSetting(const QString &key) const
    {
        return QSettings(settingsOrganisation, settingKeys[0]).value(key).toString();
    }

    DialogFixture fixture;
    std::unique_ptr<SimulatedUnit> unit;
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<UpgradeDlg> dialog;
    std::unique_ptr<QSignalSpy> openProcess;
    QStringList messages;
    struct Chooser {
        QString title;
        QString folder;
        QStringList filters;
    };
    QList<Chooser> choosers;
    QString chooserAnswer;
    FileChooser previousChooser;
    MsgBoxHook previousHook;
};

namespace
{
// A small container the reader accepts: an MCU image and a PAN image.
const QByteArray validFile = "WMCU" + QByteArray(60, 'm') + "WPAN" + QByteArray(40, 'p');
const QString unitA = QStringLiteral("/dev/hidraw3");
const QString unitB = QStringLiteral("/dev/hidraw5");
} // namespace

void TestUpgradeDlg::init()
{
    fixture.reset();
    QSettings(settingsOrganisation, settingKeys[0]).clear();
    unit = std::make_unique<SimulatedUnit>();
    setHidBackend(unit.get());
    dir = std::make_unique<QTemporaryDir>();
    messages.clear();
    choosers.clear();
    chooserAnswer.clear();
    previousHook = setMsgBoxHook([this](const QString &text, int icon, int buttons, int timeoutMs) {
        messages << QStringLiteral("%1 %2 %3 %4").arg(text).arg(icon).arg(buttons).arg(timeoutMs);
        return 0;
    });
    previousChooser = setFileChooser([this](QFileDialog &chooser) {
        choosers.append({chooser.windowTitle(), chooser.directory().absolutePath(), chooser.nameFilters()});
        return chooserAnswer;
    });
    hexFileName = QStringLiteral("/old/firmware.bin");
    hexFilePath = dir->path();
    dialog = std::make_unique<UpgradeDlg>();
    openProcess = std::make_unique<QSignalSpy>(dialog.get(), &UpgradeDlg::openProcess);
}

void TestUpgradeDlg::cleanup()
{
    openProcess.reset();
    dialog.reset();
    setFileChooser(previousChooser);
    setMsgBoxHook(previousHook);
    setHidBackend(nullptr);
    unit.reset();
    fixture.restore();
}

void TestUpgradeDlg::browse_data()
{
    QTest::addColumn<bool>("folderExists");
    QTest::addColumn<bool>("chosen");
    QTest::newRow("a file chosen") << true << true;
    QTest::newRow("cancelled") << true << false;
    QTest::newRow("remembered folder gone, then cancelled") << false << false;
    QTest::newRow("remembered folder gone, then chosen") << false << true;
}

// A chosen file fills the field and is remembered in the run and the settings; a cancel changes neither, but a
// remembered folder that no longer exists is given up for "/" all the same.
void TestUpgradeDlg::browse()
{
    QFETCH(bool, folderExists);
    QFETCH(bool, chosen);
    if (!folderExists)
        hexFilePath = dir->filePath(QStringLiteral("gone"));
    QTemporaryDir other;
    const QString file = other.filePath(QStringLiteral("new firmware"));
    if (chosen)
        chooserAnswer = file;

    dialog->findChild<QPushButton *>(QStringLiteral("m_bBrowse"))->click();

    QCOMPARE(choosers.size(), 1);
    QCOMPARE(choosers.first().title, QStringLiteral("请选择固件文件"));
    QCOMPARE(choosers.first().folder, folderExists ? dir->path() : QStringLiteral("/"));
    // "*" lets names without a dot through, as the one chosen here.
    QCOMPARE(choosers.first().filters, (QStringList{QStringLiteral("files(*.bin)"), QStringLiteral("All files (*)")}));
    if (chosen) {
        QCOMPARE(fileField()->text(), file);
        QCOMPARE(hexFileName, file);
        QCOMPARE(hexFilePath, other.path());
        QCOMPARE(storedSetting(settingKeys[2]), file);
        QCOMPARE(storedSetting(settingKeys[1]), other.path());
    } else {
        QCOMPARE(fileField()->text(), QStringLiteral("/old/firmware.bin"));
        QCOMPARE(hexFileName, QStringLiteral("/old/firmware.bin"));
        QCOMPARE(hexFilePath, folderExists ? dir->path() : QStringLiteral("/"));
        QVERIFY(!QSettings(settingsOrganisation, settingKeys[0]).contains(settingKeys[2]));
    }
    QVERIFY(openProcess->isEmpty());
}

void TestUpgradeDlg::refusedBeforeTheLinkDrops_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<bool>("nameForgotten");
    QTest::newRow("nothing named") << QString() << QStringLiteral("未选择固件文件！ 2 7 2200") << false;
    QTest::newRow("no such file") << QStringLiteral("missing.bin") << QStringLiteral("没有固件文件打开！ 1 7 2200")
                                  << false;
    QTest::newRow("a folder") << QStringLiteral(".") << QStringLiteral("没有固件文件打开！ 1 7 2200") << false;
    QTest::newRow("nine bytes") << QStringLiteral("WMCU12345") << QStringLiteral("固件文件错误! 3 7 2200") << true;
    QTest::newRow("no image in it") << QStringLiteral("DMCU plain bytes, no tag of its variant")
                                    << QStringLiteral("固件文件错误! 3 7 2200") << false;
}

// Every refusal is one notice, and the normal link is still up afterwards: nothing was asked of the main
// window, no unit was looked for, no upgrade asked for. Only a file that cannot be used at all is forgotten.
void TestUpgradeDlg::refusedBeforeTheLinkDrops()
{
    QFETCH(QString, field);
    QFETCH(QString, notice);
    QFETCH(bool, nameForgotten);
    unit->addDevice(unitA, QStringLiteral("2-1"));
    QString path;
    if (field == QLatin1String("."))
        path = dir->path();
    else if (field == QLatin1String("missing.bin"))
        path = dir->filePath(field);
    else if (!field.isEmpty())
        path = writeFirmwareFile(*dir, QStringLiteral("fw.bin"), field.toLatin1());
    fileField()->setText(path);

    pressUpdate();

    QCOMPARE(messages, QStringList{notice});
    QVERIFY(fixture.host.calls.isEmpty());
    QCOMPARE(unit->enumerateCount(), 0);
    QVERIFY(openProcess->isEmpty());
    QCOMPARE(hexFileName, nameForgotten ? QString() : QStringLiteral("/old/firmware.bin"));
}

// A path typed by hand serves as a browsed one, without reaching the settings. With one unit the run is asked
// for at once, on that unit, and only then is the normal link dropped, silently; from then on the run holds
// the unit.
void TestUpgradeDlg::oneUnitStartsAtOnce()
{
    unit->addDevice(unitA, QStringLiteral("2-1"));
    fileField()->setText(writeFirmwareFile(*dir, QStringLiteral("typed.bin"), validFile));
    upgradePathIndex = 3;

    pressUpdate();

    QVERIFY(messages.isEmpty());
    QCOMPARE(openProcess->size(), 1);
    QCOMPARE(fixture.host.calls, QStringList{QStringLiteral("SLOT_USB_UnLink(false)")});
    QCOMPARE(upgradePaths, QStringList{unitA});
    QCOMPARE(upgradePathIndex, 0);
    QVERIFY(upgradeLinked);
    QCOMPARE(upgradeTotal, validFile.size() / 48 + 9);
    QVERIFY(!QSettings(settingsOrganisation, settingKeys[0]).contains(settingKeys[2]));
}

void TestUpgradeDlg::noUnit()
{
    fileField()->setText(writeFirmwareFile(*dir, QStringLiteral("fw.bin"), validFile));

    pressUpdate();

    QCOMPARE(messages, QStringList{QStringLiteral("未找到设备！ 2 7 2200")});
    QCOMPARE(fixture.host.calls, QStringList{QStringLiteral("SLOT_USB_UnLink(false)")});
    QVERIFY(upgradePaths.isEmpty());
    QVERIFY(openProcess->isEmpty());
}

// The first press only prepares the menu of units; the link stays up until one is picked, and the pick is the
// unit the run opens.
void TestUpgradeDlg::twoUnitsOfferAMenu()
{
    unit->addDevice(unitA, QStringLiteral("2-1"));
    unit->addDevice(unitB, QStringLiteral("2-4"));
    fileField()->setText(writeFirmwareFile(*dir, QStringLiteral("fw.bin"), validFile));

    pressUpdate();

    QMenu *menu = dialog->findChild<QPushButton *>(QStringLiteral("QButton_Upgrade"))->menu();
    QVERIFY(menu);
    QStringList entries;
    for (QAction *action : menu->actions())
        entries << action->text();
    QCOMPARE(entries, (QStringList{QStringLiteral("USB1"), QStringLiteral("USB2")}));
    QVERIFY(openProcess->isEmpty());
    QVERIFY(fixture.host.calls.isEmpty());

    menu->actions().at(1)->trigger();

    QCOMPARE(openProcess->size(), 1);
    QCOMPARE(upgradePaths, (QStringList{unitA, unitB}));
    QCOMPARE(upgradePathIndex, 1);
    QCOMPARE(fixture.host.calls, QStringList{QStringLiteral("SLOT_USB_UnLink(false)")});
    QVERIFY(messages.isEmpty());
}

// The field is read again at the pick: a file changed meanwhile into one the reader refuses starts nothing and
// leaves the link up.
void TestUpgradeDlg::fileRefusedAtTheUnitChoice()
{
    unit->addDevice(unitA, QStringLiteral("2-1"));
    unit->addDevice(unitB, QStringLiteral("2-4"));
    fileField()->setText(writeFirmwareFile(*dir, QStringLiteral("fw.bin"), validFile));
    pressUpdate();
    fileField()->setText(writeFirmwareFile(*dir, QStringLiteral("short.bin"), "WPAN1"));

    dialog->findChild<QPushButton *>(QStringLiteral("QButton_Upgrade"))->menu()->actions().at(0)->trigger();

    QCOMPARE(messages, QStringList{QStringLiteral("固件文件错误! 3 7 2200")});
    QVERIFY(openProcess->isEmpty());
    QVERIFY(fixture.host.calls.isEmpty());
}

ZVD_TEST_MAIN(TestUpgradeDlg)
#include "tst_upgradedlg.moc"
