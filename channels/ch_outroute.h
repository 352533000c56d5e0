#pragma once

// The tile of one output channel: its clickable channel label, the speaker-type selector and the mute button.
// A type change sets the output's default gain, pairs a left type with its right partner on the next output,
// and refreshes what depends on speaker types. Only the current output's tile paints its frame.

#include <QWidget>

class CH_Map_Button;
class NumLabel;
class myPushButton;

class CH_OutRoute : public QWidget
{
    Q_OBJECT
public:
    explicit CH_OutRoute(QWidget *parent = nullptr);

    void setRoute(int route);
    int route() const { return m_route; }
    void setHighlighted(bool on);
    void refreshMute();
    void refreshTypeName();
    void setLocked(bool locked);
    void retranslate();

private slots:
    void SLOT_CH_clicked();
    void on_QCH_B_Mute_clicked();
    void On_CHType_Changed();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void buildUi();
    // Gives the next output the right partner of this output's type; true when it did.
    bool autoPairNextRoute();

    int m_route = 0;
    NumLabel *channelLabel;
    CH_Map_Button *typeButton;
    myPushButton *muteButton;
};
