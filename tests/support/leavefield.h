#pragma once

// What the user does in a number field: types over its text (unless `typed` is empty), then moves the focus
// away, which commits what the field holds.

#include "numspin.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>

inline void leaveField(NumSpin *field, const QString &typed)
{
    if (!typed.isEmpty()) {
        field->findChild<QLineEdit *>()->setText(typed);
        field->findChild<QLineEdit *>()->setModified(true);
    }
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &out);
}
