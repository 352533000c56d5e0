#include "audiomix.h"

#include "deviceimage.h"
#include "dialogform.h"
#include "mainwindowhost.h"
#include "numlabel.h"
#include "numspin.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace
{
// The four source rows stand at one pitch, each caption centred on its radio and in line with the
// attenuation label above, each radio centred under the attenuation field.
constexpr int captionLeft = 10;
constexpr int firstRadioY = 80;
constexpr int rowPitch = 47;
constexpr int radioSize = 18;
constexpr int captionHeight = 28;

QRect radioBox(int row)
{
    return QRect(267, firstRadioY + rowPitch * row, radioSize, radioSize);
}

QRadioButton *makeRadio(QWidget *parent, const char *name, int row)
{
    auto *radio = new QRadioButton(parent);
    radio->setObjectName(QLatin1String(name));
    radio->setCursor(Qt::PointingHandCursor);
    radio->setGeometry(radioBox(row));
    return radio;
}

NumLabel *makeCaption(QWidget *parent, const char *name, int row)
{
    const int top = radioBox(row).center().y() - captionHeight / 2 + 1;
    return dialogform::makeLabel<NumLabel>(parent, name, QRect(captionLeft, top, 151, captionHeight));
}

const QString red = QStringLiteral("#f00");
const QString blue = QStringLiteral("#3aa3f5");
const QString grey = QStringLiteral("#999faa");
} // namespace

AudioMix::AudioMix(QWidget *parent) : FramelessDialog(parent)
{
    // The mixed-in source and its attenuation are not hidden by the lock veil: the dialog works on a locked unit.
    setBoundToUnit(true, LockRule::WorksLocked);
    buildForm();
    retranslate();
    QMetaObject::connectSlotsByName(this);
    initControls();
}

void AudioMix::buildForm()
{
    setObjectName(QStringLiteral("AudioMix"));
    setFixedSize(316, 309);
    titleLabel = dialogform::makeLabel<QLabel>(this, "QWidget_Title_Label", QRect());
    QPushButton *minimise = dialogform::makeTitleButton(this, "QB_minimize", QRect());
    setTitleRow(titleLabel, dialogform::makeTitleButton(this, "QB_CloseDlg", QRect()), minimise);
    attenuationLabel = dialogform::makeLabel<QLabel>(this, "QLabel_MainGainWeeken", QRect(captionLeft, 35, 161, 20));
    attenuationSpin = new NumSpin(this);
    attenuationSpin->setObjectName(QStringLiteral("QSp_GainWeeken"));
    attenuationSpin->setGeometry(250, 35, 51, 22);

    // Top to bottom: high level, Bluetooth, low level, off. The radios share this parent, so they exclude each other.
    hiLevelText = makeCaption(this, "AudioMix_hilevel_text", 0);
    hiLevelRadio = makeRadio(this, "QRadio_Hilevel", 0);
    bluetoothText = makeCaption(this, "AudioMix_ble_text", 1);
    bluetoothRadio = makeRadio(this, "QRadio_BLE", 1);
    auxText = makeCaption(this, "AudioMix_aux_text", 2);
    auxRadio = makeRadio(this, "QRadio_AUX", 2);
    offText = makeCaption(this, "AudioMix_Off_text", 3);
    offRadio = makeRadio(this, "QRadio_OFF", 3);

    const dialogform::ButtonRow buttons = dialogform::makeButtonRow(this, "layoutWidget", QRect(30, 267, 271, 30));
    cancelButton = buttons.cancel;
    okButton = buttons.ok;
}

void AudioMix::initControls()
{
    setWindowFlags(dialogform::framelessFlags);
    attenuationSpin->setUnitType(NumSpin::UnitReversedPercent, false);
    attenuationSpin->setLockRule(LockRule::WorksLocked);
    attenuationSpin->setRange(0, 100);
    attenuationSpin->setScale(1.0);
    attenuationSpin->setOffset(100);
    attenuationSpin->setSuffix(QStringLiteral("%"));
    connect(attenuationSpin, qOverload<int, int>(&NumSpin::spinValue_Changed), this,
            [this](int value) { Slot_GainWeeken(value); });
    loadAuxSource();
}

void AudioMix::loadAuxSource()
{
    chosen = sysData.auxSource;
    QRadioButton *radio = chosen == 1     ? hiLevelRadio
                          : chosen == 2   ? bluetoothRadio
                          : chosen == 3   ? auxRadio
                          : chosen == 255 ? offRadio
                                          : nullptr;
    if (radio)
        radio->setChecked(true);
    updateSourceColours();
    attenuationSpin->setValueChecked(sysData.mainAttenuation);
}

// The chosen source is blue, red when it is also the main source; the others grey.
void AudioMix::updateSourceColours()
{
    const auto colourOf = [this](int code) {
        if (chosen != code)
            return grey;
        return sysData.mainSource == code ? red : blue;
    };
    hiLevelText->setColor(colourOf(1));
    auxText->setColor(colourOf(3));
    bluetoothText->setColor(colourOf(2));
    offText->setColor(chosen == 255 ? blue : grey);
}

void AudioMix::retranslate()
{
    setWindowTitle(tr("辅助音源选择"));
    titleLabel->setText(tr("辅助音源选择"));
    attenuationLabel->setText(tr("主音源衰减量"));
    hiLevelText->setText(tr("高电平"));
    bluetoothText->setText(tr("蓝牙"));
    auxText->setText(tr("低电平"));
    offText->setText(tr("关闭"));
    cancelButton->setText(tr("取消"));
    okButton->setText(tr("确定"));
}

void AudioMix::chooseSource(int code)
{
    chosen = code;
    updateSourceColours();
}

void AudioMix::on_QRadio_BLE_clicked()
{
    chooseSource(2);
}

void AudioMix::on_QRadio_Hilevel_clicked()
{
    chooseSource(1);
}

void AudioMix::on_QRadio_AUX_clicked()
{
    chooseSource(3);
}

void AudioMix::on_QRadio_OFF_clicked()
{
    chooseSource(255);
}

// Live, without OK and without a status hold; Cancel does not undo it. A value typed for a unit that went or was
// replaced is committed as the dialog closes, and dropped.
void AudioMix::Slot_GainWeeken(int mWeeken)
{
    if (unitHolds() && sysData.mainAttenuation != mWeeken)
        sysData.mainAttenuation = uint8_t(mWeeken);
}

void AudioMix::commitAuxSource()
{
    mainWindow->suppressStatusUpdates(800);
    sysData.auxSource = uint8_t(chosen);
    emit mixChanged();
}

void AudioMix::on_QB_next_clicked()
{
    if (unitHolds() && chosen != sysData.auxSource)
        commitAuxSource();
    close();
}

void AudioMix::on_QB_cancel_clicked()
{
    close();
}

void AudioMix::on_QB_CloseDlg_clicked()
{
    close();
}

// Every way out (the buttons, the window system, the unit's end closing it as cancelled) tells the main window,
// which deletes the dialog.
void AudioMix::done(int result)
{
    FramelessDialog::done(result);
    emit closeDlg();
}

void AudioMix::on_QB_minimize_clicked()
{
    showMinimized();
}
