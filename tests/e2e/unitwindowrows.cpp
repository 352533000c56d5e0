#include "filechooser.h"
#include "mcupreset_load_save_dlg.h"
#include "unitwindows.h"

#include <QLineEdit>
#include <QRadioButton>

// Rows of the table: the file menu's choosers, the stored-preset dialog and its name dialog and question, the main
// window's questions and the value fields of the main window.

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
    QApplication::setActiveWindow(button->window());
    QVERIFY(QTest::qWaitForWindowActive(button->window()));
    QTest::mousePress(button, Qt::RightButton, Qt::NoModifier, button->rect().center());
    QTest::mouseRelease(button, Qt::RightButton, Qt::NoModifier, button->rect().center());
}
} // namespace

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

// Confirmed while the unit was the one the window was opened for, and the event comes before the unit took the job
// (the change detector has not run since): the job is not kept for the unit then on the link.
void TestE2eUnitWindows::addWaitingJobRows()
{
    addRows("preset recall, waiting", [](Run &run) {
        const QPointer<MCUPreset_Load_Save_Dlg> dialog = openPresetDialog(run.s, "QB_Read_MCUPreset");
        QVERIFY(dialog);
        UserSession::click(presetButton(dialog, 2));
        run.happen();
    });
    addRows("preset store, waiting", [](Run &run) {
        const QPointer<MCUPreset_Load_Save_Dlg> dialog = openPresetDialog(run.s, "QB_Write_MCUPreset");
        QVERIFY(dialog);
        run.s.dialogs.answer(nameAndConfirm);
        UserSession::click(presetButton(dialog, 3));
        run.happen();
    });
    addRows("preset delete, waiting", [](Run &run) {
        const QPointer<MCUPreset_Load_Save_Dlg> dialog = openPresetDialog(run.s, "QB_Read_MCUPreset");
        QVERIFY(dialog);
        run.s.onMessage = [](const QString &text) { return text == QStringLiteral("是否删除第4组预置音效？") ? 1 : 0; };
        rightPress(presetButton(dialog, 4));
        run.happen();
    });
    addRows("factory reset, waiting", [](Run &run) {
        run.s.onMessage = [](const QString &text) { return text == QStringLiteral("确定恢复出厂设置？") ? 1 : 0; };
        run.s.chooseFromMenu(run.s.find(QStringLiteral("QB_Option_Menu")), QStringLiteral("恢复出厂设置"));
        run.happen();
    });
    const auto loaded = [](const QString &entry, const QString &path) -> Entry {
        return [entry, path](Run &run) {
            setFileChooser([path](QFileDialog &) { return path; });
            run.s.chooseFromMenu(run.s.find(QStringLiteral("QB_File_Menu")), entry);
            run.happen();
        };
    };
    addRows("whole-unit load, waiting", loaded(QStringLiteral("加载 整机场景"), wholeUnitFile));
    addRows("set load, waiting", loaded(QStringLiteral("加载 电脑上场景文件"), setFile));
}
