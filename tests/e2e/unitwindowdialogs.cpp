#include "audiomix.h"
#include "audiosetdlg.h"
#include "delaydlg.h"
#include "filechooser.h"
#include "lockedunit.h"
#include "mutebutton.h"
#include "speakerform.h"
#include "unitwindows.h"
#include "upgradedlg.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalSpy>

// Entry points of the table: the options menu's dialogs, the source and mixing dialogs, the channel-settings dialog,
// the speaker-type menu, the output-configuration lock, the firmware chooser and the password dialog.

namespace
{
// The user acts in a window after the event and closes it with the button `close` (a menu: by itself), so that a
// modal one gives its loop back. Where the act goes through the window must still be open; elsewhere a window left
// open fails the row, whatever the act did.
template <typename Window>
void actInWindow(const Run &run, const QPointer<Window> &window, const std::function<void(QWidget *)> &act,
                 const char *close = nullptr)
{
    if (!shown(window)) {
        QVERIFY2(!run.completes(), "the window the user works in was closed");
        return;
    }
    act(window);
    if (shown(window) && close)
        UserSession::click(window->template findChild<QWidget *>(QLatin1String(close)));
    else if (shown(window))
        window->close();
    if (!run.completes())
        QFAIL("the window stayed open after the event");
}

// Types into a field without leaving it: nothing is committed yet.
void typeWithoutLeaving(QAbstractSpinBox *field, const QString &text)
{
    UserSession::click(field);
    field->selectAll();
    QTest::keyClicks(field, text);
}

// The options menu's entry runs its dialog modally: `prepare` acts in it before the event, `act` after it in a
// dialog the event left open. The event happens when `prepare` lets it, or else right after.
Entry fromOptionsMenu(const QString &entry, const char *close, const std::function<void(QWidget *)> &prepare,
                      const std::function<void(QWidget *)> &act)
{
    return [entry, close, prepare, act](Run &run) {
        run.s.chooseModalFromMenu(entry);
        run.s.dialogs.answer([&run, close, prepare, act](QWidget *dialog) {
            const QPointer<QWidget> asked = dialog;
            prepare(dialog);
            run.happen();
            actInWindow(run, asked, act, close);
        });
        UserSession::click(run.s.find(QStringLiteral("QB_Option_Menu")));
    };
}

// The source panel's button opens its dialog beside the main window; after the event the user picks a source and
// confirms it.
template <typename Dialog> Entry sourceChosen(const char *panelButton, const char *source)
{
    return [panelButton, source](Run &run) {
        UserSession::click(run.s.find(QLatin1String(panelButton)));
        const QPointer<Dialog> dialog = UserSession::shownDialog<Dialog>();
        QVERIFY(shown(dialog));
        run.happen();
        actInWindow(
            run, dialog,
            [source](QWidget *window) {
                UserSession::click(window->findChild<QWidget *>(QLatin1String(source)));
                UserSession::click(window->findChild<QWidget *>(QStringLiteral("QB_next")));
            },
            "QB_CloseDlg");
    };
}

// Windows that work on a locked unit; the "own" act locks the unit with the lock button while they are open.
EntryPoint worksLocked(const Entry &open, const Change &change, OwnAct own = OwnAct::Lock)
{
    EntryPoint entry{open, change};
    entry.worksLocked = true;
    entry.own = own;
    return entry;
}

// The channel-settings dialog, opened with a click on output 0's speaker in the map.
QPointer<DelayDlg> openChannelSettings(UserSession &s)
{
    for (MuteButton *speaker : s.find<SpeakerForm>(QStringLiteral("SpeakerForm"))->findChildren<MuteButton *>()) {
        if (speaker->isVisible() && speaker->route == 0) {
            UserSession::click(speaker);
            break;
        }
    }
    if (!QTest::qWaitFor([] { return UserSession::shownDialog<DelayDlg>(); }, UserSession::waitMs))
        return nullptr;
    return UserSession::shownDialog<DelayDlg>();
}

// The inputs (1..10) a speaker type gets at full level, by the mixer type.
QList<int> defaultInputs(int type, int mixerType)
{
    const auto in = [type](std::initializer_list<int> types) { return QList<int>(types).contains(type); };
    const bool left = (type >= 1 && type <= 6) || in({13, 14, 15, 25, 27, 30});
    const bool right = (type >= 7 && type <= 12) || in({16, 17, 18, 26, 28, 31});
    if (mixerType != 0) {
        if (left)
            return {1, 3, 5, 7, 9};
        if (right)
            return {2, 4, 6, 8, 10};
        return type >= 19 && type <= 29 ? QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10} : QList<int>{};
    }
    if (type >= 1 && type <= 6)
        return {1, 7, 9};
    if (type >= 7 && type <= 12)
        return {2, 8, 10};
    if (left)
        return {3, 7, 9};
    if (right)
        return {4, 8, 10};
    if (in({19, 20, 22, 23, 24}))
        return {1, 2, 7, 8, 9, 10};
    return in({21, 29}) ? QList<int>{3, 4, 7, 8, 9, 10} : QList<int>{};
}

void setDefaultRow(OutputData &output, int type, int mixerType)
{
    std::fill(std::begin(output.inputMix), std::end(output.inputMix), uint8_t(0));
    for (int input : defaultInputs(type, mixerType))
        output.inputMix[input - 1] = 100;
}
} // namespace

// The options menu's dialogs, the source and mixing dialogs, the channel-settings dialog, the speaker-type menu, the
// output-configuration lock and the firmware chooser.
void TestE2eUnitWindows::addDialogEntries(QList<QPair<QByteArray, EntryPoint>> &entries) const
{
    const auto none = [](QWidget *) {};
    // The other mixer type: every output's row becomes its speaker type's under it.
    entries.append({"input mix, mixer type",
                    {fromOptionsMenu(QStringLiteral("合频设置"), "btnMenu_Close", none,
                                     [](QWidget *window) {
                                         for (auto *button : window->findChildren<QPushButton *>(
                                                  QRegularExpression("^QBtn_MixerType"))) {
                                             if (!button->isChecked())
                                                 UserSession::click(button);
                                         }
                                     }),
                     [](Memory &unit) {
                         unit.system.mixerType = unit.system.mixerType != 0 ? 0 : 1;
                         for (int o = 0; o < 8; ++o)
                             setDefaultRow(unit.live.outputs[o], unit.system.speakerTypes[o], unit.system.mixerType);
                         markCustom(unit);
                     }}});
    // The power-off delay is the unit's, not hidden by the lock veil. Its dialog is modal: the "own" act is a band
    // typed before the options menu was pressed.
    entries.append({"power-off delay, plus",
                    worksLocked(fromOptionsMenu(QStringLiteral("关机延时"), "QB_CloseDlg", none,
                                                [](QWidget *window) {
                                                    // The step button takes its first step a moment after the
                                                    // press, as the field shows.
                                                    auto *field = window->findChild<QSpinBox *>(
                                                        QStringLiteral("QSP_DelayOff"));
                                                    const int shownBefore = field->value();
                                                    UserSession::click(
                                                        window->findChild<QWidget *>(QStringLiteral("QBtn_DelayAdd")));
                                                    QVERIFY(QTest::qWaitFor(
                                                        [field, shownBefore] { return field->value() != shownBefore; },
                                                        UserSession::waitMs));
                                                }),
                                [](Memory &unit) { ++unit.system.powerOffDelay; }, OwnAct::TypedBand)});
    entries.append({"power-off delay, typed",
                    worksLocked(fromOptionsMenu(
                                    QStringLiteral("关机延时"), "QB_CloseDlg",
                                    [](QWidget *dialog) {
                                        typeWithoutLeaving(dialog->findChild<QSpinBox *>(QStringLiteral("QSP_DelayOff")),
                                                           QStringLiteral("120"));
                                    },
                                    none),
                                [](Memory &unit) { unit.system.powerOffDelay = 120; }, OwnAct::TypedBand)});

    // The firmware dialog and its chooser belong to no unit: the file chosen after any event is taken, and the
    // dialog stays until the user closes it.
    const QString earlier = QStringLiteral("/tmp/earlier.bin");
    entries.append({"firmware chooser", {[earlier](Run &run) {
                                             hexFileName = earlier;
                                             setFileChooser([&run](QFileDialog &) {
                                                 run.happen();
                                                 return QStringLiteral("/tmp/later.bin");
                                             });
                                             run.s.chooseModalFromMenu(QStringLiteral("固件更新"));
                                             run.s.dialogs.answer([](QWidget *dialog) {
                                                 const QPointer<QWidget> asked = dialog;
                                                 UserSession::click(
                                                     dialog->findChild<QWidget *>(QStringLiteral("m_bBrowse")));
                                                 QVERIFY2(shown(asked), "the firmware dialog was closed");
                                                 UserSession::click(
                                                     dialog->findChild<QWidget *>(QStringLiteral("QB_CloseDlg")));
                                             });
                                             UserSession::click(run.s.find(QStringLiteral("QB_Option_Menu")));
                                             QTRY_COMPARE(run.s.dialogs.pending(), 0);
                                             QCOMPARE(hexFileName, QStringLiteral("/tmp/later.bin"));
                                         },
                                         nullptr}});

    entries.append({"main source", worksLocked(sourceChosen<AudioSetDlg>("QBtn_InputSource", "QB_AUX"),
                                               [](Memory &unit) { unit.system.mainSource = 3; })});
    entries.append({"mixed source", worksLocked(sourceChosen<AudioMix>("QBtn_MixerSource", "QRadio_AUX"),
                                                [](Memory &unit) { unit.system.auxSource = 3; })});
    entries.append({"mixed source, attenuation typed",
                    worksLocked(
                        [](Run &run) {
                            UserSession::click(run.s.find(QStringLiteral("QBtn_MixerSource")));
                            const QPointer<AudioMix> dialog = UserSession::shownDialog<AudioMix>();
                            QVERIFY(shown(dialog));
                            typeWithoutLeaving(dialog->findChild<NumSpin *>(QStringLiteral("QSp_GainWeeken")),
                                               QStringLiteral("30"));
                            run.happen();
                            actInWindow(
                                run, dialog, [](QWidget *) {}, "QB_CloseDlg");
                        },
                        [](Memory &unit) { unit.system.mainAttenuation = 70; })});
    entries.last().second.readOutReplaces = true;

    entries.append({"channel settings, speaker muted", {[](Run &run) {
                                                            const QPointer<DelayDlg> dialog =
                                                                openChannelSettings(run.s);
                                                            QVERIFY(dialog);
                                                            run.happen();
                                                            actInWindow(
                                                                run, dialog,
                                                                [](QWidget *window) {
                                                                    for (MuteButton *speaker :
                                                                         window->findChildren<MuteButton *>()) {
                                                                        if (!speaker->isVisible() ||
                                                                            speaker->route != 0)
                                                                            continue;
                                                                        // A single click is taken a moment
                                                                        // after the press.
                                                                        QSignalSpy taken(speaker,
                                                                                         &MuteButton::mouseClicked);
                                                                        UserSession::click(speaker);
                                                                        QVERIFY(taken.wait(UserSession::waitMs));
                                                                        break;
                                                                    }
                                                                },
                                                                "QB_CloseDlg");
                                                        },
                                                        [](Memory &unit) {
                                                            uint8_t &on = unit.live.outputs[0].on;
                                                            on = on != 0 ? 0 : 1;
                                                        }}});

    // The type "none" for output 0: its gain, crossover and input mix become those of no speaker.
    EntryPoint typeMenu{[](Run &run) {
                            run.s.dialogs.answer([&run](QWidget *menu) {
                                const QPointer<QWidget> asked = menu;
                                run.happen();
                                actInWindow(run, asked, [&run](QWidget *window) {
                                    run.s.clickMenuEntry(window,
                                                         [](QAction *action) { return action->data() == QVariant(0); });
                                });
                            });
                            UserSession::click(run.s.find(QStringLiteral("QB_CH_TypeName"), run.s.tile(0)));
                        },
                        [](Memory &unit) {
                            unit.system.speakerTypes[0] = 0;
                            OutputData &out = unit.live.outputs[0];
                            out.gain = 600;
                            out.crossover = {20, 0, 0, 20000, 0, 0};
                            std::fill(std::begin(out.inputMix), std::end(out.inputMix), uint8_t(0));
                            markCustom(unit);
                        }};
    entries.append({"speaker-type menu", typeMenu});

    // The language is the program's: switched with a band still typed, the band goes to the unit first.
    EntryPoint language{[](Run &run) {
                            run.happen();
                            run.s.chooseFromMenu(run.s.find(QStringLiteral("QB_Option_Menu")),
                                                 QStringLiteral("英文"));
                            QCOMPARE(SetLanguage::instance()->currentLanguage(), 1);
                            // The language is the process's: back to the one the next row starts in.
                            run.s.chooseFromMenu(run.s.find(QStringLiteral("QB_Option_Menu")),
                                                 QStringLiteral("Chinese"));
                            QCOMPARE(SetLanguage::instance()->currentLanguage(), 2);
                        },
                        nullptr};
    language.events = {UnitEvent::None, UnitEvent::Own};
    entries.append({"language switch", language});

    // The lock of the output configuration is the screen's, not the unit's: the unit keeps its memory either way,
    // and the outputs are locked on the screen only where the act goes through.
    entries.append({"output configuration lock", {[](Run &run) {
                                                      run.happenInQuestion(QStringLiteral("确定锁定输出配置?"));
                                                      UserSession::click(run.s.find(QStringLiteral("QBtn_CHLock")));
                                                      QCOMPARE(run.s.find<myPushButton>(QStringLiteral("QBtn_CHLock"))
                                                                   ->isCheckedLook(),
                                                               run.completes());
                                                  },
                                                  nullptr}});
}

// The password dialog opened on one unit: "取消" (which on a unit found locked clears it) and a password confirmed.
// Its meaning is fixed when it opens: a lock state found under it closes it.
void TestE2eUnitWindows::addPasswordEntries(QList<QPair<QByteArray, EntryPoint>> &entries) const
{
    const auto password = [](const char *typed, const char *press) -> Entry {
        return [typed, press](Run &run) {
            run.s.dialogs.answer([&run, typed, press](QWidget *dialog) {
                const QPointer<QWidget> asked = dialog;
                auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("QEdit_Encry"));
                UserSession::click(field);
                QTest::keyClicks(field, QLatin1String(typed));
                run.happen();
                actInWindow(
                    run, asked,
                    [press](QWidget *window) {
                        UserSession::click(window->findChild<QWidget *>(QLatin1String(press)));
                    },
                    "QB_CloseDlg");
            });
            UserSession::click(run.s.find(QStringLiteral("QBtn_Encry")));
        };
    };
    entries.append({"password dialog, second button", {password("", "QB_skip"), nullptr}});
    entries.append({"password dialog, password confirmed",
                    {password("Mine99", "QB_next"), [](Memory &unit) { unit.live = lockedSet(unit.live, "Mine99"); }}});
}
