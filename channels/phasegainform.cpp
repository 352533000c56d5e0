/*
 * Shows gain and phase of currentOutput and writes edits into liveGroup. refreshGain loads the
 * knob and, through refreshPhase, the phase look; it has to be called again when currentOutput or
 * its speaker type changes. The plus and minus buttons only drive the knob, so gain edits meet in
 * CHGain_Changed, which stores the value, moves the linked outputs, switches them on and brings
 * the channel-settings dialog up to date. A phase click takes a shorter path and touches the
 * current output alone.
 */
#include "phasegainform.h"

#include "ch_outroute.h"
#include "chgainspin.h"
#include "custombutton.h"
#include "delaydlg.h"
#include "deviceimage.h"
#include "linkedoutputs.h"
#include "mainwindowhost.h"
#include "mypushbutton.h"
#include "skinfolders.h"
#include "speakerform.h"
#include "speakertypes.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace
{
// Gain steps of the two kinds of output: a subwoofer covers 0..600 in 15 steps of 40, the others
// 0..660 in 66 steps of 10.
constexpr int levelStep = 40;
constexpr int dbStep = 10;

// Null while no dialog is open, as qobject_cast passes a null pointer through, so callers test the
// result each time.
DelayDlg *openDelayDialog()
{
    return qobject_cast<DelayDlg *>(delayDlgInstance);
}

// The limit belongs to the output and not to its group, so it is asked anew for each linked
// output.
int highestGain(int c)
{
    return isSubwooferType(c) ? 600 : 660;
}

// A gain edit is heard: a muted output is switched on, and every view of its mute look follows.
void switchOn(int c)
{
    // An output that is already on needs no refresh, which spares the three views below during a
    // run of gain steps.
    if (liveGroup.outputs[c].on != 0)
        return;
    liveGroup.outputs[c].on = 1;
    if (mainWindow) {
        if (CH_OutRoute *tile = mainWindow->channelTile(c))
            tile->refreshMute();
    }
    if (auto *map = qobject_cast<SpeakerForm *>(speakerFormInstance))
        map->refreshMuteIcons();
    if (auto *dialog = qobject_cast<DelayDlg *>(delayDlgInstance))
        dialog->refreshMuteIcons();
}
} // namespace

PhaseGainForm::PhaseGainForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PhaseGainForm"));
    setWindowTitle(QStringLiteral("Form"));
    resize(348, 171);

    channelLabel = new QLabel(this);
    channelLabel->setObjectName(QStringLiteral("Label_CurCHName"));
    channelLabel->setMaximumHeight(18);
    phaseHost = new QWidget(this);
    phaseHost->setObjectName(QStringLiteral("widget_Phase"));
    phaseHost->setMinimumSize(150, 140);
    phasePicture = new QLabel(phaseHost);
    phasePicture->setObjectName(QStringLiteral("QPhase_Pix"));
    phasePicture->setGeometry(0, 0, 150, 140);
    phasePicture->setFixedSize(150, 140);
    phaseButton = new myPushButton(phaseHost);
    phaseButton->setObjectName(QStringLiteral("QBtn_Phase"));
    phaseButton->move(67, 100);
    phaseTitle = new QLabel(phaseHost);
    phaseTitle->setObjectName(QStringLiteral("label_Phase_Title"));
    phaseTitle->setGeometry(60, 0, 51, 20);
    phaseTitle->setAlignment(Qt::AlignCenter);
    gainHost = new QWidget(this);
    gainHost->setObjectName(QStringLiteral("widget_CHGain"));
    gainHost->setMinimumSize(120, 140);
    gainUp = new CustomButton(gainHost);
    gainUp->setObjectName(QStringLiteral("QBtn_DelayAdd"));
    gainUp->setGeometry(90, 105, 21, 23);
    gainDown = new CustomButton(gainHost);
    gainDown->setObjectName(QStringLiteral("QBtn_DelayRedu"));
    gainDown->setGeometry(25, 105, 21, 23);
    for (CustomButton *button : {gainUp, gainDown})
        button->setCursor(Qt::PointingHandCursor);
    gainTitle = new QLabel(gainHost);
    gainTitle->setObjectName(QStringLiteral("label_Gain_Title"));
    gainTitle->setGeometry(38, 0, 51, 20);
    gainTitle->setAlignment(Qt::AlignCenter);
    gainKnob = new CHGainSpin(gainHost);
    gainKnob->setObjectName(QStringLiteral("QSP_CH_Gain"));
    gainKnob->setGeometry(39, 38, 50, 50);
    gainKnob->setFixedSize(50, 50);
    gainKnob->setAlignment(Qt::AlignCenter);
    gainKnob->setButtonSymbols(QAbstractSpinBox::NoButtons);
    gainKnob->setContextMenuPolicy(Qt::NoContextMenu);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    auto *column = new QVBoxLayout;
    column->setSpacing(0);
    auto *top = new QHBoxLayout;
    top->addWidget(channelLabel);
    top->addStretch();
    column->addLayout(top);
    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(8);
    bottom->addStretch();
    bottom->addWidget(phaseHost);
    bottom->addStretch();
    bottom->addWidget(gainHost);
    bottom->addStretch();
    column->addLayout(bottom, 9);
    grid->addLayout(column, 0, 0);

    channelLabel->setText(tr("TextLabel"));
    // Connects on_QBtn_Phase_clicked through the object name QBtn_Phase, so it must run after the
    // button is named, and renaming either one cuts the connection without a compile error. The
    // gain controls are connected explicitly in buildUi.
    QMetaObject::connectSlotsByName(this);
    buildUi();
}

void PhaseGainForm::buildUi()
{
    phaseButton->setPixmaps(skinOutputDir + QStringLiteral("Phase_Normal"),
                            skinOutputDir + QStringLiteral("Phase_Focus"), skinOutputDir + QStringLiteral("Phase_Sel"),
                            skinOutputDir + QStringLiteral("Phase_Sel"), QString(), QString());
    phaseButton->setTextColors(QColor("#ccd3dc"), QColor("#3aa3f5"), QColor("#f42c2e"), QColor("#f42c2e"));
    phaseButton->setQuietWhenDisabled(true);
    phaseButton->setFontPixelSize(12);
    retranslateForm();
    applyLanguageLayout();
    // Starting values only; refreshGain sets range and step again to suit the current output.
    gainKnob->setRange(0, 660);
    gainKnob->setStep(dbStep);
    gainKnob->setOffset(60);
    connect(gainUp, &CustomButton::mouseClicked, this, &PhaseGainForm::SLOT_DelayAdd);
    connect(gainDown, &CustomButton::mouseClicked, this, &PhaseGainForm::SLOT_DelayRedu);
    // Connected after the range is set, so that no signal from the set-up can write a gain into
    // liveGroup.
    connect(gainKnob, &CHGainSpin::spinValue_Changed, this, &PhaseGainForm::CHGain_Changed);
}

void PhaseGainForm::retranslateForm()
{
    phaseButton->setTexts(tr("正+"), tr("反-"));
    phaseTitle->setText(tr("相位"));
    gainTitle->setText(tr("音量(dB)"));
}

void PhaseGainForm::applyLanguageLayout()
{
    const bool english = languageId == 1;
    phaseButton->setTextOffsetY(english ? -2 : 0);
    phaseButton->setFontPixelSize(english ? 20 : 12);
}

void PhaseGainForm::refreshGain()
{
    const int c = currentOutput;
    channelLabel->setText(QStringLiteral("CH-") + QString::number(c + 1));
    const bool level = isSubwooferType(c);
    gainTitle->setText(level ? tr("音量") : tr("音量(dB)"));
    gainKnob->noOffset = level;
    // Range before value: a gain of 640 fits an ordinary output but lies beyond the 600 the knob
    // may still have from a subwoofer.
    gainKnob->setRange(0, highestGain(c));
    gainKnob->setStep(level ? levelStep : dbStep);
    gainKnob->setRawValue(liveGroup.outputs[c].gain, false);
    refreshPhase();
}

void PhaseGainForm::refreshPhase()
{
    // Any non-zero phase counts as inverted, though the click handler stores only 0 or 1.
    const bool inverted = liveGroup.outputs[currentOutput].phase != 0;
    phaseButton->setCheckedLook(inverted, true);
    phasePicture->setPixmap(
        QPixmap(skinOutputDir + (inverted ? QStringLiteral("BG_Phase_Sel") : QStringLiteral("BG_Phase_Normal"))));
}

void PhaseGainForm::retranslate()
{
    setWindowTitle(QStringLiteral("Form"));
    retranslateForm();
    channelLabel->setText(tr("TextLabel"));
    // Has to follow the two text steps above: it replaces the placeholder with the channel number
    // and picks the gain title by speaker type, where retranslateForm always sets the dB one.
    refreshGain();
    applyLanguageLayout();
}

void PhaseGainForm::on_QBtn_Phase_clicked()
{
    // refreshPhase keeps the look equal to the stored phase, so the opposite of the look is the
    // new phase.
    liveGroup.outputs[currentOutput].phase = phaseButton->isCheckedLook() ? 0 : 1;
    refreshPhase();
    if (DelayDlg *dialog = openDelayDialog())
        dialog->refreshPanel(currentOutput);
}

// Stores nothing itself; the new gain gets into liveGroup through the knob's change signal, with
// the knob's own step and range.
void PhaseGainForm::SLOT_DelayAdd()
{
    gainKnob->increment();
}

void PhaseGainForm::SLOT_DelayRedu()
{
    gainKnob->decrement();
}

// The linked outputs move by the difference from the stored gain taken within range, so one step on a gain
// that came out of range from the unit or a file does not throw the whole group to a limit.
void PhaseGainForm::CHGain_Changed()
{
    const int c = currentOutput;
    const int v = gainKnob->rawValue();
    const int old = liveGroup.outputs[c].gain;
    // Stops here when the knob reports the stored gain again, so a repeat neither moves the group
    // nor switches on a muted output.
    if (v == old)
        return;
    liveGroup.outputs[c].gain = static_cast<uint16_t>(v);
    // From 600 to 610 the delta is 10. With 900 stored on an ordinary output, a step to 650 counts
    // from 660 and gives -10, not -250.
    const int delta = v - qBound(0, old, highestGain(c));
    if (DelayDlg *dialog = openDelayDialog())
        dialog->refreshPanel(c);
    switchOn(c);
    for (int i : eqLinkedOutputs(c)) {
        OutputData &out = liveGroup.outputs[i];
        // Clamped to the range of output i: with a delta of 10, a subwoofer at 595 stops at 600
        // while an ordinary output goes to 605. The sum is signed, so it cannot wrap below zero
        // before the clamp.
        out.gain = static_cast<uint16_t>(qBound(0, out.gain + delta, highestGain(i)));
        if (DelayDlg *dialog = openDelayDialog())
            dialog->refreshPanel(i);
        // Runs even if the clamp left the gain where it was, so a muted output already at its
        // limit is switched on too.
        switchOn(i);
    }
}
