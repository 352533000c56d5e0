#pragma once

// A legend entry of the response graph: a text with a filled dot in front of it, both in the colour of
// the state (hover, checked look). It draws no images; clicks are the push button's own clicked(), and
// the users toggle the checked look themselves.

#include <QColor>
#include <QPushButton>

class LineButton : public QPushButton
{
    Q_OBJECT
public:
    explicit LineButton(QWidget *parent = nullptr);

    void setTextColors(const QColor &normal, const QColor &hover, const QColor &checked);
    void setTexts(const QString &text);
    QString shownText() const { return checkedLook ? checkedText : normalText; }
    void setTextOffsetX(int x);
    void setTextOffsetY(int y);
    void setTextHeight(int height);
    void setFontPointSize(int size);
    void setCheckedLook(bool checked);
    bool isCheckedLook() const;

    // The output whose curve the button switches; written and read by the owning form only.
    int route = -1;

signals:
    void mouseEntered();
    void mouseLeaved();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QColor stateColor() const;

    bool hover = false;
    bool checkedLook = false;
    QString normalText;
    QString checkedText;
    QColor normalColor{"#9aa3b3"};
    QColor hoverColor{"#3798f2"};
    QColor checkedColor{"#FFF"};
    QColor checkedHoverColor;
    QColor disabledColor{"#434d57"};
    QRect textRect{0, 0, -1, -1};
    int textOffsetY = 0;
    int textOffsetX = 0;
    int textHeight = 0;
    int fontPointSize = 9;
};
