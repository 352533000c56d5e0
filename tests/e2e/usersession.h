#pragma once

// The program as its user meets it: the main window built and launched the way main() does it, a simulated
// unit plugged in through the device monitor, and a user who acts only through mouse and keyboard events on
// widgets found by object name. After each step, checkStep() compares three things: what the unit holds with
// what the step should have changed and nothing else, what the program holds with the unit, and what the
// screen shows with the unit. What the program holds beside the unit (the current output, the links, the delay
// groups' mode, the curves shown, the current preset) the session keeps in its own record of the user's steps:
// its helpers and the steps of the tests write it, never the program.

#include "ch_map_button.h"
#include "ch_outroute.h"
#include "chgainspin.h"
#include "comboxbtn.h"
#include "deviceimage.h"
#include "inputsourcedlg.h"
#include "linkedwindow.h"
#include "loaddisplaydlg.h"
#include "modalanswerer.h"
#include "mypushbutton.h"
#include "numspin.h"
#include "outeqcontrols.h"
#include "pixmapslider.h"
#include "recordbytes.h"
#include "screenoracle.h"
#include "setlanguage.h"
#include "textfields.h"
#include "valuecodes.h"

#include <QMenu>
#include <QSettings>
#include <QtTest>
#include <cstddef>
#include <functional>

// The language is stored before the application's start-up reads it.
struct StoredLanguage {
    explicit StoredLanguage(int language)
    {
        QSettings settings(settingsOrganisation, settingKeys[4]);
        settings.setValue(settingKeys[3], language);
    }
};

class UserSession : private StoredLanguage, public LinkedWindow
{
public:
    static constexpr int waitMs = 5000;

    explicit UserSession(int language = 2) : StoredLanguage(language), LinkedWindow(Build::Program)
    {
        // A user's session on a loaded machine: the unit's answers are not timed out early.
        const ProtocolTiming program;
        protocolTiming.reportTimeoutMs = program.reportTimeoutMs;
        protocolTiming.transactionLimitMs = program.transactionLimitMs;
        unit->processor().setStatusFromSystem(true);
        unit->processor().setLiveSet(tunedSet());
        unit->processor().setSystemBlock(tunedSystem());
        window->resize(1280, 730);
        QApplication::setActiveWindow(window.get());
        // After the program's own handlers, which open the link: its read-outs are followed from the start.
        QObject::connect(monitor, &DeviceMonitor::deviceArrived, &follower, [this] { followLink(); });
        QObject::connect(window->findChild<InputSourceDlg *>(), &InputSourceDlg::usbClick, &follower,
                         [this] { followLink(); });
    }

    // A unit tuned by someone before: values of its own on every output, so a read-out that misses one shows.
    static GroupData tunedSet()
    {
        GroupData set = liveGroup;
        for (int o = 0; o < 8; ++o) {
            OutputData &out = set.outputs[o];
            out.gain = uint16_t(560 + 10 * o);
            out.delay = uint16_t(12 * o + 5);
            out.phase = o % 3 == 1 ? 1 : 0;
            out.on = o == 6 ? 0 : 1;
            for (int b = 0; b < 31; b += 4)
                out.bands[b].gain = uint16_t(600 + (b % 8 == 0 ? 30 : -40) + o);
        }
        textToField(set.name, 16, QStringLiteral("Tuned"));
        return set;
    }
    static SysData tunedSystem()
    {
        SysData system = sysData;
        system.masterVolume = 21;
        system.mainSource = 2;
        system.currentPreset = 0;
        return system;
    }

    // ---- the unit on the bus
    // Plugs the unit in and waits until its read-out is on the screen and nothing is left to send.
    bool plugIn()
    {
        addUnit();
        emit monitor->deviceArrived(unitPath);
        if (QTest::qWaitFor([this] { return commEnabled && readOutShown() && idle(); }, waitMs)) {
            // The read-out took the unit's own preset number.
            user.currentPreset = unit->processor().systemBlock().currentPreset;
            return true;
        }
        qWarning("not read out: linked %d, effect name \"%s\", unsent edits %d", int(commEnabled),
                 qPrintable(effectName()), int(!idle()));
        return false;
    }
    bool unplug()
    {
        unit->removeDevice(unitPath);
        emit monitor->deviceRemoved(unitPath);
        return QTest::qWaitFor([] { return !commEnabled; }, waitMs);
    }
    // The unit has a handle open on it: the link is up as far as the unit can tell.
    bool connected() const { return !unit->openPath().isEmpty(); }
    // Connected, and the program has taken a read-out of the live set over the link it has open now (its panels
    // show it once it is taken), with no loading overlay left.
    bool readOutShown() const
    {
        return connected() && followed && followed == window->communication() && readOuts > 0 &&
               !shownDialog<LoadDisplayDlg>();
    }
    // Everything the user changed has reached the unit.
    bool idle() const { return !window->hasUnsentEdits(); }
    bool settle() const
    {
        return QTest::qWaitFor([this] { return idle(); }, waitMs);
    }

    UnitImage unitImage() const { return {unit->processor().liveSet(), unit->processor().systemBlock()}; }

    // ---- the user's hands
    template <typename T = QWidget> T *find(const QString &name, QWidget *within = nullptr) const
    {
        T *widget = (within ? within : window.get())->findChild<T *>(name);
        if (!widget)
            qWarning("no widget %s", qPrintable(name));
        return widget;
    }
    // The window of this type on the screen, null while none is. Two at once fail the test: asked for again,
    // the program raises or replaces the one it shows.
    template <typename Dialog> static Dialog *shownDialog()
    {
        Dialog *shown = nullptr;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<Dialog *>(widget);
            if (!dialog || !dialog->isVisible())
                continue;
            if (shown) {
                const QByteArray what = QByteArray("two windows ") + Dialog::staticMetaObject.className() + " shown";
                QTest::qFail(what.constData(), __FILE__, __LINE__);
                return nullptr;
            }
            shown = dialog;
        }
        return shown;
    }
    CH_OutRoute *tile(int output) const { return window->channelTile(output); }
    OutEQControls *eqColumn(int band) const
    {
        for (OutEQControls *column : window->findChildren<OutEQControls *>()) {
            if (column->bandIndex() == band)
                return column;
        }
        return nullptr;
    }

    // A click into a window makes it the active one, as the window manager does: a hidden window (the read-out's
    // overlay) keeps the platform's focus until another asks for it.
    static void click(QWidget *widget, QPoint at = QPoint())
    {
        if (!widget->window()->isActiveWindow() || !widget->window()->windowHandle()->isActive()) {
            widget->window()->activateWindow();
            QApplication::setActiveWindow(widget->window());
            QVERIFY(QTest::qWaitForWindowActive(widget->window()));
        }
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at.isNull() ? widget->rect().center() : at);
    }
    // Clicks into the field, types the text over what it shows and clicks into another field, which commits.
    static void type(QAbstractSpinBox *field, const QString &text, QWidget *elsewhere)
    {
        click(field);
        field->selectAll();
        QTest::keyClicks(field, text);
        click(elsewhere);
    }
    // The pointer moves over the widget; with the left button held when dragging.
    static void move(QWidget *widget, QPoint at, bool held)
    {
        QMouseEvent event(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton,
                          held ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
    // Hover, press, move with the left button held in a few steps, release, as a hand drags.
    static void drag(QWidget *widget, QPoint from, QPoint to, int steps = 4)
    {
        move(widget, from, false);
        QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, from);
        for (int i = 1; i <= steps; ++i)
            move(widget, from + (to - from) * i / steps, true);
        QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, to);
    }
    // Clicks the button that pops a menu up, then the entry that `pick` picks, opening the submenu that holds
    // it first.
    void chooseFromMenu(QWidget *button, const std::function<bool(QAction *)> &pick)
    {
        dialogs.answer([this, pick](QWidget *popup) { clickMenuEntry(popup, pick); });
        click(button);
    }
    void chooseFromMenu(QWidget *button, const QString &entry)
    {
        chooseFromMenu(button, [entry](QAction *action) { return action->text() == entry; });
    }
    // Chooses an entry that runs a window of its own with exec(). The entry is clicked from the menu's own
    // loop, so the answerer is free for that window: queue its answer after calling this, before `button` is
    // clicked.
    void chooseModalFromMenu(const QString &entry)
    {
        dialogs.answer([this, entry](QWidget *menu) {
            QTimer::singleShot(0, menu, [this, menu, entry] {
                clickMenuEntry(menu, [entry](QAction *action) { return action->text() == entry; });
            });
        });
    }
    void clickMenuEntry(QWidget *popup, const std::function<bool(QAction *)> &pick)
    {
        auto *menu = qobject_cast<QMenu *>(popup);
        const auto clickAction = [menu](QAction *action) {
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
        };
        for (QAction *action : menu ? menu->actions() : QList<QAction *>()) {
            if (pick(action)) {
                clickAction(action);
                return;
            }
            if (!action->menu() || !holds(action->menu(), pick))
                continue;
            dialogs.answer([this, pick](QWidget *submenu) { clickMenuEntry(submenu, pick); });
            clickAction(action);
            return;
        }
        popup->close();
        QFAIL("no such menu entry");
    }
    static bool holds(QMenu *menu, const std::function<bool(QAction *)> &pick)
    {
        for (QAction *action : menu->actions()) {
            if (pick(action) || (action->menu() && holds(action->menu(), pick)))
                return true;
        }
        return false;
    }
    // Clicks the output's tile, which makes the output the current one.
    void selectOutput(int output)
    {
        click(find(QStringLiteral("QLabel_CH_Btn"), tile(output)));
        user.currentOutput = output;
    }
    // Clicks the legend entry of the output, which shows its curve in the graph or takes it away.
    void toggleCurve(int output)
    {
        QList<QAbstractButton *> legend = find(QStringLiteral("Channel_LineDlg"))->findChildren<QAbstractButton *>();
        QVERIFY(legend.size() == 8);
        click(legend.at(output));
        user.curveOverlay[output] = !user.curveOverlay[output];
    }
    // The speaker-type menu of an output's tile.
    void chooseSpeakerType(int output, int type)
    {
        chooseFromMenu(find(QStringLiteral("QB_CH_TypeName"), tile(output)),
                       [type](QAction *action) { return !action->menu() && action->data() == QVariant(type); });
    }

    // ---- checks
    // One step done: the program sends what is left, the unit then holds exactly `expected`, the program holds
    // what the unit holds, and the screen shows it.
    void checkStep(const UnitImage &expected) const
    {
        QVERIFY2(settle(), qPrintable(QStringLiteral("edits still waiting to be sent; linked %1; messages: %2")
                                          .arg(int(commEnabled))
                                          .arg(messageTexts().join(QStringLiteral(", ")))));
        const UnitImage now = unitImage();
        const QStringList sent = differences(expected, now);
        QVERIFY2(sent.isEmpty(), qPrintable(QStringLiteral("unit: ") + sent.join(QStringLiteral("; "))));
        UnitImage program{liveGroup, sysData};
        QVERIFY2(program.system.currentPreset == user.currentPreset,
                 qPrintable(QStringLiteral("program: current preset %1, not %2")
                                .arg(program.system.currentPreset)
                                .arg(user.currentPreset)));
        // An edit makes the program's set a custom one without writing the preset number: the unit keeps its own.
        program.system.currentPreset = now.system.currentPreset;
        const QStringList held = differences(now, program);
        QVERIFY2(held.isEmpty(), qPrintable(QStringLiteral("program: ") + held.join(QStringLiteral("; "))));
        const QStringList shown = screenDifferences(now);
        QVERIFY2(shown.isEmpty(), qPrintable(QStringLiteral("screen: ") + shown.join(QStringLiteral("; "))));
    }

    // The program renames the set in the 14 bytes it writes, keeping the last two.
    static void rename(UnitImage &image, const QString &name) { textToField(image.live.name, 14, name); }
    // An EQ-type edit: the set becomes a custom one under the name the program gives it, and no stored preset is
    // current in the program any more.
    void markEdited(UnitImage &image)
    {
        rename(image, customName);
        user.currentPreset = 0;
    }

    // Field-by-field differences between two images, named by output and byte.
    static QStringList differences(const UnitImage &expected, const UnitImage &actual)
    {
        QStringList lines;
        const QByteArray a = bytesOf(expected.live);
        const QByteArray b = bytesOf(actual.live);
        const int outputsAt = int(offsetof(GroupData, outputs));
        for (int i = 0; i < a.size(); ++i) {
            if (a[i] == b[i])
                continue;
            const QString where = i >= outputsAt ? QStringLiteral("output %1 byte %2")
                                                       .arg((i - outputsAt) / int(sizeof(OutputData)))
                                                       .arg((i - outputsAt) % int(sizeof(OutputData)))
                                                 : QStringLiteral("set byte %1").arg(i);
            lines << QStringLiteral("%1: %2, not %3").arg(where).arg(uint8_t(b[i])).arg(uint8_t(a[i]));
        }
        const QByteArray s = bytesOf(expected.system);
        const QByteArray t = bytesOf(actual.system);
        for (int i = 0; i < s.size(); ++i) {
            if (s[i] != t[i])
                lines << QStringLiteral("system byte %1: %2, not %3").arg(i).arg(uint8_t(t[i])).arg(uint8_t(s[i]));
        }
        return lines;
    }

    // What the program must hold beside the unit and show, for the screen oracle: the session's record, the link
    // as the unit sees it and the stored presets' names as the unit holds them. The language, the delay unit and
    // the maximised frame are taken as the program has them.
    ProgramState programState() const
    {
        ProgramState state = user;
        state.language = SetLanguage::instance()->currentLanguage();
        state.delayUnit = delayUnit;
        state.maximised = window->isMaximisedByFrame();
        state.linked = connected();
        for (int p = 1; p <= 6; ++p)
            state.presetNames[p - 1] = bytesOf(unit->processor().preset(p).name);
        return state;
    }
    // Everything the main window and its open dialogs show, against the unit's image.
    QStringList screenDifferences(const UnitImage &unitHolds) const
    {
        return ::screenDifferences(unitHolds, programState());
    }

    // The user's steps as the program must hold them beside the unit. The steps that select an output, choose
    // a delay-group mode, show a curve, lock the output configuration or link left and right write it, and so do
    // those that make a stored preset current or the set a custom one; a read-out of the live set clears the
    // lock, the link and the delay groups, as the program does.
    ProgramState user;
    ModalAnswerer dialogs; // answers the menus and dialogs the program runs in loops of their own
    // The program dissolved every link and unlocked the output configuration.
    void unlinked()
    {
        user.outputsLocked = user.leftRightLinked = false;
        user.delayLinkMode = 3;
    }

private:
    // Follows the link the program has opened last, once: the read-outs of the live set it takes are counted, and
    // each dissolves the links.
    void followLink()
    {
        DataCommunication *link = window->communication();
        if (!link || link == followed)
            return;
        followed = link;
        readOuts = 0;
        QObject::connect(link, &DataCommunication::reDataOver, &follower, [this] {
            ++readOuts;
            unlinked();
        });
    }

    QPointer<DataCommunication> followed;
    int readOuts = 0; // taken over the link followed
    QObject follower; // the context of the connections above; it goes before the record does
};
