// The device functions of the library, each run against the simulated register.
#include "zorpi/exports.h"

#include "zorpi/call.h"

extern "C" {
#define ZORPI_DEFINE2(name)                               \
  uint8_t name(char* a1, char* a2) {                      \
    return zorpi::RunDeviceCall(#name, a1, a2 ? a2 : ""); \
  }
#define ZORPI_DEFINE1(name)                          \
  uint8_t name(char* a1) {                           \
    return zorpi::RunDeviceCall(#name, a1, nullptr); \
  }
ZORPI_FUNCS_2ARG(ZORPI_DEFINE2)
ZORPI_FUNCS_1ARG(ZORPI_DEFINE1)
#undef ZORPI_DEFINE2
#undef ZORPI_DEFINE1
}
