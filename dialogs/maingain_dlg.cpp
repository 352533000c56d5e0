/*
 * Keeps the slider, the number field and the mute button in step with the master volume and sound
 * switch in sysData. A change in the slider or the field goes through setMasterVolume into sysData
 * and then to the other control. loadMasterVolume works the other way and must be called after
 * sysData was changed from elsewhere.
 */
#include "maingain_dlg.h"

#include "deviceimage.h"
#include "mainwindowhost.h"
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
    // Connected after initControls, so signals raised while ranges are set up cannot write to
    // sysData. These slots do not follow the on_name_signal pattern, so connectSlotsByName binds
    // only the mute slot.
    connect(slider, &PixmapSlider::valueChanged, this, &MainGain_Dlg::SLOT_UpdateGainToEdit);
    connect(valueSpin, qOverload<int, int>(&NumSpin::spinValue_Changed), this,
            [this](int value) { SLOT_UpdateGainToSlider(value); });
    QMetaObject::connectSlotsByName(this);
}

void MainGain_Dlg::initControls()
{
    slider->setGroovePixmaps(skinOutputDir + QStringLiteral("MainVol_Back"),
                             skinOutputDir + QStringLiteral("MainVol_Back2"));
    slider->setHandlePixmaps(skinOutputDir + QStringLiteral("Out_Gain_Thumb"),
                             skinOutputDir + QStringLiteral("Out_Gain_Thumb"));
    slider->setMargins(4, 3, 6, 0);
    // The slider and the field share one range, so a value from either fits the other.
    slider->setRange(0, 35);
    valueSpin->setRange(0, 35);
    valueSpin->setUnitType(NumSpin::UnitMasterVolume, false);
    // The master volume sits above the lock veil and is set on a locked unit too.
    valueSpin->setLockRule(LockRule::WorksLocked);
    valueSpin->setScale(1.0);
    muteButton->setPixmaps(skinOutputDir + QStringLiteral("MUTESel"), skinOutputDir + QStringLiteral("MUTESel"),
                           skinOutputDir + QStringLiteral("MUTENormal"), skinOutputDir + QStringLiteral("MUTEFocus"),
                           QString(), QString());
}

// Every changed volume holds the unit's status reports, so a report still carrying the old volume cannot move
// the controls back before the change has been sent. Any volume change also switches the sound on.
void MainGain_Dlg::setMasterVolume(int volume)
{
    // An unchanged volume neither holds the reports nor unmutes: muted at 20, setting 20 again
    // stays silent, while 21 switches the sound on. It also ends any echo from the control updated
    // second, since the value is already stored by then.
    if (volume == sysData.masterVolume)
        return;
    mainWindow->suppressStatusUpdates(800);
    sysData.masterVolume = uint16_t(volume);
    if (sysData.soundOn == 0) {
        sysData.soundOn = 1;
        muteButton->setCheckedLook(true, true);
    }
}

void MainGain_Dlg::SLOT_UpdateGainToEdit(int mGain)
{
    // Stored before the field is updated, so a signal from the field would find the same volume in
    // sysData and stop there.
    setMasterVolume(mGain);
    valueSpin->setValueChecked(mGain);
}

void MainGain_Dlg::SLOT_UpdateGainToSlider(int mGain)
{
    setMasterVolume(mGain);
    slider->setValue(mGain, false);
}

// The checked look means sound on.
void MainGain_Dlg::on_QButton_GainMute_clicked()
{
    mainWindow->suppressStatusUpdates(800);
    // The new state is taken from the button's look, so the look must match soundOn. The volume is
    // not touched, and unmuting returns to the same level.
    const bool on = !muteButton->isCheckedLook();
    sysData.soundOn = on ? 1 : 0;
    muteButton->setCheckedLook(on, true);
}

void MainGain_Dlg::loadMasterVolume()
{
    // With a stored volume in 0..35, a slot set off by these calls would find it unchanged and
    // return, so loading does not unmute the unit.
    slider->setValue(sysData.masterVolume, false);
    valueSpin->setValueChecked(sysData.masterVolume);
    muteButton->setCheckedLook(sysData.soundOn != 0, true);
}

void MainGain_Dlg::retranslate()
{
    caption->setText(tr("总音量"));
}
