#pragma once

// A title row ("left" / "right") inside a place submenu of the speaker-type menu.

#include <QWidget>

class MyMenuItem : public QWidget
{
    Q_OBJECT
public:
    explicit MyMenuItem(const QString &word, QWidget *parent = nullptr);
};
