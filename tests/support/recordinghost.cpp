/*
 * Turns each command sent to the host into a line of text in a shared list, and carries out
 * nothing else. The lookups return the pointers a test has set and add no line.
 */
#include "recordinghost.h"

namespace
{
QString flag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}
} // namespace

void RecordingHost::selectChannel(int channel)
{
    // The argument becomes part of the text, so channel 3 is stored as "selectChannel(3)".
    record(QStringLiteral("selectChannel(%1)").arg(channel));
}

void RecordingHost::refreshAll(bool channelOnly)
{
    record(QStringLiteral("refreshAll(%1)").arg(flag(channelOnly)));
}

void RecordingHost::unlinkAll()
{
    record(QStringLiteral("unlinkAll()"));
}

void RecordingHost::suppressStatusUpdates(int ms)
{
    record(QStringLiteral("suppressStatusUpdates(%1)").arg(ms));
}

void RecordingHost::refreshMixerDialog()
{
    record(QStringLiteral("refreshMixerDialog()"));
}

void RecordingHost::SLOT_Show_CurEffName()
{
    record(QStringLiteral("SLOT_Show_CurEffName()"));
}

void RecordingHost::SLOT_USB_UnLink(bool mShowDlg)
{
    record(QStringLiteral("SLOT_USB_UnLink(%1)").arg(flag(mShowDlg)));
}

CH_OutRoute *RecordingHost::channelTile(int output) const
{
    // Outputs 0 to 7 index the array; -1 or 8 gives null instead of reading outside it.
    return output >= 0 && output < 8 ? tiles[output] : nullptr;
}

HLP_Dlg *RecordingHost::crossoverEditor() const
{
    return crossover;
}

int RecordingHost::count(const QString &prefix) const
{
    int n = 0;
    for (const QString &call : calls)
        n += call.startsWith(prefix) ? 1 : 0;
    return n;
}

void RecordingHost::refreshGainPanel()
{
    record(QStringLiteral("refreshGainPanel()"));
}
