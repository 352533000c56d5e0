#pragma once

// The icons of the options menu, painted into the default skin's "Menu_ico/" folder. The menu is light grey,
// so they are drawn in dark ink.

#include "mainwindowart.h"

const std::vector<ArtImage> &menuIcons();
