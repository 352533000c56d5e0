#pragma once

// The pulsing ring the EQ graph lays over its selected marker: a solid dot with the marker's label,
// surrounded by a translucent disc that grows outwards and fades near the edge, one step per 60 ms. It also
// carries the cursor the graph chooses, so the cursor stays right while the pointer is over the ring.

#include <QColor>
#include <QString>
#include <QWidget>

class QTimer;

class Circlewidget : public QWidget
{
    Q_OBJECT
public:
    explicit Circlewidget(QWidget *parent = nullptr);

    void setAnimating(bool on);
    bool isAnimating() const;
    // 1: horizontal resize, 2: four-way move, 3: vertical resize; other modes keep the cursor.
    void setCursorMode(int mode);
    void setText(const QString &text);
    QString text() const { return label; }
    void setColor(const QColor &colour);
    QColor color() const { return ringColour; }
    void setTextColor(const QColor &colour);
    int radius() const { return discRadius; }
    int fade() const { return discFade; }

signals:
    void clicked();

public slots:
    void nextAnimationFrame();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int discRadius = 5;
    int discFade = 7; // opacity in tenths
    QString label;
    QColor ringColour{"#22e5d2"};
    QColor textColour{"#031a17"};
    QTimer *timer;
};
