#include "mypushbutton.h"

#include "skinpixmap.h"

#include <QMouseEvent>
#include <QPainter>

myPushButton::myPushButton(QWidget *parent) : ImageButton(parent) {}

void myPushButton::setPixmaps(const QString &normal, const QString &hover, const QString &checked,
                              const QString &checkedHover, const QString &disabled, const QString &disabledChecked)
{
    normalPixmap = skinPixmap(normal);
    hoverPixmap = skinPixmap(hover);
    checkedPixmap = skinPixmap(checked);
    checkedHoverPixmap = checkedHover.isEmpty() ? checkedPixmap : skinPixmap(checkedHover);
    disabledPixmap = skinPixmap(disabled);
    disabledCheckedPixmap = skinPixmap(disabledChecked);
    if (disabledCheckedPixmap.isNull() && !disabledPixmap.isNull())
        disabledCheckedPixmap = disabledPixmap;
    fixSizeTo(normalPixmap);
}

void myPushButton::setAlignLeft()
{
    alignLeft = true;
}

void myPushButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && focusTarget)
        focusTarget->setFocus(Qt::OtherFocusReason);
    QPushButton::mousePressEvent(event);
}

void myPushButton::enterEvent(QEvent *event)
{
    ImageButton::enterEvent(event);
    if (isEnabled() || !quietWhenDisabled)
        emit mouseEntered();
}

void myPushButton::paintLook(QPainter &painter)
{
    if (!disabledPixmap.isNull() && !isEnabled()) {
        painter.drawPixmap(pixmapX, pixmapY, checkedLook ? disabledCheckedPixmap : disabledPixmap);
        return;
    }

    QFont font;
    font.setPixelSize(fontPixelSize);
    painter.setFont(font);
    if (normalText.isEmpty()) {
        normalText = QAbstractButton::text();
        checkedText = normalText;
    }

    painter.drawPixmap(pixmapX, pixmapY, stateImage());
    const QString &shown = checkedLook ? checkedText : normalText;
    if (shown.isEmpty())
        return;
    QColor colour;
    if (checkedLook)
        colour = hover ? checkedHoverColor : checkedColor;
    else
        colour = hover ? hoverColor : (isEnabled() ? normalColor : disabledColor);
    painter.setPen(colour);
    painter.drawText(textRect, alignLeft ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignCenter), shown);
}
