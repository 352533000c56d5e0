/*
 * Turns a drag around the widget's centre into an integer value and draws the dial at the matching
 * angle. A press records the pointer's angle, and each move adds the change since the last one, so
 * the dial never jumps to the pointer. setValue works the other way, from value to angle, and
 * announces nothing. Set both ranges before the value, because changing them does not recompute
 * the angle.
 */
#include "customdial.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace
{
// Larger pointer steps are taken as a jump across the bottom, where the angle wraps between 0 and 360.
constexpr int maxStepDegrees = 20;
} // namespace

CustomDial::CustomDial(QWidget *parent) : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
}

void CustomDial::setAngleRange(int minimum, int maximum)
{
    // Each limit is checked on its own: (-10, 300) keeps the old minimum but takes 300 as the
    // maximum.
    if (minimum <= maximum && minimum >= 0)
        angleMinimum = minimum;
    if (maximum >= minimum && maximum <= 360)
        angleMaximum = maximum;
}

void CustomDial::setRange(int minimum, int maximum)
{
    valueMinimum = minimum;
    valueMaximum = maximum;
}

void CustomDial::setValue(int v)
{
    value = v;
    // With angles 30 to 330 and a maximum of 60, value 15 gives 30 + 15 * 300 / 60 = 105. The zero
    // check prevents a division by zero.
    angle = valueMaximum == 0 ? angleMinimum : angleMinimum + v * (angleMaximum - angleMinimum) / valueMaximum;
    update();
}

void CustomDial::setBackgroundImage(const QString &fileName)
{
    backgroundName = fileName;
    backgroundImage = QPixmap(fileName);
    setFixedSize(backgroundImage.size());
}

void CustomDial::setKnobImage(const QString &fileName)
{
    knobName = fileName;
    knobImage = QPixmap(fileName);
    // A background image decides the size, whichever image is set first.
    if (backgroundName.isEmpty())
        setFixedSize(knobImage.size());
}

void CustomDial::setFocusTarget(QWidget *target)
{
    focusTarget = target;
}

int CustomDial::pointerAngle(int dx, int dy)
{
    // Angles run clockwise from the bottom: left is 90, top 180, right 270, and straight down 360.
    // A zero dx is handled first because the slope below divides by it.
    if (dx == 0)
        return dy <= 0 ? 180 : 360;
    const double theta = std::atan(double(dy) / dx) * 180 / 3.1415926;
    double g;
    if (dx > 0)
        g = theta + 180;
    else if (dy > 0)
        g = theta + 360;
    else
        g = theta;
    const int whole = int(g);
    return whole >= 271 ? whole - 270 : whole + 90;
}

int CustomDial::angleOf(const QPoint &pos) const
{
    return pointerAngle(pos.x() - width() / 2, pos.y() - height() / 2);
}

void CustomDial::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    pressed = true;
    lastPointerAngle = angleOf(event->pos());
    if (focusTarget)
        focusTarget->setFocus(Qt::OtherFocusReason);
    else
        setFocus(Qt::OtherFocusReason);
}

// Without a left-button press under way a move turns nothing.
void CustomDial::mouseMoveEvent(QMouseEvent *event)
{
    if (!pressed)
        return;
    const int a = angleOf(event->pos());
    const int delta = a - lastPointerAngle;
    // Stored even when the step is dropped: going from 355 to 5 gives -350 and turns nothing, but
    // a following move to 8 counts as 3.
    lastPointerAngle = a;
    if (delta < -maxStepDegrees || delta > maxStepDegrees)
        return;
    angle = qBound(angleMinimum, angle + delta, angleMaximum);
    const int width = angleMaximum - angleMinimum;
    if (width != 0) {
        const int v = qBound(valueMinimum, (angle - angleMinimum) * valueMaximum / width, valueMaximum);
        if (v != value) {
            value = v;
            emit valueChanged(v);
        }
    }
    update();
}

void CustomDial::mouseReleaseEvent(QMouseEvent *)
{
    pressed = false;
}

void CustomDial::paintEvent(QPaintEvent *)
{
    const int w = width();
    const int h = height();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!backgroundName.isEmpty())
        painter.drawPixmap(rect(), backgroundImage);
    painter.translate(w / 2.0, h / 2.0);
    // setValue does not clamp, so the angle is limited here; the two translations make the
    // rotation turn about the centre.
    painter.rotate(qBound(angleMinimum, angle, angleMaximum));
    painter.translate(-w / 2.0, -h / 2.0);
    if (!knobName.isEmpty()) {
        painter.drawPixmap(rect(), knobImage);
        return;
    }
    // Starts at the centre and points down at angle 0.
    QPen pen(QColor("#44888b"), 0.5, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    painter.setPen(pen);
    painter.setBrush(QColor("#fff"));
    painter.drawRoundedRect(QRectF(w / 2.0 - 2, h / 2.0 - 2, 4, 16), 120, 90, Qt::RelativeSize);
}
