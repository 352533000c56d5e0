#pragma once

// A signal lamp: a green disc whose opacity pulses while it is animating.

#include "pulsingwidget.h"

class SignalWidget : public PulsingWidget
{
    Q_OBJECT
public:
    explicit SignalWidget(QWidget *parent = nullptr);

protected:
    void paintShape(QPainter &painter) override;
};
