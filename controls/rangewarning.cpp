#include "rangewarning.h"

#include <QMessageBox>
#include <utility>

namespace
{
RangeWarningHook &installedHook()
{
    static RangeWarningHook hook;
    return hook;
}
} // namespace

RangeWarningHook setRangeWarningHook(RangeWarningHook hook)
{
    return std::exchange(installedHook(), std::move(hook));
}

void showRangeWarning(const QString &title, const QString &text)
{
    // Copied, so a hook that installs another one while it runs stays alive until it returns.
    const RangeWarningHook hook = installedHook();
    if (hook) {
        hook(title, text);
        return;
    }
    QMessageBox::warning(nullptr, title, text, QMessageBox::Yes, QMessageBox::NoButton);
}
