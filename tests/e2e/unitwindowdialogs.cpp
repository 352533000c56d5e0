#include "audiomix.h"
#include "audiosetdlg.h"
#include "delaydlg.h"
#include "filechooser.h"
#include "mutebutton.h"
#include "speakerform.h"
#include "unitwindows.h"
#include "upgradedlg.h"

#include <QLineEdit>
#include <QRegularExpression>

// Rows of the table: the options menu's dialogs, the source and mixing dialogs, the channel-settings dialog, the
// speaker-type menu, the output-configuration lock, the firmware chooser and the password dialog.

namespace
{
// A window the event left open: the user acts on it as they meant to and closes it with the button `close` (a menu:
// by itself), so that a modal one gives its loop back. Left open, it fails the row whatever the act did.
template <typename Window>
void actIfLeftOpen(const QPointer<Window> &window, const std::function<void(QWidget *)> &act,
                   const char *close = nullptr)
{
    if (!shown(window))
        return;
    act(window);
    if (shown(window) && close)
        UserSession::click(window->template findChild<QWidget *>(QLatin1String(close)));
    else if (shown(window))
        window->close();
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
            actIfLeftOpen(asked, act, close);
        });
        UserSession::click(run.s.find(QStringLiteral("QB_Option_Menu")));
    };
}

// The source panel's button opens its dialog beside the main window; the user picks a source, and after the event
// confirms it.
template <typename Dialog> Entry sourceChosen(const char *panelButton, const char *source)
{
    return [panelButton, source](Run &run) {
        UserSession::click(run.s.find(QLatin1String(panelButton)));
        const QPointer<Dialog> dialog = UserSession::shownDialog<Dialog>();
        QVERIFY(shown(dialog));
        UserSession::click(dialog->template findChild<QWidget *>(QLatin1String(source)));
        run.happen();
        actIfLeftOpen(
            dialog,
            [](QWidget *window) { UserSession::click(window->findChild<QWidget *>(QStringLiteral("QB_next"))); },
            "QB_CloseDlg");
    };
}

// The channel-settings dialog, opened with a click on an output's speaker in the map.
QPointer<DelayDlg> openChannelSettings(UserSession &s)
{
    for (MuteButton *speaker : s.find<SpeakerForm>(QStringLiteral("SpeakerForm"))->findChildren<MuteButton *>()) {
        if (speaker->isVisible() && speaker->route >= 0) {
            UserSession::click(speaker);
            break;
        }
    }
    if (!QTest::qWaitFor([] { return UserSession::shownDialog<DelayDlg>(); }, UserSession::waitMs))
        return nullptr;
    return UserSession::shownDialog<DelayDlg>();
}
} // namespace

// The options menu's dialogs, the source and mixing dialogs, the channel-settings dialog, the speaker-type menu, the
// output-configuration lock and the firmware chooser. A value typed and left in its field is lost with the unit
// unplugged or swapped anyway (the read-out of the next connection overwrites it), and so is one in an output's set
// (the outputs are read out after the overlay came up): the rows of typed values are those of unit-wide values, found
// locked.
void TestE2eUnitWindows::addDialogRows()
{
    const auto none = [](QWidget *) {};
    addRows("input mix, mixer type",
            fromOptionsMenu(QStringLiteral("合频设置"), "btnMenu_Close", none, [](QWidget *window) {
                for (auto *button : window->findChildren<QPushButton *>(QRegularExpression("^QBtn_MixerType"))) {
                    if (!button->isChecked())
                        UserSession::click(button);
                }
            }));
    addRows("power-off delay, plus",
            fromOptionsMenu(QStringLiteral("关机延时"), "QB_CloseDlg", none, [](QWidget *window) {
                UserSession::click(window->findChild<QWidget *>(QStringLiteral("QBtn_DelayAdd")));
            }));
    QTest::addRow("power-off delay, typed, lock")
        << fromOptionsMenu(
               QStringLiteral("关机延时"), "QB_CloseDlg",
               [](QWidget *dialog) {
                   typeWithoutLeaving(dialog->findChild<QSpinBox *>(QStringLiteral("QSP_DelayOff")),
                                      QStringLiteral("120"));
               },
               none)
        << UnitEvent::Lock;

    // The firmware dialog's chooser: a file chosen after the event is not taken.
    const QString earlier = QStringLiteral("/tmp/earlier.bin");
    const Entry chooseFirmware = fromOptionsMenu(
        QStringLiteral("固件更新"), "QB_CloseDlg",
        [](QWidget *dialog) { UserSession::click(dialog->findChild<QWidget *>(QStringLiteral("m_bBrowse"))); }, none);
    addRows("firmware chooser", [earlier, chooseFirmware](Run &run) {
        hexFileName = earlier;
        setFileChooser([&run](QFileDialog &) {
            run.happen();
            return QStringLiteral("/tmp/later.bin");
        });
        chooseFirmware(run);
        QCOMPARE(hexFileName, earlier);
    });

    addRows("main source", sourceChosen<AudioSetDlg>("QBtn_InputSource", "QB_AUX"));
    addRows("mixed source", sourceChosen<AudioMix>("QBtn_MixerSource", "QRadio_AUX"));
    QTest::addRow("mixed source, attenuation typed, lock") << Entry([](Run &run) {
        UserSession::click(run.s.find(QStringLiteral("QBtn_MixerSource")));
        const QPointer<AudioMix> dialog = UserSession::shownDialog<AudioMix>();
        QVERIFY(shown(dialog));
        typeWithoutLeaving(dialog->findChild<NumSpin *>(QStringLiteral("QSp_GainWeeken")), QStringLiteral("30"));
        run.happen();
        actIfLeftOpen(
            dialog, [](QWidget *) {}, "QB_CloseDlg");
    }) << UnitEvent::Lock;

    addRows("channel settings, speaker muted", [](Run &run) {
        const QPointer<DelayDlg> dialog = openChannelSettings(run.s);
        QVERIFY(dialog);
        run.happen();
        actIfLeftOpen(
            dialog,
            [](QWidget *window) {
                for (MuteButton *speaker : window->findChildren<MuteButton *>()) {
                    if (speaker->isVisible() && speaker->route >= 0) {
                        UserSession::click(speaker);
                        break;
                    }
                }
            },
            "QB_CloseDlg");
    });

    // Swapped or read out, the unit's loading veil closes the menu before the end of lapsed windows could.
    QTest::addRow("speaker-type menu, unplug") << Entry([](Run &run) {
        run.s.dialogs.answer([&run](QWidget *menu) {
            const QPointer<QWidget> asked = menu;
            run.happen();
            actIfLeftOpen(asked, [&run](QWidget *window) {
                run.s.clickMenuEntry(window, [](QAction *action) { return action->data() == QVariant(0); });
            });
        });
        UserSession::click(run.s.find(QStringLiteral("QB_CH_TypeName"), run.s.tile(0)));
    }) << UnitEvent::Unplug;

    // The lock of the output configuration is the screen's, not the unit's: after the event the user confirms a
    // question asked of the unit before; the unit now on the link keeps its outputs unlocked.
    const auto lockOutputs = [](Run &run) {
        run.happenInQuestion(QStringLiteral("确定锁定输出配置?"));
        UserSession::click(run.s.find(QStringLiteral("QBtn_CHLock")));
        QVERIFY(!run.s.find<myPushButton>(QStringLiteral("QBtn_CHLock"))->isCheckedLook());
    };
    QTest::addRow("output configuration lock, swap") << Entry(lockOutputs) << UnitEvent::Swap;
    QTest::addRow("output configuration lock, lock") << Entry(lockOutputs) << UnitEvent::Lock;
}

// The password dialog opened on one unit: "取消" (which on a unit found locked clears it) and a password confirmed.
void TestE2eUnitWindows::addPasswordRows()
{
    const auto password = [](const char *typed, const char *press) -> Entry {
        return [typed, press](Run &run) {
            run.s.dialogs.answer([&run, typed, press](QWidget *dialog) {
                const QPointer<QWidget> asked = dialog;
                auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("QEdit_Encry"));
                UserSession::click(field);
                QTest::keyClicks(field, QLatin1String(typed));
                run.happen();
                actIfLeftOpen(
                    asked,
                    [press](QWidget *window) {
                        UserSession::click(window->findChild<QWidget *>(QLatin1String(press)));
                    },
                    "QB_CloseDlg");
            });
            UserSession::click(run.s.find(QStringLiteral("QBtn_Encry")));
        };
    };
    addRows("password dialog, second button", password("", "QB_skip"));
    addRows("password dialog, password confirmed", password("Mine99", "QB_next"));
}
