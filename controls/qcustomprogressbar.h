#pragma once

// The round progress display of the loading overlay: a background picture, a pie sector of a second picture
// filled clockwise from 12 o'clock in proportion to the progress, and a fixed caption in the middle.
// Reaching the maximum shows the full circle briefly, then the display starts again from empty.

#include <QWidget>

class QCustomProgressbar : public QWidget
{
    Q_OBJECT
public:
    explicit QCustomProgressbar(QWidget *parent = nullptr);

    void setPersent(int newValue);
    void setMaxRange(int newMaximum);

signals:
    void hideShade();

public slots:
    void ResetPersent();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int angle = 0;
    int value = 0;
    int maximum = 100;
};
