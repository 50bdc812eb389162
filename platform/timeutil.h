#pragma once
#include <cstdint>
#include <functional>

uint32_t GetTickCount();  // milliseconds of a monotonic clock, wrapping like the Windows call
void Sleep(uint32_t ms);
// Replaces what Sleep does (tests record the waits instead of waiting); empty restores it.
void SetSleepHandler(std::function<void(uint32_t ms)> handler);
