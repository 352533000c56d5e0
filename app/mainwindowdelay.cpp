#include "mainwindow.h"

#include "ch_outroute.h"
#include "delaydlg.h"
#include "delayform.h"
#include "phasegainform.h"
#include "speakerform.h"

// One dialog at most: a second request brings the open one back, restored when it was minimised.
void VKR620::SLOT_ShowDelayDlg(int mRoute)
{
    if (!delayDialog) {
        delayDialog = new DelayDlg;
        connect(delayDialog, &DelayDlg::closeDelayDlg, this, &VKR620::SLOT_CloseDelayDlg);
        connect(delayDialog, &DelayDlg::UpdateDelay, this, &VKR620::SLOT_UpdateCurDelay);
        connect(delayDialog, &DelayDlg::chMuteClicked, this, &VKR620::SLOT_CHMute_Clicked);
        delayDialog->show();
    } else {
        delayDialog->show();
        if (delayDialog->isMinimized())
            delayDialog->setWindowState(delayDialog->windowState() & ~Qt::WindowMinimized);
        else
            delayDialog->activateWindow();
    }
    selectChannel(mRoute);
}

void VKR620::SLOT_UpdateCurDelay()
{
    delayForm->refresh(true);
}

void VKR620::SLOT_CHMute_Clicked(int mRoute)
{
    if (CH_OutRoute *tile = channelTile(mRoute))
        tile->refreshMute();
    speakerForm->refreshMuteIcons();
}

// The dialog deletes itself on close; only the pointer goes.
void VKR620::SLOT_CloseDelayDlg()
{
    delayDialog = nullptr;
}

void VKR620::refreshGainPanel()
{
    phaseGainForm->refreshGain();
}
