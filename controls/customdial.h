#pragma once

// A rotary knob turned by dragging around its centre. Angles are whole degrees running clockwise from the
// bottom (90 left, 180 top, 270 right); the angle range maps linearly onto the value range.

#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

class CustomDial : public QWidget
{
    Q_OBJECT
public:
    explicit CustomDial(QWidget *parent = nullptr);

    void setAngleRange(int minimum, int maximum);
    void setRange(int minimum, int maximum);
    void setValue(int value);
    void setBackgroundImage(const QString &fileName);
    void setKnobImage(const QString &fileName);
    void setFocusTarget(QWidget *target);

    // Angle of a point at (dx, dy) from the centre; y grows downwards.
    static int pointerAngle(int dx, int dy);

signals:
    void valueChanged(int value);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int angleOf(const QPoint &pos) const;

    bool pressed = false;
    int angleMinimum = 0;
    int angleMaximum = 360;
    int value = 0;
    int angle = 0;
    int lastPointerAngle = 0;
    int valueMinimum = 0;
    int valueMaximum = 100;
    QString backgroundName;
    QString knobName;
    QPixmap backgroundImage;
    QPixmap knobImage;
    QPointer<QWidget> focusTarget;
};
