#include "devicelink/zapis_rownolegly_wykrywanie.h"

#include "devicelink/zapis_rownolegly.h"

bool OdpowiedzKasy(uint8_t Typ, const std::string& Nr) {
  const auto cyfra = [](char c) { return c >= '0' && c <= '9'; };
  if (Nr.size() != 2 || !cyfra(Nr[0]) || !cyfra(Nr[1])) return false;
  // Type 0 is no register's: its text is the one of every unknown code.
  return ZamienNumerNaTypKasy(Typ) != ZamienNumerNaTypKasy(0);
}
