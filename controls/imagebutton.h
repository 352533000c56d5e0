#pragma once

// The common ground of the buttons drawn from skin images instead of the style's button face: flat and
// transparent, a pointing hand, a hover flag that only an enabled button sets, a checked look of its own
// (set by the forms, independent of QAbstractButton's checked state), the images with the size fixing
// and centring, and the right-button and double-click signals. Subclasses choose and draw the look.

#include <QColor>
#include <QPixmap>
#include <QPushButton>

class ImageButton : public QPushButton
{
    Q_OBJECT
public:
    explicit ImageButton(QWidget *parent = nullptr);

    void setDisabledPixmaps(const QString &disabled, const QString &disabledChecked);
    void setTextColors(const QColor &normal, const QColor &hover, const QColor &checked, const QColor &checkedHover);
    void setDisabledTextColor(const QColor &colour);
    void setTexts(const QString &text, const QString &checkedText);
    QString shownText() const { return checkedLook ? checkedText : normalText; }
    void setTextOffsetX(int x);
    void setTextOffsetY(int y);
    void setTextHeight(int height);
    void setFontPixelSize(int size);
    void setQuietWhenDisabled(bool quiet);
    void setCheckedLook(bool checked, bool emitEntered);
    bool isCheckedLook() const;
    void setPlainLook(bool plain);
    bool isPlainLook() const;

signals:
    void mouseEntered();
    void mouseLeaved();
    void rightButtonClicked(QPoint globalPos);
    void doubleClicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    // Draws the look once the image position is known; not called in the plain look or without images.
    virtual void paintLook(QPainter &painter) = 0;

    void fixSizeTo(const QPixmap &pixmap);
    // The image of the current hover and checked state out of normal, hover, checked and checked-hover.
    const QPixmap &stateImage() const;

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
    int textOffsetY = 0;
    int textOffsetX = 0;
    int textHeight = 0;
    int fontPixelSize = 12;
    bool quietWhenDisabled = false;
};
