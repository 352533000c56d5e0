#pragma once

// The source panel of the main window: the USB-link button and the main and auxiliary source buttons.

#include <QWidget>

class AudioSetDlg;
class QLabel;
class QPushButton;
class myPushButton;

class InputSourceDlg : public QWidget
{
    Q_OBJECT
public:
    explicit InputSourceDlg(QWidget *parent = nullptr);
    // An open main-source dialog goes with the panel.
    ~InputSourceDlg() override;

    void setUsbLinked(bool linked);
    void showMainSource(int code);
    void showAuxSource(int code);
    void refreshSourceTexts();
    void retranslate();
    // Called by the main-source dialog after OK stored a main source.
    void onMainSourceChanged();
    // The open main-source dialog, or null.
    AudioSetDlg *mainSourceDialog() const { return audioSetDialog; }

    // Texts of the source codes as the two buttons show them.
    static QString mainSourceText(int code);
    static QString auxSourceText(int code);

signals:
    // The USB button was clicked: true asks for a connection, false for the link to be dropped.
    void usbClick(bool connect);
    void mixerSourceClick();

private slots:
    void SLOT_CloseAudioSet();
    void on_QBtn_LinkUSB_clicked();
    void on_QBtn_InputSource_clicked();
    void on_QBtn_MixerSource_clicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void initControls();
    void retranslateForm();
    void updateAuxConflictStyle();

    myPushButton *linkButton;
    QLabel *mainTitle;
    QPushButton *mainButton;
    QLabel *auxTitle;
    QPushButton *auxButton;
    AudioSetDlg *audioSetDialog = nullptr;
};
