#include "maingain_dlg.h"

#include "deviceimage.h"
#include "mypushbutton.h"
#include "skinfolders.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>

MainGain_Dlg::MainGain_Dlg(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MainGain_Dlg"));
    resize(488, 61);
    caption = new QLabel(this);
    caption->setObjectName(QStringLiteral("MainGainlabel"));
    caption->setAlignment(Qt::AlignCenter);
    muteButton = new myPushButton(this);
    muteButton->setObjectName(QStringLiteral("QButton_GainMute"));
    muteButton->setFocusPolicy(Qt::NoFocus);
    slider = new QSlider(Qt::Horizontal, this);
    slider->setObjectName(QStringLiteral("QSlider_Gain"));
    slider->setMinimumWidth(80);
    valueSpin = new QSpinBox(this);
    valueSpin->setObjectName(QStringLiteral("QSP_Gain"));
    valueSpin->setButtonSymbols(QAbstractSpinBox::NoButtons);

    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setContentsMargins(-1, 0, -1, 0);
    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(10);
    row->setContentsMargins(0, -1, 0, -1);
    row->addWidget(caption);
    row->addWidget(muteButton);
    row->addWidget(slider);
    row->addWidget(valueSpin);
    grid->addLayout(row, 0, 0);

    retranslate();
    initControls();
}

void MainGain_Dlg::initControls()
{
    slider->setRange(0, 35);
    valueSpin->setRange(0, 35);
    muteButton->setPixmaps(skinOutputDir + QStringLiteral("MUTESel"), skinOutputDir + QStringLiteral("MUTESel"),
                           skinOutputDir + QStringLiteral("MUTENormal"), skinOutputDir + QStringLiteral("MUTEFocus"),
                           QString(), QString());
}

void MainGain_Dlg::loadMasterVolume()
{
    const QSignalBlocker blockSlider(slider);
    const QSignalBlocker blockSpin(valueSpin);
    slider->setValue(sysData.masterVolume);
    valueSpin->setValue(sysData.masterVolume);
    muteButton->setCheckedLook(sysData.soundOn != 0, true);
}

void MainGain_Dlg::retranslate()
{
    caption->setText(tr("总音量"));
}
