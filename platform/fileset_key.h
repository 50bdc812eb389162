#pragma once
// The key by which a set's note is this user's own: made at random on first use and kept in the
// user's private state folder ($XDG_STATE_HOME/marbolinex, else ~/.local/state/marbolinex), a
// file of the user's own, readable by the user only. Only a program of this user can sign a note
// with it, so a start never takes another user's note for its own.
#include <string>

// The key of the user the process runs as; empty when none is kept (a folder that cannot hold
// it, or a key file that is not the user's alone).
std::string SetNoteKey();
