/*
 * Builds the real main window with no unit connected and checks its form, start position, tile and
 * column order, settings, texts and teardown. init() resets the process-wide state, skin and
 * language before it constructs a window, because the window takes its first texts and values from
 * them. The rows of the form table share one window, while the other tests each get a fresh one.
 * Several checks go through globals such as mainWindow, languageId, sysData and speakerTypeNames,
 * so a test that changes them relies on the next init() to start clean.
 */
#include "ccfstatic.h"
#include "ch_map_button.h"
#include "ch_outroute.h"
#include "channel_linedlg.h"
#include "chgainspin.h"
#include "delayform.h"
#include "deviceimage.h"
#include "hlp_dlg.h"
#include "inputsourcedlg.h"
#include "loaddisplaydlg.h"
#include "maingain_dlg.h"
#include "mainwindow.h"
#include "mcupresetdlg.h"
#include "modelstate.h"
#include "mypushbutton.h"
#include "numlabel.h"
#include "outeqcontrols.h"
#include "paintedtext.h"
#include "phasegainform.h"
#include "setlanguage.h"
#include "skin.h"
#include "speakerform.h"
#include "testmain.h"
#include "zvdresources.h"

#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <memory>

class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void formWidgets_data();
    void formWidgets();
    void windowFrame();
    void centredAfterStart();
    void tilesAndColumnsBound();
    void buildReleasesClaimAndReadsHexSettings();
    void languageSwitch();
    void lockedLabelAndEncryptionText();
    void outputRowCaptionsFit_data();
    void outputRowCaptionsFit();
    void destructionClearsMainWindow();

private:
    // Owned here so that a test can destroy and rebuild the window at a chosen moment, as the
    // settings and destruction tests do.
    std::unique_ptr<VKR620> window;
};

void TestMainWindow::initTestCase()
{
    registerResources();
}

void TestMainWindow::init()
{
    // The rows of the form table look at one window: nothing in them changes it.
    if (window && QByteArray(QTest::currentTestFunction()) == "formWidgets")
        return;
    // Destroys the window the last form row left behind, before the state it works with is reset
    // under it.
    window.reset();
    resetProcessState();
    loadSkin(0);
    // The translator and the global languageId are set separately, and both before the constructor
    // runs, so the window comes up in Chinese (2).
    SetLanguage::instance()->setLanguage(2);
    languageId = 2;
    window = std::make_unique<VKR620>();
}

void TestMainWindow::cleanup()
{
    // Keeps the window for the next form row; after other tests it goes at once.
    if (QByteArray(QTest::currentTestFunction()) != "formWidgets")
        window.reset();
    SetLanguage::instance()->setLanguage(2);
}

// The style sheet and the editors find these by name: class and fixed size must hold.
void TestMainWindow::formWidgets_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QSize>("fixedSize"); // invalid: not fixed

    // A default QSize is -1 x -1, so isValid() is false and formWidgets() skips the size checks
    // for that row.
    const QSize free;
    const struct {
        const char *name;
        const char *className;
        QSize size;
    } rows[] = {
        {"QLOGO", "QLabel", free},
        {"QB_File_Menu", "PresetFileBtn", free},
        {"QB_Option_Menu", "OptionsMenuBtn", free},
        {"QBtn_Encry", "QPushButton", free},
        {"QLabel_CurEffName", "QLabel", free},
        {"btnMenu_Min", "QPushButton", QSize(20, 20)},
        {"btnMenu_Max", "myPushButton", QSize(20, 20)},
        {"btnMenu_Close", "QPushButton", QSize(20, 20)},
        {"QInputSource_Widget", "QWidget", free},
        {"QMainGainWidget", "QWidget", free},
        {"QMCUPreset_Widget", "QWidget", free},
        {"QCH_Route_Widget", "QWidget", free},
        {"QCH_TypeRoute_Widget", "QWidget", free},
        {"QBtn_RL_Link", "myPushButton", free},
        {"QBtn_CHLock", "myPushButton", QSize(68, 24)},
        {"QB_Reset_map", "QPushButton", QSize(70, 24)},
        {"QCH_Speaker_Widget", "QWidget", free},
        {"widget_Speaker", "QWidget", free},
        {"QMainEQ_Widget", "QWidget", free},
        {"QEQLine_Widget", "QWidget", free},
        {"QOutputEQ_Map", "CCFStatic", free},
        {"EQ_Freq_Title", "QLabel", QSize(35, 20)},
        {"EQ_dB_Title", "QLabel", QSize(40, 20)},
        {"QMainEQ_Child", "QWidget", free},
        {"QBtn_EQ_Reset", "myPushButton", free},
        {"QBtn_EQ_Bypass", "myPushButton", free},
        {"QRB_GEQ", "QRadioButton", free},
        {"QRB_PEQ", "QRadioButton", free},
        {"QDelayFrom_Widget", "QWidget", free},
        {"QCH_GainPhase_Widget", "QWidget", free},
        {"QCH_HLP_Widget", "QWidget", free},
        {"LabelEncryDlg", "LockOverlay", free},
        {"MainGain_Dlg", "MainGain_Dlg", free},
        {"InputSourceDlg", "InputSourceDlg", free},
        {"MCUPresetDlg", "MCUPresetDlg", free},
        {"SpeakerForm", "SpeakerForm", free},
        {"Channel_LineDlg", "Channel_LineDlg", free},
        {"PhaseGainForm", "PhaseGainForm", free},
        {"HLP_Dlg", "HLP_Dlg", free},
        {"DelayForm", "DelayForm", free},
        {"QSP_CH_Gain", "CHGainSpin", QSize(50, 50)},
        {"QBtn_LinkUSB", "myPushButton", QSize(36, 36)},
        {"QBtn_InputSource", "QPushButton", QSize(70, 24)},
        {"QBtn_MixerSource", "QPushButton", QSize(70, 24)},
    };
    // The widget's name doubles as the row's tag, so a failure names the widget directly.
    for (const auto &row : rows)
        QTest::newRow(row.name) << QString::fromLatin1(row.name) << QString::fromLatin1(row.className) << row.size;
}

void TestMainWindow::formWidgets()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QSize, fixedSize);

    // The search covers the whole tree under the window, so a count of one also proves that no
    // nested form uses the same name again.
    const QList<QWidget *> found = window->findChildren<QWidget *>(name);
    QCOMPARE(found.size(), 1);
    // This is the class name from the object's own meta-object, so a QPushButton row fails if the
    // widget becomes a subclass with its own Q_OBJECT.
    QCOMPARE(QString::fromLatin1(found.first()->metaObject()->className()), className);
    if (fixedSize.isValid()) {
        // A widget has a fixed size when its minimum and maximum are equal, hence both are
        // compared.
        QCOMPARE(found.first()->minimumSize(), fixedSize);
        QCOMPARE(found.first()->maximumSize(), fixedSize);
    }
}

void TestMainWindow::windowFrame()
{
    QCOMPARE(window->objectName(), QStringLiteral("VKR620"));
    QCOMPARE(window->size(), QSize(1280, 730));
    QCOMPARE(window->minimumSize(), QSize(1250, 700));
    QCOMPARE(window->windowTitle(), QStringLiteral("ZVD-V450M"));
    const Qt::WindowFlags flags = window->windowFlags();
    QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(window->hasMouseTracking());
    // Called without arguments this is the window's own method, not QWidget's
    // restoreGeometry(QByteArray). It must hold the start size even though the window was never
    // maximised.
    QCOMPARE(window->restoreGeometry().size(), QSize(1280, 730));
    // The cast gives both sides the same pointer type and compares the address of the
    // MainWindowHost base, which may differ from that of the whole object.
    QCOMPARE(mainWindow, static_cast<MainWindowHost *>(window.get()));

    // The loading overlay belongs to no window, so it can lie over this one.
    LoadDisplayDlg *overlay = nullptr;
    // findChild() on the window cannot reach a widget without a parent; the application's list of
    // top-level widgets includes hidden ones too.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("LoadDisplayDlg"))
            overlay = qobject_cast<LoadDisplayDlg *>(w);
    }
    QVERIFY(overlay);
    QVERIFY(overlay->isHidden());

    auto *eqMap = window->findChild<CCFStatic *>(QStringLiteral("QOutputEQ_Map"));
    // With tracking on, the map receives mouse moves while no button is pressed.
    QVERIFY(eqMap->hasMouseTracking());
    QCOMPARE(eqMap->focusPolicy(), Qt::NoFocus);
}

// Centred on the available area's size; the area's own origin is not added.
void TestMainWindow::centredAfterStart()
{
    window->show();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // On an available area of 1920 x 1040 this gives (960 - 640, 520 - 365) = (320, 155).
    const QPoint expected(area.width() / 2 - 1280 / 2, area.height() / 2 - 730 / 2);
    // Polled, because the window may reach its place only once events are processed after show().
    QTRY_COMPARE(window->pos(), expected);
}

void TestMainWindow::tilesAndColumnsBound()
{
    QLayout *tileColumn = window->findChild<QWidget *>(QStringLiteral("QCH_TypeRoute_Widget"))->layout();
    QCOMPARE(tileColumn->count(), 8);
    for (int i = 0; i < 8; ++i) {
        // The position in the layout must equal the channel number, since the tile is fetched by
        // layout index here and by channel through channelTile() below.
        auto *tile = qobject_cast<CH_OutRoute *>(tileColumn->itemAt(i)->widget());
        QVERIFY(tile);
        QCOMPARE(tile->route(), i);
        QCOMPARE(window->channelTile(i), tile);
        // Routes count from 0 and captions from 1, so route 0 reads CH-1 and route 7 reads CH-8.
        QCOMPARE(tile->findChild<NumLabel *>(QStringLiteral("QLabel_CH_Btn"))->text(),
                 QStringLiteral("CH-%1").arg(i + 1));
        auto *typeButton = tile->findChild<CH_Map_Button *>(QStringLiteral("QB_CH_TypeName"));
        QCOMPARE(typeButton->channel, i);
        QCOMPARE(typeButton->bindingMode, 4);
    }
    // One past the last tile and a negative index both give null instead of reading outside the
    // eight tiles.
    QCOMPARE(window->channelTile(8), nullptr);
    QCOMPARE(window->channelTile(-1), nullptr);

    QLayout *columnRow = window->findChild<QWidget *>(QStringLiteral("QMainEQ_Child"))->layout();
    // One column per band: bandIndex() runs from 0 to 30, the captions from 1 to 31.
    QCOMPARE(columnRow->count(), 31);
    for (int i = 0; i < 31; ++i) {
        auto *column = qobject_cast<OutEQControls *>(columnRow->itemAt(i)->widget());
        QVERIFY(column);
        QCOMPARE(column->bandIndex(), i);
        QCOMPARE(column->findChild<NumLabel *>(QStringLiteral("QLabel_EQ_Number"))->text(), QString::number(i + 1));
    }
    QCOMPARE(window->crossoverEditor(), window->findChild<HLP_Dlg *>());
}

void TestMainWindow::buildReleasesClaimAndReadsHexSettings()
{
    // The constructor does the work tested here, so the window from init() has to go before the
    // settings are prepared.
    window.reset();
    {
        // The inner scope ends both QSettings objects before the new window is built, and their
        // destructors write pending changes out.
        QSettings usb(settingsOrganisation, QStringLiteral("USB"));
        usb.setValue(QStringLiteral("Path"), QStringLiteral("/dev/hidraw9"));
        QSettings files(settingsOrganisation, QStringLiteral("PC_File"));
        files.setValue(QStringLiteral("Hex_Name"), QStringLiteral("unit.bin"));
        // With no stored path the window must fall back to the current directory, checked at the
        // end.
        files.remove(QStringLiteral("Hex_Path"));
    }
    window = std::make_unique<VKR620>();
    // Read through a new QSettings object: building the window must have removed the stored device
    // path.
    QVERIFY(!QSettings(settingsOrganisation, QStringLiteral("USB")).contains(QStringLiteral("Path")));
    QCOMPARE(hexFileName, QStringLiteral("unit.bin"));
    QCOMPARE(hexFilePath, QDir::currentPath());
}

void TestMainWindow::languageSwitch()
{
    // QAbstractButton is the common base of the menu, push and radio buttons, so one lookup serves
    // them all.
    auto text = [this](const char *name) { return window->findChild<QAbstractButton *>(QLatin1String(name))->text(); };
    auto label = [this](const char *name) { return window->findChild<QLabel *>(QLatin1String(name))->text(); };
    QCOMPARE(text("QB_File_Menu"), QStringLiteral("文件"));
    QCOMPARE(speakerTypeNames[22], QStringLiteral("左超低频"));

    QVERIFY(SetLanguage::instance()->setLanguage(1));
    languageId = 1;
    // Compared right after the switch with no event loop in between, so the retranslation must be
    // finished when setLanguage() returns.
    QCOMPARE(text("QB_File_Menu"), QStringLiteral("File"));
    QCOMPARE(text("QB_Option_Menu"), QStringLiteral("Option"));
    QCOMPARE(text("QRB_GEQ"), QStringLiteral("G.EQ Mode"));
    QCOMPARE(label("EQ_Q_Title"), QStringLiteral("Q value"));
    QCOMPARE(label("LabelEncryDlg"), QStringLiteral("Data is encrypted"));
    QCOMPARE(label("MainGainlabel"), QStringLiteral("Master Vol"));
    QCOMPARE(label("MCUPresetlabel"), QStringLiteral("Preset sound effect"));
    QCOMPARE(window->findChild<PhaseGainForm *>()->findChild<QLabel *>(QStringLiteral("label_Gain_Title"))->text(),
             QStringLiteral("Vol(dB)"));
    QCOMPARE(window->findChild<Channel_LineDlg *>()->findChild<QLabel *>(QStringLiteral("Label_CurCHName"))->text(),
             QStringLiteral("Current channel: CH-1"));
    QCOMPARE(window->windowTitle(), QStringLiteral("ZVD-V450M"));
    QCOMPARE(speakerTypeNames[0], QStringLiteral("Null"));
    // In a button's text a single & marks a shortcut key; the doubled one is displayed as one &,
    // giving "FL-M & T".
    QCOMPARE(speakerTypeNames[4], QStringLiteral("FL-M && T"));
    QCOMPARE(speakerTypeNames[22], QStringLiteral("L-SUBW"));
    QCOMPARE(speakerTypeNames[31], QStringLiteral("RR-Mid Bass"));
    // The tiles show the names of the new language.
    sysData.speakerTypes[3] = 22;
    // The tile looks up its type, 22 for channel index 3, in the name table, which by now holds
    // the English names.
    window->channelTile(3)->refreshTypeName();
    QCOMPARE(window->channelTile(3)->findChild<CH_Map_Button *>()->text(), QStringLiteral("L-SUBW"));

    QVERIFY(SetLanguage::instance()->setLanguage(2));
    languageId = 2;
    QCOMPARE(text("QB_File_Menu"), QStringLiteral("文件"));
    QCOMPARE(speakerTypeNames[22], QStringLiteral("左超低频"));
    QCOMPARE(label("LabelEncryDlg"), QStringLiteral("数据已加密"));
}

// The form's retranslation writes "加密"; a locked unit keeps "解密". Unconnected, the effect name stays empty.
void TestMainWindow::lockedLabelAndEncryptionText()
{
    auto *encrypt = window->findChild<QPushButton *>(QStringLiteral("QBtn_Encry"));
    auto *effectName = window->findChild<QLabel *>(QStringLiteral("QLabel_CurEffName"));
    // Set before the switch, because the retranslation has to see the lock to choose "Decrypt".
    unitLocked = true;
    QVERIFY(SetLanguage::instance()->setLanguage(1));
    QCOMPARE(encrypt->text(), QStringLiteral("Decrypt"));
    QCOMPARE(effectName->text(), QString());
    unitLocked = false;
    QVERIFY(SetLanguage::instance()->setLanguage(2));
    QCOMPARE(encrypt->text(), QStringLiteral("加密"));
    QVERIFY(window->findChild<QLabel *>(QStringLiteral("LabelEncryDlg"))->isHidden());
}

void TestMainWindow::outputRowCaptionsFit_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("textLeft"); // where the caption's centring box starts, right of the icon
    // Caption in the unchecked look; the next column holds the one for the checked look. The sync
    // button reads the same in both, the lock button changes.
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("checkedCaption");
    QTest::addRow("sync, Chinese") << 2 << "QBtn_RL_Link" << 16 << "联调"
                                   << "联调";
    QTest::addRow("lock, Chinese") << 2 << "QBtn_CHLock" << 16 << "锁定"
                                   << "已锁定";
    QTest::addRow("sync, English") << 1 << "QBtn_RL_Link" << 16 << "Sync"
                                   << "Sync";
    QTest::addRow("lock, English") << 1 << "QBtn_CHLock" << 16 << "Lock"
                                   << "Locked";
}

// Both captions of the skinned buttons over the output tiles read in the language chosen, are painted, and,
// centred beside the icon, keep 2 px clear of the icon's box and of the button's right border.
void TestMainWindow::outputRowCaptionsFit()
{
    QFETCH(int, language);
    QFETCH(QString, button);
    QFETCH(int, textLeft);
    QFETCH(QString, caption);
    QFETCH(QString, checkedCaption);
    QVERIFY(SetLanguage::instance()->setLanguage(language));
    languageId = language;
    auto *skinned = window->findChild<myPushButton *>(button);
    // Measures with the application's default family at 12 px, independently of the button's own
    // font.
    QFont font;
    font.setPixelSize(12);
    const QFontMetrics metrics(font);
    for (bool checked : {false, true}) {
        skinned->setCheckedLook(checked, false);
        const QString text = skinned->shownText();
        QCOMPARE(text, checked ? checkedCaption : caption);
        // An empty result means the words were found painted; otherwise it describes what went
        // wrong and becomes the failure message.
        const QString problem = paintedWordsProblem(skinned, text);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        // The caption is centred in the space right of textLeft, so 2 px are needed on both sides.
        // For the 68 px wide lock button that space is 68 - 16 = 52 px, and the text may take up
        // to 48.
        QVERIFY2(metrics.horizontalAdvance(text) + 2 * 2 <= skinned->width() - textLeft, qPrintable(text));
    }
}

void TestMainWindow::destructionClearsMainWindow()
{
    // Makes the null check below meaningful: the pointer was set while the window lived.
    QVERIFY(mainWindow);
    window.reset();
    QCOMPARE(mainWindow, nullptr);
    // The overlay has no parent, so Qt does not delete it along with the window; the window's
    // destruction has to do that. No events are processed in between, so a merely deferred
    // deletion would fail here.
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY2(w->objectName() != QLatin1String("LoadDisplayDlg"), "the overlay outlives the window");
}

ZVD_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
