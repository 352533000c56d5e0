// The main window's side of the input-mix matrix: the modal run from the options menu, its reload with every
// refresh, and its end when the unit turns out to be locked.

#include "mainwindow.h"
#include "mixinputdlg.h"

void VKR620::SLOT_Show_MixIput_Dlg()
{
    auto *dialog = new MixInputDlg;
    mixInputDlg = dialog;
    dialog->exec();
    mixInputDlg = nullptr;
    dialog->deleteLater();
}

MixInputDlg *VKR620::mixInputDialog() const
{
    return mixInputDlg;
}

void VKR620::reloadMixInputDialog()
{
    if (mixInputDlg)
        mixInputDlg->InitMixData();
}

// Accepting ends the modal run; the run's caller deletes the dialog.
void VKR620::closeMixInputDialog()
{
    if (mixInputDlg)
        mixInputDlg->accept();
}
