#pragma once

// The unit's six stored presets against the program's copies of them (userPresets), at a settled link.
//
// What the program cannot know is left out, and only that:
// - a preset's input block and reserved bytes: no sequence of the program reads or writes them (a store and a
//   whole-unit file send write names and outputs, the read for a whole-unit file reads outputs);
// - name bytes 13 to 15: a name read keeps its first 13 bytes;
// - the outputs of a preset the program has neither read nor written since it started, and those a lost link may
//   have cut. Between two checks with no link lost, an output that a write or a whole read reached at the unit, or
//   whose copy in the program changed, becomes known (a change the program never sent then shows as a
//   difference). Between two checks with a link lost, such an output becomes unknown (a cut job may have left the
//   program's copy unsent or a reply untaken) until a later transfer. Untouched and unchanged outputs keep what
//   they were.
// The names are compared always: every read-out reads all six.

#include "devicerecords.h"

#include <QStringList>

class SimulatedProcessor;

class StoredPresetWatch
{
public:
    // Takes the program's copies and the frames the unit has received so far as the starting point.
    explicit StoredPresetWatch(const SimulatedProcessor &unit);

    // What differs since the last call; linkLost: a link was lost meanwhile.
    QStringList differences(bool linkLost);
    // Outputs compared by the last call, of 48.
    int outputsCompared() const { return compared; }

private:
    const SimulatedProcessor &unit;
    int framesSeen = 0;
    GroupData before[6];
    bool known[6][8] = {};
    int compared = 0;
};
