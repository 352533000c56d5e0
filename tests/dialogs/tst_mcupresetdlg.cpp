#include "dialogfixture.h"
#include "mcupreset_load_save_dlg.h"
#include "mcupresetdlg.h"
#include "modalanswerer.h"
#include "msgbox.h"
#include "mypushbutton.h"
#include "paintedtext.h"
#include "recordbytes.h"
#include "testmain.h"
#include "textfields.h"
#include "unitchange.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

// The stored-preset panel and its dialog without a unit: labels, checked looks, one dialog at a time.
class TestMCUPresetDlg : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void labels_data();
    void labels();
    void englishLabelsAndTitle();
    void longNameEndsInAnEllipsis_data();
    void longNameEndsInAnEllipsis();
    void oneDialogAtATime();
    void deletingTheCurrentPresetWhileLinked();
    void storedPresetHoldsWhatTheUnitReceivedNotPendingEdits();
    void pressAfterTheUnitChangedDoesNothing_data();
    void pressAfterTheUnitChangedDoesNothing();
    void deletedWhileAsking_data();
    void deletedWhileAsking();

private:
    DialogFixture fixture;
};

namespace
{
QStringList labelsOf(MCUPreset_Load_Save_Dlg *dialog)
{
    QStringList labels;
    for (int n = 1; n <= 6; ++n)
        labels << dialog->findChild<myPushButton *>(QStringLiteral("QB_UserID%1").arg(n))->shownText();
    return labels;
}

QList<int> checkedOf(MCUPreset_Load_Save_Dlg *dialog)
{
    QList<int> numbers;
    for (int n = 1; n <= 6; ++n) {
        if (dialog->findChild<myPushButton *>(QStringLiteral("QB_UserID%1").arg(n))->isCheckedLook())
            numbers << n;
    }
    return numbers;
}

MCUPreset_Load_Save_Dlg *open(MCUPresetDlg &panel, const char *button)
{
    panel.findChild<QPushButton *>(QLatin1String(button))->click();
    return panel.presetDialog();
}
} // namespace

void TestMCUPresetDlg::init()
{
    fixture.reset();
    fixture.useDefaultSkin();
    fixture.recordMessages(1);
    textToField(userPreset(1)->name, 16, QStringLiteral("Rock"));
    textToField(userPreset(2)->name, 16, QStringLiteral("流行"));
}

void TestMCUPresetDlg::cleanup()
{
    fixture.restore();
}

void TestMCUPresetDlg::labels_data()
{
    QTest::addColumn<bool>("linked");
    QTest::addColumn<int>("current");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QList<int>>("checked");
    const QStringList named{"Rock", "流行", "预置3", "预置4", "预置5", "预置6"};
    const QStringList plain{"预置1", "预置2", "预置3", "预置4", "预置5", "预置6"};
    QTest::newRow("linked, preset 4 current") << true << 4 << named << QList<int>{4};
    QTest::newRow("linked, edited set") << true << 0 << named << QList<int>();
    QTest::newRow("linked, unknown preset byte") << true << 9 << named << QList<int>();
    QTest::newRow("no link: no names, nothing checked") << false << 2 << plain << QList<int>();
}

// Fresh presets hold 15 blanks: they read as the prefix and their number.
void TestMCUPresetDlg::labels()
{
    QFETCH(bool, linked);
    QFETCH(int, current);
    QFETCH(QStringList, labels);
    QFETCH(QList<int>, checked);

    commEnabled = linked;
    sysData.currentPreset = uint8_t(current);
    MCUPresetDlg panel;
    MCUPreset_Load_Save_Dlg *dialog = open(panel, "QB_Read_MCUPreset");
    QCOMPARE(labelsOf(dialog), labels);
    QCOMPARE(checkedOf(dialog), checked);
    QCOMPARE(dialog->size(), QSize(368, 216));
    QCOMPARE(dialog->windowFlags() & (Qt::FramelessWindowHint | Qt::CustomizeWindowHint),
             Qt::FramelessWindowHint | Qt::CustomizeWindowHint);
}

void TestMCUPresetDlg::longNameEndsInAnEllipsis_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("cut");
    QTest::newRow("15 wide letters") << "WWWWWWWWWWWWWWW" << true;
    QTest::newRow("7 Chinese characters") << "超长预置名称测" << false;
    QTest::newRow("short") << "Rock" << false;
}

// A name wider than its button is painted cut at the end with an ellipsis, clear of both borders; the button
// keeps the whole name.
void TestMCUPresetDlg::longNameEndsInAnEllipsis()
{
    QFETCH(QString, name);
    QFETCH(bool, cut);
    textToField(userPreset(3)->name, 16, name);
    commEnabled = true;
    MCUPresetDlg panel;
    auto *button = open(panel, "QB_Read_MCUPreset")->findChild<myPushButton *>(QStringLiteral("QB_UserID3"));
    QFont painted; // the buttons paint at 12 px
    painted.setPixelSize(12);
    const QString text = button->paintedText();
    QCOMPARE(button->shownText(), name);
    QCOMPARE(text.endsWith(QChar(0x2026)), cut);
    QCOMPARE(text == name, !cut);
    QVERIFY(QFontMetrics(painted).horizontalAdvance(text) <= button->width() - 8);
    // And that is what the button paints, where it shows.
    const QString problem = paintedWordsProblem(button, text);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void TestMCUPresetDlg::englishLabelsAndTitle()
{
    commEnabled = true;
    MCUPresetDlg panel;
    MCUPreset_Load_Save_Dlg *dialog = open(panel, "QB_Write_MCUPreset");
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("QWidget_Title_Label"))->text(), QStringLiteral("保存音效"));
    QVERIFY(fixture.installEnglish());
    panel.retranslate();
    QCOMPARE(labelsOf(dialog).mid(1, 2), (QStringList{"流行", "Preset 3"}));
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("QWidget_Title_Label"))->text(),
             QStringLiteral("Save sound effect"));
    QCOMPARE(panel.findChild<QPushButton *>(QStringLiteral("QB_Read_MCUPreset"))->text(), QStringLiteral("Call"));
}

void TestMCUPresetDlg::oneDialogAtATime()
{
    MCUPresetDlg panel;
    QPointer<MCUPreset_Load_Save_Dlg> first = open(panel, "QB_Read_MCUPreset");
    QPointer<MCUPreset_Load_Save_Dlg> second = open(panel, "QB_Write_MCUPreset");
    QVERIFY(!first);
    QVERIFY(second && second->isVisible());
    QCOMPARE(second->mode(), int(MCUPreset_Load_Save_Dlg::SaveMode));
    second->findChild<QPushButton *>(QStringLiteral("QB_CloseDlg"))->click();
    QCOMPARE(panel.presetDialog(), nullptr);
    QTRY_VERIFY(!second);
}

// Deleting the current preset empties the live name and shows the edited state; the checked look stays.
void TestMCUPresetDlg::deletingTheCurrentPresetWhileLinked()
{
    commEnabled = true;
    sysData.currentPreset = 2;
    textToField(liveGroup.name, 16, QStringLiteral("流行"));
    MCUPresetDlg panel;
    MCUPreset_Load_Save_Dlg *dialog = open(panel, "QB_Read_MCUPreset");
    dialog->askDeletePreset(2);
    QCOMPARE(fixture.messages, QStringList{QStringLiteral("是否删除第2组预置音效？")});
    QCOMPARE(labelsOf(dialog).at(1), QStringLiteral("预置2"));
    QCOMPARE(checkedOf(dialog), QList<int>{2});
    QCOMPARE(int(sysData.currentPreset), 0);
    QCOMPARE(presetToDelete, 2);
    QVERIFY(bytesToText(liveGroup.name, 16).isEmpty());
    QCOMPARE(fixture.host.calls, QStringList{QStringLiteral("SLOT_Show_CurEffName()")});
    QVERIFY(!bulkRequest);
}

// The unit stores its own live set under the number; the PC's copy of the preset must be that set, which is
// the sent copy, not edits still on their way.
void TestMCUPresetDlg::storedPresetHoldsWhatTheUnitReceivedNotPendingEdits()
{
    commEnabled = true;
    sentGroup.outputs[3].gain = 450;
    sentGroup.outputs[6].bands[9].gain = 640;
    sentGroup.music.settings0 = 7;
    liveGroup = sentGroup;
    liveGroup.outputs[3].gain = 470;
    liveGroup.outputs[6].bands[9].gain = 580;
    liveGroup.music.settings0 = 9;
    const GroupData live = liveGroup;
    MCUPresetDlg panel;
    MCUPreset_Load_Save_Dlg *dialog = open(panel, "QB_Write_MCUPreset");
    ModalAnswerer answerer;
    answerer.answer([](QWidget *modal) {
        modal->findChild<QLineEdit *>(QStringLiteral("QEdit_Name"))->setText(QStringLiteral("Road"));
        ModalAnswerer::click(QStringLiteral("QB_next"))(modal);
    });

    dialog->findChild<myPushButton *>(QStringLiteral("QB_UserID4"))->click();

    QCOMPARE(answerer.pending(), 0);
    QVERIFY(savePresetRequest);
    QCOMPARE(int(sysData.currentPreset), 4);
    QCOMPARE(bytesToText(userPreset(4)->name, 16), QStringLiteral("Road"));
    QCOMPARE(labelsOf(dialog).at(3), QStringLiteral("Road"));
    QCOMPARE(bytesOf(userPreset(4)->outputs), bytesOf(sentGroup.outputs));
    QCOMPARE(bytesOf(userPreset(4)->music), bytesOf(sentGroup.music));
    // The pending edits stay in the live set, for the change detector to send.
    QCOMPARE(bytesOf(liveGroup.outputs), bytesOf(live.outputs));
}

void TestMCUPresetDlg::pressAfterTheUnitChangedDoesNothing_data()
{
    QTest::addColumn<QString>("press");
    QTest::addColumn<UnitChange>("change");
    for (const char *press : {"recall", "store", "store, inside the name dialog", "delete"}) {
        QTest::addRow("%s, nothing changed", press) << QString::fromLatin1(press) << UnitChange::None;
        for (const NamedUnitChange &c : unitChanges)
            QTest::addRow("%s, %s", press, c.name) << QString::fromLatin1(press) << c.change;
    }
}

// The unit changed while the dialog was up and the dialog was not closed (nothing ended its binding yet): a press,
// and a name or an answer given after the change, neither ask the unit for anything nor change the PC's copy of
// its presets; the user is told. Stored presets are recalled, stored and deleted on a locked unit too: a unit that
// only turned out locked takes the press as one where nothing changed.
void TestMCUPresetDlg::pressAfterTheUnitChangedDoesNothing()
{
    QFETCH(QString, press);
    QFETCH(UnitChange, change);
    const bool acts = change == UnitChange::None || change == UnitChange::Locked;
    const LinkedUnit unit;
    sysData.currentPreset = 1;
    textToField(liveGroup.name, 16, QStringLiteral("Rock"));
    const GroupData live = liveGroup;
    const GroupData stored3 = *userPreset(3);
    const GroupData stored4 = *userPreset(4);
    MCUPresetDlg panel;
    MCUPreset_Load_Save_Dlg *dialog =
        open(panel, press.startsWith(QLatin1String("store")) ? "QB_Write_MCUPreset" : "QB_Read_MCUPreset");
    ModalAnswerer answerer;
    const bool insideNameDialog = press == QLatin1String("store, inside the name dialog");
    if (!insideNameDialog)
        LinkedUnit::change(change);
    if (press.startsWith(QLatin1String("store"))) {
        answerer.answer([&](QWidget *modal) {
            if (insideNameDialog)
                LinkedUnit::change(change);
            modal->findChild<QLineEdit *>(QStringLiteral("QEdit_Name"))->setText(QStringLiteral("Late"));
            ModalAnswerer::click(QStringLiteral("QB_next"))(modal);
        });
    }
    fixture.messages.clear();

    if (press == QLatin1String("delete"))
        dialog->askDeletePreset(4);
    else
        dialog->findChild<myPushButton *>(QStringLiteral("QB_UserID%1").arg(press == "recall" ? 2 : 3))->click();

    if (acts) {
        QVERIFY(fixture.messages.isEmpty() || fixture.messages.last() != QStringLiteral("未连接设备！"));
        QCOMPARE(recallPresetRequest, press == QLatin1String("recall"));
        QCOMPARE(savePresetRequest, press.startsWith(QLatin1String("store")));
        QCOMPARE(presetToDelete, press == QLatin1String("delete") ? 4 : 0);
        QCOMPARE(int(sysData.currentPreset), press == QLatin1String("recall") ? 2 : press == "delete" ? 1 : 3);
        return;
    }
    QVERIFY(!fixture.messages.isEmpty());
    QCOMPARE(fixture.messages.last(), QStringLiteral("未连接设备！"));
    QVERIFY(!bulkRequest && !recallPresetRequest && !savePresetRequest);
    QCOMPARE(presetToDelete, 0);
    QCOMPARE(int(sysData.currentPreset), 1);
    QCOMPARE(bytesOf(liveGroup), bytesOf(live));
    QCOMPARE(bytesOf(*userPreset(3)), bytesOf(stored3));
    QCOMPARE(bytesOf(*userPreset(4)), bytesOf(stored4));
    QCOMPARE(labelsOf(dialog).mid(1, 3),
             (QStringList{QStringLiteral("流行"), QStringLiteral("预置3"), QStringLiteral("预置4")}));
}

void TestMCUPresetDlg::deletedWhileAsking_data()
{
    QTest::addColumn<bool>("store"); // the name asked for a store; otherwise the question of a delete
    QTest::newRow("store") << true;
    QTest::newRow("delete") << false;
}

// The panel deletes the dialog while it asks for a name or a confirmation; what the user then confirms finds no
// dialog to act for and changes nothing.
void TestMCUPresetDlg::deletedWhileAsking()
{
    QFETCH(bool, store);
    const LinkedUnit unit;
    const GroupData stored = *userPreset(4);
    MCUPresetDlg panel;
    QPointer<MCUPreset_Load_Save_Dlg> dialog = open(panel, store ? "QB_Write_MCUPreset" : "QB_Read_MCUPreset");
    ModalAnswerer answerer;
    if (store) {
        answerer.answer([&panel](QWidget *modal) {
            panel.closePresetDialog();
            modal->findChild<QLineEdit *>(QStringLiteral("QEdit_Name"))->setText(QStringLiteral("Late"));
            ModalAnswerer::click(QStringLiteral("QB_next"))(modal);
        });
        dialog->findChild<myPushButton *>(QStringLiteral("QB_UserID4"))->click();
    } else {
        setMsgBoxHook([&panel](const QString &, int, int, int) {
            panel.closePresetDialog();
            return 1;
        });
        dialog->askDeletePreset(4);
    }
    QVERIFY(!dialog);
    QVERIFY(!bulkRequest && !savePresetRequest);
    QCOMPARE(presetToDelete, 0);
    QCOMPARE(bytesOf(*userPreset(4)), bytesOf(stored));
}

ZVD_TEST_MAIN(TestMCUPresetDlg)
#include "tst_mcupresetdlg.moc"
