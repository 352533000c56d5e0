#pragma once

// The speaker-position map of the main window: a car seen from above with a button per speaker in use.
// speakerFormInstance points to it while it exists.

#include <QWidget>

class SpeakerForm : public QWidget
{
    Q_OBJECT
public:
    explicit SpeakerForm(QWidget *parent = nullptr);
    ~SpeakerForm() override;

signals:
    // Asks the main window to open the channel-settings dialog on this output.
    void showDelayDlg(int route);

protected:
    void paintEvent(QPaintEvent *event) override;
};
