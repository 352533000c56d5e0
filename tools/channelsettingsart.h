#pragma once

// The images of the channel-settings dialog (car background, its tiles' buttons, the delay-group panel, the
// unit selector's arrow and the title-row minimise button), painted into the default skin.

#include "mainwindowart.h"

const std::vector<ArtImage> &channelSettingsArt();
