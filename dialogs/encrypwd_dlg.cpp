#include "encrypwd_dlg.h"

#include "deviceimage.h"
#include "dialogform.h"
#include "mainwindowhost.h"
#include "msgbox.h"
#include "speakertypes.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <algorithm>

namespace
{
QPushButton *makeButton(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}
} // namespace

EncryPwd_Dlg::EncryPwd_Dlg(QWidget *parent) : FramelessDialog(parent)
{
    buildForm();
    QMetaObject::connectSlotsByName(this);
    initControls();
}

void EncryPwd_Dlg::buildForm()
{
    setObjectName(QStringLiteral("EncryPwd_Dlg"));
    setFixedSize(318, 204);
    setWindowTitle(QStringLiteral("Dialog"));
    titleLabel = dialogform::makeLabel<QLabel>(this, "QWidget_Title_Label", QRect());
    titleLabel->setMinimumWidth(100);
    titleLabel->setMaximumHeight(25);
    setTitleRow(titleLabel, dialogform::makeTitleButton(this, "QB_CloseDlg", QRect()));
    promptLabel = dialogform::makeLabel<QLabel>(this, "Qlabel_PWD_Text", QRect(10, 65, 71, 31));
    promptLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    passwordEdit = dialogform::makeLabel<QLineEdit>(this, "QEdit_Encry", QRect(95, 67, 191, 28));
    passwordEdit->setFrame(false);
    QPalette palette = passwordEdit->palette();
    palette.setColor(QPalette::Active, QPalette::Base, QColor(255, 255, 255, 0));
    palette.setColor(QPalette::Inactive, QPalette::Base, QColor(255, 255, 255, 0));
    palette.setColor(QPalette::Disabled, QPalette::Base, QColor(240, 240, 240));
    passwordEdit->setPalette(palette);
    passwordEdit->setContextMenuPolicy(Qt::NoContextMenu);
    passwordEdit->setAcceptDrops(false);
    passwordEdit->setMouseTracking(false);
    skipButton = makeButton(this, "QB_skip", QRect(126, 156, 80, 28));
    skipButton->setFixedSize(80, 28);
    okButton = makeButton(this, "QB_next", QRect(216, 156, 80, 28));
    okButton->setFixedWidth(80);
    okButton->setMinimumHeight(28);
    okButton->setContextMenuPolicy(Qt::NoContextMenu);
    okButton->setAutoDefault(false);
}

// The title and the second button show the unit as it was at the opening. The dialog is bound to that unit and
// that lock state: the main window closes it as cancelled when either changes, and a press after that does
// nothing, so a caption and what its button does never disagree.
void EncryPwd_Dlg::initControls()
{
    setWindowFlags(dialogform::framelessFlags);
    passwordEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9]+$")), passwordEdit));
    passwordEdit->setMaxLength(passwordLength);
    passwordEdit->setEchoMode(QLineEdit::Password);
    const QString title = unitLocked ? tr("解密") : tr("加密");
    titleLabel->setText(title);
    setWindowTitle(title);
    promptLabel->setText(tr("输入密码："));
    skipButton->setText(unitLocked ? tr("清空数据") : tr("取消"));
    okButton->setText(tr("确定"));
    okButton->setShortcut(QKeySequence(Qt::Key_Enter));
    auto *returnKey = new QShortcut(QKeySequence(Qt::Key_Return), this);
    connect(returnKey, &QShortcut::activated, this, &EncryPwd_Dlg::on_QB_next_clicked);
}

void EncryPwd_Dlg::on_QB_next_clicked()
{
    if (!unitHolds()) {
        reject();
        return;
    }
    const QString text = passwordEdit->text();
    if (text.isEmpty()) {
        showMsgBox(tr("密码不能为空！"), MsgIconNotice, MsgButtonsToast, 2200);
        return;
    }
    // The validator admits ASCII letters and digits only: one Latin-1 byte each, as the unit stores them.
    const QByteArray password = text.toLatin1();
    if (password.size() != passwordLength) {
        showMsgBox(tr("请输入6位字符~"), MsgIconNotice, MsgButtonsToast, 2200);
        return;
    }
    if (unitLocked)
        unlockWith(password);
    else
        lockWith(password);
}

void EncryPwd_Dlg::lockWith(const QByteArray &password)
{
    setLockMarks(true);
    std::copy(password.cbegin(), password.cend(), liveGroup.outputs[0].lockBlock + 2);
    std::copy(password.cbegin(), password.cend(), passwordCache);
    unitLocked = true;
    accept();
}

// The password stays in output 0: only the marks say whether the unit is locked.
void EncryPwd_Dlg::unlockWith(const QByteArray &password)
{
    if (!std::equal(password.cbegin(), password.cend(), passwordCache)) {
        showMsgBox(tr("密码错误!"), MsgIconError, MsgButtonsToast, 2200);
        return;
    }
    setLockMarks(false);
    unitLocked = false;
    accept();
}

void EncryPwd_Dlg::on_QB_skip_clicked()
{
    if (!unitLocked || !unitHolds()) {
        reject();
        return;
    }
    clearOutputs();
    accept();
}

// Factory outputs fitted to the speaker types the unit keeps; their blank lock blocks remove the lock. The sent
// copy takes the result, so the outputs go to the unit once, whole, through the bulk send.
void EncryPwd_Dlg::clearOutputs()
{
    if (commEnabled)
        bulkRequest = true;
    setFactoryOutputs();
    sentGroup = liveGroup;
    // The bypass keep copies hold the old outputs' gains, which a later restore would bring back.
    clearEqBypassCopies();
    if (mainWindow)
        mainWindow->unlinkAll();
    unitLocked = false;
    if (commEnabled)
        sendOutputsRequest = true;
}

void EncryPwd_Dlg::on_QB_CloseDlg_clicked()
{
    reject();
}
