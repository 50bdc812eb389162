// Raw command records: the register's answer bytes to status, electronic-copy, counter and
// tax-rate queries, and what fiscalisation, the clock record and the reports change in it.
#include <cstdio>
#include <ctime>

#include "zorpi/datafile.h"
#include "zorpi/devicetypes.h"
#include "zorpi/handlers.h"
#include "zorpi/sim_fiskal.h"
#include "zorpi/sim_uslugi.h"

namespace zorpi {
namespace {

constexpr uint8_t kAck = 0x06;
constexpr uint8_t kNakByte = 0x15;

// One parsed data line: the command byte, the answer length field and the data bytes that follow.
struct Record {
  int command = 0;
  long answerLength = 0;
  std::vector<uint8_t> data;
};

// Takes "0x" with one or two hex digits: "0x9B" gives 155, while "0x" and "0x123" are refused, so
// the value never exceeds 255.
bool ParseHex(std::string_view s, int& v) {
  if (s.size() < 3 || s[0] != '0' || (s[1] != 'x' && s[1] != 'X') || s.size() > 4) return false;
  v = 0;
  for (char ch : s.substr(2)) {
    int d;
    if (ch >= '0' && ch <= '9')
      d = ch - '0';
    else if (ch >= 'A' && ch <= 'F')
      d = ch - 'A' + 10;
    else if (ch >= 'a' && ch <= 'f')
      d = ch - 'a' + 10;
    else
      return false;
    v = v * 16 + d;
  }
  return true;
}

// Fields 1 to 4 must all be present; field 1 loses its first character, the "$" mark, before its
// hex command, field 4 must be 0 or 1, and field 5 is read only when field 3 is not 0. Field 3
// must equal the number of bytes found: "0x01:0x02" needs 2.
uint8_t ParseRecord(std::string_view line, Record& r) {
  std::string_view f[6];
  for (int i = 1; i <= 4; ++i)
    if (!FieldOf(line, i, f[i])) return kIncompleteInput;
  long long answer = 0, length = 0, flag = 0;
  if (!ParseHex(f[1].substr(1), r.command) || !ParseNumber(f[2], answer) ||
      !ParseNumber(f[3], length) || !ParseNumber(f[4], flag) || flag > 1)
    return kBadInputFormat;
  r.answerLength = static_cast<long>(answer);
  if (length == 0) return kOk;
  if (!FieldOf(line, 5, f[5])) return kIncompleteInput;
  size_t start = 0;
  // Running while start equals the size means a trailing colon leaves an empty piece, which
  // ParseHex refuses.
  while (start <= f[5].size()) {
    size_t colon = f[5].find(':', start);
    if (colon == std::string_view::npos) colon = f[5].size();
    int byte = 0;
    if (!ParseHex(f[5].substr(start, colon - start), byte) || byte > 255) return kBadInputFormat;
    r.data.push_back(static_cast<uint8_t>(byte));
    start = colon + 1;
  }
  return static_cast<long long>(r.data.size()) == length ? kOk : kBadInputData;
}

// Least significant byte first: 2048 gives 00 08 00 00.
void Put32(std::vector<uint8_t>& out, unsigned long v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// The electronic copy: "ecopy" holds card present, capacity and free space in MB, and occupied
// cache blocks.
std::vector<uint8_t> ElectronicCopy(const RegisterMemory& reg) {
  unsigned long card = 1, capacity = 2048, free = 2000, blocks = 0;
  // Values that sscanf cannot read keep the defaults above.
  std::sscanf(reg.Get("ecopy").c_str(), "%lu %lu %lu %lu", &card, &capacity, &free, &blocks);
  std::vector<uint8_t> t;
  // Without a card, capacity, free space and the flag byte further on are all 0.
  Put32(t, card ? capacity : 0);
  Put32(t, card ? free : 0);
  t.insert(t.end(), 4, 0);
  t.push_back(static_cast<uint8_t>(blocks & 3));
  t.push_back(card ? 0x30 : 0x00);
  t.push_back(0);
  t.push_back(0);
  t.push_back(0);
  t.push_back(0);
  return t;
}

// Result of a report command: 0 done, 2 no paper, 3 no user data or read-only.
uint8_t ReportResult(const std::array<uint8_t, 5>& s) {
  if (s[2] & 0x02) return 2;
  if (!(s[0] & 0x02) || (s[0] & 0x04) || (s[1] & 0x80)) return 3;
  return 0;
}

// Ten digits in pairs for year, month, day, hour and minute, with years from 2000 to 2099: year
// digits 2 and 4 give tm_year 124, and month digits 0 and 3 give tm_mon 2. mktime rolls a day past
// the month's end into the next month. The stored value is the offset from the host clock in
// seconds, and bit 0x10 of status byte 2 is cleared.
uint8_t SetClock(RegisterMemory& reg, const std::vector<uint8_t>& d) {
  if (d.size() != 10) return kBadInputData;
  for (uint8_t digit : d)
    if (digit > 9) return kBadInputData;
  std::tm tm{};
  tm.tm_year = 100 + d[0] * 10 + d[1];
  tm.tm_mon = d[2] * 10 + d[3] - 1;
  tm.tm_mday = d[4] * 10 + d[5];
  tm.tm_hour = d[6] * 10 + d[7];
  tm.tm_min = d[8] * 10 + d[9];
  tm.tm_isdst = -1;
  if (tm.tm_mon < 0 || tm.tm_mon > 11 || tm.tm_mday < 1 || tm.tm_mday > 31 || tm.tm_hour > 23 ||
      tm.tm_min > 59)
    return kBadInputData;
  const std::time_t wanted = std::mktime(&tm);
  reg.SetNumber("clock", static_cast<long long>(wanted - std::time(nullptr)));
  auto s = reg.status();
  s[1] &= static_cast<uint8_t>(~0x10);
  reg.setStatus(s);
  return kOk;
}

// Answers one command; the bytes go into field 7 of the answer line.
uint8_t Answer(Call& c, const Record& r, std::vector<uint8_t>& out) {
  // s is read once; the cases that change it write it back with setStatus.
  RegisterMemory& reg = c.reg;
  auto s = reg.status();
  switch (r.command) {
    case 0x9B:
      out = {s[0]};
      return kOk;
    case 0x94:
      out = {s[1]};
      return kOk;
    case 0x95:
      out = {PrintingStatus(reg, s[2])};
      return kOk;
    case 0x96:
      out = {s[3]};
      return kOk;
    case 0xF4:
      if (!HasElectronicCopy(reg.type())) return kNak;
      out = ElectronicCopy(reg);
      return kOk;
    // The counter's low two bytes, low first, then 0: 300 gives 2C 01 00.
    case 0x66: {
      const long long n = reg.GetNumber("receipt");
      out = {static_cast<uint8_t>(n & 0xFF), static_cast<uint8_t>((n >> 8) & 0xFF), 0};
      return kOk;
    }
    // Seven words, high byte first, then a 0: fifteen bytes in all.
    case 0xD0:
      for (uint16_t w : reg.taxes()) {
        out.push_back(static_cast<uint8_t>(w >> 8));
        out.push_back(static_cast<uint8_t>(w & 0xFF));
      }
      out.push_back(0);
      return kOk;
    // The 20 data bytes hold the seven words from offset 6, high byte first. A refusal from
    // FiscalRefusal or the NAK byte still returns kOk, so the line succeeds with the refusal as
    // its answer; setting bit 0x08 makes a repeat get the NAK byte.
    case 0x72: {
      if (r.data.size() != 20) return kBadInputData;
      if (const uint8_t refusal = FiscalRefusal(reg)) {
        out = {refusal};
        return kOk;
      }
      if ((s[0] & 0x08) || reg.GetNumber("receipt") != 0) {
        out = {kNakByte};
        return kOk;
      }
      std::array<uint16_t, 7> words{};
      for (size_t k = 0; k < words.size(); ++k)
        words[k] = static_cast<uint16_t>(r.data[6 + 2 * k] << 8 | r.data[7 + 2 * k]);
      reg.setTaxes(words);
      s[0] |= 0x08;
      reg.setStatus(s);
      out = {kAck};
      return kOk;
    }
    case 0x34: {
      const uint8_t e = SetClock(reg, r.data);
      if (!e) StartPrinting(reg);
      out = {e ? kNakByte : kAck};
      // Unlike the other cases, bad clock data fails the whole sequence even though out holds the
      // NAK byte.
      return e;
    }
    case 0x24:
    case 0x26:
    case 0x27:
      out = {ReportOutcome(reg, ReportResult(s))};
      if (out[0] == 0) StartPrinting(reg);
      return kOk;
    case 0x25:
    case 0x8F: {
      if (RefusesRemoteReports(reg)) return kNak;
      const uint8_t result = ReportOutcome(reg, ReportResult(s));
      if (result == 0) StartPrinting(reg);
      // Only 0x25 resets the receipt counter and advances the report and record counters, and only
      // when ReportOutcome gave 0.
      if (result == 0 && r.command == 0x25) {
        reg.SetNumber("receipt", 0);
        reg.SetNumber("report", reg.GetNumber("report") + 1);
        reg.SetNumber("record", reg.GetNumber("record") + 1);
      }
      out = {result, 0};
      return kOk;
    }
    default:
      return kNak;
  }
}

// Bytes come out as "06, 15": two hex digits each, with a comma and a blank between them.
std::string HexBytes(const std::vector<uint8_t>& bytes) {
  std::string out;
  char buf[4];
  for (size_t i = 0; i < bytes.size(); ++i) {
    std::snprintf(buf, sizeof buf, "%02X", bytes[i]);
    if (i) out += ", ";
    out += buf;
  }
  return out;
}

}  // namespace

// Lines run in order against the same register; the first error stops the run, names that line in
// raport.processed and returns before Save, so settings changed by earlier lines are not saved
// here.
uint8_t RunSequence(Call& c) {
  if (c.data.empty()) return kIncompleteInput;
  std::string out;
  for (size_t i = 0; i < c.data.size(); ++i) {
    Record r;
    std::vector<uint8_t> bytes;
    uint8_t e = ParseRecord(c.data[i], r);
    if (!e) e = Answer(c, r, bytes);
    if (e) {
      c.raport.processed = c.dataLineNumbers[i];
      return e;
    }
    std::string_view head = c.data[i];
    // Keeps the input line up to its fourth tab, fields 1 to 4, so the answer repeats them before
    // the result 0, the byte count and the bytes.
    for (int tabs = 0, k = 0; k < static_cast<int>(head.size()); ++k)
      if (head[static_cast<size_t>(k)] == '\t' && ++tabs == 4) {
        head = head.substr(0, static_cast<size_t>(k));
        break;
      }
    out += std::string(head) + "\t0\t" + std::to_string(bytes.size()) + "\t" + HexBytes(bytes) +
           "\r\n";
  }
  c.raport.processed = c.dataLineNumbers.back();
  c.raport.written = static_cast<long>(c.data.size());
  // The register is saved once, after every line has succeeded; a failed save is reported as
  // kCannotOpenPort.
  if (!c.reg.Save()) return kCannotOpenPort;
  return c.WriteAnswer(c.File(1), out);
}

}  // namespace zorpi
