/*
 * Answers the chosen fiscal result byte once, then clears the register key.
 */
#include "zorpi/sim_fiskal.h"

namespace zorpi {

uint8_t FiscalRefusal(RegisterMemory& reg) {
  if (reg.Get("fiscalresult").empty()) return 0;
  const auto code = static_cast<uint8_t>(reg.GetNumber("fiscalresult") & 0xFF);
  reg.Set("fiscalresult", "");
  return code;
}

}  // namespace zorpi
