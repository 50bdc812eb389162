// The library's field and number helpers.
#include <cstring>
#include <string_view>

#include "zorpi/datafile.h"
#include "zorpi/exports.h"

namespace {

// Views a C string up to its terminator, searching at most 4096 bytes; with no terminator in that
// span the view is cut to 4095 characters, and a null pointer gives an empty view.
std::string_view Text(const char* s) {
  if (!s) return {};
  const void* nul = std::memchr(s, '\0', 4096);
  return std::string_view(s, nul ? static_cast<size_t>(static_cast<const char*>(nul) - s) : 4095);
}

// A number as the data lines carry it: blanks around it and the data line's "$" mark allowed.
bool Unsigned(const char* s, unsigned long long max, unsigned long long& v) {
  std::string_view t = zorpi::TrimBlanks(Text(s));
  if (!t.empty() && t[0] == '$') t.remove_prefix(1);
  long long n = 0;
  // ParseNumber yields a signed value, and a negative one turns huge when cast to unsigned, so it
  // exceeds every max passed here and is refused; a blank left inside the text, as in "1 2", is
  // refused too.
  if (!zorpi::ParseNumber(t, n) || t.find(' ') != std::string_view::npos ||
      static_cast<unsigned long long>(n) > max)
    return false;
  v = static_cast<unsigned long long>(n);
  return true;
}

}  // namespace

extern "C" {

// Copies field number field of line into out and ends it with a terminator, so out needs room for
// the field plus one byte; memmove lets out be the same buffer as line.
bool _NapisZawieraDana(char* line, uint8_t field, char* out) {
  std::string_view f;
  if (!line || !out || !zorpi::FieldOf(Text(line), field, f)) return false;
  std::memmove(out, f.data(), f.size());
  out[f.size()] = '\0';
  return true;
}

bool _PoprawnaLiczbaTypuByte(char* text, uint8_t* value) {
  unsigned long long v;
  if (!value || !Unsigned(text, 0xFF, v)) return false;
  *value = static_cast<uint8_t>(v);
  return true;
}

bool _PoprawnaLiczbaTypuWord(char* text, uint16_t* value) {
  unsigned long long v;
  if (!value || !Unsigned(text, 0xFFFF, v)) return false;
  *value = static_cast<uint16_t>(v);
  return true;
}

bool _PoprawnaLiczbaTypuLong(char* text, uint32_t* value) {
  unsigned long long v;
  if (!value || !Unsigned(text, 0xFFFFFFFFull, v)) return false;
  *value = static_cast<uint32_t>(v);
  return true;
}

// Only 0 and 1 pass the range check, so "$1" gives true and "2" is refused.
bool _PoprawnaLiczbaTypuBoolean(char* text, bool* value) {
  unsigned long long v;
  if (!value || !Unsigned(text, 1, v)) return false;
  *value = v == 1;
  return true;
}

// "4.3210" gives the digits 43210 and 4 decimal places; a point or a comma separates them.
// The flag is not looked at.
bool _PoprawnaLiczbaZmiennoprzecinkowa(char* text, uint32_t* value, uint8_t* decimals, bool) {
  if (!value || !decimals) return false;
  std::string_view t = zorpi::TrimBlanks(Text(text));
  if (!t.empty() && t[0] == '$') t.remove_prefix(1);
  unsigned long long digits = 0;
  int places = -1, count = 0;
  // Trace "4.3210": the point sets places to 0, the four digits after it raise it to 4, and digits
  // reaches 43210; "12" leaves places at -1, stored as 0 decimals, and a second separator, as in
  // "1.2.3", is refused.
  for (char ch : t) {
    if (ch == '.' || ch == ',') {
      if (places >= 0) return false;
      places = 0;
      continue;
    }
    if (ch < '0' || ch > '9') return false;
    digits = digits * 10 + static_cast<unsigned>(ch - '0');
    if (digits > 0xFFFFFFFFull) return false;
    ++count;
    if (places >= 0) ++places;
  }
  // count rules out empty text and a lone separator; more than 255 places would not fit the
  // decimals byte.
  if (count == 0 || places > 255) return false;
  *value = static_cast<uint32_t>(digits);
  *decimals = static_cast<uint8_t>(places < 0 ? 0 : places);
  return true;
}

}  // extern "C"
