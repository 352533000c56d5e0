#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "ch_outroute.h"
#include "channel_linedlg.h"
#include "delayform.h"
#include "deviceimage.h"
#include "hlp_dlg.h"
#include "inputsourcedlg.h"
#include "maingain_dlg.h"
#include "outeqcontrols.h"
#include "phasegainform.h"
#include "speakertypes.h"

#include <QSignalBlocker>
#include <QTimer>

void VKR620::selectChannel(int channel)
{
    if (channel < 0 || channel > 7)
        return;
    channelTiles[currentOutput]->setHighlighted(false);
    currentOutput = channel;
    channelTiles[channel]->setHighlighted(true);
    refreshAll(true);
}

void VKR620::refreshAll(bool channelOnly)
{
    if (!channelOnly) {
        unitLocked = isUnitLocked();
        std::copy(liveGroup.outputs[0].lockBlock + 2, liveGroup.outputs[0].lockBlock + 8, passwordCache);
    }
    const bool parametric = liveGroup.outputs[currentOutput].eqMode == 0;
    for (OutEQControls *column : eqColumns) {
        column->route = currentOutput;
        column->reloadBand();
        column->setEditable(parametric);
    }
    {
        const QSignalBlocker blockGraphic(ui->QRB_GEQ);
        const QSignalBlocker blockParametric(ui->QRB_PEQ);
        ui->QRB_GEQ->setChecked(!parametric);
        ui->QRB_PEQ->setChecked(parametric);
    }
    if (!channelOnly)
        crossoverPanel->reload(false);
    curveLegend->setCurrentChannelLabel();
    phaseGainForm->refreshGain();
    delayForm->refresh(true);
    if (channelOnly)
        return;
    for (CH_OutRoute *tile : channelTiles)
        tile->refreshMute();
    crossoverPanel->cacheLinkedFrequencies(-1);
    inputSourcePanel->refreshSourceTexts();
    mainGainPanel->loadMasterVolume();
}

void VKR620::unlinkAll()
{
    resetLinkGroups();
    delayLinkMode = 3;
    outputConfigLocked = false;
    for (int c = 0; c < 8; ++c)
        channelTiles[c]->setHighlighted(c == currentOutput);
    ui->QBtn_RL_Link->setCheckedLook(false, false);
}

// One timer, restarted by every call: the hold ends ms after the last one, not at an earlier call's expiry.
void VKR620::suppressStatusUpdates(int ms)
{
    statusHold = true;
    statusHoldTimer->start(ms);
}

void VKR620::refreshMixerDialog()
{
    // Nothing to reload while no auxiliary-mixing dialog is open.
}
