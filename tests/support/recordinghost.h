#pragma once

// A MainWindowHost that records every call it gets, one text per call with its arguments
// ("selectChannel(3)", "refreshAll(true)"), so an editor is tested without the whole window. The tiles and the
// crossover editor it hands out are the ones a test sets.

#include "mainwindowhost.h"

#include <QStringList>

class RecordingHost : public MainWindowHost
{
public:
    void selectChannel(int channel) override;
    void refreshAll(bool channelOnly) override;
    void unlinkAll() override;
    void suppressStatusUpdates(int ms) override;
    void refreshMixerDialog() override;
    void SLOT_Show_CurEffName() override;
    void SLOT_USB_UnLink(bool mShowDlg) override;

    CH_OutRoute *channelTile(int output) const override;
    HLP_Dlg *crossoverEditor() const override;
    void refreshGainPanel() override;

    // The calls received, oldest first.
    QStringList calls;
    // How many recorded calls start with this text ("refreshAll" counts every refreshAll call).
    int count(const QString &prefix) const;
    void clear() { calls.clear(); }

    // What channelTile and crossoverEditor hand out; null unless a test sets them.
    CH_OutRoute *tiles[8] = {};
    HLP_Dlg *crossover = nullptr;

private:
    void record(const QString &call) { calls.append(call); }
};
