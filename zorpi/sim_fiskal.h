#pragma once
// Fiscalisation of the simulated register: a refusal can be chosen for the next record.
#include <cstdint>

#include "zorpi/call.h"

namespace zorpi {

// register.ini key "fiscalresult": the answer byte of the next fiscalisation record (used once),
// such as 123 (0x7B, goods-change report missing); 0 when none is chosen.
uint8_t FiscalRefusal(RegisterMemory& reg);

}  // namespace zorpi
