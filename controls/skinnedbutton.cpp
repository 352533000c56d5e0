/*
 * Creates the button and applies its mouse-only settings; the parent owns it, or the caller if the
 * parent is null.
 */
#include "skinnedbutton.h"

#include <QPushButton>

QPushButton *makeSkinnedButton(QWidget *parent, const char *name)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    button->setContextMenuPolicy(Qt::NoContextMenu);
    return button;
}
