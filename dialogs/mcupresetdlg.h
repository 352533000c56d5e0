#pragma once

// The stored-preset panel of the main window: a caption and the recall and save buttons, each opening the
// preset dialog in its mode. At most one preset dialog exists; the panel owns it.

#include <QWidget>

class MCUPreset_Load_Save_Dlg;
class QLabel;
class QPushButton;

class MCUPresetDlg : public QWidget
{
    Q_OBJECT
public:
    explicit MCUPresetDlg(QWidget *parent = nullptr);
    ~MCUPresetDlg() override;

    void retranslate();
    // Closes and deletes the open preset dialog, if any.
    void closePresetDialog();
    MCUPreset_Load_Save_Dlg *presetDialog() const { return dialog; }

private slots:
    void on_QB_Read_MCUPreset_clicked();
    void on_QB_Write_MCUPreset_clicked();
    void SLOT_DeleteDlg();

private:
    void openPresetDialog(int mode);

    QLabel *caption;
    QPushButton *readButton;
    QPushButton *writeButton;
    MCUPreset_Load_Save_Dlg *dialog = nullptr;
};
