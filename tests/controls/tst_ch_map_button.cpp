/*
 * Checks a button that offers speaker types in a popup menu and stores the chosen one for its
 * output. Opening the menu blocks until it closes, so a test that opens it first arms
 * onNextPopup() with the callback that inspects or triggers entries, then calls popupmenu() or
 * clicks. Other tests hand an action straight to CH_Map_Changed() or look only at the actions
 * below the button. Results are read from the globals sysData and liveGroup, which the tests share
 * and therefore need reset each time.
 */
#include "ch_map_button.h"
#include "deviceimage.h"
#include "englishtexts.h"
#include "menuevents.h"
#include "modelstate.h"
#include "testmain.h"

#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QWidgetAction>
#include <cstring>
#include <functional>
#include <memory>

// The menu runs modally, so the checks and the choice are made from inside its event loop.
class TestChMapButton : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void menuStructure_data();
    void menuStructure();
    void frontMidTweetersNeverOffered();
    void menuStates_data();
    void menuStates();
    void choiceStoresTypeWithDefaults_data();
    void choiceStoresTypeWithDefaults();
    void sameTypeChangesNothing();
    void unboundButtonOnlyShowsChoice();
    void typeOver31ShownAsNone();
    void lockedDoesNothing();
    void englishAfterRebuild();
    void mouseSignals();
    void aChoiceActsOnlyOnTheUnitTheMenuWasShownFor_data();
    void aChoiceActsOnlyOnTheUnitTheMenuWasShownFor();
};

namespace
{
const QString titleMark = QStringLiteral("title:");

// Made-up names such as "name 19" show which entries take their text from speakerTypeNames and
// which have words of their own.
QString nameOf(int type)
{
    return QStringLiteral("name %1").arg(type);
}

// Text of each entry: a title row as "title:" + its word, a submenu by its title.
QStringList entryTexts(const QMenu *menu)
{
    QStringList texts;
    for (QAction *action : menu->actions()) {
        // A title row shows its word in a label inside the default widget, not in the action's
        // text, so every title needs a label named MyQMenuTitle.
        if (auto *title = qobject_cast<QWidgetAction *>(action))
            texts << titleMark + title->defaultWidget()->findChild<QLabel *>(QStringLiteral("MyQMenuTitle"))->text();
        else
            texts << action->text();
    }
    return texts;
}

// Type code of each entry; -1 for titles and submenus.
QList<int> entryTypes(const QMenu *menu)
{
    // -1 marks entries without a type because 0 is a real code, the choice that clears an output.
    QList<int> types;
    for (QAction *action : menu->actions())
        types << (action->isCheckable() ? action->data().toInt() : -1);
    return types;
}

// Index -1 gives the top-level menu. Its entry 0 is the plain type 0 action, so submenu 0 sits at
// entry 1 and submenu 4 at entry 5.
QMenu *submenu(CH_Map_Button &button, int index)
{
    QMenu *menu = button.findChild<QMenu *>();
    return index < 0 ? menu : menu->actions().at(index + 1)->menu();
}

// Searches all actions below the button, so it also finds types that no menu shows. The checkable
// test matters for type 0: an action without data converts to 0, and a title or submenu would
// match. Returns null if no action has the type.
QAction *typeAction(CH_Map_Button &button, int type)
{
    for (QAction *action : button.findChildren<QAction *>()) {
        if (action->isCheckable() && action->data().toInt() == type)
            return action;
    }
    return nullptr;
}

// Runs check on the next popup menu from inside its event loop, then closes it.
void onNextPopup(const std::function<void(QMenu *)> &check, bool *seen = nullptr)
{
    // Has no parent and deletes itself after the first popup. Until one appears, each tick finds
    // nothing and returns.
    auto *poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, check, seen] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        // Stopped before check runs, because check may process events and another tick would then
        // run it twice.
        poll->stop();
        poll->deleteLater();
        if (seen)
            *seen = true;
        check(menu);
        // Ends the menu's event loop, which lets the blocked call that opened it return.
        menu->close();
    });
    poll->start();
}

// Ties a button to one output, counted from 0. refreshText() comes last because it shows the type
// stored for that output. Without a parent the caller owns the button.
CH_Map_Button *boundButton(int output, QWidget *parent = nullptr)
{
    auto *button = new CH_Map_Button(parent);
    button->setObjectName(QStringLiteral("QB_CH_TypeName"));
    button->setFixedSize(81, 22);
    button->channel = output;
    button->bindingMode = 4;
    button->refreshText();
    return button;
}
} // namespace

// Qt Test calls this before each test function and each data row. The names must be in place
// before a button is built, since some of its entries show them.
void TestChMapButton::init()
{
    resetProcessState();
    for (int i = 0; i < 32; ++i)
        speakerTypeNames[i] = nameOf(i);
}

// Codes do not follow the order of the entries: on the left of the front submenu the third entry
// is type 5 and the fourth type 3, with 11 and 9 opposite them on the right.
void TestChMapButton::menuStructure_data()
{
    QTest::addColumn<int>("submenu"); // -1: the top level
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<int>>("types");

    const QString l = titleMark + QStringLiteral("左");
    const QString r = titleMark + QStringLiteral("右");
    const QStringList place{"高频", "中频", "中低频", "低频", "全频"};

    QTest::newRow("top") << -1 << QStringList{"空", "前置", "后置", "中置", "超低", "环绕"}
                         << QList<int>{0, -1, -1, -1, -1, -1};
    QTest::newRow("front") << 0 << (QStringList{l} + place + QStringList{r} + place)
                           << QList<int>{-1, 1, 2, 5, 3, 6, -1, 7, 8, 11, 9, 12};
    QTest::newRow("rear") << 1 << (QStringList{l} + place + QStringList{r} + place)
                          << QList<int>{-1, 13, 25, 30, 14, 15, -1, 16, 26, 31, 17, 18};
    QTest::newRow("centre") << 2 << QStringList{nameOf(19), nameOf(20), nameOf(21), nameOf(29)}
                            << QList<int>{19, 20, 21, 29};
    QTest::newRow("subwoofer") << 3 << QStringList{nameOf(22), nameOf(23), nameOf(24)} << QList<int>{22, 23, 24};
    QTest::newRow("surround") << 4 << QStringList{nameOf(27), nameOf(28)} << QList<int>{27, 28};
}

void TestChMapButton::menuStructure()
{
    QFETCH(int, submenu);
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, types);

    CH_Map_Button button;
    // The leading :: is needed because the fetched column submenu hides the function of that name.
    QMenu *menu = ::submenu(button, submenu);
    QVERIFY(menu);
    QCOMPARE(entryTexts(menu), texts);
    QCOMPARE(entryTypes(menu), types);
    for (QAction *action : menu->actions()) {
        if (qobject_cast<QWidgetAction *>(action))
            QVERIFY(!action->isEnabled());
    }
}

// Types 4 and 10 have actions, which menuStates() needs when it walks all 32 types, but these
// carry no text and sit in no menu.
void TestChMapButton::frontMidTweetersNeverOffered()
{
    CH_Map_Button button;
    for (int type : {4, 10}) {
        QAction *action = typeAction(button, type);
        QVERIFY(action);
        QVERIFY(action->text().isEmpty());
        QVERIFY(action->associatedWidgets().isEmpty());
    }
}

// The position in storedTypes is the output, the value its type. Types held by other outputs are
// disabled, while the button's own stays enabled and is ticked: output 0 holds 6, so 6 is ticked
// and 12, 15, 18, 22 and 23 are disabled. Type 0 can be shared and gets no tick.
void TestChMapButton::menuStates_data()
{
    QTest::addColumn<int>("output");
    QTest::addColumn<QList<int>>("storedTypes");
    QTest::addColumn<QList<int>>("disabled");
    QTest::addColumn<int>("ticked"); // 0: none

    const QList<int> defaults{6, 12, 15, 18, 22, 23, 0, 0};
    QTest::newRow("unassigned output") << 6 << defaults << QList<int>{6, 12, 15, 18, 22, 23} << 0;
    QTest::newRow("own type ticked and free") << 0 << defaults << QList<int>{12, 15, 18, 22, 23} << 6;
    QTest::newRow("type over 31 elsewhere disables nothing")
        << 0 << QList<int>{6, 12, 200, 18, 32, 23, 0, 0} << QList<int>{12, 18, 23} << 6;
    QTest::newRow("own type over 31 ticks nothing")
        << 7 << QList<int>{6, 12, 15, 18, 22, 23, 0, 99} << QList<int>{6, 12, 15, 18, 22, 23} << 0;
}

void TestChMapButton::menuStates()
{
    QFETCH(int, output);
    QFETCH(QList<int>, storedTypes);
    QFETCH(QList<int>, disabled);
    QFETCH(int, ticked);

    CH_Map_Button button;
    button.channel = output;
    button.bindingMode = 4;
    // A choice left over from an earlier popup must not survive into the next one.
    typeAction(button, 1)->setChecked(true);
    // No row stores type 2, so the popup has to enable it again, or 2 would turn up in
    // shownDisabled.
    typeAction(button, 2)->setEnabled(false);
    for (int c = 0; c < 8; ++c)
        sysData.speakerTypes[c] = static_cast<uint8_t>(storedTypes[c]);

    // Compared after the menu has closed, since a failed QCOMPARE in the callback would leave only
    // the callback. Types are visited in rising order, so the expected lists must be sorted.
    QList<int> shownDisabled;
    QList<int> shownTicked;
    bool seen = false;
    onNextPopup(
        [&](QMenu *) {
            for (int t = 0; t < 32; ++t) {
                if (!typeAction(button, t)->isEnabled())
                    shownDisabled << t;
                if (typeAction(button, t)->isChecked())
                    shownTicked << t;
            }
        },
        &seen);
    button.popupmenu();

    QVERIFY(seen);
    QCOMPARE(shownDisabled, disabled);
    QCOMPARE(shownTicked, ticked ? QList<int>{ticked} : QList<int>{});
}

void TestChMapButton::choiceStoresTypeWithDefaults_data()
{
    QTest::addColumn<int>("output");
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<int>>("crossover"); // hp frequency, type, slope, lp frequency, type, slope
    QTest::addColumn<QList<int>>("mixInputs"); // inputs 1..10 at level 100

    QTest::newRow("none switches the filters off and clears the mix")
        << 0 << 0 << QList<int>{20, 0, 0, 20000, 0, 0} << QList<int>{};
    QTest::newRow("subwoofer on a free output")
        << 6 << 24 << QList<int>{21, 0, 7, 50, 0, 7} << QList<int>{1, 2, 7, 8, 9, 10};
}

void TestChMapButton::choiceStoresTypeWithDefaults()
{
    QFETCH(int, output);
    QFETCH(int, type);
    QFETCH(QList<int>, crossover);
    QFETCH(QList<int>, mixInputs);

    std::unique_ptr<CH_Map_Button> button(boundButton(output));
    OutputData &out = liveGroup.outputs[output];
    // These values differ from both rows in every field, and 55 is neither 0 nor 100, so anything
    // the choice leaves unwritten shows up.
    out.crossover = {1000, 1, 3, 3000, 2, 4};
    std::memset(out.inputMix, 55, 10);
    QSignalSpy changed(button.get(), &CH_Map_Button::eqChanged);

    onNextPopup([&](QMenu *) { typeAction(*button, type)->trigger(); });
    button->popupmenu();

    QCOMPARE(int(sysData.speakerTypes[output]), type);
    const Crossover &x = out.crossover;
    QCOMPARE((QList<int>{x.hpFrequency, x.hpType, x.hpSlope, x.lpFrequency, x.lpType, x.lpSlope}), crossover);
    for (int i = 0; i < 10; ++i)
        QCOMPARE(int(out.inputMix[i]), mixInputs.contains(i + 1) ? 100 : 0);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(button->text(), nameOf(type));
}

// Re-applying the type would reset the crossover and the input mix the user has tuned.
void TestChMapButton::sameTypeChangesNothing()
{
    std::unique_ptr<CH_Map_Button> button(boundButton(0));
    liveGroup.outputs[0].crossover = {1000, 1, 3, 3000, 2, 4};
    liveGroup.outputs[0].inputMix[4] = 37;
    // Whole structures are compared byte by byte, so a write to another output would be noticed
    // too.
    const GroupData liveBefore = liveGroup;
    const SysData sysBefore = sysData;
    QSignalSpy changed(button.get(), &CH_Map_Button::eqChanged);

    button->CH_Map_Changed(typeAction(*button, 6));

    QCOMPARE(std::memcmp(&liveGroup, &liveBefore, sizeof liveGroup), 0);
    QCOMPARE(std::memcmp(&sysData, &sysBefore, sizeof sysData), 0);
    QCOMPARE(changed.count(), 0);
}

void TestChMapButton::unboundButtonOnlyShowsChoice()
{
    // With channel and bindingMode left at their defaults, the choice is shown and announced but
    // reaches no output.
    CH_Map_Button button;
    const GroupData liveBefore = liveGroup;
    const SysData sysBefore = sysData;
    QSignalSpy changed(&button, &CH_Map_Button::eqChanged);

    button.CH_Map_Changed(typeAction(button, 19));

    QCOMPARE(button.text(), nameOf(19));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(std::memcmp(&liveGroup, &liveBefore, sizeof liveGroup), 0);
    QCOMPARE(std::memcmp(&sysData, &sysBefore, sizeof sysData), 0);
}

void TestChMapButton::typeOver31ShownAsNone()
{
    std::unique_ptr<CH_Map_Button> button(boundButton(2));
    QCOMPARE(button->text(), nameOf(15));
    // Names exist for 0 to 31 only. For 40, refreshText() does more than show type 0: it also
    // writes 0 back to sysData.
    sysData.speakerTypes[2] = 40;
    button->refreshText();
    QCOMPARE(button->text(), nameOf(0));
    QCOMPARE(int(sysData.speakerTypes[2]), 0);
}

void TestChMapButton::lockedDoesNothing()
{
    QWidget window;
    CH_Map_Button *button = boundButton(0, &window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy clicked(button, &QPushButton::clicked);

    button->setLocked(true);
    QVERIFY(!button->isEnabled());
    QCOMPARE(button->cursor().shape(), Qt::ArrowCursor);
    bool seen = false;
    // With no popup to stop it, this poll runs on past the locked half and closes the menu opened
    // after unlocking.
    onNextPopup([](QMenu *) {}, &seen);
    // The menu runs modally inside the call that opens it: one opened has been seen by the time the call returns.
    button->popupmenu();
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(!seen);
    QCOMPARE(clicked.count(), 0);

    button->setLocked(false);
    QVERIFY(button->isEnabled());
    QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY(seen);
}

void TestChMapButton::englishAfterRebuild()
{
    std::unique_ptr<CH_Map_Button> button;
    int actionCount = 0;
    {
        // This object is gone before the texts are compared, so the entries must have taken their
        // English words while it existed.
        EnglishTexts english;
        QVERIFY(english.loaded);
        button.reset(boundButton(0));
        // Counted before the rebuild, so actions left over from the old menu would raise the later
        // count.
        actionCount = button->findChildren<QAction *>().size();
        button->rebuildMenu();
    }

    QMenu *menu = button->findChild<QMenu *>();
    QCOMPARE(button->findChildren<QMenu *>().size(), 6);
    QCOMPARE(button->findChildren<QAction *>().size(), actionCount);
    QCOMPARE(menu->styleSheet(), QStringLiteral("font-size:9px;"));
    QCOMPARE(button->styleSheet(), QStringLiteral("font-size:9px;"));
    QCOMPARE(entryTexts(menu), (QStringList{"Null", "Front", "Rear", "Center", "Subwoofer", "Surround"}));
    QCOMPARE(entryTexts(submenu(*button, 0)).mid(0, 6),
             (QStringList{titleMark + "Left", "Treble", "Midrange", "Mid Bass", "Bass", "Full-range"}));
    QCOMPARE(entryTexts(submenu(*button, 1)).at(6), titleMark + "Right");

    // The click connection made at construction still opens the rebuilt menu, once.
    QSignalSpy changed(button.get(), &CH_Map_Button::eqChanged);
    // Only one poll is armed, so a second menu from a doubled connection would find nothing to
    // close it.
    onNextPopup([&](QMenu *shown) {
        QCOMPARE(shown, menu);
        typeAction(*button, 7)->trigger();
    });
    button->click();
    QCOMPARE(changed.count(), 1);
}

void TestChMapButton::mouseSignals()
{
    QWidget window;
    CH_Map_Button *button = boundButton(0, &window);
    button->move(30, 20);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy doubled(button, &CH_Map_Button::doubleClicked);
    QSignalSpy right(button, &CH_Map_Button::rightButtonClicked);

    for (Qt::MouseButton b : {Qt::RightButton, Qt::LeftButton}) {
        // Sent once per button. The total of 1 shows that just one of the two raises
        // doubleClicked.
        QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(4, 6), b, b, Qt::NoModifier);
        QApplication::sendEvent(button, &twice);
    }
    QCOMPARE(doubled.count(), 1);
    QTest::mouseClick(button, Qt::RightButton, Qt::NoModifier, QPoint(4, 6));
    QCOMPARE(right.count(), 1);
    QCOMPARE(right.first().first().toPoint(), button->mapToGlobal(QPoint(4, 6)));
}

void TestChMapButton::aChoiceActsOnlyOnTheUnitTheMenuWasShownFor_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("type");
    QTest::addColumn<UnitChange>("change");
    QTest::addColumn<bool>("endRuns");
    // Each event is tried on a top-level entry and on one in a submenu. The stored and chosen
    // types differ in both, because choosing the stored type does nothing and would hide whether
    // the choice acted.
    for (const MenuEvent &event : menuEvents) {
        QTest::addRow("none, %s", event.name) << 24 << 0 << event.change << event.endRuns;
        QTest::addRow("subwoofer submenu, %s", event.name) << 0 << 24 << event.change << event.endRuns;
    }
}

// The menu of output 8 open (with the submenu that holds the type), the unit changes under it: a choice acts only
// on the unit the menu was shown for.
void TestChMapButton::aChoiceActsOnlyOnTheUnitTheMenuWasShownFor()
{
    QFETCH(int, from);
    QFETCH(int, type);
    QFETCH(UnitChange, change);
    QFETCH(bool, endRuns);
    const LinkedUnit linked;
    sysData.speakerTypes[7] = uint8_t(from);
    std::unique_ptr<CH_Map_Button> button(boundButton(7));
    const GroupData liveBefore = liveGroup;
    const SysData sysBefore = sysData;
    QSignalSpy changed(button.get(), &CH_Map_Button::eqChanged);

    bool shown = false;
    onNextPopup(
        [&](QMenu *menu) { shown = chooseWhileTheUnitChanges(menu, typeAction(*button, type), change, endRuns); });
    button->popupmenu();

    // False is expected only when the unit changes through an event with endRuns set. It also
    // stays false if no popup came, which fails the other rows.
    QCOMPARE(shown, change == UnitChange::None || !endRuns);
    const bool acts = change == UnitChange::None;
    QCOMPARE(changed.count(), acts ? 1 : 0);
    QCOMPARE(int(sysData.speakerTypes[7]), acts ? type : from);
    // A refused choice must not write the crossover or mix defaults either, so everything is
    // compared.
    if (!acts) {
        QCOMPARE(std::memcmp(&liveGroup, &liveBefore, sizeof liveGroup), 0);
        QCOMPARE(std::memcmp(&sysData, &sysBefore, sizeof sysData), 0);
    }
}

ZVD_TEST_MAIN(TestChMapButton)
#include "tst_ch_map_button.moc"
