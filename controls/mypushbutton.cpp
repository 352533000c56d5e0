/*
 * Loads the skin images and paints one of them with the caption on top. The elide and alignment
 * setters only store flags, which the next repaint reads. paintedText and paintLook share
 * paintFont, so text is measured in the font it is drawn with.
 */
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
    // Only an empty name falls back to the checked image; a name that fails to load does not.
    checkedHoverPixmap = checkedHover.isEmpty() ? checkedPixmap : skinPixmap(checkedHover);
    disabledPixmap = skinPixmap(disabled);
    disabledCheckedPixmap = skinPixmap(disabledChecked);
    // paintLook tests disabledPixmap alone, so without this a disabled checked button would draw a
    // null pixmap.
    if (disabledCheckedPixmap.isNull() && !disabledPixmap.isNull())
        disabledCheckedPixmap = disabledPixmap;
    fixSizeTo(normalPixmap);
}

void myPushButton::setElideLongText()
{
    elideLongText = true;
}

void myPushButton::setAlignLeft()
{
    alignLeft = true;
}

void myPushButton::mousePressEvent(QMouseEvent *event)
{
    // Focus moves first, so the field being left handles its focus-out before the button emits
    // pressed().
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

QFont myPushButton::paintFont() const
{
    QFont font;
    font.setPixelSize(fontPixelSize);
    return font;
}

// A few pixels stay free on either side, so a long name never runs into the image's border.
QString myPushButton::paintedText() const
{
    constexpr int sideRoom = 4;
    const QString &shown = checkedLook ? checkedText : normalText;
    if (!elideLongText)
        return shown;
    // With width 100 and textOffsetX 10, the text gets 100 - 10 - 8 = 82 pixels.
    const int room = width() - textOffsetX - 2 * sideRoom;
    return QFontMetrics(paintFont()).elidedText(shown, Qt::ElideRight, room);
}

void myPushButton::paintLook(QPainter &painter)
{
    // A disabled image replaces the whole look, caption included.
    if (!disabledPixmap.isNull() && !isEnabled()) {
        painter.drawPixmap(pixmapX, pixmapY, checkedLook ? disabledCheckedPixmap : disabledPixmap);
        return;
    }

    painter.setFont(paintFont());
    // Fills both looks, so a checkedText set without a normalText is overwritten here.
    if (normalText.isEmpty()) {
        normalText = QAbstractButton::text();
        checkedText = normalText;
    }

    painter.drawPixmap(pixmapX, pixmapY, stateImage());
    const QString shown = paintedText();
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
