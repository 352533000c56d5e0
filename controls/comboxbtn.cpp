/*
 * Makes an editable combo behave as a plain selector by giving it a read-only, centred text field
 * whose click opens the list. With images set, the widget takes the size of the normal one, and
 * the hover flag, kept by the enter and leave events, picks which image is painted.
 */
#include "comboxbtn.h"

#include "comboboxdelegate.h"
#include "popuplineedit.h"
#include "skinpixmap.h"

#include <QPainter>

ComBoxBtn::ComBoxBtn(QWidget *parent) : QComboBox(parent), textField(new PopupLineEdit(this))
{
    setCursor(Qt::PointingHandCursor);
    textField->setReadOnly(true);
    textField->setAlignment(Qt::AlignCenter);
    // The field makes the combo editable; Return in it must never add the shown text as an item.
    setLineEdit(textField);
    setInsertPolicy(QComboBox::NoInsert);
    connect(textField, &PopupLineEdit::clicked, this, &ComBoxBtn::popupTop);
    setItemDelegate(new ComboBoxDelegate(this));
    setMaxVisibleItems(20);
}

// With fewer than two items there is nothing to choose.
void ComBoxBtn::popupTop()
{
    if (count() >= 2)
        showPopup();
}

void ComBoxBtn::setRadius(int n)
{
    textField->setStyleSheet(
        QStringLiteral("border-radius:%1px;background:transparent;text-align:center;padding:0;padding-right:-3px;")
            .arg(n));
}

void ComBoxBtn::setPixmaps(const QString &normal, const QString &hover)
{
    normalPixmap = skinPixmap(normal);
    hoverPixmap = skinPixmap(hover);
    setFixedSize(normalPixmap.size());
    setStyleSheet(QStringLiteral("QComboBox{background:transparent;padding:0;text-align:center;}"));
}

void ComBoxBtn::setLineEditObjectName(const QString &name)
{
    textField->setObjectName(name);
}

void ComBoxBtn::enterEvent(QEvent *event)
{
    QComboBox::enterEvent(event);
    // A disabled combo never takes on the hover look, while leaving clears the flag in either
    // state.
    if (!isEnabled())
        return;
    hover = true;
    update();
}

void ComBoxBtn::leaveEvent(QEvent *event)
{
    QComboBox::leaveEvent(event);
    hover = false;
    update();
}

void ComBoxBtn::paintEvent(QPaintEvent *event)
{
    // The image goes over the base class's drawing; the text field is a child, painted later, so
    // the text stays on top.
    QComboBox::paintEvent(event);
    if (normalPixmap.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, hover ? hoverPixmap : normalPixmap);
}
