#pragma once

// A widget whose opacity pulses while it is animating; the subclass gives the tick interval and paints its shape
// with the painter already at the pulse's opacity.

#include "pulsestep.h"

#include <QWidget>

class QPainter;
class QTimer;

class PulsingWidget : public QWidget
{
    Q_OBJECT
public:
    void setAnimating(bool on);

public slots:
    void nextAnimationFrame();

protected:
    PulsingWidget(int intervalMs, QWidget *parent);

    // Called with antialiasing on, no pen and the pulse's opacity set.
    virtual void paintShape(QPainter &painter) = 0;
    void paintEvent(QPaintEvent *event) override;

private:
    PulseStep pulse;
    QTimer *frameTimer;
};
