#pragma once

// The unit's six stored presets as buttons: a left click recalls or saves one (the dialog's mode), a right
// click deletes one after a question. Only the device image and the request flags are touched; the
// communication thread does the transfers.

#include "framelessdialog.h"

#include <QList>

class QLabel;
class myPushButton;

class MCUPreset_Load_Save_Dlg : public FramelessDialog
{
    Q_OBJECT
public:
    enum Mode { SaveMode = 0, RecallMode = 1 };

    explicit MCUPreset_Load_Save_Dlg(QWidget *parent = nullptr);

    void setMode(int mode);
    int mode() const { return presetMode; }
    void retranslate();
    // Marks the stored preset the live set is, none for a custom set; without a link the marks stay.
    void showCurrentPreset();

    // Stored preset index + 1 into the live set.
    void recallPreset(int index);
    // Asks for a name, then stores the set as stored preset presetNumber.
    void savePreset(int presetNumber);
    // After a question, empties the name of stored preset presetNumber.
    void askDeletePreset(int presetNumber);

signals:
    void closeDlg();

private slots:
    void on_QB_CloseDlg_clicked();
    void OnClickPresetBtn();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void buildForm();
    void initControls();
    void refreshPresetButtons();
    void highlightPresetButton(int index);
    QString defaultLabel(int presetNumber) const;
    bool mayAct() const;

    int presetMode = RecallMode;
    QString labelPrefix;
    QList<myPushButton *> presetButtons;
    QLabel *titleLabel;
    QLabel *hintLabel;
};
