#pragma once
// A window's one-line fields (its edits and its string grids' cells) before their values are
// written as fields of TAB-separated data lines: a TAB, CR or LF in a value (put there by the
// program or by a way the one-line rule of platform/inputcommit.h does not see) would split its
// field or its line in the file.
class QWidget;

// True when no one-line field of the window holds a TAB, CR or LF, nor a letter the data files'
// code page (852) lacks that the user typed into a field that does not check it as it comes
// (platform/datatext.h checks data fields and grids' cells); else a box names the value (not a
// password's) and the letter, and the caller writes nothing. A value read from a file is never
// refused here for its letters.
bool FieldsFitDataLines(const QWidget* window);
