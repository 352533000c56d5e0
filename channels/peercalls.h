#pragma once

// Calls from the main window's editors on the channel-settings dialog and the speaker map. The device image
// knows both only as QObject (delayDlgInstance, speakerFormInstance), so they are reached by slot name;
// nothing happens while the pointer is null. The slots named here must stay public slots of those classes:
//   channel-settings dialog: refreshPanel(int), refreshMuteIcons(), setRouteDelaySpin(int), updateArrow()
//   speaker map: refreshMuteIcons()

// True when the dialog is open and took the call.
bool callDelayDialog(const char *slot);
bool callDelayDialog(const char *slot, int route);
bool callSpeakerForm(const char *slot);
