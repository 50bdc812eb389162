#pragma once
// One reading of a data file's bytes for every reader of them: the load's window, the save's
// question and its rehearsal, the send's check (DataFileTo852 with the file's name). Bytes the
// program wrote in 852 are 852 (platform/written852.h); a reading the user chose at a load holds
// for the same bytes for the rest of the run (a choice of 852 for good); other bytes are read as
// the judgement of platform/datafiletext.h gives: silently where it is certain, else a load or a
// send asks, and a reader that cannot ask takes the judged reading as a guess.
#include <string>
#include <string_view>

#include "platform/datafiletext.h"

// A load's read: as DataFileTo852(name, bytes), but bytes not read silently and not yet
// decided are asked about (on the window thread, outside a rehearsed save): each reading of
// DataFileChoices whose text differs from the ones before it is a button (one that reads alike
// is named with it), the first line they differ in shown in each, the judged reading the
// default; the answer becomes the reading of these bytes (Asked set).
TDataFileText DataFileTo852AtLoad(const std::string& name, std::string& bytes);
// A send's check of a file as it stands, asked as the load asks (a file no load has read too).
TDataFileText DataFileTo852AtSend(const std::string& name, std::string& bytes);

// The judgement the readings rest on; a test puts in its own (nullptr puts JudgeDataFile back).
using TDataFileJudge = TDataFileJudgement (*)(std::string_view bytes);
void SetDataFileJudgeForTests(TDataFileJudge judge);
// Forgets the choices of this run, as a new start would; for tests.
void ForgetDataFileReadingsForTests();
