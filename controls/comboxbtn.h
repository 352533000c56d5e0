#pragma once

// The drop-down selector: a combo showing its current item as centred, read-only text that opens the list
// when clicked, provided there is a real choice. It can be drawn from a normal and a hover image.
// Selection changes reach the forms through QComboBox's own signals.

#include <QComboBox>
#include <QPixmap>

class PopupLineEdit;

class ComBoxBtn : public QComboBox
{
    Q_OBJECT
public:
    explicit ComBoxBtn(QWidget *parent = nullptr);

    void setRadius(int n);
    void setPixmaps(const QString &normal, const QString &hover);
    void setLineEditObjectName(const QString &name);

public slots:
    void popupTop();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool hover = false;
    QPixmap normalPixmap;
    QPixmap hoverPixmap;
    PopupLineEdit *textField; // the combo's line edit, a child
};
