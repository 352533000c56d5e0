/*
 * Exercises the two group link buttons, SetLinkButton and DelayLinkButton, through their common
 * base LinkGroupButton. A left press starts a timer, its timeout shows a menu of groups, and
 * choosing an entry writes a link id into linkIds or delayLinkIds, changes the button's look and
 * emits mouseClicked. The tests enter this path at different points: with mouse events on a shown
 * window, by calling slotTimerTimeOut() directly, or by triggering a menu action with the menu
 * hidden. The ids are process-wide, so init() resets the state before each row.
 */
#include "delaylinkbutton.h"
#include "deviceimage.h"
#include "englishtexts.h"
#include "linkmenuitem.h"
#include "menuevents.h"
#include "modelstate.h"
#include "setlinkbutton.h"
#include "testmain.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTimer>
#include <QWidgetAction>
#include <cstring>

class TestLinkButtons : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void singleClickShowsMenuAfterDelay_data();
    void singleClickShowsMenuAfterDelay();
    void noMenuWhenTheUnitChangedBeforeIt_data();
    void noMenuWhenTheUnitChangedBeforeIt();
    void doubleClickShowsNoMenu_data();
    void doubleClickShowsNoMenu();
    void rightReleaseReportsScreenPosition_data();
    void rightReleaseReportsScreenPosition();
    void setLinkMenuEntries();
    void setLinkWrites_data();
    void setLinkWrites();
    void clickOnEntryChooses();
    void delayLinkMenuEntries();
    void delayLinkWrites_data();
    void delayLinkWrites();
    void checkedBorderTakesGroupColour();
    void englishAfterRebuild();
    void aChoiceActsOnlyOnTheUnitTheMenuWasShownFor_data();
    void aChoiceActsOnlyOnTheUnitTheMenuWasShownFor();
};

namespace
{
QLabel *entryLabel(QAction *action)
{
    // An entry's default widget may be the label itself or a container with the label inside; both
    // are handled. The cast relies on the action being a QWidgetAction.
    QWidget *w = static_cast<QWidgetAction *>(action)->defaultWidget();
    return qobject_cast<QLabel *>(w) ? static_cast<QLabel *>(w) : w->findChild<QLabel *>();
}

QStringList entryTexts(QPushButton &button)
{
    QStringList texts;
    for (QAction *action : button.findChild<QMenu *>()->actions())
        texts << entryLabel(action)->text();
    return texts;
}

// The data holds the group an entry stands for, 0 for cancel, so it need not equal the entry's
// position in the menu.
QList<int> entryData(QPushButton &button)
{
    QList<int> data;
    for (QAction *action : button.findChild<QMenu *>()->actions())
        data << action->data().toInt();
    return data;
}

// The button has two owners, the returned pointer and the parent. Callers must declare the parent
// first: locals go in reverse order, so the button is deleted first and leaves its parent's child
// list. The other way round it would be deleted twice.
std::unique_ptr<LinkGroupButton> makeButton(bool delayLink, QWidget *parent)
{
    std::unique_ptr<LinkGroupButton> button;
    if (delayLink)
        button = std::make_unique<DelayLinkButton>(parent);
    else
        button = std::make_unique<SetLinkButton>(parent);
    // The height decides the expected menu corners: (40, 0) is just past the right edge, and (-2,
    // 26) is two pixels under the bottom edge at 24 and two to the left.
    button->setFixedSize(40, 24);
    button->move(60, 50);
    return button;
}

void sendMouse(QWidget *w, QEvent::Type type, Qt::MouseButton button)
{
    // Qt reports the held buttons as they are after the event, so a release of the single button
    // leaves none.
    QMouseEvent e(type, QPointF(5, 5), w->mapToGlobal(QPoint(5, 5)), button,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// The timer a left press starts; the menu comes when it fires.
QTimer *clickTimer(QPushButton &button)
{
    // Direct children only, so that a timer deeper down, such as one inside the menu, is not taken
    // for it.
    return button.findChild<QTimer *>(QString(), Qt::FindDirectChildrenOnly);
}

// Chooses entry index of the button's menu as a click in the shown menu would.
void choose(QPushButton &button, int index)
{
    // Works with the menu hidden. The connected code has run when trigger() returns, so callers
    // can check the written ids on the next line.
    button.findChild<QMenu *>()->actions().at(index)->trigger();
}
} // namespace

void TestLinkButtons::init()
{
    resetProcessState();
}

void TestLinkButtons::cleanup()
{
    // Closes what a test left open, for instance when a failed check returned early; an open popup
    // would take the input meant for the next row.
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
}

void TestLinkButtons::singleClickShowsMenuAfterDelay_data()
{
    QTest::addColumn<bool>("delayLink");
    QTest::addColumn<QPoint>("menuCorner"); // in the button's coordinates
    QTest::newRow("EQ link: right of the button") << false << QPoint(40, 0);
    QTest::newRow("delay link: below the button") << true << QPoint(-2, 26);
}

void TestLinkButtons::singleClickShowsMenuAfterDelay()
{
    QFETCH(bool, delayLink);
    QFETCH(QPoint, menuCorner);
    QWidget window;
    window.resize(300, 200);
    auto button = makeButton(delayLink, &window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QMenu *menu = button->findChild<QMenu *>();
    QSignalSpy clicked(button.get(), &QPushButton::clicked);
    QSignalSpy chosen(button.get(), &LinkGroupButton::mouseClicked);
    // Entry 0 is the input block's id, entries 1 to 8 are those of the outputs.
    const int32_t linkBefore[9] = {linkIds[0], linkIds[1], linkIds[2], linkIds[3], linkIds[4],
                                   linkIds[5], linkIds[6], linkIds[7], linkIds[8]};

    // Started before the press, so the time measured cannot be shorter than the button's own wait.
    // The 200 ms below is therefore a sound lower bound even on a slow machine.
    QElapsedTimer sincePress;
    sincePress.start();
    sendMouse(button.get(), QEvent::MouseButtonPress, Qt::LeftButton);
    sendMouse(button.get(), QEvent::MouseButtonRelease, Qt::LeftButton);
    QVERIFY(!menu->isVisible());
    QTRY_VERIFY(menu->isVisible());
    QVERIFY(sincePress.elapsed() >= 200);
    QCOMPARE(menu->pos(), button->mapToGlobal(menuCorner));
    // Press and release only ask for the menu: they must neither count as an ordinary click nor
    // toggle the checked state.
    QCOMPARE(clicked.count(), 0);
    QVERIFY(!button->isChecked());

    // Closing without a choice changes nothing.
    menu->close();
    QCOMPARE(chosen.count(), 0);
    QCOMPARE(std::memcmp(linkBefore, linkIds, sizeof linkBefore), 0);
}

void TestLinkButtons::noMenuWhenTheUnitChangedBeforeIt_data()
{
    QTest::addColumn<bool>("delayLink");
    QTest::addColumn<bool>("anotherUnit"); // or the read-out showed the unit locked
    QTest::newRow("EQ link, locked") << false << false;
    QTest::newRow("EQ link, another unit") << false << true;
    QTest::newRow("delay link, locked") << true << false;
    QTest::newRow("delay link, another unit") << true << true;
}

// The menu was asked for on the unit as it was at the press.
void TestLinkButtons::noMenuWhenTheUnitChangedBeforeIt()
{
    QFETCH(bool, delayLink);
    QFETCH(bool, anotherUnit);
    QWidget window;
    auto button = makeButton(delayLink, &window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy fired(clickTimer(*button), &QTimer::timeout);

    sendMouse(button.get(), QEvent::MouseButtonPress, Qt::LeftButton);
    sendMouse(button.get(), QEvent::MouseButtonRelease, Qt::LeftButton);
    // Changed after the press and before the event loop runs again, so the timer has not fired yet
    // and its handler meets the new state.
    if (anotherUnit)
        ++connectionNumber;
    else
        unitLocked = true;
    // Without waiting for the timeout the menu could be absent merely because it was too early to
    // look. The loop is left only after the timeout's other slots have run, so the button has had
    // its chance to show the menu.
    QVERIFY(fired.wait());
    QVERIFY(!button->findChild<QMenu *>()->isVisible());
}

void TestLinkButtons::doubleClickShowsNoMenu_data()
{
    QTest::addColumn<bool>("delayLink");
    QTest::newRow("EQ link") << false;
    QTest::newRow("delay link") << true;
}

void TestLinkButtons::doubleClickShowsNoMenu()
{
    QFETCH(bool, delayLink);
    QWidget window;
    auto button = makeButton(delayLink, &window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy doubled(button.get(), &LinkGroupButton::doubleClicked);

    sendMouse(button.get(), QEvent::MouseButtonPress, Qt::LeftButton);
    sendMouse(button.get(), QEvent::MouseButtonRelease, Qt::LeftButton);
    // Events come in the order of a real double click: press, release, double click, release. The
    // first press starts the timer, the double click has to stop it, and the last release must not
    // start it again.
    sendMouse(button.get(), QEvent::MouseButtonDblClick, Qt::LeftButton);
    sendMouse(button.get(), QEvent::MouseButtonRelease, Qt::LeftButton);
    // No timer runs, so no menu can come later either.
    QVERIFY(!clickTimer(*button)->isActive());
    QCOMPARE(doubled.count(), 1);
    // With the right button a double click neither emits doubleClicked nor starts the timer, so
    // the count stays at 1.
    sendMouse(button.get(), QEvent::MouseButtonDblClick, Qt::RightButton);
    QVERIFY(!clickTimer(*button)->isActive());
    QVERIFY(!button->findChild<QMenu *>()->isVisible());
    QCOMPARE(doubled.count(), 1);
}

void TestLinkButtons::rightReleaseReportsScreenPosition_data()
{
    // Borrows the two rows, one for each kind of button; a column or row added there takes effect
    // here too.
    doubleClickShowsNoMenu_data();
}

void TestLinkButtons::rightReleaseReportsScreenPosition()
{
    QFETCH(bool, delayLink);
    QWidget window;
    auto button = makeButton(delayLink, &window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy right(button.get(), &LinkGroupButton::rightButtonClicked);

    QTest::mouseClick(button.get(), Qt::RightButton, Qt::NoModifier, QPoint(7, 9));
    QCOMPARE(right.count(), 1);
    // The button lies at (60, 50) in its window, so a signal carrying local coordinates would not
    // match.
    QCOMPARE(right.first().first().toPoint(), button->mapToGlobal(QPoint(7, 9)));
    QVERIFY(!clickTimer(*button)->isActive());
    QVERIFY(!button->findChild<QMenu *>()->isVisible());
}

void TestLinkButtons::setLinkMenuEntries()
{
    SetLinkButton button;
    QMenu *menu = button.findChild<QMenu *>();
    QCOMPARE(menu->objectName(), QStringLiteral("QMenu_LinkBtn"));
    QCOMPARE(entryTexts(button), (QStringList{"联调 1", "联调 2", "联调 3", "联调 4", "取消联调"}));
    // Cancel stands last, at position 4, but carries 0. In the delay link menu it comes first.
    QCOMPARE(entryData(button), (QList<int>{1, 2, 3, 4, 0}));
    for (int i = 0; i < 5; ++i) {
        QLabel *label = entryLabel(menu->actions().at(i));
        // The names count from 1 and include cancel, which is LinkActLabel5. The top border
        // divides an entry from the one above, so the first goes without.
        QCOMPARE(label->objectName(), QStringLiteral("LinkActLabel%1").arg(i + 1));
        QCOMPARE(label->size(), QSize(80, 30));
        QCOMPARE(label->styleSheet().contains(QLatin1String("border-top")), i > 0);
    }
}

void TestLinkButtons::setLinkWrites_data()
{
    QTest::addColumn<int>("blockType");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("entry"); // menu position 0..4
    // Index into linkIds: 0 for the input block, channel + 1 for an output, so channel 2 lands in
    // entry 3.
    QTest::addColumn<int>("linkEntry");
    // Joining a group gives 200 + group. Cancel gives an output its own channel number, 2 for
    // channel 2, and the input block 0.
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("flag");
    QTest::addColumn<QString>("text");

    QTest::newRow("output, group 1") << 4 << 2 << 0 << 3 << 201 << 1 << "1";
    QTest::newRow("output, group 3") << 4 << 2 << 2 << 3 << 203 << 3 << "3";
    QTest::newRow("output, group 4") << 4 << 7 << 3 << 8 << 204 << 4 << "4";
    QTest::newRow("output, cancel: a group of its own") << 4 << 2 << 4 << 3 << 2 << 0 << "";
    QTest::newRow("output 0, cancel") << 4 << 0 << 4 << 1 << 0 << 0 << "";
    QTest::newRow("input block, group 2") << 3 << 0 << 1 << 0 << 202 << 2 << "2";
    QTest::newRow("input block, cancel") << 3 << 0 << 4 << 0 << 0 << 0 << "";
}

void TestLinkButtons::setLinkWrites()
{
    QFETCH(int, blockType);
    QFETCH(int, channel);
    QFETCH(int, entry);
    QFETCH(int, linkEntry);
    QFETCH(int, id);
    QFETCH(int, flag);
    QFETCH(QString, text);

    SetLinkButton button;
    button.blockType = blockType;
    button.channel = channel;
    // The 77 here, the 9 in the flag and the text x are values no row expects, so a write that did
    // not happen cannot pass as the right result.
    linkIds[linkEntry] = 77;
    // Has to be a reference into liveGroup: the test reads the byte there after the choice and
    // then puts the marker back in place.
    uint8_t &flagByte = blockType == 4 ? liveGroup.outputs[channel].linkFlag : liveGroup.music.settings5;
    flagByte = 9;
    button.setText(QStringLiteral("x"));
    // Copied once the marker 9 is set. Putting the 9 back after the choice hides the one byte that
    // may change, so a difference in the comparison is a stray write.
    const GroupData liveBefore = liveGroup;
    QSignalSpy chosen(&button, &LinkGroupButton::mouseClicked);

    choose(button, entry);

    QCOMPARE(int(linkIds[linkEntry]), id);
    QCOMPARE(int(flagByte), flag);
    QCOMPARE(button.text(), text);
    QCOMPARE(chosen.count(), 1);
    // Nothing else in the set moves.
    flagByte = 9;
    QCOMPARE(std::memcmp(&liveGroup, &liveBefore, sizeof liveGroup), 0);
}

void TestLinkButtons::clickOnEntryChooses()
{
    QWidget window;
    window.resize(300, 200);
    SetLinkButton *button = new SetLinkButton(&window);
    button->channel = 5;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy chosen(button, &LinkGroupButton::mouseClicked);

    // Opens the menu as the timeout would, without the wait.
    button->slotTimerTimeOut();
    QMenu *menu = button->findChild<QMenu *>();
    QTRY_VERIFY(menu->isVisible());
    // A mouse click on the label instead of trigger(): the widget covers the entry, and the click
    // still has to reach the action. Position 1 is group 2 and channel 5 is linkIds[6], hence 202
    // there.
    QTest::mouseClick(entryLabel(menu->actions().at(1)), Qt::LeftButton);

    QCOMPARE(chosen.count(), 1);
    QCOMPARE(int(linkIds[6]), 202);
    QCOMPARE(button->text(), QStringLiteral("2"));
}

void TestLinkButtons::delayLinkMenuEntries()
{
    DelayLinkButton button;
    QMenu *menu = button.findChild<QMenu *>();
    QCOMPARE(menu->objectName(), QStringLiteral("QMenu_LinkBtn"));
    QCOMPARE(entryTexts(button), (QStringList{"取消联调", "联调1", "联调2", "联调3", "联调4", "联调5", "联调6"}));
    // Cancel comes first, so position and group number agree in this menu: entry 5 is group 5.
    QCOMPARE(entryData(button), (QList<int>{0, 1, 2, 3, 4, 5, 6}));
    for (QAction *action : menu->actions()) {
        auto *item = qobject_cast<LinkMenuItem *>(static_cast<QWidgetAction *>(action)->defaultWidget());
        QVERIFY(item);
        QCOMPARE(item->size(), QSize(80, 28));
    }
    // The entry is drawn in its group's colour, the same one delayLinkWrites() expects on the
    // button for group 5.
    QVERIFY(entryLabel(menu->actions().at(5))->styleSheet().endsWith(QLatin1String("color:#fabd2a")));
}

void TestLinkButtons::delayLinkWrites_data()
{
    QTest::addColumn<int>("route");
    QTest::addColumn<int>("entry");
    // 200 + group as for the EQ link, but cancel gives 100 + route: route 3 gets 103 and route 0
    // gets 100.
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("colour");
    QTest::newRow("group 5") << 3 << 5 << 205 << "#fabd2a";
    QTest::newRow("group 1") << 0 << 1 << 201 << "#57ee23";
    QTest::newRow("group 6") << 7 << 6 << 206 << "#3eb9ff";
    QTest::newRow("cancel: alone again") << 3 << 0 << 103 << "#ffffff";
    QTest::newRow("output 0, cancel") << 0 << 0 << 100 << "#ffffff";
}

void TestLinkButtons::delayLinkWrites()
{
    QFETCH(int, route);
    QFETCH(int, entry);
    QFETCH(int, id);
    QFETCH(QString, colour);

    DelayLinkButton button;
    button.route = route;
    delayLinkIds[route] = 7;
    int32_t expected[8];
    // Copied after the marker 7 is set, then one element is replaced, so comparing all eight also
    // catches a write to another route.
    std::memcpy(expected, delayLinkIds, sizeof expected);
    expected[route] = id;
    QSignalSpy chosen(&button, &LinkGroupButton::mouseClicked);

    choose(button, entry);

    QCOMPARE(std::memcmp(delayLinkIds, expected, sizeof expected), 0);
    // arg() puts the colour in both places of %1, border and text. The button has no such object
    // name here, so this checks the wording of the sheet; checkedBorderTakesGroupColour() checks
    // its effect.
    QCOMPARE(button.styleSheet(),
             QStringLiteral("QPushButton#QBtn_CH_DelayBTN:checked{border:1px solid %1;color:%1;}").arg(colour));
    QCOMPARE(chosen.count(), 1);
}

void TestLinkButtons::checkedBorderTakesGroupColour()
{
    DelayLinkButton button;
    // The sheet's selector goes by object name; without it the rule would not match and the border
    // would not take the colour.
    button.setObjectName(QStringLiteral("QBtn_CH_DelayBTN"));
    button.setFixedSize(40, 24);
    choose(button, 5);
    // Left border at half of the height 24. The rule is tied to the checked state, so the group
    // colour must not show yet although the group is already chosen.
    const QColor unchecked(button.grab().toImage().pixel(0, 12));
    QVERIFY(unchecked != QColor("#fabd2a"));
    button.setChecked(true);
    QCOMPARE(QColor(button.grab().toImage().pixel(0, 12)), QColor("#fabd2a"));
}

void TestLinkButtons::englishAfterRebuild()
{
    SetLinkButton eqLink;
    DelayLinkButton delayLink;
    {
        // Lives only while the menus are rebuilt. The texts are compared after it is gone, so they
        // must have been fixed by rebuildMenu().
        EnglishTexts english;
        QVERIFY(english.loaded);
        eqLink.rebuildMenu();
        delayLink.rebuildMenu();
    }

    // No event loop runs since the rebuild, so the old menu must be deleted at once. With two
    // menus present, findChild() in the helpers could return the stale one.
    QCOMPARE(eqLink.findChildren<QMenu *>().size(), 1);
    QCOMPARE(entryTexts(eqLink), (QStringList{"Link 1", "Link 2", "Link 3", "Link 4", "Cancel Link"}));
    QCOMPARE(entryTexts(delayLink).mid(0, 2), (QStringList{"Cancel Link", "Link 1"}));

    // The old menu's connection went with it: one choice, one signal.
    QSignalSpy chosen(&eqLink, &LinkGroupButton::mouseClicked);
    choose(eqLink, 0);
    QCOMPARE(chosen.count(), 1);
}

void TestLinkButtons::aChoiceActsOnlyOnTheUnitTheMenuWasShownFor_data()
{
    QTest::addColumn<bool>("delayLink");
    QTest::addColumn<UnitChange>("change");
    QTest::addColumn<bool>("endRuns");
    for (const MenuEvent &event : menuEvents) {
        QTest::addRow("EQ link, %s", event.name) << false << event.change << event.endRuns;
        QTest::addRow("delay link, %s", event.name) << true << event.change << event.endRuns;
    }
}

// Output 4's group menu open, the unit changes under it: group 2 (delay: group 1) is taken only on the unit the
// menu was shown for.
void TestLinkButtons::aChoiceActsOnlyOnTheUnitTheMenuWasShownFor()
{
    QFETCH(bool, delayLink);
    QFETCH(UnitChange, change);
    QFETCH(bool, endRuns);
    const LinkedUnit linked;
    QWidget window;
    window.resize(300, 200);
    auto button = makeButton(delayLink, &window);
    if (delayLink)
        static_cast<DelayLinkButton *>(button.get())->route = 3;
    else
        static_cast<SetLinkButton *>(button.get())->channel = 3;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Output 4 has index 3 among the delay routes and index 4 in linkIds, where 0 is the input
    // block.
    int32_t &id = delayLink ? delayLinkIds[3] : linkIds[4];
    const int32_t before = id;
    QSignalSpy chosen(button.get(), &LinkGroupButton::mouseClicked);

    button->slotTimerTimeOut();
    QMenu *menu = button->findChild<QMenu *>();
    QTRY_VERIFY(menu->isVisible());
    const bool shown = chooseWhileTheUnitChanges(menu, menu->actions().at(1), change, endRuns);

    // The menu is expected to be gone before the choice when the unit changed and endRuns is set.
    // With a change but without endRuns it is still open, so the refusal has to come from the
    // handling of the choice itself.
    QCOMPARE(shown, change == UnitChange::None || !endRuns);
    const bool acts = change == UnitChange::None;
    QCOMPARE(chosen.count(), acts ? 1 : 0);
    // Position 1 is group 1 in the delay menu, where cancel comes first, and group 2 in the EQ
    // menu, which gives 201 and 202. A refused choice leaves the id as it was.
    QCOMPARE(int(id), acts ? 201 + int(!delayLink) : int(before));
}

ZVD_TEST_MAIN(TestLinkButtons)
#include "tst_linkbuttons.moc"
