#pragma once

// A framed box showing the delay of one output in the current display unit, value and unit side by side.

#include <QPushButton>
#include <QString>

class DelayButton : public QPushButton
{
    Q_OBJECT
public:
    explicit DelayButton(QWidget *parent = nullptr);

    void refresh();

    int route = 0; // output 0..7 whose delay is shown

signals:
    void rightButtonClicked(QPoint globalPos);

public slots:
    void CustomRightButtonClicked(QPoint mPos);

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QString valueText = QStringLiteral("0.000");
    QString unitText = QStringLiteral("ms");
    bool hover = false;
    int unitWidth = 13;
};
