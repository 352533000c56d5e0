/*
 * Edits the high-pass and low-pass filter of the current output: type, frequency, slope and an
 * on/off switch for each. Handlers write to the live group, carry the change over to the linked
 * outputs and emit hlpChanged with the filter concerned. A filter counts as switched off when its
 * frequency stands at the outer limit, 20 for high-pass and 20000 for low-pass, so the frequency
 * last used is remembered separately for switching it on again. reload brings the widgets in line
 * with the data, and signal blockers keep such updates of the combos from being written back as
 * edits.
 */
#include "hlp_dlg.h"

#include "comboxbtn.h"
#include "deviceimage.h"
#include "linkedoutputs.h"
#include "mypushbutton.h"
#include "numspin.h"
#include "skinfolders.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace
{
// Tell the shared helpers which filter is meant and go out as the argument of hlpChanged;
// updateSwitchIndicators also takes -1 for both.
constexpr int highPassItem = 31;
constexpr int lowPassItem = 32;
// These limits also serve as the switched-off positions: a high-pass at 20 or a low-pass at 20000
// is shown as off.
constexpr int lowestFrequency = 20;
constexpr int highestFrequency = 20000;
// The slope code the unit gives a filter that is off.
constexpr int offSlope = 8;

QVBoxLayout *captioned(QLabel *caption, QWidget *control)
{
    auto *column = new QVBoxLayout;
    caption->setAlignment(Qt::AlignCenter);
    column->addWidget(caption, 0, Qt::AlignHCenter);
    column->addWidget(control, 0, Qt::AlignHCenter);
    return column;
}

// What the editor shows: the factory values while the unit is locked.
const Crossover &shownCrossover(int c)
{
    return unitLocked ? defaultGroup.outputs[c].crossover : liveGroup.outputs[c].crossover;
}

// Returns a reference into the live group, so an assignment through it changes the stored setting
// at once. Handlers write here even though the display may come from shownCrossover.
Crossover &liveCrossover(int c)
{
    return liveGroup.outputs[c].crossover;
}
} // namespace

HLP_Dlg::HLP_Dlg(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("HLP_Dlg"));
    setWindowTitle(QStringLiteral("Form"));
    resize(578, 202);
    high = buildFilter(QStringLiteral("Hi"), QStringLiteral("InputHigroupBox"));
    low = buildFilter(QStringLiteral("Lo"), QStringLiteral("InputLogroupBox"));

    auto *row = new QHBoxLayout(this);
    row->addStretch(1);
    row->addWidget(high.group, 4);
    row->addStretch(1);
    row->addWidget(low.group, 4);
    row->addStretch(1);

    QPalette palette = high.type->palette();
    const QColor highlight(51, 153, 255);
    QColor clearHighlight = highlight;
    clearHighlight.setAlpha(0);
    palette.setColor(QPalette::Active, QPalette::Highlight, clearHighlight);
    palette.setColor(QPalette::Inactive, QPalette::Highlight, clearHighlight);
    palette.setColor(QPalette::Disabled, QPalette::Highlight, highlight);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::HighlightedText, QColor(126, 126, 126));
    high.type->setPalette(palette);

    // Texts and items are set before the slots are connected by name; filling a combo selects its
    // first item, and a connected slot would store that as the user's choice.
    retranslateForm();
    QMetaObject::connectSlotsByName(this);
    buildUi();
}

// The prefix decides which handler a widget gets: "Hi" makes QCOM_HiType, which connectSlotsByName
// ties to on_QCOM_HiType_currentIndexChanged. A changed name leaves the handler without a
// connection. The struct returned holds plain pointers; the widgets belong to the group box, and
// that to this widget.
HLP_Dlg::FilterWidgets HLP_Dlg::buildFilter(const QString &prefix, const QString &groupName)
{
    FilterWidgets w;
    w.group = new QGroupBox(this);
    w.group->setObjectName(groupName);
    w.group->setFixedHeight(150);
    w.switchButton = new myPushButton(w.group);
    w.switchButton->setObjectName(QStringLiteral("QB_%1Freq_switch").arg(prefix));
    w.switchButton->setFixedSize(13, 13);
    w.typeCaption = new QLabel(w.group);
    w.typeCaption->setObjectName(prefix + QStringLiteral("TypeName"));
    w.type = new ComBoxBtn(w.group);
    w.type->setObjectName(QStringLiteral("QCOM_%1Type").arg(prefix));
    w.freqCaption = new QLabel(w.group);
    w.freqCaption->setObjectName(prefix + QStringLiteral("FreqName"));
    w.freq = new NumSpin(w.group);
    w.freq->setObjectName(QStringLiteral("QSP_%1Freq").arg(prefix));
    w.freq->setAlignment(Qt::AlignCenter);
    w.freq->setButtonSymbols(QAbstractSpinBox::NoButtons);
    w.slopeCaption = new QLabel(w.group);
    w.slopeCaption->setObjectName(prefix + QStringLiteral("OctName"));
    w.slope = new ComBoxBtn(w.group);
    w.slope->setObjectName(QStringLiteral("QCOM_%1Oct").arg(prefix));
    // Eight items, index 0 to 7, and the index is the stored slope code: 0 is 6 dB, 3 is 24 dB.
    // Adding or reordering items would change the meaning of stored values.
    for (int dB = 6; dB <= 48; dB += 6)
        w.slope->addItem(QStringLiteral("%1dB/Oct").arg(dB));
    for (QWidget *control :
         {static_cast<QWidget *>(w.type), static_cast<QWidget *>(w.freq), static_cast<QWidget *>(w.slope)})
        control->setContextMenuPolicy(Qt::NoContextMenu);

    auto *column = new QVBoxLayout(w.group);
    column->setContentsMargins(-1, 15, -1, 15);
    auto *switchRow = new QHBoxLayout;
    switchRow->addStretch();
    switchRow->addWidget(w.switchButton);
    switchRow->addStretch();
    column->addLayout(switchRow);
    auto *controls = new QHBoxLayout;
    controls->addLayout(captioned(w.typeCaption, w.type));
    controls->addLayout(captioned(w.freqCaption, w.freq));
    controls->addLayout(captioned(w.slopeCaption, w.slope));
    column->addLayout(controls);
    return w;
}

void HLP_Dlg::buildUi()
{
    for (FilterWidgets *w : {&high, &low}) {
        w->switchButton->setPixmaps(skinPublicDir + QStringLiteral("EQ/HLPFreq_Open"),
                                    skinPublicDir + QStringLiteral("EQ/HLPFreq_Open"),
                                    skinPublicDir + QStringLiteral("EQ/HLPFreq_Close"),
                                    skinPublicDir + QStringLiteral("EQ/HLPFreq_Close"), QString(), QString());
        w->freq->setUnitType(NumSpin::UnitCrossoverFrequency, false);
        w->freq->setRange(lowestFrequency, highestFrequency);
        w->type->setRadius(4);
        w->slope->setRadius(4);
    }
    // The frequency signals are connected by hand and after setRange, so raising the initial value
    // to the lower limit does not count as an edit.
    connect(high.freq, &NumSpin::spinValue_Changed, this, &HLP_Dlg::SLOT_HiFreq_SpinChanged);
    connect(low.freq, &NumSpin::spinValue_Changed, this, &HLP_Dlg::SLOT_LoFreq_SpinChanged);
}

// The type items are refilled in the new language; the choice shown is put back by refreshTypeCombos.
void HLP_Dlg::retranslateForm()
{
    high.group->setTitle(tr("高通"));
    low.group->setTitle(tr("低通"));
    for (FilterWidgets *w : {&high, &low}) {
        w->typeCaption->setText(tr("类型"));
        w->freqCaption->setText(tr("频率"));
        w->slopeCaption->setText(tr("斜率"));
        // After the start the slots are connected, and refilling would otherwise store type 0 for
        // the current output and its linked ones.
        const QSignalBlocker blocker(w->type);
        w->type->clear();
        w->type->addItems({tr("宁克-锐"), tr("巴特沃斯"), tr("贝塞尔")});
    }
}

// With cache the present frequencies also become the ones the switches return to. Without it the
// remembered values stay, so a filter switched off earlier can still get its old frequency back.
void HLP_Dlg::reload(bool cache)
{
    const int cur = currentOutput;
    const Crossover &x = shownCrossover(cur);
    {
        // The slope combos are blocked because their handlers write to the live group, while the
        // values shown may be factory values. The type combos are blocked separately in
        // updateTypeComboState.
        const QSignalBlocker blockHigh(high.slope);
        const QSignalBlocker blockLow(low.slope);
        high.freq->setValueChecked(x.hpFrequency);
        showSlope(high.slope, x.hpSlope);
        low.freq->setValueChecked(x.lpFrequency);
        showSlope(low.slope, x.lpSlope);
    }
    if (!unitLocked && cache) {
        cacheLinkedFrequencies(cur);
        for (int o : eqLinkedOutputs(cur))
            cacheLinkedFrequencies(o);
    }
    refreshTypeCombos();
    updateSwitchIndicators(-1);
}

// The unit marks a filter that is off by slope code 8, for which the combo has no item: the box says "off" as
// the EQ graph does, instead of staying empty.
void HLP_Dlg::showSlope(ComBoxBtn *combo, int slope)
{
    // For code 8 the index lies past the last item, 7, which leaves the combo without a current
    // item and its text empty; the text therefore has to be set afterwards.
    combo->setCurrentIndex(slope);
    if (slope == offSlope)
        combo->lineEdit()->setText(QCoreApplication::translate("EQFilter", "关闭"));
}

// A negative output remembers all eight; otherwise only the matching one is taken, and an index
// above 7 matches nothing.
void HLP_Dlg::cacheLinkedFrequencies(int output)
{
    for (int c = 0; c < 8; ++c) {
        if (output >= 0 && c != output)
            continue;
        rememberedHighPass[c] = liveCrossover(c).hpFrequency;
        rememberedLowPass[c] = liveCrossover(c).lpFrequency;
    }
}

void HLP_Dlg::focusHighPassSpin()
{
    high.freq->setFocus(Qt::OtherFocusReason);
}

void HLP_Dlg::focusLowPassSpin()
{
    low.freq->setFocus(Qt::OtherFocusReason);
}

void HLP_Dlg::retranslate()
{
    // Renews the slope text for a filter that is off, which is written as plain text and not as an
    // item. The type items are replaced after that, so their selection has to be restored once
    // more at the end.
    reload(true);
    retranslateForm();
    refreshTypeCombos();
}

void HLP_Dlg::refreshTypeCombos()
{
    updateTypeComboState(highPassItem);
    updateTypeComboState(lowPassItem);
}

// A 6 dB/oct slope has no filter type: the combo is disabled and says so, keeping the stored type.
void HLP_Dlg::updateTypeComboState(int which)
{
    const Crossover &x = shownCrossover(currentOutput);
    const bool isHigh = which == highPassItem;
    ComBoxBtn *combo = isHigh ? high.type : low.type;
    const int slope = isHigh ? x.hpSlope : x.lpSlope;
    const int type = isHigh ? x.hpType : x.lpType;
    // Showing a stored type must not run changeType, which would also set the linked outputs.
    const QSignalBlocker blocker(combo);
    // Code 0 is the 6 dB slope. Code 8, a filter that is off, takes this branch too, so its type
    // can still be chosen.
    if (slope != 0) {
        combo->setCurrentIndex(type);
        combo->setEnabled(true);
    } else {
        combo->setEnabled(false);
        // Writing to the line edit changes only the visible text; the stored type comes back as
        // soon as the slope is steeper.
        combo->lineEdit()->setText(tr("空"));
    }
}

// The look is derived from the frequency, so turning the spin box away from the limit also shows
// the filter as on, and the next click switches it off.
void HLP_Dlg::updateSwitchIndicators(int which)
{
    const Crossover &x = shownCrossover(currentOutput);
    if (which == highPassItem || which == -1)
        high.switchButton->setCheckedLook(x.hpFrequency == lowestFrequency, false);
    if (which == lowPassItem || which == -1)
        low.switchButton->setCheckedLook(x.lpFrequency == highestFrequency, false);
}

void HLP_Dlg::SLOT_HiFreq_SpinChanged(int mHifreq)
{
    const int cur = currentOutput;
    Crossover &x = liveCrossover(cur);
    const int old = x.hpFrequency;
    int v = mHifreq;
    if (v == old)
        return;
    // The high-pass may reach the low-pass frequency but not pass it: with the low-pass at 2000,
    // an entry of 2500 becomes 2000 and the field is corrected.
    if (v > x.lpFrequency) {
        v = x.lpFrequency;
        high.freq->setValueChecked(v);
    }
    // Starts from the old value taken within range, so a stored 0 changed to 30 moves the linked
    // outputs by 10, not by 30.
    const int delta = v - qBound(lowestFrequency, old, highestFrequency);
    rememberedHighPass[cur] = v;
    x.hpFrequency = v;
    for (int o : eqLinkedOutputs(cur)) {
        Crossover &y = liveCrossover(o);
        // The linked outputs keep their distance as far as their own limits allow: with a
        // difference of +20, one at 50 goes to 70, but to 60 if its low-pass stands at 60.
        y.hpFrequency = qMin<int>(y.lpFrequency, qBound(lowestFrequency, y.hpFrequency + delta, highestFrequency));
        rememberedHighPass[o] = y.hpFrequency;
    }
    updateSwitchIndicators(highPassItem);
    emit hlpChanged(highPassItem);
}

// Mirror of the high-pass handler: the high-pass frequency is the lower bound here, for the
// current output and for each linked one.
void HLP_Dlg::SLOT_LoFreq_SpinChanged(int mLoFreq)
{
    const int cur = currentOutput;
    Crossover &x = liveCrossover(cur);
    const int old = x.lpFrequency;
    int v = mLoFreq;
    if (v == old)
        return;
    if (v < x.hpFrequency) {
        v = x.hpFrequency;
        low.freq->setValueChecked(v);
    }
    const int delta = v - qBound(lowestFrequency, old, highestFrequency);
    // Every edit is remembered at once, so the switch can overwrite the frequency without saving
    // it first.
    rememberedLowPass[cur] = v;
    x.lpFrequency = v;
    for (int o : eqLinkedOutputs(cur)) {
        Crossover &y = liveCrossover(o);
        y.lpFrequency = qMax<int>(y.hpFrequency, qBound(lowestFrequency, y.lpFrequency + delta, highestFrequency));
        rememberedLowPass[o] = y.lpFrequency;
    }
    updateSwitchIndicators(lowPassItem);
    emit hlpChanged(lowPassItem);
}

void HLP_Dlg::on_QCOM_LoType_currentIndexChanged(int index)
{
    changeType(lowPassItem, index);
}

void HLP_Dlg::on_QCOM_HiType_currentIndexChanged(int index)
{
    changeType(highPassItem, index);
}

void HLP_Dlg::on_QCOM_HiOct_currentIndexChanged(int index)
{
    changeSlope(highPassItem, index);
}

void HLP_Dlg::on_QCOM_LoOct_currentIndexChanged(int index)
{
    changeSlope(lowPassItem, index);
}

// Index -1 means the combo has no current item (a stored value without one): nothing to write.
void HLP_Dlg::changeType(int which, int index)
{
    const bool isHigh = which == highPassItem;
    const int cur = currentOutput;
    // An unchanged index ends here without hlpChanged, and the linked outputs then keep their own
    // types even if they differ.
    if (index < 0 || index == (isHigh ? liveCrossover(cur).hpType : liveCrossover(cur).lpType))
        return;
    // Type and slope are copied as they are to the linked outputs, unlike the frequencies, which
    // move by a difference.
    for (int o : QVector<int>{cur} + eqLinkedOutputs(cur))
        (isHigh ? liveCrossover(o).hpType : liveCrossover(o).lpType) = static_cast<uint8_t>(index);
    emit hlpChanged(which);
}

void HLP_Dlg::changeSlope(int which, int index)
{
    const bool isHigh = which == highPassItem;
    const int cur = currentOutput;
    if (index < 0 || index == (isHigh ? liveCrossover(cur).hpSlope : liveCrossover(cur).lpSlope))
        return;
    for (int o : QVector<int>{cur} + eqLinkedOutputs(cur))
        (isHigh ? liveCrossover(o).hpSlope : liveCrossover(o).lpSlope) = static_cast<uint8_t>(index);
    // The new slope may be 6 dB or have been so before, which disables or enables the type combo.
    updateTypeComboState(which);
    emit hlpChanged(which);
}

void HLP_Dlg::on_QB_HiFreq_switch_clicked()
{
    const int cur = currentOutput;
    const bool off = high.switchButton->isCheckedLook();
    // The remembered frequency is itself the off position, so there is nothing to return to and
    // the filter stays off.
    if (off && rememberedHighPass[cur] == lowestFrequency)
        return;
    Crossover &x = liveCrossover(cur);
    if (!off) {
        x.hpFrequency = lowestFrequency;
        for (int o : eqLinkedOutputs(cur)) {
            // Saved before the next line overwrites it. Linked outputs return from this bypass
            // copy, the current output from rememberedHighPass.
            eqBypassGroup.outputs[o].crossover.hpFrequency = liveCrossover(o).hpFrequency;
            liveCrossover(o).hpFrequency = lowestFrequency;
        }
    } else {
        // The low-pass may have been lowered in the meantime: 80 remembered with a low-pass now at
        // 60 gives 60, so the two filters do not cross.
        x.hpFrequency = qMin<int>(rememberedHighPass[cur], x.lpFrequency);
        for (int o : eqLinkedOutputs(cur))
            liveCrossover(o).hpFrequency =
                qMin(eqBypassGroup.outputs[o].crossover.hpFrequency, liveCrossover(o).lpFrequency);
    }
    high.switchButton->setCheckedLook(!off, false);
    high.freq->setValueChecked(x.hpFrequency);
    emit hlpChanged(highPassItem);
}

// Works like the high-pass switch with the upper limit as the off position.
void HLP_Dlg::on_QB_LoFreq_switch_clicked()
{
    const int cur = currentOutput;
    const bool off = low.switchButton->isCheckedLook();
    if (off && rememberedLowPass[cur] == highestFrequency)
        return;
    Crossover &x = liveCrossover(cur);
    if (!off) {
        x.lpFrequency = highestFrequency;
        for (int o : eqLinkedOutputs(cur)) {
            eqBypassGroup.outputs[o].crossover.lpFrequency = liveCrossover(o).lpFrequency;
            liveCrossover(o).lpFrequency = highestFrequency;
        }
    } else {
        // Here the high-pass is the bound: 3000 remembered with a high-pass now at 4000 gives
        // 4000. Linked outputs are held by their own high-pass in the same way.
        x.lpFrequency = qMax<int>(rememberedLowPass[cur], x.hpFrequency);
        for (int o : eqLinkedOutputs(cur))
            liveCrossover(o).lpFrequency =
                qMax(eqBypassGroup.outputs[o].crossover.lpFrequency, liveCrossover(o).hpFrequency);
    }
    low.switchButton->setCheckedLook(!off, false);
    low.freq->setValueChecked(x.lpFrequency);
    emit hlpChanged(lowPassItem);
}
