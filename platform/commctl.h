#pragma once
// Control of an open serial line by its handle (the descriptor the device library's
// GetCOMHandle gives): read and write time-outs and the DTR and RTS lines.
#include <cstdint>

struct COMMTIMEOUTS {
  uint32_t ReadIntervalTimeout = 0;  // ms
  uint32_t ReadTotalTimeoutMultiplier = 0;
  uint32_t ReadTotalTimeoutConstant = 0;  // ms
  uint32_t WriteTotalTimeoutMultiplier = 0;
  uint32_t WriteTotalTimeoutConstant = 0;
};

// A line read waits at most the longer of the interval and the constant, in steps of 100 ms
// (the line's own granularity); writes always wait until the bytes are out.
bool GetCommTimeouts(int32_t Handle, COMMTIMEOUTS& Timeouts);
bool SetCommTimeouts(int32_t Handle, const COMMTIMEOUTS& Timeouts);

constexpr int SETRTS = 3;
constexpr int CLRRTS = 4;
constexpr int SETDTR = 5;
constexpr int CLRDTR = 6;
bool EscapeCommFunction(int32_t Handle, int Function);
