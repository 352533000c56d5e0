#pragma once

// What the user does in a number field: types over its text, then moves the focus away, which commits what the
// field holds.

#include "numspin.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>

// The whole text replaced as typing does it: the text marked modified and the edit announced.
inline void typeOver(QAbstractSpinBox *field, const QString &text)
{
    QLineEdit *edit = field->findChild<QLineEdit *>();
    edit->setText(text);
    edit->setModified(true);
    emit edit->textEdited(text);
}

// Types `typed` over the text first, unless it is empty.
inline void leaveField(NumSpin *field, const QString &typed)
{
    if (!typed.isEmpty())
        typeOver(field, typed);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &out);
}
