#include "heldclicks.h"

#include "custombutton.h"
#include "delaydlg.h"
#include "deviceimage.h"
#include "mutebutton.h"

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
    watched.removeAll(nullptr);
    if (watched.contains(widget))
        return;
    watched << widget;
    const auto end = [this, widget] { ended(widget); };
    if (speaker) {
        connect(speaker, &MuteButton::mouseClicked, this, end);
        connect(speaker, &MuteButton::doubleClicked, this, end);
    } else {
        connect(step, &CustomButton::mouseClicked, this, end);
        widget->installEventFilter(this);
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
    for (QWidget *window : QApplication::topLevelWidgets()) {
        const auto *dialog = qobject_cast<DelayDlg *>(window);
        const int output = dialog ? dialog->currentRouteInDialog() : -1;
        if (output >= 0 && output < 8 && output != currentOutput)
            return false;
    }
    return held.isEmpty();
}

