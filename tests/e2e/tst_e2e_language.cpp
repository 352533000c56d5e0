#include "audiomix.h"
#include "audiosetdlg.h"
#include "delaydlg.h"
#include "imagebutton.h"
#include "linebutton.h"
#include "lockedunit.h"
#include "mcupreset_load_save_dlg.h"
#include "mixinputdlg.h"
#include "mutebutton.h"
#include "optionsmenubtn.h"
#include "paintedtext.h"
#include "recordedscreen.h"
#include "setlanguage.h"
#include "speakerform.h"
#include "testmain.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QMap>

// A language switch at run time, connected and with every window open, shows exactly the texts a fresh start in
// that language shows: labels, buttons, the texts the skinned buttons paint, tooltips, window titles, list
// entries and menu entries. Both read as they should: no Chinese is left in English, and a sample of labels,
// captions and titles reads its own words in each language, painted.
class TestE2eLanguage : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void switchShowsWhatAFreshStartShows_data();
    void switchShowsWhatAFreshStartShows();
};

namespace
{
constexpr int english = 1;
constexpr int chinese = 2;

// Every text on screen, by where it sits.
using Texts = QMap<QString, QString>;

// Class, object name and place among like siblings, from the window down: the same widget in two runs has the
// same place.
QString placeOf(const QObject *object)
{
    QString place;
    for (const QObject *o = object; o; o = o->parent()) {
        const QObjectList siblings = o->parent() ? o->parent()->children() : QObjectList();
        int index = 0;
        for (const QObject *sibling : siblings) {
            if (sibling == o)
                break;
            if (sibling->metaObject() == o->metaObject() && sibling->objectName() == o->objectName())
                ++index;
        }
        place.prepend(
            QStringLiteral("/%1:%2#%3").arg(QLatin1String(o->metaObject()->className()), o->objectName()).arg(index));
    }
    return place;
}

void addWidgetTexts(Texts &texts, const QWidget *widget)
{
    const QString place = placeOf(widget);
    const auto add = [&texts, &place](const char *what, const QString &text) {
        if (!text.isEmpty())
            texts.insert(place + QLatin1Char(' ') + QLatin1String(what), text);
    };
    if (widget->isWindow())
        add("title", widget->windowTitle());
    add("tooltip", widget->toolTip());
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        add("text", label->text());
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        add("text", button->text());
    if (const auto *skinned = qobject_cast<const ImageButton *>(widget))
        add("painted", skinned->shownText());
    if (const auto *line = qobject_cast<const LineButton *>(widget))
        add("painted", line->shownText());
    if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(widget))
        add("text", spin->text());
    if (const auto *list = qobject_cast<const QComboBox *>(widget)) {
        for (int i = 0; i < list->count(); ++i)
            add(qPrintable(QStringLiteral("entry %1").arg(i)), list->itemText(i));
    }
}

// What the open windows show, and the entries of every menu they can pop up.
Texts shownTexts()
{
    Texts texts;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        addWidgetTexts(texts, top);
        for (const QWidget *widget : top->findChildren<QWidget *>()) {
            if (widget->isVisible())
                addWidgetTexts(texts, widget);
        }
        for (const QAction *action : top->findChildren<QAction *>()) {
            if (!action->text().isEmpty())
                texts.insert(placeOf(action), action->text());
        }
    }
    return texts;
}

QStringList differences(const Texts &fresh, const Texts &switched)
{
    QStringList lines;
    for (auto it = fresh.cbegin(); it != fresh.cend(); ++it) {
        const QString now = switched.value(it.key(), QStringLiteral("(nothing)"));
        if (now != it.value())
            lines << QStringLiteral("%1: \"%2\", a fresh start shows \"%3\"").arg(it.key(), now, it.value());
    }
    for (auto it = switched.cbegin(); it != switched.cend(); ++it) {
        if (!fresh.contains(it.key()))
            lines << QStringLiteral("%1: \"%2\", a fresh start shows nothing").arg(it.key(), it.value());
    }
    return lines;
}

// A Chinese character or full-width sign, which no English text holds.
bool holdsChinese(const QString &text)
{
    for (const QChar c : text) {
        if ((c.unicode() >= 0x2E80 && c.unicode() <= 0x9FFF) || (c.unicode() >= 0xFF00 && c.unicode() <= 0xFFEF))
            return true;
    }
    return false;
}

QStringList chineseTexts(const Texts &texts)
{
    QStringList found;
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
        if (holdsChinese(it.value()))
            found << QStringLiteral("%1: \"%2\"").arg(it.key(), it.value());
    }
    return found;
}

// Texts of the main window and of the open dialogs as they read in each language, each painted where it stands.
using Finder = std::function<QWidget *(const UserSession &)>;
Finder inWindow(const char *name)
{
    return [name](const UserSession &s) { return s.find(QLatin1String(name)); };
}
template <typename Dialog> Finder titleOf()
{
    return [](const UserSession &) -> QWidget * {
        Dialog *dialog = UserSession::shownDialog<Dialog>();
        return dialog ? dialog->template findChild<QLabel *>(QStringLiteral("QWidget_Title_Label")) : nullptr;
    };
}

QStringList wordDifferences(const UserSession &s, int language)
{
    const struct {
        const char *what;
        Finder find;
        const char *chinese;
        const char *english;
    } words[] = {
        // The bypass made the set a custom one.
        {"effect name", inWindow("QLabel_CurEffName"), "当前音效：自定义", "Now sound effects: Custom"},
        {"phase title", inWindow("label_Phase_Title"), "相位", "Phase"},
        {"EQ gain title", inWindow("EQ_dB_Title"), "增益", "Gain"},
        {"delay title", inWindow("label_DelayTitle"), "延时", "TCR"},
        {"stored presets caption", inWindow("MCUPresetlabel"), "预置音效", "Preset sound effect"},
        {"map reset", inWindow("QB_Reset_map"), "重置", "Reset"},
        {"lock button", inWindow("QBtn_CHLock"), "锁定", "Lock"},
        {"EQ bypass button", inWindow("QBtn_EQ_Bypass"), "恢复均衡", "Restore EQ"},
        {"mixing title", titleOf<AudioMix>(), "辅助音源选择", "Mix  source selection"},
        {"main source title", titleOf<AudioSetDlg>(), "主音源选择", "Main source selection"},
        {"channel settings title", titleOf<DelayDlg>(), "通道设置", "Channel settings"},
        {"stored presets title", titleOf<MCUPreset_Load_Save_Dlg>(), "保存音效", "Save sound effect"},
    };
    QStringList lines;
    for (const auto &w : words) {
        QWidget *widget = w.find(s);
        const QString problem =
            widget ? paintedWordsProblem(widget, QString::fromUtf8(language == english ? w.english : w.chinese))
                   : QStringLiteral("not shown");
        if (!problem.isEmpty())
            lines << QStringLiteral("%1: %2").arg(QLatin1String(w.what), problem);
    }
    return lines;
}

// The EQ bypassed, so the bypass button shows its other text, and every window that stays open beside the main
// window opened: mixing, main source, stored presets, channel settings.
void bypassAndOpenDialogs(UserSession &s)
{
    s.onMessage = [](const QString &) { return 1; };
    UserSession::click(s.find(QStringLiteral("QBtn_EQ_Bypass")));
    QVERIFY(s.settle());
    UserSession::click(s.find(QStringLiteral("QBtn_MixerSource")));
    QTRY_VERIFY(UserSession::shownDialog<AudioMix>());
    UserSession::click(s.find(QStringLiteral("QBtn_InputSource")));
    QTRY_VERIFY(UserSession::shownDialog<AudioSetDlg>());
    UserSession::click(s.find(QStringLiteral("QB_Write_MCUPreset")));
    QTRY_VERIFY(UserSession::shownDialog<MCUPreset_Load_Save_Dlg>());
    MuteButton *speaker = nullptr;
    for (MuteButton *button : s.find<SpeakerForm>(QStringLiteral("SpeakerForm"))->findChildren<MuteButton *>()) {
        if (button->isVisible() && !speaker)
            speaker = button;
    }
    QVERIFY(speaker);
    UserSession::click(speaker);
    QTRY_VERIFY(UserSession::shownDialog<DelayDlg>());
}

struct Shown {
    Texts windows;
    Texts inputMix; // empty for a locked unit, which refuses the dialog
};

// A session started in `language`; switched to `switchTo` from the options menu unless that is 0.
void runSession(int language, int switchTo, bool locked, Shown &shown)
{
    // A process starts with no translation installed; the start-up only ever installs one.
    SetLanguage::instance()->setLanguage(chinese);
    UserSession s(language);
    if (locked)
        s.unit->processor().setLiveSet(lockedSet(s.unit->processor().liveSet(), "abc123"));
    QVERIFY(s.plugIn());
    QCOMPARE(bool(unitLocked), locked);
    if (!locked)
        bypassAndOpenDialogs(s);
    if (QTest::currentTestFailed())
        return;

    auto *options = s.find<OptionsMenuBtn>(QStringLiteral("QB_Option_Menu"));
    if (switchTo) {
        QAction *entry = options->menu()->actions().at(4)->menu()->actions().at(switchTo == english ? 1 : 0);
        s.chooseFromMenu(options, [entry](QAction *action) { return action == entry; });
        QCOMPARE(SetLanguage::instance()->currentLanguage(), switchTo);
    }
    // Every window shows the unit in the language chosen; the stored-presets dialog was opened to store, and the
    // source dialogs show the unit's sources.
    checkRecordedStep(s, s.unitImage(), [](ProgramState &program) {
        program.presetDialogRecalls = false;
        program.mainSourcePicked = program.mixSourcePicked = 0;
    });
    if (QTest::currentTestFailed())
        return;
    shown.windows = shownTexts();
    const int shownLanguage = switchTo ? switchTo : language;
    if (shownLanguage == english) {
        const QStringList left = chineseTexts(shown.windows);
        QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char('\n'))));
    }
    if (locked)
        return;
    const QStringList wrong = wordDifferences(s, shownLanguage);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));

    // The modal dialogs show the unit in the language chosen: input mix and power-off delay from the options menu,
    // and the name a preset is stored under, asked for by the stored-presets dialog.
    const auto checkModal = [&s](QWidget *button, const std::function<void()> &shownNow) {
        s.dialogs.answer([&s, shownNow](QWidget *modal) {
            const QStringList wrong = dialogDifferences(s.unitImage(), s.programState());
            shownNow();
            qobject_cast<QDialog *>(modal)->reject();
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
        });
        UserSession::click(button);
        QCOMPARE(s.dialogs.pending(), 0);
    };
    s.chooseModalFromMenu(options->menu()->actions().at(0)->text());
    checkModal(options, [&shown] { shown.inputMix = shownTexts(); });
    s.chooseModalFromMenu(options->menu()->actions().at(3)->text());
    checkModal(options, [] {});
    // The window system gives the stored-presets dialog back as the user clicks into it.
    QWidget *presets = UserSession::shownDialog<MCUPreset_Load_Save_Dlg>();
    presets->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(presets));
    checkModal(s.find(QStringLiteral("QB_UserID3"), presets), [] {});
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!shown.inputMix.isEmpty());
    if (shownLanguage == english) {
        const QStringList left = chineseTexts(shown.inputMix);
        QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char('\n'))));
    }
}
} // namespace

void TestE2eLanguage::cleanup()
{
    SetLanguage::instance()->setLanguage(chinese);
}

void TestE2eLanguage::switchShowsWhatAFreshStartShows_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("locked");
    QTest::newRow("Chinese to English") << chinese << english << false;
    QTest::newRow("English to Chinese") << english << chinese << false;
    QTest::newRow("Chinese to English, unit locked") << chinese << english << true;
    QTest::newRow("English to Chinese, unit locked") << english << chinese << true;
}

// The same session twice: once started in the target language, once started in the other and switched. The
// input-mix dialog runs modally, so no switch can happen under it: it is compared as opened after the switch.
void TestE2eLanguage::switchShowsWhatAFreshStartShows()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, locked);

    Shown fresh;
    runSession(to, 0, locked, fresh);
    if (QTest::currentTestFailed())
        return;
    Shown switched;
    runSession(from, to, locked, switched);
    if (QTest::currentTestFailed())
        return;

    QVERIFY(fresh.windows.size() > 100);
    const QStringList windows = differences(fresh.windows, switched.windows);
    QVERIFY2(windows.isEmpty(), qPrintable(windows.join(QLatin1Char('\n'))));
    const QStringList inputMix = differences(fresh.inputMix, switched.inputMix);
    QVERIFY2(inputMix.isEmpty(), qPrintable(inputMix.join(QLatin1Char('\n'))));
}

ZVD_TEST_MAIN(TestE2eLanguage)
#include "tst_e2e_language.moc"
