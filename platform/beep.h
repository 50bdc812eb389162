#pragma once
// The one place a beep sounds; tests count beeps here.
#include <atomic>

void Beep(unsigned frequency, unsigned durationMs);
extern std::atomic<int> BeepCount;
extern std::atomic<bool> BeepSilenced;  // tests keep the bell quiet
// The system's default sound for refused input; counted like Beep.
inline void MessageBeep(unsigned /*type*/) {
  Beep(0, 0);
}
