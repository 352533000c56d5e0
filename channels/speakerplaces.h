#pragma once

// What the speaker map and the channel-settings dialog share about their speaker buttons: the icon set of a
// speaker type and the output a second place of a type stands for.

class MuteButton;
class QString;

// The six images of the type's icon set (from the skin), scaled when the button asks for it; a type in no
// icon set leaves the button as it is.
void setSpeakerIcons(MuteButton *button, int type);

// The highest output carrying this type when two or more do (it takes the type's second place), else -1.
int secondOutputOfType(int type);
