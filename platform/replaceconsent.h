#pragma once
// Before a user's file is replaced whole, or sent whole to a device, the file as it is now is
// looked at: one that is there but cannot be read, or whose last lines a Ctrl-Z leaves unread,
// holds what the program never read, and a save would drop it without a word; so do the records
// its last load skipped while it is still the file that was loaded (platform/loadaccount.h). The
// user is asked first, No being the default. Every writer of a user's text file asks here, so no
// save can miss it; a window that asks before its own steps (a backup copy, several files) asks
// here first, and the writer then takes that answer for the file as long as it is the file asked
// about (a change while the box is open is asked about again).
#include <string>
#include <string_view>

#include "platform/unreadtail.h"

enum class TFileDoubtKind { None, Unreadable, CutByCtrlZ };
struct TFileDoubt {
  TFileDoubtKind Kind = TFileDoubtKind::None;
  TCtrlZTail Tail;  // for CutByCtrlZ
};
// What the file as it is now holds that a read of it does not give (None for a missing file).
TFileDoubt DoubtOf(const std::string& name);

// The text that tells where a Ctrl-Z stopped the read of a file and how many lines were left.
std::string UnreadLinesText(const std::string& shownName, std::size_t line, std::size_t lines);

// True when the file may be replaced: nothing would be lost, or the user agrees. Off the window
// thread nobody can be asked, and a file in doubt is refused.
bool ConsentToReplace(const std::string& name);
// The same for a save that has made its bytes: the question says what those bytes do to the file
// as it is now (each line they change, as they write it), not what a save did right after the load.
bool ConsentToReplace(const std::string& name, std::string_view written);
// The same before the whole file goes to a device: a Ctrl-Z's unread lines would not reach it.
// A file that cannot be read is left to the device library, which reports it.
bool ConsentToSend(const std::string& name);
// Whether ConsentToReplace would ask about the file as it is now (unreadable, cut by a Ctrl-Z, or
// still the file whose last load skipped records or put values in place of unreadable ones): a
// window that asks its own plain question before a save leaves it out then.
bool ReplaceWouldAsk(const std::string& name);
// The same for a save that has made its bytes (a file changed since its load asked about when
// they remove or change its lines).
bool ReplaceWouldAsk(const std::string& name, std::string_view written);
// Whether the last question of this thread was answered No: the caller then stops without an
// error box, the user having chosen to keep the file.
bool ConsentDeclined();
// Whether the user has agreed to replace the file as it is now although it cannot be read: its
// backup copy cannot be made and is not (an older backup stays as it is).
bool AgreedToReplaceUnreadable(const std::string& name);
// How a data file's line is shown in a question: the data files keep their letters in a code page
// of their own, which only the device core knows; until it says, a line is shown as it stands.
using TDataLineShown = std::string (*)(const std::string& line);
void SetDataLineShown(TDataLineShown shown);
