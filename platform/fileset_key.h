#pragma once
// The key by which a set's note is this user's own: made at random on first use and kept in the
// user's private state folder ($XDG_STATE_HOME/marbolinex, else ~/.local/state/marbolinex), a
// file of the user's own, readable by the user only. A missing folder is made only where no one
// else could have made it first or could take it away (platform/fileset_key.cpp, MayMakeIn). Only a
// program of this user can sign a note with it, so a start never takes another user's note for its
// own.
#include <string>

// The key of the user the process runs as; empty when none is kept (a folder that cannot hold
// it, or a key file that is not the user's alone).
std::string SetNoteKey();
// The folder the key is kept in, usable or not; empty when nothing names one.
std::string SetNoteKeyFolder();
// The same folder made (when missing) and checked as the key's is: empty when it cannot be had
// as the user's alone. The program's other memories of the user are kept there too.
std::string PrivateStateFolder();
