#pragma once

// Asks for the name under which the current set is stored as one of the unit's presets. The name is kept to
// 13 GBK bytes, so it fits the unit's 16-byte name field with its terminating zero.

#include "framelessdialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

class SaveDlg : public FramelessDialog
{
    Q_OBJECT
public:
    static constexpr int nameByteLimit = 13;

    explicit SaveDlg(QWidget *parent = nullptr);

    // Shows the number and prefills the stored name of preset presetNumber (1..6).
    void setPresetNumber(int presetNumber);
    // The trimmed name confirmed by the user; empty until the dialog is accepted.
    QString enteredName() const { return name; }

private slots:
    void on_QB_CloseDlg_clicked();
    void on_QB_next_clicked();
    void on_QB_skip_clicked();
    void SLOT_CheckEditLimit(const QString &str);

private:
    void buildForm();
    void retranslate();

    QString name;
    QLabel *titleLabel;
    QLabel *numberLabel;
    QLineEdit *nameEdit;
    QPushButton *cancelButton;
    QPushButton *okButton;
};
