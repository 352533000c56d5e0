/*
 * Drives the main window and the channel-settings dialog together and checks that a change made on
 * one side shows on the other. Each test starts from a fresh window with a fixed set of speaker
 * types, asks for the dialog through the speaker map's signal, then acts on widgets found by
 * object name. Results are read both from the shared globals, such as liveGroup, currentOutput and
 * delayLinkMode, and from the widgets that display them. Because the dialog is reached through the
 * global delayDlgInstance, every test has to end with that pointer null, which cleanup verifies
 * after destroying the window.
 */
#include "ch_gainphaseform.h"
#include "ch_map_button.h"
#include "clippedtext.h"
#include "delaydlg.h"
#include "englishtexts.h"
#include "leavefield.h"
#include "mainwindowfixture.h"
#include "mutebutton.h"
#include "mypushbutton.h"
#include "numspin.h"
#include "paintedtext.h"
#include "setdelaylinkform.h"
#include "speakerform.h"
#include "speakertypes.h"
#include "testmain.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <algorithm>
#include <optional>

// The channel-settings dialog inside the real main window: opened from the speaker map, kept in step with the
// window's editors both ways, closed by itself or by the unit lock.
class TestMainWindowDelay : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void mapClickOpensOneDialog();
    void dialogEditsReachTheWindow();
    void windowEditsReachTheDialog();
    void selectionAndLinksMarkTheTiles();
    void unlinkingShowsNoGroups();
    // QtTest pairs a _data slot with its test by name, so the two have to be renamed together.
    void closedDialogIsForgotten_data();
    void closedDialogIsForgotten();
    void languageSwitchReachesTheDialog();
    void delayReadOutNamesItsUnits_data();
    void delayReadOutNamesItsUnits();
    void delayGroupPanelFitsItsTexts_data();
    void delayGroupPanelFitsItsTexts();
    void pairedOutputSwitchBringsBackItsCrossover();

private:
    DelayDlg *open(int route);
    // Switches the window to the language of the row's "language" column (1 English, 2 Chinese).
    void useRowLanguage(std::optional<EnglishTexts> &english);

    // Rebuilt for every test and every data row, so widget pointers taken from the window must not
    // be kept across tests.
    std::unique_ptr<MainWindowFixture> f;
};

namespace
{
// The number in these object names is the output's speaker type, not its index. With the types set
// in init(), output 3 has type 8 and so appears as QBtn_CHDelay_8, while output 2 happens to have
// type 2. The result is null if no such button exists, and callers use it unchecked.
MuteButton *dialogButton(DelayDlg *dialog, const char *name)
{
    return dialog->findChild<MuteButton *>(QLatin1String(name));
}
} // namespace

void TestMainWindowDelay::initTestCase()
{
    registerResources();
}

void TestMainWindowDelay::init()
{
    f = std::make_unique<MainWindowFixture>();
    // Eight different types, one per output in index order, so that each type number in a widget
    // name leads to exactly one output. They are set after the window is built, hence the refresh
    // that follows.
    setTypes({1, 7, 2, 8, 13, 16, 22, 23});
    f->window->refreshAll(false);
}

void TestMainWindowDelay::cleanup()
{
    f.reset();
    // No event loop runs between the tests, so deletions requested with deleteLater() have to be
    // delivered by hand before the global pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(delayDlgInstance, static_cast<QObject *>(nullptr));
}

// Reads the "language" column of the running data row, so it works only in tests whose _data
// function adds that column. The caller owns the optional, which keeps the English texts alive
// through its later checks instead of ending with this helper. A failed QVERIFY here leaves only
// this helper: the caller carries on, without the retranslation.
void TestMainWindowDelay::useRowLanguage(std::optional<EnglishTexts> &english)
{
    QFETCH(int, language);
    if (language == 1) {
        english.emplace();
        QVERIFY(english->loaded);
    } else {
        languageId = language;
    }
    f->window->retranslate();
}

DelayDlg *TestMainWindowDelay::open(int route)
{
    // Emits the map's own signal instead of clicking a symbol. The instance is read on the very
    // next line, so this relies on the connected slot having finished by the time emit returns.
    // Without a dialog the cast gives null.
    emit f->window->findChild<SpeakerForm *>()->showDelayDlg(route);
    return qobject_cast<DelayDlg *>(delayDlgInstance);
}

void TestMainWindowDelay::mapClickOpensOneDialog()
{
    DelayDlg *dialog = open(3);
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    // Without a parent the dialog is not destroyed as a child of the main window, so its end has
    // to be arranged separately.
    QVERIFY(!dialog->parent());
    QCOMPARE(currentOutput, 3);
    QCOMPARE(dialog->currentRouteInDialog(), 3);
    QVERIFY(dialog->gainPhaseTile(3)->isSelected());
    QVERIFY(!dialog->gainPhaseTile(0)->isSelected());
    QVERIFY(dialogButton(dialog, "QBtn_CHDelay_8")->isHighlighted());

    // A second request while it is minimised brings the same dialog back.
    dialog->showMinimized();
    QCOMPARE(open(5), dialog);
    QVERIFY(!dialog->isMinimized());
    QCOMPARE(currentOutput, 5);
    QCOMPARE(dialog->currentRouteInDialog(), 5);
    // The list of top-level widgets includes hidden ones, so a second dialog would be counted even
    // if it were not showing.
    const QWidgetList windows = QApplication::topLevelWidgets();
    QCOMPARE(std::count_if(windows.begin(), windows.end(), [](QWidget *w) { return qobject_cast<DelayDlg *>(w); }), 1);
}

void TestMainWindowDelay::dialogEditsReachTheWindow()
{
    // Set before the dialog opens, so that the later switch to 0 is a real change.
    liveGroup.outputs[2].on = 1;
    DelayDlg *dialog = open(2);
    auto *panelDelay = f->child<NumSpin>("QSpin_MS_Delay");

    // The field takes milliseconds while the output stores steps, 48 to the millisecond here: 2 ms
    // becomes 2 x 48 = 96, which the window's panel shows as 2.000.
    leaveField(dialog->findChild<NumSpin *>(QStringLiteral("QSP_Delay_2")), QStringLiteral("2"));
    QCOMPARE(int(liveGroup.outputs[2].delay), 96);
    QCOMPARE(panelDelay->text(), QStringLiteral("2.000"));

    // Runs the button's slot directly, without a mouse click. It turns the output from 1 to 0, and
    // both the window's tile and the map's symbol must then look checked.
    dialogButton(dialog, "QBtn_CHDelay_2")->slotTimerTimeOut();
    QCOMPARE(int(liveGroup.outputs[2].on), 0);
    QVERIFY(f->window->channelTile(2)->findChild<myPushButton *>(QStringLiteral("QCH_B_Mute"))->isCheckedLook());
    auto *mapSymbol = f->window->findChild<SpeakerForm *>()->findChild<MuteButton *>(QStringLiteral("QBtn_CHDelay_2"));
    QVERIFY(mapSymbol->isCheckedLook());

    // A tile's channel button makes its output current everywhere.
    QTest::mouseClick(dialog->gainPhaseTile(6)->findChild<myPushButton *>(QStringLiteral("Qbtn_CH_Switch")),
                      Qt::LeftButton);
    QCOMPARE(currentOutput, 6);
    QVERIFY(f->tileHighlighted(6));
    QCOMPARE(dialog->currentRouteInDialog(), 6);
}

void TestMainWindowDelay::windowEditsReachTheDialog()
{
    liveGroup.outputs[1].on = 1;
    DelayDlg *dialog = open(1);

    // The tile's mute.
    QTest::mouseClick(f->window->channelTile(1)->findChild<myPushButton *>(QStringLiteral("QCH_B_Mute")),
                      Qt::LeftButton);
    QVERIFY(dialogButton(dialog, "QBtn_CHDelay_7")->isCheckedLook());

    // The delay panel's edit shows in the dialog's field.
    liveGroup.outputs[1].delay = 10;
    // The delay was written straight into the data, so the window has to reload it before the
    // panel's slot adds one step, from 10 to 11.
    f->window->refreshAll(true);
    // The slot is called by name, so a renamed or missing slot shows up as a failed check here and
    // not as a compile error.
    QVERIFY(QMetaObject::invokeMethod(f->window->findChild<QWidget *>(QStringLiteral("DelayForm")), "SLOT_DelayAdd"));
    QCOMPARE(int(liveGroup.outputs[1].delay), 11);
    QCOMPARE(dialog->findChild<NumSpin *>(QStringLiteral("QSP_Delay_7"))->value(), 11);

    // A type change on a tile moves the output to its new place in the dialog.
    auto *typeButton = f->window->channelTile(4)->findChild<CH_Map_Button *>(QStringLiteral("QB_CH_TypeName"));
    // Looks for the checkable action carrying type 15 and hands it to the button as if it had been
    // chosen. If none matches, nothing changes and the type check below fails, since output 4
    // still has type 13.
    for (QAction *action : typeButton->findChildren<QAction *>()) {
        if (action->isCheckable() && action->data().toInt() == 15)
            typeButton->CH_Map_Changed(action);
    }
    QCOMPARE(int(sysData.speakerTypes[4]), 15);
    // Output 4 was the only one of type 13, so that place empties and the place for type 15 now
    // carries route 4.
    QVERIFY(dialogButton(dialog, "QBtn_CHDelay_13")->isHidden());
    QCOMPARE(dialogButton(dialog, "QBtn_CHDelay_15")->route, 4);
    QVERIFY(!dialogButton(dialog, "QBtn_CHDelay_15")->isHidden());
}

void TestMainWindowDelay::selectionAndLinksMarkTheTiles()
{
    // Linked before the dialog opens: with output 0 current, its partner's tile must be marked
    // too. Output 4 has no link, so selecting it must leave just one tile marked.
    linkOutputs(0, 1);
    DelayDlg *dialog = open(0);
    QVERIFY(dialog->gainPhaseTile(0)->isSelected());
    QVERIFY(dialog->gainPhaseTile(1)->isSelected());

    f->window->selectChannel(4);
    QList<int> selected;
    for (int i = 0; i < 8; ++i) {
        if (dialog->gainPhaseTile(i)->isSelected())
            selected << i;
    }
    QCOMPARE(selected, QList<int>{4});
    QCOMPARE(dialog->currentRouteInDialog(), 4);
}

void TestMainWindowDelay::unlinkingShowsNoGroups()
{
    DelayDlg *dialog = open(0);
    // A button's index in buttons() is the value stored in delayLinkMode; index 2 is the group of
    // all outputs and index 3 is none. That is why output 2 is highlighted while output 0 is
    // current, and loses its highlight once the links are removed.
    QTest::mouseClick(dialog->delayLinkSelector()->buttons()[2], Qt::LeftButton);
    QCOMPARE(delayLinkMode, 2);
    QVERIFY(dialogButton(dialog, "QBtn_CHDelay_2")->isHighlighted());

    f->window->unlinkAll();
    QCOMPARE(delayLinkMode, 3);
    QVERIFY(dialog->delayLinkSelector()->buttons()[3]->isCheckedLook());
    QVERIFY(!dialog->delayLinkSelector()->buttons()[2]->isCheckedLook());
    QVERIFY(!dialogButton(dialog, "QBtn_CHDelay_2")->isHighlighted());
    QVERIFY(dialogButton(dialog, "QBtn_CHDelay_1")->isHighlighted());
}

void TestMainWindowDelay::closedDialogIsForgotten_data()
{
    QTest::addColumn<bool>("byLock");
    QTest::newRow("its close button") << false;
    QTest::newRow("the unit lock") << true;
}

void TestMainWindowDelay::closedDialogIsForgotten()
{
    QFETCH(bool, byLock);
    // QPointer turns null when the dialog is destroyed, so the deletion can be checked without
    // touching a dangling pointer.
    QPointer<DelayDlg> dialog = open(2);
    if (byLock) {
        setLockMarks(true);
        f->window->refreshAll(false);
    } else {
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("QB_CloseDlg")), Qt::LeftButton);
    }
    // Carries out the pending deletion now; otherwise the dialog would still exist at the checks
    // below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(dialog.isNull());
    QCOMPARE(delayDlgInstance, static_cast<QObject *>(nullptr));

    // Every call that reaches an open dialog is skipped now, and the next request builds a fresh one.
    f->window->selectChannel(3);
    f->window->refreshAll(false);
    // The lock row leaves the unit locked, and this has to be lifted before a dialog is requested
    // again.
    unitLocked = false;
    DelayDlg *fresh = open(1);
    QVERIFY(fresh);
    QCOMPARE(fresh->currentRouteInDialog(), 1);
}

void TestMainWindowDelay::languageSwitchReachesTheDialog()
{
    // Chosen before opening so that the dialog starts in centimetres. Retranslating must change
    // the texts without moving the combo box to another entry or writing a different unit back.
    delayUnit = 5;
    DelayDlg *dialog = open(0);
    EnglishTexts english;
    QVERIFY(english.loaded);
    f->window->retranslate();
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("label_CH"))->text(), QStringLiteral("CH"));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Channel settings"));
    auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("QCOMBOX_DelayUint"));
    QCOMPARE(combo->currentText(), QStringLiteral("cm"));
    QCOMPARE(delayUnit, 5);
}

void TestMainWindowDelay::delayReadOutNamesItsUnits_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("names"); // of the units, top to bottom
    QTest::newRow("Chinese") << 2 << QStringList{"毫秒", "厘米", "英寸"};
    QTest::newRow("English") << 1 << QStringList{"ms", "cm", "inch"};
}

// Each value of the delay panel has its unit's name beside it, painted whole and inside the dashed frame, in
// either language.
void TestMainWindowDelay::delayReadOutNamesItsUnits()
{
    QFETCH(QStringList, names);
    std::optional<EnglishTexts> english;
    useRowLanguage(english);
    // isVisible() is true only when all the parents are shown as well, so the window itself has to
    // be on screen.
    f->window->show();
    auto *readOut = f->window->findChild<QWidget *>(QStringLiteral("QDelayShow_Widget"));
    // The frame's arrow takes the last 7 px of the box.
    const QRect frame(0, 0, readOut->width() - 7, readOut->height());
    // This list, the unit names below and the row's expected texts share one order, top to bottom,
    // and are indexed together. Their geometries are comparable only while the labels and values
    // are direct children of the read-out.
    const QList<QWidget *> values = {readOut->findChild<QWidget *>(QStringLiteral("QSpin_MS_Delay")),
                                     readOut->findChild<QWidget *>(QStringLiteral("label_CM_Delay")),
                                     readOut->findChild<QWidget *>(QStringLiteral("label_INCH_Delay"))};
    const char *const units[] = {"label_MS_Unit", "label_CM_Unit", "label_INCH_Unit"};
    for (int row = 0; row < 3; ++row) {
        auto *unit = readOut->findChild<QLabel *>(QLatin1String(units[row]));
        QVERIFY2(unit && unit->isVisible(), units[row]);
        const QString problem = paintedWordsProblem(unit, names[row]);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QVERIFY(frame.contains(unit->geometry()));
        QVERIFY(!unit->geometry().intersects(values[row]->geometry()));
        QVERIFY(qAbs(unit->geometry().center().y() - values[row]->geometry().center().y()) <= 2);
    }
    QCOMPARE(clippedLabels(readOut), QStringList());
}

void TestMainWindowDelay::delayGroupPanelFitsItsTexts_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("names"); // of the groups, top to bottom
    QTest::newRow("Chinese") << 2 << "延时群组" << QStringList{"前声场", "后声场", "全声场", "无", "超低音"};
    QTest::newRow("English") << 1 << "Delay group" << QStringList{"Front", "Rear", "All", "None", "Subwoofer"};
}

// The delay-group caption and every group name read in the language chosen, are painted and fit inside their
// panel, and the buttons keep the same distance from both of its borders.
void TestMainWindowDelay::delayGroupPanelFitsItsTexts()
{
    QFETCH(QString, caption);
    QFETCH(QStringList, names);
    std::optional<EnglishTexts> english;
    useRowLanguage(english);
    auto *panel = open(4)->findChild<SetDelayLinkForm *>();
    QString problem = paintedWordsProblem(panel->findChild<QLabel *>(QStringLiteral("label_SetDelayLink")), caption);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    const QStringList clipped = clippedLabels(panel);
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1String(", "))));
    QFont buttonFont; // the buttons paint their names at 12 px
    buttonFont.setPixelSize(12);
    // Checked before the loop because takeFirst() must not be called on an empty list.
    QCOMPARE(panel->buttons().size(), names.size());
    for (myPushButton *button : panel->buttons()) {
        problem = paintedWordsProblem(button, names.takeFirst());
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        const int left = button->x();
        // QRect::right() is the last pixel inside the button, hence the extra 1. In a panel 100 px
        // wide, a button at x = 10 with a width of 80 ends at 89, leaving 100 - 1 - 89 = 10 px,
        // equal to the left side.
        const int right = panel->width() - 1 - button->geometry().right();
        QVERIFY2(left >= 4 && right >= 4 && qAbs(left - right) <= 1, qPrintable(button->objectName()));
        QVERIFY2(QFontMetrics(buttonFont).horizontalAdvance(button->shownText()) <= button->width() - 8,
                 qPrintable(button->shownText()));
    }
}

// The pairing gives output 1 the tweeter's 5000 Hz high-pass; the window's editor shows it, so its switch turns
// it off first and then brings it back.
void TestMainWindowDelay::pairedOutputSwitchBringsBackItsCrossover()
{
    // Starts with no speaker types and output 1's high-pass at 20 Hz, so the 5000 Hz seen later
    // can come only from the pairing.
    setTypes({0, 0, 0, 0, 0, 0, 0, 0});
    liveGroup.outputs[1].crossover.hpFrequency = 20;
    f->window->refreshAll(false);
    // The editor shows output 1 while the type is changed on output 0, so the new frequency
    // arrives from outside the editor. The switch must still remember it: the first click gives
    // 20, the second 5000 again.
    f->window->selectChannel(1);
    auto *typeButton = f->window->channelTile(0)->findChild<CH_Map_Button *>(QStringLiteral("QB_CH_TypeName"));
    for (QAction *action : typeButton->findChildren<QAction *>()) {
        if (action->isCheckable() && action->data().toInt() == 1)
            typeButton->CH_Map_Changed(action);
    }
    QCOMPARE(int(liveGroup.outputs[1].crossover.hpFrequency), 5000);
    auto *highPassSwitch = f->button("QB_HiFreq_switch");
    QTest::mouseClick(highPassSwitch, Qt::LeftButton);
    QCOMPARE(int(liveGroup.outputs[1].crossover.hpFrequency), 20);
    QTest::mouseClick(highPassSwitch, Qt::LeftButton);
    QCOMPARE(int(liveGroup.outputs[1].crossover.hpFrequency), 5000);
}

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included here, after the class.
ZVD_TEST_MAIN(TestMainWindowDelay)
#include "tst_mainwindowdelay.moc"
