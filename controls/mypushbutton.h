#pragma once

// A push button drawn from skin images instead of the style's button face. The look follows three
// things: pointer over the enabled button, the button's own checked look (set by the forms, independent
// of QAbstractButton's checked state) and whether the widget is enabled. The button fixes its size to its
// normal image, so the images decide the layout.

#include "imagebutton.h"

class myPushButton : public ImageButton
{
    Q_OBJECT
public:
    explicit myPushButton(QWidget *parent = nullptr);

    void setPixmaps(const QString &normal, const QString &hover, const QString &checked, const QString &checkedHover,
                    const QString &disabled, const QString &disabledChecked);
    void setAlignLeft();
    // Texts of unknown length (names the user gives) are cut with an ellipsis instead of reaching the borders.
    void setElideLongText();
    // The text as painted: the shown text, cut when eliding is on and it would reach the button's borders.
    QString paintedText() const;

    // Receives keyboard focus when the button is pressed with the left button; not owned.
    QWidget *focusTarget = nullptr;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void paintLook(QPainter &painter) override;

private:
    QFont paintFont() const;

    bool alignLeft = false;
    bool elideLongText = false;
};
