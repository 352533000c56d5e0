#pragma once

// The numeric entry field of the parameter forms. Its value is the raw code the device image stores; its text
// shows that code in the unit the user reads, chosen by the unit type. Typed text becomes a code only by the
// unit's own rule (never by the toolkit's integer reading), and the field announces only what the user does:
// commits and unit-aware steps emit spinValue_Changed, the forms' setter does not. Typed text and a toolkit step not
// yet announced belong to the unit on the link when the edit began (see pendingedit.h).

#include "numlabel.h"
#include "pendingedit.h"

#include <QPointer>
#include <QSpinBox>

class QRegularExpressionValidator;

class NumSpin : public QSpinBox
{
    Q_OBJECT
public:
    enum UnitType {
        UnitQ = 0,
        UnitEqFrequency = 1,
        UnitEqGain = 2,
        UnitOutputGainDb = 3,
        UnitDelayMs = 4,
        UnitDelayCm = 5,
        UnitDelayInch = 6,
        UnitCrossoverFrequency = 7,
        UnitMasterVolume = 8,
        UnitReversedPercent = 9,
        UnitOffsetDb = 10,
        UnitMixLevel = 11,
        UnitInteger = 12,
        UnitPhase = 13,
        UnitDbu = 14,
        UnitScaledOffset = 15,
        UnitPlainInteger = 16,
        UnitSubLevel = 17,
    };

    explicit NumSpin(QWidget *parent = nullptr);

    // With refresh the current value is formatted anew in the new unit.
    void setUnitType(int type, bool refresh);
    int unitType() const { return unit; }
    // Also the toolkit's single step (wheel and keys), truncated.
    void setScale(double value);
    void setOffset(double value);

    // The forms' setter: warns about a value outside the range, then shows it clamped; announces nothing.
    void setValueChecked(int value);
    // Turns typed text into a code by the unit's rule, shows it and announces it, or announces a step taken; untouched
    // text commits nothing, so a value shown rounded is never rewritten.
    void commitText();
    // A field above the lock veil (master volume, mixing attenuation) works on a locked unit.
    void setLockRule(LockRule rule) { edit.setLockRule(rule); }
    void increment();
    void decrement();
    void setTextColor(const QString &colour);
    // The caption highlighted while the field has the focus; not owned.
    void setLinkedLabel(NumLabel *label, bool enable);

    // The output channel the field stands for; sent with the signals.
    int route = -1;

    QString textFromValue(int value) const override;
    int valueFromText(const QString &text) const override;
    QValidator::State validate(QString &text, int &pos) const override;

signals:
    void spinValue_Changed(int value, int Route = -1);
    void spinClicked(int Route = -1);
    void spinFocusOut();

protected:
    void wheelEvent(QWheelEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;
    void stepBy(int steps) override;

private:
    void announce();
    void commitTyped();
    // The user is no longer in the field: its caption and its owner's marks go back to rest.
    void leave();
    void showValue(int value);
    // Back to the value the program set or the user last committed; nothing is announced.
    void dropEdit();
    void stepOnce(bool up);
    int crossoverStep(bool up) const;
    QString rangeWarningName() const;
    int scaledValueFromText(const QString &text, double x) const;
    QString delayText(int value) const;
    int delayValueFromText(double x) const;

    QRegularExpressionValidator *validator;
    int unit = 0;
    double scale = 1.0;
    int offset = 0;
    QPointer<NumLabel> linkedLabel;
    bool linked = false;
    // A toolkit step (wheel, arrow keys) not yet announced.
    bool stepPending = false;
    // Entered by the user (spinClicked) and not left yet (spinFocusOut), the time under a modal window included.
    bool entered = false;
    int committed = 0;
    PendingEdit edit;
};
