/*
 * Prompts for a preset name and hands it back in two places: the shared savePresetName field and
 * the dialog's own name string. The caller sets the preset number first, which labels the dialog
 * and prefills the stored name. While the user types, the text is cut to the byte limit; on
 * confirmation it is trimmed and checked again. Only a name that passes both checks closes the
 * dialog as accepted, and each other way out through its buttons rejects it.
 */
#include "savedlg.h"

#include "deviceimage.h"
#include "dialogform.h"
#include "msgbox.h"
#include "textfields.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

namespace
{
QPushButton *makeRowButton(QWidget *parent, const char *name)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumSize(80, 28);
    button->setMaximumHeight(28);
    return button;
}
} // namespace

SaveDlg::SaveDlg(QWidget *parent) : FramelessDialog(parent)
{
    // Asked by the stored-presets dialog, which works on a locked unit.
    setBoundToUnit(true, LockRule::WorksLocked);
    buildForm();
    retranslate();
    // Relies on the object names given in buildForm, so it has to run after it.
    QMetaObject::connectSlotsByName(this);
    setWindowFlags(Qt::FramelessWindowHint | Qt::CustomizeWindowHint);
    // Qt treats the keypad's Enter and the main Return as different keys, and a button holds a
    // single shortcut, so Return gets a shortcut object of its own leading to the same slot.
    okButton->setShortcut(QKeySequence(Qt::Key_Enter));
    auto *returnKey = new QShortcut(QKeySequence(Qt::Key_Return), this);
    connect(returnKey, &QShortcut::activated, this, &SaveDlg::on_QB_next_clicked);
}

void SaveDlg::buildForm()
{
    setObjectName(QStringLiteral("SaveDlg"));
    setFixedSize(328, 220);
    titleLabel = dialogform::makeLabel<QLabel>(this, "QWidget_Title_Label", QRect());
    titleLabel->setMinimumWidth(100);
    titleLabel->setMaximumHeight(25);
    setTitleRow(titleLabel, dialogform::makeTitleButton(this, "QB_CloseDlg", QRect()));

    auto *nameRow = new QWidget(this);
    nameRow->setObjectName(QStringLiteral("layoutWidget"));
    nameRow->setGeometry(20, 80, 291, 32);
    auto *nameLayout = new QHBoxLayout(nameRow);
    nameLayout->setSpacing(10);
    nameLayout->setContentsMargins(0, 0, 0, 0);
    numberLabel = new QLabel(nameRow);
    numberLabel->setObjectName(QStringLiteral("QLabel_Name"));
    nameEdit = new QLineEdit(nameRow);
    nameEdit->setObjectName(QStringLiteral("QEdit_Name"));
    nameEdit->setMinimumHeight(24);
    nameEdit->setContextMenuPolicy(Qt::NoContextMenu);
    nameEdit->setAcceptDrops(false);
    nameEdit->setMouseTracking(false);
    nameLayout->addWidget(numberLabel);
    nameLayout->addWidget(nameEdit);

    auto *buttonRow = new QWidget(this);
    buttonRow->setObjectName(QStringLiteral("layoutWidget_2"));
    buttonRow->setGeometry(10, 170, 301, 30);
    auto *buttonLayout = new QHBoxLayout(buttonRow);
    buttonLayout->setSpacing(12);
    buttonLayout->setContentsMargins(0, 0, 0, 0);
    buttonLayout->addStretch();
    cancelButton = makeRowButton(buttonRow, "QB_skip");
    okButton = makeRowButton(buttonRow, "QB_next");
    buttonLayout->addWidget(cancelButton);
    buttonLayout->addWidget(okButton);
}

void SaveDlg::retranslate()
{
    setWindowTitle(tr("请输入场景名"));
    titleLabel->setText(tr("请输入场景名"));
    cancelButton->setText(tr("取消"));
    okButton->setText(tr("确定"));
}

// Call before showing the dialog. A number without a preset leaves the field empty.
void SaveDlg::setPresetNumber(int presetNumber)
{
    const QString number = tr("序号") + QString::number(presetNumber) + QStringLiteral("：");
    numberLabel->setText(number);
    setWindowTitle(number);
    const GroupData *preset = userPreset(presetNumber);
    nameEdit->setText(preset ? bytesToText(preset->name, sizeof preset->name) : QString());
    // Connected after the prefill: a stored name is shown whole, and only an edit cuts it.
    connect(nameEdit, &QLineEdit::textChanged, this, &SaveDlg::SLOT_CheckEditLimit, Qt::UniqueConnection);
}

// Whole GBK characters only: a two-byte character straddling the limit goes as a whole.
void SaveDlg::SLOT_CheckEditLimit(const QString &str)
{
    // With a limit of 13 bytes, seven two-byte characters need 14, so six remain, using 12 bytes.
    const QString kept = clipToGbkBytes(str, nameByteLimit);
    if (kept == str)
        return;
    // setText moves the cursor to the end, so its position is taken beforehand and limited to the
    // shortened text; an edit in the middle then continues where it was.
    const int cursor = qMin(nameEdit->cursorPosition(), kept.size());
    // Without the blocker, setting the text would emit textChanged and enter this slot again.
    const QSignalBlocker blocker(nameEdit);
    nameEdit->setText(kept);
    nameEdit->setCursorPosition(cursor);
}

void SaveDlg::on_QB_next_clicked()
{
    // Trimming comes first, so a name of blanks alone counts as empty. Both failures show a
    // message and return with the dialog still open for another try.
    const QString trimmed = nameEdit->text().trimmed();
    if (trimmed.isEmpty()) {
        showMsgBox(tr("名称不能为空！"), MsgIconNotice, MsgButtonsToast, 2200);
        return;
    }
    // A stored name prefilled untouched can be longer than a new name may be.
    if (!textToField(savePresetName, nameByteLimit + 1, trimmed)) {
        showMsgBox(tr("字符长度错误！"), MsgIconError, MsgButtonsToast, 2200);
        return;
    }
    // Set only after the checks have passed, so enteredName stays empty after a cancel or a
    // refused name.
    name = trimmed;
    accept();
}

void SaveDlg::on_QB_skip_clicked()
{
    reject();
}

void SaveDlg::on_QB_CloseDlg_clicked()
{
    reject();
}
