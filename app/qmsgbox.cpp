/*
 * Builds a message box from a text and three numbers, runs it and turns the way it ended into an
 * int. The constructor fills the form, picks title, icon and captions and starts the optional
 * timer; the button slots then end the dialog. Two results exist side by side: the dialog's
 * accepted or rejected state, and resultCode, which tells three buttons apart. showModal reads
 * whichever fits the button kind once exec returns.
 */
#include "qmsgbox.h"
#include "ui_qmsgbox.h"

#include "deviceimage.h"
#include "msgbox.h"
#include "skinfolders.h"

#include <QShortcut>
#include <QTimer>

QMsgBox::QMsgBox(QWidget *parent, const QString &text, int iconKind, int buttonKind, int timeoutMs)
    : FramelessDialog(parent), ui(new Ui::QMsgBox), buttonKind(buttonKind), timeoutMs(timeoutMs), iconKind(iconKind),
      text(text)
{
    // setupUi also connects the on_..._clicked slots by name, so renaming a widget or a slot
    // silently cuts that link.
    ui->setupUi(this);
    // A question is asked about the unit on the screen; a notice only tells, and stays.
    setBoundToUnit(isQuestion(buttonKind), askedLockRule());
    setTitleRow(ui->QWidget_Title_Label, ui->QB_CloseDlg);
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint);
    applyIconKind();
    applyButtonKind();
    // Callers put file names and unit texts into messages; never let them turn into markup.
    ui->QMSG_content->setTextFormat(Qt::PlainText);
    ui->QMSG_content->setText(text);
    // 0 means no time limit. A timeout ends the box as the close button does, so showModal returns
    // 0.
    if (timeoutMs != 0)
        QTimer::singleShot(timeoutMs, this, &QMsgBox::close);
    ui->QB_next->setShortcut(QKeySequence(Qt::Key_Enter));
    // A button holds one shortcut, and Key_Enter is the keypad's key, so the main Return key needs
    // a shortcut of its own.
    auto *returnKey = new QShortcut(QKeySequence(Qt::Key_Return), this);
    connect(returnKey, &QShortcut::activated, this, &QMsgBox::on_QB_next_clicked);
}

QMsgBox::~QMsgBox() = default;

int QMsgBox::showModal(const QString &text, int iconKind, int buttonKind, int timeoutMs)
{
    QMsgBox box(nullptr, text, iconKind, buttonKind, timeoutMs);
    const int answer = box.exec();
    // Kind 5 offers three choices: 0 for skip or closing, 1 for cancel, 2 for next. Other kinds
    // give 1 for next and 0 for everything else.
    if (buttonKind == 5)
        return box.resultCode;
    return answer == QDialog::Accepted ? 1 : 0;
}

void QMsgBox::applyIconKind()
{
    QString title;
    QString image;
    switch (iconKind) {
    case 2:
        title = tr("提示");
        image = QStringLiteral("MsgBox/Info_ico");
        break;
    case 3:
        title = tr("错误");
        image = QStringLiteral("MsgBox/Error_ico");
        break;
    case 4:
        title = tr("固件更新失败");
        image = QStringLiteral("MsgBox/Upgrade_fail");
        break;
    case 5:
        title = tr("固件更新成功");
        image = QStringLiteral("MsgBox/Upgrade_success");
        break;
    case 6:
        title = tr("USB连接已断开");
        image = QStringLiteral("MsgBox/CloseUSB");
        break;
    // Any other kind, 1 for instance, becomes a warning.
    default:
        title = tr("警告");
        image = QStringLiteral("MsgBox/Warn_ico");
        break;
    }
    ui->QWidget_Title_Label->setText(title);
    setWindowTitle(title);
    ui->QMsg_ICON->setPixmap(QPixmap(skinRoot + image));
}

void QMsgBox::applyButtonKind()
{
    switch (buttonKind) {
    case 0:
        ui->QB_skip->hide();
        ui->QB_cancel->hide();
        ui->QB_next->setText(tr("确定"));
        break;
    case 1:
        ui->QB_skip->hide();
        ui->QB_cancel->setText(tr("取消"));
        ui->QB_next->setText(tr("确定"));
        break;
    case 3:
        ui->QB_skip->setText(tr("忽略"));
        ui->QB_cancel->setText(tr("取消"));
        ui->QB_next->setText(tr("确定"));
        break;
    case 4:
        ui->QB_skip->hide();
        ui->QB_cancel->setText(tr("否"));
        ui->QB_next->setText(tr("是"));
        break;
    case 5:
        ui->QB_skip->setText(tr("取消"));
        ui->QB_cancel->setText(tr("清空"));
        ui->QB_next->setText(tr("默认"));
        break;
    case 6:
        ui->QB_skip->setText(tr("退出"));
        ui->QB_cancel->hide();
        ui->QB_next->hide();
        break;
    case 7:
        // A toast keeps the (invisible) button in the row so the layout does not change.
        ui->QB_skip->hide();
        ui->QB_cancel->hide();
        ui->QB_next->setEnabled(false);
        break;
    case 16:
        ui->QB_skip->hide();
        ui->QB_cancel->setText(tr("取消"));
        ui->QB_next->setText(languageId == 2 ? tr("确定") : QStringLiteral("OK"));
        break;
    // A kind without a case, such as 2, leaves the buttons as the form defines them.
    default:
        break;
    }
}

void QMsgBox::on_QB_CloseDlg_clicked()
{
    // resultCode keeps its initial 0, so closing counts as skip.
    close();
}

void QMsgBox::on_QB_skip_clicked()
{
    resultCode = 0;
    close();
}

void QMsgBox::on_QB_next_clicked()
{
    resultCode = 2;
    accept();
}

void QMsgBox::on_QB_cancel_clicked()
{
    resultCode = 1;
    reject();
}
