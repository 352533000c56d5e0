#include "maingain_dlg.h"

#include "deviceimage.h"
#include "mypushbutton.h"
#include "numspin.h"
#include "pixmapslider.h"
#include "skinfolders.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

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
    slider = new PixmapSlider(this);
    slider->setObjectName(QStringLiteral("QSlider_Gain"));
    slider->setMinimumWidth(80);
    valueSpin = new NumSpin(this);
    valueSpin->setObjectName(QStringLiteral("QSP_Gain"));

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
    slider->setGroovePixmaps(skinOutputDir + QStringLiteral("MainVol_Back"),
                             skinOutputDir + QStringLiteral("MainVol_Back2"));
    slider->setHandlePixmaps(skinOutputDir + QStringLiteral("Out_Gain_Thumb"),
                             skinOutputDir + QStringLiteral("Out_Gain_Thumb"));
    slider->setMargins(4, 3, 6, 0);
    slider->setRange(0, 35);
    valueSpin->setRange(0, 35);
    valueSpin->setUnitType(NumSpin::UnitMasterVolume, false);
    valueSpin->setScale(1.0);
    muteButton->setPixmaps(skinOutputDir + QStringLiteral("MUTESel"), skinOutputDir + QStringLiteral("MUTESel"),
                           skinOutputDir + QStringLiteral("MUTENormal"), skinOutputDir + QStringLiteral("MUTEFocus"),
                           QString(), QString());
}

void MainGain_Dlg::loadMasterVolume()
{
    slider->setValue(sysData.masterVolume, false);
    valueSpin->setValueChecked(sysData.masterVolume);
    muteButton->setCheckedLook(sysData.soundOn != 0, true);
}

void MainGain_Dlg::retranslate()
{
    caption->setText(tr("总音量"));
}
