/*
 * Builds a row holding one label without margins or spacing; the label's object name lets a style
 * sheet select it.
 */
#include "mymenuitem.h"

#include <QHBoxLayout>
#include <QLabel>

MyMenuItem::MyMenuItem(const QString &word, QWidget *parent) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *label = new QLabel(word, this);
    label->setObjectName(QStringLiteral("MyQMenuTitle"));
    layout->addWidget(label);
    setMinimumHeight(28);
}
