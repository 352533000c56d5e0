#pragma once

// A frameless dialog that the user moves by dragging its top band, as the program's boxes and dialogs do.

#include <QDialog>
#include <QPoint>

class FramelessDialog : public QDialog
{
    Q_OBJECT
public:
    explicit FramelessDialog(QWidget *parent = nullptr, int dragBandHeight = 24);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    const int dragBandHeight;
    bool dragging = false;
    QPoint dragOffset;
};
