/*
 * Works the program's windows at random, from a seed that is printed so a failing run can be
 * repeated. init builds the session and the objects that watch it; the test then runs its known
 * steps and loops: one action, a short pause, a wait until menus and modal windows are gone, and a
 * checkpoint at random distances. Modal windows are answered through a callback that can nest,
 * since act may open a window and answerModal calls act inside it. The shared counter done numbers
 * the trail and bounds both the loop and the actions taken inside dialogs.
 */
#include "soak.h"

#include "filechooser.h"
#include "optionsmenubtn.h"
#include "soaksettings.h"
#include "testmain.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>

namespace
{
// What a hand can work: everything else is a label or a frame.
bool workable(const QWidget *widget)
{
    // Matched by class name through the meta-object, so subclasses count as well and the custom
    // controls need no header here.
    static const char *const kinds[] = {"QAbstractButton",  "QAbstractSpinBox", "QAbstractSlider", "QComboBox",
                                        "QLineEdit",        "CCFStatic",        "PixmapSlider",    "CustomDial",
                                        "DelayArrowWidget", "Circlewidget",     "MixRouteWidget",  "SpeakerForm"};
    for (const char *kind : kinds) {
        if (widget->inherits(kind))
            return true;
    }
    // An item view receives its mouse events on its viewport, a plain child widget, which is
    // recognised by its parent. A widget without a parent gives null here and is not workable.
    return qobject_cast<const QAbstractItemView *>(widget->parentWidget()) != nullptr;
}

// Buttons that end the program or hide its window. (The firmware upgrade's menu entry is left out in answerMenu.)
bool leftOut(const QWidget *widget)
{
    static const QStringList names = {QStringLiteral("btnMenu_Close"), QStringLiteral("btnMenu_Min")};
    return names.contains(widget->objectName());
}

// For the trail: a spin box's own text field is named after its spin box.
QString named(const QWidget *widget)
{
    // Qt gives the inner editor of every spin box this same name, which would not tell one field
    // from another in the trail.
    if (widget->objectName() == QLatin1String("qt_spinbox_lineedit") && widget->parentWidget())
        widget = widget->parentWidget();
    return QLatin1String(widget->metaObject()->className()) + QLatin1Char(' ') + widget->objectName();
}

// pick gets the width and the height as exclusive bounds, raised to at least 1 so that an empty
// rectangle still yields a point. For a rectangle of 100 by 20 at (-40,-40), x runs from -40 to 59
// and y from -40 to -21.
QPoint somewhereIn(const QRect &rect, const std::function<int(int)> &pick)
{
    return rect.topLeft() + QPoint(pick(qMax(1, rect.width())), pick(qMax(1, rect.height())));
}

// Typed texts: mostly numbers in and out of every field's range, a few that are not numbers at all.
const QStringList typedTexts = {QStringLiteral("0"),     QStringLiteral("1"),      QStringLiteral("12"),
                                QStringLiteral("-3"),    QStringLiteral("-60"),    QStringLiteral("6"),
                                QStringLiteral("2.5"),   QStringLiteral("100"),    QStringLiteral("999"),
                                QStringLiteral("20000"), QStringLiteral("123456"), QStringLiteral("-"),
                                QStringLiteral("."),     QStringLiteral("1e3"),    QStringLiteral("")};
const Qt::Key keys[] = {Qt::Key_Up,    Qt::Key_Down,   Qt::Key_Left,  Qt::Key_Right,  Qt::Key_PageUp, Qt::Key_PageDown,
                        Qt::Key_Tab,   Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Delete, Qt::Key_Backspace,
                        Qt::Key_Space, Qt::Key_Home,   Qt::Key_End,   Qt::Key_5,      Qt::Key_Minus};
} // namespace

// The order matters: the random source is seeded before anything draws from it, and the presets,
// the message answers and the file chooser are in place before the cable is plugged in, because
// the program may need them from then on.
void TestE2eSoak::init()
{
    const SoakSettings settings = SoakSettings::fromEnvironment();
    QVERIFY2(settings.error.isEmpty(), qPrintable(settings.error));
    seed = settings.seed;
    actions = settings.actions;
    random.seed(seed);
    qInfo("soak: %s", qPrintable(replay()));
    s = std::make_unique<UserSession>();
    // Stored presets as a unit holds them after use: whole sets of their own, so a recall shows.
    for (int p = 1; p <= 6; ++p) {
        GroupData preset = UserSession::tunedSet();
        // Each preset lies 20 further below the tuned set: preset 1 by 20, preset 6 by 120. No two
        // share a gain, so recalling the wrong one can be told apart. The cast is needed because
        // the subtraction is done in int.
        for (OutputData &output : preset.outputs)
            output.gain = uint16_t(output.gain - 20 * p);
        textToField(preset.name, 16, QStringLiteral("Stored %1").arg(p));
        s->unit->processor().setPreset(p, preset);
    }
    links = std::make_unique<LinkWatch>(*s, [this](const QString &action) { note(action); });
    record = std::make_unique<UserRecord>(*s);
    // During the known steps the answer is fixed at 1, so they take the same path each time;
    // otherwise 0 or 1 is drawn. The record is told which, as the answer decides what the program
    // does next.
    s->onMessage = [this](const QString &text) {
        links->noticeShown(done);
        const int answer = known ? 1 : pick(2);
        record->answered(text, answer);
        return answer;
    };
    setFileChooser([this](QFileDialog &dialog) { return chooseFile(dialog); });
    plugged = s->plugIn();
    QVERIFY(plugged);
    presets = std::make_unique<StoredPresetWatch>(s->unit->processor());
}

// The chooser hook captures this test object, so it is taken out first. The watchers were built on
// the session or its processor and therefore go before the session does.
void TestE2eSoak::cleanup()
{
    if (QTest::currentTestFailed())
        qWarning("soak failed: %s\nlast actions:\n  %s", qPrintable(replay()),
                 qPrintable(trail.join(QStringLiteral("\n  "))));
    setFileChooser(nullptr);
    presets.reset();
    record.reset();
    links.reset();
    s.reset();
}

// The seed alone does not describe a run: the action count decides where the loop ends and where
// the last checkpoint falls. With seed 7 and 500 actions this gives "ZVD_SOAK_SEED=7
// ZVD_SOAK_ACTIONS=500".
QString TestE2eSoak::replay() const
{
    return QStringLiteral("ZVD_SOAK_SEED=%1 ZVD_SOAK_ACTIONS=%2").arg(seed).arg(actions);
}

// Keeps the latest 120 entries; the 121st pushes out the oldest. Several entries can carry the
// same number, because cable pulls, language switches and answers to windows do not advance done.
void TestE2eSoak::note(const QString &action)
{
    trail << QStringLiteral("%1: %2").arg(done).arg(action);
    if (trail.size() > 120)
        trail.removeFirst();
}

void TestE2eSoak::randomUseKeepsUnitProgramAndScreenAgreeing()
{
    // Has to be armed before the first step: a modal window runs its own event loop, and the call
    // that opened it does not return until something answers the window.
    answerModals();
    // A failed QVERIFY in a called function returns only from that function, so the failure is
    // asked for here before going on. The loop condition does the same for its steps.
    knownSteps();
    if (QTest::currentTestFailed())
        return;
    // The first checkpoint falls due 20 to 49 actions in, as pick(30) gives 0 to 29.
    int nextCheck = 20 + pick(30);
    while (done < actions && !QTest::currentTestFailed()) {
        // Out of 100: 2 for the cable, 2 for the language, 5 for a title button and the remaining
        // 91 for an action in some window. The first two do not advance done, so the loop can make
        // more passes than there are actions.
        const int roll = pick(100);
        if (roll < 2)
            pullOrPlugCable();
        else if (roll < 4)
            switchLanguage();
        else if (roll < 9)
            clickTitleButton();
        else
            act(chooseWindow());
        // The user's pause: the link works meanwhile, and menus popped up without a loop of their own are
        // answered here.
        QTest::qWait(1 + pick(5));
        // The wait runs the event loop, which is what lets a window that is still up be answered
        // and closed. Without it the next action could start under a window left from this one.
        const bool closed =
            QTest::qWaitFor([] { return !QApplication::activePopupWidget() && !QApplication::activeModalWidget(); },
                            UserSession::waitMs);
        QVERIFY2(closed, qPrintable(QStringLiteral("a menu or dialog stays open; ") + replay()));
        QVERIFY2(overlayStuck.isEmpty(), qPrintable(overlayStuck + replay()));
        links->look(plugged, done);
        QVERIFY2(links->dropped().isEmpty(), qPrintable(links->dropped() + replay()));
        // The second condition forces a checkpoint after the final action, whatever nextCheck
        // says; the test for lastCheckAt below depends on it.
        if (done >= nextCheck || done >= actions) {
            // Counted before the call, so a checkpoint that does not complete leaves checksDone
            // behind checksDue.
            ++checksDue;
            checkPoint();
            // Measured from done and not from the old due point, because actions inside dialogs
            // can carry done past it. If 42 was due and done is 45, the next falls between 65 and
            // 94.
            nextCheck = done + 20 + pick(30);
        }
    }
    qInfo("soak: %d actions of %d, %d checkpoints of %d (%d on a locked unit), the last after action %d; %s; "
          "stored-preset outputs compared %d, at the last check %d of 48; open dialogs checked %d",
          done, actions, checksDone, checksDue, lockedChecks, lastCheckAt, qPrintable(links->summary()),
          storedOutputsChecked, presets->outputsCompared(), dialogChecks);
    if (QTest::currentTestFailed())
        return;
    // Guards against a run that passes because it did too little: every action taken, every due
    // checkpoint completed, and the last one made after the last action.
    QVERIFY2(done >= actions && checksDone == checksDue && lastCheckAt == done,
             qPrintable(QStringLiteral("the run took fewer actions or checkpoints than asked for; ") + replay()));
    // A run can also agree trivially if it never reached the harder states, so at least one locked
    // unit and one compared stored preset are demanded.
    QVERIFY2(lockedChecks > 0 && storedOutputsChecked > 0,
             qPrintable(QStringLiteral("no checkpoint met a locked unit, or none compared a stored preset; ") +
                        replay()));
}

// ---- the user's hands

QWidget *TestE2eSoak::chooseWindow()
{
    // A modal window shown without a loop of its own blocks every other.
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    // Popups and tooltips are left out, since menus are answered in answerMenu and a tooltip has
    // nothing to work.
    QList<QWidget *> windows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = widget->windowType();
        if (widget->isVisible() && type != Qt::Popup && type != Qt::ToolTip)
            windows << widget;
    }
    // Staying in the active window 70 times in 100 gives runs of actions in one place, as a user
    // would make them. Otherwise any listed window is drawn, and that can be the active one again.
    QWidget *active = QApplication::activeWindow();
    if (active && windows.contains(active) && (windows.size() == 1 || chance(70)))
        return active;
    return windows.isEmpty() ? s->window.get() : windows.at(pick(windows.size()));
}

// findChildren also descends into dialogs parented to this window. Comparing window() keeps those
// out, so that each target can be mapped to coordinates of the window being worked.
QList<QWidget *> TestE2eSoak::targets(QWidget *window) const
{
    QList<QWidget *> found;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (widget->window() == window && widget->isVisible() && widget->isEnabled() && workable(widget) &&
            !leftOut(widget))
            found << widget;
    }
    return found;
}

void TestE2eSoak::act(QWidget *window)
{
    // Advanced before the action, so whatever the action sets off, such as a dialog answered
    // inside it, is noted under this number or a later one.
    ++done;
    presetKnown = false;
    record->look();
    const QList<QWidget *> found = targets(window);
    const QString where = window->metaObject()->className();
    // A window with nothing to work still gets a key, so the action counts and the run moves on.
    if (found.isEmpty()) {
        note(where + QStringLiteral(": key"));
        pressKey(window);
        return;
    }
    QWidget *target = found.at(pick(found.size()));
    const QString what = where + QLatin1Char(' ') + named(target);
    const int roll = pick(100);
    // The shares are 40 for a click, 15 for a drag, 15 for the wheel, 12 for a key and 18 for
    // typing.
    if (roll < 40) {
        const QPoint at = target->mapTo(window, somewhereIn(target->rect(), [this](int n) { return pick(n); }));
        const bool twice = chance(8);
        const Qt::MouseButton button = chance(6) ? Qt::RightButton : Qt::LeftButton;
        // Noted before the click, because the click may open a window whose whole handling takes
        // place before clickAt returns; the trail would otherwise show effects ahead of their
        // cause.
        note(QStringLiteral("%1 %2 at %3,%4: %5")
                 .arg(button == Qt::RightButton ? QStringLiteral("right-click") : QStringLiteral("click"))
                 .arg(twice ? QStringLiteral("twice") : QString())
                 .arg(at.x())
                 .arg(at.y())
                 .arg(what));
        clickAt(window, at, button, twice);
    } else if (roll < 55) {
        note(QStringLiteral("drag: ") + what);
        dragOn(window, target);
    } else if (roll < 70) {
        note(QStringLiteral("wheel: ") + what);
        wheelOn(window, target);
    } else if (roll < 82) {
        note(QStringLiteral("key: ") + where);
        pressKey(window);
    } else {
        QList<QWidget *> fields;
        for (QWidget *widget : found) {
            if (qobject_cast<QAbstractSpinBox *>(widget) || qobject_cast<QLineEdit *>(widget))
                fields << widget;
        }
        // Typing prefers a real field. In a window without one it goes to the chosen target, and
        // typeNumber stops after the click if that takes no focus.
        QWidget *field = fields.isEmpty() ? target : fields.at(pick(fields.size()));
        typeNumber(field);
    }
}

// The click lands on whatever lies on top at that point, as the window system delivers it.
void TestE2eSoak::clickAt(QWidget *window, QPoint at, Qt::MouseButton button, bool twice)
{
    // childAt gives null where no child lies, and the window itself then takes the click.
    QWidget *under = window->childAt(at);
    if (!under)
        under = window;
    if (window->windowType() != Qt::Popup && !window->isActiveWindow())
        QApplication::setActiveWindow(window);
    const QPoint local = under->mapFrom(window, at);
    if (twice)
        QTest::mouseDClick(under, button, Qt::NoModifier, local);
    else
        QTest::mouseClick(under, button, Qt::NoModifier, local);
    // Right clicks are not passed on. checkOpenDialog later waits for held.over() before it
    // compares anything.
    if (button == Qt::LeftButton)
        held.clicked(under, twice);
}

// Goes through clickAt, so a widget covering the centre gets the click in place of the one named.
void TestE2eSoak::clickOn(QWidget *widget)
{
    clickAt(widget->window(), widget->mapTo(widget->window(), widget->rect().center()), Qt::LeftButton, false);
}

void TestE2eSoak::dragOn(QWidget *window, QWidget *target)
{
    const auto coordinate = [this](int n) { return pick(n); };
    const QPoint from = target->mapTo(window, somewhereIn(target->rect(), coordinate));
    QWidget *under = window->childAt(from);
    if (!under)
        under = window;
    // The drag may end up to 40 pixels outside the target on each side, which tries values beyond
    // the ends of a control. A target of 100 by 20 gives an area of 180 by 100.
    const QRect reach = target->rect().adjusted(-40, -40, 40, 40);
    const QPoint to = target->mapTo(window, somewhereIn(reach, coordinate));
    // Both points are given relative to the widget under the press, since that widget keeps
    // receiving the moves after the pointer has left it.
    UserSession::drag(under, under->mapFrom(window, from), under->mapFrom(window, to), 1 + pick(6));
    held.clicked(under, false);
}

void TestE2eSoak::wheelOn(QWidget *window, QWidget *target)
{
    QWidget *under = window->childAt(target->mapTo(window, target->rect().center()));
    if (!under)
        under = window;
    const QPoint at = under->rect().center();
    // One to three notches either way and never zero; a notch is 120 in Qt's angle units, so the
    // delta lies between -360 and 360.
    const int steps = (1 + pick(3)) * (chance(50) ? 1 : -1);
    QWheelEvent wheel(at, under->mapToGlobal(at), QPoint(), QPoint(0, 120 * steps), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(under, &wheel);
}

void TestE2eSoak::pressKey(QWidget *window)
{
    // The focus may sit in another window. The key then goes to the window being worked, so that
    // it does not act elsewhere.
    QWidget *focused = QApplication::focusWidget();
    QWidget *receiver = focused && focused->window() == window ? focused : window;
    QTest::keyClick(receiver, keys[pick(int(std::size(keys)))]);
}

// Clicks into the field, types over what it shows, and leaves it one way or another, or not at all.
void TestE2eSoak::typeNumber(QWidget *field)
{
    const QString what = named(field);
    clickOn(field);
    // The click may have landed on something above the field, or the target takes no focus. Typing
    // would then go to a widget that the trail does not name.
    if (!field->hasFocus()) {
        note(QStringLiteral("click to type into ") + what);
        return;
    }
    const QString text = typedTexts.at(pick(typedTexts.size()));
    static const char *const endings[] = {"Return", "Tab", "focus elsewhere", "nothing"};
    // The fourth ending leaves the text uncommitted on purpose, so later actions meet a field that
    // is still being edited.
    const int ending = pick(4);
    note(QStringLiteral("type \"%1\" into %2, then %3").arg(text, what, QLatin1String(endings[ending])));
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
    if (ending == 0)
        QTest::keyClick(field, Qt::Key_Return);
    else if (ending == 1)
        QTest::keyClick(field, Qt::Key_Tab);
    else if (ending == 2)
        field->clearFocus();
}

// Typed over whatever earlier random keys left in the field, hence the select-all first. The same
// text serves for locking and unlocking.
void TestE2eSoak::enterPassword(QWidget *modal)
{
    note(QStringLiteral("password \"123456\" confirmed"));
    auto *field = modal->findChild<QLineEdit *>(QStringLiteral("QEdit_Encry"));
    QWidget *confirm = modal->findChild<QWidget *>(QStringLiteral("QB_next"));
    QVERIFY(field && confirm);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, QStringLiteral("123456"));
    clickOn(confirm);
}

void TestE2eSoak::switchLanguage()
{
    if (QApplication::activeModalWidget())
        return;
    note(QStringLiteral("language switch"));
    // answerMenu narrows its choice while this is set. It is raised just around the click, so that
    // menus opened later are answered at random again.
    wantLanguage = true;
    clickOn(s->find(QStringLiteral("QB_Option_Menu")));
    wantLanguage = false;
}

// The file and options menus and the lock: three buttons among hundreds, so they get a share of their own.
void TestE2eSoak::clickTitleButton()
{
    // A modal window blocks the main window's buttons, so nothing is done and no action is
    // counted.
    if (QApplication::activeModalWidget())
        return;
    static const char *const names[] = {"QB_File_Menu", "QB_Option_Menu", "QBtn_Encry"};
    QWidget *button = s->find(QLatin1String(names[pick(int(std::size(names)))]));
    ++done;
    note(QStringLiteral("click ") + button->objectName());
    clickOn(button);
}

void TestE2eSoak::pullOrPlugCable()
{
    if (plugged) {
        links->look(plugged, done);
        note(QStringLiteral("unplug"));
        // Changed before the pull, so that a dialog answered while the link goes down already
        // counts as having no unit and is not compared in checkOpenDialog.
        plugged = false;
        QVERIFY2(links->pull([this] { return s->unplug(); }),
                 qPrintable(QStringLiteral("the link stays up after an unplug; ") + replay()));
    } else {
        note(QStringLiteral("plug in"));
        plugged = true;
        links->linked();
        QVERIFY2(s->plugIn(), qPrintable(QStringLiteral("no read-out after plugging in; ") + replay()));
    }
}

// ---- modal windows

void TestE2eSoak::answerModals()
{
    s->dialogs.answer([this](QWidget *modal) { answerModal(modal); });
}

// The kinds are told apart in order: the loading overlay is only watched, known steps have their
// own answers, menus get one entry, and any other window is worked at random, checked and closed.
void TestE2eSoak::answerModal(QWidget *modal)
{
    // The next window opened from inside this one gets its answer too.
    answerModals();
    // A window answered further up the stack is already being worked.
    if (answering.contains(modal))
        return;
    if (auto *overlay = qobject_cast<LoadDisplayDlg *>(modal)) {
        watchOverlay(overlay);
        return;
    }
    record->modalShown(modal);
    if (known) {
        answerKnown(modal);
        return;
    }
    if (qobject_cast<QMenu *>(modal)) {
        answerMenu(modal);
        return;
    }
    // From here until the actions are over, a second call for this window returns at once instead
    // of working it twice.
    answering << modal;
    ++depth;
    // An action may close and delete the window; the guarded pointer turns null then, while the
    // plain pointer would dangle.
    const QPointer<QWidget> open(modal);
    // Random keys seldom make a password of six: the known one locks the unit, and unlocks what it locked, so the
    // checkpoints of most runs see a locked unit.
    if (modal->objectName() == QLatin1String("EncryPwd_Dlg") && chance(40) && done < actions) {
        ++done;
        enterPassword(modal);
    }
    // Up to five actions, which may open further windows. The outermost window has depth 1, so
    // windows at depths 1 to 3 are worked and a fourth is just closed, which bounds the nesting.
    for (int i = pick(6); i > 0 && open && open->isVisible() && depth < 4 && done < actions; --i)
        act(modal);
    --depth;
    answering.removeAll(modal);
    if (!open || !open->isVisible())
        return;
    // Compared while the window is still shown. The class name is also taken now, as the window
    // may be gone by the time it is noted.
    const QString dialogWrong = checkOpenDialog(modal);
    const QString name = modal->metaObject()->className();
    auto *closeButton = modal->findChild<QAbstractButton *>(QStringLiteral("QB_CloseDlg"));
    if (chance(50) || !closeButton || !closeButton->isVisible()) {
        note(QStringLiteral("Escape on ") + name);
        QApplication::setActiveWindow(modal);
        QTest::keyClick(modal, Qt::Key_Escape);
    } else {
        note(QStringLiteral("close button of ") + name);
        clickOn(closeButton);
    }
    // Whatever the user tried, the window has to go for the run to go on.
    if (open && open->isVisible()) {
        note(QStringLiteral("closed by the test: ") + name);
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
    }
    // Failed only once the window is gone: a modal left open would hold the run until its watchdog.
    QVERIFY2(dialogWrong.isEmpty(), qPrintable(QStringLiteral("dialog: ") + dialogWrong + QStringLiteral("; ") + replay()));
}

// The modal dialog the user worked in, once what was typed in it is committed and the link has settled, shows
// the unit as the oracle reads it. Empty when it does, or when no check can be made (no unit, a menu up).
QString TestE2eSoak::checkOpenDialog(QWidget *modal)
{
    if (!plugged || QApplication::activePopupWidget() || QApplication::activeModalWidget() != modal)
        return QString();
    const QPointer<QWidget> open(modal);
    // Leaving the field commits what was typed; otherwise the dialog would show text that the unit
    // has not been sent.
    if (QWidget *focused = modal->focusWidget())
        focused->clearFocus();
    // A link that does not settle in time, or a dialog that closes meanwhile, means no comparison
    // is made here, not a failure.
    if (!QTest::qWaitFor([this] { return unsettled().isEmpty() && held.over(); }, UserSession::waitMs) || !open ||
        !open->isVisible())
        return QString();
    record->look();
    const UnitImage unitHolds = s->unitImage();
    followRecord(unitHolds);
    ++dialogChecks;
    return dialogDifferences(unitHolds, s->programState()).join(QStringLiteral("; "));
}

void TestE2eSoak::answerMenu(QWidget *popup)
{
    // The cast holds because answerModal passes on only what qobject_cast found to be a QMenu.
    auto *menu = static_cast<QMenu *>(popup);
    // Entries are compared by their displayed text, so the text is translated on each call and
    // still matches after a language switch.
    const QString upgrade = OptionsMenuBtn::tr("固件更新");
    QList<QAction *> entries;
    for (QAction *action : menu->actions()) {
        if (action->isVisible() && action->isEnabled() && !action->isSeparator() && action->text() != upgrade)
            entries << action;
    }
    // Found by shape, since the texts change with the language: either an entry whose submenu has
    // exactly two entries, or an enabled entry of a menu that itself has two. Clicking the first
    // opens the submenu, which is then answered by the second rule.
    if (wantLanguage) {
        entries.clear();
        for (QAction *action : menu->actions()) {
            const bool languages = action->menu() && action->menu()->actions().size() == 2;
            const bool language = menu->actions().size() == 2 && action->isEnabled();
            if (languages || language)
                entries << action;
        }
    }
    // One menu in ten is closed without a choice, but not when the language is wanted, as the
    // switch would then not happen.
    if (entries.isEmpty() || (!wantLanguage && chance(10))) {
        note(QStringLiteral("menu closed"));
        menu->close();
        return;
    }
    QAction *entry = entries.at(pick(entries.size()));
    note(QStringLiteral("menu entry \"%1\"").arg(entry->text()));
    clickAt(menu, menu->actionGeometry(entry).center(), Qt::LeftButton, false);
}

// The loading overlay ends by itself. One that stays would hold the run in its loop for good: it is noted and
// taken away, so the run fails with its trail.
void TestE2eSoak::watchOverlay(LoadDisplayDlg *overlay)
{
    note(QStringLiteral("loading overlay shown"));
    const QPointer<LoadDisplayDlg> open(overlay);
    const int shownAt = done;
    // Numbers each showing, because the same overlay can be shown again. If showing 1 ended and
    // showing 2 is up when the first timer fires, 1 differs from 2 and the newer one is left
    // alone.
    const int showing = ++overlayShowings;
    QTimer::singleShot(2 * UserSession::waitMs, this, [this, open, shownAt, showing] {
        if (!open || !open->isVisible() || showing != overlayShowings || !overlayStuck.isEmpty())
            return;
        overlayStuck = QStringLiteral("the loading overlay shown at action %1 stays up; ").arg(shownAt);
        note(QStringLiteral("overlay taken away by the test"));
        open->hide();
    });
}

// Saves under one of a few names, opens one of the files there (a damaged one too), or cancels.
QString TestE2eSoak::chooseFile(QFileDialog &dialog)
{
    const QString suffix = dialog.defaultSuffix();
    // Besides giving a file that cannot be parsed, this means the folder holds at least one file
    // with the suffix, so the draw from the list below has something to choose.
    if (!QFileInfo::exists(folder.filePath(QStringLiteral("damaged.") + suffix))) {
        QFile damaged(folder.filePath(QStringLiteral("damaged.") + suffix));
        if (damaged.open(QIODevice::WriteOnly))
            damaged.write("{\"not\": a share file");
    }
    if (chance(15)) {
        note(QStringLiteral("file chooser cancelled"));
        return QString();
    }
    QString path;
    if (dialog.acceptMode() == QFileDialog::AcceptSave) {
        // Only three names, set0 to set2, so saves soon overwrite earlier files and opens find
        // files saved in this run.
        path = folder.filePath(QStringLiteral("set%1.%2").arg(pick(3)).arg(suffix));
    } else {
        const QStringList files = QDir(folder.path()).entryList({QStringLiteral("*.") + suffix}, QDir::Files);
        path = folder.filePath(files.at(pick(files.size())));
        // Only an open is reported to the record, since it can change the set the user works on; a
        // save or a cancel is not.
        record->fileChosen();
    }
    note(QStringLiteral("file chooser: ") + QFileInfo(path).fileName());
    return path;
}

ZVD_TEST_MAIN(TestE2eSoak)
