#pragma once

// The delay-group selector of the channel-settings dialog: five buttons choose which outputs move their delays
// together (front, rear, all, none, subwoofers); the groups follow from the outputs' speaker types. The mode
// is the PC's own and is set whatever the lock state of the output configuration.

#include <QList>
#include <QWidget>

class QLabel;
class myPushButton;

class SetDelayLinkForm : public QWidget
{
    Q_OBJECT
public:
    // Wide enough for the English caption and names, with the buttons centred in it.
    static constexpr int panelWidth = 96;
    static constexpr int panelHeight = 172;

    explicit SetDelayLinkForm(QWidget *parent = nullptr);

    // The checked look on the button of delayLinkMode only.
    void refreshDelayLinkButtons();
    void retranslate();

    // The five buttons; a button's index is its mode.
    const QList<myPushButton *> &buttons() const { return delayLinkButtons; }

private slots:
    void SLOT_SetDelayLink();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void buildUi();
    void setButtonTexts();

    QLabel *caption;
    QList<myPushButton *> delayLinkButtons;
};
