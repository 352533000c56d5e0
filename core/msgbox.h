#pragma once

// The program's one message routine. Every notice, question and toast goes through showMsgBox; the box
// itself is a widget, so the application installs it at start-up and code without widgets (this library)
// reaches it through the hook. Tests install their own hook to answer or record the messages.

#include "unitbinding.h"

#include <QString>
#include <functional>

enum MsgIconKind {
    MsgIconWarning = 1, // also every value without a kind of its own
    MsgIconNotice = 2,
    MsgIconError = 3,
    MsgIconUpgradeFailed = 4,
    MsgIconUpgradeDone = 5,
    MsgIconLinkLost = 6,
};

enum MsgButtonKind {
    MsgButtonsOk = 0,
    MsgButtonsOkCancel = 1,
    MsgButtonsIgnoreCancelOk = 3,
    MsgButtonsYesNo = 4,
    MsgButtonsClearDefaultCancel = 5, // answers 0 cancel or closed, 1 clear, 2 default
    MsgButtonsQuit = 6,
    MsgButtonsToast = 7, // no button; closes after its time-out
    MsgButtonsOkCancelFixed = 16,
};

using MsgBoxHook = std::function<int(const QString &text, int iconKind, int buttonKind, int timeoutMs)>;

// Installs the routine that shows the box and returns the one installed before.
MsgBoxHook setMsgBoxHook(MsgBoxHook hook);

// The kinds that ask the user to decide something (every other kind only tells).
bool isQuestion(int buttonKind);

// Shows text with an icon and buttons; a time-out of 0 waits for an answer. Returns, for button kind 5,
// 0, 1 or 2 as above, for every other kind 1 when the box was confirmed and 0 otherwise. Without an
// installed box it answers 0. Every question is about the unit on the screen: when the link closed, another
// connection opened or, by the question's lock rule (see unitbinding.h), the unit's lock state changed while it was
// asked, it answers 0, as cancelled.
int showMsgBox(const QString &text, int iconKind, int buttonKind, int timeoutMs,
               LockRule rule = LockRule::EndsOnLockChange);

// The lock rule of the question being asked now, for the box that shows it.
LockRule askedLockRule();

// Tells the user why a window's act was refused: the unit it was opened for is no longer on the link, or it turned
// out locked.
void showRefusal(const UnitTicket &ticket);
// The program's notice that the unit is locked.
void showLockedNotice();
