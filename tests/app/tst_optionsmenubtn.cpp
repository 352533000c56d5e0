#include "ch_map_button.h"
#include "delayoffdlg.h"
#include "linkedwindow.h"
#include "loaddisplaydlg.h"
#include "menuevents.h"
#include "modalanswerer.h"
#include "optionsmenubtn.h"
#include "setlanguage.h"
#include "testmain.h"

#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTimer>
#include <algorithm>
#include <cstring>

class TestOptionsMenuBtn : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void menuLayout();
    void mixInputWhenLocked_data();
    void mixInputWhenLocked();
    void factoryReset_data();
    void factoryReset();
    void languageActions_data();
    void languageActions();
    void languageSwitch();
    void failedLanguageSwitchKeepsChoice();
    void switchedLanguageLooksLikeAFreshStart_data();
    void switchedLanguageLooksLikeAFreshStart();
    void stockButtonsFollowTheLanguage();
    void aboutBoxRunsAndCloses();
    void powerOffDelayReachesTheUnit();
    void anEntryActsOnlyOnTheUnitTheMenuWasShownFor_data();
    void anEntryActsOnlyOnTheUnitTheMenuWasShownFor();

private:
    OptionsMenuBtn *button() const { return f->window->findChild<OptionsMenuBtn *>(); }
    QList<QAction *> entries() const { return button()->menu()->actions(); }
    QList<QAction *> languages() const { return entries().at(4)->menu()->actions(); }
    // Builds the program anew as it starts with this stored language.
    void startIn(int code);

    std::unique_ptr<LinkedWindow> f;
};

void TestOptionsMenuBtn::init()
{
    f = std::make_unique<LinkedWindow>();
    QVERIFY(button());
}

void TestOptionsMenuBtn::cleanup()
{
    f.reset();
    SetLanguage::instance()->setTranslationFile(QStringLiteral(":/Language/QT_English.qm"));
    SetLanguage::instance()->setLanguage(2);
}

void TestOptionsMenuBtn::menuLayout()
{
    const QList<QAction *> actions = entries();
    QStringList texts;
    for (QAction *action : actions)
        texts << action->text();
    QCOMPARE(texts, (QStringList{"合频设置", "固件更新", "恢复出厂设置", "关机延时", "语言", "关于"}));
    QVERIFY(actions.at(4)->menu());
    QCOMPARE(languages().size(), 2);
    QCOMPARE(languages().at(0)->text(), QStringLiteral("中文"));
    QCOMPARE(languages().at(1)->text(), QStringLiteral("英文"));
    QVERIFY(button()->cursor().shape() == Qt::PointingHandCursor);
}

void TestOptionsMenuBtn::mixInputWhenLocked_data()
{
    QTest::addColumn<bool>("locked");
    QTest::newRow("locked") << true;
    QTest::newRow("unlocked") << false;
}

void TestOptionsMenuBtn::mixInputWhenLocked()
{
    QFETCH(bool, locked);
    unitLocked = locked;
    QSignalSpy opened(button(), &OptionsMenuBtn::openMixInput_Dlg);
    // Unlocked, the main window runs the input-mix dialog modally.
    ModalAnswerer dialogs;
    if (!locked)
        dialogs.answer(ModalAnswerer::click(QStringLiteral("btnMenu_Close")));
    entries().at(0)->trigger();
    QCOMPARE(opened.count(), locked ? 0 : 1);
    if (locked) {
        QCOMPARE(f->messageTexts(), QStringList{QStringLiteral("数据已加密!")});
        QCOMPARE(f->messages.first().icon, int(MsgIconNotice));
        QCOMPARE(f->messages.first().buttons, int(MsgButtonsToast));
        QCOMPARE(f->messages.first().timeoutMs, 2200);
    } else {
        QVERIFY(f->messages.isEmpty());
    }
}

void TestOptionsMenuBtn::factoryReset_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<bool>("connected");
    QTest::newRow("declined") << false << true;
    QTest::newRow("confirmed, no unit") << true << false;
    QTest::newRow("confirmed, connected") << true << true;
}

// Connected, the reset is followed by a read-out: the image and its sent copy show the unit's new settings.
void TestOptionsMenuBtn::factoryReset()
{
    QFETCH(bool, confirm);
    QFETCH(bool, connected);
    if (connected) {
        f->addUnit();
        QVERIFY(f->connectAndReadOut());
    }
    // System-block frames the unit got: the reset is a write of item 96, the detector's idle poll a read of item 3.
    const auto systemFrames = [this](int command, int item) {
        int count = 0;
        for (const QByteArray &frame : f->unit->processor().receivedFrames()) {
            if (frame.size() > 8 && uint8_t(frame.at(4)) == command && frame.at(7) == 9 && uint8_t(frame.at(8)) == item)
                ++count;
        }
        return count;
    };
    const auto resetFrames = [&systemFrames] { return systemFrames(0xA1, 96); };
    const auto statusPolls = [&systemFrames] { return systemFrames(0xA2, 3); };
    GroupData afterReset = f->unit->processor().liveSet();
    afterReset.outputs[2].gain ^= 0x5;
    std::memcpy(afterReset.name, "Factory", 8);
    f->unit->processor().setLiveSet(afterReset);
    f->onMessage = [confirm](const QString &text) { return text == QStringLiteral("确定恢复出厂设置？") && confirm; };
    // The current output's EQ is tuned; a confirmed reset flattens it even without the unit. (Connected, the
    // read-out replaces it anyway, and an edit sent meanwhile would reach the simulated unit's image.)
    const bool tuned = !(confirm && connected);
    if (tuned) {
        f->window->selectChannel(1);
        for (EqBand &band : liveGroup.outputs[1].bands)
            band.gain = 640;
        f->window->refreshAll(false);
    }
    const auto eqFlat = [] {
        return std::all_of(std::begin(liveGroup.outputs[1].bands), std::end(liveGroup.outputs[1].bands),
                           [](const EqBand &band) { return band.gain == 600; });
    };

    // The read-out after the reset runs under the loading overlay.
    auto *overlay = LinkedWindow::topLevel<LoadDisplayDlg>();
    QVERIFY(overlay);
    bool overlayShown = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] { overlayShown = overlayShown || overlay->isVisible(); });
    watch.start(5);
    const int pollsBefore = statusPolls();

    entries().at(2)->trigger();

    if (tuned)
        QCOMPARE(eqFlat(), confirm);

    QCOMPARE(f->messages.first().text, QStringLiteral("确定恢复出厂设置？"));
    QCOMPARE(f->messages.first().buttons, int(MsgButtonsOkCancel));
    if (!confirm) {
        QCOMPARE(f->messages.size(), 1);
        // One poll at a time is queued, and only by a detector run that found nothing else to do: the second poll
        // after the answer comes from a run after it, which a requested reset would have gone before.
        QTRY_VERIFY(statusPolls() >= pollsBefore + 2);
        QCOMPARE(resetFrames(), 0);
        QVERIFY(!overlayShown);
    } else if (!connected) {
        QCOMPARE(f->messageTexts(), (QStringList{"确定恢复出厂设置？", "未找到设备！"}));
        QCOMPARE(f->messages.at(1).buttons, int(MsgButtonsToast));
        QCOMPARE(f->messages.at(1).timeoutMs, 2200);
        QVERIFY(!factoryResetRequest);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(f->effectName(), QStringLiteral("当前音效：Factory"), 5000);
        QCOMPARE(resetFrames(), 1);
        QVERIFY(overlayShown);
        QCOMPARE(std::memcmp(&liveGroup, &afterReset, sizeof(GroupData)), 0);
        QCOMPARE(f->messages.size(), 1);
    }
}

void TestOptionsMenuBtn::languageActions_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("chineseEnabled");
    QTest::newRow("0") << 0 << true;
    QTest::newRow("1 English") << 1 << true;
    QTest::newRow("2 Chinese") << 2 << false;
}

void TestOptionsMenuBtn::languageActions()
{
    QFETCH(int, id);
    QFETCH(bool, chineseEnabled);
    languageId = id;
    button()->updateLanguageActions();
    QCOMPARE(languages().at(0)->isEnabled(), chineseEnabled);
    QCOMPARE(languages().at(1)->isEnabled(), !chineseEnabled);
}

// The choice is stored at once and the whole window, the menu included, speaks the new language.
void TestOptionsMenuBtn::languageSwitch()
{
    SetLanguage::instance()->setLanguage(2);
    languageId = 2;
    button()->updateLanguageActions();

    languages().at(1)->trigger();
    QCOMPARE(languageId, 1);
    QCOMPARE(QSettings(settingsOrganisation, settingKeys[4]).value(settingKeys[3]).toInt(), 1);
    QCOMPARE(entries().at(2)->text(), QStringLiteral("Restore factory settings"));
    QVERIFY(languages().at(0)->isEnabled());
    QVERIFY(!languages().at(1)->isEnabled());

    languages().at(0)->trigger();
    QCOMPARE(languageId, 2);
    QCOMPARE(QSettings(settingsOrganisation, settingKeys[4]).value(settingKeys[3]).toInt(), 2);
    QCOMPARE(entries().at(2)->text(), QStringLiteral("恢复出厂设置"));
}

void TestOptionsMenuBtn::failedLanguageSwitchKeepsChoice()
{
    SetLanguage::instance()->setLanguage(2);
    languageId = 2;
    QSettings(settingsOrganisation, settingKeys[4]).setValue(settingKeys[3], 2);
    SetLanguage::instance()->setTranslationFile(QStringLiteral(":/Language/missing.qm"));

    button()->On_Open_Language_EN_Dlg();
    QCOMPARE(languageId, 2);
    QCOMPARE(QSettings(settingsOrganisation, settingKeys[4]).value(settingKeys[3]).toInt(), 2);
    QCOMPARE(entries().at(2)->text(), QStringLiteral("恢复出厂设置"));
}

namespace
{
// What a language decides in the window besides its texts: the font sizes of the speaker-type tiles and their
// menus, and the tiles whose name does not fit inside the button's borders.
struct LanguageLook {
    QList<int> tileFonts;
    QList<int> menuFonts;
    QStringList clippedTiles;
};

LanguageLook lookOf(const VKR620 &window)
{
    LanguageLook look;
    for (CH_Map_Button *tile : window.findChildren<CH_Map_Button *>()) {
        tile->ensurePolished();
        auto *menu = tile->findChild<QMenu *>(QString(), Qt::FindDirectChildrenOnly);
        menu->ensurePolished();
        look.tileFonts << QFontInfo(tile->font()).pixelSize();
        look.menuFonts << QFontInfo(menu->font()).pixelSize();
        if (QFontMetrics(tile->font()).horizontalAdvance(tile->text()) > tile->contentsRect().width() - 2)
            look.clippedTiles << tile->text();
    }
    return look;
}
} // namespace

void TestOptionsMenuBtn::startIn(int code)
{
    f.reset();
    SetLanguage::instance()->setLanguage(2);
    QSettings(settingsOrganisation, settingKeys[4]).setValue(settingKeys[3], code);
    f = std::make_unique<LinkedWindow>(LinkedWindow::Build::Program);
}

void TestOptionsMenuBtn::switchedLanguageLooksLikeAFreshStart_data()
{
    QTest::addColumn<int>("code");
    QTest::newRow("English") << 1;
    QTest::newRow("Chinese") << 2;
}

void TestOptionsMenuBtn::switchedLanguageLooksLikeAFreshStart()
{
    QFETCH(int, code);
    startIn(code);
    const LanguageLook fresh = lookOf(*f->window);
    QVERIFY2(fresh.clippedTiles.isEmpty(), qPrintable(fresh.clippedTiles.join(QLatin1String(", "))));

    startIn(code == 1 ? 2 : 1);
    if (code == 1)
        button()->On_Open_Language_EN_Dlg();
    else
        button()->On_Open_Language_CN_Dlg();
    const LanguageLook switched = lookOf(*f->window);
    QCOMPARE(switched.tileFonts, fresh.tileFonts);
    QCOMPARE(switched.menuFonts, fresh.menuFonts);
    QVERIFY2(switched.clippedTiles.isEmpty(), qPrintable(switched.clippedTiles.join(QLatin1String(", "))));
}

// The toolkit's own boxes and file choosers speak the program's language, from the start and after a switch.
void TestOptionsMenuBtn::stockButtonsFollowTheLanguage()
{
    const auto yesText = [] {
        QMessageBox box(QMessageBox::Warning, QString(), QString(), QMessageBox::Yes | QMessageBox::No);
        return box.button(QMessageBox::Yes)->text();
    };
    startIn(2);
    QCOMPARE(yesText(), QStringLiteral("是(&Y)"));
    button()->On_Open_Language_EN_Dlg();
    QCOMPARE(yesText(), QStringLiteral("&Yes"));
    button()->On_Open_Language_CN_Dlg();
    QCOMPARE(yesText(), QStringLiteral("是(&Y)"));
}

void TestOptionsMenuBtn::aboutBoxRunsAndCloses()
{
    ModalAnswerer answerer;
    QString title;
    answerer.answer([&title](QWidget *modal) {
        title = modal->metaObject()->className();
        modal->close();
    });
    entries().at(5)->trigger();
    QCOMPARE(title, QStringLiteral("AboutDlg"));
    QCOMPARE(answerer.pending(), 0);
}

// The dialog runs modally from the menu; its step is written into the system block and the detector sends it.
void TestOptionsMenuBtn::powerOffDelayReachesTheUnit()
{
    f->addUnit();
    QVERIFY(f->connectAndReadOut());
    const int before = sysData.powerOffDelay;
    QVERIFY(entries().at(3)->isEnabled());
    ModalAnswerer answerer;
    bool instanceWhileOpen = false;
    answerer.answer([&instanceWhileOpen](QWidget *modal) {
        auto *dialog = qobject_cast<DelayOFFDlg *>(modal);
        instanceWhileOpen = dialog && delayOffDlgInstance == dialog;
        if (dialog)
            dialog->stepUp();
        ModalAnswerer::click(QStringLiteral("QB_CloseDlg"))(modal);
    });
    entries().at(3)->trigger();
    QVERIFY(instanceWhileOpen);
    QCOMPARE(delayOffDlgInstance, nullptr);
    QCOMPARE(int(sysData.powerOffDelay), before + 1);
    QTRY_COMPARE_WITH_TIMEOUT(int(f->unit->processor().systemBlock().powerOffDelay), before + 1, 3000);
}

void TestOptionsMenuBtn::anEntryActsOnlyOnTheUnitTheMenuWasShownFor_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("language"); // in the language submenu at `position`; -1: an entry of the menu
    QTest::addColumn<QString>("done"); // what the entry does, as the test sees it
    QTest::addColumn<UnitChange>("change");
    QTest::addColumn<bool>("endRuns");
    const struct {
        const char *name;
        int position;
        int language;
        const char *done;
    } entries[] = {{"input mixing", 0, -1, "MixInputDlg"},
                   {"firmware", 1, -1, "UpgradeDlg"},
                   {"factory reset", 2, -1, "确定恢复出厂设置？"},
                   {"power-off delay", 3, -1, "DelayOFFDlg"},
                   {"English", 4, 1, "language 1"},
                   {"about", 5, -1, "AboutDlg"}};
    for (const auto &entry : entries) {
        for (const MenuEvent &event : menuEvents)
            QTest::addRow("%s, %s", entry.name, event.name)
                << entry.position << entry.language << QString::fromUtf8(entry.done) << event.change << event.endRuns;
    }
}

// The menu popped up by the button, the unit changes under it: an entry (one in the language submenu too) does
// what it does only on the unit the menu was shown for. A dialog it runs is closed at once.
void TestOptionsMenuBtn::anEntryActsOnlyOnTheUnitTheMenuWasShownFor()
{
    QFETCH(int, position);
    QFETCH(int, language);
    QFETCH(QString, done);
    QFETCH(UnitChange, change);
    QFETCH(bool, endRuns);
    languageId = 2;
    button()->updateLanguageActions();
    const LinkedUnit linked;
    QAction *entry = language < 0 ? entries().at(position) : languages().at(language);

    QStringList seen;
    f->onMessage = [&seen](const QString &text) {
        seen << text;
        return 0;
    };
    ModalAnswerer answerer;
    bool shown = false;
    // Chosen from the menu's own loop, so the answerer is free for a dialog the entry runs.
    answerer.answer([&](QWidget *menu) {
        QTimer::singleShot(0, menu, [&, menu] {
            shown = chooseWhileTheUnitChanges(qobject_cast<QMenu *>(menu), entry, change, endRuns);
        });
    });
    if (done.endsWith(QLatin1String("Dlg"))) {
        answerer.answer([&seen](QWidget *dialog) {
            seen << QLatin1String(dialog->metaObject()->className());
            dialog->close();
        });
    }
    QTest::mouseClick(button(), Qt::LeftButton);
    if (languageId != 2)
        seen << QStringLiteral("language %1").arg(languageId);

    QCOMPARE(shown, change == UnitChange::None || !endRuns);
    QCOMPARE(seen, change == UnitChange::None ? QStringList{done} : QStringList());
}

ZVD_TEST_MAIN(TestOptionsMenuBtn)
#include "tst_optionsmenubtn.moc"
