/*
 * Keeps the band columns, the equaliser graph and the crossover panel in step for the output in
 * currentOutput. Edits from the columns and the graph meet in SLOT_UpdateEQData, which brings the
 * other view up to date, copies the band's shape to linked outputs and moves the highlight. Reset,
 * bypass and mode switch ask first, then work through the graph and reload the columns afterwards.
 * The values live in liveGroup, so the data has to change before a view is reloaded or the bypass
 * state is worked out.
 */
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "ccfstatic.h"
#include "channel_linedlg.h"
#include "deviceimage.h"
#include "hlp_dlg.h"
#include "msgbox.h"
#include "outeqcontrols.h"

#include <QSignalBlocker>

namespace
{
constexpr int bandCount = 31;
constexpr int highPassItem = 31;
constexpr int lowPassItem = 32;
constexpr int outputLayout = 4;

bool isBand(int band)
{
    return band >= 0 && band < bandCount;
}

// Link ids sit one place up in linkIds: output 0 has its id at index 1. The current output doesn't
// count as linked to itself, so loops over the group leave it out.
bool linkedToCurrent(int output)
{
    return output != currentOutput && linkIds[1 + output] == linkIds[1 + currentOutput];
}
} // namespace

void VKR620::connectEqPanels()
{
    for (OutEQControls *column : eqColumns) {
        connect(column, &OutEQControls::eqChanged, this, qOverload<int>(&VKR620::SLOT_UpdateEQData));
        connect(column, &OutEQControls::clearLastBGCol, this, &VKR620::SLOT_ClearLastEQCtlBGCol);
        connect(column, &OutEQControls::submit_DB_Changed, this, &VKR620::SLOT_CheckEQByPass);
    }
    // The graph's signal carries a second argument saying whether the graph itself must follow;
    // the columns' signal has none and takes the other overload.
    connect(ui->QOutputEQ_Map, &CCFStatic::eqChanged, this, qOverload<int, bool>(&VKR620::SLOT_UpdateEQData));
    connect(crossoverPanel, &HLP_Dlg::hlpChanged, this, qOverload<int>(&VKR620::SLOT_Update_EQMap));
    connect(curveLegend, &Channel_LineDlg::updateEQMap, this, qOverload<>(&VKR620::SLOT_Update_EQMap));
}

void VKR620::SLOT_Init_EQMap()
{
    setupEqGraph();
    // -1 lies outside the bands 0 to 30, so it names no band.
    ui->QOutputEQ_Map->selectBand(-1);
}

void VKR620::SLOT_Update_EQMap(int mEQ_Num)
{
    ui->QOutputEQ_Map->selectBand(mEQ_Num);
}

void VKR620::SLOT_Update_EQMap()
{
    SLOT_Update_EQMap(-1);
}

// The band columns pass only the band: their edit is already in the image, so the graph follows it.
void VKR620::SLOT_UpdateEQData(int mEQ_Num)
{
    SLOT_UpdateEQData(mEQ_Num, true);
}

void VKR620::SLOT_UpdateEQData(int mEQ_Num, bool updateEQMap)
{
    // Items 31 and 32 are the crossover filters, which have no column: they must leave here,
    // before the number is used as an index into eqColumns. A number above 32 reloads the panel
    // but moves no focus.
    if (mEQ_Num >= highPassItem) {
        if (mEQ_Num == highPassItem)
            crossoverPanel->focusHighPassSpin();
        else if (mEQ_Num == lowPassItem)
            crossoverPanel->focusLowPassSpin();
        crossoverPanel->reload(true);
        return;
    }
    if (!isBand(mEQ_Num))
        return;
    lastSelectedBand = mEQ_Num;
    SLOT_CheckEQByPass();
    copyBandShapeToLinked(mEQ_Num);
    if (updateEQMap) {
        ui->QOutputEQ_Map->selectBand(mEQ_Num);
    } else {
        // The edit didn't come from this column, so its fields still show the old values.
        eqColumns[mEQ_Num]->reloadBand();
        eqColumns[mEQ_Num]->focusGainSpin();
    }
    // The old highlight goes first: when the same band is edited twice, the reverse order would
    // leave it unselected.
    if (isBand(currentEqBand))
        eqColumns[currentEqBand]->setSelected(false);
    eqColumns[mEQ_Num]->setSelected(true);
    currentEqBand = mEQ_Num;
}

// Linked outputs share the band's shape; each keeps its own gain, which the editors move by differences.
void VKR620::copyBandShapeToLinked(int band)
{
    const EqBand &source = liveGroup.outputs[currentOutput].bands[band];
    for (int output = 0; output < 8; ++output) {
        if (!linkedToCurrent(output))
            continue;
        EqBand &target = liveGroup.outputs[output].bands[band];
        target.frequency = source.frequency;
        target.bandwidth = source.bandwidth;
    }
}

void VKR620::SLOT_ClearLastEQCtlBGCol()
{
    if (isBand(lastSelectedBand))
        eqColumns[lastSelectedBand]->ClearBGCol();
}

void VKR620::SLOT_CheckEQByPass()
{
    // Two sources decide the state: the gains in force and those kept for a restore. With all
    // gains flat but some kept, the button looks unchecked and a click can still restore them;
    // with neither, eqBypassAllowed turns false and a click does nothing.
    const bool active = eqHasGain(currentOutput, outputLayout);
    const bool kept = bypassEqHasGain(currentOutput, outputLayout);
    ui->QOutputEQ_Map->setBypassState(!active);
    ui->QBtn_EQ_Bypass->setCheckedLook(active, false);
    eqBypassAllowed = active || kept;
}

void VKR620::reloadEqColumns()
{
    for (OutEQControls *column : eqColumns)
        column->reloadBand();
}

void VKR620::resetAllEq()
{
    suppressStatusUpdates(1000);
    ui->QOutputEQ_Map->resetBands();
    // Must follow the reset, because it reads the gains that the reset changes.
    SLOT_CheckEQByPass();
    ui->QOutputEQ_Map->selectBand(-1);
    reloadEqColumns();
}

void VKR620::on_QBtn_EQ_Reset_clicked()
{
    if (showMsgBox(tr("确定重置所有均衡？"), MsgIconNotice, MsgButtonsOkCancel, 0) == 1)
        resetAllEq();
}

void VKR620::on_QBtn_EQ_Bypass_clicked()
{
    if (!eqBypassAllowed)
        return;
    // The button's look tells the direction: checked asks about bypassing, unchecked about
    // restoring.
    const bool active = ui->QBtn_EQ_Bypass->isCheckedLook();
    const QString question = active ? tr("确定直通所有均衡?") : tr("确定恢复所有均衡?");
    if (showMsgBox(question, MsgIconNotice, MsgButtonsOkCancel, 0) != 1)
        return;
    suppressStatusUpdates(1000);
    ui->QOutputEQ_Map->setBypass(!active);
    reloadEqColumns();
    ui->QOutputEQ_Map->selectBand(-1);
    ui->QBtn_EQ_Bypass->setCheckedLook(!active, false);
}

void VKR620::setEqModeRadios(bool graphic)
{
    const QSignalBlocker blockGraphic(ui->QRB_GEQ);
    const QSignalBlocker blockParametric(ui->QRB_PEQ);
    ui->QRB_GEQ->setChecked(graphic);
    ui->QRB_PEQ->setChecked(!graphic);
}

void VKR620::on_QRB_GEQ_clicked()
{
    // Clicking the mode already in use would otherwise ask about a conversion again.
    if (graphicMode)
        return;
    graphicMode = true;
    switchEqMode();
}

void VKR620::on_QRB_PEQ_clicked()
{
    if (!graphicMode)
        return;
    graphicMode = false;
    switchEqMode();
}

// Expects graphicMode to hold the requested mode already: when going from parametric to graphic it
// is true on entry, and the question is chosen from it.
void VKR620::switchEqMode()
{
    const QString question = graphicMode ? tr("确定参量均衡转为图示均衡？\n（所有设置将会丢失）")
                                         : tr("确定图示均衡转为参量均衡？\n（所有设置将会丢失）");
    if (showMsgBox(question, MsgIconNotice, MsgButtonsOkCancel, 0) != 1) {
        // The click has already moved the radio buttons, so a refusal must take back both the flag
        // and their look. Nothing in liveGroup has changed yet.
        graphicMode = !graphicMode;
        setEqModeRadios(graphicMode);
        return;
    }
    const uint8_t mode = graphicMode ? 1 : 0;
    // Has to be stored before buildNavigationList, which reads this output's eqMode to decide
    // whether the frequency and bandwidth fields take part in key navigation.
    liveGroup.outputs[currentOutput].eqMode = mode;
    buildNavigationList();
    ui->QOutputEQ_Map->setGraphicMode(graphicMode, true);
    // The graph's reset has flattened the link group's bands and the gains kept for its restores.
    for (int band = 0; band < bandCount; ++band) {
        eqColumns[band]->reloadBand();
        eqColumns[band]->setEditable(!graphicMode);
    }
    SLOT_CheckEQByPass();
    for (int output = 0; output < 8; ++output) {
        if (linkedToCurrent(output))
            liveGroup.outputs[output].eqMode = mode;
    }
    ui->QOutputEQ_Map->selectBand(-1);
}
