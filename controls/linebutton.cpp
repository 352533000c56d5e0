/*
 * Paints a text and a dot in the one colour that stateColor picks from the hover flag and the
 * checked look. Enter, leave and setCheckedLook change that state and ask for a repaint; the other
 * setters only store, so their values show at the next paint.
 */
#include "linebutton.h"

#include <QPainter>

LineButton::LineButton(QWidget *parent) : QPushButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFlat(true);
    setStyleSheet(QStringLiteral("QPushButton{background:transparent;}"));
}

void LineButton::setTextColors(const QColor &normal, const QColor &hover, const QColor &checked)
{
    normalColor = normal;
    hoverColor = hover;
    checkedColor = checked;
    // Both checked colours are the same, so hovering over a checked entry changes nothing.
    checkedHoverColor = checked;
}

void LineButton::setTexts(const QString &text)
{
    normalText = text;
    checkedText = text;
}

// Counted from the button's left edge, where the 8 pixel dot sits, so a smaller offset puts text
// over the dot.
void LineButton::setTextOffsetX(int x)
{
    textOffsetX = x;
}

// The offset counts double: paintEvent moves the whole text rectangle by twice y, so 3 lowers the
// text by 6 pixels.
void LineButton::setTextOffsetY(int y)
{
    textOffsetY = y;
}

void LineButton::setTextHeight(int height)
{
    textHeight = height;
}

void LineButton::setFontPointSize(int size)
{
    fontPointSize = size;
}

void LineButton::setCheckedLook(bool checked)
{
    if (checkedLook == checked)
        return;
    checkedLook = checked;
    update();
}

bool LineButton::isCheckedLook() const
{
    return checkedLook;
}

void LineButton::enterEvent(QEvent *event)
{
    QPushButton::enterEvent(event);
    if (isEnabled()) {
        hover = true;
        update();
    }
}

void LineButton::leaveEvent(QEvent *event)
{
    QPushButton::leaveEvent(event);
    hover = false;
    update();
}

// The enabled state never changes the colour; a disabled button only cannot gain the hover look.
QColor LineButton::stateColor() const
{
    if (checkedLook)
        return hover ? checkedHoverColor : checkedColor;
    return hover ? hoverColor : normalColor;
}

void LineButton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);

    // Centred vertically: at height 20 the dot covers rows 6 to 13.
    const QRect dotRect(0, height() / 2 - 4, 8, 8);
    // As tall as the button, reaching one pixel beyond its last column.
    textRect = QRect(QPoint(textOffsetX, 2 * textOffsetY), QPoint(width(), 2 * textOffsetY + height() - 1));

    QPainter painter(this);
    // Starts from the application's default font, not the font set on the widget.
    QFont font;
    font.setPointSize(fontPointSize);
    painter.setFont(font);
    // The button's own text is taken over once; after that a setText call no longer changes what
    // is drawn here, and setTexts must be used.
    if (normalText.isEmpty()) {
        normalText = QAbstractButton::text();
        checkedText = normalText;
    }

    const QColor colour = stateColor();
    painter.setPen(colour);
    painter.setBrush(colour);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, normalText);
    // The black pen outlines the dot, while the brush still fills it with the state colour.
    painter.setPen(QPen(QColor("#000"), 1));
    painter.drawEllipse(dotRect);
}
