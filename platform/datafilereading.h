#pragma once
// One reading of a data file's bytes for every reader of them: the load's window, the save's
// question and its rehearsal, the send's check (DataFileTo852 with the file's name). Bytes the
// program wrote in 852 are 852 (platform/written852.h); a reading the user chose at a close call
// holds for the same bytes for the rest of the run (a choice of 852 for good); other bytes are
// read as the judgement of platform/datafiletext.h gives, an undecided close call as 852. Only a
// load asks.
#include <string>
#include <string_view>

#include "platform/datafiletext.h"

// A load's read: as DataFileTo852(name, bytes), but a close call not yet decided is asked (on the
// window thread, outside a rehearsed save) with the first line the two readings differ in shown
// in both, 852 the default button; the answer becomes the reading of these bytes (Asked set).
TDataFileText DataFileTo852AtLoad(const std::string& name, std::string& bytes);

// The judgement the readings rest on; a test puts in its own (nullptr puts JudgeDataFile back).
using TDataFileJudge = TDataFileJudgement (*)(std::string_view bytes);
void SetDataFileJudgeForTests(TDataFileJudge judge);
// Forgets the choices of this run, as a new start would; for tests.
void ForgetDataFileReadingsForTests();
