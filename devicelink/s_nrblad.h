#pragma once
// Error number of the last device-library call and the worker's operation number; the worker
// thread writes them while the main thread reads.
#include <atomic>
#include <cstdint>

extern std::atomic<uint16_t> NumerBledu;
extern std::atomic<uint16_t> JakaFunkcjeObslugiwac;
