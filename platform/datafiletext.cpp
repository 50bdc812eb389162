#include "platform/datafiletext.h"

#include <QString>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/codepage.h"
#include "platform/datacodepage.h"
#include "platform/utf8text.h"

namespace {

// How each byte 0x80 .. 0xFF reads in 852, Windows-1250 and ISO-8859-2: 2 a Polish letter, 1
// another letter, -2 a sign, a box-drawing character or no character (made from the code pages
// once).
struct Odczyty {
  signed char Cp852, Cp1250, Iso;
};
constexpr std::array<Odczyty, 128> kOdczyty = {{
    {1, -2, -2},  {1, -2, -2},  {1, -2, -2}, {1, -2, -2},  {1, -2, -2}, {1, -2, -2}, {2, -2, -2},
    {1, -2, -2},  {2, -2, -2},  {1, -2, -2}, {1, 1, -2},   {1, -2, -2}, {1, 2, -2},  {2, 1, -2},
    {1, 1, -2},   {2, 2, -2},   {1, -2, -2}, {1, -2, -2},  {1, -2, -2}, {1, -2, -2}, {1, -2, -2},
    {1, -2, -2},  {1, -2, -2},  {2, -2, -2}, {2, -2, -2},  {1, -2, -2}, {1, 1, -2},  {1, -2, -2},
    {1, 2, -2},   {2, 1, -2},   {-2, 1, -2}, {1, 2, -2},   {1, -2, -2}, {1, 1, 2},   {2, -2, -2},
    {1, 2, 2},    {2, -2, -2},  {2, 2, 1},   {1, -2, 2},   {1, -2, -2}, {2, -2, -2}, {2, -2, 1},
    {-2, 1, 1},   {2, -2, 1},   {1, -2, 2},  {1, -2, -2},  {-2, -2, 1}, {-2, 2, 2},  {-2, -2, -2},
    {-2, -2, 2},  {-2, -2, -2}, {-2, 2, 2},  {-2, -2, -2}, {1, 1, 1},   {1, -2, 2},  {1, -2, 1},
    {1, -2, -2},  {-2, 2, 1},   {-2, 1, 1},  {-2, -2, 1},  {-2, 1, 2},  {2, -2, -2}, {2, 1, 1},
    {-2, 2, 2},   {-2, 1, 1},   {-2, 1, 1},  {-2, 1, 1},   {-2, 1, 1},  {-2, 1, 1},  {-2, 1, 1},
    {1, 2, 2},    {1, 1, 1},    {-2, 1, 1},  {-2, 1, 1},   {-2, 2, 2},  {-2, 1, 1},  {-2, 1, 1},
    {-2, 1, 1},   {-2, 1, 1},   {-2, 1, 1},  {1, 1, 1},    {1, 2, 2},   {1, 1, 1},   {1, 2, 2},
    {1, 1, 1},    {1, 1, 1},    {1, 1, 1},   {1, -2, -2},  {1, 1, 1},   {-2, 1, 1},  {-2, 1, 1},
    {-2, 1, 1},   {-2, 1, 1},   {1, 1, 1},   {1, 1, 1},    {-2, 1, 1},  {2, 1, 1},   {1, 1, 1},
    {1, 1, 1},    {2, 1, 1},    {2, 1, 1},   {1, 1, 1},    {1, 2, 2},   {1, 1, 1},   {1, 1, 1},
    {1, 1, 1},    {1, 2, 2},    {1, 1, 1},   {1, 1, 1},    {1, 1, 1},   {1, 1, 1},   {-2, 1, 1},
    {-2, 1, 1},   {-2, 2, 2},   {-2, 1, 1},  {1, 2, 2},    {-2, 1, 1},  {-2, 1, 1},  {-2, 1, 1},
    {-2, -2, -2}, {-2, 1, 1},   {-2, 1, 1},  {-2, 1, 1},   {1, 1, 1},   {1, 1, 1},   {1, 1, 1},
    {-2, 1, 1},   {-2, -2, -2},
}};

// ISO-8859-2 bytes 0xA0 .. 0xFF as Windows-1250 bytes; below 0xA0 it has control codes only.
constexpr std::array<unsigned char, 96> kIsoDo1250 = {
    0xA0, 0xA5, 0xA2, 0xA3, 0xA4, 0xBC, 0x8C, 0xA7, 0xA8, 0x8A, 0xAA, 0x8D, 0x8F, 0xAD, 0x8E, 0xAF,
    0xB0, 0xB9, 0xB2, 0xB3, 0xB4, 0xBE, 0x9C, 0xA1, 0xB8, 0x9A, 0xBA, 0x9D, 0x9F, 0xBD, 0x9E, 0xBF,
    0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xCB, 0xCC, 0xCD, 0xCE, 0xCF,
    0xD0, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0xDA, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF,
    0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0xEA, 0xEB, 0xEC, 0xED, 0xEE, 0xEF,
    0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE, 0xFF,
};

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

// A one-byte code page by the letters of its words: only bytes in a word that has an ASCII letter
// count, so a line of box drawing (a header's frame) is no evidence against 852. 852 keeps the
// file unless another reads its letters strictly better.
TDataFileCoding JednobajtoweKodowanie(std::string_view b) {
  int suma[3] = {0, 0, 0}, slowo[3] = {0, 0, 0};
  bool maLitere = false, wysokie = false;
  const auto koniecSlowa = [&] {
    if (maLitere)
      for (int k = 0; k < 3; ++k) suma[k] += slowo[k];
    slowo[0] = slowo[1] = slowo[2] = 0;
    maLitere = false;
  };
  for (const char ch : b) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 0x80) {
      const Odczyty& o = kOdczyty[c - 0x80];
      slowo[0] += o.Cp852;
      slowo[1] += o.Cp1250;
      slowo[2] += o.Iso;
      wysokie = true;
    } else if (LiteraAscii(c)) {
      maLitere = true;
    } else if (wysokie) {
      koniecSlowa();
      wysokie = false;
    } else {
      maLitere = false;
    }
  }
  koniecSlowa();
  if (suma[1] > suma[0] && suma[1] >= suma[2]) return TDataFileCoding::Windows1250;
  if (suma[2] > suma[0]) return TDataFileCoding::Iso88592;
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

TDataFileText DataFileTo852(std::string& bytes) {
  TDataFileText wynik;
  wynik.Coding = DataFileCoding(bytes);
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
  if (text.Lacking.empty()) return {};
  return "Plik " + shownName + " jest zapisany w kodowaniu " + DataFileCodingName(text.Coding) +
         ". Znak " + text.Lacking + " w wierszu " + std::to_string(text.LackingLine) +
         " (i inne znaki spoza strony kodowej 852 plików danych) nie może być zapisany w pliku "
         "danych ani wysłany do kasy: odczytano w jego miejscu \"?\".";
}
