#pragma once

// The firmware-file dialog: the user names a firmware container, presses Update and, with several units
// attached, picks one from the button's menu (USB1, USB2, ...). The file is read into the upgrade state before
// the normal link is dropped, so a refused file leaves the user connected. openProcess() then asks the main
// window to run the upgrade on the chosen unit; the dialog itself never talks to the unit.

#include "firmwarecontainer.h"
#include "framelessdialog.h"

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;

class UpgradeDlg : public FramelessDialog
{
    Q_OBJECT
public:
    explicit UpgradeDlg(QWidget *parent = nullptr);

    // Reads the file named in the file-name field into the upgrade state; false after its notice.
    bool parseFirmwareFile();

signals:
    void openProcess();

private slots:
    void on_m_bBrowse_clicked();
    void on_QButton_Upgrade_clicked();
    void on_QB_CloseDlg_clicked();
    void on_QButton_Cancle_clicked();
    void On_Select_USB(QAction *mAct);

private:
    void buildForm();
    void retranslate();
    void offerUnits();
    void startWithUnit(int index);

    // Keeps the variant and checksums of the last read.
    FirmwareContainer container;
    QLabel *titleLabel;
    QLabel *promptLabel;
    QLineEdit *fileEdit;
    QPushButton *cancelButton;
    QPushButton *upgradeButton;
};
