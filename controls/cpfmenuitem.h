#pragma once

// A row of a menu list: the name, highlighted under the pointer, and a delete button. It reports a click
// on the row and on the delete button with the name; it never deletes itself.

#include <QString>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QPushButton;

class CPFMenuItem : public QWidget
{
    Q_OBJECT
public:
    CPFMenuItem(QWidget *parent, const QString &name);

signals:
    void clicked(QString name);
    void delItem(QString name);

public slots:
    void On_Del_Item_Func();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QString name;
    QLabel *titleLabel;
    QPushButton *deleteButton;
    QHBoxLayout *rowLayout;
    bool hover = false;
};
