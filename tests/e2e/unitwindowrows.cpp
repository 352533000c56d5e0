#include "filechooser.h"
#include "mcupreset_load_save_dlg.h"
#include "oracle.h"
#include "unitwindows.h"

#include <QLineEdit>
#include <QRadioButton>

// Entry points of the table: the file menu's choosers, the stored-preset dialog and its name dialog and question, the
// jobs confirmed before the event and still waiting for the unit, the main window's questions and its value fields.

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
    button->window()->activateWindow();
    QApplication::setActiveWindow(button->window());
    QVERIFY(QTest::qWaitForWindowActive(button->window()));
    QTest::mousePress(button, Qt::RightButton, Qt::NoModifier, button->rect().center());
    QTest::mouseRelease(button, Qt::RightButton, Qt::NoModifier, button->rect().center());
}

// The user presses in a window the event left open. Where the act goes through the window must still be there;
// elsewhere a window left open fails the row later, after the press was refused.
void pressInWindow(const Run &run, QWidget *window, const std::function<void(QWidget *)> &press)
{
    if (run.completes())
        QVERIFY2(shown(window), "the window the user works in was closed");
    if (shown(window))
        press(window);
}

// The preset dialog stays open after a press; the user closes it when done.
void closeWhenDone(QWidget *dialog)
{
    if (shown(dialog))
        UserSession::click(dialog->findChild<QWidget *>(QStringLiteral("QB_CloseDlg")));
}

void recall(Memory &unit, int preset)
{
    const GroupData &recalled = unit.presets[preset - 1];
    std::copy(std::begin(recalled.outputs), std::end(recalled.outputs), std::begin(unit.live.outputs));
    std::copy(std::begin(recalled.name), std::end(recalled.name), std::begin(unit.live.name));
    unit.system.currentPreset = uint8_t(preset);
}

// The live set as the unit last took it goes into the preset, both named as typed.
void storeAsLate(Memory &unit, int preset)
{
    GroupData &stored = unit.presets[preset - 1];
    stored.music = unit.live.music;
    std::copy(std::begin(unit.live.outputs), std::end(unit.live.outputs), std::begin(stored.outputs));
    textToField(stored.name, 16, QStringLiteral("Late"));
    textToField(unit.live.name, 16, QStringLiteral("Late"));
    unit.system.currentPreset = uint8_t(preset);
}

void deleteName(Memory &unit, int preset)
{
    std::fill(std::begin(unit.presets[preset - 1].name), std::end(unit.presets[preset - 1].name), uint8_t(0));
}

// The simulated unit takes a factory reset as a command and keeps its memory; the program's own EQ reset before it
// is read back over by the read-out the reset asks for.
void countReset(Memory &unit)
{
    ++unit.factoryResets;
}

// A factory reset replaces every value, and its read-out may come before or after a value committed with it reaches
// the unit: the "own" column's typed value has nothing to show there.
const QList<UnitEvent> withoutOwn{UnitEvent::None, UnitEvent::Unplug, UnitEvent::Swap, UnitEvent::Lock};

// The factory's bands on output 0 (the output shown).
void factoryBands(Memory &unit)
{
    for (int b = 0; b < 31; ++b) {
        EqBand &band = unit.live.outputs[0].bands[b];
        const EqBand &factory = defaultGroup.outputs[0].bands[b];
        band.frequency = factory.frequency;
        band.gain = factory.gain;
        band.bandwidth = factory.bandwidth;
    }
    markCustom(unit);
}

const QString deleteQuestion = QStringLiteral("是否删除第4组预置音效？");
const QString factoryResetQuestion = QStringLiteral("确定恢复出厂设置？");

// Any job the change detector has yet to take.
bool jobWaiting()
{
    return bulkRequest || recallPresetRequest || savePresetRequest || presetToDelete != 0 || factoryResetRequest ||
           sendOutputsRequest || sendWholeFileRequest || readAllPresetsRequest;
}
} // namespace

void TestE2eUnitWindows::addFileEntries(QList<QPair<QByteArray, EntryPoint>> &entries) const
{
    // The chooser's answer comes after the event. A file is read or written only where the act goes through; a
    // set saved is the program's and is written whatever happened.
    const auto fileMenu = [](const QString &entry, const QString &path, bool writesAnyway) -> Entry {
        return [entry, path, writesAnyway](Run &run) {
            const bool reads = QFileInfo::exists(path);
            if (!reads)
                QFile::remove(path);
            setFileChooser([&run, path](QFileDialog &) {
                run.happen();
                // The user takes a while naming the file: the link goes on meanwhile.
                run.s.settle();
                return path;
            });
            run.s.chooseFromMenu(run.s.find(QStringLiteral("QB_File_Menu")), entry);
            // A whole-unit save writes once the stored presets are read.
            const bool written = reads || run.completes() || writesAnyway;
            QVERIFY(QTest::qWaitFor([path, written] { return QFileInfo::exists(path) == written; },
                                    UserSession::waitMs));
        };
    };
    const Memory file = fileMemory;
    // A file's set is named after the file, and is no stored preset.
    const auto named = [](Memory &unit, const QString &name) {
        renameSet(unit, name);
        unit.system.currentPreset = 0;
    };
    entries.append({"whole-unit load",
                    {fileMenu(QStringLiteral("加载 整机场景"), wholeUnitFile, false), [file, named](Memory &unit) {
                         unit.live = file.live;
                         std::copy(std::begin(file.presets), std::end(file.presets), std::begin(unit.presets));
                         unit.system = file.system;
                         named(unit, QStringLiteral("file"));
                     }}});
    const QString savedUnit = folder.filePath(QStringLiteral("saved.jsah"));
    entries.append({"whole-unit save",
                    {fileMenu(QStringLiteral("保存 整机场景"), savedUnit, false),
                     [named](Memory &unit) { named(unit, QStringLiteral("saved")); }}});
    entries.append({"set load", {fileMenu(QStringLiteral("加载 电脑上场景文件"), setFile, false),
                                 [file, named](Memory &unit) {
                                     std::copy(std::begin(file.live.outputs), std::end(file.live.outputs),
                                               std::begin(unit.live.outputs));
                                     named(unit, QStringLiteral("file"));
                                 }}});
    // The set saved holds what the program held when it was written: the typed band of the "own" column included.
    const QString savedSet = folder.filePath(QStringLiteral("saved.jssh"));
    const Entry saveSet = fileMenu(QStringLiteral("另存为 电脑上场景文件"), savedSet, true);
    entries.append({"set save", {[saveSet, savedSet](Run &run) {
                                     saveSet(run);
                                     OutputData outputs[8];
                                     QVERIFY(outputsInSetFile(savedSet, outputs));
                                     QCOMPARE(bytesOf(outputs), bytesOf(liveGroup.outputs));
                                 },
                                 [named](Memory &unit) { named(unit, QStringLiteral("saved")); }}});
    entries.append({"set save, shortcut", {[savedSet](Run &run) {
                                               QFile::remove(savedSet);
                                               setFileChooser([&run, savedSet](QFileDialog &) {
                                                   run.happen();
                                                   run.s.settle();
                                                   return savedSet;
                                               });
                                               // The keys go to the field the user is in, if any.
                                               QApplication::setActiveWindow(run.s.window.get());
                                               QWidget *focus = QApplication::focusWidget();
                                               QTest::keyClick(focus ? focus : run.s.window.get(), Qt::Key_S,
                                                               Qt::ControlModifier);
                                               OutputData outputs[8];
                                               QVERIFY(outputsInSetFile(savedSet, outputs));
                                               QCOMPARE(bytesOf(outputs), bytesOf(liveGroup.outputs));
                                           },
                                           [named](Memory &unit) { named(unit, QStringLiteral("saved")); }}});
}

// The stored presets work on a locked unit: their dialog stays when the lock state changes, the user's own recall
// of a locked preset in it included.
void TestE2eUnitWindows::addPresetEntries(QList<QPair<QByteArray, EntryPoint>> &entries) const
{
    const auto presetEntry = [](const Entry &open, const Change &change) {
        EntryPoint entry{open, change};
        entry.worksLocked = true;
        entry.own = OwnAct::RecallLockedPreset;
        return entry;
    };
    // The dialog opened with the panel's button; after the event the user presses in it, then closes it.
    const auto pressAfterEvent = [](const char *panelButton, const std::function<void(Run &, QWidget *)> &press) {
        return [panelButton, press](Run &run) {
            const QPointer<MCUPreset_Load_Save_Dlg> dialog = openPresetDialog(run.s, panelButton);
            QVERIFY(dialog);
            run.happen();
            pressInWindow(run, dialog, [&run, press](QWidget *window) { press(run, window); });
            if (run.completes())
                closeWhenDone(dialog);
        };
    };
    entries.append({"preset recall", presetEntry(pressAfterEvent("QB_Read_MCUPreset",
                                                                 [](Run &, QWidget *dialog) {
                                                                     UserSession::click(presetButton(dialog, 2));
                                                                 }),
                                                 [](Memory &unit) { recall(unit, 2); })});
    entries.append({"preset store", presetEntry(pressAfterEvent("QB_Write_MCUPreset",
                                                                [](Run &run, QWidget *dialog) {
                                                                    run.s.dialogs.answer(nameAndConfirm);
                                                                    UserSession::click(presetButton(dialog, 3));
                                                                }),
                                                [](Memory &unit) { storeAsLate(unit, 3); })});
    // A preset dialog that stores recalls nothing: the "own" act there is a lock.
    entries.last().second.own = OwnAct::Lock;
    EntryPoint insideName = presetEntry(
        [](Run &run) {
            const QPointer<MCUPreset_Load_Save_Dlg> dialog = openPresetDialog(run.s, "QB_Write_MCUPreset");
            QVERIFY(dialog);
            run.s.dialogs.answer([&run](QWidget *nameDialog) {
                const QPointer<QWidget> asked = nameDialog;
                run.happen();
                nameAndConfirm(asked);
            });
            UserSession::click(presetButton(dialog, 3));
            if (run.completes())
                closeWhenDone(dialog);
        },
        [](Memory &unit) { storeAsLate(unit, 3); });
    // The name dialog is modal over the preset dialog: the lock button cannot be reached from it.
    insideName.own = OwnAct::TypedBand;
    entries.append({"preset store, inside the name dialog", insideName});
    entries.append({"preset delete", presetEntry(pressAfterEvent("QB_Read_MCUPreset",
                                                                 [](Run &run, QWidget *dialog) {
                                                                     run.s.onMessage = [](const QString &text) {
                                                                         return text == deleteQuestion ? 1 : 0;
                                                                     };
                                                                     rightPress(presetButton(dialog, 4));
                                                                 }),
                                                 [](Memory &unit) { deleteName(unit, 4); })});
    EntryPoint insideQuestion = presetEntry(
        [](Run &run) {
            const QPointer<MCUPreset_Load_Save_Dlg> dialog = openPresetDialog(run.s, "QB_Read_MCUPreset");
            QVERIFY(dialog);
            run.happenInQuestion(deleteQuestion);
            rightPress(presetButton(dialog, 4));
            if (run.completes())
                closeWhenDone(dialog);
        },
        [](Memory &unit) { deleteName(unit, 4); });
    insideQuestion.own = OwnAct::TypedBand;
    entries.append({"preset delete, inside the question", insideQuestion});
}

void TestE2eUnitWindows::addQuestionEntries(QList<QPair<QByteArray, EntryPoint>> &entries) const
{
    EntryPoint reset{[](Run &run) {
                         run.happenInQuestion(factoryResetQuestion);
                         run.s.chooseFromMenu(run.s.find(QStringLiteral("QB_Option_Menu")),
                                              QStringLiteral("恢复出厂设置"));
                     },
                     countReset};
    reset.events = withoutOwn;
    entries.append({"factory reset", reset});
    const auto clickAsking = [](const char *button, const QString &question, int answer) -> Entry {
        return [button, question, answer](Run &run) {
            run.happenInQuestion(question, answer);
            UserSession::click(run.s.find(QLatin1String(button)));
        };
    };
    // Cleared: no output has a speaker type, each gets the gain, crossover and input mix of none.
    entries.append({"output map cleared", {clickAsking("QB_Reset_map", QStringLiteral("请选择输出配置清空或恢复默认"), 1),
                                           [](Memory &unit) {
                                               for (int o = 0; o < 8; ++o) {
                                                   unit.system.speakerTypes[o] = 0;
                                                   OutputData &out = unit.live.outputs[o];
                                                   out.gain = 600;
                                                   out.crossover = {20, 0, 0, 20000, 0, 0};
                                                   std::fill(std::begin(out.inputMix), std::end(out.inputMix),
                                                             uint8_t(0));
                                               }
                                               markCustom(unit);
                                           }}});
    entries.append({"EQ reset", {clickAsking("QBtn_EQ_Reset", QStringLiteral("确定重置所有均衡？"), 1), factoryBands}});
    // Before the read-out the EQ is flat: nothing to bypass or restore.
    const QList<UnitEvent> whileRead{UnitEvent::None, UnitEvent::Own, UnitEvent::Unplug, UnitEvent::Swap};
    EntryPoint bypass{clickAsking("QBtn_EQ_Bypass", QStringLiteral("确定直通所有均衡?"), 1), [](Memory &unit) {
                          for (EqBand &band : unit.live.outputs[0].bands)
                              band.gain = 600;
                          markCustom(unit);
                      }};
    bypass.events = whileRead;
    entries.append({"EQ bypass", bypass});
    // Bypassed first, then restored: the gains come back as they were, a gain typed before the bypass included.
    EntryPoint restore{[](Run &run) {
                           run.s.onMessage = [](const QString &) { return 1; };
                           UserSession::click(run.s.find(QStringLiteral("QBtn_EQ_Bypass")));
                           QVERIFY(run.s.settle());
                           run.happenInQuestion(QStringLiteral("确定恢复所有均衡?"));
                           UserSession::click(run.s.find(QStringLiteral("QBtn_EQ_Bypass")));
                       },
                       markCustom};
    restore.events = whileRead;
    entries.append({"EQ restore", restore});
    entries.append({"EQ mode", {[](Run &run) {
                                    const bool graphic =
                                        run.s.find<QRadioButton>(QStringLiteral("QRB_GEQ"))->isChecked();
                                    run.happenInQuestion(
                                        graphic ? QStringLiteral("确定图示均衡转为参量均衡？\n（所有设置将会丢失）")
                                                : QStringLiteral("确定参量均衡转为图示均衡？\n（所有设置将会丢失）"));
                                    UserSession::click(
                                        run.s.find(graphic ? QStringLiteral("QRB_PEQ") : QStringLiteral("QRB_GEQ")));
                                },
                                [](Memory &unit) {
                                    OutputData &out = unit.live.outputs[0];
                                    out.eqMode = out.eqMode != 0 ? 0 : 1;
                                    factoryBands(unit);
                                }}});
    // The copy goes left to right over every left/right pair of the speaker types: front (6, 12), rear (15, 18)
    // and subwoofers (22, 23) on the units of the table.
    entries.append({"left/right link copy", {[](Run &run) {
                                                 run.s.dialogs.answer([&run](QWidget *dialog) {
                                                     const QPointer<QWidget> asked = dialog;
                                                     run.happen();
                                                     pressInWindow(run, asked, [](QWidget *window) {
                                                         UserSession::click(
                                                             window->findChild<QWidget *>(QStringLiteral("QB_next")));
                                                     });
                                                 });
                                                 UserSession::click(run.s.find(QStringLiteral("QBtn_RL_Link")));
                                             },
                                             [](Memory &unit) {
                                                 for (const auto &pair : {qMakePair(0, 1), qMakePair(2, 3),
                                                                          qMakePair(4, 5)}) {
                                                     const OutputData &source = unit.live.outputs[pair.first];
                                                     OutputData &copy = unit.live.outputs[pair.second];
                                                     std::copy(std::begin(source.bands), std::end(source.bands),
                                                               std::begin(copy.bands));
                                                     copy.gain = source.gain;
                                                     copy.eqMode = source.eqMode;
                                                     copy.crossover = source.crossover;
                                                 }
                                                 markCustom(unit);
                                             }}});
}

// A value typed and left in its field, the event, then a click into another field, which commits. Right after a
// refusing event the field shows the value the program holds, not the text typed for the unit before.
void TestE2eUnitWindows::addFieldEntries(QList<QPair<QByteArray, EntryPoint>> &entries) const
{
    const auto typed = [](const char *name, const char *text, const std::function<QString()> &held) -> Entry {
        return [name, text, held](Run &run) {
            auto *field = run.s.find<QAbstractSpinBox>(QLatin1String(name));
            UserSession::click(field);
            field->selectAll();
            QTest::keyClicks(field, QLatin1String(text));
            run.happen();
            if (!run.completes())
                QCOMPARE(field->text(), held());
            UserSession::click(run.s.find<NumSpin>(QStringLiteral("QSpin_EQBW"), run.s.eqColumn(0)));
        };
    };
    // The master volume sits above the lock veil and is set on a locked unit; the read-out that finds the lock shows
    // the unit's own volume in the field, over what was typed before it. The "own" act is the lock button pressed
    // with the volume still in its field: it commits first.
    EntryPoint volume{typed("QSP_Gain", "30", [] { return QString::number(sysData.masterVolume); }),
                      [](Memory &unit) { unit.system.masterVolume = 30; }};
    volume.worksLocked = true;
    volume.readOutReplaces = true;
    volume.own = OwnAct::Lock;
    entries.append({"master volume typed", volume});
    // The outputs come last in a read-out, after the overlay took the keyboard: only the cable pulled can leave a gain
    // typed for one unit in the field.
    // Output 0 carries no subwoofer on the table's units: its dial shows whole dB.
    EntryPoint gain{typed("QSP_CH_Gain", "-7", [] { return Oracle::knobGain(liveGroup.outputs[0].gain, false); }),
                    [](Memory &unit) { unit.live.outputs[0].gain = 530; }};
    gain.own = OwnAct::Lock;
    gain.events = {UnitEvent::None, UnitEvent::Own, UnitEvent::Unplug};
    entries.append({"output gain typed", gain});
}

// Confirmed while the unit was the one the window was opened for, and the event comes before the unit took the job:
// the replies are held, so the change detector cannot take it first. The job goes out where nothing or the user's
// own act happened; it is not kept for a unit that went, another one, or one its first read-out shows locked.
void TestE2eUnitWindows::addWaitingJobEntries(QList<QPair<QByteArray, EntryPoint>> &entries) const
{
    const auto waiting = [](const std::function<void(Run &)> &confirm, const Change &change) -> EntryPoint {
        return {[confirm](Run &run) {
                    run.s.unit->processor().holdReplies();
                    confirm(run);
                    QVERIFY2(jobWaiting(), "the job was taken before the event");
                    run.happen();
                    // The preset dialog works on a locked unit and stays; the user closes it.
                    if (auto *dialog = UserSession::shownDialog<MCUPreset_Load_Save_Dlg>())
                        closeWhenDone(dialog);
                },
                change};
    };
    const auto inPresetDialog = [](const char *panelButton, const std::function<void(Run &, QWidget *)> &press) {
        return [panelButton, press](Run &run) {
            const QPointer<MCUPreset_Load_Save_Dlg> dialog = openPresetDialog(run.s, panelButton);
            QVERIFY(dialog);
            press(run, dialog);
        };
    };
    entries.append({"preset recall, waiting",
                    waiting(inPresetDialog("QB_Read_MCUPreset",
                                           [](Run &, QWidget *dialog) { UserSession::click(presetButton(dialog, 2)); }),
                            [](Memory &unit) { recall(unit, 2); })});
    entries.append({"preset store, waiting", waiting(inPresetDialog("QB_Write_MCUPreset",
                                                                    [](Run &run, QWidget *dialog) {
                                                                        run.s.dialogs.answer(nameAndConfirm);
                                                                        UserSession::click(presetButton(dialog, 3));
                                                                    }),
                                                     [](Memory &unit) { storeAsLate(unit, 3); })});
    entries.append({"preset delete, waiting",
                    waiting(inPresetDialog("QB_Read_MCUPreset",
                                           [](Run &run, QWidget *dialog) {
                                               run.s.onMessage = [](const QString &text) {
                                                   return text == deleteQuestion ? 1 : 0;
                                               };
                                               rightPress(presetButton(dialog, 4));
                                           }),
                            [](Memory &unit) { deleteName(unit, 4); })});
    entries.append({"factory reset, waiting", waiting(
                                                  [](Run &run) {
                                                      run.s.onMessage = [](const QString &text) {
                                                          return text == factoryResetQuestion ? 1 : 0;
                                                      };
                                                      run.s.chooseFromMenu(run.s.find(QStringLiteral("QB_Option_Menu")),
                                                                           QStringLiteral("恢复出厂设置"));
                                                  },
                                                  countReset)});
    entries.last().second.events = withoutOwn;
    const Memory file = fileMemory;
    const auto loaded = [](const QString &entry, const QString &path) {
        return [entry, path](Run &run) {
            setFileChooser([path](QFileDialog &) { return path; });
            run.s.chooseFromMenu(run.s.find(QStringLiteral("QB_File_Menu")), entry);
        };
    };
    entries.append({"whole-unit load, waiting", waiting(loaded(QStringLiteral("加载 整机场景"), wholeUnitFile),
                                                        [file](Memory &unit) {
                                                            unit.live = file.live;
                                                            std::copy(std::begin(file.presets), std::end(file.presets),
                                                                      std::begin(unit.presets));
                                                            unit.system = file.system;
                                                            renameSet(unit, QStringLiteral("file"));
                                                            unit.system.currentPreset = 0;
                                                        })});
    // A whole-unit save reads the stored presets first. Dropped because the unit turned out locked, the save ends
    // there and the user is told why; nothing of it is left to fail later, when the cable is pulled.
    const QString savedUnit = folder.filePath(QStringLiteral("waiting.jsah"));
    EntryPoint save = waiting(
        [savedUnit](Run &run) {
            QFile::remove(savedUnit);
            setFileChooser([savedUnit](QFileDialog &) { return savedUnit; });
            run.s.chooseFromMenu(run.s.find(QStringLiteral("QB_File_Menu")), QStringLiteral("保存 整机场景"));
        },
        [](Memory &unit) {
            renameSet(unit, QStringLiteral("waiting"));
            unit.system.currentPreset = 0;
        });
    const Entry confirmSave = save.open;
    save.open = [confirmSave, savedUnit](Run &run) {
        confirmSave(run);
        QVERIFY(QTest::qWaitFor([&run, savedUnit] { return QFileInfo::exists(savedUnit) == run.completes(); },
                                UserSession::waitMs));
        if (run.event != UnitEvent::Lock)
            return;
        QCOMPARE(run.s.messageTexts().count(QStringLiteral("数据已加密!")), 1);
        QVERIFY(run.s.unplug());
        QVERIFY(!run.s.messageTexts().contains(QStringLiteral("保存整机场景错误！")));
        QVERIFY(run.s.plugIn());
    };
    entries.append({"whole-unit save, waiting", save});
    entries.append({"set load, waiting", waiting(loaded(QStringLiteral("加载 电脑上场景文件"), setFile),
                                                 [file](Memory &unit) {
                                                     std::copy(std::begin(file.live.outputs),
                                                               std::end(file.live.outputs),
                                                               std::begin(unit.live.outputs));
                                                     renameSet(unit, QStringLiteral("file"));
                                                     unit.system.currentPreset = 0;
                                                 })});
}
