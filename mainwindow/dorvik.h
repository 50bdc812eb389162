#pragma once
// The program's main block: the windows created once, in their fixed order, and the hooks.

// Creates every window (the main window first) and hooks the application's events to it.
void UtworzOknaProgramu();
// The whole main block; returns the process exit code.
int ProgramGlowny(int argc, char** argv);
