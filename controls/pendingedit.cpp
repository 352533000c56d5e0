#include "pendingedit.h"

#include <QApplication>
#include <QFocusEvent>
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

bool PendingEdit::keptUnder(const QWidget *field, const QFocusEvent *event) const
{
    const QWidget *modal = QApplication::activeModalWidget();
    return open && event->reason() == Qt::ActiveWindowFocusReason && modal && modal != field->window();
}
