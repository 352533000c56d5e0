#include "audiomix.h"
#include "audiosetdlg.h"
#include "delaydlg.h"
#include "delayoffdlg.h"
#include "filechooser.h"
#include "lockedunit.h"
#include "mcupreset_load_save_dlg.h"
#include "mutebutton.h"
#include "sharefile.h"
#include "speakerform.h"
#include "testmain.h"
#include "upgradedlg.h"
#include "usersession.h"

#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>

// A window acts only on the unit it was opened for. Each row opens one entry point as the user does; while it is
// open the cable is pulled (unplug), or pulled and another unit plugged in and read out (swap), or the read-out of
// the unit just plugged in shows it locked (lock); then the user confirms as they would. The unit's memory (live
// set, stored presets, system block, a factory reset taken) must then be what it was before the confirmation, a
// unit plugged in again included; the program keeps nothing of the confirmation, and no window of the entry point
// is left open.

namespace
{

enum class UnitEvent { Unplug, Swap, Lock };

// Everything a unit keeps that a window could change.
struct Memory {
    GroupData live;
    GroupData presets[6];
    SysData system;
    int factoryResets = 0; // taken by the unit: its image shows nothing of them
};

constexpr uint8_t writeCommand = 0xA1;
constexpr uint8_t systemBlock = 9;
constexpr uint8_t factoryResetItem = 96;

Memory memoryOf(const SimulatedProcessor &unit)
{
    Memory memory{unit.liveSet(), {}, unit.systemBlock()};
    for (int p = 1; p <= 6; ++p)
        memory.presets[p - 1] = unit.preset(p);
    for (const QByteArray &frame : unit.receivedFrames()) {
        const auto *f = reinterpret_cast<const uint8_t *>(frame.constData());
        if (frame.size() > 8 && f[4] == writeCommand && f[7] == systemBlock && f[8] == factoryResetItem)
            ++memory.factoryResets;
    }
    return memory;
}

// What the program holds of the unit.
Memory programMemory()
{
    Memory memory{liveGroup, {}, sysData};
    for (int p = 1; p <= 6; ++p)
        memory.presets[p - 1] = *userPreset(p);
    return memory;
}

void load(SimulatedProcessor &unit, const Memory &memory)
{
    unit.setLiveSet(memory.live);
    for (int p = 1; p <= 6; ++p)
        unit.setPreset(p, memory.presets[p - 1]);
    unit.setSystemBlock(memory.system);
}

QStringList differences(const Memory &before, const Memory &after)
{
    QStringList lines = UserSession::differences({before.live, before.system}, {after.live, after.system});
    for (int p = 0; p < 6; ++p) {
        const QByteArray a = bytesOf(before.presets[p]);
        const QByteArray b = bytesOf(after.presets[p]);
        for (int i = 0; i < a.size(); ++i) {
            if (a[i] != b[i])
                lines << QStringLiteral("preset %1 byte %2: %3, not %4")
                             .arg(p + 1)
                             .arg(i)
                             .arg(uint8_t(b[i]))
                             .arg(uint8_t(a[i]));
        }
    }
    if (after.factoryResets != before.factoryResets)
        lines << QStringLiteral("%1 factory resets taken").arg(after.factoryResets - before.factoryResets);
    return lines;
}

// The tuned set with values of its own for each seed, so that any copy of one onto another shows.
GroupData variant(int seed, const QString &name)
{
    GroupData set = UserSession::tunedSet();
    for (int o = 0; o < 8; ++o) {
        OutputData &out = set.outputs[o];
        out.gain = uint16_t(out.gain - 2 * seed);
        out.delay = uint16_t(out.delay + seed);
        for (int b = 2; b < 31; b += 4)
            out.bands[b].gain = uint16_t(620 - seed + o);
    }
    textToField(set.name, 16, name);
    return set;
}

Memory unitMemory(int seed, const QString &name, int volume)
{
    Memory memory{variant(seed, name), {}, UserSession::tunedSystem()};
    for (int p = 1; p <= 6; ++p)
        memory.presets[p - 1] = variant(seed + p, QStringLiteral("%1-%2").arg(name).arg(p));
    memory.system.masterVolume = uint16_t(volume);
    return memory;
}

// The unit plugged in first, the one swapped in for it, and the one found locked.
Memory firstUnit()
{
    return unitMemory(0, QStringLiteral("First"), 21);
}
Memory secondUnit()
{
    Memory memory = unitMemory(10, QStringLiteral("Second"), 12);
    memory.system.mainSource = 1;
    return memory;
}
Memory lockedUnit()
{
    Memory memory = unitMemory(20, QStringLiteral("Locked"), 7);
    memory.live = lockedSet(memory.live, "Xy12zz");
    return memory;
}

// Top-level windows shown besides the main window.
QStringList shownWindows(const QWidget *mainWindow)
{
    QStringList shown;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget != mainWindow && widget->isVisible())
            shown << QLatin1String(widget->metaObject()->className());
    }
    return shown;
}

// Since frame `from`, the unit has been asked only its status for a while: nothing the program meant to send is left.
bool onlyPolled(const SimulatedProcessor &unit, int from)
{
    const QList<QByteArray> frames = unit.receivedFrames();
    if (frames.size() < from + 3)
        return false;
    for (int i = frames.size() - 3; i < frames.size(); ++i) {
        const auto *f = reinterpret_cast<const uint8_t *>(frames.at(i).constData());
        if (f[4] == writeCommand || f[7] != systemBlock || f[8] != 3)
            return false;
    }
    return true;
}

} // namespace

// One row's run: the session, its event and what the unit held before the user confirmed.
class Run
{
public:
    Run(UserSession &s, UnitEvent event) : s(s), event(event) {}
    // The hooks the entry point installed refer to this run.
    ~Run()
    {
        s.onMessage = nullptr;
        setFileChooser(nullptr);
    }
    Run(const Run &) = delete;
    Run &operator=(const Run &) = delete;

    // The event, at the moment the entry point lets it happen; it happens once.
    void happen()
    {
        if (happened)
            return;
        happened = true;
        SimulatedProcessor &unit = s.unit->processor();
        // What the unit holds from the moment it is the one on the link to the program: nothing the window
        // does may change it, and a read-out changes nothing.
        switch (event) {
        case UnitEvent::Unplug:
            done = s.unplug();
            before = memoryOf(unit);
            break;
        case UnitEvent::Swap:
            done = s.unplug();
            load(unit, secondUnit());
            before = memoryOf(unit);
            done = done && s.plugIn();
            break;
        case UnitEvent::Lock:
            before = memoryOf(unit);
            unit.releaseReplies();
            done = QTest::qWaitFor([this] { return s.readOutShown() && s.idle() && unitLocked; }, UserSession::waitMs);
            break;
        }
        held = programMemory();
    }

    // The session's event inside the question `question`, which the user then confirms with `answer`; every other
    // message answers 0.
    void happenInQuestion(const QString &question, int answer = 1)
    {
        s.onMessage = [this, question, answer](const QString &text) {
            if (text != question)
                return 0;
            happen();
            return answer;
        };
    }

    UserSession &s;
    const UnitEvent event;
    bool happened = false;
    bool done = false;
    Memory before; // the unit's
    Memory held;   // the program's, once the event is over
};

// Opens the entry point as the user does, lets the event happen while it is open (Run::happen) and confirms.
using Entry = std::function<void(Run &run)>;
Q_DECLARE_METATYPE(Entry)
Q_DECLARE_METATYPE(UnitEvent)

class TestE2eUnitWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void confirmedAfterTheUnitChanged_data();
    void confirmedAfterTheUnitChanged();

private:
    // Rows of one entry point for each event it meets.
    static void addRows(const char *name, const Entry &entry, bool lock = true);
    void addFileRows();
    void addPresetRows();
    void addQuestionRows();
    void addFieldRows();
    void addDialogRows();
    void addPasswordRows();

    std::unique_ptr<UserSession> s;
    QTemporaryDir folder;
    QString wholeUnitFile;
    QString setFile;
};

namespace
{
// The preset dialog opened with the panel's button; null when it did not show.
QPointer<MCUPreset_Load_Save_Dlg> openPresetDialog(UserSession &s, const char *panelButton)
{
    UserSession::click(s.find(QLatin1String(panelButton)));
    return UserSession::shownDialog<MCUPreset_Load_Save_Dlg>();
}

QWidget *presetButton(QWidget *dialog, int preset)
{
    return dialog->findChild<QWidget *>(QStringLiteral("QB_UserID%1").arg(preset));
}

// The user only acts on a window still shown.
bool shown(const QWidget *window)
{
    return window && window->isVisible();
}

void nameAndConfirm(QWidget *nameDialog)
{
    if (!shown(nameDialog))
        return;
    auto *name = nameDialog->findChild<QLineEdit *>(QStringLiteral("QEdit_Name"));
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Late"));
    UserSession::click(nameDialog->findChild<QWidget *>(QStringLiteral("QB_next")));
}

// A right press on a preset button asks whether to delete that preset.
void rightPress(QWidget *button)
{
    QApplication::setActiveWindow(button->window());
    QVERIFY(QTest::qWaitForWindowActive(button->window()));
    QTest::mousePress(button, Qt::RightButton, Qt::NoModifier, button->rect().center());
    QTest::mouseRelease(button, Qt::RightButton, Qt::NoModifier, button->rect().center());
}
} // namespace

void TestE2eUnitWindows::initTestCase()
{
    // Files of a set and of a whole unit that no unit of the rows holds.
    resetProcessState();
    const Memory file = unitMemory(30, QStringLiteral("File"), 30);
    liveGroup = file.live;
    for (int p = 1; p <= 6; ++p)
        *userPreset(p) = file.presets[p - 1];
    sysData = file.system;
    wholeUnitFile = folder.filePath(QStringLiteral("file.jsah"));
    setFile = folder.filePath(QStringLiteral("file.jssh"));
    QVERIFY(ShareFile().saveFile(wholeUnitFile, false));
    QVERIFY(ShareFile().saveFile(setFile, true));
    resetProcessState();
}

void TestE2eUnitWindows::init()
{
    s = std::make_unique<UserSession>();
    // Read-outs are most of a row's time; the simulated unit needs no pause between two passes of the link.
    protocolTiming.passPauseMs = 1;
}

void TestE2eUnitWindows::cleanup()
{
    setFileChooser(nullptr);
    s.reset();
}

void TestE2eUnitWindows::addRows(const char *name, const Entry &entry, bool lock)
{
    QTest::addRow("%s, unplug", name) << entry << UnitEvent::Unplug;
    QTest::addRow("%s, swap", name) << entry << UnitEvent::Swap;
    if (lock)
        QTest::addRow("%s, lock", name) << entry << UnitEvent::Lock;
}

void TestE2eUnitWindows::addFileRows()
{
    const auto fileMenu = [](const QString &entry, const QString &path) -> Entry {
        return [entry, path](Run &run) {
            const bool existed = QFileInfo::exists(path);
            setFileChooser([&run, path](QFileDialog &) {
                run.happen();
                return path;
            });
            run.s.chooseFromMenu(run.s.find(QStringLiteral("QB_File_Menu")), entry);
            QCOMPARE(QFileInfo::exists(path), existed);
        };
    };
    addRows("whole-unit load", fileMenu(QStringLiteral("加载 整机场景"), wholeUnitFile));
    addRows("whole-unit save",
            fileMenu(QStringLiteral("保存 整机场景"), folder.filePath(QStringLiteral("saved.jsah"))));
    addRows("set load", fileMenu(QStringLiteral("加载 电脑上场景文件"), setFile));
    addRows("set save",
            fileMenu(QStringLiteral("另存为 电脑上场景文件"), folder.filePath(QStringLiteral("saved.jssh"))));
}

void TestE2eUnitWindows::addPresetRows()
{
    addRows("preset recall", [](Run &run) {
        const QPointer<MCUPreset_Load_Save_Dlg> dialog = openPresetDialog(run.s, "QB_Read_MCUPreset");
        QVERIFY(dialog);
        run.happen();
        if (shown(dialog))
            UserSession::click(presetButton(dialog, 2));
    });
    addRows("preset store", [](Run &run) {
        const QPointer<MCUPreset_Load_Save_Dlg> dialog = openPresetDialog(run.s, "QB_Write_MCUPreset");
        QVERIFY(dialog);
        run.happen();
        if (!shown(dialog))
            return;
        run.s.dialogs.answer(nameAndConfirm);
        UserSession::click(presetButton(dialog, 3));
    });
    addRows("preset store, inside the name dialog", [](Run &run) {
        const QPointer<MCUPreset_Load_Save_Dlg> dialog = openPresetDialog(run.s, "QB_Write_MCUPreset");
        QVERIFY(dialog);
        run.s.dialogs.answer([&run](QWidget *nameDialog) {
            const QPointer<QWidget> asked = nameDialog;
            run.happen();
            nameAndConfirm(asked);
        });
        UserSession::click(presetButton(dialog, 3));
    });
    const QString deleteQuestion = QStringLiteral("是否删除第4组预置音效？");
    addRows("preset delete", [deleteQuestion](Run &run) {
        const QPointer<MCUPreset_Load_Save_Dlg> dialog = openPresetDialog(run.s, "QB_Read_MCUPreset");
        QVERIFY(dialog);
        run.happen();
        if (!shown(dialog))
            return;
        run.s.onMessage = [deleteQuestion](const QString &text) { return text == deleteQuestion ? 1 : 0; };
        rightPress(presetButton(dialog, 4));
    });
    addRows("preset delete, inside the question", [deleteQuestion](Run &run) {
        const QPointer<MCUPreset_Load_Save_Dlg> dialog = openPresetDialog(run.s, "QB_Read_MCUPreset");
        QVERIFY(dialog);
        run.happenInQuestion(deleteQuestion);
        rightPress(presetButton(dialog, 4));
    });
}

void TestE2eUnitWindows::addQuestionRows()
{
    addRows("factory reset", [](Run &run) {
        run.happenInQuestion(QStringLiteral("确定恢复出厂设置？"));
        run.s.chooseFromMenu(run.s.find(QStringLiteral("QB_Option_Menu")), QStringLiteral("恢复出厂设置"));
    });
    const auto clickAsking = [](const char *button, const QString &question, int answer) -> Entry {
        return [button, question, answer](Run &run) {
            run.happenInQuestion(question, answer);
            UserSession::click(run.s.find(QLatin1String(button)));
        };
    };
    addRows("output map reset to defaults",
            clickAsking("QB_Reset_map", QStringLiteral("请选择输出配置清空或恢复默认"), 2));
    addRows("EQ reset", clickAsking("QBtn_EQ_Reset", QStringLiteral("确定重置所有均衡？"), 1));
    // Before the read-out the EQ is flat: nothing to bypass or restore.
    addRows("EQ bypass", clickAsking("QBtn_EQ_Bypass", QStringLiteral("确定直通所有均衡?"), 1), false);
    addRows(
        "EQ restore",
        [](Run &run) {
            run.s.onMessage = [](const QString &) { return 1; };
            UserSession::click(run.s.find(QStringLiteral("QBtn_EQ_Bypass")));
            QVERIFY(run.s.settle());
            run.happenInQuestion(QStringLiteral("确定恢复所有均衡?"));
            UserSession::click(run.s.find(QStringLiteral("QBtn_EQ_Bypass")));
        },
        false);
    addRows("EQ mode", [](Run &run) {
        const bool graphic = run.s.find<QRadioButton>(QStringLiteral("QRB_GEQ"))->isChecked();
        run.happenInQuestion(graphic ? QStringLiteral("确定图示均衡转为参量均衡？\n（所有设置将会丢失）")
                                     : QStringLiteral("确定参量均衡转为图示均衡？\n（所有设置将会丢失）"));
        UserSession::click(run.s.find(graphic ? QStringLiteral("QRB_PEQ") : QStringLiteral("QRB_GEQ")));
    });
    addRows("left/right link copy", [](Run &run) {
        run.s.dialogs.answer([&run](QWidget *dialog) {
            const QPointer<QWidget> asked = dialog;
            run.happen();
            if (shown(asked))
                UserSession::click(asked->findChild<QWidget *>(QStringLiteral("QB_next")));
        });
        UserSession::click(run.s.find(QStringLiteral("QBtn_RL_Link")));
    });
}

void TestE2eUnitWindows::addFieldRows()
{
    // Typed over what the field shows, the event, then a click into another field, which commits. Right after the
    // event the field shows the value the program holds, not the text typed for the unit before.
    const auto typed = [](const char *name, const char *text, const std::function<QString(QWidget *)> &held) {
        return [name, text, held](Run &run) {
            auto *field = run.s.find<QAbstractSpinBox>(QLatin1String(name));
            UserSession::click(field);
            field->selectAll();
            QTest::keyClicks(field, QLatin1String(text));
            run.happen();
            QCOMPARE(field->text(), held(field));
            UserSession::click(run.s.find<NumSpin>(QStringLiteral("QSpin_EQBW"), run.s.eqColumn(0)));
        };
    };
    addRows("master volume typed", typed("QSP_Gain", "30", [](QWidget *field) {
                return static_cast<NumSpin *>(field)->textFromValue(sysData.masterVolume);
            }));
    // The outputs come last in a read-out, after the overlay took the keyboard: only the cable pulled can leave a gain
    // typed for one unit in the field.
    QTest::newRow("output gain typed, unplug") << Entry(typed("QSP_CH_Gain", "-7", [](QWidget *field) {
        return static_cast<CHGainSpin *>(field)->textFromValue(liveGroup.outputs[currentOutput].gain);
    })) << UnitEvent::Unplug;
}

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
    QTest::qWaitFor([] { return UserSession::shownDialog<DelayDlg>(); }, UserSession::waitMs);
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

void TestE2eUnitWindows::confirmedAfterTheUnitChanged_data()
{
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<UnitEvent>("event");
    addFileRows();
    addPresetRows();
    addQuestionRows();
    addFieldRows();
    addDialogRows();
    addPasswordRows();
}

void TestE2eUnitWindows::confirmedAfterTheUnitChanged()
{
    QFETCH(Entry, entry);
    QFETCH(UnitEvent, event);
    SimulatedProcessor &unit = s->unit->processor();
    if (event == UnitEvent::Lock) {
        // Plugged in, and the read-out waits for the test.
        load(unit, lockedUnit());
        unit.holdReplies();
        s->addUnit();
        emit s->monitor->deviceArrived(LinkedWindow::unitPath);
        QVERIFY(commEnabled);
    } else {
        load(unit, firstUnit());
        QVERIFY(s->plugIn());
    }

    Run run(*s, event);
    entry(run);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(run.happened, "the entry point never let the event happen");
    QVERIFY(run.done);
    QCOMPARE(shownWindows(s->window.get()), QStringList());
    // Closed as cancelled: the program keeps nothing of it either.
    const QStringList kept = differences(run.held, programMemory());
    QVERIFY2(kept.isEmpty(), qPrintable(QStringLiteral("program: ") + kept.join(QStringLiteral("; "))));
    if (event == UnitEvent::Unplug) {
        QVERIFY(!commEnabled);
        // The same unit again, as another connection: nothing was kept for it.
        QVERIFY(s->plugIn());
    }
    QVERIFY(s->settle());
    const int from = unit.receivedCount();
    QVERIFY(QTest::qWaitFor([&unit, from] { return onlyPolled(unit, from) && !readAllPresetsRequest; },
                            UserSession::waitMs));
    QVERIFY(s->settle());
    QCOMPARE(differences(run.before, memoryOf(unit)), QStringList());
}

ZVD_TEST_MAIN(TestE2eUnitWindows)
#include "tst_e2e_unitwindows.moc"
