// The device functions of the library, each run against the simulated register.
#include "zorpi/exports.h"

#include <algorithm>
#include <cstring>

#include "zorpi/call.h"
#include "zorpi/registermemory.h"
#include "zorpi/simcontrol.h"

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

uint8_t _FolderStanuSymulatora(char* folder) {
  zorpisim::StateFolderChoice choice = zorpisim::ChooseStateFolder();
  // A folder taken, but one the last call could not keep its register in: that folder and why.
  if (const zorpi::FolderFailure failure = zorpi::LastFolderFailure();
      choice.refusal == zorpisim::StateFolderRefusal::None &&
      failure.why != zorpisim::StateFolderRefusal::None)
    choice = {failure.folder, failure.why};
  if (folder) {
    const size_t n = std::min<size_t>(choice.folder.size(), 4095);
    std::memcpy(folder, choice.folder.data(), n);
    folder[n] = '\0';
  }
  return static_cast<uint8_t>(choice.refusal);
}
}
