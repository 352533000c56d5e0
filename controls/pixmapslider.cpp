/*
 * Maps an integer value to a handle position along the groove and back, and turns mouse input into
 * value changes. Programmatic and user changes both go through setValue, which clamps, optionally
 * announces and repaints. The paint places the handle from the current value and stores its
 * rectangle, which the next press uses to decide whether the handle is grabbed. Presses and drags
 * work on the handle's centre, limited to the band from bandStart to bandEnd. Groove, handle,
 * margins and range must all be set before a position can stand for a value.
 */
#include "pixmapslider.h"

#include "skinpixmap.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <cstdlib>

PixmapSlider::PixmapSlider(QWidget *parent) : QWidget(parent), grooveRect(rect())
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::ClickFocus);
    setMouseTracking(true);
    // Images loaded by file name then bypass the shared cache instead of being held twice.
    QPixmapCache::setCacheLimit(1);
}

// The groove image fixes the widget's size and its direction; a square groove counts as vertical.
void PixmapSlider::setGroovePixmaps(const QString &groove, const QString &second)
{
    groovePixmap = skinPixmap(groove);
    secondPixmap = skinPixmap(second);
    grooveRect.setSize(groovePixmap.size());
    setFixedSize(groovePixmap.size());
    vertical = groovePixmap.width() <= groovePixmap.height();
    update();
}

void PixmapSlider::setHandlePixmaps(const QString &handle, const QString &pressedHandle)
{
    handlePixmap = skinPixmap(handle);
    pressedHandlePixmap = skinPixmap(pressedHandle);
    handleHeight = handlePixmap.height();
    handleWidth = handlePixmap.width();
    update();
}

// No repaint is asked for here, so new margins show with the next paint.
void PixmapSlider::setMargins(int left, int top, int right, int bottom)
{
    marginLeft = left;
    marginTop = top;
    marginRight = right;
    marginBottom = bottom;
}

// Leaves the current value as it is, so a value that must fit the new range has to be set
// afterwards.
void PixmapSlider::setRange(int min, int max)
{
    minimumValue = min;
    maximumValue = max;
    update();
}

void PixmapSlider::setValue(int newValue, bool emitSignal)
{
    // The minimum is applied last, so it wins if the range is reversed.
    currentValue = qMax(qMin(newValue, maximumValue), minimumValue);
    // Announced even when clamping leaves the value unchanged, for example on a step up at the
    // maximum.
    if (emitSignal)
        emit valueChanged(currentValue);
    update();
}

void PixmapSlider::increment()
{
    if (hasRange())
        setValue(qMin(currentValue + step, maximumValue), true);
}

void PixmapSlider::decrement()
{
    if (hasRange())
        setValue(qMax(currentValue - step, minimumValue), true);
}

// While on, a press gives the focus to the target instead of the slider. The pointer is not owned,
// so the target must outlive the slider or be replaced first.
void PixmapSlider::setFocusTarget(QWidget *target, bool on)
{
    focusTarget = target;
    focusTargetOn = on;
}

// Blocks new presses only: setValue still works, and a drag already under way goes on.
void PixmapSlider::setInactive(bool on)
{
    inactive = on;
    setCursor(on ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

// Without a range there is no value to move to; without a track no position maps to a value.
bool PixmapSlider::hasRange() const
{
    return maximumValue > minimumValue;
}

bool PixmapSlider::canMap() const
{
    return hasRange() && trackLength() > 0;
}

// The distance the handle's centre can travel: a groove of 200 with no margins and a handle of 20
// leaves 180, with centres from 10 to 190.
int PixmapSlider::trackLength() const
{
    if (vertical)
        return grooveRect.height() - marginTop - marginBottom - handleHeight;
    return grooveRect.width() - marginLeft - marginRight - handleWidth;
}

int PixmapSlider::bandStart() const
{
    return vertical ? marginTop + handleHeight / 2 : marginLeft + handleWidth / 2;
}

int PixmapSlider::bandEnd() const
{
    if (vertical)
        return grooveRect.height() - marginBottom - handleHeight / 2;
    return grooveRect.width() - marginRight - handleWidth / 2;
}

int PixmapSlider::positionOf(int u) const
{
    // Gives painting a usable place for the handle before the images or the range are set, and
    // avoids a division by zero.
    if (!canMap())
        return bandStart();
    // Converted to double before subtracting, so a very wide range does not overflow int.
    const double ratio = (double(u) - minimumValue) / (double(maximumValue) - minimumValue);
    return bandStart() + static_cast<int>(trackLength() * ratio);
}

// Divides by the track length, so callers check canMap first. The result is cut to a whole number,
// so converting a value to a position and back can end one lower: with range 0 to 3 and a track of
// 100, value 1 sits 33 along, which reads back as 0.
int PixmapSlider::valueAt(int position) const
{
    const double span = double(maximumValue) - minimumValue;
    return static_cast<int>(minimumValue + double(position - bandStart()) / trackLength() * span);
}

// The maximum of a vertical slider is at the top, where positions are smallest.
int PixmapSlider::displayValue() const
{
    // With range 0 to 10, value 3 is placed as 7. The mirroring is its own inverse, so
    // mouseMoveEvent uses the same sum to get back to a value.
    return vertical ? maximumValue + minimumValue - currentValue : currentValue;
}

int PixmapSlider::handleCentre() const
{
    return positionOf(displayValue());
}

int PixmapSlider::along(const QPoint &point) const
{
    return vertical ? point.y() : point.x();
}

// One press moves exactly one step toward it, however far from the handle it lands.
void PixmapSlider::stepTowardPress()
{
    if (!pressed || !canMap())
        return;
    // Taking off the grab offset turns a press on the handle into its present centre, so such a
    // press steps nowhere.
    const int p = qBound(bandStart(), along(pressPoint) - grabOffset, bandEnd());
    if (p == handleCentre())
        return;
    int next;
    // On a vertical slider a larger mirrored value lies lower down, so a press there steps the
    // value down. Equality counts as beyond the handle because valueAt cuts off the fraction.
    if (vertical)
        next = valueAt(p) >= displayValue() ? currentValue - step : currentValue + step;
    else
        next = valueAt(p) >= currentValue ? currentValue + step : currentValue - step;
    setValue(next, true);
}

void PixmapSlider::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || inactive) {
        QWidget::mousePressEvent(event);
        return;
    }
    pressed = true;
    pressPoint = QPoint(qRound(event->localPos().x()), qRound(event->localPos().y()));
    // The rectangle comes from the last paint; before the first one it is empty and nothing can be
    // grabbed.
    if (handleRect.contains(pressPoint))
        grabbed = true;
    const int delta = along(pressPoint) - handleCentre();
    const int halfHandle = (vertical ? handleHeight : handleWidth) / 2;
    // Keeps the handle from jumping under the pointer: with the centre at 50 and a press at 54 the
    // offset is 4, so a drag to 60 puts the centre at 56.
    grabOffset = std::abs(delta) <= halfHandle ? delta : 0;

    stepTowardPress();
    pressedLook = true;
    update();

    if (focusTargetOn && focusTarget) {
        if (!focusTarget->hasFocus())
            focusTarget->setFocus(Qt::OtherFocusReason);
    } else {
        setFocus(Qt::OtherFocusReason);
    }
    emit sliderClicked();
    QWidget::mousePressEvent(event);
}

void PixmapSlider::mouseReleaseEvent(QMouseEvent *event)
{
    pressed = false;
    grabbed = false;
    QWidget::mouseReleaseEvent(event);
}

void PixmapSlider::mouseMoveEvent(QMouseEvent *event)
{
    if (grabbed && canMap()) {
        const QPoint at(qRound(event->localPos().x()), qRound(event->localPos().y()));
        const int p = qBound(bandStart(), along(at) - grabOffset, bandEnd());
        // Without this check a move that leaves the handle in place could still change the value,
        // through the rounding in valueAt.
        if (p != handleCentre()) {
            const int v = valueAt(p);
            setValue(vertical ? maximumValue + minimumValue - v : v, true);
        }
    }
    QWidget::mouseMoveEvent(event);
}

void PixmapSlider::focusOutEvent(QFocusEvent *event)
{
    // The pressed image outlasts the mouse release and goes only here.
    pressedLook = false;
    update();
    QWidget::focusOutEvent(event);
}

void PixmapSlider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    const int c = handleCentre();
    if (vertical) {
        // Ends at the handle's centre; the same area is cut from the second image, so it is
        // revealed, not stretched.
        secondRect = QRect(grooveRect.left(), grooveRect.top(), grooveRect.width(), c);
        handleRect = QRect(marginLeft, c - handleHeight / 2, handleWidth, handleHeight);
    } else {
        secondRect = QRect(grooveRect.left(), grooveRect.top(), c, grooveRect.height());
        handleRect = QRect(c - handleWidth / 2, marginTop, handleWidth, handleHeight);
    }

    painter.drawPixmap(grooveRect, groovePixmap);
    if (secondRect.isValid())
        painter.drawPixmap(secondRect, secondPixmap, secondRect.translated(-grooveRect.topLeft()));
    painter.drawPixmap(handleRect, pressedLook ? pressedHandlePixmap : handlePixmap);
}
