/*
 * Sends keys to a shown MixInputDlg and checks where the focus lands and which level bytes change.
 * The 80 cells form one ring numbered output * 10 + input, and focusedCell gives that number, or
 * -1 when no level has the focus. The result of press separates the keys the matrix takes for
 * itself from those it leaves to others. Tests that call no markAllSent rely on resetMixInputState
 * leaving the live and sent sets equal, so that any difference found later comes from the keys.
 */
#include "mixinputfixture.h"
#include "testmain.h"

#include <QLineEdit>

// The input-mix matrix and the keyboard: arrows, Return and Enter move across the 80 fields, Up and Down step the
// focused level, the focused cell's frame is lit, and focus alone writes nothing.
class TestMixInputKeys : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void focusingAnOverLevelDoesNotRewriteIt();
    void focusFrameFollowsTheKeyboard();
    void arrowAndReturnMoveAcrossTheMatrix_data();
    void arrowAndReturnMoveAcrossTheMatrix();
    void upAndDownStepTheFocusedLevel_data();
    void upAndDownStepTheFocusedLevel();
    void returnCommitsTypedTextAndAdvances();
    void keysLeftToTheDialog_data();
    void keysLeftToTheDialog();

private:
    DialogFixture fixture;
};

void TestMixInputKeys::init()
{
    resetMixInputState(fixture);
}

void TestMixInputKeys::cleanup()
{
    fixture.restore();
}

// Clicking or tabbing through a cell that shows 100 for a stored 150 is no edit.
void TestMixInputKeys::focusingAnOverLevelDoesNotRewriteIt()
{
    liveGroup.outputs[3].inputMix[6] = 150;
    markAllSent();
    MixInputDlg dialog;
    QVERIFY(showActive(dialog));
    QVERIFY(focusCell(dialog, 3, 6));
    // The over-level cell, number 36, is left once by an arrow and once by Return, since either
    // way out could commit the shown 100 over the stored 150.
    QVERIFY(press(dialog, Qt::Key_Right));
    QCOMPARE(focusedCell(dialog), 37);
    QVERIFY(press(dialog, Qt::Key_Left));
    QVERIFY(press(dialog, Qt::Key_Return));
    // Reloads the controls while the focus is elsewhere; this must not write the clamped value
    // back either.
    dialog.InitMixData();
    QCOMPARE(int(liveGroup.outputs[3].inputMix[6]), 150);
    QCOMPARE(spinOf(dialog, 3, 6)->value(), 100);
    QVERIFY(detectedOutputWrites().isEmpty());
}

// The cell's frame is lit while its field has the keyboard focus.
void TestMixInputKeys::focusFrameFollowsTheKeyboard()
{
    MixInputDlg dialog;
    QVERIFY(showActive(dialog));
    MixControl *cell = cellOf(dialog, 2, 3);
    // Below the slider and the field, inside the frame.
    const QPoint inside(40, 22);
    // The expected fill at the sampled point in the two states. The exact match needs a point free
    // of text and child controls, hence the choice of position.
    const QColor unfocused("#2b333c");
    const QColor focused("#263647");
    QCOMPARE(cell->grab().toImage().pixelColor(inside), unfocused);

    QVERIFY(focusCell(dialog, 2, 3));
    QVERIFY(cell->isFocused());
    QCOMPARE(cell->grab().toImage().pixelColor(inside), focused);

    // Moving on must both darken the old cell and light the next one, so two cells are never left
    // lit together.
    QVERIFY(press(dialog, Qt::Key_Right));
    QVERIFY(!cell->isFocused());
    QCOMPARE(cell->grab().toImage().pixelColor(inside), unfocused);
    QVERIFY(cellOf(dialog, 2, 4)->isFocused());
}

void TestMixInputKeys::arrowAndReturnMoveAcrossTheMatrix_data()
{
    QTest::addColumn<int>("from"); // output * 10 + input
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to");

    // The ring closes at both ends: 79 + 1 goes to 0, and Left from 0 goes to 79. Between columns
    // the step is still one, so input 9 of output 0 (cell 9) is followed by input 0 of output 1
    // (cell 10).
    QTest::newRow("Return wraps from the last to the first") << 79 << int(Qt::Key_Return) << 0;
    QTest::newRow("Enter moves down the column") << 34 << int(Qt::Key_Enter) << 35;
    QTest::newRow("Right from the column's end to the next column") << 9 << int(Qt::Key_Right) << 10;
    QTest::newRow("Right within a column") << 22 << int(Qt::Key_Right) << 23;
    QTest::newRow("Left wraps from the first to the last") << 0 << int(Qt::Key_Left) << 79;
    QTest::newRow("Left back to the previous column's end") << 10 << int(Qt::Key_Left) << 9;
}

void TestMixInputKeys::arrowAndReturnMoveAcrossTheMatrix()
{
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, to);

    MixInputDlg dialog;
    QVERIFY(showActive(dialog));
    // Splits the cell number back into its parts: 34 is output 3, input 4.
    QVERIFY(focusCell(dialog, from / 10, from % 10));
    QVERIFY(press(dialog, Qt::Key(key)));
    QCOMPARE(focusedCell(dialog), to);
    QVERIFY(detectedOutputWrites().isEmpty());
}

void TestMixInputKeys::upAndDownStepTheFocusedLevel_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expected");

    QTest::newRow("Up") << 40 << int(Qt::Key_Up) << 41;
    QTest::newRow("Down") << 40 << int(Qt::Key_Down) << 39;
    QTest::newRow("Up at 100 writes nothing") << 100 << int(Qt::Key_Up) << 100;
    QTest::newRow("Down at 0 writes nothing") << 0 << int(Qt::Key_Down) << 0;
    // The step starts from the shown 100, not from the stored byte, so the result is 99 and not
    // 149.
    QTest::newRow("Down from a shown 100 over a stored 150") << 150 << int(Qt::Key_Down) << 99;
}

void TestMixInputKeys::upAndDownStepTheFocusedLevel()
{
    QFETCH(int, stored);
    QFETCH(int, key);
    QFETCH(int, expected);

    liveGroup.outputs[6].inputMix[2] = uint8_t(stored);
    markAllSent();
    MixInputDlg dialog;
    QVERIFY(showActive(dialog));
    QVERIFY(focusCell(dialog, 6, 2));
    QVERIFY(press(dialog, Qt::Key(key)));
    // Still cell 62 (6 * 10 + 2): Up and Down change the level and do not move the focus.
    QCOMPARE(focusedCell(dialog), 62);
    QCOMPARE(int(liveGroup.outputs[6].inputMix[2]), expected);
    QCOMPARE(sliderOf(dialog, 6, 2)->value(), qMin(expected, 100));
    // At a limit the key is still taken by the matrix, as press confirmed above, but it leads to
    // no write.
    QCOMPARE(detectedOutputWrites().size(), expected == stored ? 0 : 1);
}

void TestMixInputKeys::returnCommitsTypedTextAndAdvances()
{
    MixInputDlg dialog;
    QVERIFY(showActive(dialog));
    QVERIFY(focusCell(dialog, 0, 5));
    QLineEdit *edit = spinOf(dialog, 0, 5)->findChild<QLineEdit *>();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("64"));
    // One key does two things here: the typed 64 is stored in cell 5, and the focus moves on to
    // cell 6.
    QVERIFY(press(dialog, Qt::Key_Return));
    QCOMPARE(int(liveGroup.outputs[0].inputMix[5]), 64);
    QCOMPARE(sliderOf(dialog, 0, 5)->value(), 64);
    QCOMPARE(focusedCell(dialog), 6);
}

void TestMixInputKeys::keysLeftToTheDialog_data()
{
    QTest::addColumn<bool>("withFocus");
    QTest::addColumn<int>("key");

    QTest::newRow("Return without a focused level") << false << int(Qt::Key_Return);
    QTest::newRow("Up without a focused level") << false << int(Qt::Key_Up);
    QTest::newRow("Escape") << true << int(Qt::Key_Escape);
    QTest::newRow("Tab") << true << int(Qt::Key_Tab);
    // A digit has to reach the field's own editing, so the matrix must not take it as a command.
    QTest::newRow("a digit") << true << int(Qt::Key_5);
}

void TestMixInputKeys::keysLeftToTheDialog()
{
    QFETCH(bool, withFocus);
    QFETCH(int, key);

    MixInputDlg dialog;
    QVERIFY(showActive(dialog));
    if (withFocus)
        QVERIFY(focusCell(dialog, 1, 1));
    // A false result means that the matrix did not consume the key. The focus must not have moved
    // either: it stays on cell 11 (output 1, input 1), or on none.
    QVERIFY(!press(dialog, Qt::Key(key)));
    QCOMPARE(focusedCell(dialog), withFocus ? 11 : -1);
    // Compares the whole set, so a key that is passed on may not have changed a level or any other
    // stored value on the way.
    QVERIFY(std::memcmp(&sentGroup, &liveGroup, sizeof liveGroup) == 0);
}

ZVD_TEST_MAIN(TestMixInputKeys)
#include "tst_mixinputkeys.moc"
