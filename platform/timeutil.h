#pragma once
#include <cstdint>

uint32_t GetTickCount();  // milliseconds of a monotonic clock, wrapping like the Windows call
void Sleep(uint32_t ms);
