#include "pendingedit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QWidget>

PendingEdit::PendingEdit(std::function<void()> drop)
    : drop(std::move(drop)), binding([this] {
          if (!open)
              return;
          open = false;
          this->drop();
      })
{
}

void PendingEdit::begin()
{
    if (open)
        return;
    open = true;
    binding.renew();
}

bool PendingEdit::keepThrough(QWidget *field, QLineEdit *text, QFocusEvent *event) const
{
    const QWidget *modal = QApplication::activeModalWidget();
    if (!open || event->reason() != Qt::ActiveWindowFocusReason || !modal || modal == field->window())
        return false;
    QCoreApplication::sendEvent(text, event);
    field->update();
    return true;
}
