/*
 * Holds the state and event handling shared by image-drawn buttons and leaves the drawing itself
 * to paintLook. Enter and leave events keep the hover flag, the forms set checkedLook, and
 * stateImage picks a picture from the two. paintEvent lets QPushButton paint first, then works out
 * the text rectangle and image position that the subclass draws with. Several setters only store
 * their value, which shows at the next repaint.
 */
#include "imagebutton.h"

#include "skinpixmap.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>

ImageButton::ImageButton(QWidget *parent) : QPushButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFlat(true);
    // QPushButton still paints before the image does; the transparent background keeps it from
    // laying a face underneath.
    setStyleSheet(QStringLiteral("QPushButton{background:transparent;}"));
    // Images loaded by file name then bypass the shared cache instead of being held twice.
    QPixmapCache::setCacheLimit(1);
}

void ImageButton::setDisabledPixmaps(const QString &disabled, const QString &disabledChecked)
{
    disabledPixmap = skinPixmap(disabled);
    disabledCheckedPixmap = skinPixmap(disabledChecked);
    // Without a checked version, the plain disabled image serves both looks.
    if (disabledCheckedPixmap.isNull() && !disabledPixmap.isNull())
        disabledCheckedPixmap = disabledPixmap;
    fixSizeTo(disabledPixmap);
}

// Equal minimum and maximum sizes keep a layout from stretching the button; the image passed last
// decides.
void ImageButton::fixSizeTo(const QPixmap &pixmap)
{
    resize(pixmap.size());
    setMinimumSize(pixmap.size());
    setMaximumSize(pixmap.size());
}

void ImageButton::setTextColors(const QColor &normal, const QColor &hover, const QColor &checked,
                                const QColor &checkedHover)
{
    normalColor = normal;
    hoverColor = hover;
    checkedColor = checked;
    // An invalid colour, such as a default QColor, means the checked look hovers in the ordinary
    // hover colour.
    checkedHoverColor = checkedHover.isValid() ? checkedHover : hover;
}

void ImageButton::setDisabledTextColor(const QColor &colour)
{
    disabledColor = colour;
}

void ImageButton::setTexts(const QString &text, const QString &checked)
{
    normalText = text;
    checkedText = checked.isEmpty() ? text : checked;
    // A button already on screen shows its new label at once.
    update();
}

void ImageButton::setTextOffsetX(int x)
{
    textOffsetX = x;
}

void ImageButton::setTextOffsetY(int y)
{
    textOffsetY = y;
}

void ImageButton::setTextHeight(int height)
{
    textHeight = height;
}

void ImageButton::setFontPixelSize(int size)
{
    fontPixelSize = size;
}

void ImageButton::setQuietWhenDisabled(bool quiet)
{
    quietWhenDisabled = quiet;
}

void ImageButton::setCheckedLook(bool checked, bool emitEntered)
{
    if (checkedLook != checked) {
        checkedLook = checked;
        update();
    }
    // Sent whenever asked for, even if the look did not change; enterEvent here does not emit it.
    if (emitEntered)
        emit mouseEntered();
}

bool ImageButton::isCheckedLook() const
{
    return checkedLook;
}

// A plain button is disabled and paintEvent skips paintLook for it. Turning the look off enables
// the button whatever its state was before, so a caller that wants it disabled must do that after
// this call.
void ImageButton::setPlainLook(bool plain)
{
    plainLook = plain;
    if (plain) {
        setCursor(Qt::ArrowCursor);
        setEnabled(false);
        setStyleSheet(QStringLiteral("background:transparent;border:none;"));
    } else {
        setCursor(Qt::PointingHandCursor);
        setEnabled(true);
    }
    update();
}

bool ImageButton::isPlainLook() const
{
    return plainLook;
}

void ImageButton::mouseReleaseEvent(QMouseEvent *event)
{
    QPushButton::mouseReleaseEvent(event);
    if (event->button() == Qt::RightButton) {
        const QPoint local(qRound(event->localPos().x()), qRound(event->localPos().y()));
        emit rightButtonClicked(mapToGlobal(local));
    }
}

void ImageButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The base class treats the second press as an ordinary one, so clicked() still comes for both
    // clicks besides doubleClicked().
    QPushButton::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}

void ImageButton::enterEvent(QEvent *event)
{
    QPushButton::enterEvent(event);
    if (isEnabled()) {
        hover = true;
        update();
    }
}

void ImageButton::leaveEvent(QEvent *event)
{
    QPushButton::leaveEvent(event);
    // Cleared without asking for the enabled state, so a button disabled under the pointer does
    // not keep its hover look.
    hover = false;
    update();
    emit mouseLeaved();
}

const QPixmap &ImageButton::stateImage() const
{
    // The disabled images are not considered here: a disabled button gets its normal or checked
    // image from this call.
    if (checkedLook)
        return hover ? checkedHoverPixmap : checkedPixmap;
    return hover ? hoverPixmap : normalPixmap;
}

// textOffsetY moves only the top edge, by twice its value, so centred text shifts by the offset
// itself: at height 30 with offset 3 the rectangle runs from 6 to 30 and its centre goes from 15
// to 18.
void ImageButton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    if (plainLook)
        return;

    // The rectangle reaches one pixel beyond the last column and row; the text is centred in it.
    textRect = QRect(QPoint(textOffsetX, 2 * textOffsetY), QPoint(width(), textHeight ? textHeight : height()));

    QPainter painter(this);
    if (normalPixmap.isNull() && disabledPixmap.isNull()) {
        painter.setPen(Qt::transparent);
        painter.setBrush(palette().brush(QPalette::Window));
        painter.drawRect(textRect);
        return;
    }

    // Truncating division: with an odd difference the extra pixel goes to the right and bottom.
    const QPixmap &reference = normalPixmap.isNull() ? disabledPixmap : normalPixmap;
    // At width 31 a 24 pixel image gets x 3, leaving 4 on the right. The one reference image sets
    // the position for all states.
    pixmapX = (width() - reference.width()) / 2;
    pixmapY = (height() - reference.height()) / 2;
    paintLook(painter);
}
