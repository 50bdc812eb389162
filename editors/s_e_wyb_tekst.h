#pragma once
// Small text helpers of the goods files: line walking over file bytes and number fields.
#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>

namespace towary_tekst {

// Calls f(line) for every line of the bytes: CR LF, a lone CR or a lone LF ends a line, Ctrl-Z
// ends the file, a last line without an end counts.
template <class F>
void DlaKazdejLinii(std::string_view bajty, F&& f) {
  if (auto z = bajty.find('\x1A'); z != std::string_view::npos) bajty = bajty.substr(0, z);
  const std::size_t n = bajty.size();
  std::size_t cr = bajty.find('\r'), lf = bajty.find('\n');
  std::size_t i = 0;
  while (i < n) {
    if (cr < i) cr = bajty.find('\r', i);
    if (lf < i) lf = bajty.find('\n', i);
    std::size_t j = std::min(std::min(cr, lf), n);
    if (!f(bajty.substr(i, j - i))) return;
    if (j == cr && j + 1 == lf) ++j;
    i = j + 1;
  }
}

// A whole decimal number, leading blanks allowed, as the text-to-number conversion takes it;
// false for anything else or when it does not fit in 64 bits.
inline bool Liczba(std::string_view s, int64_t& v) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool minus = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) minus = s[i++] == '-';
  if (i == s.size()) return false;
  uint64_t w = 0;
  for (; i < s.size(); ++i) {
    const unsigned d = static_cast<unsigned char>(s[i]) - '0';
    if (d > 9 || w > (uint64_t{1} << 63) / 10) return false;
    w = w * 10 + d;
    if (w > (uint64_t{1} << 63)) return false;
  }
  if (!minus && w > uint64_t{INT64_MAX}) return false;
  v = minus ? static_cast<int64_t>(0 - w) : static_cast<int64_t>(w);
  return true;
}

inline void DopiszLiczbe(std::string& cel, uint64_t v) {
  char buf[24];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
  (void)ec;
  cel.append(buf, p);
}

// The number in at least five digits, zero-padded ("00012").
inline void DopiszPiecCyfr(std::string& cel, uint64_t v) {
  char buf[24];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
  (void)ec;
  for (auto d = p - buf; d < 5; ++d) cel.push_back('0');
  cel.append(buf, p);
}

}  // namespace towary_tekst

namespace towary_tekst {
// Lets the window breathe during the long loops over the base.
void PompujKomunikaty();
// Beep and the error box "Błędny format pliku <name> (<line>)".
void PokazBlednyFormat(const std::string& nazwa, std::string_view linia);
// Hourglass (true) or default cursor on the main window.
void KursorOknaGlownego(bool klepsydra);
// Writes the whole file; EInOutError when it cannot be written.
void ZapiszPlik(const std::string& nazwa, const std::string& bajty);
// Backup copy before a file is overwritten; EInOutError when it cannot be made.
void KopiaPrzedZapisem(const std::string& nazwa);
}  // namespace towary_tekst
