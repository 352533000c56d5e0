#pragma once

// Chooses the delay link group (1 to 6, or none) of one output and takes the group's colour for its
// border and text while checked.

#include "linkgroupbutton.h"

#include <QString>

class QAction;

class DelayLinkButton : public LinkGroupButton
{
    Q_OBJECT
public:
    explicit DelayLinkButton(QWidget *parent = nullptr);

    void rebuildMenu();

    int route = 0; // output 0..7

public slots:
    void SLOT_Link_Changed(QAction *mAct);

protected:
    QPoint menuPosition() const override;

private:
    void buildMenu();

    const QString groupColours[7] = {"#ffffff", "#57ee23", "#cef533", "#3adbe7", "#d667ff", "#fabd2a", "#3eb9ff"};
};
