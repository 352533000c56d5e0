#pragma once

// The value spin box's out-of-range warning: the toolkit's standard warning box, shown modally without a parent.
// It goes through a hook so that tests (and forms' tests) answer it without a modal run.

#include <QString>
#include <functional>

using RangeWarningHook = std::function<void(const QString &title, const QString &text)>;

// Installs the routine that shows the warning and returns the one installed before; an empty hook restores
// the standard box.
RangeWarningHook setRangeWarningHook(RangeWarningHook hook);

// Shows the warning and returns when it is closed.
void showRangeWarning(const QString &title, const QString &text);
