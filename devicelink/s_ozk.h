#pragma once
// Working-file tables and the run's shared flags.
#include <array>
#include <atomic>
#include <cstdint>
#include <string>

// Entries are numbered from 1; entry 0 is unused.
extern const std::array<std::string, 42> NazwyPlikow;
extern const std::array<std::string, 42> NazwyPlikowTymczasowych;
extern const std::array<std::string, 9> NazwyPlikowSpecjalnych;

extern std::atomic<bool> WlaczKomunikaty;        // progress messages of the library are handled
extern std::array<uint32_t, 5> NumerKomunikatu;  // registered progress-message ids
extern uint8_t CzyOLubZLubK;                     // operation chosen on the data page
