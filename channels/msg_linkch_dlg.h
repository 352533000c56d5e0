#pragma once

// The question of the left/right link: in which direction each pair's channel settings are copied. It only
// answers; the main window does the copy and the linking when the dialog ends Accepted.

#include "framelessdialog.h"

#include <memory>

namespace Ui
{
class Msg_LinkCH_Dlg;
}

class Msg_LinkCH_Dlg : public FramelessDialog
{
    Q_OBJECT
public:
    explicit Msg_LinkCH_Dlg(QWidget *parent = nullptr);
    ~Msg_LinkCH_Dlg() override;

    // 0 copies each left output onto its right one, 1 the right onto the left.
    int direction = 0;

private slots:
    void on_QRB_LeftToRight_clicked();
    void on_QRB_RightToLeft_clicked();
    void on_QB_CloseDlg_clicked();
    void on_QB_next_clicked();
    void on_QB_skip_clicked();

private:
    void showDirection(int chosen);

    std::unique_ptr<Ui::Msg_LinkCH_Dlg> ui;
};
