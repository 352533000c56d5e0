/*
 * Font changes go through labelFont, so size and weight set in separate calls add up; unhighlight
 * returns to normalColor, not to the colour last given to setColor.
 */
#include "numlabel.h"

#include <QMouseEvent>

NumLabel::NumLabel(QWidget *parent) : QLabel(parent) {}

void NumLabel::setColor(const QString &colour)
{
    currentColor = colour;
    setStyleSheet(QStringLiteral("color:") + colour);
}

void NumLabel::setClickable(bool on)
{
    clickable = on;
    setCursor(on ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void NumLabel::highlight()
{
    setColor(highlightColor);
}

void NumLabel::unhighlight()
{
    setColor(normalColor);
}

void NumLabel::setFontPointSize(int size)
{
    labelFont.setPointSize(size);
    setFont(labelFont);
}

void NumLabel::setBold(bool bold)
{
    labelFont.setWeight(bold ? QFont::Bold : QFont::Normal);
    setFont(labelFont);
}

void NumLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && clickable)
        emit clicked();
}

void NumLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The clickable flag plays no part here: an unclickable label still reports double clicks.
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}
