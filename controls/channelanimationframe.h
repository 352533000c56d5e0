#pragma once

// A rectangle whose opacity pulses while it is animating.

#include "pulsestep.h"

#include <QWidget>

class QTimer;

class ChannelAnimationFrame : public QWidget
{
    Q_OBJECT
public:
    explicit ChannelAnimationFrame(QWidget *parent = nullptr);

    void setAnimating(bool on);

public slots:
    void nextAnimationFrame();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PulseStep pulse;
    QTimer *frameTimer;
};
