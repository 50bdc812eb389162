/*
 * A millisecond tick count, and a Sleep whose waiting can be replaced by one global handler.
 */
#include "platform/timeutil.h"

#include <chrono>
#include <thread>

uint32_t GetTickCount() {
  using namespace std::chrono;
  // The cast keeps the low 32 bits, so the count wraps after about 49.7 days.
  return static_cast<uint32_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

namespace {
std::function<void(uint32_t)> g_sleep;
}

void SetSleepHandler(std::function<void(uint32_t ms)> handler) {
  g_sleep = std::move(handler);
}

void Sleep(uint32_t ms) {
  if (g_sleep) return g_sleep(ms);
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
