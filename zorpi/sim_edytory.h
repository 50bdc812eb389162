#pragma once
// Cashier messages of the simulated register: each waits under its cashier and identifier until
// the program deletes that one message.
#include <cstdint>

#include "zorpi/call.h"

namespace zorpi {

// A message replaces the waiting one of the same cashier (field 1) and identifier (field 4).
uint8_t WriteCashierMessages(Call& c);
// Deletes the waiting messages that the request's data lines name by cashier and identifier.
uint8_t EraseCashierMessages(Call& c);

}  // namespace zorpi
