#pragma once

// Locks the unit's tuning with a six-character password, unlocks it with the same password, or, while locked,
// resets the eight outputs to factory values, which removes the lock too. The lock lives in the outputs' closing
// blocks of the live set, so the change detector carries it to the unit. The password is never logged or shown.

#include "framelessdialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

class EncryPwd_Dlg : public FramelessDialog
{
    Q_OBJECT
public:
    static constexpr int passwordLength = 6;

    explicit EncryPwd_Dlg(QWidget *parent = nullptr);

private slots:
    void on_QB_CloseDlg_clicked();
    void on_QB_next_clicked();
    void on_QB_skip_clicked();

private:
    void buildForm();
    void initControls();
    void lockWith(const QByteArray &password);
    void unlockWith(const QByteArray &password);
    void clearOutputs();

    QLabel *titleLabel;
    QLabel *promptLabel;
    QLineEdit *passwordEdit;
    QPushButton *skipButton;
    QPushButton *okButton;
};
