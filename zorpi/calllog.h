#pragma once
// The call log of the state directory: one entry per call with its arguments, the request file
// and KONFIG.TXT as they were at the call, and the result. Passwords never reach it.
#include <string>
#include <string_view>

namespace zorpi {

class CallLogEntry {
 public:
  explicit CallLogEntry(std::string_view function);
  void Arg(std::string_view text);
  // Lines of a file as it is now (at most the first 256); a missing file is noted as such. The
  // passwords of the data set it carries (dataSet: "KONFIG", "ustdod", "rkasjer", "modhaslo",
  // "modkonf"; by the file's own name when not given) are masked.
  void File(const std::string& name, std::string_view dataSet = {});
  void Append(int result);

 private:
  std::string text_;
};

// A KONFIG.TXT line with the password of its modem or LAN field replaced by asterisks, whatever
// the spelling of its connection kind; a field 5 of no known shape is masked whole.
std::string MaskKonfigLine(std::string_view line);

}  // namespace zorpi
