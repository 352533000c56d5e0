#pragma once

// Puts the program's process-wide state back where a test expects to find it, so that every test starts
// clean whatever the one before it left behind.

// Every piece of process-wide state at the value it has when the program starts, before the factory reset.
void clearProcessState();

// clearProcessState(), then the factory reset that main() runs before the application object exists:
// the state every part of the running program sees first. Call it from each test's init().
void resetProcessState();
