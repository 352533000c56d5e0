#pragma once

// Clicks that the program acts on only a moment later: a speaker button waits to tell a click from a double click,
// a step button takes its first step shortly after the press, and the channel-settings dialog makes the output of
// a delay field the user entered the current one shortly after. The soak notes each click on such a button, and
// before a check waits until each has ended the way the program ends it: the button acted (its signal came) or can
// no longer act (a speaker button's unit went or changed, a step button was hidden, disabled or left by its
// window's activation, either button is gone); and until the output of each open channel-settings dialog is the
// current one.

#include "unitbinding.h"

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

class HeldClicks : public QObject
{
public:
    // The user clicked the widget with the left button (twice: a double click), or dragged from it.
    void clicked(QWidget *widget, bool twice);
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

    void ended(const QObject *button);

    QList<Held> held;
    QList<QPointer<QWidget>> watched;
};
