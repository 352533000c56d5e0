#pragma once

// The legend bar above the EQ graph: the current output, and one button per output that lays that
// output's curve over the graph. A button's look and its output's curveOverlay flag change together, only
// through a click.

#include <QWidget>

class QLabel;

class Channel_LineDlg : public QWidget
{
    Q_OBJECT
public:
    explicit Channel_LineDlg(QWidget *parent = nullptr);

    void setCurrentChannelLabel();
    void retranslate();

signals:
    void updateEQMap();

public slots:
    void SLOT_Btn_Clicked();

private:
    void buildUi();

    QLabel *currentLabel;
    QWidget *buttonHost;
};
