/*
 * Passes the parent to QWidget, whose ownership deletes the item.
 */
#include "linkmenuitem.h"

LinkMenuItem::LinkMenuItem(QWidget *parent) : QWidget(parent) {}
