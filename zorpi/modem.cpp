// The cash-register modem and the LAN controller: the modem link, the controller's version, its
// access password and ring count.
#include "zorpi/datafile.h"
#include "zorpi/handlers.h"

namespace zorpi {
namespace {

constexpr int kModem = 2;
constexpr int kLan = 5;

// modkonf.txt holds comment lines (";") and AT-command lines ("$AT...").
uint8_t CheckModemConfiguration(const Call& c) {
  std::string bytes;
  // Reading fails with kCannotOpenModkonf; a file holding only blank or ";" lines is refused like
  // a malformed one, because at least one "$AT" line is required.
  if (!ReadDataFile(c.server.modkonf, bytes)) return kCannotOpenModkonf;
  bool commands = false;
  for (auto l : SplitLines(bytes)) {
    if (l.empty() || l[0] == ';') continue;
    if (l.size() < 3 || l[0] != '$' || !SameName(l.substr(1, 2), "AT")) return kBadModkonf;
    commands = true;
  }
  return commands ? kOk : kBadModkonf;
}

std::string Value(const Call& c) {
  // Field 1 of the first data line without its leading "$", or an empty string when there is no
  // data.
  if (c.data.empty()) return {};
  std::string_view f1;
  FieldOf(c.data[0], 1, f1);
  return std::string(f1.substr(1));
}

}  // namespace

uint8_t StartModemLink(Call& c) {
  // On any connection other than the modem this succeeds without touching the register; the link
  // state lives in the register's "link" value, so a second start without a stop gives
  // kLinkStillUp.
  if (c.konfig.kind != kModem) return kOk;
  if (c.reg.Get("link") == "1") return kLinkStillUp;
  if (const uint8_t r = CheckModemConfiguration(c)) return r;
  // The configuration check runs first, so a bad modkonf is reported even when the password would
  // also mismatch.
  if (c.konfig.password != c.reg.Get("password")) return kNoAuthorisation;
  c.reg.Set("link", "1");
  return c.reg.Save() ? kOk : kCannotOpenPort;
}

uint8_t StopModemLink(Call& c) {
  if (c.konfig.kind != kModem) return kOk;
  if (c.reg.Get("link") != "1") return kNoLink;
  c.reg.Set("link", "0");
  return c.reg.Save() ? kOk : kCannotOpenPort;
}

uint8_t ReadModemVersion(Call& c) {
  if (c.konfig.kind != kModem && c.konfig.kind != kLan) return kNotInThisVersion;
  return c.WriteAnswer(c.File(1), "$" + c.reg.Get("modemversion") + "\r\n");
}

uint8_t WriteModemPassword(Call& c) {
  if (c.konfig.kind != kModem && c.konfig.kind != kLan) return kNotInThisVersion;
  if (c.data.empty()) return kIncompleteInput;
  const std::string password = Value(c);
  // Exactly eight characters after the "$": "$1234567" gives seven and is refused.
  if (password.size() != 8) return kBadInputData;
  c.reg.Set("password", password);
  return c.reg.Save() ? kOk : kCannotOpenPort;
}

uint8_t WriteRingCount(Call& c) {
  if (c.konfig.kind != kModem) return kNotInThisVersion;
  if (c.data.empty()) return kIncompleteInput;
  long long rings = 0;
  // "$0", "$16" or a non-number all give kBadInputData.
  if (!ParseNumber(Value(c), rings) || rings < 1 || rings > 15) return kBadInputData;
  c.reg.SetNumber("rings", rings);
  return c.reg.Save() ? kOk : kCannotOpenPort;
}

}  // namespace zorpi
