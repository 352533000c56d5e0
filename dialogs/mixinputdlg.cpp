#include "mixinputdlg.h"

#include "deviceimage.h"
#include "dialogform.h"
#include "mixroutewidget.h"
#include "numspin.h"
#include "speakertypes.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace
{
struct InputRow {
    const char *caption;
    const char *colour;
    int y;
};

const InputRow inputRows[MixRouteWidget::inputCount] = {
    {QT_TRANSLATE_NOOP("MixInputDlg", "高电平 1"), "color:#85a3c2", 77},
    {QT_TRANSLATE_NOOP("MixInputDlg", "高电平 2"), "color:#7f7f7f", 126},
    {QT_TRANSLATE_NOOP("MixInputDlg", "高电平 3"), "color:#009c83", 173},
    {QT_TRANSLATE_NOOP("MixInputDlg", "高电平 4"), "color:#a55bf0", 220},
    {QT_TRANSLATE_NOOP("MixInputDlg", "高电平 5"), "color:#d052c3", 267},
    {QT_TRANSLATE_NOOP("MixInputDlg", "高电平 6"), "color:#dd6812", 315},
    {QT_TRANSLATE_NOOP("MixInputDlg", "低电平左"), "color:#85a3c2", 362},
    {QT_TRANSLATE_NOOP("MixInputDlg", "低电平右"), "color:#85a3c2", 409},
    {QT_TRANSLATE_NOOP("MixInputDlg", "蓝牙左"), "color:#85a3c2", 458},
    {QT_TRANSLATE_NOOP("MixInputDlg", "蓝牙右"), "color:#85a3c2", 505},
};

constexpr int passiveInput = 0;
constexpr int activeInput = 1;

QPushButton *makeMixerTypeButton(QWidget *parent, const char *name, int x)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(x, 37, 90, 28);
    button->setMinimumSize(90, 28);
    button->setCursor(Qt::PointingHandCursor);
    button->setCheckable(true);
    // Return must never reach these: a switch of the mixer type rewrites every level.
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}
} // namespace

MixInputDlg::MixInputDlg(QWidget *parent) : FramelessDialog(parent)
{
    buildForm();
    QMetaObject::connectSlotsByName(this);
    setWindowFlags(dialogform::framelessFlags);
    initControls();
}

void MixInputDlg::buildForm()
{
    setObjectName(QStringLiteral("MixInputDlg"));
    setFixedSize(1069, 654);
    setWindowTitle(tr("合频设置"));
    auto *title = dialogform::makeLabel<QLabel>(this, "QWidget_Title_Label", QRect());
    title->setMinimumWidth(100);
    title->setMaximumHeight(25);
    title->setText(tr("合频设置"));
    QPushButton *minimise = dialogform::makeTitleButton(this, "QB_minimize", QRect());
    setTitleRow(title, dialogform::makeTitleButton(this, "btnMenu_Close", QRect()), minimise);
    passiveButton = makeMixerTypeButton(this, "QBtn_MixerType", 420);
    passiveButton->setText(tr("被动输入"));
    activeButton = makeMixerTypeButton(this, "QBtn_MixerType_2", 530);
    activeButton->setText(tr("主动输入"));
    for (int i = 0; i < MixRouteWidget::inputCount; ++i) {
        const QByteArray name = "label_Mixer_" + QByteArray::number(i + 1);
        // Left of the first column with room for the English captions at the program's font size.
        auto *caption = dialogform::makeLabel<QLabel>(this, name.constData(), QRect(26, inputRows[i].y, 68, 22));
        caption->setText(tr(inputRows[i].caption));
    }
    // The outputs' names under their columns; not translated.
    for (int c = 0; c < outputCount; ++c) {
        const QByteArray name = "label_Channel_" + QByteArray::number(c + 1);
        auto *caption = dialogform::makeLabel<QLabel>(this, name.constData(), QRect(96 + 122 * c, 560, 108, 20));
        caption->setAlignment(Qt::AlignCenter);
        caption->setStyleSheet(QStringLiteral("color:#85a3c2"));
        caption->setText(QStringLiteral("CH-") + QString::number(c + 1));
    }
}

void MixInputDlg::initControls()
{
    for (int i = 0; i < MixRouteWidget::inputCount; ++i) {
        auto *caption = findChild<QLabel *>(QStringLiteral("label_Mixer_") + QString::number(i + 1));
        caption->setStyleSheet(QLatin1String(inputRows[i].colour));
    }
    for (int c = 0; c < outputCount; ++c) {
        columns[c] = new MixRouteWidget(this);
        columns[c]->setChannel(c);
        columns[c]->setGeometry(96 + 122 * c, 77, 108, 479);
        columns[c]->show();
    }
    InitMixData();
    collectSpins();
}

void MixInputDlg::InitMixData()
{
    for (MixRouteWidget *route : columns)
        route->loadLevels();
    const bool active = sysData.mixerType != passiveInput;
    activeButton->setChecked(active);
    passiveButton->setChecked(!active);
}

// Every level field in creation order: output by output, input by input within each.
void MixInputDlg::collectSpins()
{
    spins.clear();
    for (NumSpin *spin : findChildren<NumSpin *>()) {
        if (spin->isEnabled())
            spins.append(spin);
    }
}

int MixInputDlg::focusedSpin() const
{
    for (int i = 0; i < spins.size(); ++i) {
        if (spins[i]->hasFocus())
            return i;
    }
    return -1;
}

// Moving the focus makes the field left behind commit what was typed into it, so Return commits and
// advances in one press.
bool MixInputDlg::handleKeyNavigation(QKeyEvent *event)
{
    const int index = focusedSpin();
    if (index < 0)
        return false;
    const int count = spins.size();
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Right:
        spins[(index + 1) % count]->setFocus(Qt::OtherFocusReason);
        return true;
    case Qt::Key_Left:
        spins[(index + count - 1) % count]->setFocus(Qt::OtherFocusReason);
        return true;
    case Qt::Key_Up:
        spins[index]->increment();
        return true;
    case Qt::Key_Down:
        spins[index]->decrement();
        return true;
    default:
        return false;
    }
}

MixRouteWidget *MixInputDlg::column(int output) const
{
    return output >= 0 && output < outputCount ? columns[output] : nullptr;
}

void MixInputDlg::on_QB_minimize_clicked()
{
    showMinimized();
}

void MixInputDlg::on_btnMenu_Close_clicked()
{
    close();
}

void MixInputDlg::on_QBtn_MixerType_clicked()
{
    selectMixerType(passiveInput, passiveButton);
}

void MixInputDlg::on_QBtn_MixerType_2_clicked()
{
    selectMixerType(activeInput, activeButton);
}

// A switch replaces every output's whole row with its speaker type's defaults under the new mixer type:
// levels set by hand are lost, on all outputs and regardless of links. A unit that went, changed or turned out
// locked is not the one the dialog shows: the press only closes it.
void MixInputDlg::selectMixerType(int type, QPushButton *clicked)
{
    if (!unitHolds()) {
        reject();
        return;
    }
    if (sysData.mixerType == type) {
        // The click took the button's check away.
        clicked->setChecked(true);
        return;
    }
    sysData.mixerType = uint8_t(type);
    for (int c = 0; c < outputCount; ++c)
        setDefaultInputMix(c);
    InitMixData();
}
