#include "audiosetdlg.h"

#include "deviceimage.h"
#include "dialogform.h"
#include "inputsourcedlg.h"
#include "mainwindowhost.h"
#include "mypushbutton.h"
#include "skinfolders.h"

#include <QLabel>
#include <QPushButton>
#include <QShortcut>

namespace
{
// Codes of the source buttons in list order: high level, low level, Bluetooth.
const int buttonCodes[3] = {1, 3, 2};
} // namespace

AudioSetDlg::AudioSetDlg(QWidget *parent) : FramelessDialog(parent)
{
    // Sources are not hidden by the lock veil: the dialog works on a locked unit.
    setBoundToUnit(true, LockRule::WorksLocked);
    buildForm();
    retranslate();
    QMetaObject::connectSlotsByName(this);
    initControls();
}

void AudioSetDlg::buildForm()
{
    setObjectName(QStringLiteral("AudioSetDlg"));
    setFixedSize(316, 225);
    QPushButton *minimise = dialogform::makeTitleButton(this, "QB_minimize", QRect());
    titleLabel = dialogform::makeLabel<QLabel>(this, "QWidget_Title_Label", QRect());
    setTitleRow(titleLabel, dialogform::makeTitleButton(this, "QB_CloseDlg", QRect()), minimise);

    const struct {
        const char *label;
        const char *button;
        int labelY;
        int buttonY;
    } rows[] = {{"AudioMix_hilevel_text", "QB_Hilevel", 38, 40},
                {"AudioMix_aux_text", "QB_AUX", 128, 131},
                {"AudioMix_ble_text", "QB_BLE", 83, 84}};
    for (const auto &row : rows) {
        sourceLabels << dialogform::makeLabel<QLabel>(this, row.label, QRect(50, row.labelY, 81, 21));
        auto *button = new myPushButton(this);
        button->setObjectName(QLatin1String(row.button));
        button->setFocusPolicy(Qt::NoFocus);
        button->setGeometry(270, row.buttonY, 17, 17);
        sourceButtons << button;
    }
    const dialogform::ButtonRow buttons = dialogform::makeButtonRow(this, "widget", QRect(10, 180, 291, 30));
    cancelButton = buttons.cancel;
    okButton = buttons.ok;
}

void AudioSetDlg::initControls()
{
    setWindowFlags(dialogform::framelessFlags);
    // The main window's key filter swallows Return and Enter presses; shortcuts are matched before it sees them.
    auto *returnKey = new QShortcut(QKeySequence(Qt::Key_Return), this);
    connect(returnKey, &QShortcut::activated, this, &AudioSetDlg::on_QB_next_clicked);

    for (myPushButton *button : sourceButtons) {
        button->setPixmaps(skinRoot + QStringLiteral("AudioMix/Check_Normal"),
                           skinRoot + QStringLiteral("AudioMix/Check_Normal"),
                           skinRoot + QStringLiteral("AudioMix/Check_Sel"),
                           skinRoot + QStringLiteral("AudioMix/Check_Sel"), QString(), QString());
        connect(button, &QPushButton::clicked, this, &AudioSetDlg::On_Source_Clicked);
    }
    loadMainSource();
}

// The style sheet paints a disabled caption blue: that is the selection mark beside the checked button.
void AudioSetDlg::selectSourceButton(int index)
{
    for (int i = 0; i < sourceButtons.size(); ++i) {
        sourceButtons[i]->setCheckedLook(i == index, false);
        sourceLabels[i]->setEnabled(i != index);
    }
}

void AudioSetDlg::loadMainSource()
{
    chosen = sysData.mainSource;
    selectSourceButton(chosen == 2 ? 2 : chosen == 3 ? 1 : 0);
}

void AudioSetDlg::retranslate()
{
    setWindowTitle(tr("主音源选择"));
    titleLabel->setText(tr("主音源选择"));
    sourceLabels[0]->setText(tr("高电平"));
    sourceLabels[1]->setText(tr("低电平"));
    sourceLabels[2]->setText(tr("蓝牙"));
    cancelButton->setText(tr("取消"));
    okButton->setText(tr("确定"));
    // A new button text replaces the button's shortcut with the text's mnemonic: keypad Enter is given anew.
    okButton->setShortcut(QKeySequence(Qt::Key_Enter));
}

void AudioSetDlg::On_Source_Clicked()
{
    const int index = sourceButtons.indexOf(qobject_cast<myPushButton *>(sender()));
    if (index < 0)
        return;
    chosen = buttonCodes[index];
    selectSourceButton(index);
}

void AudioSetDlg::on_QB_minimize_clicked()
{
    showMinimized();
}

void AudioSetDlg::on_QB_CloseDlg_clicked()
{
    close();
}

// A choice made for a unit that went or was replaced is not stored; the dialog works on a locked unit too.
void AudioSetDlg::on_QB_next_clicked()
{
    if (!unitHolds()) {
        reject();
        return;
    }
    mainWindow->suppressStatusUpdates(800);
    sysData.mainSource = uint8_t(chosen);
    if (sourcePanel)
        sourcePanel->onMainSourceChanged();
    accept();
}

void AudioSetDlg::on_QB_cancel_clicked()
{
    accept();
}

// Every way out (the buttons, the window system, the unit's end closing it as cancelled) tells the panel, which
// deletes the dialog.
void AudioSetDlg::done(int result)
{
    FramelessDialog::done(result);
    emit closeDlg();
}
