/*
 * Checks a dial that stores a raw code but shows it scaled, as the code divided by the step, less
 * an offset in dB mode. Typed text takes the opposite way: commitText() turns it into a code,
 * clamps it and announces it through spinValue_Changed. value() and rawValue() agree after a
 * commit or a step but part while the wheel turns, until the focus leaves. The tests cover both
 * directions, the painted ring, the focus rules and the signals.
 */
#include "chgainspin.h"
#include "focusfixture.h"
#include "leavefield.h"
#include "testmain.h"

#include <QContextMenuEvent>
#include <QLineEdit>
#include <QSignalSpy>

class TestCHGainSpin : public QObject
{
    Q_OBJECT
private slots:
    void shownText_data();
    void shownText();
    void changes_data();
    void changes();
    void ring_data();
    void ring();
    void focusPassKeepsCode();
    void validator_data();
    void validator();
    void wheelOnlyWithFocus();
    void rightButton();
};

namespace
{
enum Mode { DbMode, LevelMode };

// As the gain and phase panel places it.
void configure(CHGainSpin &spin, Mode mode)
{
    spin.setFixedSize(50, 50);
    spin.setAlignment(Qt::AlignCenter);
    spin.setButtonSymbols(QAbstractSpinBox::NoButtons);
    spin.setContextMenuPolicy(Qt::NoContextMenu);
    // Ten codes make one dB, so codes 0 to 660 show as -60 to 6. In the other mode forty codes
    // make one level and nothing is subtracted, so 0 to 600 show as 0 to 15.
    if (mode == DbMode) {
        spin.setRange(0, 660);
        spin.setStep(10);
        spin.setOffset(60);
        spin.noOffset = false;
    } else {
        spin.setRange(0, 600);
        spin.setStep(40);
        spin.noOffset = true;
    }
}

QLineEdit *editOf(CHGainSpin &spin)
{
    return spin.findChild<QLineEdit *>();
}

// The dial as the panel places it, in a window with a field to take the focus from it.
struct DialFixture : FocusFixture<CHGainSpin> {
    explicit DialFixture(Mode mode) { configure(*spin, mode); }
};
} // namespace

// The division drops the remainder: 655 / 10 gives 65, less 60 shows 5, and 599 / 40 shows 14. A
// step below 1 is taken as 1, so 37 stays 37.
void TestCHGainSpin::shownText_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("shown");

    QTest::newRow("dB 0") << int(DbMode) << 10 << 600 << "0";
    QTest::newRow("dB bottom") << int(DbMode) << 10 << 0 << "-60";
    QTest::newRow("dB top") << int(DbMode) << 10 << 660 << "6";
    QTest::newRow("dB between steps") << int(DbMode) << 10 << 655 << "5";
    QTest::newRow("level top") << int(LevelMode) << 40 << 600 << "15";
    QTest::newRow("level between steps") << int(LevelMode) << 40 << 599 << "14";
    QTest::newRow("step 0 counts as 1") << int(LevelMode) << 0 << 37 << "37";
    QTest::newRow("negative step counts as 1") << int(LevelMode) << -5 << 37 << "37";
}

void TestCHGainSpin::shownText()
{
    QFETCH(int, mode);
    QFETCH(int, step);
    QFETCH(int, code);
    QFETCH(QString, shown);

    CHGainSpin spin;
    configure(spin, Mode(mode));
    // Replaces the step that configure() has just set, so it has to come after it.
    spin.setStep(step);
    QSignalSpy announced(&spin, &CHGainSpin::spinValue_Changed);
    spin.setRawValue(code, false);
    QCOMPARE(spin.text(), shown);
    QCOMPARE(announced.count(), 0);
}

// Committing "-3" gives (-3 + 60) * 10 = 570, and level "7" gives 7 * 40 = 280. "99" would give
// 1590 and is clamped to 660. Empty text counts as 0 dB, which is code 600. Up and down move by
// one step, so 655 + 10 stops at 660.
void TestCHGainSpin::changes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("action"); // "up", "down" or the text to commit
    QTest::addColumn<int>("result");

    QTest::newRow("commit dB") << int(DbMode) << 600 << "-3" << 570;
    QTest::newRow("commit level") << int(LevelMode) << 0 << "7" << 280;
    QTest::newRow("commit past the top") << int(DbMode) << 600 << "99" << 660;
    QTest::newRow("commit past the bottom") << int(DbMode) << 600 << "-99" << 0;
    QTest::newRow("commit empty text") << int(DbMode) << 0 << "" << 600;
    QTest::newRow("up to the top") << int(DbMode) << 655 << "up" << 660;
    QTest::newRow("down to the bottom") << int(DbMode) << 5 << "down" << 0;
    QTest::newRow("level up") << int(LevelMode) << 80 << "up" << 120;
}

// Commits and steps store the clamped code, draw from it and announce once.
void TestCHGainSpin::changes()
{
    QFETCH(int, mode);
    QFETCH(int, start);
    QFETCH(QString, action);
    QFETCH(int, result);

    CHGainSpin spin;
    configure(spin, Mode(mode));
    // Passing false sets the code without announcing it, which leaves the count to the action
    // under test.
    spin.setRawValue(start, false);
    QSignalSpy announced(&spin, &CHGainSpin::spinValue_Changed);
    if (action == QLatin1String("up")) {
        spin.increment();
    } else if (action == QLatin1String("down")) {
        spin.decrement();
    } else {
        typeOver(&spin, action);
        spin.commitText();
    }
    QCOMPARE(spin.value(), result);
    QCOMPARE(spin.rawValue(), result);
    QCOMPARE(announced.count(), 1);
}

// The ring fills clockwise from the bottom in proportion to code / maximum: 165 of 660 colours the
// first quarter, 495 the first three. A disabled dial fills in grey. With a maximum of 0 nothing
// is filled, even though -50 is halfway through its range.
void TestCHGainSpin::ring_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("enabled");
    // Colours of the ring at half past seven, half past ten, half past one and half past four.
    QTest::addColumn<QList<QColor>>("quarters");

    const QColor disc("#26333b");
    const QColor blue(49, 154, 244);
    const QColor grey("#32414c");
    QTest::newRow("zero") << 0 << 660 << 0 << true << QList<QColor>{disc, disc, disc, disc};
    QTest::newRow("quarter") << 0 << 660 << 165 << true << QList<QColor>{blue, disc, disc, disc};
    QTest::newRow("half") << 0 << 660 << 330 << true << QList<QColor>{blue, blue, disc, disc};
    QTest::newRow("three quarters") << 0 << 660 << 495 << true << QList<QColor>{blue, blue, blue, disc};
    QTest::newRow("full") << 0 << 660 << 660 << true << QList<QColor>{blue, blue, blue, blue};
    QTest::newRow("disabled") << 0 << 660 << 330 << false << QList<QColor>{grey, grey, disc, disc};
    QTest::newRow("maximum 0") << -100 << 0 << -50 << true << QList<QColor>{disc, disc, disc, disc};
}

void TestCHGainSpin::ring()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, code);
    QFETCH(bool, enabled);
    QFETCH(QList<QColor>, quarters);

    CHGainSpin spin;
    configure(spin, DbMode);
    // Set before the code, because -50 lies outside the range that configure() chose.
    spin.setRange(minimum, maximum);
    spin.setRawValue(code, false);
    spin.setEnabled(enabled);
    // Inside the 3-pixel ring of the 50 x 50 dial, away from the segment's ends.
    const QPoint points[] = {{8, 41}, {8, 8}, {41, 8}, {41, 41}};
    // The points are fixed pixels, so they fit only the 50 x 50 size given by configure().
    const QImage image = spin.grab().toImage();
    QList<QColor> seen;
    for (const QPoint &p : points)
        seen.append(QColor(image.pixel(p)));
    QCOMPARE(seen, quarters);
}

// 655 shows as 5 dB; clicking through must neither store 650 nor announce (the panel would store the shown code
// in place of a stored one outside the range), while an edited text commits.
void TestCHGainSpin::focusPassKeepsCode()
{
    DialFixture f(DbMode);
    f.spin->setRawValue(655, false);
    QSignalSpy clicked(f.spin, &CHGainSpin::spinClicked);
    QSignalSpy announced(f.spin, &CHGainSpin::spinValue_Changed);

    f.spin->setFocus();
    // Gaining the focus is what raises spinClicked; no mouse is involved.
    QCOMPARE(clicked.count(), 1);
    f.other->setFocus();
    QCOMPARE(f.spin->rawValue(), 655);
    QCOMPARE(announced.count(), 0);

    f.spin->setFocus();
    // Selecting first makes the typed 5 replace the shown 5. The text ends up the same, yet it was
    // edited, so leaving commits (5 + 60) * 10 = 650.
    f.spin->selectAll();
    QTest::keyClicks(f.spin, QStringLiteral("5"));
    f.other->setFocus();
    QCOMPARE(f.spin->rawValue(), 650);
    QCOMPARE(announced.count(), 1);
}

// The rule is an optional minus and at most two digits. Empty text and a lone minus must pass, or
// "-60" could not be typed character by character.
void TestCHGainSpin::validator_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("empty") << "" << true;
    QTest::newRow("minus alone") << "-" << true;
    QTest::newRow("one digit") << "5" << true;
    QTest::newRow("two digits negative") << "-60" << true;
    QTest::newRow("three digits") << "100" << false;
    QTest::newRow("three digits negative") << "-100" << false;
    QTest::newRow("decimal") << "1.5" << false;
    QTest::newRow("letter") << "5a" << false;
}

void TestCHGainSpin::validator()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);

    CHGainSpin spin;
    // validate() takes the cursor position by non-const reference, so it needs a variable.
    int pos = text.size();
    // Typing keeps a text unless it is invalid.
    QCOMPARE(spin.validate(text, pos) != QValidator::Invalid, accepted);
}

// The wheel steps the focused dial by one raw unit, silently; the ring waits for the next commit.
void TestCHGainSpin::wheelOnlyWithFocus()
{
    DialFixture f(DbMode);
    f.spin->setRawValue(600, false);
    QSignalSpy announced(f.spin, &CHGainSpin::spinValue_Changed);

    QVERIFY(!turnWheel(f.spin));
    QCOMPARE(f.spin->value(), 600);

    f.spin->setFocus();
    QVERIFY(turnWheel(f.spin));
    QCOMPARE(f.spin->value(), 601);
    QCOMPARE(f.spin->rawValue(), 600);
    QCOMPARE(announced.count(), 0);

    // Leaving stores the wheel's 601 itself. Going through the shown text would lose the odd unit,
    // since 601 / 10 - 60 shows 0 and 0 commits as 600.
    f.other->setFocus();
    QCOMPARE(f.spin->rawValue(), 601);
    QCOMPARE(announced.count(), 1);
}

void TestCHGainSpin::rightButton()
{
    CHGainSpin spin;
    configure(spin, DbMode);
    QSignalSpy right(&spin, &CHGainSpin::rightButtonClicked);
    // Only a local position is given, for which Qt fills in the mouse cursor's place as the global
    // one. The signal must therefore map the local position to the screen itself. The policy set
    // by configure() keeps the first event from raising it.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(10, 12));
    QApplication::sendEvent(&spin, &menu);
    QCOMPARE(right.count(), 0);

    spin.setContextMenuPolicy(Qt::CustomContextMenu);
    QApplication::sendEvent(&spin, &menu);
    QCOMPARE(right.count(), 1);
    QCOMPARE(right.first().first().toPoint(), spin.mapToGlobal(QPoint(10, 12)));
}

ZVD_TEST_MAIN(TestCHGainSpin)
#include "tst_chgainspin.moc"
