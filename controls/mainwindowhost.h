#pragma once

// What the channel editors and the unit dialogs call on the main window, and nothing more: they reach it
// through mainWindow, so each of them can be tested against a recording fake instead of the whole window.

class CH_OutRoute;
class HLP_Dlg;

class MainWindowHost
{
public:
    virtual ~MainWindowHost() = default;

    // Makes an output the one being edited and reloads what depends on it.
    virtual void selectChannel(int channel) = 0;
    // Reloads the panels from the device image: only what depends on the current output, or everything.
    virtual void refreshAll(bool channelOnly) = 0;
    // Every output into an EQ link group and a delay group of its own.
    virtual void unlinkAll() = 0;
    // The unit's status reports are ignored for ms, so an old value does not undo the user's new one.
    virtual void suppressStatusUpdates(int ms) = 0;
    // Reloads the open auxiliary-mixing dialog; nothing when none is open.
    virtual void refreshMixerDialog() = 0;
    // The current effect name in the title bar.
    virtual void SLOT_Show_CurEffName() = 0;
    // Closes the link to the unit; with mShowDlg a lost link is reported.
    virtual void SLOT_USB_UnLink(bool mShowDlg) = 0;

    // The tile of an output 0..7, or null.
    virtual CH_OutRoute *channelTile(int output) const = 0;
    virtual HLP_Dlg *crossoverEditor() const = 0;

    // The gain and phase panel shows the current output's gain and phase again.
    virtual void refreshGainPanel() = 0;
};
