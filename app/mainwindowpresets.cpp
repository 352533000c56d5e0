// The main window's side of the unit lock: the dialog it runs from its lock button.

#include "encrypwd_dlg.h"
#include "mainwindow.h"

// Lock, unlock and clear all change the image; the full refresh then shows the overlay and the locked views.
void VKR620::on_QBtn_Encry_clicked()
{
    EncryPwd_Dlg dialog;
    if (dialog.exec() == QDialog::Accepted)
        refreshAll(false);
}
