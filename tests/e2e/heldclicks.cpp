#include "heldclicks.h"

#include "custombutton.h"
#include "delaydlg.h"
#include "deviceimage.h"
#include "mutebutton.h"
#include "numspin.h"

#include <QApplication>
#include <QEvent>

void HeldClicks::clicked(QWidget *widget, bool twice)
{
    auto *speaker = qobject_cast<MuteButton *>(widget);
    auto *step = qobject_cast<CustomButton *>(widget);
    // A disabled button takes no press. A double click ends a speaker button's click at once; a step button takes
    // its first step at the second press, and holds the second one's.
    if ((!step && (!speaker || twice)) || !widget->isEnabled())
        return;
    held.append({widget, step != nullptr, UnitTicket()});
    if (!watch(widget))
        return;
    const auto end = [this, widget] { ended(widget); };
    if (speaker) {
        connect(speaker, &MuteButton::mouseClicked, this, end);
        connect(speaker, &MuteButton::doubleClicked, this, end);
    } else {
        connect(step, &CustomButton::mouseClicked, this, end);
        widget->installEventFilter(this);
    }
}

// Once for each widget: false when it is watched already.
bool HeldClicks::watch(QWidget *widget)
{
    watched.removeAll(nullptr);
    if (watched.contains(widget))
        return false;
    watched << widget;
    return true;
}

// The dialog starts over with the field entered last: the output of an earlier one is not selected any more.
void HeldClicks::look()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        auto *dialog = qobject_cast<DelayDlg *>(window);
        for (NumSpin *field : dialog ? dialog->delaySpins() : QList<NumSpin *>()) {
            if (!watch(field))
                continue;
            const QPointer<DelayDlg> owner(dialog);
            connect(field, &NumSpin::spinClicked, this, [this, owner](int output) {
                if (output >= 0 && output < 8 && (output != selection.output || owner != selection.dialog))
                    selection = {owner, output, currentOutput};
            });
        }
    }
}

void HeldClicks::ended(const QObject *button)
{
    for (int i = held.size() - 1; i >= 0; --i) {
        if (held.at(i).button == button)
            held.removeAt(i);
    }
}

// What stops a step button before its first step.
bool HeldClicks::eventFilter(QObject *object, QEvent *event)
{
    const QEvent::Type type = event->type();
    const auto *widget = static_cast<QWidget *>(object);
    if (type == QEvent::Hide || type == QEvent::WindowDeactivate ||
        (type == QEvent::EnabledChange && !widget->isEnabled()))
        ended(object);
    return false;
}

bool HeldClicks::over()
{
    for (int i = held.size() - 1; i >= 0; --i) {
        const Held &h = held.at(i);
        if (!h.button || (!h.step && !h.ticket.holds()))
            held.removeAt(i);
    }
    if (!selection.dialog || currentOutput == selection.output || currentOutput != selection.currentThen)
        selection = Selection();
    return held.isEmpty() && !selection.dialog;
}
