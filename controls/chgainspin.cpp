#include "chgainspin.h"

#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QWheelEvent>

namespace
{
const QColor discColour("#26333b");
const QColor ringColour(49, 154, 244);
const QColor disabledRingColour("#32414c");
const QColor centreColour(26, 33, 39);
constexpr int ringWidth = 3;
} // namespace

CHGainSpin::CHGainSpin(QWidget *parent)
    : QSpinBox(parent),
      validator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]?[0-9]")), this)),
      edit([this] { commitText(); },
           [this] {
               dropEdit();
               clearFocus();
           })
{
    // The full circle stands for the maximum, 100 until the panel sets its range.
    setRange(0, 100);
    // The number is drawn over the ring by the text field, which must not paint its own background there.
    setStyleSheet(QStringLiteral("QAbstractSpinBox{background:transparent;border:none;}"));
    connect(this, &QWidget::customContextMenuRequested, this, &CHGainSpin::RightButtonMenuClicked);
    // The base class formatted the value before this class's textFromValue existed.
    setRawValue(value(), false);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { edit.begin(); });
}

void CHGainSpin::setStep(int value)
{
    step = qMax(value, 1);
}

void CHGainSpin::setOffset(int value)
{
    offset = value;
}

void CHGainSpin::setRawValue(int value, bool notify)
{
    setValue(value);
    raw = this->value();
    lineEdit()->setModified(false);
    edit.close();
    update();
    if (notify)
        emit spinValue_Changed();
}

// A focus change or Return is not an edit: 655 shows as 5 dB, and re-reading that text would store 650; announcing an
// untouched dial would store a gain from the unit clamped into the range. A toolkit step (wheel, arrow keys) moved
// only the shown value and is the user's.
void CHGainSpin::commitText()
{
    if (edit.lapsed())
        dropEdit();
    else if (lineEdit()->isModified())
        setRawValue(valueFromText(lineEdit()->text()), true);
    else if (value() != raw)
        setRawValue(value(), true);
}

void CHGainSpin::increment()
{
    setRawValue(qMin(value() + step, maximum()), true);
}

void CHGainSpin::decrement()
{
    setRawValue(qMax(value() - step, minimum()), true);
}

QString CHGainSpin::textFromValue(int value) const
{
    return QString::number(value / step - shownOffset());
}

int CHGainSpin::valueFromText(const QString &text) const
{
    bool ok = false;
    int n = text.toInt(&ok, 10);
    if (!ok)
        n = 0;
    const qint64 code = (qint64(n) + shownOffset()) * step;
    return int(qBound<qint64>(minimum(), code, maximum()));
}

QValidator::State CHGainSpin::validate(QString &text, int &pos) const
{
    return validator->validate(text, pos);
}

void CHGainSpin::RightButtonMenuClicked(QPoint mPos)
{
    emit rightButtonClicked(mapToGlobal(mPos));
}

void CHGainSpin::wheelEvent(QWheelEvent *event)
{
    if (hasFocus())
        QSpinBox::wheelEvent(event);
    else
        event->ignore();
}

void CHGainSpin::focusInEvent(QFocusEvent *event)
{
    if (hasFocus())
        emit spinClicked();
    QSpinBox::focusInEvent(event);
}

void CHGainSpin::focusOutEvent(QFocusEvent *event)
{
    if (edit.keepThrough(this, lineEdit(), event))
        return;
    commitText();
    QSpinBox::focusOutEvent(event);
}

void CHGainSpin::dropEdit()
{
    const QSignalBlocker blocker(this);
    setRawValue(raw, false);
}

void CHGainSpin::paintEvent(QPaintEvent *)
{
    const int sweep = maximum() > 0 ? int(qint64(qBound(0, raw, maximum())) * 360 / maximum()) : 0;
    const int side = qMin(width(), height());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(discColour);
    painter.drawEllipse(QRect(0, 0, side, side));
    if (sweep > 0) {
        painter.setBrush(isEnabled() ? ringColour : disabledRingColour);
        painter.drawPie(QRect(0, 0, side, side), (270 - sweep) * 16, sweep * 16);
    }
    painter.setBrush(centreColour);
    painter.drawEllipse(QRect(ringWidth, ringWidth, side - 2 * ringWidth, side - 2 * ringWidth));
}

void CHGainSpin::stepBy(int steps)
{
    QSpinBox::stepBy(steps);
    lineEdit()->setModified(false);
    edit.begin();
}
