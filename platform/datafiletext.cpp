#include "platform/datafiletext.h"

#include <QString>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <set>
#include <tuple>

#include "platform/codepage.h"
#include "platform/datacodepage.h"
#include "platform/loadaccount.h"
#include "platform/saverehearsal.h"
#include "platform/utf8text.h"

namespace {

// ISO-8859-2 bytes 0xA0 .. 0xFF as Windows-1250 bytes; below 0xA0 it has control codes only.
constexpr std::array<unsigned char, 96> kIsoDo1250 = {
    0xA0, 0xA5, 0xA2, 0xA3, 0xA4, 0xBC, 0x8C, 0xA7, 0xA8, 0x8A, 0xAA, 0x8D, 0x8F, 0xAD, 0x8E, 0xAF,
    0xB0, 0xB9, 0xB2, 0xB3, 0xB4, 0xBE, 0x9C, 0xA1, 0xB8, 0x9A, 0xBA, 0x9D, 0x9F, 0xBD, 0x9E, 0xBF,
    0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xCB, 0xCC, 0xCD, 0xCE, 0xCF,
    0xD0, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0xDA, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF,
    0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0xEA, 0xEB, 0xEC, 0xED, 0xEE, 0xEF,
    0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE, 0xFF,
};

// What a byte 0x80 .. 0xFF is in each one-byte reading: no letter (a sign, a box-drawing
// character, a control code), an upper- or lower-case letter; and whether that letter is Polish.
constexpr unsigned char kZnak = 0, kWielka = 1, kMala = 2, kPolska = 4;
enum { k852, k1250, kIso, kOdczytow };

struct TKlasyBajtow {
  unsigned char Klasa[kOdczytow][128];
};

unsigned char KlasaZnaku1250(unsigned char c) {
  const QChar u = cp1250ToUnicode(static_cast<char>(c));
  if (!u.isLetter()) return kZnak;
  static const QString polskie = QStringLiteral("ĄĆĘŁŃÓŚŹŻąćęłńóśźż");
  return static_cast<unsigned char>((u.isUpper() ? kWielka : kMala) |
                                    (polskie.contains(u) ? kPolska : 0));
}

// Made from the code pages once: 852's box-drawing bytes stand for no letter (inside the program
// they carry the letters 852 lacks), ISO-8859-2 has control codes below 0xA0.
const TKlasyBajtow& KlasyBajtow() {
  static const TKlasyBajtow k = [] {
    TKlasyBajtow t{};
    for (int i = 0; i < 128; ++i) {
      const auto c = static_cast<unsigned char>(0x80 + i);
      const unsigned char z852 = Cp852To1250(c);
      t.Klasa[k852][i] = Cp1250In852(z852) ? KlasaZnaku1250(z852) : kZnak;
      t.Klasa[k1250][i] = KlasaZnaku1250(c);
      t.Klasa[kIso][i] = c < 0xA0 ? kZnak : KlasaZnaku1250(kIsoDo1250[c - 0xA0]);
    }
    return t;
  }();
  return k;
}

// Bytes a reading has no character for: a file holding one is not in that encoding.
bool BezZnaku(int odczyt, unsigned char c) {
  if (odczyt == kIso) return c < 0xA0;
  if (odczyt == k1250) return c == 0x81 || c == 0x83 || c == 0x88 || c == 0x90 || c == 0x98;
  return false;
}

bool LiteraAscii(unsigned char c) {
  return (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
}

// UTF-16 by its mark or, without one, by the zero bytes of its ASCII: one byte of nearly every
// pair, never the other.
TDataFileCoding Utf16(std::string_view b) {
  if (b.size() >= 2 && static_cast<unsigned char>(b[0]) == 0xFF &&
      static_cast<unsigned char>(b[1]) == 0xFE)
    return TDataFileCoding::Utf16LE;
  if (b.size() >= 2 && static_cast<unsigned char>(b[0]) == 0xFE &&
      static_cast<unsigned char>(b[1]) == 0xFF)
    return TDataFileCoding::Utf16BE;
  if (b.size() < 4 || b.size() % 2 != 0) return TDataFileCoding::Cp852;
  std::size_t pary = 0, zeraParzyste = 0, zeraNieparzyste = 0;
  for (std::size_t i = 0; i + 1 < b.size() && pary < 1024; i += 2, ++pary) {
    zeraParzyste += b[i] == 0;
    zeraNieparzyste += b[i + 1] == 0;
  }
  if (zeraNieparzyste * 2 > pary && zeraParzyste * 20 < pary) return TDataFileCoding::Utf16LE;
  if (zeraParzyste * 2 > pary && zeraNieparzyste * 20 < pary) return TDataFileCoding::Utf16BE;
  return TDataFileCoding::Cp852;
}

// The case of a word's letters as they follow one another: all upper, all lower, or one upper
// then lower ("Żółty"). Anything else ("JABúKA", "ćKODA") is no word of a shop's text.
struct TWielkoscLiter {
  unsigned char Stan = 0;  // 0 no letter yet, 1 one upper, 2 upper ones, 3 lower ones, 4 mixed
  bool Obca = false;       // holds a letter above 0x7F that Polish has not
  void Dodaj(bool wielka) {
    static constexpr unsigned char kPo[5][2] = {{3, 1}, {3, 2}, {4, 2}, {3, 4}, {4, 4}};
    Stan = kPo[Stan][wielka ? 1 : 0];
  }
  bool Sprzeczna() const { return Stan == 4; }
};

// What a reading of the file shows: words whose letters contradict their case, and the evidence
// a Polish letter gives for it where 852 reads a sign or a frame byte.
struct TOdczytSlow {
  int Sprzeczne = 0;         // words that contradict their case, twice those with a foreign letter
  int NieLitery = 0;         // bytes of words that this reading takes for no letter
  int Polskie = 0;           // Polish letters where 852 has a sign or a frame
  int PolskieWSrodku = 0;    // of those, ones between letters with an ASCII letter beside them
  int WszystkiePolskie = 0;  // Polish letters wherever they are
  int Utracone = 0;          // characters 852 lacks between two letters ("MI©SO")
  bool Mozliwy = true;
};

// A one-byte code page by the case of the letters of its words (runs of ASCII letters and bytes
// above 0x7F): a sign or a frame byte beside a letter is no evidence against 852, a lower-case
// letter inside an upper-case word is, and so is a sign 852 lacks between letters for another. 852
// keeps the file unless another reading has clearly less against it, or, no more, reads every
// byte of its words as a letter and several where 852 has a sign or a frame, one of them inside a
// word ("Mas│o" as "Masło"): ties and thin margins keep 852.
TDataFileCoding JednobajtoweKodowanie(std::string_view b) {
  const TKlasyBajtow& klasy = KlasyBajtow();
  TOdczytSlow odczyt[kOdczytow];
  TWielkoscLiter slowo[kOdczytow];
  const auto koniecSlowa = [&] {
    for (int r = 0; r < kOdczytow; ++r) {
      // A Polish letter of the wrong case may be a typo; a foreign one there hardly is.
      if (slowo[r].Sprzeczna()) odczyt[r].Sprzeczne += slowo[r].Obca ? 2 : 1;
      slowo[r] = {};
    }
  };
  const auto klasa = [&](int r, std::size_t i) -> unsigned char {
    if (i >= b.size()) return kZnak;
    const auto c = static_cast<unsigned char>(b[i]);
    if (c >= 0x80) return klasy.Klasa[r][c - 0x80];
    if (!LiteraAscii(c)) return kZnak;
    return c < 'a' ? kWielka : kMala;
  };
  const auto ascii = [&](std::size_t i) {
    return i < b.size() && LiteraAscii(static_cast<unsigned char>(b[i]));
  };
  bool wSlowie = false;
  for (std::size_t i = 0; i < b.size(); ++i) {
    const auto c = static_cast<unsigned char>(b[i]);
    if (c < 0x80) {
      if (!LiteraAscii(c)) {
        if (wSlowie) koniecSlowa();
        wSlowie = false;
        continue;
      }
      wSlowie = true;
      for (auto& s : slowo) s.Dodaj(c < 'a');
      continue;
    }
    wSlowie = true;
    const bool litera852 = klasy.Klasa[k852][c - 0x80] != kZnak;
    for (int r = 0; r < kOdczytow; ++r) {
      const unsigned char k = klasy.Klasa[r][c - 0x80];
      if (BezZnaku(r, c))
        odczyt[r].Mozliwy = false;
      else if (r != k852 && !Cp1250In852(r == kIso ? kIsoDo1250[c - 0xA0] : c) && i > 0 &&
               klasa(r, i - 1) != kZnak && klasa(r, i + 1) != kZnak)
        ++odczyt[r].Utracone;
      if (k == kZnak) {
        ++odczyt[r].NieLitery;
        continue;
      }
      slowo[r].Dodaj((k & kWielka) != 0);
      if (!(k & kPolska)) {
        slowo[r].Obca = true;
        continue;
      }
      ++odczyt[r].WszystkiePolskie;
      if (litera852) continue;
      ++odczyt[r].Polskie;
      const bool przed = i > 0 && klasa(r, i - 1) != kZnak;
      if (przed && klasa(r, i + 1) != kZnak && (ascii(i - 1) || ascii(i + 1)))
        ++odczyt[r].PolskieWSrodku;
    }
  }
  koniecSlowa();
  // What speaks against a reading: its words that contradict their case, the signs it would lose.
  // Another reading must have fewer than half of 852's, and two fewer at least: one word with a
  // Polish letter of the wrong case ("KRąTKI") is a thin margin, and misread it would rewrite an
  // 852 file's letters; one with a foreign letter ("JABúKA") is not.
  const auto bledy = [](const TOdczytSlow& o) { return o.Sprzeczne + o.Utracone; };
  const int b852 = bledy(odczyt[k852]);
  const auto lepszy = [&](const TOdczytSlow& o) {
    if (!o.Mozliwy || bledy(o) > b852) return false;
    if (2 * bledy(o) < b852 && b852 - bledy(o) >= 2) return true;
    return o.NieLitery == 0 && o.Polskie >= 3 && o.PolskieWSrodku >= 1;
  };
  const bool w1250 = lepszy(odczyt[k1250]), wIso = lepszy(odczyt[kIso]);
  // Both explain the file: the one whose words read better, with fewer signs and more Polish
  // letters; Windows-1250 on a tie.
  if (w1250 && wIso) {
    const auto jakosc = [&](const TOdczytSlow& o) {
      return std::tuple(-bledy(o), -o.NieLitery, o.WszystkiePolskie);
    };
    return jakosc(odczyt[kIso]) > jakosc(odczyt[k1250]) ? TDataFileCoding::Iso88592
                                                        : TDataFileCoding::Windows1250;
  }
  if (w1250) return TDataFileCoding::Windows1250;
  if (wIso) return TDataFileCoding::Iso88592;
  return TDataFileCoding::Cp852;
}

// Eight bytes at a time: most data files are ASCII throughout.
bool MaWysokie(std::string_view b) {
  std::size_t i = 0;
  for (; i + 32 <= b.size(); i += 32) {
    uint64_t w[4];
    std::memcpy(w, b.data() + i, 32);
    if (((w[0] | w[1] | w[2] | w[3]) & 0x8080808080808080ull) != 0) return true;
  }
  for (; i < b.size(); ++i)
    if (static_cast<unsigned char>(b[i]) >= 0x80) return true;
  return false;
}

// The Unicode text in 852; what 852 lacks becomes "?" and the first such letter is recorded.
std::string UnicodeDo852(const QString& tekst, TDataFileText& wynik) {
  std::string out;
  out.reserve(static_cast<std::size_t>(tekst.size()));
  std::size_t linia = 1;
  for (qsizetype i = 0; i < tekst.size(); ++i) {
    const char16_t u = tekst[i].unicode();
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
  if (const TDataFileCoding u = Utf16(bytes); u != TDataFileCoding::Cp852) return u;
  if (!MaWysokie(bytes)) return TDataFileCoding::Cp852;
  if (IsUtf8WithLetters(bytes)) return TDataFileCoding::Utf8;
  return JednobajtoweKodowanie(bytes);
}

TDataFileJudgement JudgeDataFile(std::string_view bytes) {
  TDataFileJudgement j;
  j.Coding = DataFileCoding(bytes);
  return j;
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
      // The byte-order mark is no data.
      if (tekst.startsWith(QChar(0xFEFF))) tekst.remove(0, 1);
      bytes = UnicodeDo852(tekst, wynik);
      return wynik;
    }
    case TDataFileCoding::Windows1250:
    case TDataFileCoding::Iso88592:
      break;
  }
  std::size_t linia = 1;
  for (char& ch : bytes) {
    auto c = static_cast<unsigned char>(ch);
    if (c == '\n') ++linia;
    if (c < 0x80) continue;
    if (wynik.Coding == TDataFileCoding::Iso88592) c = c < 0xA0 ? '?' : kIsoDo1250[c - 0xA0];
    if (c != '?' && Cp1250In852(c)) {
      ch = static_cast<char>(Cp1250To852(c));
      continue;
    }
    ++wynik.LackingCount;
    if (wynik.Lacking.empty()) {
      // ISO-8859-2 has control codes alone below 0xA0: named by the byte.
      char nazwa[16];
      std::snprintf(nazwa, sizeof nazwa, "0x%02X", static_cast<unsigned char>(ch));
      const char z = static_cast<char>(c);
      wynik.Lacking = c == '?' ? std::string(nazwa) : FirstLacking852(std::string_view(&z, 1));
      wynik.LackingLine = linia;
    }
    ch = '?';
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

std::string DataFileLackingText(const std::string& shownName, const TDataFileText& text) {
  if (text.Coding == TDataFileCoding::Cp852) return {};
  std::string told = "Plik " + shownName + " jest zapisany w kodowaniu " +
                     DataFileCodingName(text.Coding) + ": jego litery odczytano w tym kodowaniu.";
  if (text.Lacking.empty()) return told;
  return told + "\rZnak " + text.Lacking + " w wierszu " + std::to_string(text.LackingLine) +
         (text.LackingCount > 1 ? " (i inne znaki spoza strony kodowej 852 plików danych)" : "") +
         " nie może być zapisany w pliku danych ani wysłany do kasy: odczytano w jego miejscu „?”.";
}
