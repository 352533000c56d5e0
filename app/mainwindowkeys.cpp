#include "mainwindow.h"

#include "chgainspin.h"
#include "delaydlg.h"
#include "delayoffdlg.h"
#include "deviceimage.h"
#include "framelessdialog.h"
#include "hlp_dlg.h"
#include "loaddisplaydlg.h"
#include "maingain_dlg.h"
#include "mixinputdlg.h"
#include "numspin.h"
#include "outeqcontrols.h"
#include "pendingedit.h"
#include "pixmapslider.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSpinBox>
#include <QWheelEvent>

namespace
{
constexpr int bandCount = 31;
constexpr int wheelNotch = 120;
// The parametric EQ block holds frequency, bandwidth and gain of each band, band after band.
constexpr int gridRows = 3;
constexpr int gridSize = gridRows * bandCount;

bool isReturn(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Qt's windows (file dialogs, menus, combo-box pop-ups) keep their own Return, Escape and Tab. Qt's classes all
// start with "Q"; the program's own window classes that do are frameless dialogs.
bool isOwnWindow(const QWidget *window)
{
    return qobject_cast<const FramelessDialog *>(window) ||
           !QByteArray(window->metaObject()->className()).startsWith('Q');
}

// A key press reaches the window system's window first, then the focus widget, then each parent while the
// widget before ignored it: the filter acts on the focus widget only (or on the window when nothing has the
// focus), so no key is handled twice.
bool isFirstKeyReceiver(const QWidget *widget)
{
    const QWidget *focus = QApplication::focusWidget();
    return focus ? widget == focus : widget->isWindow();
}

template <typename Field> void stepTimes(Field *field, int steps)
{
    for (int i = 0; i < steps; ++i)
        field->increment();
    for (int i = 0; i > steps; --i)
        field->decrement();
}

template <typename Field> int focusedIndex(const QList<Field *> &fields)
{
    for (int i = 0; i < fields.size(); ++i) {
        if (fields[i]->hasFocus())
            return i;
    }
    return -1;
}

void giveFocus(QWidget *widget)
{
    widget->setFocus(Qt::OtherFocusReason);
}

// The read-out's overlay and the notices come up by themselves; the about box, the firmware dialog and its progress
// were opened by a command that committed already. None of them takes a command for the unit.
bool takesNoCommand(const QWidget *window)
{
    if (qobject_cast<const LoadDisplayDlg *>(window))
        return true;
    const auto *dialog = qobject_cast<const FramelessDialog *>(window);
    return dialog && !dialog->isBoundToUnit();
}

// The field being typed in (a spin box's text hands its focus on to the box's own) takes the press as the user
// working in it: a click that places the cursor commits nothing.
bool pressedInFocusField(const QWidget *pressed, const QPoint &globalPos)
{
    const QWidget *field = QApplication::focusWidget();
    if (!field || field->window() != pressed->window())
        return false;
    if (auto *box = qobject_cast<const QAbstractSpinBox *>(field->parentWidget()))
        field = box;
    return field->rect().contains(field->mapFromGlobal(globalPos));
}

// A command of the user commits the field being typed in first, as a spreadsheet commits the cell before it saves:
// a shortcut, or a press anywhere but in that field (a button, a menu, another tile, the graph). What the program
// brings up by itself leaves the typed text pending.
void commitBeforeCommand(QObject *watched, QEvent *event)
{
    const QWidget *modal = QApplication::activeModalWidget();
    if (modal && takesNoCommand(modal))
        return;
    if (event->type() == QEvent::MouseButtonPress) {
        if (!watched->isWidgetType() ||
            pressedInFocusField(static_cast<QWidget *>(watched), static_cast<QMouseEvent *>(event)->globalPos()))
            return;
    }
    PendingEdit::commitOpen();
}
} // namespace

bool VKR620::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Shortcut || type == QEvent::MouseButtonPress)
        commitBeforeCommand(watched, event);
    if ((type != QEvent::KeyPress && type != QEvent::Wheel) || !watched->isWidgetType())
        return QDialog::eventFilter(watched, event);
    auto *widget = static_cast<QWidget *>(watched);
    if (!isOwnWindow(widget->window()))
        return false;
    // The veil over a locked unit takes the mouse only: a key or a wheel turn at a field it covers would change
    // the unit's hidden values.
    if (underLockVeil(widget) || underLockVeil(QApplication::focusWidget()))
        return true;
    if (type == QEvent::Wheel)
        return handleWheel(static_cast<QWheelEvent *>(event));
    return isFirstKeyReceiver(widget) && handleKeyPress(static_cast<QKeyEvent *>(event));
}

bool VKR620::underLockVeil(const QWidget *widget) const
{
    if (!widget || !lockedLabel->isVisible() || widget->window() != this || widget == lockedLabel)
        return false;
    return lockedLabel->geometry().intersects(QRect(widget->mapTo(this, QPoint(0, 0)), widget->size()));
}

bool VKR620::handleKeyPress(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Tab) {
        PendingEdit::commitOpen();
        selectChannel((currentOutput + 1) % 8);
        return true;
    }
    if (gainSpin && gainSpin->hasFocus() && navigateGainDial(key))
        return true;
    if (navigateMainSpins(event, navigationList))
        return true;
    if (stepSliderByKey(key))
        return true;
    if (stepMixerAttenuation(key))
        return true;
    if (navigateDelayDialog(event))
        return true;
    // The open mix-input dialog decides about every other key, Return and Escape included.
    if (MixInputDlg *mixInput = mixInputDialog())
        return mixInput->handleKeyNavigation(event);
    return keyStatus && (isReturn(key) || key == Qt::Key_Escape);
}

bool VKR620::navigateGainDial(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Right:
        gainSpin->commitText();
        crossoverPanel->focusHighPassSpin();
        return true;
    case Qt::Key_Left:
        eqColumns[bandCount - 1]->focusGainSpin();
        return true;
    case Qt::Key_Up:
        gainSpin->increment();
        return true;
    case Qt::Key_Down:
        gainSpin->decrement();
        return true;
    default:
        return false;
    }
}

bool VKR620::navigateMainSpins(QKeyEvent *event, const QList<NumSpin *> &spins)
{
    const int i = focusedIndex(spins);
    if (i < 0)
        return false;
    const int last = spins.size() - 1;
    const int n = navigationEqStart;
    const bool grid = navigationParametric;
    NumSpin *spin = spins[i];
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        spin->commitText();
        giveFocus(spins[i == last ? 0 : i + 1]);
        return true;
    case Qt::Key_Up:
        spin->increment();
        return true;
    case Qt::Key_Down:
        spin->decrement();
        return true;
    case Qt::Key_Left: {
        spin->commitText();
        int target = i - 1;
        if (i == 0)
            target = last;
        else if (grid && i > n && i < n + gridSize)
            target = i == n + 1 ? n + gridSize - 3 : i == n + 2 ? n + gridSize - 2 : i - gridRows;
        giveFocus(spins[target]);
        return true;
    }
    case Qt::Key_Right: {
        spin->commitText();
        int target = i + 1;
        if (i == last)
            target = 0;
        else if (grid && i >= n && i < n + gridSize - 1)
            target = i == n + gridSize - 3 ? n + 1 : i == n + gridSize - 2 ? n + 2 : i + gridRows;
        giveFocus(spins[target]);
        return true;
    }
    default:
        return false;
    }
}

bool VKR620::navigateSpins(const QList<NumSpin *> &spins, QKeyEvent *event)
{
    const int i = focusedIndex(spins);
    if (i < 0)
        return false;
    const int last = spins.size() - 1;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        spins[i]->commitText();
        giveFocus(spins[i == last ? 0 : i + 1]);
        return true;
    case Qt::Key_Right:
        giveFocus(spins[i == last ? 0 : i + 1]);
        return true;
    case Qt::Key_Left:
        giveFocus(spins[i == 0 ? last : i - 1]);
        return true;
    case Qt::Key_Up:
        spins[i]->increment();
        return true;
    case Qt::Key_Down:
        spins[i]->decrement();
        return true;
    default:
        return false;
    }
}

bool VKR620::stepSliderByKey(int key)
{
    if (key != Qt::Key_Up && key != Qt::Key_Down)
        return false;
    return stepFocusedSlider(findChildren<PixmapSlider *>(), key == Qt::Key_Up ? 1 : -1);
}

bool VKR620::stepMixerAttenuation(int key)
{
    if (!mixerDialog)
        return false;
    NumSpin *spin = mixerDialog->findChild<NumSpin *>(QStringLiteral("QSp_GainWeeken"));
    if (!spin || !spin->hasFocus())
        return false;
    if (isReturn(key)) {
        spin->commitText();
        return true;
    }
    if (key != Qt::Key_Up && key != Qt::Key_Down)
        return false;
    stepTimes(spin, key == Qt::Key_Up ? 1 : -1);
    return true;
}

// The channel-settings dialog: its visible delay fields in the form's order, else the fields of its tiles.
bool VKR620::navigateDelayDialog(QKeyEvent *event)
{
    auto *dialog = qobject_cast<DelayDlg *>(delayDlgInstance);
    if (!dialog)
        return false;
    dialog->collectVisibleSpins();
    const QList<NumSpin *> &all = dialog->delaySpins();
    QList<NumSpin *> visible;
    for (int k : qAsConst(delaySpinList)) {
        if (k >= 0 && k < all.size())
            visible.append(all[k]);
    }
    return navigateSpins(visible, event) || navigateSpins(dialog->gainPhaseSpins(), event);
}

// Only the vertical turn steps: a horizontal scroll (y = 0) is no turn at all and goes to the widget under
// the cursor.
bool VKR620::handleWheel(QWheelEvent *event)
{
    const int delta = event->angleDelta().y();
    if (delta == 0)
        return false;
    if (stepFocusedField(wheelSteps(delta)))
        return true;
    wheelRemainder = 0;
    return false;
}

// Touchpads send small deltas: they add up to one step per notch, and a turn the other way starts afresh.
int VKR620::wheelSteps(int delta)
{
    if ((delta > 0) != (wheelRemainder > 0))
        wheelRemainder = 0;
    wheelRemainder += delta;
    const int steps = wheelRemainder / wheelNotch;
    wheelRemainder -= steps * wheelNotch;
    return steps;
}

// Steps the field with the keyboard focus (no step for 0); false when none of the candidates has it.
bool VKR620::stepFocusedField(int steps)
{
    if (gainSpin && gainSpin->hasFocus()) {
        stepTimes(gainSpin, steps);
        return true;
    }
    if (stepFocusedSpin(findChildren<NumSpin *>(), steps))
        return true;
    if (stepFocusedSlider(findChildren<PixmapSlider *>(), steps))
        return true;
    if (mixerDialog && stepFocusedSpin(mixerDialog->findChildren<NumSpin *>(), steps))
        return true;
    auto *delayDlg = qobject_cast<DelayDlg *>(delayDlgInstance);
    if (delayDlg && stepFocusedSpin(delayDlg->findChildren<NumSpin *>(), steps))
        return true;
    MixInputDlg *mixInput = mixInputDialog();
    if (mixInput && stepFocusedSpin(mixInput->findChildren<NumSpin *>(), steps))
        return true;
    return stepPowerOffDelay(steps);
}

// The power-off delay dialog steps its own field, one second at a time.
bool VKR620::stepPowerOffDelay(int steps)
{
    auto *dialog = qobject_cast<DelayOFFDlg *>(delayOffDlgInstance);
    const QSpinBox *spin = dialog ? dialog->findChild<QSpinBox *>(QStringLiteral("QSP_DelayOff")) : nullptr;
    if (!spin || !spin->hasFocus())
        return false;
    for (int i = 0; i < steps; ++i)
        dialog->stepUp();
    for (int i = 0; i > steps; --i)
        dialog->stepDown();
    return true;
}

bool VKR620::stepFocusedSpin(const QList<NumSpin *> &spins, int steps)
{
    const int i = focusedIndex(spins);
    if (i < 0)
        return false;
    stepTimes(spins[i], steps);
    return true;
}

bool VKR620::stepFocusedSlider(const QList<PixmapSlider *> &sliders, int steps)
{
    const int i = focusedIndex(sliders);
    if (i < 0)
        return false;
    stepTimes(sliders[i], steps);
    return true;
}

void VKR620::buildNavigationList()
{
    navigationList = mainGainPanel->findChildren<NumSpin *>();
    navigationEqStart = navigationList.size();
    navigationParametric = liveGroup.outputs[currentOutput].eqMode == 0;
    for (OutEQControls *column : eqColumns) {
        if (navigationParametric) {
            navigationList.append(column->findChild<NumSpin *>(QStringLiteral("QSpin_Freq")));
            navigationList.append(column->findChild<NumSpin *>(QStringLiteral("QSpin_EQBW")));
        }
        navigationList.append(column->findChild<NumSpin *>(QStringLiteral("QSpin_EQDB")));
    }
    navigationList.append(crossoverPanel->findChildren<NumSpin *>());
}
