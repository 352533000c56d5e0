#pragma once

// A signal lamp: a green disc whose opacity pulses while it is animating.

#include "pulsestep.h"

#include <QWidget>

class QTimer;

class SignalWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SignalWidget(QWidget *parent = nullptr);

    void setAnimating(bool on);

public slots:
    void nextAnimationFrame();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PulseStep pulse;
    QTimer *frameTimer;
};
