#include "outeqcontrols.h"

#include "deviceimage.h"
#include "mypushbutton.h"
#include "skinfolders.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace
{
QSpinBox *makeSpin(QWidget *parent, const char *name, int minimum, int maximum)
{
    auto *spin = new QSpinBox(parent);
    spin->setObjectName(QLatin1String(name));
    spin->setMinimumHeight(20);
    spin->setMaximumHeight(20);
    spin->setRange(minimum, maximum);
    spin->setAlignment(Qt::AlignCenter);
    spin->setButtonSymbols(QAbstractSpinBox::NoButtons);
    spin->setFocusPolicy(Qt::ClickFocus);
    spin->setFont(QFont(QStringLiteral("Arial"), 7));
    return spin;
}

void setTextColour(QWidget *widget, const QString &colour)
{
    widget->setStyleSheet(QStringLiteral("color:%1;").arg(colour));
}
} // namespace

OutEQControls::OutEQControls(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("OutEQControls"));
    resize(93, 134);
    setFont(QFont(QStringLiteral("Arial"), 6));

    numberLabel = new QLabel(this);
    numberLabel->setObjectName(QStringLiteral("QLabel_EQ_Number"));
    numberLabel->setMinimumHeight(20);
    numberLabel->setMaximumHeight(20);
    numberLabel->setAlignment(Qt::AlignCenter);
    freqSpin = makeSpin(this, "QSpin_Freq", 20, 20000);
    freqSpin->setMinimumWidth(35);
    bandwidthSpin = makeSpin(this, "QSpin_EQBW", 0, 295);
    gainSpin = makeSpin(this, "QSpin_EQDB", 480, 720);
    gainSpin->setMinimumWidth(35);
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
    setTextColour(gainSpin, bandStyleColours[3]);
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
        freqSpin->setValue(source.frequency);
        gainSpin->setValue(source.gain);
        bandwidthSpin->setValue(source.bandwidth);
    }
    bypassButton->setCheckedLook(!locked && source.gain != 600, false);
}

void OutEQControls::setSelected(bool selected)
{
    setTextColour(numberLabel, selected ? QStringLiteral("#399efc") : QStringLiteral("#6e7c89"));
}

void OutEQControls::focusGainSpin()
{
    gainSpin->setFocus();
}

void OutEQControls::setEditable(bool parametric)
{
    const QString colour = parametric ? QStringLiteral("#576878") : QStringLiteral("#374a5e");
    for (QSpinBox *spin : {freqSpin, bandwidthSpin}) {
        spin->setEnabled(parametric);
        setTextColour(spin, colour);
    }
}

void OutEQControls::ClearBGCol()
{
    update();
}
