#pragma once

// A frameless dialog that the user moves by dragging a strip at its top, as the program's boxes and dialogs do.
// The strip is the dialog's zone rule: a left press whose local y, rounded, is at most dragStripLastRow starts a
// drag (24 for most dialogs; 29 for a strip of y < 30, 149 for y < 150). Presses a child takes start none.

#include "unitbinding.h"

#include <QDialog>
#include <QPoint>

class QLabel;
class QPushButton;
class UnitWindow;

class FramelessDialog : public QDialog
{
    Q_OBJECT
public:
    explicit FramelessDialog(QWidget *parent = nullptr, int dragStripLastRow = 24);

    // Every frameless dialog's title row sits alike: the title text from titleLeft, centred on the top
    // titleHeight rows, the close button closeMargin from the right edge, a minimise button beside it.
    static constexpr int titleLeft = 10;
    static constexpr int titleHeight = 24;
    static constexpr int closeMargin = 10;
    static constexpr int titleButtonSize = 16;

    // What the dialog was shown for is still the unit on the link: see unitwindow.h. Always true for a dialog
    // that is not bound to the unit.
    bool unitHolds() const;
    bool isBoundToUnit() const { return unitWindow != nullptr; }

protected:
    // A dialog acts on the unit unless it says otherwise (the about box, a notice, the upgrade's progress); by
    // default what it does is hidden by the lock veil, and a lock state found under it ends it.
    void setBoundToUnit(bool bound, LockRule rule = LockRule::EndsOnLockChange);
    // Why the dialog's act is refused, told to the user.
    void showRefusal() const;

    // Places the title row now and after every resize; a row that a form's layout built is taken out of it.
    void setTitleRow(QLabel *title, QPushButton *close, QPushButton *minimise = nullptr);
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void placeTitleRow();

    const int dragStripLastRow;
    UnitWindow *unitWindow = nullptr;
    QLabel *titleLabel = nullptr;
    QPushButton *closeButton = nullptr;
    QPushButton *minimiseButton = nullptr;
    bool dragging = false;
    QPoint dragOffset;
};
