#include "msgbox.h"

#include "unitbinding.h"

#include <utility>

namespace
{
MsgBoxHook &installedHook()
{
    static MsgBoxHook hook;
    return hook;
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

int showMsgBox(const QString &text, int iconKind, int buttonKind, int timeoutMs)
{
    // Copied, so a hook that installs another one while it runs stays alive until it returns.
    const MsgBoxHook hook = installedHook();
    if (!hook)
        return 0;
    const UnitTicket askedOf;
    const int answer = hook(text, iconKind, buttonKind, timeoutMs);
    return isQuestion(buttonKind) && !askedOf.holds() ? 0 : answer;
}
