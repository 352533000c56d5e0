#pragma once

// The read-only text field of ComBoxBtn. It reports every mouse release, of any button, as a click so the
// combo can open its list from anywhere on its text; double clicks select nothing.

#include <QLineEdit>

class PopupLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit PopupLineEdit(QWidget *parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};
