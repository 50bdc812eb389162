#include "platform/datafiletext.h"

#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "platform/codepage.h"
#include "platform/datacodepage.h"
#include "platform/datafilescore.h"
#include "platform/loadaccount.h"
#include "platform/saverehearsal.h"

namespace {

// The Unicode text in 852; what 852 lacks becomes "?" and the first such letter is recorded.
std::string UnicodeDo852(const QString& tekst, TDataFileText& wynik) {
  std::string out;
  out.reserve(static_cast<std::size_t>(tekst.size()));
  std::size_t linia = 1;
  for (qsizetype i = 0; i < tekst.size(); ++i) {
    const char16_t u = tekst[i].unicode();
    // A byte-order mark carries no letter, wherever an exporter put it (some repeat it).
    if (u == 0xFEFF) continue;
    if (u == u'\n') ++linia;
    if (u < 0x80) {
      out.push_back(static_cast<char>(u));
      continue;
    }
    if (UnicodeIn852(u)) {
      out.push_back(
          static_cast<char>(Cp1250To852(static_cast<unsigned char>(fromQ(QString(QChar(u)))[0]))));
      continue;
    }
    ++wynik.LackingCount;
    if (wynik.LackingLines.empty() || wynik.LackingLines.back() != linia)
      wynik.LackingLines.push_back(linia);
    if (wynik.Lacking.empty()) {
      // A character beyond the first plane is named by its first half, which no code page has.
      wynik.Lacking = FirstLacking852(std::u16string_view(&u, 1));
      wynik.LackingLine = linia;
    }
    out.push_back('?');
    if (QChar::isHighSurrogate(u) && i + 1 < tekst.size() && tekst[i + 1].isLowSurrogate()) ++i;
  }
  return out;
}

}  // namespace

TDataFileCoding DataFileCoding(std::string_view bytes) {
  return JudgeDataFile(bytes).Coding;
}

TDataFileJudgement JudgeDataFile(std::string_view bytes) {
  // The register's and the program's files are 852: a reading of equal weight is judged 852.
  // Within the band either way of that balance the call is too close to tell: the user settles
  // it, the judged reading the default.
  constexpr int64_t kPrzewaga852 = 5, kPasmo = 10, kPasmoJednegoSlowa = 30;
  const TDataFileScores s = ScoreDataFile(bytes);
  const auto nr = [](TDataFileCoding c) { return static_cast<std::size_t>(c); };
  TDataFileJudgement j;
  // A byte-order mark says what the file is: no other reading is offered.
  if (s.Marked) {
    j.Coding = j.Other = *s.Marked;
    j.Unmeant = ((1u << kDataFileCodings) - 1) & ~(1u << nr(j.Coding));
    j.Marked = true;
    return j;
  }
  const auto gotowa = [&] {
    j.Doubtful = !s.Certain[nr(j.Coding)];
    if (DataFileReadSilently(j)) return j;
    // Readings giving control characters are none a person means while another gives none.
    std::array<bool, kDataFileCodings> sterujace = DataFileControls(bytes);
    bool czysta = false;
    for (std::size_t k = 0; k < kDataFileCodings; ++k)
      czysta = czysta || (s.Possible[k] && !sterujace[k]);
    // A one-byte reading that is none (ISO-8859-2's control codes, Windows-1250's bytes of no
    // character) gives control characters too.
    for (const TDataFileCoding c : {TDataFileCoding::Windows1250, TDataFileCoding::Iso88592})
      sterujace[nr(c)] = sterujace[nr(c)] || !s.Possible[nr(c)];
    for (std::size_t k = 0; k < kDataFileCodings; ++k)
      if (czysta && sterujace[k] && k != nr(j.Coding)) j.Unmeant |= 1u << k;
    return j;
  };
  // Readings that give 852's text are 852.
  int64_t koszt852 = s.Cost[nr(TDataFileCoding::Cp852)];
  std::vector<TDataFileCoding> inne;
  for (std::size_t k = 0; k < kDataFileCodings; ++k) {
    const auto c = static_cast<TDataFileCoding>(k);
    if (c == TDataFileCoding::Cp852 || !s.Possible[k]) continue;
    if (s.Same852[k])
      koszt852 = std::min(koszt852, s.Cost[k]);
    else
      inne.push_back(c);
  }
  if (inne.empty()) return gotowa();
  const int64_t waga852 = koszt852 - kPrzewaga852;
  // A reading that differs from 852 in signs alone (a degree for a shade) tells nothing against
  // it unless it explains the file clearly better.
  const auto liczy = [&](TDataFileCoding c) {
    return !s.SignsOnly[nr(c)] || s.Cost[nr(c)] + kPasmo <= waga852;
  };
  // The likeliest first; on a tie the order of TDataFileCoding.
  std::stable_sort(inne.begin(), inne.end(), [&](TDataFileCoding a, TDataFileCoding b) {
    return std::pair(!liczy(a), s.Cost[nr(a)]) < std::pair(!liczy(b), s.Cost[nr(b)]);
  });
  const TDataFileCoding najlepsza = inne.front();
  // One word read with one letter or another ("Cibuľa" or "Cibuża") is all a file may hold: a
  // margin drawn from it says little.
  const int64_t pasmo = s.OneWord && s.LettersOnly[nr(najlepsza)] ? kPasmoJednegoSlowa : kPasmo;
  if (!liczy(najlepsza) || waga852 <= s.Cost[nr(najlepsza)]) {
    j.Other = najlepsza;
    j.Close = liczy(najlepsza) && s.Cost[nr(najlepsza)] - waga852 < pasmo;
    return gotowa();
  }
  j.Coding = najlepsza;
  // The next reading that gives other text than the judged one: 852 unless another comes before
  // it with text of its own (the other one-byte reading only where its letters differ).
  const bool jednobajtowa =
      najlepsza == TDataFileCoding::Windows1250 || najlepsza == TDataFileCoding::Iso88592;
  int64_t nastepna = waga852;
  for (std::size_t k = 1; k < inne.size(); ++k) {
    const TDataFileCoding c = inne[k];
    const bool drugaJednobajtowa =
        c == TDataFileCoding::Windows1250 || c == TDataFileCoding::Iso88592;
    if (s.Cost[nr(c)] >= waga852) break;
    if (jednobajtowa && drugaJednobajtowa && s.SameOneByte) continue;
    j.Other = c;
    nastepna = s.Cost[nr(c)];
    break;
  }
  j.Close = nastepna - s.Cost[nr(najlepsza)] < pasmo;
  return gotowa();
}

std::vector<TDataFileCoding> DataFileChoices(const TDataFileJudgement& judgement) {
  std::vector<TDataFileCoding> choices;
  for (const TDataFileCoding c :
       {judgement.Coding, TDataFileCoding::Cp852, TDataFileCoding::Windows1250,
        TDataFileCoding::Iso88592, judgement.Other})
    if (std::find(choices.begin(), choices.end(), c) == choices.end() &&
        (c == judgement.Coding || !(judgement.Unmeant & 1u << static_cast<unsigned>(c))))
      choices.push_back(c);
  return choices;
}

bool DataFileReadSilently(const TDataFileJudgement& judgement) {
  return !judgement.Close && !judgement.Doubtful &&
         (judgement.Coding == TDataFileCoding::Cp852 || judgement.Marked);
}

TDataFileText DataFileTo852(std::string& bytes) {
  return DataFileTo852(bytes, DataFileCoding(bytes));
}

TDataFileText DataFileTo852(std::string& bytes, TDataFileCoding coding) {
  TDataFileText wynik;
  wynik.Coding = coding;
  switch (wynik.Coding) {
    case TDataFileCoding::Cp852:
      return wynik;
    case TDataFileCoding::Utf8:
    case TDataFileCoding::Utf16LE:
    case TDataFileCoding::Utf16BE: {
      QString tekst;
      if (wynik.Coding == TDataFileCoding::Utf8) {
        tekst = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
      } else {
        const bool le = wynik.Coding == TDataFileCoding::Utf16LE;
        tekst.resize(static_cast<qsizetype>(bytes.size() / 2));
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
          const auto a = static_cast<unsigned char>(bytes[i]);
          const auto b = static_cast<unsigned char>(bytes[i + 1]);
          tekst[static_cast<qsizetype>(i / 2)] =
              QChar(static_cast<char16_t>(le ? a | b << 8 : b | a << 8));
        }
      }
      bytes = UnicodeDo852(tekst, wynik);
      return wynik;
    }
    case TDataFileCoding::Windows1250:
    case TDataFileCoding::Iso88592:
      break;
  }
  // Each byte from 0x80 up: its 852 byte (0 where 852 lacks its letter), and whether ISO-8859-2
  // gives the same letter as Windows-1250.
  const bool iso = wynik.Coding == TDataFileCoding::Iso88592;
  const auto as1250 = [iso](unsigned char c) -> unsigned char {
    return !iso ? c : c < 0xA0 ? '?' : Iso88592To1250(c);
  };
  std::array<unsigned char, 128> to852{};
  std::array<bool, 128> alike{};
  for (unsigned c = 0x80; c <= 0xFF; ++c) {
    const unsigned char d = as1250(static_cast<unsigned char>(c));
    to852[c - 0x80] = d != '?' && Cp1250In852(d) ? Cp1250To852(d) : 0;
    alike[c - 0x80] = c >= 0xA0 && Iso88592To1250(static_cast<unsigned char>(c)) == c;
  }
  wynik.SameIn1250AndIso = true;
  char* const p = bytes.data();
  const std::size_t n = bytes.size();
  // Lines are counted only up to a letter 852 lacks: most files have none.
  std::size_t linia = 1, policzone = 0;
  for (std::size_t i = 0; i < n; ++i) {
    // Plain ASCII eight bytes at a time.
    for (std::uint64_t w; i + 8 <= n; i += 8) {
      std::memcpy(&w, p + i, 8);
      if (w & 0x8080808080808080ULL) break;
    }
    if (i >= n) break;
    const auto c = static_cast<unsigned char>(p[i]);
    if (c < 0x80) continue;
    if (!alike[c - 0x80]) wynik.SameIn1250AndIso = false;
    if (to852[c - 0x80] != 0) {
      p[i] = static_cast<char>(to852[c - 0x80]);
      continue;
    }
    linia += static_cast<std::size_t>(std::count(p + policzone, p + i, '\n'));
    policzone = i;
    ++wynik.LackingCount;
    if (wynik.LackingLines.empty() || wynik.LackingLines.back() != linia)
      wynik.LackingLines.push_back(linia);
    if (wynik.Lacking.empty()) {
      // ISO-8859-2 has control codes alone below 0xA0: named by the byte.
      const unsigned char d = as1250(c);
      char nazwa[16];
      std::snprintf(nazwa, sizeof nazwa, "0x%02X", c);
      const char z = static_cast<char>(d);
      wynik.Lacking = d == '?' ? std::string(nazwa) : FirstLacking852(std::string_view(&z, 1));
      wynik.LackingLine = linia;
    }
    p[i] = '?';
  }
  return wynik;
}

std::string DataFileCodingName(TDataFileCoding coding) {
  switch (coding) {
    case TDataFileCoding::Cp852:
      return "852";
    case TDataFileCoding::Utf8:
      return "UTF-8";
    case TDataFileCoding::Utf16LE:
    case TDataFileCoding::Utf16BE:
      return "UTF-16";
    case TDataFileCoding::Windows1250:
      return "Windows-1250";
    case TDataFileCoding::Iso88592:
      return "ISO-8859-2";
  }
  return {};
}

std::string DataFileCodingName(const TDataFileText& text) {
  return text.SameIn1250AndIso ? "Windows-1250 lub ISO-8859-2" : DataFileCodingName(text.Coding);
}

std::string DataFileLackingText(const std::string& shownName, const TDataFileText& text) {
  if (text.Coding == TDataFileCoding::Cp852) return {};
  std::string told;
  // The reading the user has just chosen needs no word; its lost letters do. A guess is told as
  // one.
  if (text.Guessed)
    told = "Nie udało się ustalić na pewno kodowania pliku " + shownName +
           ": jego litery odczytano w kodowaniu " + DataFileCodingName(text) + ".";
  else if (!text.Asked)
    told = "Plik " + shownName + " jest zapisany w kodowaniu " + DataFileCodingName(text) +
           ": jego litery odczytano w tym kodowaniu.";
  if (text.Lacking.empty()) return told;
  return told + (told.empty() ? "" : "\r") + "Znak " + text.Lacking + " w wierszu " +
         std::to_string(text.LackingLine) +
         (text.LackingCount > 1 ? " (i inne znaki spoza strony kodowej 852 plików danych)" : "") +
         " nie może być zapisany w pliku danych ani wysłany do kasy: odczytano w jego miejscu „?”.";
}
