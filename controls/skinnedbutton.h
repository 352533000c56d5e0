#pragma once

// A push button that the skin's style sheet paints by its object name, worked with the mouse only: a pointing
// hand over it, no keyboard focus (Return and Escape stay with the window), no context menu.

class QPushButton;
class QWidget;

QPushButton *makeSkinnedButton(QWidget *parent, const char *name);
