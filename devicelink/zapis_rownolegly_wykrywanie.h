#pragma once
// What the port probe of the parallel-write page takes for a register's answer.
#include <cstdint>
#include <string>

// A register number of two digits and a type code the page knows. Anything else came from a
// register queried at another speed than its own, or from another device: no answer at all.
bool OdpowiedzKasy(uint8_t Typ, const std::string& Nr);
