/*
 * Checks how a NumSpin turns an integer code into text for its unit type and back, and when it
 * announces a new value. The data tables configure range, scale, offset and unit, then compare the
 * text shown, the code committed and the steps. Programmatic writes must stay silent, while typed
 * text and toolkit steps are announced through spinValue_Changed once the focus leaves;
 * FocusFixture supplies a window with a second widget to move the focus to. Range warnings go
 * through a replaceable hook, so most tests see no message box.
 */
#include "deviceimage.h"
#include "englishtexts.h"
#include "focusfixture.h"
#include "leavefield.h"
#include "modalanswerer.h"
#include "numlabel.h"
#include "numspin.h"
#include "rangewarning.h"
#include "testmain.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <optional>

class TestNumSpin : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void unitTypes_data();
    void unitTypes();
    void crossoverWalk_data();
    void crossoverWalk();
    void settingAndRefreshAnnounceNothing();
    void unitSwitchKeepsCode();
    void rangeWarning_data();
    void rangeWarning();
    void rangeWarningIsStandardBoxWithOneYesButton();
    void focusPassCommitsOnlyEdits_data();
    void focusPassCommitsOnlyEdits();
    void textTypedOverTheSuffixIsCommitted_data();
    void textTypedOverTheSuffixIsCommitted();
    void focusSignalsInOrder();
    void underAModalWindow_data();
    void underAModalWindow();
    void linkedLabelFollowsFocus();
    void returnKeepsDecimalText();
    void validator_data();
    void validator();
    void wheelOnlyWithFocus();
};

// One setup of a spin box as a data column. It stands outside the unnamed namespace because
// Q_DECLARE_METATYPE has to be used at global scope with the complete type.
struct Config {
    int type;
    int min;
    int max;
    double scale;
    int offset;
};
Q_DECLARE_METATYPE(Config)

namespace
{

// The unit type comes last: its true argument rewrites the text, which by then can use the final
// range, scale and offset.
void configure(NumSpin &spin, const Config &c)
{
    spin.setRange(c.min, c.max);
    spin.setScale(c.scale);
    spin.setOffset(c.offset);
    spin.setUnitType(c.type, true);
}

// The form configurations the editors use, and a few for the types no form places.
const Config qConfig{NumSpin::UnitQ, 0, 295, 1, 0};
const Config eqFreq{NumSpin::UnitEqFrequency, 20, 20000, 1, 0};
// The offset of the EQ gain counts in codes: code 605 shows (605 - 600) / 10 = 0.5.
const Config eqGain{NumSpin::UnitEqGain, 480, 720, 10, 600};
// Here the offset counts in dB and is taken off after the division: code 655 shows 655 / 10 - 60 =
// 5.5.
const Config outGain{NumSpin::UnitOutputGainDb, 0, 660, 10, 60};
// A delay code is one sample, 48 to the millisecond, so the top code 384 is 8 ms. The three delay
// setups share codes and range and differ only in the text.
const Config delayMs{NumSpin::UnitDelayMs, 0, 384, 1, 0};
const Config delayCm{NumSpin::UnitDelayCm, 0, 384, 1, 0};
const Config delayInch{NumSpin::UnitDelayInch, 0, 384, 1, 0};
const Config crossover{NumSpin::UnitCrossoverFrequency, 20, 20000, 1, 0};
const Config masterVolume{NumSpin::UnitMasterVolume, 0, 35, 1, 0};
// Shown reversed as 100 - code, so code 30 reads 70 and a step up lowers the code.
const Config auxAttenuation{NumSpin::UnitReversedPercent, 0, 100, 1, 100};
const Config offsetDb{NumSpin::UnitOffsetDb, 0, 100, 1, 50};
const Config mixLevel{NumSpin::UnitMixLevel, 0, 100, 1, 0};
const Config plain{NumSpin::UnitInteger, 0, 100, 1, 0};
const Config phase{NumSpin::UnitPhase, 0, 180, 1, 90};
// The scale multiplies here instead of dividing: code 40 shows 40 * 0.5 - 10 = 10.
const Config dbu{NumSpin::UnitDbu, 0, 100, 0.5, 10};
const Config scaledOffset{NumSpin::UnitScaledOffset, 0, 100, 0.5, 10};
const Config plain16{NumSpin::UnitPlainInteger, 0, 100, 1, 0};
// The scale is also the step: 40 codes make one unit shown, so code 599 reads 14 and a step down
// gives 559.
const Config subLevel{NumSpin::UnitSubLevel, 0, 600, 40, 0};
// No unit uses type 18. Its rows pin down what happens to an unknown type: the text is "null",
// typed text commits 0 and steps are 1.
const Config unknownType{18, 0, 100, 1, 0};

// The toolkit's inner line edit, needed where a test has to see or select the whole text,
// including a suffix.
QLineEdit *editOf(NumSpin &spin)
{
    return spin.findChild<QLineEdit *>();
}

using SpinFixture = FocusFixture<NumSpin>;
} // namespace

void TestNumSpin::init()
{
    // A global outside the test object. init() runs before each data row, so a value changed
    // elsewhere cannot leak into the next one.
    temperatureSetting = 75;
}

void TestNumSpin::cleanup()
{
    // A hook may capture local variables of its test by reference, so it must not stay installed
    // once the test has ended. Clearing it also brings back the real message box for the test that
    // needs one.
    setRangeWarningHook(nullptr);
}

// For each setup a row gives a code with its text, a typed text with the code it commits, and the
// codes one step up and down from the first code. Typed values outside the range are clamped, so
// "9" ms commits 384.
void TestNumSpin::unitTypes_data()
{
    QTest::addColumn<Config>("config");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("committed");
    QTest::addColumn<int>("up");
    QTest::addColumn<int>("down");

    QTest::newRow("Q widest") << qConfig << 0 << "28.852"
                              << "28.852" << 0 << 1 << 0;
    // The Q text is a lookup in a table, so a typed value lands on a nearby entry: 1.414 belongs
    // to code 95, but 1.41 commits 96.
    QTest::newRow("Q one octave") << qConfig << 95 << "1.414"
                                  << "1.41" << 96 << 96 << 94;
    QTest::newRow("Q narrowest") << qConfig << 295 << "0.404"
                                 << "0.1" << 295 << 295 << 294;
    // The range here is wider than the Q table, which covers codes 0 to 295. Codes beyond it show
    // the nearest end entry, and a typed Q commits an end of the table, not of the range: "30"
    // gives 0, not -10.
    QTest::newRow("Q past the table") << Config{NumSpin::UnitQ, -10, 400, 1, 0} << 400 << "0.404"
                                      << "30" << 0 << 400 << 399;
    QTest::newRow("Q before the table") << Config{NumSpin::UnitQ, -10, 400, 1, 0} << -5 << "28.852"
                                        << "0.404" << 295 << -4 << -6;
    // A frequency is cut to a whole number, not rounded: 1000.9 commits 1000.
    QTest::newRow("EQ frequency") << eqFreq << 1000 << "1000"
                                  << "1000.9" << 1000 << 1001 << 999;
    QTest::newRow("EQ frequency huge text") << eqFreq << 20 << "20"
                                            << "9999999999999999999" << 20000 << 21 << 20;
    // EQ gain rounds to the nearest code: 3.26 * 10 = 32.6 becomes 33, giving 633. The same
    // distance below zero gives 600 - 33 = 567.
    QTest::newRow("EQ gain bottom") << eqGain << 480 << "-12.0"
                                    << "3.26" << 633 << 481 << 480;
    QTest::newRow("EQ gain half") << eqGain << 605 << "0.5"
                                  << "-3.26" << 567 << 606 << 604;
    // The word for off commits the bottom of the range, here 480 and not 0.
    QTest::newRow("EQ gain off") << eqGain << 720 << "12.0"
                                 << "关闭" << 480 << 720 << 719;
    QTest::newRow("EQ gain not a number") << eqGain << 600 << "0.0"
                                          << "1.2.3" << 600 << 601 << 599;
    QTest::newRow("EQ gain huge negative") << eqGain << 600 << "0.0"
                                           << "-999999999.999999999" << 480 << 601 << 599;
    // The step is 10 codes, a whole dB, so 600 goes to 610 or 590. From 655 the step up would be
    // 665 and is clamped to 660.
    QTest::newRow("output gain 0 dB") << outGain << 600 << "0dB"
                                      << "-3" << 570 << 610 << 590;
    QTest::newRow("output gain top") << outGain << 655 << "5.5dB"
                                     << "5.5dB" << 655 << 660 << 645;
    QTest::newRow("output gain off") << outGain << 0 << "-60dB"
                                     << "关闭" << 0 << 10 << 0;
    QTest::newRow("delay ms maximum") << delayMs << 384 << "8.000"
                                      << "1.25" << 60 << 384 << 383;
    QTest::newRow("delay ms below maximum") << delayMs << 383 << "7.979"
                                            << "9" << 384 << 384 << 382;
    QTest::newRow("delay ms one sample") << delayMs << 1 << "0.021"
                                         << "8" << 384 << 2 << 0;
    QTest::newRow("delay ms negative") << delayMs << 0 << "0.000"
                                       << "-1" << 0 << 1 << 0;
    QTest::newRow("delay cm maximum") << delayCm << 384 << "277"
                                      << "300" << 384 << 384 << 383;
    // The text is rounded to whole centimetres, so it does not lead back to its own code: 48 shows
    // "35", but "35" commits 49.
    QTest::newRow("delay cm 1 ms") << delayCm << 48 << "35"
                                   << "35" << 49 << 49 << 47;
    QTest::newRow("delay cm negative") << delayCm << 48 << "35"
                                       << "-5" << 0 << 49 << 47;
    QTest::newRow("delay inch maximum") << delayInch << 384 << "109"
                                        << "200" << 384 << 384 << 383;
    QTest::newRow("delay inch 1 ms") << delayInch << 48 << "14"
                                     << "14" << 49 << 49 << 47;
    QTest::newRow("crossover") << crossover << 1000 << "1000Hz"
                               << "1000Hz" << 1000 << 1030 << 972;
    QTest::newRow("crossover below 50") << crossover << 48 << "48Hz"
                                        << "25.9" << 25 << 49 << 47;
    QTest::newRow("crossover bottom") << crossover << 20 << "20Hz"
                                      << "5" << 20 << 21 << 20;
    QTest::newRow("master volume") << masterVolume << 35 << "35"
                                   << "40" << 35 << 35 << 34;
    QTest::newRow("aux attenuation") << auxAttenuation << 30 << "70"
                                     << "70%" << 30 << 29 << 31;
    // Text without a number reads as 0, and the reversed scale turns that into code 100.
    QTest::newRow("aux attenuation not a number") << auxAttenuation << 0 << "100"
                                                  << "%" << 100 << 0 << 1;
    QTest::newRow("dB with offset") << offsetDb << 60 << "10dB"
                                    << "-5dB" << 45 << 61 << 59;
    // A decimal is not accepted as a whole number and reads as 0, which with the offset of 50
    // gives code 50.
    QTest::newRow("dB with offset, decimal") << offsetDb << 60 << "10dB"
                                             << "3.5" << 50 << 61 << 59;
    QTest::newRow("mix level") << mixLevel << 50 << "50"
                               << "50.7" << 50 << 51 << 49;
    QTest::newRow("plain integer") << plain << 12 << "12"
                                   << "-4" << 0 << 13 << 11;
    QTest::newRow("phase") << phase << 100 << "20°"
                           << "-7" << 87 << 101 << 99;
    QTest::newRow("level dBu") << dbu << 40 << "10dBu"
                               << "10dBu" << 40 << 41 << 39;
    QTest::newRow("scaled with offset") << scaledOffset << 40 << "10"
                                        << "-10" << 0 << 41 << 39;
    QTest::newRow("scaled with offset off") << scaledOffset << 40 << "10"
                                            << "关闭" << 0 << 41 << 39;
    QTest::newRow("plain integer 16") << plain16 << 7 << "7"
                                      << "7" << 7 << 8 << 6;
    QTest::newRow("sub level") << subLevel << 599 << "14"
                               << "7" << 280 << 600 << 559;
    QTest::newRow("sub level top") << subLevel << 600 << "15"
                                   << "关闭" << 0 << 600 << 560;
    QTest::newRow("unknown type") << unknownType << 50 << "null"
                                  << "42" << 0 << 51 << 49;
}

// Code to text, text to code and the unit-aware steps, each announced with the route.
void TestNumSpin::unitTypes()
{
    QFETCH(Config, config);
    QFETCH(int, code);
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    QFETCH(int, committed);
    QFETCH(int, up);
    QFETCH(int, down);

    NumSpin spin;
    configure(spin, config);
    spin.route = 3;
    QSignalSpy announced(&spin, &NumSpin::spinValue_Changed);

    // Sets the starting code without announcing it; the check on the count below depends on that.
    spin.setValueChecked(code);
    QCOMPARE(spin.text(), shown);
    QCOMPARE(announced.count(), 0);

    typeOver(&spin, typed);
    spin.commitText();
    QCOMPARE(spin.value(), committed);
    // Carries the committed code and the route. It is expected even where the code did not change,
    // as in the first row, where typing "28.852" commits the same code 0.
    QCOMPARE(announced.takeFirst(), (QVariantList{committed, 3}));

    spin.setValueChecked(code);
    spin.increment();
    QCOMPARE(spin.value(), up);
    QCOMPARE(announced.takeFirst(), (QVariantList{up, 3}));

    spin.setValueChecked(code);
    spin.decrement();
    QCOMPARE(spin.value(), down);
    QCOMPARE(announced.takeFirst(), (QVariantList{down, 3}));
    // Each takeFirst above removed one signal, so an empty list shows that the commit and the two
    // steps announced exactly once each.
    QCOMPARE(announced.count(), 0);
}

// Below 50 Hz a step is 1 Hz; above it the steps grow with the frequency, from 50 to 51 but from
// 19000 to 19585. Up and down do not mirror each other: going up passes 49, 50, 51, while going
// down jumps from 51 to 49. At the top the value stays at 20000.
void TestNumSpin::crossoverWalk_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("up");
    QTest::addColumn<QList<int>>("walk");

    QTest::newRow("up across 50 Hz") << 48 << true << QList<int>{49, 50, 51, 52, 54, 55, 57};
    QTest::newRow("down across 50 Hz") << 57 << false << QList<int>{55, 54, 52, 51, 49, 48, 47};
    QTest::newRow("up to the top") << 19000 << true << QList<int>{19585, 20000, 20000};
}

void TestNumSpin::crossoverWalk()
{
    QFETCH(int, start);
    QFETCH(bool, up);
    QFETCH(QList<int>, walk);

    NumSpin spin;
    configure(spin, crossover);
    spin.setValueChecked(start);
    QList<int> seen;
    for (int i = 0; i < walk.size(); ++i) {
        up ? spin.increment() : spin.decrement();
        seen.append(spin.value());
    }
    // The whole list is compared at once, so a failure shows where the sequences part and not just
    // a wrong final value.
    QCOMPARE(seen, walk);
}

// Forms refresh from the device image through these; an announcement would write the value back.
void TestNumSpin::settingAndRefreshAnnounceNothing()
{
    NumSpin spin;
    // Connected before configure(), so a signal from setting the range, scale, offset or unit
    // would be counted too.
    QSignalSpy announced(&spin, &NumSpin::spinValue_Changed);
    configure(spin, eqGain);
    spin.setValueChecked(650);
    spin.setUnitType(NumSpin::UnitEqGain, true);
    spin.setScale(10);
    QCOMPARE(announced.count(), 0);
    QCOMPARE(spin.text(), QStringLiteral("5.0"));
}

void TestNumSpin::unitSwitchKeepsCode()
{
    NumSpin spin;
    configure(spin, delayMs);
    spin.setValueChecked(48);
    QCOMPARE(spin.text(), QStringLiteral("1.000"));
    spin.setUnitType(NumSpin::UnitDelayCm, true);
    QCOMPARE(spin.text(), QStringLiteral("35"));
    // With false as second argument the new unit is stored but the text stays as it was; the next
    // call with true rewrites it. The code remains 48 throughout.
    spin.setUnitType(NumSpin::UnitDelayInch, false);
    QCOMPARE(spin.text(), QStringLiteral("35"));
    spin.setUnitType(NumSpin::UnitDelayInch, true);
    QCOMPARE(spin.text(), QStringLiteral("14"));
    QCOMPARE(spin.value(), 48);
}

// The warning names the rejected value, not the one it is replaced by: EQ gain 900 is reported as
// 900 and then shown as 720. Types without a name of their own still warn, and the text then
// starts with the fixed phrase. An empty expected text means that no warning may come.
void TestNumSpin::rangeWarning_data()
{
    QTest::addColumn<Config>("config");
    QTest::addColumn<bool>("english");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<int>("shown");

    struct Case {
        const char *name;
        Config config;
        int value;
        const char *chinese;
        const char *english;
        int shown;
    };
    const Case cases[] = {
        {"Q below", qConfig, -1, "Q值", "Q ", 0},
        {"EQ frequency", eqFreq, 20001, "EQ频率", "EQ Freq ", 20000},
        {"EQ gain above", eqGain, 900, "EQ增益", "EQ gain ", 720},
        {"output gain", outGain, 661, "通道音量", "Channel volume ", 660},
        {"delay in milliseconds", delayMs, 385, "延时", "Delay ", 384},
        {"delay in centimetres", delayCm, -1, "延时", "Delay ", 0},
        {"delay in inches", delayInch, 385, "延时", "Delay ", 384},
        {"crossover", crossover, 19, "高低通频率", "Freq ", 20},
        {"master volume", masterVolume, 36, "主音量", "Master volume ", 35},
        {"mixer", mixLevel, 101, "混音", "Mixer ", 100},
        {"phase", phase, 181, "低音相位", "Bass phase", 180},
        {"no name for attenuation", auxAttenuation, 101, "", "", 100},
        {"no name for the offset type", offsetDb, 101, "", "", 100},
        {"no name for sub level", subLevel, 601, "", "", 600},
    };
    for (bool english : {false, true}) {
        const char *language = english ? "English" : "Chinese";
        const QString phrase = english ? QStringLiteral("Pos data error:") : QStringLiteral("Pos数据错误：");
        for (const Case &c : cases) {
            const QString name = QString::fromUtf8(english ? c.english : c.chinese);
            QTest::addRow("%s, %s", c.name, language)
                << c.config << english << c.value << name + phrase + QString::number(c.value) << c.shown;
        }
        QTest::addRow("in range, %s", language) << eqGain << english << 720 << QString() << 720;
    }
}

void TestNumSpin::rangeWarning()
{
    QFETCH(Config, config);
    QFETCH(bool, english);
    QFETCH(int, value);
    QFETCH(QString, warning);
    QFETCH(int, shown);

    // The English texts are loaded only for the English rows and released right after the call
    // under test, so the other rows run with the default Chinese ones.
    std::optional<EnglishTexts> texts;
    if (english) {
        texts.emplace();
        QVERIFY(texts->loaded);
    }
    NumSpin spin;
    configure(spin, config);
    // Starts in the middle of the range, for EQ gain (480 + 720) / 2 = 600, so the old value
    // differs from the clamped one and the check at the end can tell them apart.
    spin.setValue((config.min + config.max) / 2);
    QStringList warnings;
    int valueDuringWarning = 0;
    // Takes the place of the message box, which would otherwise block the test. A failed QCOMPARE
    // in here leaves only the lambda, but the test still counts as failed.
    setRangeWarningHook([&](const QString &title, const QString &text) {
        QCOMPARE(title, english ? QStringLiteral("Warning") : QStringLiteral("警告"));
        warnings.append(text);
        valueDuringWarning = spin.value();
    });
    QSignalSpy announced(&spin, &NumSpin::spinValue_Changed);

    spin.setValueChecked(value);
    texts.reset();
    QCOMPARE(warnings, warning.isEmpty() ? QStringList() : QStringList{warning});
    QCOMPARE(spin.value(), shown);
    QCOMPARE(announced.count(), 0);
    if (!warning.isEmpty())
        QVERIFY(valueDuringWarning != shown); // the value is set after the box closes
}

// No hook is installed here, so the real box opens and setValueChecked blocks until it is closed.
// The answerer has to be set up beforehand, because nothing after that call runs while the box is
// open.
void TestNumSpin::rangeWarningIsStandardBoxWithOneYesButton()
{
    NumSpin spin;
    configure(spin, eqGain);
    ModalAnswerer answerer;
    QString title;
    QList<QMessageBox::StandardButton> buttons;
    // Starts as true, so the check below fails if the box never came up.
    bool hasDefault = true;
    answerer.answer([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        // A modal window of another kind is closed as well, since the blocked call would otherwise
        // not return. The title then stays empty and the comparison below fails.
        if (!box) {
            modal->close();
            return;
        }
        title = box->windowTitle();
        for (QAbstractButton *b : box->buttons())
            buttons.append(box->standardButton(b));
        hasDefault = box->defaultButton() != nullptr;
        // Comes last because the click closes the box; its title and buttons are read before that.
        box->button(QMessageBox::Yes)->click();
    });
    spin.setValueChecked(900);
    QCOMPARE(answerer.pending(), 0);
    QCOMPARE(title, QStringLiteral("警告"));
    QCOMPARE(buttons, QList<QMessageBox::StandardButton>{QMessageBox::Yes});
    QVERIFY(!hasDefault);
    QCOMPARE(spin.value(), 720);
}

// For an in-range row, editedCode is what the shown text reads back as. Code 599 of the sub level
// shows "14", and 14 * 40 = 560. Had the field committed on every focus change, merely clicking
// through it would alter the stored code.
void TestNumSpin::focusPassCommitsOnlyEdits_data()
{
    QTest::addColumn<Config>("config");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("editedCode");

    // Each code shows a text that reads back as another code.
    QTest::newRow("output gain -34.7 dB") << outGain << 253 << 252;
    QTest::newRow("delay cm") << delayCm << 48 << 49;
    QTest::newRow("delay inch") << delayInch << 48 << 49;
    QTest::newRow("sub level") << subLevel << 599 << 560;
    // A code from the unit outside the range is shown clamped; only an edit may store the clamped code.
    QTest::newRow("EQ gain above the range") << eqGain << 900 << 720;
    QTest::newRow("master volume above the range") << masterVolume << 60 << 35;
}

// Clicking through a field announces nothing, so its form never rewrites the stored code; an edited text and a
// toolkit step are the user's and are announced when the focus leaves.
void TestNumSpin::focusPassCommitsOnlyEdits()
{
    QFETCH(Config, config);
    QFETCH(int, stored);
    QFETCH(int, editedCode);

    SpinFixture f;
    configure(*f.spin, config);
    f.spin->route = 5;
    // Two rows store a code outside the range, which would open a message box and block the test;
    // an empty hook swallows the warning.
    setRangeWarningHook([](const QString &, const QString &) {});
    f.spin->setValueChecked(stored);
    // The code the field really holds after clamping: 900 becomes 720 for EQ gain.
    const int shownCode = qBound(config.min, stored, config.max);
    const QString shown = f.spin->text();
    QSignalSpy announced(f.spin, &NumSpin::spinValue_Changed);

    f.spin->setFocus();
    QVERIFY(f.spin->hasFocus());
    f.other->setFocus();
    QCOMPARE(f.spin->value(), shownCode);
    QCOMPARE(announced.count(), 0);

    f.spin->setFocus();
    f.spin->selectAll();
    // Types exactly the text already shown. It still counts as an edit, so the code read back from
    // it is committed.
    QTest::keyClicks(f.spin, shown);
    f.other->setFocus();
    QCOMPARE(f.spin->value(), editedCode);
    QCOMPARE(announced.takeFirst(), (QVariantList{editedCode, 5}));

    // A step after typing replaces the text: the next focus pass announces the stepped code.
    f.spin->setFocus();
    f.spin->selectAll();
    QTest::keyClicks(f.spin, shown);
    QTest::keyClick(f.spin, Qt::Key_Down);
    const int stepped = f.spin->value();
    // The toolkit step changes the value at once but is held back until the focus leaves.
    QCOMPARE(announced.count(), 0);
    f.other->setFocus();
    QCOMPARE(f.spin->value(), stepped);
    QCOMPARE(announced.takeFirst(), (QVariantList{stepped, 5}));

    // The announced step is not announced again by the next pass.
    f.spin->setFocus();
    f.other->setFocus();
    QCOMPARE(announced.count(), 0);

    // A value the program writes after a step replaces the step: leaving the field announces nothing.
    f.spin->setFocus();
    QTest::keyClick(f.spin, Qt::Key_Down);
    f.spin->setValueChecked(shownCode);
    f.other->setFocus();
    QCOMPARE(f.spin->value(), shownCode);
    QCOMPARE(announced.count(), 0);

    // So does one written after typing (a read-out): the typed text is gone with it.
    f.spin->setFocus();
    f.spin->selectAll();
    QTest::keyClicks(f.spin, shown);
    f.spin->setValueChecked(shownCode);
    f.other->setFocus();
    QCOMPARE(f.spin->value(), shownCode);
    QCOMPARE(announced.count(), 0);
}

// The codes are 100 minus the number typed, so 6 gives 94 and 25 gives 75. The suffix may be typed
// along with the number or left out.
void TestNumSpin::textTypedOverTheSuffixIsCommitted_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("byReturn");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("shown");

    QTest::newRow("number, focus leaves") << "6" << false << 94 << "6%";
    QTest::newRow("number, Return") << "6" << true << 94 << "6%";
    QTest::newRow("number and suffix, focus leaves") << "25%" << false << 75 << "25%";
}

// The whole text selected with the mouse, its suffix too, and a number typed: the toolkit puts the suffix back,
// which rewrites the field's text, but the number is still the user's and is committed when the focus leaves.
void TestNumSpin::textTypedOverTheSuffixIsCommitted()
{
    QFETCH(QString, typed);
    QFETCH(bool, byReturn);
    QFETCH(int, code);
    QFETCH(QString, shown);

    SpinFixture f;
    configure(*f.spin, auxAttenuation);
    f.spin->setSuffix(QStringLiteral("%"));
    f.spin->route = 2;
    f.spin->setValueChecked(100);
    QCOMPARE(f.spin->text(), QStringLiteral("0%"));
    QSignalSpy announced(f.spin, &NumSpin::spinValue_Changed);

    f.spin->setFocus();
    // Selects through the inner line edit, which includes the suffix; the spin box's own selectAll
    // leaves it out, and the case under test would not arise.
    editOf(*f.spin)->selectAll();
    QTest::keyClicks(editOf(*f.spin), typed);
    if (byReturn)
        QTest::keyClick(f.spin, Qt::Key_Return);
    f.other->setFocus();

    QCOMPARE(f.spin->text(), shown);
    // One announcement in total, also when Return is pressed before the focus leaves.
    QCOMPARE(announced.count(), 1);
    QCOMPARE(announced.first(), (QVariantList{code, 2}));
}

void TestNumSpin::focusSignalsInOrder()
{
    SpinFixture f;
    configure(*f.spin, eqGain);
    f.spin->setValueChecked(605);
    f.spin->route = 2;
    QStringList order;
    connect(f.spin, &NumSpin::spinClicked, this, [&](int route) {
        // Records the selected text at the moment of the signal. It is still empty then, because
        // the field selects its text only after spinClicked.
        order << QStringLiteral("clicked %1 selected '%2'").arg(route).arg(editOf(*f.spin)->selectedText());
    });
    connect(f.spin, &NumSpin::spinValue_Changed, this,
            [&](int value, int route) { order << QStringLiteral("changed %1 %2").arg(value).arg(route); });
    connect(f.spin, &NumSpin::spinFocusOut, this, [&] { order << QStringLiteral("out"); });

    f.spin->setFocus();
    QCOMPARE(order, QStringList{"clicked 2 selected ''"});
    QTRY_COMPARE(editOf(*f.spin)->selectedText(), QStringLiteral("0.5"));
    f.other->setFocus();
    QCOMPARE(order, (QStringList{"clicked 2 selected ''", "out"}));

    order.clear();
    f.spin->setFocus();
    // The selection is made later, from the event loop, so the test has to wait for it. Typed too
    // early, the 3 would be added to "0.5" instead of replacing it.
    QTRY_COMPARE(editOf(*f.spin)->selectedText(), QStringLiteral("0.5"));
    QTest::keyClicks(f.spin, QStringLiteral("3"));
    f.other->setFocus();
    // The value is announced before spinFocusOut, so a receiver of the latter already has the new
    // code: 3 * 10 + 600 = 630.
    QCOMPARE(order, (QStringList{"clicked 2 selected ''", "changed 630 2", "out"}));
}

// entered and left are the numbers of spinClicked and spinFocusOut signals once the modal window
// has gone. announced is the code expected when the focus finally moves on, or -1 for no
// announcement.
void TestNumSpin::underAModalWindow_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<int>("entered");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("announced");
    QTest::addColumn<QString>("shown");

    // The user typed, a modal window came (a read-out) and went: the field was never left, and the text typed
    // before is still the user's.
    QTest::newRow("typed, back") << "typed" << "" << 1 << 0 << 94 << "6";
    // What the modal window brought disabled the field (the graphic EQ mode): the field is left then, as if the
    // focus had gone, and what was typed is dropped, so its band does not stay lit with no field in use.
    QTest::newRow("typed, disabled meanwhile") << "typed" << "disable" << 1 << 1 << -1 << "70";
    QTest::newRow("typed, disabled alone") << "typed" << "disable alone" << 1 << 1 << -1 << "0";
    // Left before the modal window came: disabling it then leaves nothing again.
    QTest::newRow("left, disabled meanwhile") << "left" << "disable" << 1 << 1 << -1 << "70";
    // The program put the focus here while the window was under the modal window: the user is in the field once
    // the window is back, and its band lit.
    QTest::newRow("focus given meanwhile") << "" << "focus" << 1 << 0 << -1 << "0";
}

void TestNumSpin::underAModalWindow()
{
    QFETCH(QString, before);
    QFETCH(QString, meanwhile);
    QFETCH(int, entered);
    QFETCH(int, left);
    QFETCH(int, announced);
    QFETCH(QString, shown);

    SpinFixture f;
    configure(*f.spin, auxAttenuation);
    f.spin->setValueChecked(100);
    QSignalSpy enteredSpy(f.spin, &NumSpin::spinClicked);
    QSignalSpy leftSpy(f.spin, &NumSpin::spinFocusOut);
    QSignalSpy announcedSpy(f.spin, &NumSpin::spinValue_Changed);
    if (before == QLatin1String("typed")) {
        f.spin->setFocus();
        editField(f.spin, false, QStringLiteral("6"));
    } else if (before == QLatin1String("left")) {
        f.spin->setFocus();
        f.other->setFocus();
    }

    // The "left" row has already counted one leave, so the check while the modal window is open
    // compares with this number and not with 0.
    const int leftBefore = leftSpy.count();
    QDialog modal(&f.window);
    modal.setModal(true);
    modal.show();
    // Makes the field lose its focus without the user moving to another field. The check on
    // leftSpy shows that this does not count as leaving.
    QApplication::setActiveWindow(&modal);
    QVERIFY(!f.spin->hasFocus());
    QCOMPARE(leftSpy.count(), leftBefore);
    if (meanwhile.startsWith(QLatin1String("disable"))) {
        // Stands for a value read from the unit while the modal window is open: code 30 shows 100
        // - 30 = 70 and replaces the typed text.
        if (meanwhile == QLatin1String("disable"))
            f.spin->setValueChecked(30);
        f.spin->setEnabled(false);
    } else if (meanwhile == QLatin1String("focus")) {
        // The window is not active now, so this only decides which widget gets the focus when the
        // window becomes active again.
        f.spin->setFocus(Qt::OtherFocusReason);
    }
    modal.close();
    QApplication::setActiveWindow(&f.window);

    QCOMPARE(f.spin->hasFocus(), !meanwhile.startsWith(QLatin1String("disable")));
    QCOMPARE(enteredSpy.count(), entered);
    QCOMPARE(leftSpy.count(), left);
    // Coming back from the modal window commits nothing by itself; typed text waits until the
    // focus moves to the other widget below.
    QCOMPARE(announcedSpy.count(), 0);
    f.other->setFocus();
    QCOMPARE(announcedSpy.count(), announced < 0 ? 0 : 1);
    if (announced >= 0)
        QCOMPARE(announcedSpy.first().first().toInt(), announced);
    QCOMPARE(f.spin->text(), shown);
}

// The second argument of setLinkedLabel decides whether the label follows the focus. With false
// the label keeps its own colour; with true it is highlighted on entry and gets the fixed grey on
// leaving, not the colour set before.
void TestNumSpin::linkedLabelFollowsFocus()
{
    SpinFixture f;
    auto *label = new NumLabel(&f.window);
    label->setColor(QStringLiteral("#576878"));
    f.spin->setLinkedLabel(label, false);
    f.spin->setFocus();
    QCOMPARE(label->styleSheet(), QStringLiteral("color:#576878"));
    f.other->setFocus();

    f.spin->setLinkedLabel(label, true);
    f.spin->setFocus();
    QCOMPARE(label->styleSheet(), QStringLiteral("color:#F00"));
    f.other->setFocus();
    QCOMPARE(label->styleSheet(), QStringLiteral("color:#666"));

    // The label can be destroyed while it is still linked, so the spin box must not touch it
    // afterwards. The two focus changes below exercise both places where it would.
    delete label;
    f.spin->setFocus();
    f.other->setFocus();
}

// The toolkit's Return handling reads the text by the unit's rule, not as an integer.
void TestNumSpin::returnKeepsDecimalText()
{
    SpinFixture f;
    configure(*f.spin, eqGain);
    f.spin->setValueChecked(600);
    f.spin->setFocus();
    f.spin->selectAll();
    QTest::keyClicks(f.spin, QStringLiteral("3.26"));
    // The value follows the text while it is being typed, before Return or a focus change.
    QCOMPARE(f.spin->value(), 633);
    QTest::keyClick(f.spin, Qt::Key_Return);
    QCOMPARE(f.spin->value(), 633);
    // Return rewrites the text from the code, so 3.26 becomes 3.3, which is (633 - 600) / 10.
    QCOMPARE(f.spin->text(), QStringLiteral("3.3"));
}

// An empty text and a lone minus have to pass, or the user could not clear the field or start a
// negative number. Of the unit endings listed, the percent and degree signs may be typed, while
// "dB" may not.
void TestNumSpin::validator_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("empty") << "" << true;
    QTest::newRow("minus alone") << "-" << true;
    QTest::newRow("negative decimal") << "-12.5" << true;
    QTest::newRow("percent") << "70%" << true;
    QTest::newRow("degrees") << "-7°" << true;
    QTest::newRow("nineteen digits") << "1234567890123456789" << true;
    QTest::newRow("twenty digits") << "12345678901234567890" << false;
    QTest::newRow("unit word") << "12dB" << false;
    QTest::newRow("two dots") << "1.2.3" << false;
    QTest::newRow("minus inside") << "1-2-3" << false;
    QTest::newRow("letters") << "abc" << false;
}

void TestNumSpin::validator()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);

    NumSpin spin;
    // validate() takes the cursor position by reference, so it needs a variable; the end of the
    // text is where the cursor stands after typing.
    int pos = text.size();
    // Typing keeps a text unless it is invalid.
    QCOMPARE(spin.validate(text, pos) != QValidator::Invalid, accepted);
}

void TestNumSpin::wheelOnlyWithFocus()
{
    SpinFixture f;
    configure(*f.spin, subLevel);
    f.spin->setValueChecked(80);
    QSignalSpy announced(f.spin, &NumSpin::spinValue_Changed);

    // Without focus the wheel event is not taken and the value stays, so scrolling across a form
    // does not change the fields under the pointer.
    QVERIFY(!turnWheel(f.spin));
    QCOMPARE(f.spin->value(), 80);

    f.spin->setFocus();
    QVERIFY(f.spin->hasFocus());
    QVERIFY(turnWheel(f.spin));
    QCOMPARE(f.spin->value(), 120); // the toolkit's step: the scale
    QCOMPARE(announced.count(), 0);
    f.other->setFocus();
    // Like a key step, the wheel step is announced only when the focus leaves. The route is -1
    // because this test never sets one.
    QCOMPARE(announced.takeFirst(), (QVariantList{120, -1}));
}

ZVD_TEST_MAIN(TestNumSpin)
#include "tst_numspin.moc"
