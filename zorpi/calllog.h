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
  // Lines of a file as it is now (at most the first 256); a missing file is noted as such.
  void File(const std::string& name);
  void Append(int result);

 private:
  std::string text_;
};

// A KONFIG.TXT line with the password of its modem or LAN field replaced by asterisks.
std::string MaskKonfigLine(std::string_view line);

}  // namespace zorpi
