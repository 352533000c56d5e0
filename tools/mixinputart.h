#pragma once

// The images of the input-mix matrix dialog: its background with the input icons and output sockets, the
// mixer-type button's chosen look and the level cells' minus and plus buttons.

#include "mainwindowart.h"

const std::vector<ArtImage> &mixInputArt();
