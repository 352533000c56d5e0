#pragma once

// The images of the firmware-file dialog and the upgrade progress dialog, painted into the default skin's
// "Upgrade/" folder.

#include "mainwindowart.h"

const std::vector<ArtImage> &upgradeArt();
