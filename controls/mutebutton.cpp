#include "mutebutton.h"

#include "skinpixmap.h"

#include <QMouseEvent>
#include <QPainter>

namespace
{
const int singleClickDelayMs = 200;
}

MuteButton::MuteButton(QWidget *parent) : ImageButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    fontPixelSize = 9;
    connect(&clickTimer, &QTimer::timeout, this, &MuteButton::slotTimerTimeOut);
}

void MuteButton::setScaledSize(int width, int height)
{
    scaled = true;
    scaledWidth = width;
    scaledHeight = height;
}

QPixmap MuteButton::loadImage(const QString &name) const
{
    const QPixmap pixmap = skinPixmap(name);
    if (!scaled || pixmap.isNull())
        return pixmap;
    return pixmap.scaled(scaledWidth, scaledHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void MuteButton::setPixmaps(const QString &normal, const QString &hover, const QString &highlighted,
                            const QString &checked, const QString &checkedHover, const QString &checkedHighlighted)
{
    normalPixmap = loadImage(normal);
    hoverPixmap = loadImage(hover);
    highlightedPixmap = loadImage(highlighted);
    checkedPixmap = loadImage(checked);
    checkedHoverPixmap = loadImage(checkedHover);
    checkedHighlightedPixmap = loadImage(checkedHighlighted);
    fixSizeTo(normalPixmap);
}

void MuteButton::setHighlighted(bool on)
{
    highlighted = on;
    update();
}

// The click was made on the unit as it was at the press: one that went, was replaced or turned out locked in the
// meantime is not clicked on (the lock's veil may have come up over the button).
void MuteButton::slotTimerTimeOut()
{
    clickTimer.stop();
    if (pressedFor.holds())
        emit mouseClicked();
}

// Presses never reach the base button: clicks are reported by the timer, not by clicked().
void MuteButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    pressedFor = UnitTicket();
    clickTimer.start(singleClickDelayMs);
}

// The base handler passes the second press on to mousePressEvent, which restarts the timer; stop it
// again so a double click never also counts as a click.
void MuteButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    QPushButton::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) {
        clickTimer.stop();
        emit doubleClicked();
    }
}

// The enabled state plays no part: only highlighted, hover and the checked look choose the image.
void MuteButton::paintLook(QPainter &painter)
{
    if (highlighted)
        painter.drawPixmap(pixmapX, pixmapY, checkedLook ? checkedHighlightedPixmap : highlightedPixmap);
    else
        painter.drawPixmap(pixmapX, pixmapY, stateImage());
}
