#pragma once

// A picture-only speaker button: one of six images chosen by the highlighted look (the button belongs to
// the current output or its delay group), the pointer and the checked look (the output is muted). A
// single click is reported 200 ms after the press unless a double click comes first, so the two can mean
// different things; it is dropped when the unit changed in between (see unitbinding.h). It never takes the keyboard
// focus, and the toolkit's clicked() never fires.

#include "imagebutton.h"
#include "unitbinding.h"

#include <QTimer>

class MuteButton : public ImageButton
{
    Q_OBJECT
public:
    explicit MuteButton(QWidget *parent = nullptr);

    void setScaledSize(int width, int height);
    void setPixmaps(const QString &normal, const QString &hover, const QString &highlighted, const QString &checked,
                    const QString &checkedHover, const QString &checkedHighlighted);
    void setHighlighted(bool on);
    bool isHighlighted() const { return highlighted; }

    // The output the button stands for, -1 when unbound; written and read by the owning form only.
    int route = -1;

signals:
    void mouseClicked();

public slots:
    void slotTimerTimeOut();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void paintLook(QPainter &painter) override;

private:
    QPixmap loadImage(const QString &name) const;

    QPixmap highlightedPixmap;
    QPixmap checkedHighlightedPixmap;
    bool highlighted = false;
    bool scaled = false;
    int scaledWidth = -1;
    int scaledHeight = -1;
    QTimer clickTimer{this}; // a child, so tests see it
    UnitTicket pressedFor;
};
