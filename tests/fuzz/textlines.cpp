// The text-line reader: line ends CR, LF and CR LF, Ctrl-Z ending the file, the bytes taken into
// the data files' code page from whatever encoding they are in.
#include <cstdlib>

#include "platform/datafiletext.h"
#include "platform/textfile.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Start();
  const std::string_view bytes = fuzz::Bytes(data, size);
  std::string in852(bytes);
  DataFileTo852(in852);
  const std::vector<std::string> lines = SplitTextLines(in852);
  fuzz::Put("lines.txt", bytes);
  TextFileReader reader;
  if (!reader.Open("lines.txt")) std::abort();
  std::string line;
  size_t n = 0;
  while (reader.ReadLn(line))
    if (n >= lines.size() || lines[n++] != line) std::abort();  // both readers agree
  if (n != lines.size()) std::abort();
  return 0;
}
