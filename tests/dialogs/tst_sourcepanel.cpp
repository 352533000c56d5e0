/*
 * Works the source panel through its buttons and through the codes in the shared sysData record. A
 * test stores codes, has the panel refresh or report them, and reads back button texts and the red
 * conflict style. The dialog tests open the main-source dialog, click a source and end it, then
 * check the stored code, the panel's text and the calls recorded by the fixture's host. sysData
 * has to be written before the panel or dialog is asked to show it, since both take their state
 * from there. The dialog's deletion is watched with a QPointer, because it follows the close with
 * a delay.
 */
#include "audiosetdlg.h"
#include "dialogfixture.h"
#include "inputsourcedlg.h"
#include "mypushbutton.h"
#include "testmain.h"
#include "unitbinding.h"
#include "unitchange.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

// The source panel and the main-source dialog it opens.
class TestSourcePanel : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void sourceTextsAndConflict_data();
    void sourceTextsAndConflict();
    void statusReportsShowTheirCode();
    void linkButtonAsksTheOppositeOfItsLook();
    void mainSourceDialogIsOpenedOnce();
    void dialogFollowsStatusReportAndLanguage();

    void preselection_data();
    void preselection();
    void endings_data();
    void endings();
    void keyboardConfirms_data();
    void keyboardConfirms();
    void aChoiceForAnotherUnitIsNotStored_data();
    void aChoiceForAnotherUnitIsNotStored();

private:
    AudioSetDlg *openDialog(InputSourceDlg &panel);

    DialogFixture fixture;
};

namespace
{
QPushButton *mainButton(QWidget &panel)
{
    return panel.findChild<QPushButton *>(QStringLiteral("QBtn_InputSource"));
}

QPushButton *auxButton(QWidget &panel)
{
    return panel.findChild<QPushButton *>(QStringLiteral("QBtn_MixerSource"));
}

// Red counts only if the button's own colour rule opens the style sheet, so a rule placed before
// it would make this false.
bool auxIsRed(QWidget &panel)
{
    return auxButton(panel)->styleSheet().startsWith(QStringLiteral("QPushButton#QBtn_MixerSource{color:#f00;"));
}

myPushButton *sourceButton(QWidget &dialog, const char *name)
{
    return dialog.findChild<myPushButton *>(QLatin1String(name));
}

// The button that shows the selection, by the checked look and the disabled caption beside it.
QString selectedButton(QWidget &dialog)
{
    const struct {
        const char *button;
        const char *label;
    } rows[] = {
        {"QB_Hilevel", "AudioMix_hilevel_text"}, {"QB_AUX", "AudioMix_aux_text"}, {"QB_BLE", "AudioMix_ble_text"}};
    QStringList selected;
    for (const auto &row : rows) {
        const bool checked = sourceButton(dialog, row.button)->isCheckedLook();
        // The caption of the selected source is the disabled one.
        const bool marked = !dialog.findChild<QLabel *>(QLatin1String(row.label))->isEnabled();
        // A disagreement is returned as text, so the caller's QCOMPARE fails and prints the button
        // concerned.
        if (checked != marked)
            return QStringLiteral("look and caption disagree at ") + QLatin1String(row.button);
        if (checked)
            selected << QLatin1String(row.button);
    }
    // Two selected buttons give a joined list and none gives an empty string, so neither can pass
    // for the single name a caller expects.
    return selected.join(QLatin1Char(','));
}
} // namespace

void TestSourcePanel::init()
{
    fixture.reset();
}

void TestSourcePanel::cleanup()
{
    fixture.restore();
}

// Goes through the button as a user would. While a dialog is open, a second call returns that same
// dialog.
AudioSetDlg *TestSourcePanel::openDialog(InputSourceDlg &panel)
{
    mainButton(panel)->click();
    return panel.mainSourceDialog();
}

void TestSourcePanel::sourceTextsAndConflict_data()
{
    QTest::addColumn<int>("mainCode");
    QTest::addColumn<int>("auxCode");
    QTest::addColumn<QString>("mainText");
    QTest::addColumn<QString>("auxText");
    QTest::addColumn<bool>("red");

    // Both sides share the codes 1 high level, 2 Bluetooth and 3 low level. They differ for the
    // other codes in these rows: the main source falls back to high level, the mix source to off.
    QTest::newRow("factory: high level, off") << 1 << 255 << "高电平"
                                              << "关闭" << false;
    QTest::newRow("Bluetooth, high level") << 2 << 1 << "蓝牙"
                                           << "高电平" << false;
    QTest::newRow("low level twice is red") << 3 << 3 << "低电平"
                                            << "低电平" << true;
    QTest::newRow("Bluetooth twice is red") << 2 << 2 << "蓝牙"
                                            << "蓝牙" << true;
    QTest::newRow("unknown main 0 shows high level") << 0 << 2 << "高电平"
                                                     << "蓝牙" << false;
    QTest::newRow("unknown main 7, aux 4 shows off") << 7 << 4 << "高电平"
                                                     << "关闭" << false;
    QTest::newRow("aux 0 is off, the bytes differ") << 1 << 0 << "高电平"
                                                    << "关闭" << false;
    // The rule compares the stored bytes, not the texts: two unknown but equal codes are a conflict.
    QTest::newRow("equal unknown codes are red") << 9 << 9 << "高电平"
                                                 << "关闭" << true;
}

void TestSourcePanel::sourceTextsAndConflict()
{
    QFETCH(int, mainCode);
    QFETCH(int, auxCode);
    QFETCH(QString, mainText);
    QFETCH(QString, auxText);
    QFETCH(bool, red);

    // The panel is built before the codes are stored, so the texts checked below come from
    // refreshSourceTexts().
    InputSourceDlg panel;
    sysData.mainSource = uint8_t(mainCode);
    sysData.auxSource = uint8_t(auxCode);
    panel.refreshSourceTexts();
    QCOMPARE(mainButton(panel)->text(), mainText);
    QCOMPARE(auxButton(panel)->text(), auxText);
    QCOMPARE(auxIsRed(panel), red);
    // The 47 blanks before the hover rule are matched exactly, so changing the spacing of the
    // style sheet fails here.
    QVERIFY(auxButton(panel)->styleSheet().contains(QString(47, QLatin1Char(' ')) +
                                                    QStringLiteral("QPushButton#QBtn_MixerSource:hover{")));
    // Showing the sources is display only and asks nothing of the host.
    QVERIFY(fixture.host.calls.isEmpty());
}

// The status handler stores the reported code first, then tells the panel; changing either source clears red.
void TestSourcePanel::statusReportsShowTheirCode()
{
    InputSourceDlg panel;
    sysData.mainSource = 3;
    sysData.auxSource = 3;
    panel.refreshSourceTexts();
    QVERIFY(auxIsRed(panel));

    // The stored bytes are now 3 and 2, so the conflict is over.
    sysData.auxSource = 2;
    panel.showAuxSource(2);
    QCOMPARE(auxButton(panel)->text(), QStringLiteral("蓝牙"));
    QVERIFY(!auxIsRed(panel));

    // Now both bytes are 2. A report for the main source has to restyle the mix button as well,
    // and it can turn it red as well as clear it.
    sysData.mainSource = 2;
    panel.showMainSource(2);
    QCOMPARE(mainButton(panel)->text(), QStringLiteral("蓝牙"));
    QVERIFY(auxIsRed(panel));

    sysData.mainSource = 1;
    panel.showMainSource(1);
    QVERIFY(!auxIsRed(panel));
}

// The signal carries the state wanted, which is the opposite of the one shown. The click itself
// does not change the look; setUsbLinked() does.
void TestSourcePanel::linkButtonAsksTheOppositeOfItsLook()
{
    InputSourceDlg panel;
    auto *link = panel.findChild<myPushButton *>(QStringLiteral("QBtn_LinkUSB"));
    QSignalSpy asked(&panel, &InputSourceDlg::usbClick);
    link->click();
    panel.setUsbLinked(true);
    link->click();
    // No report came after the previous click, so this one asks for the same thing again.
    link->click();
    QCOMPARE(asked.count(), 3);
    QCOMPARE(asked.at(0).at(0).toBool(), true);
    QCOMPARE(asked.at(1).at(0).toBool(), false);
    // The look waits for the main window's report that the link really closed.
    QCOMPARE(asked.at(2).at(0).toBool(), false);
    QVERIFY(link->isCheckedLook());
    panel.setUsbLinked(false);
    QVERIFY(!link->isCheckedLook());

    QSignalSpy mixer(&panel, &InputSourceDlg::mixerSourceClick);
    auxButton(panel)->click();
    QCOMPARE(mixer.count(), 1);
}

void TestSourcePanel::mainSourceDialogIsOpenedOnce()
{
    // A QPointer turns null when its object is deleted, which makes the deletion visible from
    // outside the panel.
    QPointer<AudioSetDlg> dialog;
    {
        InputSourceDlg panel;
        dialog = openDialog(panel);
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        // Without a parent, Qt's own clean-up of child objects does not reach the dialog, so the
        // panel has to delete it.
        QVERIFY(!dialog->parent());
        QCOMPARE(openDialog(panel), dialog.data());
        int open = 0;
        // The list of top-level widgets includes hidden ones, so a second dialog would be counted
        // even if it were not shown.
        for (QWidget *window : QApplication::topLevelWidgets())
            open += qobject_cast<AudioSetDlg *>(window) ? 1 : 0;
        QCOMPARE(open, 1);

        // Its close ends it: the panel forgets it and deletes it later.
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("QB_CloseDlg")), Qt::LeftButton);
        // The panel drops its pointer at once, while the object itself lives on until the event
        // loop runs. That is why the next check waits.
        QVERIFY(!panel.mainSourceDialog());
        QTRY_VERIFY(!dialog);

        // A dialog still open goes with the panel.
        dialog = openDialog(panel);
        QVERIFY(dialog);
    }
    // No waiting here: the panel's destructor has to delete an open dialog directly.
    QVERIFY(!dialog);
}

void TestSourcePanel::dialogFollowsStatusReportAndLanguage()
{
    InputSourceDlg panel;
    AudioSetDlg *dialog = openDialog(panel);
    sourceButton(*dialog, "QB_AUX")->click();
    QCOMPARE(dialog->chosenCode(), 3);

    // The report replaces the pending click on low level, so the dialog moves from 3 to 2 without
    // having been confirmed.
    sysData.mainSource = 2;
    panel.showMainSource(2);
    QCOMPARE(dialog->chosenCode(), 2);
    QCOMPARE(selectedButton(*dialog), QStringLiteral("QB_BLE"));

    // A language switch translates the open dialog and reloads its choice from the stored source.
    sourceButton(*dialog, "QB_Hilevel")->click();
    // The translator has to be in place before retranslate(), which looks the texts up again.
    QVERIFY(fixture.installEnglish());
    panel.retranslate();
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Main source selection"));
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("AudioMix_aux_text"))->text(), QStringLiteral("AUX"));
    QCOMPARE(dialog->findChild<QPushButton *>(QStringLiteral("QB_next"))->text(), QStringLiteral("OK"));
    // The click on high level had set the choice to 1; the reload takes it back to the stored 2.
    QCOMPARE(dialog->chosenCode(), 2);
    QCOMPARE(mainButton(panel)->text(), QStringLiteral("Bluetooth"));
    QCOMPARE(auxButton(panel)->text(), QStringLiteral("OFF"));
    QCOMPARE(panel.findChild<QLabel *>(QStringLiteral("MixerSourcelabel"))->text(), QStringLiteral("Mix source"));
}

void TestSourcePanel::preselection_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("selected");
    QTest::newRow("1 high level") << 1 << "QB_Hilevel";
    QTest::newRow("2 Bluetooth") << 2 << "QB_BLE";
    QTest::newRow("3 low level") << 3 << "QB_AUX";
    QTest::newRow("0 shows high level") << 0 << "QB_Hilevel";
    QTest::newRow("255 shows high level") << 255 << "QB_Hilevel";
}

void TestSourcePanel::preselection()
{
    QFETCH(int, stored);
    QFETCH(QString, selected);
    // Stored before the dialog is built, because nothing after the constructor tells it which
    // source to select.
    sysData.mainSource = uint8_t(stored);
    AudioSetDlg dialog;
    QCOMPARE(selectedButton(dialog), selected);
    // The choice keeps the raw code even when the look falls back: with 255 stored, high level
    // appears selected but chosenCode() still says 255.
    QCOMPARE(dialog.chosenCode(), stored);
    QCOMPARE(dialog.size(), QSize(316, 225));
    QVERIFY(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
}

// After a click on `clicked` (or none), the dialog is ended by `ending`.
void TestSourcePanel::endings_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<QString>("ending");
    // The main source stored after the ending; `committed` tells whether the host hears of it.
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("committed");

    QTest::newRow("OK after Bluetooth") << 1 << "QB_BLE"
                                        << "QB_next" << 2 << true;
    QTest::newRow("OK after low level") << 1 << "QB_AUX"
                                        << "QB_next" << 3 << true;
    QTest::newRow("OK unchanged still holds and refreshes") << 2 << ""
                                                            << "QB_next" << 2 << true;
    QTest::newRow("OK writes an unknown stored code back") << 0 << ""
                                                           << "QB_next" << 0 << true;
    // Clicking the button that already looks selected is still a choice: it turns the unknown 0
    // into 1, unlike the row before.
    QTest::newRow("high level click on unknown code, OK") << 0 << "QB_Hilevel"
                                                          << "QB_next" << 1 << true;
    QTest::newRow("Cancel after a click") << 1 << "QB_BLE"
                                          << "QB_cancel" << 1 << false;
    QTest::newRow("close after a click") << 1 << "QB_AUX"
                                         << "QB_CloseDlg" << 1 << false;
}

void TestSourcePanel::endings()
{
    QFETCH(int, stored);
    QFETCH(QString, clicked);
    QFETCH(QString, ending);
    QFETCH(int, expected);
    QFETCH(bool, committed);

    sysData.mainSource = uint8_t(stored);
    // With Bluetooth as mix source, choosing Bluetooth as main source brings the conflict, so the
    // red style shows whether the panel compared again.
    sysData.auxSource = 2;
    InputSourceDlg panel;
    panel.refreshSourceTexts();
    QPointer<AudioSetDlg> dialog = openDialog(panel);
    QSignalSpy closed(dialog.data(), &AudioSetDlg::closeDlg);
    if (!clicked.isEmpty())
        sourceButton(*dialog, qPrintable(clicked))->click();
    QTest::mouseClick(dialog->findChild<QPushButton *>(ending), Qt::LeftButton);

    QCOMPARE(int(sysData.mainSource), expected);
    QCOMPARE(closed.count(), 1);
    // The dialog is closed but not yet deleted, so it can still be asked here.
    QVERIFY(!dialog->isVisible());
    // The list is compared in order: status updates are held back first, then the mixer dialog is
    // refreshed. Cancel and close leave it empty.
    const QStringList told = {QStringLiteral("suppressStatusUpdates(800)"), QStringLiteral("refreshMixerDialog()")};
    QCOMPARE(fixture.host.calls, committed ? told : QStringList());
    // The panel follows the new source at once, its conflict style included.
    QCOMPARE(mainButton(panel)->text(), InputSourceDlg::mainSourceText(expected));
    QCOMPARE(auxIsRed(panel), expected == 2);
    QTRY_VERIFY(!dialog);
}

void TestSourcePanel::keyboardConfirms_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("english");
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << false;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << false;
    // Setting a button's text in Qt replaces its shortcut with the one the text defines, or clears
    // it. These rows check that the keys still work after the texts have changed.
    QTest::newRow("Return after a language switch") << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
    QTest::newRow("keypad Enter after a language switch") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
}

// The main window's key filter swallows these presses; the dialog's shortcuts are matched before it.
void TestSourcePanel::keyboardConfirms()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, english);

    KeySwallower swallower;
    qApp->installEventFilter(&swallower);
    InputSourceDlg panel;
    AudioSetDlg *dialog = openDialog(panel);
    if (english) {
        QVERIFY(fixture.installEnglish());
        panel.retranslate();
    }
    QSignalSpy closed(dialog, &AudioSetDlg::closeDlg);
    sourceButton(*dialog, "QB_BLE")->click();
    dialog->activateWindow();
    // Shortcuts are matched for the active window, so the keys have to wait until the dialog is
    // it.
    QVERIFY(QTest::qWaitForWindowActive(dialog));

    // Escape must not end the dialog, and the pending choice has to survive it: the confirming key
    // below still stores Bluetooth.
    QTest::keyClick(dialog, Qt::Key_Escape);
    QCOMPARE(closed.count(), 0);
    QTest::keyClick(dialog, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    qApp->removeEventFilter(&swallower);
    // The button's own shortcut clicks it animated, a moment later.
    QTRY_COMPARE(closed.count(), 1);
    QCOMPARE(int(sysData.mainSource), 2);
}

void TestSourcePanel::aChoiceForAnotherUnitIsNotStored_data()
{
    // These rows supply the columns `change`, `endRuns` and `acts` fetched by the test.
    addWorksLockedRows();
}

// The source is chosen on a locked unit as on an unlocked one: only a unit that went or was replaced refuses the
// choice. Either way the dialog ends, the panel forgets and deletes it, and the next click opens a new one.
void TestSourcePanel::aChoiceForAnotherUnitIsNotStored()
{
    QFETCH(UnitChange, change);
    QFETCH(bool, endRuns);
    QFETCH(bool, acts);

    commEnabled = true;
    sysData.mainSource = 1;
    InputSourceDlg panel;
    panel.refreshSourceTexts();
    QPointer<AudioSetDlg> dialog = openDialog(panel);
    // The choice is made while the first unit is still linked and is left unconfirmed, so the
    // change below falls between click and OK.
    sourceButton(*dialog, "QB_BLE")->click();

    LinkedUnit::change(change);
    // With this call a dialog whose unit has gone is ended before OK can be pressed. Without it
    // the dialog stays open and OK itself has to refuse.
    if (endRuns)
        UnitBinding::endLapsed();
    // The pointer is tested first because the dialog may already be deleted. It remains visible if
    // the choice still applies or if nothing has ended it yet.
    QCOMPARE(bool(dialog) && dialog->isVisible(), acts || !endRuns);
    if (dialog && dialog->isVisible())
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("QB_next")), Qt::LeftButton);

    // Bluetooth is stored if the choice applies; otherwise the 1 set at the start stays, and the
    // host is told nothing.
    const int stored = acts ? 2 : 1;
    QCOMPARE(int(sysData.mainSource), stored);
    QCOMPARE(fixture.host.calls.isEmpty(), !acts);
    QCOMPARE(mainButton(panel)->text(), InputSourceDlg::mainSourceText(stored));
    QVERIFY(!panel.mainSourceDialog());
    QTRY_VERIFY(!dialog);
}

ZVD_TEST_MAIN(TestSourcePanel)
#include "tst_sourcepanel.moc"
