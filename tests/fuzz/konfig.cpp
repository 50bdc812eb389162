// KONFIG.TXT lines: the connection parameters of one register.
#include "devicelink/s_komunik_konfig.h"
#include "platform/sysutils.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string line(fuzz::Bytes(data, size));
  try {
    if (WyciagnijParametryKomunikacji(line))
      LiniaKonfigTxt(1, ParametryKomunikacji, "");  // what the parsed line gives when written
  } catch (const Exception&) {
    // a field that is not a number (EConvertError) or out of its range (ERangeError) is
    // reported so
  }
  return 0;
}
