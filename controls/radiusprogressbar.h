#pragma once

// A bar-shaped progress display drawn from two skin images: the front image is revealed from the left in
// proportion to the progress. The percentage is reported through showCurPos, not drawn.

#include <QProgressBar>

class RadiusProgressBar : public QProgressBar
{
    Q_OBJECT
public:
    explicit RadiusProgressBar(QWidget *parent = nullptr);

    void setMaxValue(int max);
    void setCurrentValue(int value);

signals:
    void showCurPos(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int maximumValue = 100;
    int currentValue = 0;
    double percentPerUnit = 0;
};
