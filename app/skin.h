#pragma once

// Applies skin number `skinNumber` of skinTable: its style sheet becomes the application's and its image
// folders are remembered in skinRoot, skinPublicDir, skinOutputDir and skinButtonDir. A number no skin
// carries changes nothing; a style sheet that cannot be read leaves the application's as it was.
void loadSkin(int skinNumber);
