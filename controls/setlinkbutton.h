#pragma once

// Chooses the EQ link group (1 to 4, or none) of one output or of the input block and shows the group
// number as its text.

#include "linkgroupbutton.h"

class QAction;

class SetLinkButton : public LinkGroupButton
{
    Q_OBJECT
public:
    explicit SetLinkButton(QWidget *parent = nullptr);

    void rebuildMenu();

    int channel = 0;   // output index, or index of the input block
    int blockType = 4; // 4 output, anything else the input block

public slots:
    void SLOT_Link_Changed(QAction *mAct);

protected:
    QPoint menuPosition() const override;

private:
    void buildMenu();
};
