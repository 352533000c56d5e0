#pragma once

// A vertical level meter: a coloured bar that falls one unit every 20 ms and a white peak line that falls
// one unit every 100 ms, both jumping up at once to a higher value.

#include <QWidget>

class QTimer;

class RTA_ProgressBar : public QWidget
{
    Q_OBJECT
public:
    explicit RTA_ProgressBar(QWidget *parent = nullptr);

    void setValue(int value);
    void setRange(int minimum, int maximum);

public slots:
    void RTA_Buffer();
    void RTALine_Buffer();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QTimer *peakTimer;
    QTimer *barTimer;
    int value = 0;
    int minimum = 0;
    int maximum = 60;
    double pixelsPerUnit = 0;
    int peakLevel = 0;
    int barLevel = 0;
};
