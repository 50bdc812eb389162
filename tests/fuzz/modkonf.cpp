// modkonf.txt: the SIM card's PIN read from and put into its "+CPIN" lines.
#include "devicelink/modkonf.h"

#include "platform/sysutils.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Start();
  fuzz::Put("modkonf.txt", fuzz::Bytes(data, size));
  try {
    std::string pin;
    if (PINZPliku(pin)) PINDoPliku("1234");
  } catch (const ERangeError&) {
    // a "+CPIN" line too short for a PIN is reported so
  }
  return 0;
}
