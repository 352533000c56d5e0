#pragma once

// The round output-gain control: a dark disc whose blue ring segment, anchored at six o'clock and growing
// clockwise, shows the raw gain code against the maximum, with the number in the middle. The code is shown
// divided by a step and shifted by an offset (dB mode), or only divided (level mode, noOffset set). Typed text and a
// toolkit step not yet announced belong to the unit on the link when the edit began (see pendingedit.h).

#include "pendingedit.h"

#include <QSpinBox>

class QRegularExpressionValidator;

class CHGainSpin : public QSpinBox
{
    Q_OBJECT
public:
    explicit CHGainSpin(QWidget *parent = nullptr);

    // A step at or below 0 counts as 1.
    void setStep(int value);
    void setOffset(int value);
    // Shows value clamped to the range; the ring follows the clamped value. With notify, announces it.
    void setRawValue(int value, bool notify);
    int rawValue() const { return raw; }
    // Turns typed text into a code, shows it and announces it, or announces a step taken; untouched text commits
    // nothing.
    void commitText();
    void increment();
    void decrement();

    // Set in level mode: the offset is ignored both ways.
    bool noOffset = false;

    QString textFromValue(int value) const override;
    // The shown number back to a code, clamped to the range: the toolkit reads typed text with it too, so a step
    // taken while the user types starts from the typed gain.
    int valueFromText(const QString &text) const override;
    QValidator::State validate(QString &text, int &pos) const override;

signals:
    void spinClicked();
    void spinValue_Changed();
    void rightButtonClicked(QPoint globalPos);

public slots:
    void RightButtonMenuClicked(QPoint mPos);

protected:
    void wheelEvent(QWheelEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void stepBy(int steps) override;

private:
    int shownOffset() const { return noOffset ? 0 : offset; }
    // Back to the raw value; nothing is announced.
    void dropEdit();

    QRegularExpressionValidator *validator;
    int step = 1;
    int offset = 0;
    int raw = 0;
    PendingEdit edit;
};
