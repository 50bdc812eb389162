// The INI reader: any bytes as marbolinex.ini, then a few reads and a write back.
#include "platform/inifile.h"
#include "platform/sysutils.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Start();
  fuzz::Put("fuzz.ini", fuzz::Bytes(data, size));
  TIniFile ini("fuzz.ini");
  ini.ReadString("settings", "CurrentDir", "");
  ini.ReadInteger("settings", "Name34", 0);
  ini.ReadBool("Settings", "x", false);
  ini.SectionExists("a");
  // A write may be refused (a file whose lines a Ctrl-Z leaves unread is kept when the user
  // says No): an error, never a crash.
  try {
    ini.WriteString("settings", "Name34", "1");
    ini.DeleteKey("settings", "CurrentDir");
    ini.EraseSection("a");
    ini.UpdateFile();
  } catch (const Exception&) {
  }
  return 0;
}
