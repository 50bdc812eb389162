#include "zorpi/registermemory.h"

#include <cstdio>
#include <sstream>

#include "zorpi/datafile.h"
#include "zorpi/devicetypes.h"

namespace zorpi {
namespace {

struct Default {
  const char* key;
  const char* value;
};
// Producer and user data present, program version 3, training mode, service from PC on.
constexpr Default kDefaults[] = {{"type", "126"},
                                 {"number", "1"},
                                 {"unique", "ZOR00000001"},
                                 {"status", "33 01 00 00 00"},
                                 {"receipt", "0"},
                                 {"report", "1"},
                                 {"record", "0"},
                                 {"tax", "2300 800 500 0 16384 32768 32768"},
                                 {"clock", "0"},
                                 {"speed", "0"},
                                 {"password", "TRAMSOLD"},
                                 {"rings", "3"},
                                 {"link", "0"},
                                 {"letter", "C"},
                                 {"modemversion", "1.05"},
                                 {"ecopy", "1 2048 2000 0"}};

std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\r\n";
  return out;
}

std::string SettingsBytes(int count) {
  std::vector<std::string> lines;
  for (int k = 1; k <= count; ++k) lines.push_back("$" + std::to_string(k) + "\t0");
  return Lines(lines);
}

}  // namespace

bool RegisterMemory::Load(const std::string& connection) {
  connection_ = connection;
  dir_ = zorpisim::RegisterDir(connection);
  if (!zorpisim::EnsureDir(dir_)) return false;
  settings_ = zorpisim::ReadSettings(dir_ + "/" + zorpisim::kRegisterFile);
  auto& values = settings_[""];
  bool added = false;
  for (const auto& d : kDefaults) {
    if (values.count(d.key)) continue;
    values[d.key] = d.value;
    added = true;
  }
  return !added || Save();
}

bool RegisterMemory::Save() {
  return zorpisim::WriteSettings(dir_ + "/" + zorpisim::kRegisterFile, settings_);
}

std::string RegisterMemory::Get(const std::string& key) const {
  auto sec = settings_.find("");
  if (sec == settings_.end()) return {};
  auto it = sec->second.find(key);
  return it == sec->second.end() ? std::string() : it->second;
}

long long RegisterMemory::GetNumber(const std::string& key) const {
  long long v = 0;
  if (ParseNumber(Get(key), v)) return v;
  for (const auto& d : kDefaults)
    if (key == d.key && ParseNumber(d.value, v)) return v;
  return 0;
}

void RegisterMemory::Set(const std::string& key, const std::string& value) {
  settings_[""][key] = value;
}

void RegisterMemory::SetNumber(const std::string& key, long long value) {
  Set(key, std::to_string(value));
}

std::array<uint8_t, 5> RegisterMemory::status() const {
  std::array<uint8_t, 5> out{};
  std::istringstream in(Get("status"));
  for (auto& b : out) {
    std::string hex;
    if (!(in >> hex)) break;
    b = static_cast<uint8_t>(std::strtoul(hex.c_str(), nullptr, 16));
  }
  return out;
}

void RegisterMemory::setStatus(const std::array<uint8_t, 5>& bytes) {
  std::string text;
  for (uint8_t b : bytes) {
    char buf[4];
    std::snprintf(buf, sizeof buf, "%02X", b);
    if (!text.empty()) text += ' ';
    text += buf;
  }
  Set("status", text);
}

std::array<uint16_t, 7> RegisterMemory::taxes() const {
  std::array<uint16_t, 7> out{};
  out.fill(0x8000);
  std::istringstream in(Get("tax"));
  for (auto& w : out) {
    unsigned long v;
    if (!(in >> v)) break;
    w = static_cast<uint16_t>(v);
  }
  return out;
}

void RegisterMemory::setTaxes(const std::array<uint16_t, 7>& words) {
  std::string text;
  for (uint16_t w : words) text += (text.empty() ? "" : " ") + std::to_string(w);
  Set("tax", text);
}

std::string RegisterMemory::LoadSet(std::string_view set) const {
  std::string bytes;
  if (zorpisim::ReadBytes(dir_ + "/" + std::string(set) + ".txt", bytes)) return bytes;
  if (set == "bajty") return SettingsBytes(24);
  if (set == "dkbajty") return SettingsBytes(8);
  if (set == "dnbajty") return SettingsBytes(16);
  if (set == "naglowek")
    return Lines({"$1\t   SKLEP SYMULOWANY\t1\t0", "$2\tUL. TESTOWA 1\t0\t0",
                  "$3\t00-001 WARSZAWA\t0\t0", "$4\tNIP 123-456-78-19\t0\t0", "$5\t\t0\t0",
                  "$6\t\t0\t0"});
  if (set == "vat") {
    std::vector<std::string> lines;
    const auto words = taxes();
    for (size_t k = 0; k < words.size(); ++k)
      lines.push_back("$" + std::to_string(k + 1) + "\t" + TaxRateText(words[k]));
    return Lines(lines);
  }
  return {};
}

bool RegisterMemory::SaveSet(std::string_view set, std::string_view bytes) {
  return zorpisim::WriteBytes(dir_ + "/" + std::string(set) + ".txt", std::string(bytes));
}

std::string TaxRateText(uint16_t word) {
  if (word == 0x4000) return "ZWOLNIONA";
  if (word >= 0x4000) return "REZERWA";
  char buf[16];
  std::snprintf(buf, sizeof buf, "%u.%02u", word / 100u, word % 100u);
  return buf;
}

}  // namespace zorpi
