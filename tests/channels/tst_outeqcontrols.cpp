/*
 * Tests one equalizer column against the global settings it edits: values typed or stepped in its
 * fields, the bypass button, the locked state, its looks and its focus handling. A test fills
 * liveGroup and linkIds, loads a column, starts recording its signals, acts on it, and then
 * compares the stored values, the signal order and the display. Gain edits and bypass clicks reach
 * the linked outputs directly, while frequency and bandwidth edits change only the column's own
 * output and are announced by eqChanged. The tests share global data, so the fixture is reset
 * before and restored after each run.
 */
#include "channelfixture.h"
#include "deviceimage.h"
#include "modelstate.h"
#include "mypushbutton.h"
#include "numlabel.h"
#include "numspin.h"
#include "outeqcontrols.h"
#include "rangewarning.h"
#include "skinfolders.h"
#include "testmain.h"
#include "valuecodes.h"
#include "zvdresources.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QVBoxLayout>
#include <cstring>

namespace
{
// Counted from zero: the column displays this band as "5" but reports it as 4 in eqChanged.
constexpr int band = 4;

// Returns a reference into liveGroup, so assigning to the result changes the stored band itself.
// The output index is not checked here.
EqBand &liveBand(int output)
{
    return liveGroup.outputs[output].bands[band];
}

// The column's signals as texts, in the order they came.
void recordSignals(OutEQControls &column, QStringList &log)
{
    // Writing the band number into the text lets one list comparison check which signals came, in
    // which order and for which band.
    QObject::connect(&column, &OutEQControls::eqChanged, &column,
                     [&log](int b) { log << QStringLiteral("eqChanged(%1)").arg(b); });
    QObject::connect(&column, &OutEQControls::submit_DB_Changed, &column,
                     [&log] { log << QStringLiteral("submit_DB_Changed"); });
    QObject::connect(&column, &OutEQControls::clearLastBGCol, &column,
                     [&log] { log << QStringLiteral("clearLastBGCol"); });
}

NumSpin *spin(OutEQControls &column, const char *name)
{
    return column.findChild<NumSpin *>(QLatin1String(name));
}

myPushButton *bypassButton(OutEQControls &column)
{
    return column.findChild<myPushButton *>(QStringLiteral("QB_ByPass"));
}

// styleSheet() returns a copy, so removing the prefix leaves the widget's own style untouched.
// What remains is the bare colour, such as "#399efc".
QString colourOf(const QWidget *widget)
{
    return widget->styleSheet().remove(QStringLiteral("color:"));
}

// The column's own painting only, over black: the highlight fill tints its middle blue.
bool highlightFilled(OutEQControls &column)
{
    // Rendering without the DrawChildren flag leaves the fields and the button out of the picture,
    // so the middle pixel shows the column's background even where a child covers it.
    QImage image(column.size(), QImage::Format_ARGB32);
    image.fill(Qt::black);
    column.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    const QColor middle = image.pixelColor(column.width() / 2, column.height() / 2);
    return middle.blue() > 40 && middle.blue() > middle.red();
}

// A shown, active window with the column and another field to move the focus to.
struct Window {
    // Tests that check hasFocus() need this window, since Qt gives the keyboard focus only to a
    // widget in the active window. The constructor therefore waits for activation before a test
    // moves the focus.
    Window()
    {
        auto *layout = new QVBoxLayout(&widget);
        column = new OutEQControls(&widget);
        elsewhere = new QLineEdit(&widget);
        layout->addWidget(column);
        layout->addWidget(elsewhere);
        widget.show();
        QApplication::setActiveWindow(&widget);
        QVERIFY(QTest::qWaitForWindowActive(&widget));
    }
    // Both pointers below are children of this widget, which deletes them when the struct goes out
    // of scope.
    QWidget widget;
    OutEQControls *column;
    QLineEdit *elsewhere;
};

// Types a text into the field and commits it, as Enter does.
void typeAndCommit(NumSpin *field, const QString &text)
{
    // Selecting the old text first makes the typed keys replace it rather than add to it.
    field->selectAll();
    QTest::keyClicks(field, text);
    field->commitText();
}

// An edit of a table row: "" commits the shown text, "+" and "-" step, anything else is typed and committed.
void applyEdit(NumSpin *field, const QString &edit)
{
    // A typed value such as "-1.0" is longer than the single sign, so it does not count as a step.
    if (edit.isEmpty())
        field->commitText();
    else if (edit == QLatin1String("+"))
        field->increment();
    else if (edit == QLatin1String("-"))
        field->decrement();
    else
        typeAndCommit(field, edit);
}
} // namespace

// Holds the column's tests. QtTest calls init and cleanup around every data row as well as around
// every plain test, so no row sees values left by the one before.
class TestOutEQControls : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void frequencyAndBandwidthEdits_data();
    void frequencyAndBandwidthEdits();
    void gainEditMovesTheLinkGroup_data();
    void gainEditMovesTheLinkGroup();
    void bypassAndRestore_data();
    void bypassAndRestore();
    void lockedReloadShowsFactoryValues();
    void selectionAndEditableLooks();
    void partsStandTopToBottom();
    void focusHighlightsTheColumn_data();
    void focusHighlightsTheColumn();
    void bypassPressSelectsTheColumnFirst();
    void mainWindowFocusKeepsTheUsersField();
    void focusPassKeepsStoredValues();
    void outputOutsideRangeTouchesNothing_data();
    void outputOutsideRangeTouchesNothing();

private:
    // Shows the column as the main window would after a refresh: band 4 of output 0.
    void loadColumn(OutEQControls &column, bool parametric = true);

    // Shared by all tests of the class; init resets it, and its host and warnings lists are what
    // the tests inspect for side effects.
    ChannelFixture fixture;
};

// The bypass button takes its size from its skin image.
void TestOutEQControls::initTestCase()
{
    registerResources();
}

void TestOutEQControls::init()
{
    // The skin folder is set before a test builds its column, because the bypass button is sized
    // from an image found there.
    fixture.reset();
    skinPublicDir = QStringLiteral(":/Theme/Default/Public/");
}

// The column reaches the main window only through its signals.
void TestOutEQControls::cleanup()
{
    // Restoring comes first, as a failing comparison returns at once and would leave the changed
    // globals to the next test.
    fixture.restore();
    QCOMPARE(fixture.host.calls, QStringList());
}

void TestOutEQControls::loadColumn(OutEQControls &column, bool parametric)
{
    // Mode 0 is parametric and 1 is graphic, where frequency and bandwidth cannot be edited.
    liveGroup.outputs[0].eqMode = parametric ? 0 : 1;
    column.setBandIndex(band);
    column.route = 0;
    // reloadBand fills the fields from the band and output chosen just above, so both must be set
    // before it. For the same reason callers write their values to the global groups before
    // calling loadColumn.
    column.reloadBand();
    column.setEditable(parametric);
}

void TestOutEQControls::frequencyAndBandwidthEdits_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("frequency");
    QTest::addColumn<int>("bandwidth");
    QTest::addColumn<QStringList>("emitted");
    const QStringList changed{QStringLiteral("eqChanged(4)")};
    // Band 4 starts at 1000 Hz, bandwidth code 100.
    QTest::newRow("frequency") << "QSpin_Freq"
                               << "1250" << 1250 << 100 << changed;
    QTest::newRow("frequency above the range") << "QSpin_Freq"
                                               << "30000" << 20000 << 100 << changed;
    QTest::newRow("frequency below the range") << "QSpin_Freq"
                                               << "5" << 20 << 100 << changed;
    // Committing a value equal to the stored one must stay silent, otherwise merely passing
    // through a field would look like an edit.
    QTest::newRow("frequency unchanged") << "QSpin_Freq"
                                         << "1000" << 1000 << 100 << QStringList();
    // Typed Q values map to a bandwidth code through the table.
    QTest::newRow("bandwidth as Q") << "QSpin_EQBW" << QString::number(bandwidthQTable[95], 'f', 3) << 1000 << 95
                                    << changed;
    // A step moves the bandwidth code by one, from 100 to 101, whatever the Q value shown for it.
    QTest::newRow("bandwidth step") << "QSpin_EQBW"
                                    << "+" << 1000 << 101 << changed;
    QTest::newRow("bandwidth unchanged") << "QSpin_EQBW"
                                         << "" << 1000 << 100 << QStringList();
}

void TestOutEQControls::frequencyAndBandwidthEdits()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(int, frequency);
    QFETCH(int, bandwidth);
    QFETCH(QStringList, emitted);

    // The link table is indexed by output plus one, so this puts outputs 0 and 1 in one group.
    // Output 1 is there to show that the column leaves it alone.
    linkIds[1] = linkIds[2] = 5;
    for (int o : {0, 1}) {
        liveBand(o).frequency = 1000;
        liveBand(o).bandwidth = 100;
    }
    OutEQControls column;
    loadColumn(column);
    // Recording starts after loading, so the list holds only what the edit itself causes.
    QStringList log;
    recordSignals(column, log);

    applyEdit(spin(column, field.toLatin1().constData()), typed);

    QCOMPARE(int(liveBand(0).frequency), frequency);
    QCOMPARE(int(liveBand(0).bandwidth), bandwidth);
    QCOMPARE(log, emitted);
    // The field has to show the limited value too: after typing 30000 it reads 20000, the same as
    // the stored frequency.
    QCOMPARE(spin(column, "QSpin_Freq")->value(), frequency);
    // The main window copies frequency and bandwidth to the group on eqChanged, not the column.
    QCOMPARE(int(liveBand(1).frequency), 1000);
    QCOMPARE(int(liveBand(1).bandwidth), 100);
}

// Gains are stored in tenths of a dB with 600 as 0 dB, and are limited to 480 through 720, which
// is -12 to +12 dB. A linked output moves by the same difference as the edited one instead of
// taking over its value.
void TestOutEQControls::gainEditMovesTheLinkGroup_data()
{
    QTest::addColumn<int>("ownGain");
    QTest::addColumn<int>("linkedGain");
    QTest::addColumn<QString>("edit"); // "+", "-" or a typed dB value
    QTest::addColumn<int>("ownAfter");
    QTest::addColumn<int>("linkedAfter");
    // -1.0 dB is 590, a change of -10, so the linked 620 becomes 610.
    QTest::newRow("typed, linked follows") << 600 << 620 << "-1.0" << 590 << 610;
    // +5 dB is a change of +50. The linked 700 would reach 750 and stops at 720, while the edited
    // output still gets its full 650.
    QTest::newRow("typed, linked limited at the top") << 600 << 700 << "5" << 650 << 720;
    // The linked gain already stands at the lower limit, so one step down would give 479 and it
    // stays at 480.
    QTest::newRow("step, linked limited at the bottom") << 600 << 480 << "-" << 599 << 480;
    // One step from a stored gain out of range counts from the shown 720, not from 2000.
    QTest::newRow("step from a stored gain above the range") << 2000 << 650 << "-" << 719 << 649;
    // A stored 100 is shown as 480, so the step gives 481 and the linked output also moves by just
    // one.
    QTest::newRow("step from a stored gain below the range") << 100 << 650 << "+" << 481 << 651;
    QTest::newRow("linked gain out of range is limited") << 600 << 2000 << "+" << 601 << 720;
}

void TestOutEQControls::gainEditMovesTheLinkGroup()
{
    QFETCH(int, ownGain);
    QFETCH(int, linkedGain);
    QFETCH(QString, edit);
    QFETCH(int, ownAfter);
    QFETCH(int, linkedAfter);

    // Outputs 0 and 3 form a group; output 5 stands apart.
    linkIds[1] = linkIds[4] = 9;
    // The cast avoids a narrowing from the int test columns to the 16-bit gain.
    liveBand(0).gain = uint16_t(ownGain);
    liveBand(3).gain = uint16_t(linkedGain);
    liveBand(5).gain = 700;
    // The two kept gains differ from each other and from the live ones, so a write to either would
    // show up below.
    bandBypassGroup.outputs[0].bands[band].gain = 640;
    eqBypassGroup.outputs[0].bands[band].gain = 650;
    OutEQControls column;
    loadColumn(column);
    QStringList log;
    recordSignals(column, log);

    applyEdit(spin(column, "QSpin_EQDB"), edit);

    QCOMPARE(int(liveBand(0).gain), ownAfter);
    QCOMPARE(int(liveBand(3).gain), linkedAfter);
    QCOMPARE(int(liveBand(5).gain), 700);
    // The order matters: the band change is announced before the gain submission, and only gain
    // edits send the second signal.
    QCOMPARE(log, QStringList({"eqChanged(4)", "submit_DB_Changed"}));
    // The button looks checked while the band has a gain other than 600, that is, while there is
    // something to silence.
    QCOMPARE(bypassButton(column)->isCheckedLook(), ownAfter != 600);
    // A gain edit leaves the kept gains of both bypasses alone.
    QCOMPARE(int(bandBypassGroup.outputs[0].bands[band].gain), 640);
    QCOMPARE(int(eqBypassGroup.outputs[0].bands[band].gain), 650);
}

void TestOutEQControls::bypassAndRestore_data()
{
    QTest::addColumn<int>("ownGain");
    QTest::addColumn<int>("ownKept");
    QTest::addColumn<int>("linkedGain");
    QTest::addColumn<int>("linkedKept");
    QTest::newRow("+3 dB, linked +5 dB") << 630 << 600 << 650 << 600;
    // The linked band is already flat but has an old kept gain of 700. The first click must
    // replace that with 600, or the second click would raise the linked output to 700.
    QTest::newRow("-4 dB, linked flat") << 560 << 600 << 600 << 700;
}

// A first click flattens the band of the group and keeps the gains; a second one brings them back.
void TestOutEQControls::bypassAndRestore()
{
    QFETCH(int, ownGain);
    QFETCH(int, ownKept);
    QFETCH(int, linkedGain);
    QFETCH(int, linkedKept);

    // Outputs 0 and 2 are linked here, and output 6 stands outside the group to catch a change
    // that spreads too far.
    linkIds[1] = linkIds[3] = 9;
    liveBand(0).gain = uint16_t(ownGain);
    liveBand(2).gain = uint16_t(linkedGain);
    bandBypassGroup.outputs[0].bands[band].gain = uint16_t(ownKept);
    bandBypassGroup.outputs[2].bands[band].gain = uint16_t(linkedKept);
    liveBand(6).gain = 700;
    OutEQControls column;
    loadColumn(column);
    QStringList log;
    recordSignals(column, log);
    NumSpin *gain = spin(column, "QSpin_EQDB");

    bypassButton(column)->click();
    // In the first row, output 0 goes from 630 to 600 and 630 moves into bandBypassGroup; linked
    // output 2 does the same with its own 650.
    QCOMPARE(int(liveBand(0).gain), 600);
    QCOMPARE(int(liveBand(2).gain), 600);
    QCOMPARE(int(bandBypassGroup.outputs[0].bands[band].gain), ownGain);
    QCOMPARE(int(bandBypassGroup.outputs[2].bands[band].gain), linkedGain);
    // The band's entry in the other bypass group also has to be flat at this point, for both
    // outputs.
    QCOMPARE(int(eqBypassGroup.outputs[0].bands[band].gain), 600);
    QCOMPARE(int(eqBypassGroup.outputs[2].bands[band].gain), 600);
    QCOMPARE(gain->value(), 600);
    QVERIFY(!bypassButton(column)->isCheckedLook());
    // A bypass click also highlights the column, even though this one was never shown and holds no
    // keyboard focus.
    QVERIFY(column.isFocused());

    // Set to an odd value between the clicks to show that restoring reads the band's own kept gain
    // and leaves this one untouched.
    eqBypassGroup.outputs[0].bands[band].gain = 610;
    bypassButton(column)->click();
    QCOMPARE(int(liveBand(0).gain), ownGain);
    QCOMPARE(int(liveBand(2).gain), linkedGain);
    QCOMPARE(int(eqBypassGroup.outputs[0].bands[band].gain), 610);
    QCOMPARE(gain->value(), ownGain);
    QVERIFY(bypassButton(column)->isCheckedLook());

    QCOMPARE(int(liveBand(6).gain), 700);
    // Each click sends one eqChanged and no submit_DB_Changed, unlike an edit in the gain field.
    QCOMPARE(log, QStringList({"eqChanged(4)", "eqChanged(4)"}));
}

void TestOutEQControls::lockedReloadShowsFactoryValues()
{
    // The first three values are frequency, gain and bandwidth. The two sets differ in all three,
    // so each field shows which set it was loaded from.
    defaultGroup.outputs[0].bands[band] = {800, 600, 50, 0, 0};
    liveBand(0) = {2500, 660, 200, 0, 0};
    // The lock is read when the band is loaded, so it has to be set before loadColumn.
    unitLocked = true;
    OutEQControls column;
    loadColumn(column);

    QCOMPARE(spin(column, "QSpin_Freq")->value(), 800);
    QCOMPARE(spin(column, "QSpin_EQDB")->value(), 600);
    QCOMPARE(spin(column, "QSpin_EQBW")->value(), 50);
    QVERIFY(!bypassButton(column)->isCheckedLook());

    // A band of the factory set with gain still shows the button unchecked.
    defaultGroup.outputs[0].bands[band].gain = 650;
    column.reloadBand();
    QCOMPARE(spin(column, "QSpin_EQDB")->value(), 650);
    QVERIFY(!bypassButton(column)->isCheckedLook());

    // Unlocking alone is followed by a reload to bring back the live values, which the locked
    // display never overwrote.
    unitLocked = false;
    column.reloadBand();
    QCOMPARE(spin(column, "QSpin_Freq")->value(), 2500);
    QCOMPARE(spin(column, "QSpin_EQDB")->value(), 660);
    QVERIFY(bypassButton(column)->isCheckedLook());
    // All values of both sets lie within the fields' ranges, so nothing may be reported as
    // limited.
    QCOMPARE(fixture.warnings, QStringList());
}

void TestOutEQControls::selectionAndEditableLooks()
{
    OutEQControls column;
    column.setBandIndex(band);
    auto *number = column.findChild<NumLabel *>(QStringLiteral("QLabel_EQ_Number"));
    NumSpin *freq = spin(column, "QSpin_Freq");
    NumSpin *bandwidth = spin(column, "QSpin_EQBW");
    // The shown number is the band index plus one, and setting the index is enough to update it
    // without loading a band.
    QCOMPARE(number->text(), QStringLiteral("5"));
    QCOMPARE(colourOf(number), QStringLiteral("#6e7c89"));

    column.setSelected(true);
    QCOMPARE(colourOf(number), QStringLiteral("#399efc"));
    column.setSelected(false);
    QCOMPARE(colourOf(number), QStringLiteral("#6e7c89"));

    column.setEditable(false);
    QVERIFY(!freq->isEnabled() && !bandwidth->isEnabled());
    QCOMPARE(colourOf(freq), QStringLiteral("#5f7387"));
    QCOMPARE(colourOf(bandwidth), QStringLiteral("#5f7387"));
    // Gain stays editable in graphic mode, so only the other two fields are switched off.
    QVERIFY(spin(column, "QSpin_EQDB")->isEnabled());
    column.setEditable(true);
    QVERIFY(freq->isEnabled() && bandwidth->isEnabled());
    QCOMPARE(colourOf(freq), QStringLiteral("#7d8fa3"));
    QCOMPARE(colourOf(bandwidth), QStringLiteral("#7d8fa3"));
}

// Band number, frequency, Q, gain and the bypass button read from top to bottom, none covering another, the button
// centred under the gain it silences.
void TestOutEQControls::partsStandTopToBottom()
{
    // The parts get their final geometry from the layout once the window is shown, so a column
    // that was never shown would not do here.
    Window window;
    const QList<QWidget *> parts{window.column->findChild<NumLabel *>(QStringLiteral("QLabel_EQ_Number")),
                                 spin(*window.column, "QSpin_Freq"), spin(*window.column, "QSpin_EQBW"),
                                 spin(*window.column, "QSpin_EQDB"), bypassButton(*window.column)};
    for (int i = 1; i < parts.size(); ++i)
        QVERIFY2(parts[i]->y() > parts[i - 1]->geometry().bottom(), qPrintable(parts[i]->objectName()));
    // The centres may differ by one pixel, because widths of odd and even size round differently
    // when halved.
    const QRect gain = parts[3]->geometry();
    QVERIFY(qAbs(parts[4]->geometry().center().x() - gain.center().x()) <= 1);
    // The last part must also fit inside the column, or its lower edge would be cut off.
    QVERIFY(window.column->rect().contains(parts[4]->geometry()));
}

void TestOutEQControls::focusHighlightsTheColumn_data()
{
    QTest::addColumn<bool>("parametric");
    QTest::addColumn<QString>("fieldColour");
    QTest::newRow("parametric") << true << "#7d8fa3";
    QTest::newRow("graphic") << false << "#5f7387";
}

// A field of the column gaining the focus clears the last column before it highlights this one.
void TestOutEQControls::focusHighlightsTheColumn()
{
    QFETCH(bool, parametric);
    QFETCH(QString, fieldColour);

    // Both modes run the same steps; only the colour of the two lockable fields and the reach of
    // the frequency field differ.
    Window window;
    loadColumn(*window.column, parametric);
    QStringList log;
    recordSignals(*window.column, log);
    NumSpin *gain = spin(*window.column, "QSpin_EQDB");
    NumSpin *freq = spin(*window.column, "QSpin_Freq");
    auto *number = window.column->findChild<NumLabel *>(QStringLiteral("QLabel_EQ_Number"));

    gain->setFocus();
    QVERIFY(gain->hasFocus());
    // The main window is told to clear the old highlight first. The other way round, the clearing
    // could wipe the highlight just set on this column.
    QCOMPARE(log, QStringList({"clearLastBGCol", "eqChanged(4)"}));
    QVERIFY(window.column->isFocused());
    QCOMPARE(colourOf(gain), QStringLiteral("#399efc"));
    QCOMPARE(colourOf(freq), fieldColour);
    QCOMPARE(colourOf(spin(*window.column, "QSpin_EQBW")), fieldColour);
    QCOMPARE(colourOf(number), QStringLiteral("#399efc"));
    QVERIFY(highlightFilled(*window.column));

    // Graphic mode keeps the frequency field out of reach.
    freq->setFocus();
    // Qt does not give the focus to a disabled widget, so in graphic mode the gain field keeps it.
    QCOMPARE(freq->hasFocus(), parametric);
    QCOMPARE(colourOf(freq), parametric ? QStringLiteral("#399efc") : fieldColour);

    // Moving between fields may have added entries, so the list is emptied to hold only what
    // leaving the column causes.
    log.clear();
    window.elsewhere->setFocus();
    QVERIFY(!window.column->isFocused());
    QCOMPARE(colourOf(gain), QStringLiteral("#7d8fa3"));
    QCOMPARE(colourOf(freq), fieldColour);
    // Losing the focus gives the number a different colour from setSelected(false), which uses
    // #6e7c89.
    QCOMPARE(colourOf(number), QStringLiteral("#7d8fa3"));
    QVERIFY(!highlightFilled(*window.column));
    // Leaving without an edit commits the unchanged value: nothing to report.
    QCOMPARE(log, QStringList());
}

// Values from the unit outside the fields' ranges show clamped; clicking through the fields stores nothing, and
// a typed gain is stored on leaving.
void TestOutEQControls::focusPassKeepsStoredValues()
{
    linkIds[1] = linkIds[4] = 5;
    // All three values are beyond their fields' limits: 25000 Hz against 20000, gain 2000 against
    // 720, and bandwidth code 300.
    liveBand(0) = EqBand{25000, 2000, 300, 0, 0};
    liveBand(3).gain = 650;
    Window window;
    loadColumn(*window.column);
    QStringList log;
    recordSignals(*window.column, log);
    // One warning for each of the three limited fields.
    QCOMPARE(fixture.warnings.size(), 3);

    // Moving to the next field commits the one before it, whose text is the limited value. Storing
    // that would turn 25000 Hz into 20000 without any edit by the user.
    for (const char *name : {"QSpin_Freq", "QSpin_EQBW", "QSpin_EQDB"}) {
        spin(*window.column, name)->setFocus();
        QVERIFY(spin(*window.column, name)->hasFocus());
    }
    window.elsewhere->setFocus();
    QCOMPARE(int(liveBand(0).frequency), 25000);
    QCOMPARE(int(liveBand(0).gain), 2000);
    QCOMPARE(int(liveBand(0).bandwidth), 300);
    QCOMPARE(int(liveBand(3).gain), 650);
    // Only the gain signal is ruled out, since gaining the focus sends eqChanged by itself.
    QVERIFY(!log.contains(QStringLiteral("submit_DB_Changed")));

    NumSpin *gain = spin(*window.column, "QSpin_EQDB");
    gain->setFocus();
    gain->selectAll();
    // The text is typed but not committed here; moving the focus away has to do that.
    QTest::keyClicks(gain, QStringLiteral("-1"));
    window.elsewhere->setFocus();
    // -1 dB is 590. The difference counts from the shown 720, giving -130, so the linked 650
    // becomes 520. Counted from the stored 2000 it would have fallen to the lower limit of 480.
    QCOMPARE(int(liveBand(0).gain), 590);
    QCOMPARE(int(liveBand(3).gain), 520);
    QCOMPARE(int(liveBand(0).frequency), 25000);
    QVERIFY(log.contains(QStringLiteral("submit_DB_Changed")));
}

void TestOutEQControls::bypassPressSelectsTheColumnFirst()
{
    liveBand(0).gain = 630;
    Window window;
    loadColumn(*window.column);
    QStringList log;
    recordSignals(*window.column, log);
    // The focus starts outside, so the press has to bring it into the column.
    window.elsewhere->setFocus();

    // A simulated mouse click sends a real press and release, unlike click(), and the press is
    // what moves the focus.
    QTest::mouseClick(bypassButton(*window.column), Qt::LeftButton);

    QVERIFY(spin(*window.column, "QSpin_EQDB")->hasFocus());
    // The first two entries come from the column gaining the focus, the last from the bypass
    // itself. Selecting first means the main window already works on this column when the gain
    // changes.
    QCOMPARE(log, QStringList({"clearLastBGCol", "eqChanged(4)", "eqChanged(4)"}));
    QCOMPARE(int(liveBand(0).gain), 600);
}

// The main window answers every eqChanged by focusing the column's gain field; a user in the frequency field,
// or one who just clicked away from the column, keeps the focus.
void TestOutEQControls::mainWindowFocusKeepsTheUsersField()
{
    Window window;
    loadColumn(*window.column);
    OutEQControls *column = window.column;
    // Stands in for the main window, so every eqChanged in this test asks for the gain field to
    // take the focus.
    connect(column, &OutEQControls::eqChanged, column, [column] { column->focusGainSpin(); });
    NumSpin *freq = spin(*column, "QSpin_Freq");
    NumSpin *gain = spin(*column, "QSpin_EQDB");

    freq->setFocus();
    QVERIFY(freq->hasFocus());
    typeAndCommit(freq, QStringLiteral("1500"));
    QCOMPARE(int(liveBand(0).frequency), 1500);
    // The commit sent eqChanged and with it a focus request, which must give way while another
    // field of the column is in use.
    QVERIFY(freq->hasFocus());

    gain->setFocus();
    typeAndCommit(gain, QStringLiteral("2"));
    QVERIFY(gain->hasFocus());
    gain->selectAll();
    QTest::keyClicks(gain, QStringLiteral("3"));
    // Leaving commits the typed 3 dB, and the resulting eqChanged asks for the focus back while it
    // is moving away. The gain must become 630 and the focus must still end in the other field.
    window.elsewhere->setFocus();
    QCOMPARE(int(liveBand(0).gain), 630);
    QVERIFY(window.elsewhere->hasFocus());

    // Selecting the band from outside (keyboard, graph) still moves the focus into the column.
    column->focusGainSpin();
    QVERIFY(gain->hasFocus());
}

void TestOutEQControls::outputOutsideRangeTouchesNothing_data()
{
    QTest::addColumn<int>("route");
    // Outputs run from 0 to 7, so these are the nearest values outside on either side.
    QTest::newRow("-1") << -1;
    QTest::newRow("8") << 8;
}

void TestOutEQControls::outputOutsideRangeTouchesNothing()
{
    QFETCH(int, route);

    OutEQControls column;
    column.setBandIndex(band);
    // An index of 31 is refused and the earlier band stays in place.
    column.setBandIndex(31);
    QCOMPARE(column.bandIndex(), band);
    column.route = route;
    QStringList log;
    recordSignals(column, log);
    // A copy of the whole group, so the comparison at the end also notices a write to some other
    // output or band.
    const GroupData before = liveGroup;

    column.reloadBand();
    // The edit slots are called directly with values inside their ranges, so the output number is
    // the only reason left for them to do nothing.
    column.On_Change_EQFreq(1500);
    column.On_Change_EQBW(20);
    column.On_Change_EditDB(650);
    column.on_QB_ByPass_clicked();

    QVERIFY(std::memcmp(&before, &liveGroup, sizeof before) == 0);
    // Silence matters as much as unchanged data, because the main window would act on an eqChanged
    // for an output that does not exist.
    QCOMPARE(log, QStringList());
}

ZVD_TEST_MAIN(TestOutEQControls)
#include "tst_outeqcontrols.moc"
