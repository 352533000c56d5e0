#pragma once

// One check of everything the main window and its open dialogs show, against an oracle of its own. The oracle is
// given the unit's bytes and the little the program holds beside them, and states what must be on the screen:
// its own unit conversions, texts in both languages and skin image names, never the program's formatting or
// model. What it reads of the screen it reads as painted where it can (see paintrecorder.h). A screen adds its
// rows to the table in screenoracle.cpp.

#include "devicerecords.h"

#include <QByteArray>
#include <QStringList>
#include <optional>

// Everything of the unit the screen can show.
struct UnitImage {
    GroupData live;
    SysData system;
};

// What the program holds beside the unit and shows, as the user's steps made it. The oracle works out the link
// and delay groups itself, from these and the unit's speaker types.
struct ProgramState {
    int currentOutput = 0;
    int language = 2;  // 1 English, 2 Chinese
    int delayUnit = 4; // 4 ms, 5 cm, 6 inch
    // The delay-group mode chosen: 0 front, 1 rear, 2 all, 3 none (every output alone), 4 the subwoofers.
    int delayLinkMode = 3;
    bool curveOverlay[8] = {};    // the legend shows the output's curve in the graph
    bool linked = true;           // the USB link is up and read out
    bool maximised = false;       // the window fills the screen by its own maximise button
    bool outputsLocked = false;   // the output configuration's lock
    bool leftRightLinked = false; // the left/right link is on: each pair of the unit's types shares its EQ
    int linkDirection = 0;        // the link's copy: 0 each left output onto its right one, 1 the other way
    QByteArray presetNames[6];    // the unit's stored presets' name fields
    // The stored preset the program takes the live set for: an edit makes the set a custom one (0) without
    // telling the unit, which keeps its own number.
    int currentPreset = 0;
    // What the user did that the unit does not hold, where a step recorded it; without a record the oracle checks
    // only what holds whatever the user did.
    std::optional<bool> presetDialogRecalls; // the stored-presets dialog was opened to recall, not to store
    // The source picked in the open main-source or mixing dialog and not taken yet (its code: 1 high level,
    // 2 Bluetooth, 3 low level, 255 off); 0 for none, the dialog then shows the unit's.
    std::optional<int> mainSourcePicked;
    std::optional<int> mixSourcePicked;
    std::optional<int> selectedMarker; // the graph's selected marker: 0..30 a band, 31 the high-pass, 32 the low-pass
};

// The unit carries the lock mark on an output: the program then hides its tuning.
bool lockedImage(const UnitImage &unit);

// Each difference between what the visible windows show and what the oracle expects, named by window and place.
QStringList screenDifferences(const UnitImage &unit, const ProgramState &program);
// The same for the dialogs alone, the main window left out: for a check while a modal window is up.
QStringList dialogDifferences(const UnitImage &unit, const ProgramState &program);
