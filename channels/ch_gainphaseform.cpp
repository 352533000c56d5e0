/*
 * Edits one output's gain and phase directly in liveGroup: refresh() fills the widgets from there,
 * and the edit slots write back. A gain edit is stored first, then switches the output on, then
 * moves the linked outputs and has the parent DelayDlg refresh their tiles. setRoute() only binds
 * the tile to an output, so refresh() has to follow before that output's values show.
 */
#include "ch_gainphaseform.h"

#include "ch_outroute.h"
#include "delaydlg.h"
#include "deviceimage.h"
#include "linkedoutputs.h"
#include "mainwindowhost.h"
#include "mypushbutton.h"
#include "numspin.h"
#include "skinfolders.h"
#include "speakerform.h"
#include "speakertypes.h"

namespace
{
int highestGain(int c)
{
    return isSubwooferType(c) ? 600 : 660;
}
} // namespace

CH_GainPhaseForm::CH_GainPhaseForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CH_GainPhaseForm"));
    resize(115, 103);
    setWindowTitle(QStringLiteral("Form"));
    switchButton = new myPushButton(this);
    switchButton->setObjectName(QStringLiteral("Qbtn_CH_Switch"));
    switchButton->move(10, 0);
    gainSpin = new NumSpin(this);
    gainSpin->setObjectName(QStringLiteral("QSpin_CH_Gain"));
    gainSpin->move(9, 25);
    gainSpin->setFixedSize(44, 20);
    gainSpin->setAlignment(Qt::AlignCenter);
    gainSpin->setButtonSymbols(QAbstractSpinBox::NoButtons);
    phaseButton = new myPushButton(this);
    phaseButton->setObjectName(QStringLiteral("QBtn_CH_Phase"));
    phaseButton->move(10, 50);
    // Finds the two on_..._clicked slots by object name, so the children must exist and be named
    // before this call. Renaming a button without its slot leaves its click unconnected.
    QMetaObject::connectSlotsByName(this);
    buildUi();
}

void CH_GainPhaseForm::buildUi()
{
    gainSpin->setUnitType(NumSpin::UnitOutputGainDb, false);
    gainSpin->setRange(0, 660);
    gainSpin->setScale(10.0);
    gainSpin->setOffset(60.0);
    const QString normal = skinButtonDir + QStringLiteral("CH_GP_Normal");
    const QString focus = skinButtonDir + QStringLiteral("CH_GP_Focus");
    const QString selected = skinButtonDir + QStringLiteral("CH_GP_Sel");
    switchButton->setPixmaps(normal, focus, selected, selected, QString(), QString());
    switchButton->setTextColors(QColor("#8b929c"), QColor("#8b929c"), QColor("#fff"), QColor("#fff"));
    phaseButton->setPixmaps(normal, focus, normal, normal, QString(), QString());
    phaseButton->setTextColors(QColor("#8b929c"), QColor("#8b929c"), QColor("#f00"), QColor("#f00"));
    setRoute(m_route);
    retranslate();
    connect(gainSpin, &NumSpin::spinValue_Changed, this, &CH_GainPhaseForm::SLOT_CH_GainChanged);
}

void CH_GainPhaseForm::setRoute(int route)
{
    // m_route starts at 0 and changes only here, so it stays within 0..7. The other methods index
    // liveGroup.outputs with it unchecked.
    if (route < 0 || route > 7)
        return;
    m_route = route;
    const QString name = QStringLiteral("CH-") + QString::number(route + 1);
    switchButton->setTexts(name, name);
    gainSpin->route = route;
}

void CH_GainPhaseForm::setSelected(bool selected)
{
    switchButton->setCheckedLook(selected, true);
}

bool CH_GainPhaseForm::isSelected() const
{
    return switchButton->isCheckedLook();
}

void CH_GainPhaseForm::refresh()
{
    const bool level = isSubwooferType(m_route);
    gainSpin->setUnitType(level ? NumSpin::UnitSubLevel : NumSpin::UnitOutputGainDb, false);
    // The range goes in before the value. After a change from a subwoofer type to another one, a
    // gain of 640 would otherwise meet the old top of 600.
    gainSpin->setRange(0, highestGain(m_route));
    gainSpin->setScale(level ? 40.0 : 10.0);
    gainSpin->setValueChecked(liveGroup.outputs[m_route].gain);
    phaseButton->setCheckedLook(liveGroup.outputs[m_route].phase != 0, true);
}

void CH_GainPhaseForm::retranslate()
{
    setWindowTitle(QStringLiteral("Form"));
    phaseButton->setTexts(tr("正相"), tr("反相"));
}

void CH_GainPhaseForm::on_Qbtn_CH_Switch_clicked()
{
    if (mainWindow)
        mainWindow->selectChannel(m_route);
}

// Fields announce only edits, so an edit equal to the shown (clamped) value of an out-of-range gain is stored.
// The difference is taken from the stored gain within range: one step on an out-of-range gain moves the group
// by one step.
void CH_GainPhaseForm::SLOT_CH_GainChanged(int mGain)
{
    const int r = m_route;
    const int old = liveGroup.outputs[r].gain;
    if (mGain == old)
        return;
    liveGroup.outputs[r].gain = static_cast<uint16_t>(mGain);
    // With 700 stored and a top of 660, an edit to 650 gives -10, not -50.
    const int delta = mGain - qBound(0, old, highestGain(r));
    // Must come after the new gain is stored: switching on may rebuild the speaker map, which
    // refreshes every tile from liveGroup, and this field would fall back to the old gain.
    switchOn();
    auto *dialog = qobject_cast<DelayDlg *>(parentWidget());
    bool currentChanged = r == currentOutput;
    for (int i : eqLinkedOutputs(r)) {
        OutputData &out = liveGroup.outputs[i];
        // The sum is an int, so 5 with a delta of -20 ends at 0 instead of wrapping. What the
        // limit cuts off is not remembered: a subwoofer at 590 moved by +20 stops at 600, and a
        // later -20 takes it to 580.
        out.gain = static_cast<uint16_t>(qBound(0, out.gain + delta, highestGain(i)));
        currentChanged = currentChanged || i == currentOutput;
        if (dialog)
            dialog->refreshPanel(i);
    }
    if (currentChanged && mainWindow)
        mainWindow->refreshGainPanel();
}

// Only the tile's own output is switched on; linked outputs keep their mute.
void CH_GainPhaseForm::switchOn()
{
    if (liveGroup.outputs[m_route].on != 0)
        return;
    liveGroup.outputs[m_route].on = 1;
    if (CH_OutRoute *tile = mainWindow ? mainWindow->channelTile(m_route) : nullptr)
        tile->refreshMute();
    // qobject_cast gives null for a null pointer, so a map that is not open is skipped.
    if (auto *map = qobject_cast<SpeakerForm *>(speakerFormInstance))
        map->refreshMuteIcons();
    if (auto *dialog = qobject_cast<DelayDlg *>(parentWidget()))
        dialog->rebuildSpeakerMap();
}

void CH_GainPhaseForm::on_QBtn_CH_Phase_clicked()
{
    // The button's look serves as the current state; refresh() sets it from the stored phase,
    // where any nonzero value counts as inverted.
    const bool inverted = phaseButton->isCheckedLook();
    liveGroup.outputs[m_route].phase = inverted ? 0 : 1;
    phaseButton->setCheckedLook(!inverted, true);
    if (m_route == currentOutput && mainWindow)
        mainWindow->refreshGainPanel();
}
