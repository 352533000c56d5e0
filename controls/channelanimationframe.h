#pragma once

// A rectangle whose opacity pulses while it is animating.

#include "pulsingwidget.h"

class ChannelAnimationFrame : public PulsingWidget
{
    Q_OBJECT
public:
    explicit ChannelAnimationFrame(QWidget *parent = nullptr);

protected:
    void paintShape(QPainter &painter) override;
};
