// The main window's side of the input-mix matrix: the modal run from the options menu and its reload with every
// refresh. Like every dialog on the unit it ends as cancelled when the unit goes, changes or turns out locked.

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
