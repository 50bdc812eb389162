#include "platform/datafilescore.h"

#include <QChar>
#include <QString>
#include <algorithm>
#include <bitset>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "platform/codepage.h"
#include "platform/datacodepage.h"
#include "platform/datatext.h"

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

enum { k852r, k1250r, kIsor, kJednobajtowych };
constexpr std::size_t Nr(TDataFileCoding c) {
  return static_cast<std::size_t>(c);
}

// What a character is within a word: a letter of either case or of none (a combining mark), a
// sign (punctuation, a frame, a shade), or a character no text of a shop holds in that encoding.
enum : uint8_t { kOdstep, kWielka, kMala, kBezWielkosci, kZnak, kNiemozliwy };
enum : uint8_t {
  kMiekka = 1,
  kSamogloska = 2,
  kApostrof = 4,
  kLacznik = 8,
  kInnePismo = 16,
  kCudzyslow = 32,
  kNaroznik = 64,  // a frame's corner or junction: where lines meet, never beside text
  kPolska = 128
};

struct TZnak {
  uint8_t Rodzaj = kOdstep;
  uint8_t Cechy = 0;
  int16_t Koszt = 0;  // how rare the character is in shop texts of this region
  char32_t Kod = 0;
};

constexpr bool Litera(const TZnak& z) {
  return z.Rodzaj == kWielka || z.Rodzaj == kMala || z.Rodzaj == kBezWielkosci;
}

// Tenths of a natural log. Polish letters by how often Polish text has them; letters of the
// neighbours' languages (Czech, Slovak, German, Hungarian) some ten to thirty times rarer; other
// Latin letters and other scripts rarer still.
constexpr int16_t kCzesteZnaki = 30, kInneZnaki = 55, kRamka = 30, kCien = 35, kPowtorzony = 3;
constexpr int16_t kSasiednieCzesteLitery = 30, kSasiednieRzadszeLitery = 35, kSasiednieLitery = 40,
                  kRzadkieLitery = 70, kObcePismo = 50, kDalekiePismo = 70;
constexpr int16_t kSterujacy = 80, kNieznany = 100;
// A quote alone is rarer than one of a pair ("«KAWA»", "„Kawa”").
constexpr int16_t kCudzyslowSam = 40, kCudzyslowWParze = 10;
// What breaks a word, the same in every reading: a sign between two letters (by the letters'
// case: inside a lower-case word it is strong, where an upper-case letter starts a new word it is
// weak), a letter against its word's case, one of another script among Latin letters, a Polish
// soft letter before a vowel (Polish spells it "si", "ci", "ni", "zi").
constexpr int kWSlowieMale = 50, kWSlowieWielkaMala = 40, kWSlowieWielkie = 40, kNaStyku = 10;
constexpr int kWSlowieLacznik = 15, kWbrewWielkosci = 40, kWbrewWielkosciPolska = 15,
              kMieszanePisma = 60, kMiekkaSamogloska = 40;
// A frame's corner touching a letter; the same letter above 0x7F three times and more in a row.
constexpr int kNaroznikPrzyLiterze = 30, kTaSamaLitera = 40, kSamotnaLitera = 50;
// Words of shop texts are seldom longer than a dozen letters; four letters before a sign and three
// after it are words of their own.
constexpr int kDlugieSlowo = 12, kDlugieSlowoLitera = 10;
constexpr std::size_t kCaleSlowoPrzed = 4, kCaleSlowoPo = 3;
// A sign or shade against a word's outer edge ("░KAWA░", "5°C") is decoration, whatever sign a
// reading makes of the byte: no cheaper for one reading than for another, only a sign rarer still
// ("©") dearer.
// The same line or shade closing what it opened ("│SKLEP│") is one frame drawn, as a pair of
// quotes is.
constexpr int16_t kOzdoba = 40, kOzdobaZamykajaca = 10;
// A character 852 lacks from a byte that is a letter in ISO-8859-2 ("®atec" for "Žatec"): no
// shop's text holds it, as the load would turn it into "?".
constexpr int16_t kBrak852 = 30;
// Polish spelling: a nasal vowel never starts a word and never follows another vowel but "i"
// ("Haluąky" is "Halušky"); a voiceless soft letter never comes before b, d or g ("gočdziki" is
// "goździki"); letters of Czech and Slovak alone never stand in a word spelt the Polish way (w,
// cz, sz, rz).
constexpr int kNosowaNieNaMiejscu = 40, kBezdzwiecznaPrzedDzwieczna = 40, kCzeskaWPolskim = 30;
// A word of no vowel holding a Polish soft letter ("Kź" is "Kč"); a word that begins and ends with
// the same letter above ASCII ("łGRATISł" is "│GRATIS│"), as a frame draws it.
constexpr int kBezSamoglosek = 40, kObramowanie = 40;
// Letters of Polish alone in a word spelt with v, which Polish has not ("Boroviźka" is
// "Borovička"); ć before a letter but w or m; a soft n after a consonant ("Kńse" is "Käse").
constexpr int kPolskaZV = 30, kCPrzedLitera = 40, kNPoSpolglosce = 40;
// A consonant of Czech and Slovak alone between two consonants ("KŽSE" is "KÄSE").
constexpr int kCzeskaMiedzySpolgloskami = 30;
// A file is written in one language: Polish letters and the neighbours' letters in one reading
// ("Cibuża" beside "Budýjovickř") cost extra for each of the fewer kind.
constexpr int kMieszaneJezyki = 30;
// Czech and Slovak are spelt apart: letters of each alone in one word ("Těľké" is "Těžké").
constexpr int kCzeskaISlowacka = 30;
// Czech and Slovak write ď ť ň ľ soft before e and i by the plain letter ("de", "ti", "ně"):
// "Rýľe" is "Rýže".
constexpr int kMiekkaPrzedE = 30;
// Czech writes ě after b, p, v, f, m, d, t and n alone ("Sěr" is "Sýr"), and ý after a
// consonant ("Kuýe" is "Kuře").
constexpr int kEPoInnej = 30;

struct TPolska {
  char16_t Mala, Wielka;
  int16_t Koszt;
};
constexpr TPolska kPolskie[] = {{u'ł', u'Ł', 5},  {u'ę', u'Ę', 8},  {u'ą', u'Ą', 8},
                                {u'ó', u'Ó', 8},  {u'ż', u'Ż', 10}, {u'ś', u'Ś', 10},
                                {u'ć', u'Ć', 15}, {u'ń', u'Ń', 18}, {u'ź', u'Ź', 22}};
// Romanian's letters as common as Czech's; Croatian's đ rarer.
constexpr std::u16string_view kSasiednieCzeste = u"ČčŠšŽžŘřĚěÁáÍíÉéÝýŮůÚúÄäÖöÜüĽľĂăÂâÎîŞşŢţ";
constexpr std::u16string_view kSasiednieRzadsze = u"ĎďŤťŇň";
constexpr std::u16string_view kSasiednie = u"ßŐőŰűÔôĐđ";
constexpr std::u16string_view kTylkoCzeskie = u"ČčĚěŘřŮůŇňŤťĎďĽľĹĺŔŕŠšŽž";
constexpr std::u16string_view kCzeskie = u"ĚěŘřŮů", kSlowackie = u"ĽľĹĺŔŕÔô";
constexpr std::u16string_view kNosowe = u"ąęĄĘ";
constexpr std::u16string_view kBezdzwieczne = u"ćśčšťĆŚČŠŤ";

bool Jest(std::u16string_view zbior, char32_t u) {
  return u <= 0xFFFF && zbior.find(static_cast<char16_t>(u)) != std::u16string_view::npos;
}
constexpr std::u16string_view kCzeste = u"°§«»×„”“‚‘’–—…€\u00A0®©™±µ•";

bool SamogloskaAscii(char16_t u) {
  return std::u16string_view(u"aeiouyAEIOUY").find(u) != std::u16string_view::npos;
}

TZnak KlasyfikujZnak(char32_t u) {
  TZnak z;
  if (u < 0x80) {
    const auto c = static_cast<char16_t>(u);
    if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') {
      z.Rodzaj = c < 'a' ? kWielka : kMala;
      z.Cechy = SamogloskaAscii(c) ? kSamogloska : 0;
    } else if (c < 0x20 && c != '\t' && c != '\r' && c != '\n' && c != 0x1A) {
      z.Koszt = kSterujacy;
    } else if (c == 0x7F) {
      z.Koszt = kSterujacy;
    }
    return z;
  }
  if (u < 0xA0) return {kNiemozliwy, 0, 0, 0};  // control codes no editor writes
  for (const TPolska& p : kPolskie)
    if (u == p.Mala || u == p.Wielka) {
      z.Rodzaj = u == p.Mala ? kMala : kWielka;
      const char16_t l = p.Mala;
      z.Cechy = kPolska | ((l == u'ć' || l == u'ń' || l == u'ś' || l == u'ź') ? kMiekka
                           : (l == u'ą' || l == u'ę' || l == u'ó')            ? kSamogloska
                                                                              : 0);
      z.Koszt = p.Koszt;
      return z;
    }
  const QChar::Category kat = QChar::category(u);
  if (kat == QChar::Other_NotAssigned || kat == QChar::Other_PrivateUse ||
      kat == QChar::Other_Surrogate || QChar::isNonCharacter(u))
    return {kZnak, 0, kNieznany, 0};
  // Modifier letters (ˇ, ˘, ˙ ...) are the signs of accents.
  if (QChar::isLetter(u) && kat != QChar::Letter_Modifier) {
    // ß has no capital in use: it stands in upper-case words as it is ("GROßE").
    z.Rodzaj = u == u'ß'           ? kBezWielkosci
               : QChar::isUpper(u) ? kWielka
               : QChar::isLower(u) ? kMala
                                   : kBezWielkosci;
    const QString rozklad = QChar::decomposition(u);
    if (!rozklad.isEmpty() && SamogloskaAscii(rozklad[0].unicode())) z.Cechy |= kSamogloska;
    const QChar::Script pismo = QChar::script(u);
    if (pismo == QChar::Script_Latin) {
      const auto w = [u](std::u16string_view s) {
        return u <= 0xFFFF && s.find(static_cast<char16_t>(u)) != std::u16string_view::npos;
      };
      z.Koszt = w(kSasiednieCzeste)    ? kSasiednieCzesteLitery
                : w(kSasiednieRzadsze) ? kSasiednieRzadszeLitery
                : w(kSasiednie)        ? kSasiednieLitery
                                       : kRzadkieLitery;
    } else {
      z.Cechy |= kInnePismo;
      z.Koszt = pismo == QChar::Script_Greek || pismo == QChar::Script_Cyrillic ? kObcePismo
                                                                                : kDalekiePismo;
    }
    return z;
  }
  // Accents typed apart follow a Latin letter; the marks of other scripts are those scripts.
  if (QChar::isMark(u))
    return u >= 0x300 && u < 0x370 ? TZnak{kBezWielkosci, 0, kRzadkieLitery, 0}
                                   : TZnak{kBezWielkosci, kInnePismo, kDalekiePismo, 0};
  z.Rodzaj = kZnak;
  if (u == 0xFEFF) {
    z.Koszt = kInneZnaki;
  } else if (u <= 0xFFFF && kCzeste.find(static_cast<char16_t>(u)) != std::u16string_view::npos) {
    z.Koszt = kCzesteZnaki;
    if (u == 0x2018 || u == 0x2019) z.Cechy = kApostrof;
    if (std::u16string_view(u"«»„“”").find(static_cast<char16_t>(u)) != std::u16string_view::npos) {
      z.Cechy = kCudzyslow;
      z.Koszt = kCudzyslowSam;
    }
    if (u == 0x2013 || u == 0x2014) z.Cechy = kLacznik;
  } else if (u >= 0x2500 && u < 0x2580) {
    z.Koszt = kRamka;
    if (u != 0x2500 && u != 0x2502 && u != 0x2550 && u != 0x2551) z.Cechy = kNaroznik;
  } else if (u >= 0x2580 && u <= 0x25A0) {
    z.Koszt = kCien;
  } else if (u < 0x300 || (u >= 0x2000 && u < 0x2070)) {
    z.Koszt = kInneZnaki;
    if (u == 0xAD) z.Cechy = kLacznik;
  } else {
    z.Koszt = kDalekiePismo;
  }
  return z;
}

TZnak Klasyfikuj(char32_t u) {
  TZnak z = KlasyfikujZnak(u);
  z.Kod = u;
  return z;
}

// Everything a one-byte reading needs, made once: each byte's character and the byte it becomes
// in 852 ("?" for a letter 852 lacks); and the characters of two-byte UTF-8.
struct TTablice {
  TZnak Ascii[128];
  TZnak Bajt[kJednobajtowych][128];
  unsigned char Na852[kJednobajtowych][128];
  std::vector<TZnak> Do800;  // U+0080 .. U+07FF
};

const TTablice& Tablice() {
  static const TTablice t = [] {
    TTablice w;
    for (char32_t c = 0; c < 128; ++c) w.Ascii[c] = Klasyfikuj(c);
    for (int i = 0; i < 128; ++i) {
      const auto c = static_cast<unsigned char>(0x80 + i);
      // 852's character of the byte, frames and shades as the data controls show them.
      const QString w852 = DataTextToQ(std::string(1, static_cast<char>(Cp852To1250(c))));
      w.Bajt[k852r][i] = Klasyfikuj(w852.isEmpty() ? 0xFFFD : w852[0].unicode());
      w.Na852[k852r][i] = c;
      w.Bajt[k1250r][i] = Klasyfikuj(cp1250ToUnicode(static_cast<char>(c)).unicode());
      w.Na852[k1250r][i] = Cp1250In852(c) ? Cp1250To852(c) : '?';
      if (c >= 0xA0 && !Cp1250In852(c)) w.Bajt[k1250r][i].Koszt += kBrak852;
      if (c < 0xA0) {
        w.Bajt[kIsor][i] = {kNiemozliwy, 0, 0, 0};
        w.Na852[kIsor][i] = '?';
      } else {
        const unsigned char z = kIsoDo1250[c - 0xA0];
        w.Bajt[kIsor][i] = Klasyfikuj(cp1250ToUnicode(static_cast<char>(z)).unicode());
        w.Na852[kIsor][i] = Cp1250In852(z) ? Cp1250To852(z) : '?';
      }
    }
    w.Do800.reserve(0x780);
    for (char32_t u = 0x80; u < 0x800; ++u) w.Do800.push_back(Klasyfikuj(u));
    return w;
  }();
  return t;
}

const TZnak& ZnakUnicode(char32_t u, TZnak& miejsce) {
  const TTablice& t = Tablice();
  if (u < 0x80) return t.Ascii[u];
  if (u < 0x800) return t.Do800[u - 0x80];
  miejsce = Klasyfikuj(u);
  return miejsce;
}

// The case of a word's letters as they follow one another: all upper, all lower, or one upper
// then lower ("Żółty"); and its scripts.
struct TSlowo {
  // Upper-case letters after the first one, lower-case ones, and the Polish ones among each.
  int Liter = 0, Wielkie = 0, Male = 0, WielkiePolskie = 0, MalePolskie = 0, Czeskie = 0,
      TylkoPolskie = 0, TylkoCzeskie = 0, TylkoSlowackie = 0, Obcych = 0, Rumunskie = 0;
  bool Lacinskie = false, Obce = false, Wysoka = false, PoPolsku = false, Samogloska = false,
       Miekka = false, ZV = false, ObcaSylaba = false;
  char32_t Poprzednia = 0, Pierwsza = 0, Ostatnia = 0;
  void Dodaj(const TZnak& z) {
    if (Liter == 0) Pierwsza = z.Kod;
    Ostatnia = z.Kod;
    Samogloska = Samogloska || (z.Cechy & kSamogloska);
    Miekka = Miekka || (z.Cechy & kMiekka);
    Wysoka = Wysoka || z.Kod >= 0x80;
    const char32_t mala = z.Kod < 0x80 ? (z.Kod | 0x20) : 0;
    ZV = ZV || mala == 'v';
    TylkoPolskie += (z.Cechy & kPolska) && z.Kod != u'ó' && z.Kod != u'Ó';
    PoPolsku = PoPolsku || mala == 'w' ||
               (mala == 'z' && (Poprzednia == 'c' || Poprzednia == 's' || Poprzednia == 'r')) ||
               (mala == 'y' && Poprzednia == 'g');
    ObcaSylaba = ObcaSylaba ||
                 (mala == 'i' && (Poprzednia == 'r' || Poprzednia == 'd' || Poprzednia == 't'));
    Poprzednia = mala;
    Czeskie += Jest(kTylkoCzeskie, z.Kod);
    Obcych += !(z.Cechy & kPolska) && z.Kod >= 0xC0 && z.Kod < 0x250;
    Rumunskie += Jest(u"ĂăÂâÎîŞşŢţ", z.Kod);
    TylkoCzeskie += Jest(kCzeskie, z.Kod);
    TylkoSlowackie += Jest(kSlowackie, z.Kod);
    const bool polska = (z.Cechy & kPolska) != 0;
    if (z.Rodzaj == kWielka && Liter > 0) {
      ++Wielkie;
      WielkiePolskie += polska;
    }
    if (z.Rodzaj == kMala) {
      ++Male;
      MalePolskie += polska;
    }
    ++Liter;
    ((z.Cechy & kInnePismo) ? Obce : Lacinskie) = true;
  }
  // Each letter against the case of the rest of its word: "JABúKA", "MąKA", "KawaŁowicka"; a
  // word of one letter above ASCII, which none of these languages has.
  // A Polish letter of the wrong case is a common slip (Caps Lock leaves AltGr's letters small in
  // some layouts): weaker evidence than another letter there.
  int Kara() const {
    const auto wbrew = [](int ile, int polskich) {
      return polskich * kWbrewWielkosciPolska + (ile - polskich) * kWbrewWielkosci;
    };
    // Caps Lock leaves Polish letters small, never makes them big: one big in a small word is as
    // rare as any ("ZelĄ" is "Zelí").
    const int wielkosc = Wielkie < Male ? wbrew(Wielkie, 0)
                         : Male < Wielkie
                             ? wbrew(Male, MalePolskie)
                             : std::min(wbrew(Wielkie, WielkiePolskie), wbrew(Male, MalePolskie));
    return wielkosc + (Lacinskie && Obce ? kMieszanePisma : 0) +
           (Liter == 1 && Wysoka ? kSamotnaLitera : 0) +
           (PoPolsku ? Czeskie * kCzeskaWPolskim : 0) +
           std::min(TylkoCzeskie, TylkoSlowackie) * kCzeskaISlowacka +
           (Liter > 1 && Miekka && !Samogloska ? kBezSamoglosek : 0) +
           (ZV ? TylkoPolskie * kPolskaZV : 0) +
           // Polish letters and a neighbour's in one word ("Piąčanec" is "Piščanec").
           (TylkoPolskie > 0 && Obcych > 0 ? kMieszaneJezyki : 0) +
           // Romanian letters and another language's in one word ("RŢÄE" is "RÝŽE").
           (Rumunskie > 0 && Obcych > Rumunskie ? kCzeskaISlowacka : 0) +
           (Liter > 3 && Pierwsza >= 0x80 && Pierwsza == Ostatnia ? kObramowanie : 0) +
           std::max(0, Liter - kDlugieSlowo) * kDlugieSlowoLitera;
  }
};

// A frame's straight line, single or double; not a corner or junction.
bool LiniaRamki(const TZnak& z) {
  return z.Kod >= 0x2500 && z.Kod < 0x2580 && !(z.Cechy & kNaroznik);
}

int KaraWSlowie(const TZnak& przed, const TZnak& znak, const TZnak& po) {
  if (znak.Cechy & kApostrof) return 0;
  if (znak.Cechy & kLacznik) return kWSlowieLacznik;
  const bool malaPrzed = przed.Rodzaj != kWielka, wielkaPo = po.Rodzaj == kWielka;
  if (malaPrzed) return wielkaPo ? kNaStyku : kWSlowieMale;
  return wielkaPo ? kWSlowieWielkie : kWSlowieWielkaMala;
}

struct TOdczyt {
  int64_t Koszt = 0;
  bool Mozliwy = true;
  // A sign between letters, by its byte: a frame the file also draws apart from any letter
  // ("│ KAWA │") joins words where it touches them.
  std::array<int32_t, 128> WSlowie{}, WSlowieIle{};
  std::bitset<128> Osobno;
  // Bytes read as a frame's line between two words ("mleko│ser"): where another reading has a
  // letter, a tie no letters settle.
  std::bitset<128> MiedzySlowami;
  // Signs against one word's edge ("nr│1", "│KAWA") or standing alone, beside no other sign.
  std::bitset<128> PrzySlowie;
  // Quotes: «, », „ and “ or ”.
  std::array<int64_t, 4> Cudzyslowy{};
  // Letters of Polish alone and Latin letters of the neighbours' languages.
  int64_t Polskie = 0, Sasiednie = 0;
  // Every character above ASCII so far is certain (TDataFileScores::Certain).
  bool Pewny = true;
  int64_t KosztCalosci() const {
    const int64_t dolne = std::min(Cudzyslowy[2], Cudzyslowy[3]);
    const int64_t pary =
        std::min(Cudzyslowy[0], Cudzyslowy[1]) + dolne + (Cudzyslowy[3] - dolne) / 2;
    return Koszt - pary * 2 * (kCudzyslowSam - kCudzyslowWParze) +
           std::min<int64_t>({Polskie, Sasiednie, 1}) * kMieszaneJezyki;
  }
};

// A sign (and its repeats) against a word on one side alone: a quote is a quote, paired or not.
bool Ozdoba(const TZnak* z, std::size_t n, std::size_t k) {
  const TZnak& c = z[k];
  if (Litera(c) || c.Kod < 0x80 || (c.Cechy & kCudzyslow)) return false;
  std::size_t p = k, q = k;
  while (p > 0 && z[p - 1].Kod == c.Kod) --p;
  while (q + 1 < n && z[q + 1].Kod == c.Kod) ++q;
  return (p > 0 && Litera(z[p - 1])) != (q + 1 < n && Litera(z[q + 1]));
}

// The frame's line or shade after a word is the one before it.
bool ZamykaOzdobe(const TZnak* z, std::size_t k) {
  if (z[k].Kod < 0x2500 || z[k].Kod > 0x25A0) return false;
  std::size_t p = k;
  while (p > 0 && Litera(z[p - 1])) --p;
  return p < k && p > 0 && z[p - 1].Kod == z[k].Kod;
}

// A frame's line, corner or shade of 852.
bool Ramka(const TZnak& z) {
  return z.Kod >= 0x2500 && z.Kod <= 0x25A0;
}

// Whether a sign above ASCII stands where a person puts it: a frame's line or shade against one
// word's edge or apart, a corner apart from any letter, a price's or a label's sign ("5°C",
// "«KAWA»", "2×3") outside a word. Between two letters every sign is inside a word.
bool ZnakNaMiejscu(const TZnak* z, std::size_t n, std::size_t k) {
  const bool przed = k > 0 && Litera(z[k - 1]), po = k + 1 < n && Litera(z[k + 1]);
  if (przed && po) return false;
  // A shade before a small letter stands inside a word's start ("■uica" is "ţuica").
  if (Ramka(z[k]))
    return (!(z[k].Cechy & kNaroznik) || (!przed && !po)) &&
           !(po && z[k + 1].Rodzaj == kMala && z[k].Kod >= 0x2580);
  return z[k].Kod <= 0xFFFF && (kCzeste.find(static_cast<char16_t>(z[k].Kod)) != kCzeste.npos ||
                                z[k].Kod == u'÷' || z[k].Kod == u'¤');
}

// One run of letters and signs, bounded by blanks, digits or punctuation, as one reading sees it.
void OcenBieg(const TZnak* z, const unsigned char* bajt, std::size_t n, TOdczyt& o) {
  TSlowo slowo;
  // A word with a letter above ASCII is certain only as a Polish word: its case kept, spelt the
  // Polish way (a long word is no fault).
  // The Czech crown's sign ("Kč") is a price's sign.
  bool obca = false;
  const auto koniecSlowa = [&] {
    const int kara = slowo.Kara();
    // Polish words spell "ry", "dy", "ty": "Riża" is "Riža".
    if (slowo.Wysoka &&
        (slowo.ObcaSylaba || kara > std::max(0, slowo.Liter - kDlugieSlowo) * kDlugieSlowoLitera))
      o.Pewny = false;
    if (obca &&
        !(slowo.Liter == 2 && (slowo.Pierwsza | 0x20) == 'k' && Jest(u"čČ", slowo.Ostatnia)))
      o.Pewny = false;
    obca = false;
    o.Koszt += kara;
    slowo = {};
  };
  for (std::size_t k = 0; k < n; ++k) {
    const TZnak& c = z[k];
    if (c.Rodzaj == kNiemozliwy) {
      o.Mozliwy = false;
      return;
    }
    if (c.Kod >= 0x80 && Litera(c) && !(c.Cechy & kPolska)) obca = true;
    if (c.Kod >= 0x80 && !Litera(c) && !ZnakNaMiejscu(z, n, k)) o.Pewny = false;
    // A sign over and over is one line drawn; no word has a letter three times over.
    const bool powtorzony = k > 0 && c.Kod >= 0x80 && z[k - 1].Kod == c.Kod;
    o.Koszt += powtorzony && !Litera(c) ? kPowtorzony
               : Ozdoba(z, n, k)
                   ? (ZamykaOzdobe(z, k) ? kOzdobaZamykajaca : std::max(kOzdoba, c.Koszt))
                   : c.Koszt;
    if (Litera(c)) {
      // What the letter's place in its word costs beyond the letter: none in a Polish word.
      const int64_t samaLitera = o.Koszt;
      const bool poLiterze = k > 0 && Litera(z[k - 1]);
      // Croatian writes ć before a vowel ("Ćevapi"), Polish never: a neighbour's letter there.
      const bool cPrzedSamogloska =
          poLiterze && Jest(u"ćĆ", z[k - 1].Kod) && (c.Cechy & kSamogloska);
      if (cPrzedSamogloska) {
        o.Koszt += kSasiednieLitery - z[k - 1].Koszt;
        --o.Polskie;
        ++o.Sasiednie;
      } else if ((c.Cechy & kSamogloska) && poLiterze && (z[k - 1].Cechy & kMiekka)) {
        o.Koszt += kMiekkaSamogloska;
      }
      // Romanian writes ă and â never at a word's start, î only at its ends ("Ăevapi" is
      // "Ćevapi").
      if ((!poLiterze && Jest(u"ăĂâÂ", c.Kod)) ||
          (poLiterze && k + 1 < n && Litera(z[k + 1]) && Jest(u"îÎ", c.Kod)))
        o.Koszt += kMiekkaPrzedE;
      if (Jest(kNosowe, c.Kod) &&
          (!poLiterze || ((z[k - 1].Cechy & kSamogloska) && (z[k - 1].Kod | 0x20) != 'i')))
        o.Koszt += kNosowaNieNaMiejscu;
      // Nor before another vowel ("PęENICE" is "PŠENICE").
      if (poLiterze && (c.Cechy & kSamogloska) && Jest(kNosowe, z[k - 1].Kod))
        o.Koszt += kNosowaNieNaMiejscu;
      if (poLiterze && Jest(kBezdzwieczne, z[k - 1].Kod) && c.Kod < 0x80 &&
          std::u16string_view(u"bdg").find(static_cast<char16_t>(c.Kod | 0x20)) !=
              std::u16string_view::npos)
        o.Koszt += kBezdzwiecznaPrzedDzwieczna;
      if (poLiterze && (z[k - 1].Kod == u'ć' || z[k - 1].Kod == u'Ć') && (c.Kod | 0x20) != 'w' &&
          (c.Kod | 0x20) != 'm' && !cPrzedSamogloska)
        o.Koszt += kCPrzedLitera;
      const auto spolgloska = [&](std::size_t i) {
        return i < n && Litera(z[i]) && !(z[i].Cechy & kSamogloska);
      };
      // The same for ř ending a word: "Tatranskř" is "Tatranský".
      if (Jest(kTylkoCzeskie, c.Kod) && spolgloska(k) && k > 0 && spolgloska(k - 1) &&
          (spolgloska(k + 1) || (Jest(u"řŘ", c.Kod) && (k + 1 == n || !Litera(z[k + 1])))))
        o.Koszt += kCzeskaMiedzySpolgloskami;
      if (poLiterze && Jest(u"ďťňľĎŤŇĽ", z[k - 1].Kod) && Jest(u"eiéíěEIÉÍĚ", c.Kod))
        o.Koszt += kMiekkaPrzedE;
      if (Jest(u"ěĚ", c.Kod) && !(poLiterze && Jest(u"bpvfmdtnBPVFMDTN", z[k - 1].Kod)))
        o.Koszt += kEPoInnej;
      if (Jest(u"ýÝ", c.Kod) && poLiterze && (z[k - 1].Cechy & kSamogloska)) o.Koszt += kEPoInnej;
      if (Jest(u"ńŃňŇ", c.Kod) && (!poLiterze || !(z[k - 1].Cechy & kSamogloska)))
        o.Koszt += kNPoSpolglosce;
      // Polish writes ć after a consonant only as "ść" and "źć" ("CREMĆ" is "CREMĂ"), and no
      // nasal vowel before n or m ("Kremąnita" is "Kremšnita").
      if (Jest(u"ćĆ", c.Kod) && poLiterze && !(z[k - 1].Cechy & kSamogloska) &&
          !Jest(u"śźŚŹ", z[k - 1].Kod))
        o.Koszt += kNPoSpolglosce;
      if (poLiterze && Jest(u"nmNM", c.Kod) && Jest(kNosowe, z[k - 1].Kod))
        o.Koszt += kNosowaNieNaMiejscu;
      if (powtorzony && k > 1 && z[k - 2].Kod == c.Kod) o.Koszt += kTaSamaLitera;
      if (o.Koszt != samaLitera) o.Pewny = false;
      // Czech, Slovak and Hungarian have ó too.
      if (c.Kod != u'ó' && c.Kod != u'Ó') {
        if (c.Cechy & kPolska)
          ++o.Polskie;
        else if (c.Kod >= 0xC0 && c.Kod < 0x250)
          ++o.Sasiednie;
      }
      slowo.Dodaj(c);
      continue;
    }
    koniecSlowa();
    if (c.Cechy & kCudzyslow)
      ++o.Cudzyslowy[c.Kod == u'«' ? 0 : c.Kod == u'»' ? 1 : c.Kod == u'„' ? 2 : 3];
    const bool przed = k > 0 && Litera(z[k - 1]), po = k + 1 < n && Litera(z[k + 1]);

    if ((c.Cechy & kNaroznik) && (przed || po)) o.Koszt += kNaroznikPrzyLiterze;
    if (przed && po) {
      int kara = KaraWSlowie(z[k - 1], c, z[k + 1]);
      // A whole word on each side: the sign joins two words ("kawa│herbata"), not one ("jab│ka").
      std::size_t wPrzed = 0, wPo = 0;
      while (wPrzed < k && Litera(z[k - 1 - wPrzed])) ++wPrzed;
      while (k + 1 + wPo < n && Litera(z[k + 1 + wPo])) ++wPo;
      const bool wielkie = z[k - 1].Rodzaj == kWielka && z[k + 1].Rodzaj == kWielka;
      const auto samogloska = [&](std::size_t od, std::size_t ile) {
        for (std::size_t i = od; i < od + ile; ++i)
          if (z[i].Cechy & kSamogloska) return true;
        return false;
      };
      if (bajt != nullptr && LiniaRamki(c) && wPrzed >= kCaleSlowoPo && wPo >= kCaleSlowoPo &&
          samogloska(k - wPrzed, wPrzed) && samogloska(k + 1, wPo))
        o.MiedzySlowami.set(bajt[k] - 0x80u);
      // Between upper-case words three letters are a word too ("SOK│HERBATA"): no Polish word
      // is split so in capitals.
      if (wPrzed >= (wielkie ? kCaleSlowoPo : kCaleSlowoPrzed) && wPo >= kCaleSlowoPo) {
        kara = std::min(kara, kNaStyku);
        // A frame's plain line between two words ("schab│kefir", "KAWA║HERBATA") is their
        // separator, drawn as a blank is: no rarer than the join itself.
        // Not before a word of three ("przedp│ata" is "przedpłata", "GETR─NKE" "GETRÄNKE"), nor
        // beside letters of no vowel ("SCH─UFELE"): a frame inside a word is no separator.
        if (LiniaRamki(c) && wPo > kCaleSlowoPo && samogloska(k - wPrzed, wPrzed) &&
            samogloska(k + 1, wPo)) {
          o.Koszt -= c.Koszt;
          kara = 0;
        }
      }
      if (bajt != nullptr) {
        o.WSlowie[bajt[k] - 0x80u] += kara;
        ++o.WSlowieIle[bajt[k] - 0x80u];
      } else
        o.Koszt += kara;
    } else if (!przed && !po && bajt != nullptr) {
      o.Osobno.set(bajt[k] - 0x80u);
    }
    // Against a word on one side and a blank, digit or punctuation on the other, or alone.
    if (bajt != nullptr && (przed ? k + 1 == n : po ? k == 0 : n == 1))
      o.PrzySlowie.set(bajt[k] - 0x80u);
  }
  koniecSlowa();
}

// A run's UTF-8 characters, false where the bytes are no UTF-8.
bool ZnakiUtf8(std::string_view b, std::vector<TZnak>& znaki) {
  TZnak miejsce;
  for (std::size_t i = 0; i < b.size();) {
    const auto c = static_cast<unsigned char>(b[i]);
    if (c < 0x80) {
      znaki.push_back(Tablice().Ascii[c]);
      ++i;
      continue;
    }
    // Lead bytes of two to four bytes, no overlong form, no surrogate, nothing past U+10FFFF.
    std::size_t n = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    char32_t u = 0;
    if (c >= 0xC2 && c <= 0xDF) {
      n = 1;
      u = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      n = 2;
      u = c & 0x0F;
      if (c == 0xE0) lo = 0xA0;
      if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      n = 3;
      u = c & 0x07;
      if (c == 0xF0) lo = 0x90;
      if (c == 0xF4) hi = 0x8F;
    } else {
      return false;
    }
    if (i + n >= b.size()) return false;
    for (std::size_t k = 1; k <= n; ++k) {
      const auto t = static_cast<unsigned char>(b[i + k]);
      if (t < (k == 1 ? lo : 0x80) || t > (k == 1 ? hi : 0xBF)) return false;
      u = u << 6 | (t & 0x3F);
    }
    znaki.push_back(ZnakUnicode(u, miejsce));
    i += n + 1;
  }
  return true;
}

// UTF-16 by its mark or, without one, by the zero bytes of its ASCII: one byte of nearly every
// pair, never the other.
TDataFileCoding FormaUtf16(std::string_view b) {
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

// The UTF-16 reading by the characters it gives; its form (the zero bytes) is what the one-byte
// readings pay for as control codes.
void OcenUtf16(std::string_view b, bool le, TOdczyt& o) {
  std::size_t i = 0;
  const auto jednostka = [&](std::size_t k) {
    const auto x = static_cast<unsigned char>(b[k]), y = static_cast<unsigned char>(b[k + 1]);
    return static_cast<char16_t>(le ? x | y << 8 : y | x << 8);
  };
  if (b.size() >= 2 && jednostka(0) == 0xFEFF) i = 2;
  if (b.size() % 2 != 0) {
    o.Mozliwy = false;
    return;
  }
  TZnak miejsce;
  for (; i + 1 < b.size(); i += 2) {
    char32_t u = jednostka(i);
    if (QChar::isLowSurrogate(u)) {
      o.Mozliwy = false;
      return;
    }
    if (QChar::isHighSurrogate(u)) {
      if (i + 3 >= b.size() || !QChar::isLowSurrogate(jednostka(i + 2))) {
        o.Mozliwy = false;
        return;
      }
      u = QChar::surrogateToUcs4(static_cast<char16_t>(u), jednostka(i + 2));
      i += 2;
    }
    const TZnak& z = ZnakUnicode(u, miejsce);
    if (z.Rodzaj == kNiemozliwy) {
      o.Mozliwy = false;
      return;
    }
    o.Koszt += z.Koszt;
  }
}

bool LiteraAscii(unsigned char c) {
  return (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
}

// The next byte above 0x7F from i, 32 bytes at a time: most of a data file is ASCII.
std::size_t NastepnyWysoki(std::string_view b, std::size_t i) {
  for (; i + 32 <= b.size(); i += 32) {
    uint64_t w[4];
    std::memcpy(w, b.data() + i, 32);
    if (((w[0] | w[1] | w[2] | w[3]) & 0x8080808080808080ull) != 0) break;
  }
  for (; i < b.size(); ++i)
    if (static_cast<unsigned char>(b[i]) >= 0x80) return i;
  return b.size();
}

constexpr std::size_t kNajwiecejSlow = 1 << 16;

// Whether the bytes hold one run of letters alone (a byte above 0x7F taken as a letter).
bool JednoSlowo(std::string_view b) {
  int slow = 0;
  bool wSlowie = false;
  for (const char ch : b) {
    const auto c = static_cast<unsigned char>(ch);
    const bool litera = c >= 0x80 || LiteraAscii(c);
    if (litera && !wSlowie && ++slow > 1) return false;
    wSlowie = litera;
  }
  return slow == 1;
}

bool Utf8Bom(std::string_view b) {
  return b.size() >= 3 && b.substr(0, 3) == "\xEF\xBB\xBF";
}

}  // namespace

unsigned char Iso88592To1250(unsigned char iso) {
  return iso < 0xA0 ? iso : kIsoDo1250[iso - 0xA0];
}

TDataFileScores ScoreDataFile(std::string_view b) {
  const TTablice& t = Tablice();
  TDataFileScores w;
  TOdczyt odczyt[kJednobajtowych], utf8;
  bool bylWysoki = false;
  std::bitset<128> obecne;
  std::vector<TZnak> znaki;
  std::vector<unsigned char> bajty;
  std::unordered_set<std::string_view> widziane;
  bool utf8Pewny = true;

  for (std::size_t i = NastepnyWysoki(b, 0); i < b.size(); i = NastepnyWysoki(b, i)) {
    bylWysoki = true;
    std::size_t poczatek = i, koniec = i;
    while (poczatek > 0 && LiteraAscii(static_cast<unsigned char>(b[poczatek - 1]))) --poczatek;
    while (koniec < b.size() && (static_cast<unsigned char>(b[koniec]) >= 0x80 ||
                                 LiteraAscii(static_cast<unsigned char>(b[koniec]))))
      ++koniec;
    const std::string_view bieg = b.substr(poczatek, koniec - poczatek);
    i = koniec;
    // A word said again is no new evidence: each is judged once.
    if (widziane.size() < kNajwiecejSlow && !widziane.insert(bieg).second) continue;

    bajty.assign(bieg.begin(), bieg.end());
    for (int r = 0; r < kJednobajtowych; ++r) {
      if (!odczyt[r].Mozliwy) continue;
      znaki.clear();
      for (const unsigned char c : bajty) {
        if (c >= 0x80) obecne.set(c - 0x80u);
        znaki.push_back(c < 0x80 ? t.Ascii[c] : t.Bajt[r][c - 0x80]);
      }
      OcenBieg(znaki.data(), bajty.data(), znaki.size(), odczyt[r]);
    }
    if (utf8.Mozliwy) {
      znaki.clear();
      // The byte-order mark is no text.
      const std::size_t znacznik = poczatek == 0 && Utf8Bom(b) ? 3 : 0;
      if (ZnakiUtf8(bieg.substr(znacznik), znaki)) {
        OcenBieg(znaki.data(), nullptr, znaki.size(), utf8);
        for (const TZnak& z : znaki) utf8Pewny = utf8Pewny && (z.Kod < 0x80 || UnicodeIn852(z.Kod));
      } else {
        utf8.Mozliwy = false;
      }
    }
  }
  for (TOdczyt& o : odczyt)
    for (std::size_t k = 0; k < 128; ++k)
      o.Koszt += o.Osobno[k] ? std::min(o.WSlowie[k], o.WSlowieIle[k] * kNaStyku) : o.WSlowie[k];

  const TDataFileCoding formaUtf16 = FormaUtf16(b);
  int64_t sterujace = 0;
  TOdczyt utf16;
  if (formaUtf16 != TDataFileCoding::Cp852) {
    for (const char c : b)
      if (static_cast<unsigned char>(c) < 0x80)
        sterujace += t.Ascii[static_cast<unsigned char>(c)].Koszt;
    OcenUtf16(b, formaUtf16 == TDataFileCoding::Utf16LE, utf16);
  } else {
    utf16.Mozliwy = false;
  }

  const auto wpisz = [&](TDataFileCoding c, const TOdczyt& o, int64_t dodatek) {
    w.Cost[Nr(c)] = o.KosztCalosci() + dodatek;
    w.Possible[Nr(c)] = o.Mozliwy;
  };
  wpisz(TDataFileCoding::Cp852, odczyt[k852r], sterujace);
  wpisz(TDataFileCoding::Windows1250, odczyt[k1250r], sterujace);
  wpisz(TDataFileCoding::Iso88592, odczyt[kIsor], sterujace);
  // A file of ASCII alone has no UTF-8 of its own; one whose only mark is the byte-order mark has.
  wpisz(TDataFileCoding::Utf8, utf8, sterujace);
  w.Possible[Nr(TDataFileCoding::Utf8)] = utf8.Mozliwy && bylWysoki;
  w.Possible[Nr(TDataFileCoding::Utf16LE)] = false;
  w.Possible[Nr(TDataFileCoding::Utf16BE)] = false;
  if (formaUtf16 != TDataFileCoding::Cp852) wpisz(formaUtf16, utf16, 0);

  w.Certain[Nr(TDataFileCoding::Cp852)] = odczyt[k852r].Pewny;
  w.Certain[Nr(TDataFileCoding::Windows1250)] = odczyt[k1250r].Pewny;
  w.Certain[Nr(TDataFileCoding::Iso88592)] = odczyt[kIsor].Pewny;
  w.Certain[Nr(TDataFileCoding::Utf8)] = utf8Pewny;
  // A letter for a letter is a tie no reading of letters settles: Windows-1250 and ISO-8859-2
  // each read with a letter where the other has another ("ą" and "š"), or with any where 852
  // reads a Polish one or a frame's line drawn between words ("mleko│ser", "sklep│nr│1").
  for (const int r : {k1250r, kIsor})
    for (const int inny : {k852r, k1250r, kIsor}) {
      if (inny == r || !odczyt[inny].Mozliwy) continue;
      for (std::size_t k = 0; k < 128; ++k) {
        const TZnak& z = t.Bajt[inny][k];
        if (obecne[k] && t.Na852[r][k] != t.Na852[inny][k] &&
            ((Litera(z) && (inny != k852r || (z.Cechy & kPolska))) ||
             (inny == k852r && LiniaRamki(t.Bajt[k852r][k]) &&
              (odczyt[k852r].MiedzySlowami[k] ||
               (odczyt[k852r].WSlowieIle[k] > 0 && odczyt[k852r].PrzySlowie[k])))))
          w.Certain[Nr(r == k1250r ? TDataFileCoding::Windows1250 : TDataFileCoding::Iso88592)] =
              false;
      }
    }
  const bool bomUtf16 =
      b.size() >= 2 && (b.substr(0, 2) == "\xFF\xFE" || b.substr(0, 2) == "\xFE\xFF");
  if (formaUtf16 != TDataFileCoding::Cp852) {
    w.Certain[Nr(formaUtf16)] = bomUtf16;
    if (bomUtf16 && utf16.Mozliwy) w.Marked = formaUtf16;
  } else if (Utf8Bom(b) && utf8.Mozliwy) {
    w.Marked = TDataFileCoding::Utf8;
    w.Certain[Nr(TDataFileCoding::Utf8)] = true;
  }
  // Which one-byte readings give the same text.
  const auto takiSam = [&](int r1, int r2) {
    for (std::size_t k = 0; k < 128; ++k)
      if (obecne[k] && t.Na852[r1][k] != t.Na852[r2][k]) return false;
    return true;
  };
  w.Same852[Nr(TDataFileCoding::Cp852)] = true;
  w.Same852[Nr(TDataFileCoding::Windows1250)] = takiSam(k852r, k1250r);
  w.Same852[Nr(TDataFileCoding::Iso88592)] = takiSam(k852r, kIsor);
  w.SameOneByte = takiSam(k1250r, kIsor);
  w.OneWord = bylWysoki && JednoSlowo(b);
  const auto tylkoZnaki = [&](int r) {
    for (std::size_t k = 0; k < 128; ++k)
      if (obecne[k] && t.Na852[k852r][k] != t.Na852[r][k] &&
          (Litera(t.Bajt[k852r][k]) || Litera(t.Bajt[r][k])))
        return false;
    return true;
  };
  w.SignsOnly[Nr(TDataFileCoding::Windows1250)] = tylkoZnaki(k1250r);
  w.SignsOnly[Nr(TDataFileCoding::Iso88592)] = tylkoZnaki(kIsor);
  const auto tylkoLitery = [&](int r) {
    for (std::size_t k = 0; k < 128; ++k)
      if (obecne[k] && t.Na852[k852r][k] != t.Na852[r][k] &&
          !(Litera(t.Bajt[k852r][k]) && Litera(t.Bajt[r][k])))
        return false;
    return true;
  };
  w.LettersOnly[Nr(TDataFileCoding::Windows1250)] = tylkoLitery(k1250r);
  w.LettersOnly[Nr(TDataFileCoding::Iso88592)] = tylkoLitery(kIsor);
  return w;
}

std::array<bool, kDataFileCodings> DataFileControls(std::string_view b) {
  // The same bytes below 0x20 in every one-byte reading and UTF-8, so only where UTF-16 may read
  // them otherwise; ISO-8859-2's codes 0x80 .. 0x9F; UTF-16's own.
  std::array<bool, kDataFileCodings> w{};
  const TDataFileCoding forma = FormaUtf16(b);
  if (forma == TDataFileCoding::Cp852) return w;
  const auto sterujacy = [](char32_t u) {
    return (u < 0x20 && u != '\t' && u != '\r' && u != '\n' && u != 0x1A) || u == 0x7F;
  };
  bool bajty = false, iso = false;
  for (const char ch : b) {
    const auto c = static_cast<unsigned char>(ch);
    bajty = bajty || sterujacy(c);
    iso = iso || (c >= 0x80 && c < 0xA0);
  }
  for (const TDataFileCoding c : {TDataFileCoding::Cp852, TDataFileCoding::Windows1250,
                                  TDataFileCoding::Iso88592, TDataFileCoding::Utf8})
    w[Nr(c)] = bajty;
  w[Nr(TDataFileCoding::Iso88592)] = bajty || iso;
  {
    const bool le = forma == TDataFileCoding::Utf16LE;
    for (std::size_t i = 0; i + 1 < b.size() && !w[Nr(forma)]; i += 2) {
      const auto x = static_cast<unsigned char>(b[i]), y = static_cast<unsigned char>(b[i + 1]);
      w[Nr(forma)] = sterujacy(static_cast<char32_t>(le ? x | y << 8 : y | x << 8));
    }
  }
  return w;
}
