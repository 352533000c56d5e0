#pragma once

// One message box as the program asked for it, recorded by a test in place of showing it.

#include <QString>

struct RecordedMessage {
    QString text;
    int icon;
    int buttons;
    int timeoutMs;
};
