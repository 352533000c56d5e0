#pragma once

// Common ground of the two link-group buttons: a left press starts a 220 ms timer that pops up the group
// menu, unless a double click comes first. Presses never reach the base button, so clicked() never fires
// and clicks never toggle the checked state.

#include "unitbinding.h"

#include <QPushButton>
#include <QTimer>

class QMenu;
class UnitWindow;

class LinkGroupButton : public QPushButton
{
    Q_OBJECT
public:
    explicit LinkGroupButton(QWidget *parent = nullptr);

signals:
    void mouseClicked();
    void doubleClicked();
    void rightButtonClicked(QPoint globalPos);

public slots:
    void slotTimerTimeOut();

protected:
    // Where the menu opens, in the button's coordinates.
    virtual QPoint menuPosition() const = 0;

    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

    QMenu *menu = nullptr;
    // Binds the menu to the unit it is shown for: a choice made in it after that unit went does nothing.
    UnitWindow *menuWindow = nullptr;

private:
    QTimer clickTimer{this}; // a child, so tests see it
    UnitTicket pressedFor;
};
