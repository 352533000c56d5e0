/*
 * Shows one band of one output and writes edits straight into liveGroup. A changed field reaches
 * its On_Change slot, which drops values equal to the stored one, stores the rest and then emits
 * eqChanged with the band number alone, so listeners read the new value from liveGroup. A click
 * into a field takes another path: ChangeBGCol has the previous column cleared, marks this one and
 * announces the band. In the other direction reloadBand fills the fields from the stored data. All
 * of it depends on route, which has to be valid before a band is read or written.
 */
#include "outeqcontrols.h"

#include "deviceimage.h"
#include "mypushbutton.h"
#include "numlabel.h"
#include "numspin.h"
#include "skinfolders.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace
{
// Limits of the stored gain. flatGain is the neutral middle, with 120 steps to either side: 600 -
// 480 and 720 - 600.
constexpr int gainMin = 480;
constexpr int gainMax = 720;
constexpr int flatGain = 600;

// Entries of bandStyleColours.
enum { FixedField = 0, FocusField = 2, NormalField = 3 };
const QLatin1String numberColour("#6e7c89");
// 31 columns have to fit beside the channel tiles in a window of 1250 pixels.
constexpr int minimumSpinWidth = 28;

// The height is pinned to 20 while the width only has a lower bound, so the columns can share out
// whatever room the window gives them.
NumSpin *makeSpin(QWidget *parent, const char *name)
{
    auto *spin = new NumSpin(parent);
    spin->setObjectName(QLatin1String(name));
    spin->setMinimumHeight(20);
    spin->setMaximumHeight(20);
    spin->setMinimumWidth(minimumSpinWidth);
    spin->setFont(QFont(QStringLiteral("Arial"), 7));
    return spin;
}

// The output itself is excluded, so the loops over a group never apply an edit twice to the output
// they started from.
bool linkedTo(int output, int other)
{
    return other != output && linkIds[1 + other] == linkIds[1 + output];
}
} // namespace

OutEQControls::OutEQControls(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("OutEQControls"));
    resize(93, 134);
    setFont(QFont(QStringLiteral("Arial"), 6));
    setWindowTitle(QStringLiteral("Form"));
    // Without the window type bit the column stays a child widget.
    setWindowFlags(Qt::FramelessWindowHint | Qt::CustomizeWindowHint);

    numberLabel = new NumLabel(this);
    numberLabel->setObjectName(QStringLiteral("QLabel_EQ_Number"));
    numberLabel->setMinimumHeight(20);
    numberLabel->setMaximumHeight(20);
    numberLabel->setAlignment(Qt::AlignCenter);
    freqSpin = makeSpin(this, "QSpin_Freq");
    bandwidthSpin = makeSpin(this, "QSpin_EQBW");
    gainSpin = makeSpin(this, "QSpin_EQDB");
    bypassButton = new myPushButton(this);
    bypassButton->setObjectName(QStringLiteral("QB_ByPass"));
    bypassButton->setFixedSize(16, 16);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    auto *column = new QVBoxLayout;
    column->addWidget(numberLabel);
    column->addWidget(freqSpin);
    column->addWidget(bandwidthSpin);
    column->addWidget(gainSpin);
    auto *bypassRow = new QHBoxLayout;
    bypassRow->addStretch();
    bypassRow->addWidget(bypassButton);
    bypassRow->addStretch();
    column->addLayout(bypassRow);
    grid->addLayout(column, 0, 0);

    // The ranges are set before the signals are connected, so nothing a field emits during set-up
    // can reach the slots that write to liveGroup.
    buildUi();
    connectSpins();
}

void OutEQControls::buildUi()
{
    freqSpin->setUnitType(NumSpin::UnitEqFrequency, false);
    freqSpin->setRange(20, 20000);
    freqSpin->setScale(1.0);
    bandwidthSpin->setUnitType(NumSpin::UnitQ, false);
    bandwidthSpin->setRange(0, 295);
    bandwidthSpin->setScale(1.0);
    gainSpin->setUnitType(NumSpin::UnitEqGain, false);
    // These must stay the limits applyGainEdit clamps with, or this field and the linked outputs
    // would stop at different gains.
    gainSpin->setRange(gainMin, gainMax);
    gainSpin->setScale(10.0);
    gainSpin->setOffset(flatGain);

    bypassButton->setPixmaps(skinPublicDir + QStringLiteral("EQ/EQByPass_Normal"),
                             skinPublicDir + QStringLiteral("EQ/EQByPass_Focus"),
                             skinPublicDir + QStringLiteral("EQ/EQByPass_Sel"),
                             skinPublicDir + QStringLiteral("EQ/EQByPass_Sel"), QString(), QString());
    // A press on the button selects the column before the click toggles the band.
    bypassButton->focusTarget = gainSpin;
    numberLabel->setColor(numberColour);
}

void OutEQControls::connectSpins()
{
    // The signal carries two ints; the lambdas take the first and let Qt drop the other.
    connect(freqSpin, qOverload<int, int>(&NumSpin::spinValue_Changed), this,
            [this](int value) { On_Change_EQFreq(value); });
    connect(bandwidthSpin, qOverload<int, int>(&NumSpin::spinValue_Changed), this,
            [this](int value) { On_Change_EQBW(value); });
    connect(gainSpin, qOverload<int, int>(&NumSpin::spinValue_Changed), this,
            [this](int value) { On_Change_EditDB(value); });
    for (NumSpin *spin : {freqSpin, bandwidthSpin, gainSpin}) {
        connect(spin, &NumSpin::spinClicked, this, &OutEQControls::ChangeBGCol);
        connect(spin, &NumSpin::spinFocusOut, this, &OutEQControls::ClearBGCol);
    }
    connect(bypassButton, &QPushButton::clicked, this, &OutEQControls::on_QB_ByPass_clicked);
}

// route is written from outside; nothing is indexed with an output outside 0..7.
bool OutEQControls::hasTarget() const
{
    return route >= 0 && route < 8;
}

// Any non-zero eqMode counts as graphic. Without a valid route the answer is false and no output
// is read.
bool OutEQControls::isGraphic() const
{
    return hasTarget() && liveGroup.outputs[route].eqMode != 0;
}

// An index outside 0..30 is ignored and the column keeps its band. The label counts from one:
// index 0 shows 1, index 30 shows 31.
void OutEQControls::setBandIndex(int index)
{
    if (index < 0 || index >= bandCount)
        return;
    band = index;
    numberLabel->setText(QString::number(index + 1));
}

void OutEQControls::reloadBand()
{
    if (!hasTarget())
        return;
    // While unitLocked is set the fields show the default settings in place of the live ones.
    const GroupData &source = unitLocked ? defaultGroup : liveGroup;
    const EqBand &shown = source.outputs[route].bands[band];
    bandwidthSpin->setValueChecked(shown.bandwidth);
    gainSpin->setValueChecked(shown.gain);
    freqSpin->setValueChecked(shown.frequency);
    // updateBypassIndicator would read the live gain and so mix live state into the default values
    // shown here.
    if (unitLocked)
        bypassButton->setCheckedLook(false, false);
    else
        updateBypassIndicator();
}

// The checked look means that the band has a gain to bypass: 630 lights the button, 600 does not.
// route is not tested here, so callers must have passed hasTarget first.
void OutEQControls::updateBypassIndicator()
{
    bypassButton->setCheckedLook(liveGroup.outputs[route].bands[band].gain != flatGain, false);
}

// Recolours the number only; the focused flag and the tint it controls stay as they are.
void OutEQControls::setSelected(bool selected)
{
    numberLabel->setColor(selected ? bandStyleColours[FocusField] : numberColour);
}

void OutEQControls::focusGainSpin()
{
    // A click into the frequency or bandwidth field selects the band, and the main window answers a selection
    // by focusing the gain: the user typing there, or having just clicked elsewhere, keeps the focus.
    if (committingOnLeave || freqSpin->hasFocus() || bandwidthSpin->hasFocus())
        return;
    gainSpin->setFocus(Qt::OtherFocusReason);
}

// Gain and bypass are left out because they stay usable in both modes.
void OutEQControls::setEditable(bool parametric)
{
    for (NumSpin *spin : {freqSpin, bandwidthSpin}) {
        spin->setEnabled(parametric);
        spin->setTextColor(parametric ? bandStyleColours[NormalField] : bandStyleColours[FixedField]);
    }
}

void OutEQControls::emitBandChanged(const NumSpin *editor)
{
    // An editor that commits without having the focus is being left. The flag is up only during
    // the emit, so it works for listeners called directly; a queued one would run after it is
    // cleared.
    committingOnLeave = !editor->hasFocus();
    emit eqChanged(band);
    committingOnLeave = false;
}

void OutEQControls::On_Change_EQFreq(int m_Freq)
{
    if (!hasTarget())
        return;
    EqBand &live = liveGroup.outputs[route].bands[band];
    // Only a real change is announced, so a repeat of the stored value, such as one coming back
    // from the field itself, ends here.
    if (m_Freq != live.frequency) {
        live.frequency = uint16_t(m_Freq);
        emitBandChanged(freqSpin);
    }
    // Runs for an unchanged value too, and after the listeners have answered, so the field ends up
    // on the value that was committed.
    freqSpin->setValueChecked(m_Freq);
}

void OutEQControls::On_Change_EQBW(int m_BW)
{
    if (!hasTarget())
        return;
    EqBand &live = liveGroup.outputs[route].bands[band];
    if (m_BW == live.bandwidth)
        return;
    // Stored before the signal goes out, since the signal names only the band and listeners have
    // to fetch the value from liveGroup.
    live.bandwidth = uint16_t(m_BW);
    emitBandChanged(bandwidthSpin);
}

void OutEQControls::On_Change_EditDB(int m_dB)
{
    if (hasTarget())
        applyGainEdit(m_dB);
}

// Moves the linked outputs by a difference rather than copying the gain, which keeps their offsets
// until one meets a limit. From 600 to 620 the delta is 20: a linked 500 becomes 520, a linked 710
// stops at 720. Going back to 600 then gives 500 and 700.
void OutEQControls::applyGainEdit(int value)
{
    EqBand &live = liveGroup.outputs[route].bands[band];
    if (value == live.gain)
        return;
    // The difference counts from what the field showed: a stored gain out of range (from the unit or a file)
    // would otherwise turn one step into a jump of every linked output to its limit.
    const int delta = value - qBound(gainMin, int(live.gain), gainMax);
    // Has to follow the delta, which still needs the old gain: with 800 stored and the field at
    // 720, a step to 710 gives 710 - 720 = -10, not -90.
    live.gain = uint16_t(value);
    for (int i = 0; i < 8; ++i) {
        if (!linkedTo(route, i))
            continue;
        EqBand &other = liveGroup.outputs[i].bands[band];
        // The sum is a signed int and is clamped before the cast, so a negative result cannot wrap
        // round to a large unsigned gain.
        other.gain = uint16_t(qBound(gainMin, other.gain + delta, gainMax));
    }
    emitBandChanged(gainSpin);
    // Needed after each gain edit, as reaching or leaving 600 changes what the button shows.
    updateBypassIndicator();
    emit submit_DB_Changed();
}

// Bypass keeps the band's gain aside and flattens it; restore brings the kept gain back. Returns the live gain.
int OutEQControls::toggleBandBypass(int output, bool bypass)
{
    EqBand &live = liveGroup.outputs[output].bands[band];
    uint16_t &kept = bandBypassGroup.outputs[output].bands[band].gain;
    // A band at 630 puts 630 aside and goes to 600; the next call with bypass false returns it to
    // 630. Each output has its own kept gain, so linked outputs get back their own values and not
    // a common one.
    if (bypass) {
        kept = live.gain;
        live.gain = flatGain;
        eqBypassGroup.outputs[output].bands[band].gain = flatGain;
    } else {
        live.gain = kept;
    }
    return live.gain;
}

void OutEQControls::on_QB_ByPass_clicked()
{
    if (!hasTarget())
        return;
    focused = true;
    // The look was last set from this output's gain and decides the direction once for the whole
    // group. Linked outputs follow it whatever their own gains are, so the group is bypassed or
    // restored together.
    const bool hasGain = bypassButton->isCheckedLook();
    const int shown = toggleBandBypass(route, hasGain);
    for (int i = 0; i < 8; ++i) {
        if (linkedTo(route, i))
            toggleBandBypass(i, hasGain);
    }
    // The live gain already equals this value, so if the field reports it as a change,
    // applyGainEdit returns at once and does not move the linked outputs a second time.
    gainSpin->setValueChecked(shown);
    updateBypassIndicator();
    update();
    emit eqChanged(band);
}

void OutEQControls::ChangeBGCol()
{
    // Must come before focused is set: if the listener clears this very column, the lines below
    // mark it again.
    emit clearLastBGCol();
    focused = true;
    // Emitted before the colours are chosen, because the main window may answer by moving the
    // focus to the gain field and the hasFocus tests below have to see the result.
    emit eqChanged(band);
    const bool graphic = isGraphic();
    for (NumSpin *spin : {freqSpin, bandwidthSpin}) {
        if (graphic)
            spin->setTextColor(bandStyleColours[FixedField]);
        else
            spin->setTextColor(spin->hasFocus() ? bandStyleColours[FocusField] : bandStyleColours[NormalField]);
    }
    gainSpin->setTextColor(gainSpin->hasFocus() ? bandStyleColours[FocusField] : bandStyleColours[NormalField]);
    numberLabel->setColor(bandStyleColours[FocusField]);
    update();
}

void OutEQControls::ClearBGCol()
{
    focused = false;
    const QString fieldColour = isGraphic() ? bandStyleColours[FixedField] : bandStyleColours[NormalField];
    freqSpin->setTextColor(fieldColour);
    bandwidthSpin->setTextColor(fieldColour);
    // The gain field never takes FixedField, since it can be edited in graphic mode as well.
    gainSpin->setTextColor(bandStyleColours[NormalField]);
    numberLabel->setColor(bandStyleColours[NormalField]);
    update();
}

void OutEQControls::paintEvent(QPaintEvent *)
{
    if (!focused)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::transparent);
    painter.setOpacity(0.2);
    painter.setBrush(QColor(bandStyleColours[FocusField]));
    // Leaves 25 pixels at the top and 24 at the bottom untinted, for the number and the bypass
    // button. At the initial height of 134 the tint is 85 high and runs from y 25 to 110.
    painter.drawRect(0, 25, width(), height() - 49);
}
