/*
 * Holds the shared communication parameters, the connected device's type and number bytes and the
 * first-run flag, plus a line character-replacement helper.
 */
#include "devicelink/s_komunik.h"

TParametryKomunikacji ParametryKomunikacji;
std::array<uint8_t, 4> TypINrKasy{};
bool PierwszyRaz = true;

#include "platform/sysutils.h"

std::string PrzetworzLinie(const std::string& Linia, char DoZastapienia, char Nowy) {
  // The length is checked before any copy, so a longer line throws and nothing is replaced.
  if (Linia.size() > 255) throw ERangeError();
  std::string out = Linia;
  for (char& c : out)
    if (c == DoZastapienia) c = Nowy;
  return out;
}
