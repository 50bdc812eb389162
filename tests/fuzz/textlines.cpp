// The text-line reader: line ends CR, LF and CR LF, Ctrl-Z ending the file, the bytes taken into
// the data files' code page from the encoding the judgement (or the user, in a close call) gives.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/datafiletext.h"
#include "platform/textfile.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Start();
  const std::string_view bytes = fuzz::Bytes(data, size);
  fuzz::Put("lines.txt", bytes);
  TextFileReader reader;
  if (!reader.Open("lines.txt")) std::abort();
  // The reader takes the judged reading of a file it reads silently, else one the load offers
  // (the boxes here answer as they are told): the lines are that reading's.
  const TDataFileJudgement judged = JudgeDataFile(bytes);
  const TDataFileCoding taken = reader.Coding().Coding;
  const std::vector<TDataFileCoding> offered = DataFileChoices(judged);
  if (DataFileReadSilently(judged)
          ? taken != judged.Coding
          : std::find(offered.begin(), offered.end(), taken) == offered.end())
    std::abort();
  std::string in852(bytes);
  DataFileTo852(in852, taken);
  const std::vector<std::string> lines = SplitTextLines(in852);
  std::string line;
  size_t n = 0;
  while (reader.ReadLn(line))
    if (n >= lines.size() || lines[n++] != line) std::abort();  // both readers agree
  if (n != lines.size()) std::abort();
  return 0;
}
