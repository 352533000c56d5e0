/*
 * Drives a real MixInputDlg against the global live set and system data, then checks the bytes it
 * leaves there. The edit tests store levels, call markAllSent so that the sent copy equals the
 * live one, build the dialog, work its controls, and read back both the bytes and the writes the
 * change detector derives from them. That order matters: levels stored after markAllSent would
 * themselves count as edits. Cells are addressed by output 0..7 and input 0..9, while defaultRow
 * and the caption labels count inputs from 1. Because the state is global, init and cleanup run
 * around each data row, not just around each test.
 */
#include "contrast.h"
#include "custombutton.h"
#include "mixinputfixture.h"
#include "mixroutewidget.h"
#include "paintedtext.h"
#include "testmain.h"
#include "unitchange.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <cstring>

// The input-mix matrix: level edits of one cell, the mixer-type switch, the dialog's endings and texts, and what the
// change detector makes of the edits. The keyboard's way across the matrix is in tst_mixinputkeys.cpp.
class TestMixInputDlg : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void loading_data();
    void loading();
    void cellEdits_data();
    void cellEdits();
    void mixerTypeSwitchSetsTypeDefaults_data();
    void mixerTypeSwitchSetsTypeDefaults();
    void clickingTheCurrentMixerTypeChangesNothing_data();
    void clickingTheCurrentMixerTypeChangesNothing();
    void endingsKeepTheEdits_data();
    void endingsKeepTheEdits();
    void englishTexts();
    void inputCaptionsStayReadable_data();
    void inputCaptionsStayReadable();
    void aMixerTypePressForAnotherUnitOnlyCloses_data();
    void aMixerTypePressForAnotherUnitOnlyCloses();

private:
    DialogFixture fixture;
};

namespace
{
// The data ids expected from the detector for a mix row: the first for inputs 0..7, the second for
// inputs 8 and 9. mixerTypeItem below is the item number expected in sendSYSData when the mixer
// type changed.
constexpr int mixFirstHalfId = 33;
constexpr int mixSecondHalfId = 34;
constexpr int mixerTypeItem = 8;

// Touches the live set and not the sent copy, so a test that wants these levels as its baseline
// has to call markAllSent afterwards. A level is one byte, which is why memset can fill the ten of
// them.
void fillLevels(uint8_t level)
{
    for (OutputData &output : liveGroup.outputs)
        std::memset(output.inputMix, level, 10);
}

// Returns a deep copy, so the result does not follow later edits of the live set. The explicit
// length of 10 is needed because a level of 0 would otherwise end the data early.
QByteArray rowOf(int output)
{
    return QByteArray(reinterpret_cast<const char *>(liveGroup.outputs[output].inputMix), 10);
}

// A row with 100 on the listed inputs (1-based, as the defaults are usually told) and 0 elsewhere.
QByteArray defaultRow(std::initializer_list<int> inputs)
{
    // Starts from ten zeros, so an empty list gives the row of an output without a speaker. For
    // example {1, 7, 9} puts 100 at indexes 0, 6 and 8.
    QByteArray row(10, '\0');
    for (int input : inputs)
        row[input - 1] = char(100);
    return row;
}
} // namespace

void TestMixInputDlg::init()
{
    resetMixInputState(fixture);
}

void TestMixInputDlg::cleanup()
{
    fixture.restore();
}

void TestMixInputDlg::loading_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("shown");

    QTest::newRow("0") << 0 << 0;
    QTest::newRow("57") << 57 << 57;
    QTest::newRow("100") << 100 << 100;
    QTest::newRow("150 shown as 100") << 150 << 100;
    QTest::newRow("255 shown as 100") << 255 << 100;
}

// Every cell shows its own byte; a level above 100 is shown clamped, without a warning and without a write.
void TestMixInputDlg::loading()
{
    QFETCH(int, stored);
    QFETCH(int, shown);

    // Gives the 80 cells the distinct values 0..79, so a control wired to the wrong cell or with
    // output and input swapped shows a wrong number. They stay below 100, which leaves the cell at
    // output 5, input 8 (58 before it is overwritten) as the one that can be clamped.
    for (int output = 0; output < 8; ++output) {
        for (int input = 0; input < 10; ++input)
            liveGroup.outputs[output].inputMix[input] = uint8_t(output * 10 + input);
    }
    liveGroup.outputs[5].inputMix[8] = uint8_t(stored);
    // With the sent copy equal to the live set here, a write detected at the end could come only
    // from building the dialog or reading its controls.
    markAllSent();
    MixInputDlg dialog;
    for (int output = 0; output < 8; ++output) {
        for (int input = 0; input < 10; ++input) {
            const int expected = output == 5 && input == 8 ? shown : output * 10 + input;
            QCOMPARE(spinOf(dialog, output, input)->value(), expected);
            QCOMPARE(sliderOf(dialog, output, input)->value(), expected);
        }
    }
    // The byte itself must survive being displayed: a stored 255 is still 255 while both controls
    // show 100.
    QCOMPARE(int(liveGroup.outputs[5].inputMix[8]), stored);
    QVERIFY(fixture.warnings.isEmpty());
    QVERIFY(detectedOutputWrites().isEmpty());
    QVERIFY(!editedFlag);
}

void TestMixInputDlg::cellEdits_data()
{
    QTest::addColumn<int>("output");
    QTest::addColumn<int>("input");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("expected");

    // The row travels in two halves: inputs 0..7 in the first, 8 and 9 in the second.
    QTest::newRow("typed, then focus left") << 2 << 4 << 10 << "type 37" << 37;
    QTest::newRow("typed past 100: the field's limit") << 0 << 0 << 10 << "type 250" << 100;
    QTest::newRow("slider, second half of the row") << 7 << 9 << 100 << "slider 12" << 12;
    QTest::newRow("plus") << 3 << 7 << 40 << "plus" << 41;
    QTest::newRow("minus") << 6 << 8 << 40 << "minus" << 39;
    QTest::newRow("minus at 0 writes nothing") << 1 << 1 << 0 << "minus" << 0;
    QTest::newRow("plus at 100 writes nothing") << 1 << 2 << 100 << "plus" << 100;
    // The field already shows 100 here, so the shown value does not move, yet the press counts as
    // an edit and brings the byte down from 150. Compare the row above, where shown and stored are
    // both 100 and nothing is written.
    QTest::newRow("plus at a stored 150 stores 100") << 4 << 3 << 150 << "plus" << 100;
    QTest::newRow("typing 100 at a stored 150 stores 100") << 4 << 9 << 150 << "type 100" << 100;
    QTest::newRow("slider to the stored value writes nothing") << 5 << 5 << 60 << "slider 60" << 60;
}

// One edit writes the cell's own byte and nothing else; the detector sends that output's half of the row as an
// edit of the set.
void TestMixInputDlg::cellEdits()
{
    QFETCH(int, output);
    QFETCH(int, input);
    QFETCH(int, stored);
    QFETCH(QString, action);
    QFETCH(int, expected);

    // The neighbours get 50, a value no row expects as its result, so a level written to the wrong
    // cell would be noticed.
    fillLevels(50);
    liveGroup.outputs[output].inputMix[input] = uint8_t(stored);
    markAllSent();
    // Taken before the dialog exists, so the comparison below also catches a byte changed by
    // merely building or showing it.
    const GroupData before = liveGroup;
    MixInputDlg dialog;
    QVERIFY(showActive(dialog));
    MixControl *cell = cellOf(dialog, output, input);

    // The action is a verb with an optional number after it; mid(5) and mid(7) cut off "type " and
    // "slider " to leave the number.
    if (action.startsWith(QLatin1String("type "))) {
        QVERIFY(focusCell(dialog, output, input));
        NumSpin *spin = spinOf(dialog, output, input);
        QLineEdit *edit = spin->findChild<QLineEdit *>();
        // Selecting the old text first makes the typed digits replace it; otherwise 37 would be
        // inserted into the 10 already there.
        edit->selectAll();
        QTest::keyClicks(edit, action.mid(5));
        // Leaving the field is what commits the typed text. The target is in the next output's
        // column, wrapping from 7 to 0, so it is never the edited cell itself.
        spinOf(dialog, (output + 1) % 8, 0)->setFocus(Qt::MouseFocusReason);
        QVERIFY(!spin->hasFocus());
    } else if (action.startsWith(QLatin1String("slider "))) {
        sliderOf(dialog, output, input)->setValue(action.mid(7).toInt(), true);
    } else {
        auto *button = cell->findChild<CustomButton *>(action == QLatin1String("plus") ? "QBtn_Add" : "QBtn_Redu");
        // Emitting the signal runs the connected slots directly, so the result does not depend on
        // where the button lies or on mouse events reaching it.
        emit button->mouseClicked();
    }

    QCOMPARE(int(liveGroup.outputs[output].inputMix[input]), expected);
    QCOMPARE(spinOf(dialog, output, input)->value(), qMin(expected, 100));
    QCOMPARE(sliderOf(dialog, output, input)->value(), qMin(expected, 100));
    // Puts the old byte back into a copy and compares the whole set, so a change to any other byte
    // fails, whether in another cell or in a field unrelated to the mix.
    GroupData after = liveGroup;
    after.outputs[output].inputMix[input] = before.outputs[output].inputMix[input];
    QVERIFY(std::memcmp(&after, &before, sizeof before) == 0);

    const QList<Write> writes = detectedOutputWrites();
    // An action that ends on the stored byte must leave no trace at all: no write and no edited
    // mark.
    if (expected == stored) {
        QVERIFY(writes.isEmpty());
        QVERIFY(!editedFlag);
        return;
    }
    // A single write is expected even though the row has two halves. Output 7, input 9 gives the
    // second id, while output 3, input 7 is the last input that still gives the first.
    QCOMPARE(writes.size(), 1);
    QCOMPARE(writes[0].output, output);
    QCOMPARE(writes[0].dataId, input < 8 ? mixFirstHalfId : mixSecondHalfId);
    QVERIFY(editedFlag);
    QVERIFY(fixture.warnings.isEmpty());
}

void TestMixInputDlg::mixerTypeSwitchSetsTypeDefaults_data()
{
    QTest::addColumn<int>("speakerType");
    QTest::addColumn<int>("mixerType"); // the type switched to
    QTest::addColumn<QByteArray>("row");

    // The type switched to matters as well as the speaker: a front left tweeter gets {1, 7, 9}
    // when passive and also inputs 3 and 5 when active.
    QTest::newRow("front left tweeter, passive") << 1 << 0 << defaultRow({1, 7, 9});
    QTest::newRow("front left tweeter, active") << 1 << 1 << defaultRow({1, 3, 5, 7, 9});
    QTest::newRow("front right mid, passive") << 8 << 0 << defaultRow({2, 8, 10});
    QTest::newRow("front right mid, active") << 8 << 1 << defaultRow({2, 4, 6, 8, 10});
    QTest::newRow("rear left full range, passive") << 15 << 0 << defaultRow({3, 7, 9});
    QTest::newRow("rear right full range, passive") << 18 << 0 << defaultRow({4, 8, 10});
    QTest::newRow("subwoofer, passive") << 24 << 0 << defaultRow({1, 2, 7, 8, 9, 10});
    QTest::newRow("subwoofer, active") << 24 << 1 << defaultRow({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    QTest::newRow("rear centre tweeter, passive") << 21 << 0 << defaultRow({3, 4, 7, 8, 9, 10});
    // An output without a speaker is silenced on all inputs, even by a switch to active.
    QTest::newRow("no speaker, active") << 0 << 1 << defaultRow({});
}

// A switch of the mixer type rewrites every output's row from its speaker type, hand-set levels included;
// the detector sends the mixer type first, then the rows.
void TestMixInputDlg::mixerTypeSwitchSetsTypeDefaults()
{
    QFETCH(int, speakerType);
    QFETCH(int, mixerType);
    QFETCH(QByteArray, row);

    // Only output 3 has a speaker, so the other seven must come out as rows of zeros. That proves
    // they were rewritten too, since they start at 55.
    std::memset(sysData.speakerTypes, 0, sizeof sysData.speakerTypes);
    sysData.speakerTypes[3] = uint8_t(speakerType);
    // Starts from the opposite type (1 - 0 = 1, 1 - 1 = 0) so that the click is a real switch; a
    // click on the current type changes nothing.
    sysData.mixerType = uint8_t(1 - mixerType);
    // 55 is neither 0 nor 100, the two values a default row can hold, so a cell the switch missed
    // stands out.
    fillLevels(55);
    markAllSent();
    MixInputDlg dialog;
    QPushButton *chosen = buttonOf(dialog, mixerType == 0 ? "QBtn_MixerType" : "QBtn_MixerType_2");
    QPushButton *other = buttonOf(dialog, mixerType == 0 ? "QBtn_MixerType_2" : "QBtn_MixerType");
    QVERIFY(other->isChecked() && !chosen->isChecked());

    chosen->click();

    QCOMPARE(int(sysData.mixerType), mixerType);
    QVERIFY(chosen->isChecked() && !other->isChecked());
    for (int output = 0; output < 8; ++output)
        QCOMPARE(rowOf(output), output == 3 ? row : defaultRow({}));
    for (int input = 0; input < 10; ++input)
        QCOMPARE(spinOf(dialog, 3, input)->value(), int(uint8_t(row[input])));
    QCOMPARE(spinOf(dialog, 0, 0)->value(), 0);

    // This single pass has to report the mixer type as its one system item. The row writes are
    // collected afterwards and must not be empty, so the pass may not have used them all up.
    BufDataProce detector;
    QSignalSpy systemItems(&detector, &BufDataProce::sendSYSData);
    detector.detectChanges();
    QCOMPARE(systemItems.size(), 1);
    QCOMPARE(systemItems[0][0].toInt(), mixerTypeItem);
    const QList<Write> writes = detectedOutputWrites();
    QVERIFY(!writes.isEmpty());
    for (const Write &write : writes)
        QVERIFY(write.dataId == mixFirstHalfId || write.dataId == mixSecondHalfId);
    // Once the writes are collected the sent copy must equal the live set in full; a row left
    // unsent would show here.
    QVERIFY(std::memcmp(&sentGroup, &liveGroup, sizeof liveGroup) == 0);
}

void TestMixInputDlg::clickingTheCurrentMixerTypeChangesNothing_data()
{
    QTest::addColumn<int>("mixerType");
    QTest::newRow("passive while passive") << 0;
    QTest::newRow("active while active") << 1;
}

void TestMixInputDlg::clickingTheCurrentMixerTypeChangesNothing()
{
    QFETCH(int, mixerType);

    sysData.mixerType = uint8_t(mixerType);
    fillLevels(55);
    markAllSent();
    MixInputDlg dialog;
    QPushButton *current = buttonOf(dialog, mixerType == 0 ? "QBtn_MixerType" : "QBtn_MixerType_2");
    QPushButton *other = buttonOf(dialog, mixerType == 0 ? "QBtn_MixerType_2" : "QBtn_MixerType");

    // A checkable QPushButton on its own is switched off by a click while checked, so the look has
    // to be checked as well as the data.
    current->click();

    QVERIFY(current->isChecked());
    QVERIFY(!other->isChecked());
    QCOMPARE(int(sysData.mixerType), mixerType);
    QCOMPARE(rowOf(4), QByteArray(10, char(55)));
    // Comparing both sent copies with their live counterparts covers every byte of the set and of
    // the system data, so there is nothing left for the detector to send.
    QVERIFY(std::memcmp(&sentGroup, &liveGroup, sizeof liveGroup) == 0);
    QVERIFY(std::memcmp(&sentSysData, &sysData, sizeof sysData) == 0);
}

void TestMixInputDlg::endingsKeepTheEdits_data()
{
    QTest::addColumn<QString>("ending");
    QTest::newRow("Escape") << "escape";
    QTest::newRow("close button") << "btnMenu_Close";
    QTest::newRow("Return without a focused level") << "return";
}

// Escape and the close button end the run; nothing is undone. Return on no field must not reach a mixer-type
// button, whose switch would rewrite every level.
void TestMixInputDlg::endingsKeepTheEdits()
{
    QFETCH(QString, ending);

    fillLevels(55);
    // Active input, so that a stray click of the passive button would show.
    sysData.mixerType = 1;
    markAllSent();
    MixInputDlg dialog;
    QVERIFY(showActive(dialog));
    // Raises output 2, input 2 from 55 to 56. This is the edit that has to survive each ending, as
    // the last line of the test checks.
    emit cellOf(dialog, 2, 2)->findChild<CustomButton *>("QBtn_Add")->mouseClicked();
    QSignalSpy finished(&dialog, &QDialog::finished);
    if (ending == QLatin1String("escape"))
        QTest::keyClick(&dialog, Qt::Key_Escape);
    else if (ending == QLatin1String("return"))
        QTest::keyClick(&dialog, Qt::Key_Return);
    else
        buttonOf(dialog, "btnMenu_Close")->click();

    // Here the dialog must stay open with its type still active. Row 0 still at 55 shows that no
    // mixer-type switch ran, since a switch would have left only 0 or 100 there.
    if (ending == QLatin1String("return")) {
        QVERIFY(dialog.isVisible());
        QCOMPARE(int(sysData.mixerType), 1);
        QCOMPARE(rowOf(0), QByteArray(10, char(55)));
    } else {
        // Both real endings report Rejected, yet the edit stays: the result code does not mean
        // that levels are rolled back.
        QVERIFY(!dialog.isVisible());
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished[0][0].toInt(), int(QDialog::Rejected));
    }
    QCOMPARE(int(liveGroup.outputs[2].inputMix[2]), 56);
}

void TestMixInputDlg::englishTexts()
{
    QVERIFY(fixture.installEnglish());
    MixInputDlg dialog;
    // Caption numbers start at 1 and cellOf inputs at 0, so caption 7 (AUX-L) belongs to input 6,
    // and the tooltip of input 7 reads AUX-R.
    const auto caption = [&dialog](int row) {
        return dialog.findChild<QLabel *>(QStringLiteral("label_Mixer_") + QString::number(row))->text();
    };
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("QWidget_Title_Label"))->text(),
             QStringLiteral("Input Mix setting"));
    QCOMPARE(buttonOf(dialog, "QBtn_MixerType")->text(), QStringLiteral("Passive input"));
    QCOMPARE(buttonOf(dialog, "QBtn_MixerType_2")->text(), QStringLiteral("Active input"));
    QCOMPARE(caption(1), QStringLiteral("Hi.Level 1"));
    QCOMPARE(caption(7), QStringLiteral("AUX-L"));
    QCOMPARE(caption(10), QStringLiteral("BT-R"));
    // Tooltips have their own wording: "Hi.Level6" without the caption's space, and "BLE-L" where
    // the caption says "BT-L".
    QCOMPARE(cellOf(dialog, 4, 5)->toolTip(), QStringLiteral("Hi.Level6"));
    QCOMPARE(cellOf(dialog, 4, 7)->toolTip(), QStringLiteral("AUX-R"));
    QCOMPARE(cellOf(dialog, 4, 8)->toolTip(), QStringLiteral("BLE-L"));
}

void TestMixInputDlg::inputCaptionsStayReadable_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QStringList>("captions"); // inputs 1..10
    QTest::newRow("Chinese") << false
                             << QStringList{"高电平 1", "高电平 2", "高电平 3", "高电平 4", "高电平 5",
                                            "高电平 6", "低电平左", "低电平右", "蓝牙左",   "蓝牙右"};
    QTest::newRow("English") << true
                             << QStringList{"Hi.Level 1", "Hi.Level 2", "Hi.Level 3", "Hi.Level 4", "Hi.Level 5",
                                            "Hi.Level 6", "AUX-L",      "AUX-R",      "BT-L",       "BT-R"};
}

// Each row caption reads its input's name, painted, in a colour readable against the dialog's background just
// under it, beside the row's icon.
void TestMixInputDlg::inputCaptionsStayReadable()
{
    QFETCH(bool, english);
    QFETCH(QStringList, captions);
    if (english)
        QVERIFY(fixture.installEnglish());
    fixture.useDefaultSkin();
    QFile sheet(skinRoot + QStringLiteral("MainStyle.qss"));
    QVERIFY(sheet.open(QIODevice::ReadOnly));
    // The sheet applies to the whole application and must be set before the dialog is built and
    // grabbed, so that the image shows the styled colours.
    qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
    MixInputDlg dialog;
    const QImage image = dialog.grab().toImage();
    // Problems are collected rather than checked inside the loop: a failing QVERIFY returns at
    // once, which would skip the reset of the style sheet below and leave it to the tests that
    // follow.
    QStringList problems;
    for (int row = 1; row <= MixRouteWidget::inputCount; ++row) {
        auto *caption = dialog.findChild<QLabel *>(QStringLiteral("label_Mixer_") + QString::number(row));
        // Style sheet colours reach a widget's palette when it is polished; reading the palette
        // earlier could give the default text colour.
        caption->ensurePolished();
        const QColor text = caption->palette().color(QPalette::WindowText);
        // Samples a point 2 px right of and 3 px below the caption's bottom left corner, outside
        // its own text. geometry() is relative to the parent, so this matches the grabbed image as
        // long as the caption is a direct child of the dialog.
        const QColor background = image.pixelColor(caption->geometry().bottomLeft() + QPoint(2, 3));
        if (contrastRatio(text, background) < 3.0)
            problems << QStringLiteral("row %1: %2 on %3").arg(row).arg(text.name(), background.name());
        const QString painted = paintedWordsProblem(caption, captions[row - 1]);
        if (!painted.isEmpty())
            problems << painted;
    }
    qApp->setStyleSheet(QString());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1String("; "))));
}

void TestMixInputDlg::aMixerTypePressForAnotherUnitOnlyCloses_data()
{
    addUnitChangeRows();
}

// A switch of the mixer type rewrites every row: pressed after the unit went, changed or turned out locked, and
// before the dialog was closed for it, it only closes the dialog.
void TestMixInputDlg::aMixerTypePressForAnotherUnitOnlyCloses()
{
    QFETCH(UnitChange, change);

    // Output 3 has a speaker and the type is passive, so a switch that went through would visibly
    // replace the 55s with 0 and 100.
    commEnabled = true;
    sysData.speakerTypes[3] = 1;
    sysData.mixerType = 0;
    fillLevels(55);
    MixInputDlg dialog;
    QVERIFY(showActive(dialog));
    QSignalSpy finished(&dialog, &QDialog::finished);

    // The change comes after the dialog is shown, so the press below reaches a dialog that was
    // opened for the earlier state of the unit.
    LinkedUnit::change(change);
    buttonOf(dialog, "QBtn_MixerType_2")->click();

    QCOMPARE(int(sysData.mixerType), 0);
    QCOMPARE(rowOf(3), QByteArray(10, char(55)));
    QVERIFY(!dialog.isVisible());
    // Exactly one finished signal: the refused press closes the dialog once, with the same result
    // as Escape.
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished[0][0].toInt(), int(QDialog::Rejected));
}

ZVD_TEST_MAIN(TestMixInputDlg)
#include "tst_mixinputdlg.moc"
