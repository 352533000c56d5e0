/*
 * Tests DelayDlg, which shows delay fields and speaker buttons at places chosen by speaker type,
 * plus eight gain and phase tiles. Most tests write types, delays and groups into the globals,
 * construct the dialog, which reads them, then act on a widget or call a method and compare the
 * model, the widgets, the signals or the calls recorded by fixture.host. After a later direct
 * change to the model, the dialog must be told to refresh. Tests about focus also need the dialog
 * shown and active.
 */
#include "ch_gainphaseform.h"
#include "channelfixture.h"
#include "delayarrowwidget.h"
#include "delaydlg.h"
#include "deviceimage.h"
#include "englishtexts.h"
#include "leavefield.h"
#include "modelstate.h"
#include "mutebutton.h"
#include "mypushbutton.h"
#include "numspin.h"
#include "rangewarning.h"
#include "skinfolders.h"
#include "speakertypes.h"
#include "testmain.h"
#include "textrecorder.h"
#include "zvdresources.h"

#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

namespace
{
using Ints = QVector<int>;
using Binding = QMap<QString, int>; // visible widget -> bound output

// Missing entries become 0, so setTypes({}) clears the type of every output.
void setTypes(const Ints &types)
{
    for (int c = 0; c < 8; ++c)
        sysData.speakerTypes[c] = uint8_t(types.value(c));
}

void setDelays(const Ints &delays)
{
    for (int c = 0; c < 8; ++c)
        liveGroup.outputs[c].delay = uint16_t(delays.value(c));
}

Ints delays()
{
    Ints result;
    for (const OutputData &out : liveGroup.outputs)
        result << out.delay;
    return result;
}

// Copies the global array, so a test can keep the groups as they were and compare them later.
Ints groups()
{
    return Ints(std::begin(delayLinkIds), std::end(delayLinkIds));
}

// Maps each unhidden field or button to its output. The name filter leaves out the fields of the
// gain tiles, which are NumSpins as well. A QMap is sorted by name, so the order in which widgets
// were created does not affect a comparison.
template <typename T> Binding visibleBinding(DelayDlg &dialog)
{
    Binding binding;
    for (T *w : dialog.findChildren<T *>()) {
        if (!w->isHidden() && w->objectName().contains(QLatin1String("Delay")))
            binding.insert(w->objectName(), w->route);
    }
    return binding;
}

NumSpin *spin(DelayDlg &dialog, const QString &name)
{
    return dialog.findChild<NumSpin *>(name);
}

MuteButton *button(DelayDlg &dialog, const QString &name)
{
    return dialog.findChild<MuteButton *>(name);
}

// The dialog's selection timer, or a speaker button's click timer.
QTimer *timerOf(QObject &owner)
{
    // The speaker buttons inside the dialog have timers of their own; searching direct children
    // only keeps them out when the owner is the dialog.
    return owner.findChild<QTimer *>(QString(), Qt::FindDirectChildrenOnly);
}

QList<int> highlightedRoutes(DelayDlg &dialog)
{
    QList<int> routes;
    for (MuteButton *b : dialog.findChildren<MuteButton *>()) {
        // Hidden buttons may still be bound to an output, so they are skipped; an output with
        // several highlighted buttons is listed once.
        if (!b->isHidden() && b->isHighlighted() && !routes.contains(b->route))
            routes << b->route;
    }
    std::sort(routes.begin(), routes.end());
    return routes;
}

// Groups as applyDelayLinkMode makes them: outputs given the same number share a group.
void setGroups(const Ints &ids)
{
    // Outputs past the end of the list get 100 plus their number and so stand alone: setGroups({1,
    // 1}) gives 1, 1, 102, 103 and so on up to 107.
    for (int c = 0; c < 8; ++c)
        delayLinkIds[c] = ids.value(c, 100 + c);
}
} // namespace

class TestDelayDlg : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void formOrderAndPlaces_data();
    void formOrderAndPlaces();
    void bindingByType_data();
    void bindingByType();
    void keyboardListHoldsVisibleFields();
    void delayEditMovesTheGroup_data();
    void delayEditMovesTheGroup();
    void unitChoiceReformatsEveryField();
    void languageSwitchRenamesEveryPartAndKeepsTheUnit();
    void noDriftWhenMovingThroughOutputs_data();
    void noDriftWhenMovingThroughOutputs();
    void selectionHighlightsRouteAndGroup();
    void outputWithoutTypeHidesTheReadOut();
    void fieldClickSelectsTheOutput();
    void speakerButtonMutesItsOutputOnly();
    void hiddenFieldKeepsItsBindingButIsNotUpdated();
    void tilesShowTheirOutputsAndSelection();
    void dragStrip_data();
    void dragStrip();
    void everyWayOutAnnouncesTheCloseOnce_data();
    void everyWayOutAnnouncesTheCloseOnce();

private:
    // Shared by all tests, reset before and restored after each one; its host member records the
    // calls to the main window.
    ChannelFixture fixture;
};

void TestDelayDlg::initTestCase()
{
    registerResources();
}

void TestDelayDlg::init()
{
    // The reset comes first, so that the skin paths, types and groups set below it remain in
    // place.
    fixture.reset();
    skinRoot = QStringLiteral(":/Theme/Default/");
    skinButtonDir = skinRoot + QStringLiteral("Button/");
    setTypes({});
    setGroups({});
}

void TestDelayDlg::cleanup()
{
    fixture.restore();
    // A test's local dialog is already destroyed when this runs, so the check proves that the
    // global pointer was cleared with it.
    QCOMPARE(delayDlgInstance, static_cast<QObject *>(nullptr));
}

void TestDelayDlg::formOrderAndPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry"); // in dialog coordinates

    QTest::newRow("front-left tweeter field") << "QSP_Delay_1" << QRect(220, 120, 42, 22);
    // The B in a name marks the second place for a type, used when two outputs share that type.
    QTest::newRow("second rear-left tweeter field") << "QSP_DelayB_13" << QRect(117, 352, 38, 18);
    QTest::newRow("second subwoofer field, in the tiles' band") << "QSP_DelayB_24" << QRect(402, 620, 42, 22);
    QTest::newRow("left side button takes its image size") << "QBtn_CHDelay_1" << QRect(260, 110, 48, 41);
    QTest::newRow("second right surround button") << "QBtn_CHDelayB_28" << QRect(686, 300, 48, 41);
    QTest::newRow("subwoofer button") << "QBtn_CHDelay_22" << QRect(332, 500, 48, 52);
}

// The keyboard walks the fields in the form's creation order, so that order is part of the dialog.
void TestDelayDlg::formOrderAndPlaces()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);

    DelayDlg dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("DelayDlg"));
    QCOMPARE(dialog.size(), QSize(840, 694));
    // The dialog registers itself in the global pointer while it is being constructed.
    QCOMPARE(delayDlgInstance, static_cast<QObject *>(&dialog));
    QWidget *w = dialog.findChild<QWidget *>(name);
    QVERIFY(w);
    // mapTo() converts the position to dialog coordinates, which also holds for a widget nested in
    // another child.
    QCOMPARE(QRect(w->mapTo(&dialog, QPoint(0, 0)), w->size()), geometry);

    // A7 stands for QSP_Delay_7 and B18 for QSP_DelayB_18. The list has 62 entries, a first and a
    // second place for each of the types 1 to 31.
    const QString order = "A7 B18 A23 A22 A21 A29 A6 B11 A17 A28 A30 B1 A26 B13 B14 A27 A25 B16 B19 B20 A15 A19 A20 "
                          "A14 B31 B26 A31 B27 A13 A11 B10 A2 A18 B9 B2 A16 B22 B8 B4 B17 B6 A5 B30 A8 B23 A1 B25 "
                          "A10 B15 A12 A3 B28 B3 B24 B5 B7 A9 B21 B29 A4 A24 B12";
    QStringList names;
    for (const QString &entry : order.split(QLatin1Char(' ')))
        names << (entry[0] == QLatin1Char('A') ? QStringLiteral("QSP_Delay_") : QStringLiteral("QSP_DelayB_")) +
                     entry.mid(1);
    QStringList created;
    for (NumSpin *s : dialog.delaySpins())
        created << s->objectName();
    QCOMPARE(created, names);
    QCOMPARE(dialog.gainPhaseSpins().size(), 8);
    // The list of gain fields is in output order: index 3 is the field in the tile of output 3.
    QCOMPARE(dialog.gainPhaseSpins()[3], dialog.gainPhaseTile(3)->findChild<NumSpin *>());
}

void TestDelayDlg::bindingByType_data()
{
    QTest::addColumn<Ints>("types");
    QTest::addColumn<Binding>("buttons");

    // Of the two outputs with type 13, the lower one, 2, takes the first place and output 5 the
    // second.
    QTest::newRow("two rear-left tweeters")
        << Ints{1, 0, 13, 0, 0, 13} << Binding{{"QBtn_CHDelay_1", 0}, {"QBtn_CHDelay_13", 2}, {"QBtn_CHDelayB_13", 5}};
    // Outputs 1, 3 and 6 share type 6, but a type has two places; outputs 3 and 6 take them in
    // ascending order.
    QTest::newRow("three of one type: the lowest gets no place")
        << Ints{0, 6, 0, 6, 0, 0, 6} << Binding{{"QBtn_CHDelay_6", 3}, {"QBtn_CHDelayB_6", 6}};
    QTest::newRow("centre pair and subwoofer")
        << Ints{19, 20, 24} << Binding{{"QBtn_CHDelay_19", 0}, {"QBtn_CHDelay_20", 1}, {"QBtn_CHDelay_24", 2}};
    QTest::newRow("no types, no places") << Ints{} << Binding{};
}

// The field of a place always stands for the same output as its button and shows that output's delay.
void TestDelayDlg::bindingByType()
{
    QFETCH(Ints, types);
    QFETCH(Binding, buttons);

    setTypes(types);
    // Gives 1, 11, 21 and so on up to 71, a different delay for each output, so a field bound to
    // the wrong output shows a wrong value.
    for (int c = 0; c < 8; ++c)
        liveGroup.outputs[c].delay = uint16_t(10 * c + 1);
    DelayDlg dialog;
    QCOMPARE(visibleBinding<MuteButton>(dialog), buttons);
    Binding fields;
    for (auto it = buttons.begin(); it != buttons.end(); ++it) {
        // Only the prefix is replaced, so the place is kept: QBtn_CHDelayB_13 becomes
        // QSP_DelayB_13.
        const QString field = QString(it.key()).replace(QLatin1String("QBtn_CHDelay"), QLatin1String("QSP_Delay"));
        fields.insert(field, it.value());
        QCOMPARE(spin(dialog, field)->value(), 10 * it.value() + 1);
    }
    // Comparing the complete maps also catches a visible field that has no button.
    QCOMPARE(visibleBinding<NumSpin>(dialog), fields);
}

void TestDelayDlg::keyboardListHoldsVisibleFields()
{
    setTypes({7, 18, 0, 0, 0, 0, 0, 7});
    DelayDlg dialog;
    // A7 is created first, B7 56th and A18 33rd.
    QCOMPARE(delaySpinList, (QList<int>{0, 32, 55}));
    QCOMPARE(dialog.delaySpins()[55]->objectName(), QStringLiteral("QSP_DelayB_7"));

    // With output 7 cleared, output 0 is the only one left with type 7 and the second place is no
    // longer needed.
    sysData.speakerTypes[7] = 0;
    dialog.rebuildSpeakerMap();
    // The list must be built from scratch: position 55 has to disappear, and the other two must
    // not be added twice.
    QCOMPARE(delaySpinList, (QList<int>{0, 32}));
}

void TestDelayDlg::delayEditMovesTheGroup_data()
{
    QTest::addColumn<Ints>("before");   // outputs 0..2; 0 and 1 share a group
    QTest::addColumn<QString>("typed"); // ms text typed into output 0's field, or "up" for a step
    QTest::addColumn<Ints>("after");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("updates"); // UpdateDelay() emitted

    // One millisecond is 48 samples, so 3.125 ms are 150. Output 0 moves by +50, and output 1
    // would reach 400 but stops at 384.
    QTest::newRow("member stops at 384") << Ints{100, 350, 7} << "3.125" << Ints{150, 384, 7} << 0 << 1;
    // 2.083 ms round to 100 samples, a move of -50, so output 1 goes from 384 to 334. The 16
    // samples cut off at the limit do not come back.
    QTest::newRow("and moves back by the difference") << Ints{150, 384, 7} << "2.083" << Ints{100, 334, 7} << 1 << 1;
    // 1 ms is 48 samples, a move of -52, which would take output 1 to -32. The current output 5 is
    // outside the group, so no update is announced.
    QTest::newRow("member stops at 0") << Ints{100, 20, 7} << "1" << Ints{48, 0, 7} << 5 << 0;
    // 100 samples are shown as 2.083, so typing that text is no change and nothing is emitted.
    QTest::newRow("the stored value changes nothing") << Ints{100, 20, 7} << "2.083" << Ints{100, 20, 7} << 0 << 0;
    // A delay out of range from a file shows as 384; the field hands 384 back unless the user types.
    QTest::newRow("stored out of range, left alone") << Ints{900, 20, 7} << "" << Ints{900, 20, 7} << 0 << 0;
    // 7.5 ms are 360 samples. The difference is taken from the stored 900, not from the 384 on
    // display: -540, which takes output 1 to 0.
    QTest::newRow("stored out of range, edited") << Ints{900, 20, 7} << "7.5" << Ints{360, 0, 7} << 0 << 1;
    // Typing the limit it shows, or a step up at the limit, stores the limit.
    QTest::newRow("stored out of range, limit typed") << Ints{900, 20, 7} << "8" << Ints{384, 20, 7} << 0 << 1;
    // In this row and the one above it output 1 stays at 20: storing the limit that is already on
    // display does not move the group.
    QTest::newRow("stored out of range, step up") << Ints{900, 20, 7} << "up" << Ints{384, 20, 7} << 0 << 1;
}

void TestDelayDlg::delayEditMovesTheGroup()
{
    QFETCH(Ints, before);
    QFETCH(QString, typed);
    QFETCH(Ints, after);
    QFETCH(int, current);
    QFETCH(int, updates);

    setTypes({1, 2, 3});
    // Output 2 gets group 102 for itself, so its delay of 7 must survive every edit.
    setGroups({1, 1});
    setDelays(before);
    currentOutput = current;
    DelayDlg dialog;
    QSignalSpy updated(&dialog, &DelayDlg::UpdateDelay);
    NumSpin *field = spin(dialog, QStringLiteral("QSP_Delay_1"));
    // A step goes through the field's own method; the other rows type a text and leave the field,
    // where an empty text means leaving without typing.
    if (typed == QLatin1String("up"))
        field->increment();
    else
        leaveField(field, typed);

    QCOMPARE(delays().mid(0, 3), after);
    QCOMPARE(updated.count(), updates);
    // The field of the other group member must follow the model without being touched itself.
    QCOMPARE(spin(dialog, QStringLiteral("QSP_Delay_2"))->value(), qMin(after[1], 384));
}

void TestDelayDlg::unitChoiceReformatsEveryField()
{
    setTypes({1});
    setDelays({96});
    DelayDlg dialog;
    auto *combo = dialog.findChild<QComboBox *>(QStringLiteral("QCOMBOX_DelayUint"));
    QCOMPARE(combo->currentIndex(), 0);
    QCOMPARE(spin(dialog, QStringLiteral("QSP_Delay_1"))->text(), QStringLiteral("2.000"));

    // The list positions 0, 1 and 2 stand for the units 4 (ms), 5 (cm) and 6 (inch).
    combo->setCurrentIndex(1);
    QCOMPARE(delayUnit, 5);
    for (NumSpin *s : dialog.delaySpins())
        QCOMPARE(s->unitType(), 5);
    // 96 samples are 2 ms; at 346 m/s (25 degrees) sound covers 69.2 cm in them.
    QCOMPARE(spin(dialog, QStringLiteral("QSP_Delay_1"))->text(), QStringLiteral("69"));
    // The unit changes only how a delay is shown; the stored value stays in samples.
    QCOMPARE(int(liveGroup.outputs[0].delay), 96);
    // The gain fields are NumSpins too, so a loop over all number fields would wrongly give them a
    // delay unit.
    for (NumSpin *s : dialog.gainPhaseSpins())
        QCOMPARE(s->unitType(), int(NumSpin::UnitOutputGainDb));
}

// The refill of the combo is the program's own: the unit survives it, and a choice right after it counts.
namespace
{
// What the dialog says in the current language: its title, the unit choices, the delay read-out's unit names,
// the group selector's caption and the first tile's phase text.
QStringList dialogTexts(DelayDlg &dialog)
{
    QStringList texts{dialog.windowTitle()};
    auto *combo = dialog.findChild<QComboBox *>(QStringLiteral("QCOMBOX_DelayUint"));
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    auto *readOut = dialog.findChild<DelayArrowWidget *>();
    // The read-out paints its text instead of holding it in labels, so it is rendered onto a
    // device that records each text with its position.
    TextRecorder device(readOut->size());
    readOut->render(&device);
    for (const RecordedText &t : device.texts) {
        if (t.origin.y() > 30) // the unit rows, below the speaker name
            texts << t.text;
    }
    texts << dialog.findChild<QLabel *>(QStringLiteral("label_SetDelayLink"))->text();
    texts << dialog.gainPhaseTile(0)->findChild<myPushButton *>(QStringLiteral("QBtn_CH_Phase"))->shownText();
    return texts;
}
} // namespace

void TestDelayDlg::languageSwitchRenamesEveryPartAndKeepsTheUnit()
{
    // Set before the dialog exists, so the combo has to pick up the unit while it is being built.
    delayUnit = 6;
    setTypes({1});
    setDelays({48});
    DelayDlg dialog;
    dialog.selectRoute(0);
    auto *combo = dialog.findChild<QComboBox *>(QStringLiteral("QCOMBOX_DelayUint"));
    QCOMPARE(combo->currentIndex(), 2);
    const QStringList chinese = dialogTexts(dialog);
    QVERIFY(chinese.contains(QStringLiteral("毫秒")));
    {
        EnglishTexts english;
        QVERIFY(english.loaded);
        dialog.retranslate();
        // With inch chosen the read-out lists the two other units: 48 samples are 1.000 ms, in
        // which sound covers 34.6 cm, shown as 35.
        QCOMPARE(dialogTexts(dialog),
                 (QStringList{"Channel settings", "ms", "cm", "inch", "1.000", "ms", "35", "cm", "Delay group", "0°"}));
        QCOMPARE(combo->currentIndex(), 2);
    }
    dialog.retranslate();
    QCOMPARE(dialogTexts(dialog), chinese);
    QCOMPARE(combo->currentIndex(), 2);
    // Two refills must replace the entries; appending would give nine.
    QCOMPARE(combo->count(), 3);
    QCOMPARE(delayUnit, 6);
    // If the combo were still being ignored after the refill, delayUnit would stay at 6 here.
    combo->setCurrentIndex(1);
    QCOMPARE(delayUnit, 5);
}

void TestDelayDlg::noDriftWhenMovingThroughOutputs_data()
{
    QTest::addColumn<int>("unit");
    QTest::newRow("ms") << 4;
    QTest::newRow("cm") << 5;
    QTest::newRow("inch") << 6;
}

// Selecting an output moves the focus from one delay field to the next; a field shown rounded (cm, inch) must
// not write its rounded text back, and the groups stay as they are.
void TestDelayDlg::noDriftWhenMovingThroughOutputs()
{
    QFETCH(int, unit);
    delayUnit = unit;
    setTypes({1, 2, 7, 8, 13, 16, 22, 23});
    // Output 1's 13 samples are 9.37 cm and show as 9; written back, 9 cm would become 12 samples.
    // Such values make a rounded write visible.
    setDelays({7, 13, 101, 255, 383, 1, 59, 333});
    delayLinkMode = 2;
    // Puts outputs into shared groups, so a field that wrote its text back could move other
    // outputs as well.
    applyDelayLinkMode(2);
    const Ints groupsBefore = groups();
    const Ints delaysBefore = delays();

    DelayDlg dialog;
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    // Keyboard focus needs an active window; without one focusWidget() returns null.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // The second pass enters fields that have already been left once, so a change that builds up
    // from visit to visit shows too.
    for (int pass = 0; pass < 2; ++pass) {
        for (int c = 0; c < 8; ++c) {
            dialog.selectRoute(c);
            auto *focused = qobject_cast<NumSpin *>(QApplication::focusWidget());
            QVERIFY(focused);
            QCOMPARE(focused->route, c);
        }
    }
    // Takes the focus away from output 7's field, so that leaving it is covered as well.
    dialog.selectRoute(0);
    QCOMPARE(delays(), delaysBefore);
    QCOMPARE(groups(), groupsBefore);
    // Selections made by the program must not be reported to the main window as clicks.
    QCOMPARE(fixture.host.calls, QStringList());
}

void TestDelayDlg::selectionHighlightsRouteAndGroup()
{
    setTypes({1, 2, 7, 0, 13, 13});
    setGroups({1, 1, 2, 3, 4, 4});
    DelayDlg dialog;
    // -1 means that no output has been selected in the dialog yet, so nothing is highlighted.
    QCOMPARE(dialog.currentRouteInDialog(), -1);
    QCOMPARE(highlightedRoutes(dialog), QList<int>());

    dialog.selectRoute(1);
    QCOMPARE(highlightedRoutes(dialog), (QList<int>{0, 1}));
    dialog.selectRoute(5);
    QCOMPARE(highlightedRoutes(dialog), (QList<int>{4, 5}));
    // Output 5 is the second one with type 13, so its button is the one in the B place.
    QVERIFY(button(dialog, QStringLiteral("QBtn_CHDelayB_13"))->isHighlighted());
    QVERIFY(!button(dialog, QStringLiteral("QBtn_CHDelay_1"))->isHighlighted());
    QVERIFY(!dialog.findChild<DelayArrowWidget *>()->isHidden());

    // Groups are the dialog's current output's, not the main window's.
    currentOutput = 2;
    dialog.rebuildSpeakerMap();
    QCOMPARE(highlightedRoutes(dialog), (QList<int>{4, 5}));
}

void TestDelayDlg::outputWithoutTypeHidesTheReadOut()
{
    setTypes({1, 0});
    DelayDlg dialog;
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    dialog.selectRoute(0);
    QVERIFY(!dialog.findChild<DelayArrowWidget *>()->isHidden());
    QCOMPARE(QApplication::focusWidget(), spin(dialog, QStringLiteral("QSP_Delay_1")));
    dialog.selectRoute(1);
    QVERIFY(dialog.findChild<DelayArrowWidget *>()->isHidden());
    // Type 0 has no field to focus, so the focus goes to this line edit instead of staying in
    // output 0's field.
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("lineEdit_KILLFOCUS"));
}

// The program's own focus on the current output's field is no click; a click on another output's field makes it
// current in the dialog at once and in the whole editor a moment later.
void TestDelayDlg::fieldClickSelectsTheOutput()
{
    setTypes({1, 2, 3});
    DelayDlg dialog;
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    dialog.selectRoute(0);
    QVERIFY(!timerOf(dialog)->isActive());
    QCOMPARE(fixture.host.calls, QStringList());

    // The mouse focus reason is what makes this count as a user's click; selectRoute() above also
    // moves the focus but starts no timer.
    spin(dialog, QStringLiteral("QSP_Delay_2"))->setFocus(Qt::MouseFocusReason);
    QCOMPARE(dialog.currentRouteInDialog(), 1);
    // No events have been processed since the click, so the delayed call cannot have arrived yet;
    // QTRY_COMPARE then runs the event loop until it does.
    QCOMPARE(fixture.host.calls, QStringList());
    QTRY_COMPARE(fixture.host.calls, QStringList{QStringLiteral("selectChannel(1)")});

    // A second click right away is the user's too: it is not dropped.
    fixture.host.clear();
    spin(dialog, QStringLiteral("QSP_Delay_3"))->setFocus(Qt::MouseFocusReason);
    spin(dialog, QStringLiteral("QSP_Delay_1"))->setFocus(Qt::MouseFocusReason);
    // The two clicks give a single call, for the last output clicked; a call for output 2 would
    // make the list differ.
    QTRY_COMPARE(fixture.host.calls, QStringList{QStringLiteral("selectChannel(0)")});
}

void TestDelayDlg::speakerButtonMutesItsOutputOnly()
{
    setTypes({1, 7});
    // The outputs share a delay group and, below, a link number as well; neither may carry the
    // mute over to output 1.
    setGroups({1, 1});
    linkIds[1] = linkIds[2] = 0;
    DelayDlg dialog;
    QSignalSpy muted(&dialog, &DelayDlg::chMuteClicked);
    MuteButton *left = button(dialog, QStringLiteral("QBtn_CHDelay_1"));

    // Runs the handler of the click timer directly instead of waiting for the time in which a
    // second click could follow.
    left->slotTimerTimeOut();
    QCOMPARE(int(liveGroup.outputs[0].on), 0);
    QCOMPARE(int(liveGroup.outputs[1].on), 1);
    QVERIFY(left->isCheckedLook());
    QVERIFY(!button(dialog, QStringLiteral("QBtn_CHDelay_7"))->isCheckedLook());
    QCOMPARE(muted.count(), 1);
    QCOMPARE(muted.first().first().toInt(), 0);

    left->slotTimerTimeOut();
    QCOMPARE(int(liveGroup.outputs[0].on), 1);
    QVERIFY(!left->isCheckedLook());

    // A double click is reported instead of a click and changes nothing.
    QTest::mouseDClick(left, Qt::LeftButton);
    // A timer still running would deliver a single click later and toggle the mute after all.
    QVERIFY(!timerOf(*left)->isActive());
    QCOMPARE(int(liveGroup.outputs[0].on), 1);
    // The two timeouts gave one signal each; the double click adds none.
    QCOMPARE(muted.count(), 2);

    // Written straight into the model, so the button follows only after refreshMuteIcons().
    liveGroup.outputs[1].on = 0;
    dialog.refreshMuteIcons();
    QVERIFY(button(dialog, QStringLiteral("QBtn_CHDelay_7"))->isCheckedLook());
}

// Output 0 goes from type 6 to type 1: the old field is hidden but still bound, and a delay edit elsewhere reaches
// the visible one.
void TestDelayDlg::hiddenFieldKeepsItsBindingButIsNotUpdated()
{
    setTypes({6});
    setDelays({10});
    DelayDlg dialog;
    sysData.speakerTypes[0] = 1;
    dialog.rebuildSpeakerMap();
    NumSpin *oldField = spin(dialog, QStringLiteral("QSP_Delay_6"));
    QVERIFY(oldField->isHidden());
    // Two fields are now bound to output 0, so an update has to look for the visible one and not
    // just for the route.
    QCOMPARE(oldField->route, 0);

    liveGroup.outputs[0].delay = 200;
    dialog.setRouteDelaySpin(0);
    QCOMPARE(spin(dialog, QStringLiteral("QSP_Delay_1"))->value(), 200);
    // Still the delay from before the change of type, which shows that the update passed this
    // field by.
    QCOMPARE(oldField->value(), 10);
}

void TestDelayDlg::tilesShowTheirOutputsAndSelection()
{
    // linkIds is indexed by output number plus one, so outputs 2 and 5 share link number 40.
    linkIds[1 + 2] = linkIds[1 + 5] = 40;
    currentOutput = 2;
    sysData.speakerTypes[6] = 24;
    liveGroup.outputs[6].gain = 400;
    DelayDlg dialog;
    QList<int> selected;
    for (int i = 0; i < 8; ++i) {
        CH_GainPhaseForm *tile = dialog.gainPhaseTile(i);
        // The tiles start 86 pixels apart and are 58 wide: tile 7 begins at x = 712 and ends
        // within the 840 pixels of the dialog.
        QCOMPARE(tile->geometry(), QRect(110 + 86 * i, 600, 58, 70));
        QCOMPARE(tile->route(), i);
        if (tile->isSelected())
            selected << i;
    }
    // The current output 2 brings its linked partner 5 with it.
    QCOMPARE(selected, (QList<int>{2, 5}));
    QCOMPARE(dialog.gainPhaseSpins()[6]->text(), QStringLiteral("10"));

    // A gain of 400 reads 10 and 440 reads 11, so 40 steps are 1 dB here. The tile shows the new
    // value only after refreshPanel().
    liveGroup.outputs[6].gain = 440;
    dialog.refreshPanel(6);
    QCOMPARE(dialog.gainPhaseSpins()[6]->text(), QStringLiteral("11"));
    // Index 8 is one past the last tile and gives null, so a caller must check the result.
    QCOMPARE(dialog.gainPhaseTile(8), static_cast<CH_GainPhaseForm *>(nullptr));
}

void TestDelayDlg::dragStrip_data()
{
    QTest::addColumn<int>("pressY");
    QTest::addColumn<bool>("moves");
    // The strip covers rows 0 to 24, so these two rows test both sides of its lower edge.
    QTest::newRow("last row of the strip") << 24 << true;
    QTest::newRow("first row below it") << 25 << false;
}

void TestDelayDlg::dragStrip()
{
    QFETCH(int, pressY);
    QFETCH(bool, moves);
    DelayDlg dialog;
    dialog.move(50, 50);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Read after the dialog is exposed, because a window manager may place it somewhere other than
    // the requested spot.
    const QPoint start = dialog.pos();
    const QPoint local(500, pressY);
    const QPoint global = dialog.mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &press);
    // A move event has no button of its own; the held left button is passed in the buttons
    // argument, as in a real drag.
    QMouseEvent move(QEvent::MouseMove, local + QPoint(30, 20), global + QPoint(30, 20), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&dialog, &move);
    QCOMPARE(dialog.pos() != start, moves);
}

void TestDelayDlg::everyWayOutAnnouncesTheCloseOnce_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("close button") << "button";
    QTest::newRow("window system") << "close";
    QTest::newRow("reject") << "reject";
}

void TestDelayDlg::everyWayOutAnnouncesTheCloseOnce()
{
    QFETCH(QString, way);
    // Created on the heap because the dialog deletes itself on closing; the QPointer turns null
    // when that happens.
    QPointer<DelayDlg> dialog = new DelayDlg;
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QSignalSpy closed(dialog.data(), &DelayDlg::closeDelayDlg);
    if (way == QLatin1String("button"))
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("QB_CloseDlg")), Qt::LeftButton);
    else if (way == QLatin1String("close"))
        dialog->close();
    else
        dialog->reject();
    QCOMPARE(closed.count(), 1);
    // deleteLater() waits for the event loop, which is not running here, so the pending deletion
    // is carried out explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(dialog.isNull());
    // Counted again after the destruction, which must not announce the close a second time.
    QCOMPARE(closed.count(), 1);
}

ZVD_TEST_MAIN(TestDelayDlg)
#include "tst_delaydlg.moc"
