#pragma once

// The images of the unit dialogs (backgrounds, title-row buttons), painted into the default skin
// beside the skin painter's tables.

#include "mainwindowart.h"

const std::vector<ArtImage> &dialogArt();
