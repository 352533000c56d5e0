#pragma once

// A slider drawn entirely from skin images: a groove, a second groove image revealed from the groove's start
// up to the handle centre, and a handle. A groove taller than wide makes it vertical, maximum at the top.
// A press beside the handle moves one step toward the press; a press on the handle grabs it for dragging.
// Only the user's actions (and setValue with emit) announce the value, so forms can show stored values
// without writing them back.

#include <QPixmap>
#include <QWidget>

class PixmapSlider : public QWidget
{
    Q_OBJECT
public:
    explicit PixmapSlider(QWidget *parent = nullptr);

    void setGroovePixmaps(const QString &groove, const QString &second);
    void setHandlePixmaps(const QString &handle, const QString &pressedHandle);
    void setMargins(int left, int top, int right, int bottom);
    void setRange(int min, int max);
    void setValue(int newValue, bool emitSignal);
    void increment();
    void decrement();
    void setFocusTarget(QWidget *target, bool on);
    void setInactive(bool on);

    int value() const { return currentValue; }
    int minimum() const { return minimumValue; }
    int maximum() const { return maximumValue; }
    bool isVertical() const { return vertical; }

signals:
    void sliderClicked();
    void valueChanged(int value);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool hasRange() const;
    bool canMap() const;
    int trackLength() const;
    int bandStart() const;
    int bandEnd() const;
    int positionOf(int u) const;
    int valueAt(int position) const;
    int displayValue() const;
    int handleCentre() const;
    int along(const QPoint &point) const;
    void stepTowardPress();

    bool pressedLook = false;
    bool pressed = false;
    bool grabbed = false;
    bool inactive = false;
    int grabOffset = 0;
    bool vertical = false;
    int step = 1;
    int currentValue = 0;
    int maximumValue = 0;
    int minimumValue = 0;
    int handleHeight = 0;
    int handleWidth = 0;
    bool focusTargetOn = false;
    QWidget *focusTarget = nullptr;
    QPixmap groovePixmap;
    QPixmap secondPixmap;
    QPixmap handlePixmap;
    QPixmap pressedHandlePixmap;
    QRect grooveRect;
    QRect handleRect;
    QRect secondRect;
    QPoint pressPoint;
    int marginLeft = 0;
    int marginRight = 0;
    int marginTop = 0;
    int marginBottom = 0;
};
