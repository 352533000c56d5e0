#pragma once

// What the user typed into a value field, or stepped it to, and has not committed yet belongs to the unit on the
// link when the edit began. When that unit goes, another connects or, for a field under the lock veil, it turns out
// locked, the field drops the edit (the main window's end of lapsed bindings calls `drop`), and a commit that comes
// first is refused.
//
// A command of the user (a press outside the field, a shortcut) commits every open edit first, as a spreadsheet
// commits the cell before it saves: `commitOpen`. A modal window the program brings up by itself (the read-out's
// overlay, a notice) does not end the edit: the user has not left the field, and committing there would send text
// typed before a read-out to the unit that read-out then shows.

#include "unitbinding.h"

#include <functional>

class QFocusEvent;
class QLineEdit;
class QWidget;

class PendingEdit
{
public:
    PendingEdit(std::function<void()> commit, std::function<void()> drop);
    ~PendingEdit();
    PendingEdit(const PendingEdit &) = delete;
    PendingEdit &operator=(const PendingEdit &) = delete;

    // A field above the lock veil works on a locked unit: its edit lapses only with the unit. Takes effect at the
    // next edit.
    void setLockRule(LockRule rule) { binding.setLockRule(rule); }

    // The user typed or stepped: an edit begins, bound to the unit as it is now, unless one is open.
    void begin();
    // Committed, dropped, or replaced by a value the program set.
    void close() { open = false; }
    bool isOpen() const { return open; }
    // An open edit made on another unit, or (under the veil) on this one before it turned out locked: it must not be
    // committed.
    bool lapsed() const { return open && !binding.holds(); }
    // The field loses the focus only because its window went under a modal window, with this edit open: the field
    // keeps the edit as typed (the toolkit's own focus-out would format its text anew) and gets the focus back with
    // its window. Then the focus-out goes to the field's text only, and the answer is true.
    bool keepThrough(QWidget *field, QLineEdit *text, QFocusEvent *event) const;

    // Commits every open edit, in the order their fields were made.
    static void commitOpen();

private:
    std::function<void()> commit;
    std::function<void()> drop;
    UnitBinding binding;
    bool open = false;
};
