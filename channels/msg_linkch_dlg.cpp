#include "msg_linkch_dlg.h"
#include "ui_msg_linkch_dlg.h"

#include <QShortcut>

// The drag strip is a little taller than the other boxes': presses with y < 30 move the window.
Msg_LinkCH_Dlg::Msg_LinkCH_Dlg(QWidget *parent) : FramelessDialog(parent, 29), ui(new Ui::Msg_LinkCH_Dlg)
{
    ui->setupUi(this);
    setTitleRow(ui->QWidget_Title_Label, ui->QB_CloseDlg);
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint);
    showDirection(0);
    // The main window's key filter swallows Return and Enter presses; shortcuts are matched before it sees them.
    ui->QB_next->setShortcut(QKeySequence(Qt::Key_Enter));
    auto *returnKey = new QShortcut(QKeySequence(Qt::Key_Return), this);
    connect(returnKey, &QShortcut::activated, this, &Msg_LinkCH_Dlg::on_QB_next_clicked);
}

Msg_LinkCH_Dlg::~Msg_LinkCH_Dlg() = default;

// Checkable buttons, not radio buttons: a click on the chosen one would uncheck it, so both looks are set anew.
void Msg_LinkCH_Dlg::showDirection(int chosen)
{
    direction = chosen;
    ui->QRB_LeftToRight->setChecked(chosen == 0);
    ui->QRB_RightToLeft->setChecked(chosen == 1);
    // The style sheet draws the chosen direction's label, the disabled one, in the highlight colour.
    ui->label_LinkName1->setEnabled(chosen != 0);
    ui->label_LinkName2->setEnabled(chosen != 1);
}

void Msg_LinkCH_Dlg::on_QRB_LeftToRight_clicked()
{
    showDirection(0);
}

void Msg_LinkCH_Dlg::on_QRB_RightToLeft_clicked()
{
    showDirection(1);
}

void Msg_LinkCH_Dlg::on_QB_CloseDlg_clicked()
{
    close();
}

void Msg_LinkCH_Dlg::on_QB_next_clicked()
{
    accept();
}

void Msg_LinkCH_Dlg::on_QB_skip_clicked()
{
    close();
}
