#include "msgbox.h"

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

int showMsgBox(const QString &text, int iconKind, int buttonKind, int timeoutMs)
{
    // Copied, so a hook that installs another one while it runs stays alive until it returns.
    const MsgBoxHook hook = installedHook();
    return hook ? hook(text, iconKind, buttonKind, timeoutMs) : 0;
}
