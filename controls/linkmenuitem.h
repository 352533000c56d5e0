#pragma once

// The entry widget of the delay-group menu; it has no behaviour of its own.

#include <QWidget>

class LinkMenuItem : public QWidget
{
    Q_OBJECT
public:
    explicit LinkMenuItem(QWidget *parent = nullptr);
};
