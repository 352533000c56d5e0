#pragma once

// What the value-field tests share: a shown, active window holding the field and a second widget to take the
// focus from it, the user's edit of a field, and a wheel turn sent straight to a widget.

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>

template <typename Field> struct FocusFixture {
    QWidget window;
    Field *spin = new Field(&window);
    QLineEdit *other = new QLineEdit(&window);

    FocusFixture()
    {
        other->move(0, 60);
        window.show();
        QApplication::setActiveWindow(&window);
        // Activation may give the field the focus, as the first widget that takes it by Tab.
        other->setFocus();
    }
};

// The user edits the field, which has the focus: one step down with the arrow key, or text typed over what it shows.
template <typename Field> void editField(Field *field, bool stepped, const QString &text)
{
    if (stepped) {
        QTest::keyClick(field, Qt::Key_Down);
        return;
    }
    field->selectAll();
    QTest::keyClicks(field, text);
}

// True when the target took the turn; an ignored turn goes on to the parent.
inline bool turnWheel(QWidget *target)
{
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
    return wheel.isAccepted();
}
