#pragma once

// The fixed form of the channel-settings dialog: title row, delay unit selector, row captions of the gain and
// phase tiles, and for every speaker type 1..31 two speaker buttons with their delay fields (row A for the
// first output of the type, row B for a second one) over the car picture. The dialog finds the buttons and
// fields by object name and class; the fields are created in one fixed order, the order the keyboard walks.

class ComBoxBtn;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;

class DelayDlgForm
{
public:
    // Creates the widgets as children of the dialog, sets the texts and connects the slots named after them.
    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);

    QLabel *QWidget_Title_Label;
    QPushButton *QB_minimize;
    QPushButton *QB_CloseDlg;
    ComBoxBtn *QCOMBOX_DelayUint;
    QLabel *label_CH;
    QLabel *label_CH_Gain;
    QLabel *label_CH_Phase;
    QLineEdit *lineEdit_KILLFOCUS;

private:
    void createSpeakerButtons(QDialog *dialog);
    void createDelaySpins(QDialog *dialog);
};
