#pragma once

// The 80 x 86 tile of the channel-settings dialog that shows, for one output, its speaker type's name and its
// delay in the two units the dialog's delay fields are not showing. The value texts are computed only when
// the dialog calls setChannel; which rows show follows delayUnit at every paint.

#include <QWidget>

class DelayArrowWidget : public QWidget
{
    Q_OBJECT
public:
    explicit DelayArrowWidget(QWidget *parent = nullptr);

    void retranslate();
    void setChannel(int output);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void drawRow(QPainter &painter, int baseline, const QString &value, const QString &unit);

    int channel = 0;
    QString msText;
    QString cmText;
    QString inchText;
    QString msName;
    QString cmName;
    QString inchName;
};
