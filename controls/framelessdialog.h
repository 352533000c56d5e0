#pragma once

// A frameless dialog that the user moves by dragging a strip at its top, as the program's boxes and dialogs do.
// The strip is the dialog's zone rule: a left press whose local y, rounded, is at most dragStripLastRow starts a
// drag (24 for most dialogs; 29 for a strip of y < 30, 149 for y < 150). Presses a child takes start none.

#include <QDialog>
#include <QPoint>

class FramelessDialog : public QDialog
{
    Q_OBJECT
public:
    explicit FramelessDialog(QWidget *parent = nullptr, int dragStripLastRow = 24);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    const int dragStripLastRow;
    bool dragging = false;
    QPoint dragOffset;
};
