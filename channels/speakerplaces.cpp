/*
 * Turns a speaker type into the skin images of its button, and finds the output that takes a
 * type's second place. Both work from the type number alone and keep no state.
 */
#include "speakerplaces.h"

#include "deviceimage.h"
#include "mutebutton.h"
#include "skinfolders.h"
#include "speakertypes.h"

namespace
{
// Folder and prefix of the icon set of each speakerPlaceTable list.
struct IconSet {
    const char *folder;
    const char *prefix;
};

// The element number is the group speakerPlaceIndex returns, so the order here has to follow that
// table.
const IconSet iconSets[11] = {
    {"Sound/Left/", "L_Hight"},   {"Sound/Left/", "L_Gen"},    {"Sound/Right/", "R_Hight"},  {"Sound/Right/", "R_Gen"},
    {"Sound/Center/", "C_Hight"}, {"Sound/Center/", "C_Gen"},  {"Sound/Pass/", "L_Pass"},    {"Sound/Pass/", "R_Pass"},
    {"Sound/Pass/", "Pass"},      {"Sound/Center/", "RC_Gen"}, {"Sound/Center/", "R_Hight"},
};
} // namespace

void setSpeakerIcons(MuteButton *button, int type)
{
    const int group = speakerPlaceIndex(type);
    if (group < 0)
        return;
    const QString base = skinRoot + QLatin1String(iconSets[group].folder) + QLatin1String(iconSets[group].prefix);
    button->setPixmaps(base + QStringLiteral("_Normal"), base + QStringLiteral("_Focus"), base + QStringLiteral("_Sel"),
                       base + QStringLiteral("_Normal_Mute"), base + QStringLiteral("_Focus_Mute"),
                       base + QStringLiteral("_Sel_Mute"));
}

int secondOutputOfType(int type)
{
    int second = -1;
    int sharing = 0;
    // Scanning upwards leaves the highest match in second: a type on outputs 1 and 6 gives 6,
    // while a type on output 1 alone gives -1.
    for (int c = 0; c < 8; ++c) {
        if (sysData.speakerTypes[c] == type) {
            ++sharing;
            second = c;
        }
    }
    return sharing >= 2 ? second : -1;
}
