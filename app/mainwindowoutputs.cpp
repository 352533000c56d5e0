/*
 * Moves the main window's views along with the selected output and the unit's data. selectChannel
 * changes currentOutput and repaints what hangs on it, while refreshAll reloads the editors from
 * liveGroup, and the button handlers change the data before they call it. Links between outputs
 * are read from linkIds by the two highlight helpers, so old highlights have to come off before
 * currentOutput or the groups change. Locking and linking meet in unlinkAll, which undoes both.
 */
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "ccfstatic.h"
#include "ch_gainphaseform.h"
#include "ch_outroute.h"
#include "channel_linedlg.h"
#include "delaydlg.h"
#include "delayform.h"
#include "deviceimage.h"
#include "hlp_dlg.h"
#include "inputsourcedlg.h"
#include "maingain_dlg.h"
#include "msg_linkch_dlg.h"
#include "msgbox.h"
#include "outeqcontrols.h"
#include "phasegainform.h"
#include "setdelaylinkform.h"
#include "speakerform.h"
#include "speakertypes.h"
#include "unitbinding.h"

#include <QLabel>
#include <QTimer>

namespace
{
// Entries for outputs 0 to 7 sit at linkIds[1] to linkIds[8]: outputs 2 and 5 are compared through
// linkIds[3] and linkIds[6]. An output never counts as its own partner, so callers handle the
// selected tile themselves.
bool sharesLinkGroup(int output, int channel)
{
    return output != channel && linkIds[1 + output] == linkIds[1 + channel];
}
} // namespace

void VKR620::selectChannel(int channel)
{
    // The channel indexes arrays below, so anything outside 0 to 7 leaves the selection as it was.
    if (channel < 0 || channel > 7)
        return;
    // The old highlights are taken off while currentOutput still names the old output; after the
    // assignment these calls would reach the new one and leave the old tiles lit.
    channelTiles[currentOutput]->setHighlighted(false);
    unhighlightLinkedRoutes(currentOutput);
    if (delayDialog)
        delayDialog->gainPhaseTile(currentOutput)->setSelected(false);
    currentOutput = channel;
    channelTiles[channel]->setHighlighted(true);
    highlightLinkedRoutes(channel);
    speakerForm->selectRoute(channel);
    // currentEqBand may name no band; only 0 to 30 have a column to deselect.
    if (currentEqBand >= 0 && currentEqBand < 31)
        eqColumns[currentEqBand]->setSelected(false);
    SLOT_Init_EQMap();
    refreshAll(true);
    if (delayDialog) {
        delayDialog->selectRoute(channel);
        delayDialog->gainPhaseTile(channel)->setSelected(true);
    }
}

// With channelOnly set, only what depends on the selected output is reloaded; lock state, mutes,
// master volume, source texts and the speaker map are left alone.
void VKR620::refreshAll(bool channelOnly)
{
    graphicMode = liveGroup.outputs[currentOutput].eqMode != 0;
    // Equal flags mean that the navigation list was built for the other mode: graphic mode with a
    // parametric list, or parametric mode without one.
    if (graphicMode == navigationParametric)
        buildNavigationList();
    setEqModeRadios(graphicMode);
    ui->QOutputEQ_Map->setGraphicMode(graphicMode, false);
    if (!channelOnly) {
        unitLocked = isUnitLocked();
        // The end pointer is exclusive, so this copies six bytes, indices 2 to 7 of the first
        // output's block.
        std::copy(liveGroup.outputs[0].lockBlock + 2, liveGroup.outputs[0].lockBlock + 8, passwordCache);
        // A read-out or recall that shows the unit locked, or unlocked, ends what was opened on it as it was.
        UnitBinding::endLapsed();
        // Must follow the assignment of unitLocked above, which decides between overlay and free
        // view.
        applyEncryptionState();
        for (CH_OutRoute *tile : channelTiles)
            tile->refreshMute();
        mainGainPanel->loadMasterVolume();
        inputSourcePanel->refreshSourceTexts();
        refreshMixerDialog();
        crossoverPanel->cacheLinkedFrequencies(-1);
        speakerForm->rebuildSpeakerMap();
        speakerForm->selectRoute(currentOutput);
    }
    for (OutEQControls *column : eqColumns) {
        column->route = currentOutput;
        column->reloadBand();
        // An eqMode of 0 leaves the bands editable; any other value counts as graphic and turns
        // editing off.
        column->setEditable(!graphicMode);
    }
    SLOT_CheckEQByPass();
    crossoverPanel->reload(!channelOnly);
    reloadMixInputDialog();
    curveLegend->setCurrentChannelLabel();
    phaseGainForm->refreshGain();
    delayForm->refresh(true);
    if (delayDialog)
        delayDialog->rebuildSpeakerMap();
    // -1 lies outside the band range 0 to 30. A mere channel switch skips this call.
    if (!channelOnly)
        ui->QOutputEQ_Map->selectBand(-1);
}

// The overlay covers everything below the title row, so no edit reaches the editors while the unit is locked; the
// dialogs opened on the unlocked unit were closed by the end of lapsed windows just before.
void VKR620::applyEncryptionState()
{
    // The button names the action it offers, not the current state, so its text is the reverse of
    // unitLocked.
    if (!unitLocked) {
        ui->QBtn_Encry->setText(tr("加密"));
        lockedLabel->hide();
        return;
    }
    ui->QBtn_Encry->setText(tr("解密"));
    // Both points are inclusive corners: in a window 800 wide the overlay runs from x 3 to x 796,
    // which leaves three pixels free on either side.
    lockedLabel->setGeometry(QRect(QPoint(3, 76), QPoint(width() - 4, height() - 4)));
    // Without this a sibling higher in the stacking order would stay visible and clickable above
    // the overlay.
    lockedLabel->raise();
    lockedLabel->show();
}

// One timer, restarted by every call: the hold ends ms after the last one, not at an earlier call's expiry.
void VKR620::suppressStatusUpdates(int ms)
{
    statusHold = true;
    statusHoldTimer->start(ms);
}

void VKR620::SLOT_UpdateLink_CHGain(int mRouteID)
{
    // An id that yields no tile is ignored.
    if (CH_OutRoute *tile = channelTile(mRouteID))
        tile->refreshMute();
}

// The button's look doubles as the lock state: on_QBtn_CHLock_clicked chooses between locking and
// unlocking by it, so tiles and button have to change together.
void VKR620::setLocked(bool locked)
{
    for (CH_OutRoute *tile : channelTiles) {
        tile->setLocked(locked);
        tile->update();
    }
    ui->QBtn_CHLock->setCheckedLook(locked, false);
}

void VKR620::unlinkAll()
{
    delayLinkMode = 3;
    // Has to precede resetLinkGroups, because the partners' tiles are found through the groups
    // that call dissolves. The selected output keeps its own highlight.
    unhighlightLinkedRoutes(currentOutput);
    resetLinkGroups();
    setLocked(false);
    ui->QBtn_RL_Link->setCheckedLook(false, false);
    speakerForm->selectRoute(currentOutput);
    if (delayDialog) {
        delayDialog->selectRoute(currentOutput);
        delayDialog->delayLinkSelector()->refreshDelayLinkButtons();
    }
}

void VKR620::highlightLinkedRoutes(int channel)
{
    for (int output = 0; output < 8; ++output) {
        if (!sharesLinkGroup(output, channel))
            continue;
        channelTiles[output]->setHighlighted(true);
        if (delayDialog)
            delayDialog->gainPhaseTile(output)->setSelected(true);
    }
}

// Finds the partners from linkIds as it stands now, so it undoes highlightLinkedRoutes only while
// the groups are unchanged since then.
void VKR620::unhighlightLinkedRoutes(int channel)
{
    for (int output = 0; output < 8; ++output) {
        if (!sharesLinkGroup(output, channel))
            continue;
        channelTiles[output]->setHighlighted(false);
        if (delayDialog)
            delayDialog->gainPhaseTile(output)->setSelected(false);
    }
}

// Returns whether at least one pair was copied, which tells the caller if a refresh is needed.
bool VKR620::copyLinkedPairs(int direction)
{
    bool used = false;
    for (const LinkPair &pair : linkPairs) {
        if (pair.used != 1)
            continue;
        // Direction 0 copies first to second, any other value the reverse. For a pair of outputs 0
        // and 1, direction 0 writes 0 into linkIds[2] and copies output 0 onto output 1.
        const int source = direction == 0 ? pair.first : pair.second;
        const int target = direction == 0 ? pair.second : pair.first;
        linkIds[1 + target] = source;
        copyOutputChannel(source, target, true);
        used = true;
    }
    return used;
}

void VKR620::on_QBtn_CHLock_clicked()
{
    if (ui->QBtn_CHLock->isCheckedLook()) {
        if (showMsgBox(tr("确定解锁输出配置?"), MsgIconNotice, MsgButtonsOkCancel, 0) != 1)
            return;
        // Also clears the lock, so unlocking the configuration always dissolves the links with it.
        unlinkAll();
        for (CH_OutRoute *tile : channelTiles)
            tile->refreshMute();
        return;
    }
    if (!anySpeakerAssigned()) {
        showMsgBox(tr("所有输出配置为空，输出配置不能锁定。"), MsgIconWarning, MsgButtonsToast, 2000);
        return;
    }
    if (showMsgBox(tr("确定锁定输出配置?"), MsgIconNotice, MsgButtonsOkCancel, 0) == 1)
        setLocked(true);
}

// The speaker types are already rewritten when this returns: 1 zeroes them and 2 loads the
// defaults. Callers take 0 as cancelled and must then leave everything else untouched.
int VKR620::askOutputConfigReset(const QString &question)
{
    const int choice = showMsgBox(question, MsgIconNotice, MsgButtonsClearDefaultCancel, 0);
    if (choice == 1)
        std::fill(std::begin(sysData.speakerTypes), std::end(sysData.speakerTypes), uint8_t(0));
    else if (choice == 2)
        setDefaultSpeakerTypes();
    return choice;
}

void VKR620::on_QB_Reset_map_clicked()
{
    if (askOutputConfigReset(tr("请选择输出配置清空或恢复默认")) == 0)
        return;
    for (int output = 0; output < 8; ++output) {
        channelTiles[output]->refreshTypeName();
        setDefaultOutputGain(output);
        setDefaultInputMix(output);
        setDefaultCrossover(output);
    }
    // The links go before the full refresh, so that the editors are reloaded without them.
    unlinkAll();
    refreshAll(false);
}

// Unlike on_QB_Reset_map_clicked, this does not call setDefaultOutputGain.
void VKR620::resetOutputConfigFromMenu()
{
    if (askOutputConfigReset(tr("输出配置清空或恢复默认")) == 0)
        return;
    for (int output = 0; output < 8; ++output) {
        channelTiles[output]->refreshTypeName();
        setDefaultInputMix(output);
        setDefaultCrossover(output);
    }
    resetLinkGroups();
    refreshAll(false);
    setLocked(false);
    unlinkAll();
}

void VKR620::on_QBtn_RL_Link_clicked()
{
    if (ui->QBtn_RL_Link->isCheckedLook()) {
        unlinkAll();
        return;
    }
    if (!hasLinkablePair()) {
        showMsgBox(tr("没有左右通道可以联调!"), MsgIconWarning, MsgButtonsToast, 2200);
        return;
    }
    // Confirmed for the unit it was shown for, or not at all.
    Msg_LinkCH_Dlg question;
    if (question.exec() != QDialog::Accepted || !question.unitHolds())
        return;
    // The order matters: copyLinkedPairs walks linkPairs, so it runs only after findLinkPairs has
    // succeeded, and the views are reloaded only if something was copied.
    if (findLinkPairs() && copyLinkedPairs(question.direction))
        refreshAll(false);
    // Comes after the copy, which writes the linkIds entries that the highlight is read from.
    highlightLinkedRoutes(currentOutput);
    setLocked(true);
    ui->QBtn_RL_Link->setCheckedLook(true, false);
}
