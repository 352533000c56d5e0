#pragma once

// Clicks that the program acts on only a moment later: a speaker button waits to tell a click from a double click,
// a step button takes its first step shortly after the press, and the channel-settings dialog makes the output of
// a delay field the user entered the current one shortly after. The soak notes each such click, and before a check
// waits until each has ended the way the program ends it: the button acted (its signal came) or can no longer act
// (a speaker button's unit went or changed, a step button was hidden, disabled or left by its window's activation,
// either button is gone); the dialog's output became the current one, or another did, or the dialog is gone.

#include "unitbinding.h"

#include <QList>
#include <QObject>
#include <QPointer>

class DelayDlg;
class QWidget;

class HeldClicks : public QObject
{
public:
    // The user clicked the widget with the left button (twice: a double click), or dragged from it.
    void clicked(QWidget *widget, bool twice);
    // Before each action: the delay fields of channel-settings dialogs opened since.
    void look();
    // Every held click has ended.
    bool over();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Held {
        QPointer<QWidget> button;
        bool step; // a step button's; else a speaker button's
        UnitTicket ticket;
    };
    // A delay field entered: its output is to become the current one.
    struct Selection {
        QPointer<DelayDlg> dialog;
        int output = -1;
        int currentThen = -1; // the current output when the field was entered
    };

    void ended(const QObject *button);
    bool watch(QWidget *widget);

    QList<Held> held;
    Selection selection;
    QList<QPointer<QWidget>> watched;
};
