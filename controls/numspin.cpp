#include "numspin.h"

#include "deviceimage.h"
#include "rangewarning.h"
#include "valuecodes.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QWheelEvent>
#include <cmath>
#include <limits>

namespace
{
constexpr double samplesPerMs = 48;
constexpr int subLevelStep = 40;

// Typed text can hold numbers far past int; the conversion toward zero saturates instead of overflowing.
int truncToInt(double x)
{
    if (std::isnan(x))
        return 0;
    if (x >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (x <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(x);
}
} // namespace

NumSpin::NumSpin(QWidget *parent)
    : QSpinBox(parent),
      validator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]{0,9}.?[0-9]{0,9}")), this)),
      edit([this] { commitText(); },
           [this] {
               dropEdit();
               clearFocus();
           })
{
    setAlignment(Qt::AlignCenter);
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    setFocusPolicy(Qt::ClickFocus);
    // The toolkit's menu (step, undo, paste) would change the value after the menu took the focus away, when
    // nothing commits it any more.
    setContextMenuPolicy(Qt::NoContextMenu);
    // The base class formatted the value before this class's textFromValue existed.
    showValue(value());
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { edit.begin(); });
}

void NumSpin::setUnitType(int type, bool refresh)
{
    unit = type;
    if (refresh)
        showValue(value());
}

void NumSpin::setScale(double value)
{
    scale = value;
    setSingleStep(truncToInt(value));
}

void NumSpin::setOffset(double value)
{
    offset = truncToInt(value);
}

void NumSpin::setValueChecked(int value)
{
    if (value > maximum() || value < minimum())
        showRangeWarning(tr("警告"), rangeWarningName() + tr("Pos数据错误：") + QString::number(value));
    showValue(value);
    stepPending = false;
}

// Typed text: the text's modified mark, or an open edit without a step after it, as a number typed over the suffix
// leaves it (the toolkit puts the suffix back by rewriting the text, which clears the mark).
void NumSpin::commitText()
{
    if (edit.lapsed())
        dropEdit();
    else if (lineEdit()->isModified() || (edit.isOpen() && !stepPending))
        commitTyped();
    else if (stepPending)
        announce();
}

void NumSpin::commitTyped()
{
    showValue(valueFromText(lineEdit()->text()));
    announce();
}

void NumSpin::increment()
{
    stepOnce(true);
}

void NumSpin::decrement()
{
    stepOnce(false);
}

void NumSpin::setTextColor(const QString &colour)
{
    setStyleSheet(QStringLiteral("color:") + colour);
}

void NumSpin::setLinkedLabel(NumLabel *label, bool enable)
{
    linkedLabel = label;
    linked = enable;
}

QString NumSpin::textFromValue(int value) const
{
    switch (unit) {
    case UnitQ:
        return QString::number(bandwidthQTable[qBound(0, value, bandwidthCodeCount - 1)], 'f', 3);
    case UnitEqFrequency:
    case UnitMasterVolume:
    case UnitMixLevel:
    case UnitInteger:
    case UnitPlainInteger:
        return QString::number(value);
    case UnitEqGain:
        return QString::number((double(value) - offset) / scale, 'f', 1);
    case UnitOutputGainDb:
        return QString::number(value / scale - offset, 'g', 6) + QStringLiteral("dB");
    case UnitDelayMs:
    case UnitDelayCm:
    case UnitDelayInch:
        return delayText(value);
    case UnitCrossoverFrequency:
        return QString::number(value) + QStringLiteral("Hz");
    case UnitReversedPercent:
        return QString::number((double(offset) - value) / scale, 'g', 6);
    case UnitOffsetDb:
        return QString::number(qint64(value) - offset) + QStringLiteral("dB");
    case UnitPhase:
        return QString::number((qint64(value) - offset) * 2) + QChar(0x00B0);
    case UnitDbu:
        return QString::number(value * scale - offset, 'g', 6) + QStringLiteral("dBu");
    case UnitScaledOffset:
        return QString::number(value * scale - offset, 'g', 6);
    case UnitSubLevel:
        return QString::number(value / subLevelStep);
    default:
        return QStringLiteral("null");
    }
}

int NumSpin::valueFromText(const QString &text) const
{
    const double x = parseNumber(text);
    switch (unit) {
    case UnitQ:
        return qToBandwidthCode(x);
    case UnitEqFrequency:
    case UnitCrossoverFrequency:
    case UnitMasterVolume:
    case UnitMixLevel:
    case UnitInteger:
    case UnitPlainInteger:
        return truncToInt(x);
    case UnitEqGain:
    case UnitOutputGainDb:
    case UnitReversedPercent:
    case UnitDbu:
    case UnitScaledOffset:
    case UnitSubLevel:
        return scaledValueFromText(text, x);
    case UnitDelayMs:
    case UnitDelayCm:
    case UnitDelayInch:
        return delayValueFromText(x);
    case UnitOffsetDb: {
        QString digits = text;
        digits.remove(QLatin1Char('d')).remove(QLatin1Char('B'));
        bool ok = false;
        const qint64 n = digits.toLongLong(&ok, 10);
        return truncToInt(double(ok ? n : 0) + offset);
    }
    case UnitPhase:
        return truncToInt(double(truncToInt(x) / 2) + offset);
    default:
        return 0;
    }
}

QValidator::State NumSpin::validate(QString &text, int &pos) const
{
    return validator->validate(text, pos);
}

void NumSpin::wheelEvent(QWheelEvent *event)
{
    // Only the focused field takes the wheel; otherwise it scrolls whatever holds the field.
    if (hasFocus())
        QSpinBox::wheelEvent(event);
    else
        event->ignore();
}

void NumSpin::focusInEvent(QFocusEvent *event)
{
    // Back from under a modal window: the field was never left, unless the program put the focus here meanwhile.
    if (hasFocus() && (event->reason() != Qt::ActiveWindowFocusReason || !entered)) {
        if (linked && linkedLabel)
            linkedLabel->highlight();
        // Later than the toolkit's own cursor placement on the click, so typing replaces the whole text.
        QTimer::singleShot(20, this, [this] {
            if (hasFocus())
                selectAll();
        });
        entered = true;
        emit spinClicked(route);
    }
    QSpinBox::focusInEvent(event);
}

void NumSpin::focusOutEvent(QFocusEvent *event)
{
    // A focus change is not an edit: re-reading a text shown rounded (cm, inches, sub levels) would rewrite the
    // stored code, and announcing the shown value would store a code from the unit clamped into the range.
    if (edit.keepThrough(this, lineEdit(), event))
        return;
    commitText();
    clearFocus();
    leave();
    QSpinBox::focusOutEvent(event);
}

// Disabled while its window is under a modal window (a read-out that brings the graphic EQ mode), the field
// loses the focus without a focus-out: it is left here, and what was typed into it is dropped with it.
void NumSpin::changeEvent(QEvent *event)
{
    QSpinBox::changeEvent(event);
    if (event->type() != QEvent::EnabledChange || isEnabled() || !entered)
        return;
    if (edit.isOpen() || stepPending)
        dropEdit();
    leave();
}

void NumSpin::leave()
{
    entered = false;
    if (linked && linkedLabel)
        linkedLabel->unhighlight();
    emit spinFocusOut();
}

void NumSpin::stepBy(int steps)
{
    QSpinBox::stepBy(steps);
    // The step replaced the text, even where the new code happens to show the same text; the stepped value is
    // the user's and is announced when the field loses the focus.
    lineEdit()->setModified(false);
    stepPending = true;
    edit.begin();
}

void NumSpin::announce()
{
    stepPending = false;
    committed = value();
    edit.close();
    emit spinValue_Changed(value(), route);
}

void NumSpin::showValue(int value)
{
    setValue(value);
    lineEdit()->setModified(false);
    committed = this->value();
    edit.close();
}

void NumSpin::dropEdit()
{
    const QSignalBlocker blocker(this);
    showValue(committed);
    stepPending = false;
}

void NumSpin::stepOnce(bool up)
{
    const double v = value();
    const double sign = up ? 1 : -1;
    double next = v + sign;
    switch (unit) {
    case UnitOutputGainDb:
    case UnitSubLevel:
        next = v + sign * scale;
        break;
    case UnitCrossoverFrequency:
        if (v > 50)
            next = crossoverStep(up);
        break;
    case UnitReversedPercent:
        next = v - sign;
        break;
    default:
        break;
    }
    showValue(truncToInt(next));
    announce();
}

int NumSpin::crossoverStep(bool up) const
{
    // Above 50 Hz the crossover walks the EQ graph's frequency axis, 1/24 octave a step.
    const int i = nearestCurveIndex(value());
    if (up)
        return qMin(int(curveFrequencies[qMin(i + 1, curvePointCount - 1)]), maximum());
    return qMax(int(curveFrequencies[i - 1]), minimum());
}

QString NumSpin::rangeWarningName() const
{
    switch (unit) {
    case UnitQ:
        return tr("Q值");
    case UnitEqFrequency:
        return tr("EQ频率");
    case UnitEqGain:
        return tr("EQ增益");
    case UnitOutputGainDb:
        return tr("通道音量");
    case UnitDelayMs:
    case UnitDelayCm:
    case UnitDelayInch:
        return tr("延时");
    case UnitCrossoverFrequency:
        return tr("高低通频率");
    case UnitMasterVolume:
        return tr("主音量");
    case UnitMixLevel:
        return tr("混音");
    case UnitPhase:
        return tr("低音相位");
    default:
        return QString();
    }
}

int NumSpin::scaledValueFromText(const QString &text, double x) const
{
    if (text == tr("关闭"))
        return minimum();
    switch (unit) {
    case UnitEqGain:
        return truncToInt(offset + x * scale + 0.5);
    case UnitOutputGainDb:
        return truncToInt((x + offset) * scale);
    case UnitReversedPercent:
        return truncToInt(offset - x);
    case UnitSubLevel:
        return truncToInt(x * subLevelStep);
    default:
        return truncToInt((x + offset) / scale);
    }
}

QString NumSpin::delayText(int value) const
{
    const bool atMaximum = value == maximum();
    const double ms = atMaximum ? 8.0 : value * msPerSample;
    double speed = speedOfSound();
    // The full delay in inches is reckoned from 331.4 m/s at 0 degrees, every other distance from 331.
    if (unit == UnitDelayInch && atMaximum)
        speed += 0.4;
    const double shown = delayMsInUnit(ms, unit, speed);
    return unit == UnitDelayMs ? QString::number(shown, 'f', 3) : QString::number(shown, 'g', 6);
}

int NumSpin::delayValueFromText(double x) const
{
    if (unit == UnitDelayMs) {
        if (x < 0)
            return 0;
        if (x >= 8)
            return maximum();
        return truncToInt(x * samplesPerMs + 0.5);
    }
    const double metres = unit == UnitDelayCm ? x / 100 : x / 39.3696;
    const double speed = speedOfSound();
    if (metres > 8 * speed / 1000)
        return maximum();
    if (metres < 0)
        return 0;
    const double ms = metres * 1000 / speed;
    if (ms >= 8)
        return maximum();
    return truncToInt(ms * samplesPerMs + 0.5);
}
