#pragma once

// The caption label: its text colour is set through a one-line style sheet, and it can be made
// clickable. A double click arrives as press, release, double-click press, release, so a clickable label
// reports clicked(), doubleClicked(), clicked() for it.

#include <QFont>
#include <QLabel>

class NumLabel : public QLabel
{
    Q_OBJECT
public:
    explicit NumLabel(QWidget *parent = nullptr);

    void setColor(const QString &colour);
    void setClickable(bool on);
    void highlight();
    void unhighlight();
    void setFontPointSize(int size);
    void setBold(bool bold);

signals:
    void clicked();
    void doubleClicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QString currentColor{"#666"};
    QString highlightColor{"#F00"};
    QString normalColor{"#666"};
    QFont labelFont;
    bool clickable = false;
};
