#pragma once

// The speaker-position map of the main window: a car seen from above with a button per speaker in use.
// Every type 1..31 has two places: row A for its first output, row B for a second output of the same type.
// A button shows its output muted (the output is off) and highlighted (the output is current or shares the
// current output's delay group). The map only reads the device image. speakerFormInstance points to it while
// it exists.

#include <QList>
#include <QWidget>

class MuteButton;

class SpeakerForm : public QWidget
{
    Q_OBJECT
public:
    explicit SpeakerForm(QWidget *parent = nullptr);
    ~SpeakerForm() override;

    // Binds outputs to buttons by speaker type; callers follow it with selectRoute(currentOutput).
    void rebuildSpeakerMap();
    // Highlights the buttons of this output (callers pass currentOutput) and of its delay group.
    void selectRoute(int route);
    // Switches the highlight on for every button of the current output's delay group; never off.
    void highlightDelayGroup();

public slots:
    // Mute looks of every bound button from the outputs' on flags (the editors reach it by name).
    void refreshMuteIcons();

signals:
    // Asks the main window to open the channel-settings dialog on this output.
    void showDelayDlg(int route);

private slots:
    void DelayBtnClicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void buildForm();
    void buildUi();

    QList<MuteButton *> speakerButtonsA; // element t - 1: first place of type t
    QList<MuteButton *> speakerButtonsB; // element t - 1: place of a second output of type t
    QList<int> secondOutputs;            // outputs the last rebuild put on row B
};
