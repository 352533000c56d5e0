#pragma once

// The minus/plus step button: one step shortly after a left press, then a step every 200 ms while the
// button is held. Steps are reported through mouseClicked() only; the toolkit's clicked() never fires.
// A release is not the only end of a hold: the repetition also stops when the button is hidden or
// disabled or its window loses activation, since the release then never reaches the button and the
// value would otherwise step on to its limit on its own.

#include <QPushButton>
#include <QTimer>

class CustomButton : public QPushButton
{
    Q_OBJECT
public:
    explicit CustomButton(QWidget *parent = nullptr);

signals:
    void mouseClicked();
    void doubleClicked();
    void rightButtonClicked(QPoint globalPos);

public slots:
    void slotTimerTimeOut();
    void SLOT_PressTimeOut();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void stopStepping();

    QTimer firstStepTimer{this}; // children, so tests see them
    QTimer repeatTimer{this};
};
