#include "mypushbutton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>

myPushButton::myPushButton(QWidget *parent) : QPushButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFlat(true);
    setStyleSheet(QStringLiteral("QPushButton{background:transparent;}"));
    // Images loaded by file name then bypass the shared cache instead of being held twice.
    QPixmapCache::setCacheLimit(1);
}

void myPushButton::setPixmaps(const QString &normal, const QString &hover, const QString &checked,
                              const QString &checkedHover, const QString &disabled, const QString &disabledChecked)
{
    normalPixmap = QPixmap(normal);
    hoverPixmap = QPixmap(hover);
    checkedPixmap = QPixmap(checked);
    checkedHoverPixmap = checkedHover.isEmpty() ? checkedPixmap : QPixmap(checkedHover);
    disabledPixmap = QPixmap(disabled);
    disabledCheckedPixmap = QPixmap(disabledChecked);
    if (disabledCheckedPixmap.isNull() && !disabledPixmap.isNull())
        disabledCheckedPixmap = disabledPixmap;
    fixSizeTo(normalPixmap);
}

void myPushButton::setDisabledPixmaps(const QString &disabled, const QString &disabledChecked)
{
    disabledPixmap = QPixmap(disabled);
    disabledCheckedPixmap = QPixmap(disabledChecked);
    if (disabledCheckedPixmap.isNull() && !disabledPixmap.isNull())
        disabledCheckedPixmap = disabledPixmap;
    fixSizeTo(disabledPixmap);
}

void myPushButton::fixSizeTo(const QPixmap &pixmap)
{
    resize(pixmap.size());
    setMinimumSize(pixmap.size());
    setMaximumSize(pixmap.size());
}

void myPushButton::setTextColors(const QColor &normal, const QColor &hover, const QColor &checked,
                                 const QColor &checkedHover)
{
    normalColor = normal;
    hoverColor = hover;
    checkedColor = checked;
    checkedHoverColor = checkedHover.isValid() ? checkedHover : hover;
}

void myPushButton::setDisabledTextColor(const QColor &colour)
{
    disabledColor = colour;
}

void myPushButton::setTexts(const QString &text, const QString &checked)
{
    normalText = text;
    checkedText = checked.isEmpty() ? text : checked;
}

void myPushButton::setTextOffsetX(int x)
{
    textOffsetX = x;
}

void myPushButton::setTextOffsetY(int y)
{
    textOffsetY = y;
}

void myPushButton::setTextHeight(int height)
{
    textHeight = height;
}

void myPushButton::setFontPixelSize(int size)
{
    fontPixelSize = size;
}

void myPushButton::setAlignLeft()
{
    alignLeft = true;
}

void myPushButton::setQuietWhenDisabled(bool quiet)
{
    quietWhenDisabled = quiet;
}

void myPushButton::setCheckedLook(bool checked, bool emitEntered)
{
    if (checkedLook != checked) {
        checkedLook = checked;
        update();
    }
    if (emitEntered)
        emit mouseEntered();
}

bool myPushButton::isCheckedLook() const
{
    return checkedLook;
}

void myPushButton::setPlainLook(bool plain)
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

bool myPushButton::isPlainLook() const
{
    return plainLook;
}

void myPushButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && focusTarget)
        focusTarget->setFocus(Qt::OtherFocusReason);
    QPushButton::mousePressEvent(event);
}

void myPushButton::mouseReleaseEvent(QMouseEvent *event)
{
    QPushButton::mouseReleaseEvent(event);
    if (event->button() == Qt::RightButton) {
        const QPoint local(qRound(event->localPos().x()), qRound(event->localPos().y()));
        emit rightButtonClicked(mapToGlobal(local));
    }
}

void myPushButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    QPushButton::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}

void myPushButton::enterEvent(QEvent *event)
{
    QPushButton::enterEvent(event);
    if (isEnabled()) {
        hover = true;
        update();
        emit mouseEntered();
    } else if (!quietWhenDisabled) {
        emit mouseEntered();
    }
}

void myPushButton::leaveEvent(QEvent *event)
{
    QPushButton::leaveEvent(event);
    hover = false;
    update();
    emit mouseLeaved();
}

void myPushButton::paintEvent(QPaintEvent *event)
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

    const QPixmap &reference = normalPixmap.isNull() ? disabledPixmap : normalPixmap;
    pixmapX = (width() - reference.width()) / 2;
    pixmapY = (height() - reference.height()) / 2;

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

    const QPixmap *pixmap;
    QColor colour;
    const QString *shown;
    if (checkedLook) {
        pixmap = hover ? &checkedHoverPixmap : &checkedPixmap;
        colour = hover ? checkedHoverColor : checkedColor;
        shown = &checkedText;
    } else {
        pixmap = hover ? &hoverPixmap : &normalPixmap;
        colour = hover ? hoverColor : (isEnabled() ? normalColor : disabledColor);
        shown = &normalText;
    }
    painter.drawPixmap(pixmapX, pixmapY, *pixmap);
    if (shown->isEmpty())
        return;
    painter.setPen(colour);
    painter.drawText(textRect, alignLeft ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignCenter), *shown);
}
