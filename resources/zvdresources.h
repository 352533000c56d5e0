#pragma once

// Registers the compiled-in resource tree (skins under ":/Theme/", the English translation under
// ":/Language/"). A static library's resource initialiser is dropped by the linker unless something
// references it, so the start-up calls this before it looks anything up. Calling it again does nothing.
void registerResources();
