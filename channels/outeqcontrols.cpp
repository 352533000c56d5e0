#include "outeqcontrols.h"

#include "deviceimage.h"
#include "mypushbutton.h"
#include "numlabel.h"
#include "numspin.h"
#include "skinfolders.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace
{
// 31 columns have to fit beside the channel tiles in a window of 1250 pixels.
constexpr int minimumSpinWidth = 28;

NumSpin *makeSpin(QWidget *parent, const char *name, int unitType, int minimum, int maximum)
{
    auto *spin = new NumSpin(parent);
    spin->setObjectName(QLatin1String(name));
    spin->setMinimumHeight(20);
    spin->setMaximumHeight(20);
    spin->setUnitType(unitType, false);
    spin->setRange(minimum, maximum);
    spin->setFont(QFont(QStringLiteral("Arial"), 7));
    return spin;
}
} // namespace

OutEQControls::OutEQControls(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("OutEQControls"));
    resize(93, 134);
    setFont(QFont(QStringLiteral("Arial"), 6));

    numberLabel = new NumLabel(this);
    numberLabel->setObjectName(QStringLiteral("QLabel_EQ_Number"));
    numberLabel->setMinimumHeight(20);
    numberLabel->setMaximumHeight(20);
    numberLabel->setAlignment(Qt::AlignCenter);
    freqSpin = makeSpin(this, "QSpin_Freq", NumSpin::UnitEqFrequency, 20, 20000);
    freqSpin->setMinimumWidth(minimumSpinWidth);
    bandwidthSpin = makeSpin(this, "QSpin_EQBW", NumSpin::UnitQ, 0, 295);
    bandwidthSpin->setMinimumWidth(minimumSpinWidth);
    gainSpin = makeSpin(this, "QSpin_EQDB", NumSpin::UnitEqGain, 480, 720);
    gainSpin->setScale(10.0);
    gainSpin->setOffset(600);
    gainSpin->setMinimumWidth(minimumSpinWidth);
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

    bypassButton->setPixmaps(skinPublicDir + QStringLiteral("EQ/EQByPass_Normal"),
                             skinPublicDir + QStringLiteral("EQ/EQByPass_Focus"),
                             skinPublicDir + QStringLiteral("EQ/EQByPass_Sel"),
                             skinPublicDir + QStringLiteral("EQ/EQByPass_Sel"), QString(), QString());
    bypassButton->focusTarget = gainSpin;
    setSelected(false);
    setEditable(false);
    gainSpin->setTextColor(bandStyleColours[3]);
}

void OutEQControls::setBandIndex(int index)
{
    band = index;
    numberLabel->setText(QString::number(index + 1));
}

void OutEQControls::reloadBand()
{
    const bool locked = unitLocked;
    const EqBand &source = locked ? defaultGroup.outputs[route].bands[band] : liveGroup.outputs[route].bands[band];
    {
        const QSignalBlocker blockFreq(freqSpin);
        const QSignalBlocker blockGain(gainSpin);
        const QSignalBlocker blockBandwidth(bandwidthSpin);
        freqSpin->setValueChecked(source.frequency);
        gainSpin->setValueChecked(source.gain);
        bandwidthSpin->setValueChecked(source.bandwidth);
    }
    bypassButton->setCheckedLook(!locked && source.gain != 600, false);
}

void OutEQControls::setSelected(bool selected)
{
    numberLabel->setColor(selected ? QStringLiteral("#399efc") : QStringLiteral("#6e7c89"));
}

void OutEQControls::focusGainSpin()
{
    gainSpin->setFocus();
}

void OutEQControls::setEditable(bool parametric)
{
    const QString colour = parametric ? QStringLiteral("#576878") : QStringLiteral("#374a5e");
    for (NumSpin *spin : {freqSpin, bandwidthSpin}) {
        spin->setEnabled(parametric);
        spin->setTextColor(colour);
    }
}

void OutEQControls::ClearBGCol()
{
    update();
}
