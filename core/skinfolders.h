#pragma once

// Named views of skinFolders. The skin loader fills them once; every image is then found as folder + file
// name, with or without its extension.

#include "deviceimage.h"

extern QString &skinRoot;      // ":/Theme/<skin>/"
extern QString &skinPublicDir; // skinRoot + "Public/"
extern QString &skinOutputDir; // skinRoot + "Output/"
extern QString &skinButtonDir; // skinRoot + "Button/"
