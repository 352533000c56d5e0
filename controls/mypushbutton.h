#pragma once

// A push button drawn from skin images instead of the style's button face. The look follows three
// things: pointer over the enabled button, the button's own checked look (set by the forms, independent
// of QAbstractButton's checked state) and whether the widget is enabled. The button fixes its size to its
// normal image, so the images decide the layout.

#include <QColor>
#include <QPixmap>
#include <QPushButton>

class myPushButton : public QPushButton
{
    Q_OBJECT
public:
    explicit myPushButton(QWidget *parent = nullptr);

    void setPixmaps(const QString &normal, const QString &hover, const QString &checked, const QString &checkedHover,
                    const QString &disabled, const QString &disabledChecked);
    void setDisabledPixmaps(const QString &disabled, const QString &disabledChecked);
    void setTextColors(const QColor &normal, const QColor &hover, const QColor &checked, const QColor &checkedHover);
    void setDisabledTextColor(const QColor &colour);
    void setTexts(const QString &text, const QString &checkedText);
    void setTextOffsetX(int x);
    void setTextOffsetY(int y);
    void setTextHeight(int height);
    void setFontPixelSize(int size);
    void setAlignLeft();
    void setQuietWhenDisabled(bool quiet);
    void setCheckedLook(bool checked, bool emitEntered);
    bool isCheckedLook() const;
    void setPlainLook(bool plain);
    bool isPlainLook() const;

    // Receives keyboard focus when the button is pressed with the left button; not owned.
    QWidget *focusTarget = nullptr;

signals:
    void mouseEntered();
    void mouseLeaved();
    void rightButtonClicked(QPoint globalPos);
    void doubleClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void fixSizeTo(const QPixmap &pixmap);

    bool hover = false;
    bool checkedLook = false;
    QString normalText;
    QString checkedText;
    QPixmap normalPixmap;
    QPixmap hoverPixmap;
    QPixmap checkedPixmap;
    QPixmap checkedHoverPixmap;
    QPixmap disabledPixmap;
    QPixmap disabledCheckedPixmap;
    QColor normalColor{"#000"};
    QColor hoverColor{"#F00"};
    QColor checkedColor{"#FFF"};
    QColor checkedHoverColor;
    QColor disabledColor{"#434d57"};
    QRect textRect{0, 0, -1, -1};
    int pixmapX = 0;
    int pixmapY = 0;
    bool plainLook = false;
    bool alignLeft = false;
    int textOffsetY = 0;
    int textOffsetX = 0;
    int textHeight = 0;
    int fontPixelSize = 12;
    bool quietWhenDisabled = false;
};
