#pragma once
// Service behaviour of the simulated register: an erased clock refuses the identity queries,
// printing goes on for a few status polls after a printout, and a report can be made to answer
// a chosen result code.
#include <cstdint>

#include "zorpi/call.h"

namespace zorpi {

// register.ini keys: "printpolls" (status polls a printout lasts, default 0), "printing" (polls
// left), "reportresult" (result code of the next report, used once), "cmoserror" (1: the identity
// and type queries answer 101 while status byte 2 says the clock memory is erased).
uint8_t PrintingStatus(RegisterMemory& reg, uint8_t byte3);
void StartPrinting(RegisterMemory& reg);
uint8_t ReportOutcome(RegisterMemory& reg, uint8_t computed);

uint8_t ReadIdentityUnlessClockErased(Call& c);
uint8_t ReadDeviceTypeUnlessClockErased(Call& c);

}  // namespace zorpi
