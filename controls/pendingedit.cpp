#include "pendingedit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace
{
std::vector<PendingEdit *> &liveEdits()
{
    static std::vector<PendingEdit *> edits;
    return edits;
}
} // namespace

PendingEdit::PendingEdit(std::function<void()> commit, std::function<void()> drop)
    : commit(std::move(commit)), drop(std::move(drop)), binding([this] {
          if (!open)
              return;
          open = false;
          this->drop();
      })
{
    liveEdits().push_back(this);
}

PendingEdit::~PendingEdit()
{
    std::vector<PendingEdit *> &edits = liveEdits();
    edits.erase(std::remove(edits.begin(), edits.end(), this), edits.end());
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

// A commit may end another field's edit or delete a field (a refresh after the value went in), so each edit is
// looked up again before it is committed. A lapsed edit commits nothing: the field's commit drops it.
void PendingEdit::commitOpen()
{
    const std::vector<PendingEdit *> edits = liveEdits();
    for (PendingEdit *edit : edits) {
        const std::vector<PendingEdit *> &live = liveEdits();
        if (std::find(live.cbegin(), live.cend(), edit) != live.cend() && edit->open)
            edit->commit();
    }
}
