#include "mcupreset_load_save_dlg.h"

#include "deviceimage.h"
#include "dialogform.h"
#include "mainwindowhost.h"
#include "msgbox.h"
#include "mypushbutton.h"
#include "savedlg.h"
#include "skinfolders.h"
#include "textfields.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <cstring>

// The buttons show the presets of the unit the dialog was shown for: a press after that unit went or another
// connected changes nothing, on the PC or on the unit, and says so. Stored presets are recalled, stored and deleted
// on a locked unit too, so the lock state does not count.
bool MCUPreset_Load_Save_Dlg::mayAct() const
{
    if (commEnabled && unitHolds())
        return true;
    showRefusal();
    return false;
}

MCUPreset_Load_Save_Dlg::MCUPreset_Load_Save_Dlg(QWidget *parent) : FramelessDialog(parent)
{
    setBoundToUnit(true, LockRule::WorksLocked);
    buildForm();
    QMetaObject::connectSlotsByName(this);
    initControls();
    retranslate();
}

void MCUPreset_Load_Save_Dlg::buildForm()
{
    setObjectName(QStringLiteral("MCUPreset_Load_Save_Dlg"));
    resize(368, 216);
    titleLabel = dialogform::makeLabel<QLabel>(this, "QWidget_Title_Label", QRect());
    titleLabel->setMinimumWidth(100);
    titleLabel->setMaximumHeight(25);
    setTitleRow(titleLabel, dialogform::makeTitleButton(this, "QB_CloseDlg", QRect()));
    for (int row = 0; row < 2; ++row) {
        auto *holder = new QWidget(this);
        holder->setObjectName(row == 0 ? QStringLiteral("layoutWidget") : QStringLiteral("layoutWidget_2"));
        holder->setGeometry(10, row == 0 ? 50 : 110, 351, 41);
        auto *layout = new QHBoxLayout(holder);
        layout->setSpacing(10);
        layout->setContentsMargins(0, 0, 0, 0);
        for (int column = 0; column < 3; ++column) {
            auto *button = new myPushButton(holder);
            button->setObjectName(QStringLiteral("QB_UserID%1").arg(row * 3 + column + 1));
            // Pressing a preset button, with either mouse button, is what makes it the one a right press deletes;
            // the focus that opening the dialog hands out must not.
            button->setFocusPolicy(Qt::ClickFocus);
            layout->addWidget(button);
        }
    }
    hintLabel = dialogform::makeLabel<QLabel>(this, "Qlabel_MCUFile", QRect(22, 160, 321, 41));
    hintLabel->setWordWrap(true);
}

void MCUPreset_Load_Save_Dlg::initControls()
{
    setWindowFlags(Qt::FramelessWindowHint | Qt::CustomizeWindowHint);
    labelPrefix = tr("预置");
    presetButtons = findChildren<myPushButton *>();
    const QString faces = skinButtonDir;
    for (myPushButton *button : presetButtons) {
        button->setPixmaps(faces + QStringLiteral("PG_BG_Normal"), faces + QStringLiteral("PG_BG_Focus"),
                           faces + QStringLiteral("PG_BG_Sel"), faces + QStringLiteral("PG_BG_Sel"), QString(),
                           QString());
        button->setTextColors(QColor("#929aa3"), QColor("#3aa3f5"), QColor("#fff"), QColor("#fff"));
        button->setElideLongText();
        connect(button, &QPushButton::clicked, this, &MCUPreset_Load_Save_Dlg::OnClickPresetBtn);
    }
    refreshPresetButtons();
}

void MCUPreset_Load_Save_Dlg::setMode(int mode)
{
    presetMode = mode;
    const QString title = mode == RecallMode ? tr("调用音效") : tr("保存音效");
    titleLabel->setText(title);
    setWindowTitle(title);
}

void MCUPreset_Load_Save_Dlg::retranslate()
{
    hintLabel->setText(tr("*鼠标右键可删除预置音效。"));
    labelPrefix = tr("预置");
    refreshPresetButtons();
    setMode(presetMode);
}

QString MCUPreset_Load_Save_Dlg::defaultLabel(int presetNumber) const
{
    return labelPrefix + QString::number(presetNumber);
}

// Without a link the PC knows no names; the checked looks then stay as they are.
void MCUPreset_Load_Save_Dlg::refreshPresetButtons()
{
    for (int i = 0; i < presetButtons.size(); ++i) {
        QString label;
        if (commEnabled)
            label = bytesToText(userPreset(i + 1)->name, sizeof(GroupData::name));
        if (label.isEmpty())
            label = defaultLabel(i + 1);
        presetButtons[i]->setTexts(label, QString());
    }
    showCurrentPreset();
}

void MCUPreset_Load_Save_Dlg::showCurrentPreset()
{
    if (commEnabled)
        highlightPresetButton(sysData.currentPreset - 1);
}

void MCUPreset_Load_Save_Dlg::highlightPresetButton(int index)
{
    for (int i = 0; i < presetButtons.size(); ++i)
        presetButtons[i]->setCheckedLook(i == index, false);
}

void MCUPreset_Load_Save_Dlg::OnClickPresetBtn()
{
    if (!mayAct())
        return;
    const int index = presetButtons.indexOf(qobject_cast<myPushButton *>(sender()));
    if (index < 0)
        return;
    if (presetMode == RecallMode)
        recallPreset(index);
    else
        savePreset(index + 1);
}

// Each confirmed job is queued with its own preset number: a later press must not change an earlier job's preset.
void MCUPreset_Load_Save_Dlg::recallPreset(int index)
{
    const int number = index + 1;
    const GroupData *preset = userPreset(number);
    if (!preset)
        return;
    std::memcpy(liveGroup.name, preset->name, sizeof liveGroup.name);
    selectedPreset = number;
    sysData.currentPreset = uint8_t(number);
    queuePresetJob(PresetJob::Recall, number);
    highlightPresetButton(index);
}

// A unit gone or changed while the name was asked for leaves everything as it was: the PC must not claim a
// preset the unit never got. The dialog itself may have gone meanwhile.
void MCUPreset_Load_Save_Dlg::savePreset(int presetNumber)
{
    GroupData *preset = userPreset(presetNumber);
    if (!preset)
        return;
    const QPointer<MCUPreset_Load_Save_Dlg> self(this);
    SaveDlg nameDialog;
    nameDialog.setPresetNumber(presetNumber);
    if (nameDialog.exec() != QDialog::Accepted || !self || !mayAct())
        return;
    std::memcpy(liveGroup.name, savePresetName, sizeof liveGroup.name);
    std::memcpy(preset->name, savePresetName, sizeof preset->name);
    selectedPreset = presetNumber;
    sysData.currentPreset = uint8_t(presetNumber);
    // What the unit last received, not edits still waiting to be sent.
    preset->music = sentGroup.music;
    std::copy(std::begin(sentGroup.outputs), std::end(sentGroup.outputs), std::begin(preset->outputs));
    queuePresetJob(PresetJob::Store, presetNumber);
    presetButtons[presetNumber - 1]->setTexts(nameDialog.enteredName(), QString());
    highlightPresetButton(presetNumber - 1);
}

// The preset's settings stay in userPresets; only its name goes, and with it its claim to be current.
void MCUPreset_Load_Save_Dlg::askDeletePreset(int presetNumber)
{
    GroupData *preset = userPreset(presetNumber);
    if (!preset)
        return;
    const QString question = tr("是否删除第") + QString::number(presetNumber) + tr("组预置音效？");
    const QPointer<MCUPreset_Load_Save_Dlg> self(this);
    if (showMsgBox(question, MsgIconWarning, MsgButtonsYesNo, 0, LockRule::WorksLocked) != 1 || !self || !mayAct())
        return;
    std::memset(preset->name, 0, sizeof preset->name);
    queuePresetJob(PresetJob::Delete, presetNumber);
    presetButtons[presetNumber - 1]->setTexts(defaultLabel(presetNumber), QString());
    if (sysData.currentPreset != presetNumber)
        return;
    sysData.currentPreset = 0;
    std::memset(liveGroup.name, 0, sizeof liveGroup.name);
    if (mainWindow)
        mainWindow->SLOT_Show_CurEffName();
}

// A right press deletes the preset whose button has the focus: a preset button takes it when pressed with any
// mouse button, before the press comes on to the dialog.
void MCUPreset_Load_Save_Dlg::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::RightButton) {
        FramelessDialog::mousePressEvent(event);
        return;
    }
    event->accept();
    for (int i = 0; i < presetButtons.size(); ++i) {
        if (presetButtons[i]->hasFocus()) {
            askDeletePreset(i + 1);
            return;
        }
    }
}

void MCUPreset_Load_Save_Dlg::on_QB_CloseDlg_clicked()
{
    close();
    emit closeDlg();
}
