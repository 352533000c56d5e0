/*
 * Shows a name with a delete button and passes the name along in both of its signals, so a
 * receiver knows which row was meant. Entering and leaving only switch a flag and repaint; the
 * highlight is drawn behind the child widgets.
 */
#include "cpfmenuitem.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

CPFMenuItem::CPFMenuItem(QWidget *parent, const QString &itemName)
    : QWidget(parent), name(itemName), titleLabel(new QLabel(itemName, this)), deleteButton(new QPushButton(this)),
      rowLayout(new QHBoxLayout(this))
{
    titleLabel->setObjectName(QStringLiteral("CFP_MenuTitle"));
    titleLabel->setWordWrap(true);
    deleteButton->setObjectName(QStringLiteral("CFP_MenuDelBtn"));
    deleteButton->setFixedSize(20, 20);
    deleteButton->setCursor(Qt::PointingHandCursor);
    // The button is outside the layout and lies over the label's left end; 5 pixels down centres
    // its 20 in the minimum height of 30.
    deleteButton->move(0, 5);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(0);
    rowLayout->addWidget(titleLabel);
    setMinimumHeight(30);
    connect(deleteButton, &QPushButton::clicked, this, &CPFMenuItem::On_Del_Item_Func);
}

void CPFMenuItem::On_Del_Item_Func()
{
    emit delItem(name);
}

void CPFMenuItem::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked(name);
}

void CPFMenuItem::paintEvent(QPaintEvent *)
{
    if (!hover)
        return;
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.fillRect(rect(), QColor("#4fa5ff"));
}

void CPFMenuItem::enterEvent(QEvent *)
{
    hover = true;
    update();
}

void CPFMenuItem::leaveEvent(QEvent *)
{
    hover = false;
    update();
}
