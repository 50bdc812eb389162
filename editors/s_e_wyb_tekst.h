#pragma once
// Small text helpers of the goods files: line walking over file bytes and number fields.
#include <algorithm>
#include <bit>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace towary_tekst {

// Where the line from i ends: its first CR or LF, or the end of the bytes. One pass over sixteen
// (or eight) bytes at a time: a search for each of the two would read every line twice.
inline std::size_t KoniecLinii(std::string_view b, std::size_t i) {
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
  for (; i + 16 <= b.size(); i += 16) {
    const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b.data() + i));
    if (const auto m = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(w, cr), _mm_cmpeq_epi8(w, lf))));
        m != 0)
      return i + static_cast<std::size_t>(std::countr_zero(m));
  }
#else
  constexpr uint64_t k7F = 0x7F7F7F7F7F7F7F7Full;
  constexpr uint64_t kCR = 0x0D0D0D0D0D0D0D0Dull, kLF = 0x0A0A0A0A0A0A0A0Aull;
  const auto zera = [](uint64_t w) { return ~(((w & k7F) + k7F) | w | k7F); };
  if constexpr (std::endian::native == std::endian::little) {
    for (; i + 8 <= b.size(); i += 8) {
      uint64_t w;
      std::memcpy(&w, b.data() + i, 8);
      if (const uint64_t z = zera(w ^ kCR) | zera(w ^ kLF); z != 0)
        return i + static_cast<std::size_t>(std::countr_zero(z) / 8);
    }
  }
#endif
  for (; i < b.size(); ++i)
    if (b[i] == '\r' || b[i] == '\n') return i;
  return b.size();
}

// Calls f(line) for every line of the bytes, Ctrl-Z included: CR LF, a lone CR or a lone LF
// ends a line, a last line without an end counts.
template <class F>
void DlaKazdejLiniiDoKonca(std::string_view bajty, F&& f) {
  const std::size_t n = bajty.size();
  std::size_t i = 0;
  while (i < n) {
    const std::size_t j = KoniecLinii(bajty, i);
    if (!f(bajty.substr(i, j - i))) return;
    i = j + (j + 1 < n && bajty[j] == '\r' && bajty[j + 1] == '\n' ? 2 : 1);
  }
}

// The same, where Ctrl-Z ends the file.
template <class F>
void DlaKazdejLinii(std::string_view bajty, F&& f) {
  if (auto z = bajty.find('\x1A'); z != std::string_view::npos) bajty = bajty.substr(0, z);
  DlaKazdejLiniiDoKonca(bajty, std::forward<F>(f));
}

// DlaKazdejLinii for the goods load, in one pass over the bytes: f(line, whether it holds a NUL).
// Whether a Ctrl-Z ended the lines.
template <class F>
bool DlaKazdejLiniiZNul(std::string_view b, F&& f) {
  const std::size_t n = b.size();
  std::size_t i = 0;
  while (i < n) {
    std::size_t j = i;
    bool nul = false;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n'), sub = _mm_set1_epi8('\x1A');
    const __m128i zero = _mm_setzero_si128();
    for (; j + 16 <= n; j += 16) {
      const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b.data() + j));
      const auto koniec = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(
          _mm_or_si128(_mm_cmpeq_epi8(w, cr), _mm_cmpeq_epi8(w, lf)), _mm_cmpeq_epi8(w, sub))));
      const auto zera = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(w, zero)));
      if (koniec != 0) {
        const int k = std::countr_zero(koniec);
        nul = nul || (zera & ((1u << k) - 1u)) != 0;
        j += static_cast<std::size_t>(k);
        break;
      }
      nul = nul || zera != 0;
    }
#endif
    for (; j < n && b[j] != '\r' && b[j] != '\n' && b[j] != '\x1A'; ++j) nul = nul || b[j] == '\0';
    if (!f(b.substr(i, j - i), nul)) return false;
    if (j < n && b[j] == '\x1A') return true;
    i = j + (j + 1 < n && b[j] == '\r' && b[j + 1] == '\n' ? 2 : 1);
  }
  return false;
}

// The line as a message shows it: control bytes other than TAB as "^" and a letter ("^@" for
// NUL, "^Z" for Ctrl-Z), so that none cuts the text or hides. A line longer than a goods line in
// its long form shows its start and "...": a box wider than the screen helps no one, and laying
// out megabytes of text would stop the window for half a minute.
constexpr std::size_t PokazywanychZnakowLinii = 120;
inline std::string WidocznyTekst(std::string_view linia) {
  const bool ucieta = linia.size() > PokazywanychZnakowLinii;
  if (ucieta) linia = linia.substr(0, PokazywanychZnakowLinii);
  std::string w;
  w.reserve(linia.size() + 3);
  for (const char c : linia) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 && c != '\t') {
      w += '^';
      w += static_cast<char>(b + 0x40);
    } else {
      w += c;
    }
  }
  if (ucieta) w += "...";
  return w;
}

bool LiczbaZOdstepamiIZnakiem(std::string_view s, int64_t& v);

// The text is digits alone (one at least).
[[gnu::always_inline]] inline bool SameCyfry(std::string_view s) {
  unsigned inne = s.empty() ? 1u : 0u;
  for (const char c : s) inne |= static_cast<unsigned>(static_cast<unsigned char>(c) - '0' > 9);
  return inne == 0;
}

// A whole decimal number, leading blanks allowed, as the text-to-number conversion takes it;
// false for anything else or when it does not fit in 64 bits. cyfry tells the text is digits
// alone (no blank, no sign).
[[gnu::always_inline]] inline bool Liczba(std::string_view s, int64_t& v, bool& cyfry) {
  // Every number of a goods line is a short run of digits: no blank, sign or overflow to mind.
  // No branch per digit: a field's digits are read in one run.
  if (!s.empty() && s.size() <= 18) {
    uint64_t w = 0;
    unsigned inne = 0;
    for (const char c : s) {
      const unsigned d = static_cast<unsigned char>(c) - '0';
      inne |= static_cast<unsigned>(d > 9);
      w = w * 10 + d;
    }
    if (inne == 0) {
      cyfry = true;
      v = static_cast<int64_t>(w);
      return true;
    }
    // Neither a digit, a blank nor a sign alone is a number.
    if (s.size() == 1) {
      cyfry = false;
      return false;
    }
  }
  cyfry = false;
  return LiczbaZOdstepamiIZnakiem(s, v);
}

[[gnu::always_inline]] inline bool Liczba(std::string_view s, int64_t& v) {
  bool cyfry = false;
  return Liczba(s, v, cyfry);
}

// The rest of Liczba: blanks, a sign, long runs of digits, out of line as hardly any field has
// them.
[[gnu::noinline]] inline bool LiczbaZOdstepamiIZnakiem(std::string_view s, int64_t& v) {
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
  if (v < 100000) {  // every PLU: its five digits at once
    char piec[5];
    for (int k = 5; k-- > 0; v /= 10) piec[k] = static_cast<char>('0' + v % 10);
    cel.append(piec, 5);
    return;
  }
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
// Beep and the error box "Błędny format pliku <name>, wiersz <number> (<line>)"; the line shows
// as WidocznyTekst does.
void PokazBlednyFormat(const std::string& nazwa, std::string_view linia, std::size_t wiersz);
// The boxes of the bad lines of one load: after every few shown the user is asked whether to
// see more; those not shown are counted in one box at the end.
class TBledneLinie {
 public:
  static constexpr int Naraz = 5;
  explicit TBledneLinie(std::string nazwa) : nazwa_(std::move(nazwa)) {}
  void Pokaz(std::string_view linia, std::size_t wiersz);
  void Zakoncz();  // the box of the lines not shown, when there were any

 private:
  std::string nazwa_;
  int pokazanych_ = 0;
  bool dosc_ = false;
  uint32_t niePokazanych_ = 0;
};
// Hourglass (true) or default cursor on the main window.
void KursorOknaGlownego(bool klepsydra);
// Writes the whole file; EInOutError when it cannot be written.
void ZapiszPlik(const std::string& nazwa, const std::string& bajty);
// Backup copy before a file is overwritten; EInOutError when it cannot be made.
void KopiaPrzedZapisem(const std::string& nazwa);
}  // namespace towary_tekst
