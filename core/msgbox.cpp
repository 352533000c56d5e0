#include "msgbox.h"

#include <QCoreApplication>
#include <utility>

namespace
{
MsgBoxHook &installedHook()
{
    static MsgBoxHook hook;
    return hook;
}

LockRule &askingRule()
{
    static LockRule rule = LockRule::EndsOnLockChange;
    return rule;
}
} // namespace

MsgBoxHook setMsgBoxHook(MsgBoxHook hook)
{
    return std::exchange(installedHook(), std::move(hook));
}

bool isQuestion(int buttonKind)
{
    switch (buttonKind) {
    case MsgButtonsOkCancel:
    case MsgButtonsIgnoreCancelOk:
    case MsgButtonsYesNo:
    case MsgButtonsClearDefaultCancel:
    case MsgButtonsOkCancelFixed:
        return true;
    default:
        return false;
    }
}

int showMsgBox(const QString &text, int iconKind, int buttonKind, int timeoutMs, LockRule rule)
{
    // Copied, so a hook that installs another one while it runs stays alive until it returns.
    const MsgBoxHook hook = installedHook();
    if (!hook)
        return 0;
    const UnitTicket askedOf(rule);
    // A box asked while another one is up gives the outer box's rule back when it ends.
    const LockRule outer = std::exchange(askingRule(), rule);
    const int answer = hook(text, iconKind, buttonKind, timeoutMs);
    askingRule() = outer;
    return isQuestion(buttonKind) && !askedOf.holds() ? 0 : answer;
}

LockRule askedLockRule()
{
    return askingRule();
}

void showRefusal(const UnitTicket &ticket)
{
    if (ticket.lapsedByLock())
        showLockedNotice();
    else
        showMsgBox(QCoreApplication::translate("UnitRefusal", "未连接设备！"), MsgIconNotice, MsgButtonsToast, 2200);
}

void showLockedNotice()
{
    showMsgBox(QCoreApplication::translate("UnitRefusal", "数据已加密!"), MsgIconNotice, MsgButtonsToast, 2200);
}
