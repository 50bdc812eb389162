#pragma once
// The user's actions, counted: a press of a mouse button or a key in a window of the program (a
// message box's excepted, whose answer belongs to the action that asked). Something told once for
// each action (a refusal every call of the action meets) compares the counts.

// How many actions the user has begun since the count was first asked for.
unsigned long UserActions();
