#pragma once
// Service behaviour of the simulated register: printing goes on for a few status polls after a
// printout, and a report can be made to answer a chosen result code.
#include <cstdint>

#include "zorpi/call.h"

namespace zorpi {

// register.ini keys: "printpolls" (status polls a printout lasts, default 0), "printing" (polls
// left), "reportresult" (result code of the next report, used once).
uint8_t PrintingStatus(RegisterMemory& reg, uint8_t byte3);
void StartPrinting(RegisterMemory& reg);
uint8_t ReportOutcome(RegisterMemory& reg, uint8_t computed);
// "reportresult=NAK": the next daily or goods-change report is refused with NAK.
bool RefusesRemoteReports(RegisterMemory& reg);

}  // namespace zorpi
