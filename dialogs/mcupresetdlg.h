#pragma once

// The stored-preset panel of the main window: a caption and the recall and save buttons.

#include <QWidget>

class QLabel;
class QPushButton;

class MCUPresetDlg : public QWidget
{
    Q_OBJECT
public:
    explicit MCUPresetDlg(QWidget *parent = nullptr);

    void retranslate();

private:
    QLabel *caption;
    QPushButton *readButton;
    QPushButton *writeButton;
};
