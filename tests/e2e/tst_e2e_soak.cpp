#include "filechooser.h"
#include "linkwatch.h"
#include "optionsmenubtn.h"
#include "soaksettings.h"
#include "storedpresetwatch.h"
#include "testmain.h"
#include "usersession.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <random>

// A user who does anything at random: clicks, drags, wheel steps, keys and typed numbers on whatever the active
// window offers, menus and dialogs included, with the cable pulled now and then and the language switched. Every
// few dozen actions, once the link has settled, the unit must hold what the program holds and the main window
// must show it. The firmware upgrade stays out: one run of it takes longer than the whole soak.
//
// ZVD_SOAK_SEED and ZVD_SOAK_ACTIONS choose the run; the seed is printed at the start, so a failing run can be
// replayed (the link's thread runs on its own clock, so a replay takes the same actions, not always the same
// interleaving with the unit's replies). The run fails unless it took every action and checkpoint it was asked
// for, and when a link goes down that neither the cable nor the user's link button took down.
class TestE2eSoak : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void randomUseKeepsUnitProgramAndScreenAgreeing();

private:
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }
    bool chance(int percent) { return pick(100) < percent; }
    void note(const QString &action);

    // One random action on the window.
    void act(QWidget *window);
    QWidget *chooseWindow();
    QList<QWidget *> targets(QWidget *window) const;
    void clickAt(QWidget *window, QPoint at, Qt::MouseButton button, bool twice);
    void dragOn(QWidget *window, QWidget *target);
    void wheelOn(QWidget *window, QWidget *target);
    void pressKey(QWidget *window);
    void typeNumber(QWidget *window, QWidget *field);
    void switchLanguage();
    void clickTitleButton();
    void pullOrPlugCable();

    // Answers every menu and dialog the program runs in a loop of its own: a few actions in it, then it is left.
    void answerModals();
    void answerModal(QWidget *modal);
    void enterPassword(QWidget *modal);
    void answerMenu(QWidget *popup);
    void watchOverlay(LoadDisplayDlg *overlay);
    QString chooseFile(QFileDialog &dialog);

    bool linkUp();
    // Why the link has not settled yet: nothing when it has.
    QString unsettled() const;
    void checkPoint();
    QString replay() const;

    std::unique_ptr<UserSession> s;
    QTemporaryDir folder;
    std::mt19937 random;
    quint32 seed = 0;
    int actions = 0;
    int done = 0;
    int depth = 0; // dialogs open under the one being worked
    bool plugged = false;
    bool wantLanguage = false;
    QString overlayStuck;
    int overlayShowings = 0;
    QList<QWidget *> answering; // modal windows whose answer is running, innermost last
    QStringList trail;          // the last actions, for the failure message
    int checksDue = 0;
    int checksDone = 0;
    int lastCheckAt = -1; // the action count at the last finished checkpoint
    int lockedChecks = 0; // checkpoints that found the unit locked
    std::unique_ptr<StoredPresetWatch> presets;
    std::unique_ptr<LinkWatch> links;
};

namespace
{
// What a hand can work: everything else is a label or a frame.
bool workable(const QWidget *widget)
{
    static const char *const kinds[] = {"QAbstractButton",  "QAbstractSpinBox", "QAbstractSlider", "QComboBox",
                                        "QLineEdit",        "CCFStatic",        "PixmapSlider",    "CustomDial",
                                        "DelayArrowWidget", "Circlewidget",     "MixRouteWidget",  "SpeakerForm"};
    for (const char *kind : kinds) {
        if (widget->inherits(kind))
            return true;
    }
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
    if (widget->objectName() == QLatin1String("qt_spinbox_lineedit") && widget->parentWidget())
        widget = widget->parentWidget();
    return QLatin1String(widget->metaObject()->className()) + QLatin1Char(' ') + widget->objectName();
}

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
        for (OutputData &output : preset.outputs)
            output.gain = uint16_t(output.gain - 20 * p);
        textToField(preset.name, 16, QStringLiteral("Stored %1").arg(p));
        s->unit->processor().setPreset(p, preset);
    }
    links = std::make_unique<LinkWatch>(*s, [this](const QString &action) { note(action); });
    s->onMessage = [this](const QString &) {
        links->noticeShown(done);
        return pick(2);
    };
    setFileChooser([this](QFileDialog &dialog) { return chooseFile(dialog); });
    plugged = s->plugIn();
    QVERIFY(plugged);
    presets = std::make_unique<StoredPresetWatch>(s->unit->processor());
}

void TestE2eSoak::cleanup()
{
    if (QTest::currentTestFailed())
        qWarning("soak failed: %s\nlast actions:\n  %s", qPrintable(replay()),
                 qPrintable(trail.join(QStringLiteral("\n  "))));
    setFileChooser(nullptr);
    presets.reset();
    links.reset();
    s.reset();
}

QString TestE2eSoak::replay() const
{
    return QStringLiteral("ZVD_SOAK_SEED=%1 ZVD_SOAK_ACTIONS=%2").arg(seed).arg(actions);
}

void TestE2eSoak::note(const QString &action)
{
    trail << QStringLiteral("%1: %2").arg(done).arg(action);
    if (trail.size() > 120)
        trail.removeFirst();
}

void TestE2eSoak::randomUseKeepsUnitProgramAndScreenAgreeing()
{
    answerModals();
    int nextCheck = 20 + pick(30);
    while (done < actions && !QTest::currentTestFailed()) {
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
        const bool closed =
            QTest::qWaitFor([] { return !QApplication::activePopupWidget() && !QApplication::activeModalWidget(); },
                            UserSession::waitMs);
        QVERIFY2(closed, qPrintable(QStringLiteral("a menu or dialog stays open; ") + replay()));
        QVERIFY2(overlayStuck.isEmpty(), qPrintable(overlayStuck + replay()));
        links->look(plugged, done);
        QVERIFY2(links->dropped().isEmpty(), qPrintable(links->dropped() + replay()));
        if (done >= nextCheck || done >= actions) {
            ++checksDue;
            checkPoint();
            nextCheck = done + 20 + pick(30);
        }
    }
    qInfo("soak: %d actions of %d, %d checkpoints of %d (%d on a locked unit), the last after action %d; %s; "
          "stored-preset outputs compared at the last check %d of 48",
          done, actions, checksDone, checksDue, lockedChecks, lastCheckAt, qPrintable(links->summary()),
          presets->outputsCompared());
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(done >= actions && checksDone == checksDue && lastCheckAt == done,
             qPrintable(QStringLiteral("the run took fewer actions or checkpoints than asked for; ") + replay()));
}

// ---- the user's hands

QWidget *TestE2eSoak::chooseWindow()
{
    // A modal window shown without a loop of its own blocks every other.
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    QList<QWidget *> windows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = widget->windowType();
        if (widget->isVisible() && type != Qt::Popup && type != Qt::ToolTip)
            windows << widget;
    }
    QWidget *active = QApplication::activeWindow();
    if (active && windows.contains(active) && (windows.size() == 1 || chance(70)))
        return active;
    return windows.isEmpty() ? s->window.get() : windows.at(pick(windows.size()));
}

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
    ++done;
    const QList<QWidget *> found = targets(window);
    const QString where = window->metaObject()->className();
    if (found.isEmpty()) {
        note(where + QStringLiteral(": key"));
        pressKey(window);
        return;
    }
    QWidget *target = found.at(pick(found.size()));
    const QString what = where + QLatin1Char(' ') + named(target);
    const int roll = pick(100);
    if (roll < 40) {
        const QPoint at = target->mapTo(window, somewhereIn(target->rect(), [this](int n) { return pick(n); }));
        const bool twice = chance(8);
        const Qt::MouseButton button = chance(6) ? Qt::RightButton : Qt::LeftButton;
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
        QWidget *field = fields.isEmpty() ? target : fields.at(pick(fields.size()));
        typeNumber(window, field);
    }
}

// The click lands on whatever lies on top at that point, as the window system delivers it.
void TestE2eSoak::clickAt(QWidget *window, QPoint at, Qt::MouseButton button, bool twice)
{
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
}

void TestE2eSoak::dragOn(QWidget *window, QWidget *target)
{
    const auto coordinate = [this](int n) { return pick(n); };
    const QPoint from = target->mapTo(window, somewhereIn(target->rect(), coordinate));
    QWidget *under = window->childAt(from);
    if (!under)
        under = window;
    const QRect reach = target->rect().adjusted(-40, -40, 40, 40);
    const QPoint to = target->mapTo(window, somewhereIn(reach, coordinate));
    UserSession::drag(under, under->mapFrom(window, from), under->mapFrom(window, to), 1 + pick(6));
}

void TestE2eSoak::wheelOn(QWidget *window, QWidget *target)
{
    QWidget *under = window->childAt(target->mapTo(window, target->rect().center()));
    if (!under)
        under = window;
    const QPoint at = under->rect().center();
    const int steps = (1 + pick(3)) * (chance(50) ? 1 : -1);
    QWheelEvent wheel(at, under->mapToGlobal(at), QPoint(), QPoint(0, 120 * steps), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(under, &wheel);
}

void TestE2eSoak::pressKey(QWidget *window)
{
    QWidget *focused = QApplication::focusWidget();
    QWidget *receiver = focused && focused->window() == window ? focused : window;
    QTest::keyClick(receiver, keys[pick(int(std::size(keys)))]);
}

// Clicks into the field, types over what it shows, and leaves it one way or another, or not at all.
void TestE2eSoak::typeNumber(QWidget *window, QWidget *field)
{
    const QString what = named(field);
    clickAt(window, field->mapTo(window, field->rect().center()), Qt::LeftButton, false);
    if (!field->hasFocus()) {
        note(QStringLiteral("click to type into ") + what);
        return;
    }
    const QString text = typedTexts.at(pick(typedTexts.size()));
    static const char *const endings[] = {"Return", "Tab", "focus elsewhere", "nothing"};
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

void TestE2eSoak::enterPassword(QWidget *modal)
{
    ++done;
    note(QStringLiteral("password \"123456\" confirmed"));
    auto *field = modal->findChild<QLineEdit *>(QStringLiteral("QEdit_Encry"));
    QWidget *confirm = modal->findChild<QWidget *>(QStringLiteral("QB_next"));
    QVERIFY(field && confirm);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, QStringLiteral("123456"));
    clickAt(modal, confirm->mapTo(modal, confirm->rect().center()), Qt::LeftButton, false);
}

void TestE2eSoak::switchLanguage()
{
    if (QApplication::activeModalWidget())
        return;
    note(QStringLiteral("language switch"));
    wantLanguage = true;
    QWidget *options = s->find(QStringLiteral("QB_Option_Menu"));
    clickAt(s->window.get(), options->mapTo(s->window.get(), options->rect().center()), Qt::LeftButton, false);
    wantLanguage = false;
}

// The file and options menus and the lock: three buttons among hundreds, so they get a share of their own.
void TestE2eSoak::clickTitleButton()
{
    if (QApplication::activeModalWidget())
        return;
    static const char *const names[] = {"QB_File_Menu", "QB_Option_Menu", "QBtn_Encry"};
    QWidget *button = s->find(QLatin1String(names[pick(int(std::size(names)))]));
    ++done;
    note(QStringLiteral("click ") + button->objectName());
    clickAt(s->window.get(), button->mapTo(s->window.get(), button->rect().center()), Qt::LeftButton, false);
}

void TestE2eSoak::pullOrPlugCable()
{
    if (plugged) {
        links->look(plugged, done);
        note(QStringLiteral("unplug"));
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
    if (qobject_cast<QMenu *>(modal)) {
        answerMenu(modal);
        return;
    }
    answering << modal;
    ++depth;
    const QPointer<QWidget> open(modal);
    // Random keys seldom make a password of six: the known one locks the unit, and unlocks what it locked, so the
    // checkpoints of most runs see a locked unit.
    if (modal->objectName() == QLatin1String("EncryPwd_Dlg") && chance(40) && done < actions)
        enterPassword(modal);
    for (int i = pick(6); i > 0 && open && open->isVisible() && depth < 4 && done < actions; --i)
        act(modal);
    --depth;
    answering.removeAll(modal);
    if (!open || !open->isVisible())
        return;
    const QString name = modal->metaObject()->className();
    auto *closeButton = modal->findChild<QAbstractButton *>(QStringLiteral("QB_CloseDlg"));
    if (chance(50) || !closeButton || !closeButton->isVisible()) {
        note(QStringLiteral("Escape on ") + name);
        QApplication::setActiveWindow(modal);
        QTest::keyClick(modal, Qt::Key_Escape);
    } else {
        note(QStringLiteral("close button of ") + name);
        clickAt(modal, closeButton->mapTo(modal, closeButton->rect().center()), Qt::LeftButton, false);
    }
    // Whatever the user tried, the window has to go for the run to go on.
    if (open && open->isVisible()) {
        note(QStringLiteral("closed by the test: ") + name);
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
    }
}

void TestE2eSoak::answerMenu(QWidget *popup)
{
    auto *menu = static_cast<QMenu *>(popup);
    const QString upgrade = OptionsMenuBtn::tr("固件更新");
    QList<QAction *> entries;
    for (QAction *action : menu->actions()) {
        if (action->isVisible() && action->isEnabled() && !action->isSeparator() && action->text() != upgrade)
            entries << action;
    }
    if (wantLanguage) {
        entries.clear();
        for (QAction *action : menu->actions()) {
            const bool languages = action->menu() && action->menu()->actions().size() == 2;
            const bool language = menu->actions().size() == 2 && action->isEnabled();
            if (languages || language)
                entries << action;
        }
    }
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
        path = folder.filePath(QStringLiteral("set%1.%2").arg(pick(3)).arg(suffix));
    } else {
        const QStringList files = QDir(folder.path()).entryList({QStringLiteral("*.") + suffix}, QDir::Files);
        path = folder.filePath(files.at(pick(files.size())));
    }
    note(QStringLiteral("file chooser: ") + QFileInfo(path).fileName());
    return path;
}

// ---- checks

bool TestE2eSoak::linkUp()
{
    if (!plugged) {
        note(QStringLiteral("plug in for the check"));
        plugged = true;
        links->linked();
        return s->plugIn();
    }
    if (!links->relinkForCheck(done))
        return false;
    return QTest::qWaitFor([this] { return commEnabled && s->readOutShown(); }, UserSession::waitMs);
}

// Nothing left to send, no long job running, and the status replies taken in again.
QString TestE2eSoak::unsettled() const
{
    const struct {
        bool holds;
        const char *what;
    } conditions[] = {{!commEnabled, "not linked"},
                      {!s->readOutShown(), "read-out not shown"},
                      {!s->idle(), "edits unsent"},
                      {bulkRequest || sendWholeFileRequest || sendOutputsRequest, "bulk job waiting"},
                      {readAllPresetsRequest || factoryResetRequest, "preset read or reset waiting"},
                      {statusHold, "status held"}};
    QStringList reasons;
    for (const auto &condition : conditions) {
        if (condition.holds)
            reasons << QLatin1String(condition.what);
    }
    if (!s->idle())
        reasons << UserSession::differences({sentGroup, sentSysData}, {liveGroup, sysData});
    return reasons.join(QStringLiteral(", "));
}

void TestE2eSoak::checkPoint()
{
    note(QStringLiteral("check (output %1)").arg(currentOutput + 1));
    // The user comes back to the main window, as the desktop gives it back once a modal window has closed, and
    // leaves the field typed into, which commits it.
    if (!QApplication::activeModalWidget())
        QApplication::setActiveWindow(s->window.get());
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
    // The user stops for a moment: longer than any button holds a click back to tell it from a double click.
    QTest::qWait(300);
    QVERIFY2(s->window->isVisible(), qPrintable(QStringLiteral("the main window is gone; ") + replay()));
    QVERIFY2(linkUp(), qPrintable(links->dropped() + QStringLiteral("the unit is not read out; ") + replay()));
    QVERIFY2(QTest::qWaitFor([this] { return unsettled().isEmpty(); }, UserSession::waitMs),
             qPrintable(QStringLiteral("the link does not settle: ") + unsettled() + QStringLiteral("; ") + replay()));
    const int polls = s->unit->processor().receivedCount();
    QVERIFY2(QTest::qWaitFor([this, polls] { return s->unit->processor().receivedCount() > polls + 2; },
                             UserSession::waitMs),
             qPrintable(QStringLiteral("the unit's status is no longer asked for; ") + replay()));
    // The status replies taken in may not start anything new.
    QVERIFY2(
        QTest::qWaitFor([this] { return unsettled().isEmpty(); }, UserSession::waitMs),
        qPrintable(QStringLiteral("the link does not stay settled: ") + unsettled() + QStringLiteral("; ") + replay()));

    const UnitImage unitHolds = s->unitImage();
    UnitImage program{liveGroup, sysData};
    // An EQ-type edit or a file load marks the set custom in the program alone (the current-preset byte 0 in both
    // its system blocks, so nothing is written): the unit keeps the number of the preset it last had. Any other
    // number the program holds it has read from the unit or written there.
    if (program.system.currentPreset == 0)
        program.system.currentPreset = unitHolds.system.currentPreset;
    QStringList held = UserSession::differences(unitHolds, program);
    held << presets->differences(links->lostSinceLastAsked());
    QVERIFY2(held.isEmpty(), qPrintable(QStringLiteral("program and unit differ: ") + held.join(QStringLiteral("; ")) +
                                        QStringLiteral("; ") + replay()));
    ++checksDone;
    lockedChecks += lockedImage(unitHolds) ? 1 : 0;
    lastCheckAt = done;
    // The random answers decided whether the outputs got locked or linked: the tiles' type buttons and the link
    // groups tell, and the oracle holds the lock and link buttons to them.
    s->outputsLocked = !s->find(QStringLiteral("QB_CH_TypeName"), s->tile(0))->isEnabled();
    s->leftRightLinked = false;
    for (int c = 0; c < 8; ++c)
        s->leftRightLinked = s->leftRightLinked || linkIds[1 + c] != c;
    const QStringList shown = s->screenDifferences(unitHolds);
    QVERIFY2(shown.isEmpty(), qPrintable(QStringLiteral("screen: ") + shown.join(QStringLiteral("; ")) +
                                         QStringLiteral("; ") + replay()));
}

ZVD_TEST_MAIN(TestE2eSoak)
#include "tst_e2e_soak.moc"
