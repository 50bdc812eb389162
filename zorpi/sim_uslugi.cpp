/*
 * Keeps service behaviour in register keys: a countdown that marks printing in status polls, and
 * one-shot chosen report results.
 */
#include "zorpi/sim_uslugi.h"

#include <string>

#include "zorpi/datafile.h"
#include "zorpi/handlers.h"

namespace zorpi {
uint8_t PrintingStatus(RegisterMemory& reg, uint8_t byte3) {
  const long long left = reg.GetNumber("printing");
  if (left <= 0) return byte3;
  reg.SetNumber("printing", left - 1);
  // Sets bit 0 of the third status byte; e.g. printpolls 3 marks the next three polls as printing.
  return static_cast<uint8_t>(byte3 | 0x01);
}

void StartPrinting(RegisterMemory& reg) {
  reg.SetNumber("printing", reg.GetNumber("printpolls"));
}

bool RefusesRemoteReports(RegisterMemory& reg) {
  if (reg.Get("reportresult") != "NAK") return false;
  reg.Set("reportresult", "");
  reg.Save();  // a refused call saves nothing else
  return true;
}

uint8_t ReportOutcome(RegisterMemory& reg, uint8_t computed) {
  const std::string chosen = reg.Get("reportresult");
  if (chosen.empty()) return computed;
  // Any value other than an empty one is read as a number, its low byte answered, and cleared so
  // it applies once.
  const auto code = static_cast<uint8_t>(reg.GetNumber("reportresult") & 0xFF);
  reg.Set("reportresult", "");
  return code;
}

}  // namespace zorpi
