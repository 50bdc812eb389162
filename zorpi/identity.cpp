// Who the register is: its number, type, identity and settings, user data, clock, and the buffer
// of register types that the library keeps beside the data files.
#include <algorithm>
#include <cstdio>
#include <ctime>

#include "zorpi/datafile.h"
#include "zorpi/devicetypes.h"
#include "zorpi/handlers.h"

namespace zorpi {
namespace {

std::string Line(std::initializer_list<std::string> fields) {
  std::string out = "$";
  bool first = true;
  for (const auto& f : fields) {
    if (!first) out += '\t';
    out += f;
    first = false;
  }
  return out + "\r\n";
}

// The library remembers the type of each register it met; a buffer it cannot read or write is
// reported, and the program deletes it (errors 59 to 61).
uint8_t NoteDeviceType(const Call& c) {
  const std::string& name = c.server.ecrtbuf;
  std::string bytes;
  std::vector<std::string> keep;
  const std::string mine = c.reg.connection() + "\t" + std::to_string(c.reg.type());
  if (DataFileExists(name)) {
    if (!ReadDataFile(name, bytes)) return kCannotOpenTypeBuffer;
    for (auto l : SplitLines(bytes)) {
      if (l.empty()) continue;
      if (l[0] != '$' && l[0] != '#' && l[0] != ';') return kBadTypeBuffer;
      if (l[0] != '$') continue;
      std::string_view key;
      FieldOf(l, 1, key);
      if (key.substr(1) != c.reg.connection()) keep.emplace_back(l.substr(1));
    }
  }
  keep.push_back(mine);
  std::string out;
  for (const auto& k : keep) out += "$" + k + "\r\n";
  return WriteDataFile(name, out) ? kOk : kCannotWriteTypeBuffer;
}

// A register whose clock memory was erased (status byte 2 bit 4) answers the identification with
// 101 until its clock is set.
constexpr uint8_t kClockErased = 101;
bool ClockErased(const RegisterMemory& reg) {
  return (reg.status()[1] & 0x10) != 0;
}

std::tm RegisterClock(const RegisterMemory& reg) {
  const std::time_t t = std::time(nullptr) + static_cast<std::time_t>(reg.GetNumber("clock"));
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}

std::string Format(const std::tm& tm, const char* format) {
  char buf[32];
  std::strftime(buf, sizeof buf, format, &tm);
  return buf;
}

}  // namespace

uint8_t ReadRegisterNumber(Call& c) {
  return c.WriteAnswer(c.File(1), Line({std::to_string(c.reg.number())}));
}

uint8_t WriteRegisterNumber(Call& c) {
  if (c.data.empty()) return kIncompleteInput;
  long long n = 0;
  if (!ParseNumber(c.data[0].substr(1, c.data[0].find('\t') - 1), n)) return kBadInputData;
  if (n < 1 || n > 99) return kNumberOutOfRange;
  c.reg.SetNumber("number", n);
  c.raport.processed = c.dataLineNumbers[0];
  c.raport.written = 1;
  return c.reg.Save() ? kOk : kCannotOpenPort;
}

uint8_t ReadDeviceType(Call& c) {
  if (ClockErased(c.reg)) return kClockErased;
  if (const uint8_t r = NoteDeviceType(c)) return r;
  const auto status = c.reg.status();
  return c.WriteAnswer(c.File(1),
                       Line({std::to_string(c.reg.number()), std::to_string(status[0] >> 4),
                             std::to_string(c.reg.type())}));
}

uint8_t ReadLabelPrinterVersion(Call& c) {
  if (!IsLabelPrinter(c.reg.type())) return kNotInThisVersion;
  const std::string letter = c.reg.Get("letter").empty() ? "A" : c.reg.Get("letter");
  return c.WriteAnswer(
      c.File(1), Line({std::to_string(c.reg.number()), std::to_string(c.reg.type()), letter}));
}

uint8_t ReadIdentity(Call& c) {
  const int type = c.reg.type();
  if (IsFirstGeneration(type)) return kNak;
  if (ClockErased(c.reg)) return kClockErased;
  if (const uint8_t r = NoteDeviceType(c)) return r;
  const auto status = c.reg.status();
  const auto taxes = c.reg.taxes();
  const std::tm clock = RegisterClock(c.reg);
  std::string out;
  out += Line({c.reg.Get("unique"), std::to_string(c.reg.number()), std::to_string(type)});
  out += Line({Format(clock, "%d-%m-%Y"), Format(clock, "%H:%M")});
  std::string rates = "$";
  // Older registers report fewer than seven rates.
  const size_t count =
      static_cast<size_t>(std::clamp<long long>(c.reg.GetNumber("taxrates"), 1, 7));
  for (size_t k = 0; k < count; ++k) rates += (k ? "\t" : "") + TaxRateText(taxes[k]);
  out += rates + "\r\n";
  out += Line({std::to_string(c.reg.GetNumber("receipt"))});
  out += Line({std::to_string(c.reg.GetNumber("report"))});
  out += Line({std::to_string(c.reg.GetNumber("record"))});
  // Status items: bit b of status byte k is item 8(k - 1) + b + 1; 33 and 34 from the fifth
  // byte; the item 48 closes the list before the user data.
  for (int item = 1; item <= 34; ++item) {
    const int bit = (item - 1) % 8;
    const uint8_t byte = status[static_cast<size_t>((item - 1) / 8)];
    out += Line({std::to_string(item), (byte >> bit) & 1 ? "1" : "0"});
  }
  out += Line({"48", "0"});
  out += *c.reg.LoadSet("naglowek");
  return c.WriteAnswer(c.File(1), out);
}

uint8_t WriteUserData(Call& c) {
  if (const uint8_t r = WriteSetWhole(c)) return r;
  auto status = c.reg.status();
  status[0] |= 0x02;
  c.reg.setStatus(status);
  return c.reg.Save() ? kOk : kCannotOpenPort;
}

uint8_t ReadClock(Call& c) {
  const std::tm clock = RegisterClock(c.reg);
  return c.WriteAnswer(c.File(1), Line({Format(clock, "%y-%m-%d"), Format(clock, "%H:%M")}));
}

}  // namespace zorpi
