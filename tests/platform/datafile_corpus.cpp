/*
 * Builds a fixed corpus of data files for tests of the encoding judge. Word lists of Polish shop
 * text, neighbouring languages, signs and 852 frames feed small generators. The generators lay
 * names out as numbered data-file lines, and encoders turn that UTF-16 text into 852,
 * Windows-1250, ISO-8859-2, UTF-8 or UTF-16 bytes. KorpusPlikowDanych ties each class to one
 * generator, one encoder and the encoding its bytes are in, and records whether the text counts as
 * Polish, whether its reading should be certain, and a floor in thousandths. Each class draws from
 * its own seeded Los, so its files depend only on the order of draws and the class order.
 */
#include "tests/platform/datafile_corpus.h"

#include <gtest/gtest.h>

#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <string_view>

#include "platform/codepage.h"
#include "platform/datacodepage.h"

namespace {

using Slowa = std::vector<std::u16string>;

// Shop names of this region, written as a shop's staff writes them (lower case here; the
// generator sets the case).
const Slowa kPolskie = {
    u"chleb",      u"żytni",     u"jabłka",     u"mąka",        u"pszenna",      u"łosoś",
    u"wędzony",    u"masło",     u"śmietana",   u"ser",         u"żółty",        u"kiełbasa",
    u"wódka",      u"miód",      u"cukier",     u"sól",         u"herbata",      u"kawa",
    u"mleko",      u"jajka",     u"śliwki",     u"gruszki",     u"ziemniaki",    u"marchew",
    u"pietruszka", u"cebula",    u"czosnek",    u"ogórki",      u"kiszone",      u"pomidory",
    u"szynka",     u"boczek",    u"parówki",    u"pierogi",     u"ruskie",       u"gołąbki",
    u"bułka",      u"kajzerka",  u"drożdżówka", u"pączek",      u"ciastka",      u"czekolada",
    u"gorzka",     u"mleczna",   u"cukierki",   u"sok",         u"pomarańczowy", u"jabłkowy",
    u"woda",       u"źródlana",  u"gazowana",   u"piwo",        u"jasne",        u"wino",
    u"czerwone",   u"białe",     u"wołowina",   u"wieprzowina", u"kurczak",      u"indyk",
    u"pierś",      u"udko",      u"schab",      u"karkówka",    u"filet",        u"śledź",
    u"dorsz",      u"pstrąg",    u"makaron",    u"ryż",         u"kasza",        u"gryczana",
    u"jęczmienna", u"płatki",    u"owsiane",    u"olej",        u"rzepakowy",    u"ocet",
    u"musztarda",  u"majonez",   u"przyprawa",  u"pieprz",      u"papryka",      u"słodka",
    u"ostra",      u"orzechy",   u"włoskie",    u"rodzynki",    u"groch",        u"fasola",
    u"jogurt",     u"naturalny", u"twaróg",     u"półtłusty",   u"kefir",        u"maślanka",
    u"śmietanka",  u"lody",      u"waniliowe",  u"truskawkowe", u"dżem",         u"wiśniowy",
    u"lipowy",     u"świeży",    u"mrożony",    u"duży",        u"mały",         u"zielony",
    u"czarny",     u"tłusty",    u"chudy",      u"domowy",      u"wiejski",      u"górski",
    u"łowicka",    u"krakowska", u"śląska",     u"zwyczajna",   u"żubrówka",     u"żywiec",
    u"łomża",      u"tyskie",    u"okocim",     u"ćwiartka",    u"pieczeń",      u"gęś",
    u"kaczka",     u"kabanosy",  u"żurek",      u"barszcz",     u"bigos",        u"kapusta",
    u"ziołowa",    u"miętowa",   u"cytrynowa",  u"mięso",       u"mielone",      u"pasztet",
};
// Every word here is plain ASCII, so a line drawn only from this list has no byte above 0x7F;
// JednoSlowo, ObcePlik and ZlaczoneZwyklePlik rely on that to set other letters or frame bytes
// alone among such lines.
const Slowa kZwykle = {
    u"kawa",    u"mleko",   u"ser",    u"chleb",  u"cukier",   u"woda",     u"piwo",
    u"sok",     u"olej",    u"ryba",   u"jaja",   u"baton",    u"kakao",    u"banan",
    u"cytryna", u"kiwi",    u"tonik",  u"cola",   u"paluszki", u"chipsy",   u"wafle",
    u"herbata", u"makaron", u"pizza",  u"salami", u"pasztet",  u"konserwa", u"sardynki",
    u"bulion",  u"ketchup", u"kefir",  u"jogurt", u"ananas",   u"mango",    u"pomidor",
    u"ogonek",  u"kabanos", u"szynka", u"boczek", u"pieprz",   u"oregano",  u"bazylia",
    u"papryka", u"kurczak", u"indyk",  u"dorsz",  u"mintaj",   u"tortilla",
};
// Words with exactly one Polish letter.
const Slowa kJednaLitera = {
    u"mięso",  u"masło",      u"sól",        u"ryż",      u"żubr",   u"mąka",    u"śliwki",
    u"pączki", u"bułka",      u"jabłka",     u"miód",     u"wódka",  u"pierś",   u"dżem",
    u"żurek",  u"ogórki",     u"świeże",     u"nabiał",   u"słodki", u"tłuste",  u"pstrąg",
    u"żelki",  u"płatki",     u"gruszkę",    u"kiełbasa", u"ćwikła", u"kasztan", u"bażant",
    u"jeżyny", u"pomarańcze", u"słonecznik",
};
// Each group name is drawn whole as one line, so entries of several words keep their inner spaces,
// and any case applied later acts on the whole phrase.
const Slowa kGrupy = {
    u"pieczywo",
    u"nabiał",
    u"mięso",
    u"słodycze",
    u"napoje",
    u"alkohole",
    u"warzywa",
    u"owoce",
    u"wędliny",
    u"ryby",
    u"mrożonki",
    u"przyprawy",
    u"chemia",
    u"kosmetyki",
    u"prasa",
    u"papierosy",
    u"garmażerka",
    u"używki",
    u"zabawki",
    u"art. spożywcze",
    u"środki czystości",
    u"ciasta",
    u"kawa i herbata",
    u"dania gotowe",
    u"żywność ekologiczna",
    u"soki i napoje",
    u"zdrowa żywność",
};
// Units of measure; PolskiPlik reaches this list for the units kind through SlowaRodzaju, one
// whole entry per line.
const Slowa kJednostki = {u"szt",   u"kg",     u"l",    u"op",      u"g",     u"dag",
                          u"opak",  u"para",   u"zgrz", u"but",     u"słoik", u"skrzynka",
                          u"worek", u"paczka", u"kpl",  u"pudełko", u"m",     u"tuba"};
const Slowa kPlatnosci = {u"gotówka",
                          u"karta płatnicza",
                          u"bon",
                          u"czek",
                          u"przelew",
                          u"kredyt",
                          u"voucher",
                          u"karta podarunkowa",
                          u"bon towarowy",
                          u"płatność mobilna",
                          u"talon",
                          u"waluta obca",
                          u"płatność odroczona",
                          u"przedpłata"};
const Slowa kNaglowki = {
    u"Sklep Spożywczy",     u"ul. Źródlana 5",     u"90-001 Łódź",          u"NIP 725-000-00-00",
    u"Delikatesy Smakosz",  u"Zapraszamy",         u"Dziękujemy za zakupy", u"Sklep Wielobranżowy",
    u"ul. Piotrkowska 12",  u"30-001 Kraków",      u"80-001 Gdańsk",        u"60-001 Poznań",
    u"50-001 Wrocław",      u"Częstochowa",        u"15-001 Białystok",     u"Bielsko-Biała",
    u"Zielona Góra",        u"72-600 Świnoujście", u"ul. Główna 7",         u"ul. Kościuszki 3",
    u"ul. Mickiewicza 1",   u"Piekarnia u Józefa", u"Masarnia Żabka",       u"Sklep Pod Dębem",
    u"Hurtownia Spożywcza", u"tel. 42 000 00 00",  u"Market Świeżość",      u"ul. Żeromskiego 10",
};
const Slowa kReklamy = {
    u"Promocja!",
    u"Świeże pieczywo codziennie",
    u"Zapraszamy ponownie",
    u"Nowość",
    u"Otwarte 7-22",
    u"Smacznego",
    u"Wesołych Świąt",
    u"Szczęśliwego Nowego Roku",
    u"Dziś taniej",
    u"Zniżka na nabiał",
    u"Kupisz dwa, płacisz za jeden",
    u"Gorące bułki od 6 rano",
    u"Dowóz do domu",
    u"Płać kartą",
    u"Życzymy miłego dnia",
};
const Slowa kCzeskie = {
    u"Pivo Žatec", u"Kozel Černý",  u"Škoda",     u"Budějovický Budvar",
    u"Plzeňský",   u"Becherovka",   u"Slivovice", u"Hořčice",
    u"Tvarůžky",   u"Knedlíky",     u"Věž",       u"Těžké",
    u"Čaj",        u"Chuť",         u"Ďábel",     u"Rohlík",
    u"Chléb",      u"Máslo",        u"Sýr",       u"Mléko",
    u"Hruška",     u"Švestky",      u"Česnek",    u"Zelí",
    u"Šunka",      u"Klobása",      u"Párek",     u"Uzené",
    u"Kuře",       u"Vepřové",      u"Hovězí",    u"Rýže",
    u"Těstoviny",  u"Sůl",          u"Káva",      u"Čokoláda",
    u"Pečivo",     u"Koláč",        u"Medovník",  u"Kofola",
    u"Ľadový čaj", u"Bryndza",      u"Halušky",   u"Žinčica",
    u"Korbáčiky",  u"Šťava",        u"Kôstka",    u"Mäso",
    u"Chlieb",     u"Mlieko",       u"Jablká",    u"Cibuľa",
    u"Zemiaky",    u"Múka",         u"Soľ",       u"Borovička",
    u"Tatranský",  u"Zlatý Bažant", u"Šariš",     u"ďá",
};
const Slowa kNiemieckieWegierskie = {
    u"Käse",       u"Würstchen",   u"Weißbier",   u"Große Brezel", u"Müsli",       u"Brötchen",
    u"Bärenmarke", u"Gewürz",      u"Kümmel",     u"Öl",           u"Süßigkeiten", u"Löwenbräu",
    u"Spätzle",    u"Grüner Tee",  u"Mühle",      u"Túró Rudi",    u"Pálinka",     u"Szalámi",
    u"Gyümölcs",   u"Tokaji Aszú", u"Erős Pista", u"Győri keksz",  u"Sör",         u"Kenyér",
    u"Tojás",      u"Kolbász",     u"Lángos",     u"Pogácsa",      u"Tüskés",      u"Sütemény",
    u"Kávé",       u"Édes",        u"Csípős",     u"Fűszer",       u"Őrölt",
};
// Polish shop words with ź or Ź, the letter 852 holds at the byte of Czech č in Windows-1250.
const Slowa kZeZi = {
    u"goździki", u"źródlana", u"źródełko", u"gwoździe", u"kuźnia",         u"późne",
    u"wyraźny",  u"buźka",    u"źdźbło",   u"jeździec", u"październikowe",
};
// Words of shop texts that 852 frames with shades or lines drawn against them.
const Slowa kOzdobne = {
    u"promocja", u"kawa",   u"nowość",   u"wyprzedaż",  u"okazja",   u"taniej", u"hit",
    u"gratis",   u"rabat",  u"sklep",    u"zapraszamy", u"pieczywo", u"nabiał", u"mleko",
    u"piwo",     u"napoje", u"słodycze", u"świeże",     u"tanio",    u"dziś",   u"outlet",
};
const Slowa kSlowenskieChorwackie = {
    u"Čevapčići",
    u"Ćevapi",
    u"Ćuprija",
    u"Međimurje",
    u"Kremšnita",
    u"Piščanec",
    u"Grožđe",
    u"Šljivovica",
    u"Kruh",
    u"Mlijeko",
    u"Pršut",
    u"Kobasica",
    u"Češnjak",
    u"Riža",
    u"Šećer",
    u"Štruklji",
    u"Žganci",
    u"Potica",
    u"Đuveč",
    u"Pašteta",
    u"Čokolada",
    u"Jabolka",
    u"Hruške",
    u"Krompir",
    u"Špinača",
    u"Paradižnik",
    u"Govedina",
    u"Svinjina",
    u"Piletina",
    u"Škampi",
    u"Paški sir",
    u"Kulen",
    u"Rakija",
    u"Travarica",
    u"Kremna rezina",
    u"Žličnjaki",
    u"Kranjska klobasa",
    u"Sladoled",
    u"Bučno olje",
    u"Kiseljak",
};
const Slowa kRumunskie = {
    u"Brânză",       u"Mămăligă",  u"Sarmale",    u"Mititei",  u"Cozonac",   u"Ţuică",
    u"Pâine",        u"Lapte",     u"Ouă",        u"Cârnaţi",  u"Slănină",   u"Şuncă",
    u"Caşcaval",     u"Smântână",  u"Zahăr",      u"Făină",    u"Oţet",      u"Vin roşu",
    u"Apă minerală", u"Ciocolată", u"Prăjitură",  u"Plăcintă", u"Ciorbă",    u"Ştiucă",
    u"Păstrăv",      u"Roşii",     u"Castraveţi", u"Ceapă",    u"Iaşi",      u"Bucureşti",
    u"Constanţa",    u"Timişoara", u"Braşov",     u"Ţelină",   u"Mâncare",   u"Dulceaţă",
    u"Mărar",        u"Pătrunjel", u"Mazăre",     u"Varză",    u"Îngheţată", u"Brânzoaică",
};
const Slowa kNiemieckieZA = {
    u"Käse",
    u"Getränke",
    u"Schäufele",
    u"Äpfel",
    u"Bärlauch",
    u"Hähnchen",
    u"Kräuter",
    u"Märzen",
    u"Spätzle",
    u"Gänsebraten",
    u"Räucherlachs",
    u"Säfte",
    u"Ährenbrot",
    u"Fässchen",
    u"Kräuterquark",
    u"Blätterteig",
    u"Gänseleber",
    u"Apfelsäfte",
    u"Bärenmarke",
    u"Schwäbische Maultaschen",
    u"Rindfleischsalat mit Äpfeln",
    u"Hähnchenbrust",
    u"Sächsischer Stollen",
    u"Käsekuchen",
};
// Names with one letter of a neighbour's language.
const Slowa kJednaObca = {
    u"Káva",  u"Sýr",    u"Čaj",          u"Mäso",   u"Müsli", u"Sör",   u"Riža",  u"Žatec",
    u"Šunka", u"Zelí",   u"Rohlík",       u"Käse",   u"Tojás", u"Ceapă", u"Zahăr", u"Varză",
    u"Cremă", u"Ćevapi", u"Burek Špinat", u"Kenyér", u"Öl",    u"Ţuica", u"Pâine", u"Đakovo",
};
// Besides the two signs with letters above ASCII, these are ASCII codes, so an 852 currency file
// may have no high byte at all.
const Slowa kWaluty852 = {u"zł", u"Kč", u"EUR", u"USD", u"Ft", u"Sk", u"GBP", u"CHF", u"PLN"};
// Only the two signs with letters above ASCII; used by the Polish currency kind and by the
// Windows-1250 and ISO currency classes.
const Slowa kWalutyPolskie = {u"zł", u"Kč"};

// 852's frames and shades by their bytes.
const std::map<char16_t, unsigned char> kRamkiKorpusu = {
    {u'│', 0xB3}, {u'┤', 0xB4}, {u'║', 0xBA}, {u'╗', 0xBB}, {u'╝', 0xBC}, {u'┐', 0xBF},
    {u'└', 0xC0}, {u'┴', 0xC1}, {u'┬', 0xC2}, {u'├', 0xC3}, {u'─', 0xC4}, {u'┼', 0xC5},
    {u'╚', 0xC8}, {u'╔', 0xC9}, {u'═', 0xCD}, {u'┘', 0xD9}, {u'┌', 0xDA}, {u'█', 0xDB},
    {u'░', 0xB0}, {u'▒', 0xB1}, {u'▓', 0xB2}, {u'■', 0xFE},
};
// Windows-1250 bytes that ISO-8859-2 holds at another byte.
const std::map<unsigned char, unsigned char> kIsoZ1250 = {
    {0xA5, 0xA1}, {0x8C, 0xA6}, {0x8F, 0xAC}, {0xB9, 0xB1}, {0x9C, 0xB6},
    {0x9F, 0xBC}, {0x8A, 0xA9}, {0x9A, 0xB9}, {0x8D, 0xAB}, {0x9D, 0xBB},
    {0x8E, 0xAE}, {0x9E, 0xBE}, {0xBC, 0xA5}, {0xBE, 0xB5},
};

}  // namespace

// Encodes text as 852 one byte per UTF-16 unit: ASCII passes through, frames and shades come from
// kRamkiKorpusu, and every other character goes through the Windows-1250 path below.
std::string W852(const std::u16string& t) {
  std::string out;
  for (const char16_t c : t) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (const auto r = kRamkiKorpusu.find(c); r != kRamkiKorpusu.end()) {
      out.push_back(static_cast<char>(r->second));
    } else {
      // A character that is neither ASCII nor a frame must exist in 852; if it does not, the
      // running test fails here with the character's code.
      EXPECT_TRUE(UnicodeIn852(c)) << static_cast<int>(c);
      // Only the first byte fromQ yields is used, and Cp1250To852 maps it; this keeps one output
      // byte per input character.
      const std::string b = fromQ(QString(QChar(c)));
      out.push_back(static_cast<char>(Cp1250To852(static_cast<unsigned char>(b[0]))));
    }
  }
  return out;
}

// The round trip through toQ must give back the same text, so a character that Windows-1250 cannot
// hold fails the test instead of passing silently.
std::string W1250(const std::u16string& t) {
  const std::string b = fromQ(QString::fromStdU16String(t));
  EXPECT_EQ(QString::fromStdU16String(t), toQ(b));
  return b;
}

// Starts from the Windows-1250 bytes and moves the ones ISO-8859-2 keeps elsewhere; a byte found
// in kIsoZ1250 is replaced and not checked again.
std::string WIso(const std::u16string& t) {
  std::string b = W1250(t);
  for (char& ch : b) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x80) continue;
    if (const auto r = kIsoZ1250.find(c); r != kIsoZ1250.end()) {
      ch = static_cast<char>(r->second);
      continue;
    }
    // Only letters and signs ISO-8859-2 has at the same byte.
    EXPECT_TRUE(c >= 0xA0 && c != 0xA1 && c != 0xA6 && c != 0xA9 && c != 0xAB && c != 0xAC &&
                c != 0xAE && c != 0xB1 && c != 0xB5 && c != 0xB6 && c != 0xB7 && c != 0xBB)
        << static_cast<int>(c);
  }
  return b;
}

// QString's toStdString yields UTF-8; no byte-order mark is added here, and the UTF-8 BOM class
// prepends its own.
std::string WUtf8(const std::u16string& t) {
  return QString::fromStdU16String(t).toStdString();
}

namespace {

// Splits each UTF-16 unit into low and high byte, ordered by `le`; the mark, when asked for, is FF
// FE for little-endian and FE FF for big-endian, and surrogate pairs pass as two units.
std::string WUtf16(const std::u16string& t, bool le, bool bom) {
  std::string out;
  if (bom) out += le ? "\xFF\xFE" : "\xFE\xFF";
  for (const char16_t c : t) {
    const char lo = static_cast<char>(c & 0xFF), hi = static_cast<char>(c >> 8);
    out += le ? std::string{lo, hi} : std::string{hi, lo};
  }
  return out;
}

// Casts from los(4) rely on the four values being 0 to 3 in this order: upper, sentence, title,
// lower.
enum class Wielkosc { Wielkie, Zdanie, Wyrazy, Male };

// Applies one case to a whole text through QString, so letters outside ASCII such as ż and Ş
// change case too.
std::u16string ZWielkoscia(const std::u16string& t, Wielkosc w) {
  QString q = QString::fromStdU16String(t);
  switch (w) {
    case Wielkosc::Wielkie:
      q = q.toUpper();
      break;
    case Wielkosc::Male:
      q = q.toLower();
      break;
    case Wielkosc::Zdanie:
      // Sentence case raises only the first character and leaves the rest as given, so inner
      // capitals survive; an empty text comes back unchanged.
      if (!q.isEmpty()) q[0] = q[0].toUpper();
      break;
    case Wielkosc::Wyrazy:
      // Title case raises the first character and each one after a space: "kawa i herbata" becomes
      // "Kawa I Herbata"; a letter after a dash keeps its case.
      for (qsizetype i = 0; i < q.size(); ++i)
        if (i == 0 || q[i - 1] == u' ') q[i] = q[i].toUpper();
      break;
  }
  return q.toStdU16String();
}

// A fixed generator, the same on every machine.
class Los {
 public:
  explicit Los(uint64_t ziarno) : stan_(ziarno) {}
  // Each call advances a 64-bit linear congruential state modulo 2^64 and reduces bits 33 to 63
  // modulo n, giving 0 to n-1; n must not be zero.
  uint32_t operator()(uint32_t n) {
    stan_ = stan_ * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<uint32_t>(stan_ >> 33) % n;
  }
  // One draw picks an element; an empty list would reduce modulo zero.
  const std::u16string& z(const Slowa& s) { return s[(*this)(static_cast<uint32_t>(s.size()))]; }
  // True when the draw is 0: moneta(3) holds about one time in three, moneta(2) about half the
  // time.
  bool moneta(uint32_t naIle) { return (*this)(naIle) == 0; }

 private:
  // The whole generator state; a copy of a Los repeats the same sequence from that point.
  uint64_t stan_;
};

// A name of goods from the words: one to three of them, sometimes a size.
std::u16string Nazwa(Los& los, const Slowa& slowa) {
  // One word, then zero to two more from los(3), and with a one-in-three chance a size whose entry
  // carries its own leading space: "ser", then los(3)=2 drawing "mleko" and "kawa", then " 500g"
  // gives "ser mleko kawa 500g".
  std::u16string n = los.z(slowa);
  const uint32_t ile = los(3);
  for (uint32_t k = 0; k < ile; ++k) n += u" " + los.z(slowa);
  static const Slowa kMiary = {u" 1kg", u" 0,5l", u" 500g", u" 250g", u" 1l", u" 0,7l", u" 10szt"};
  if (los.moneta(3)) n += los.z(kMiary);
  return n;
}

// The kinds of data files, as lines of names.
enum class Rodzaj { Grupy, Jednostki, Platnosci, Naglowek, Reklamy, Towary, Waluty };

// Every line, the header's included, ends in CR LF; the header is "#1" and two "#" lines when
// naglowekPliku holds.
std::u16string Plik(Los& los, Rodzaj rodzaj, const std::vector<std::u16string>& nazwy,
                    bool naglowekPliku = true) {
  std::u16string p = naglowekPliku ? u"#1\r\n#\r\n#\r\n" : u"";
  for (std::size_t k = 0; k < nazwy.size(); ++k) {
    const std::u16string nr = QString::number(k + 1).toStdU16String();
    if (rodzaj == Rodzaj::Towary) {
      // The PLU is the 1-based line number zero-padded to five digits: k=0 gives "00001", k=41
      // gives "00042".
      const std::u16string plu = QString("%1").arg(k + 1, 5, 10, QChar('0')).toStdU16String();
      // A price from 100 to 9999, drawn before the line's other random fields.
      const std::u16string cena = QString::number(100 + los(9900)).toStdU16String();
      // A goods line: PLU, name, a field from 1 to 7, a field from 1 to 20, then fixed fields with
      // the price among them, all tab-separated.
      p += u"$" + plu + u"\t" + nazwy[k] + u"\t" + QString::number(1 + los(7)).toStdU16String() +
           u"\t" + QString::number(1 + los(20)).toStdU16String() +
           u"\t0\t1\t0\t0\t5901234123457\t" + cena + u"\t0\t0\t0\t0\t1\t0\r\n";
    } else {
      // Every other kind numbers its lines from 1 without padding: "$1", a tab, then the name.
      p += u"$" + nr + u"\t" + nazwy[k] + u"\r\n";
    }
  }
  return p;
}

// Goods names are built word by word by Nazwa, so Towary leaves the switch and falls back to the
// general Polish list; currency uses only the two signs with letters above ASCII.
const Slowa& SlowaRodzaju(Rodzaj r) {
  switch (r) {
    case Rodzaj::Grupy:
      return kGrupy;
    case Rodzaj::Jednostki:
      return kJednostki;
    case Rodzaj::Platnosci:
      return kPlatnosci;
    case Rodzaj::Naglowek:
      return kNaglowki;
    case Rodzaj::Reklamy:
      return kReklamy;
    case Rodzaj::Waluty:
      return kWalutyPolskie;
    case Rodzaj::Towary:
      break;
  }
  return kPolskie;
}

// A file of Polish names of one kind, in the given case.
std::u16string PolskiPlik(Los& los, Wielkosc w) {
  // los(7) covers all seven kinds in declaration order, from Grupy at 0 to Waluty at 6.
  const auto rodzaj = static_cast<Rodzaj>(los(7));
  // Currency files get one or two lines, goods files 1 to 30, and every other kind 1 to 10.
  const uint32_t linii =
      rodzaj == Rodzaj::Waluty ? 1 + los(2) : 1 + los(rodzaj == Rodzaj::Towary ? 30 : 10);
  std::vector<std::u16string> nazwy;
  for (uint32_t k = 0; k < linii; ++k) {
    const std::u16string n =
        rodzaj == Rodzaj::Towary ? Nazwa(los, kPolskie) : los.z(SlowaRodzaju(rodzaj));
    // A header's own lines keep the case they were typed in.
    nazwy.push_back(rodzaj == Rodzaj::Naglowek && w != Wielkosc::Wielkie && w != Wielkosc::Male
                        ? n
                        : ZWielkoscia(n, w));
  }
  return Plik(los, rodzaj, nazwy);
}

// Half the files take sentence case and half title case; neither all upper nor all lower.
Wielkosc Mieszana(Los& los) {
  return los.moneta(2) ? Wielkosc::Zdanie : Wielkosc::Wyrazy;
}

// Plain names and one word with Polish letters among them.
std::u16string JednoSlowo(Los& los, const Slowa& polskie, Wielkosc w) {
  // The coin picks kind 0 or 5, which are Grupy and Towary by the enum's order.
  const auto rodzaj = static_cast<Rodzaj>(los.moneta(2) ? 0 : 5);
  const uint32_t linii = 1 + los(12), ktora = los(linii);
  std::vector<std::u16string> nazwy;
  for (uint32_t k = 0; k < linii; ++k) {
    std::u16string n = Nazwa(los, kZwykle);
    // Half the time the special word stands alone, half the time a plain word comes first; the
    // case then applies to the whole name, so title case raises the special word's first letter as
    // well.
    if (k == ktora) n = los.moneta(2) ? los.z(polskie) : los.z(kZwykle) + u" " + los.z(polskie);
    nazwy.push_back(ZWielkoscia(n, w));
  }
  return Plik(los, rodzaj, nazwy);
}

// One to ten lines, the whole file upper case or title case; one line in three gets a plain word
// after the foreign one, and a coin writes the file as goods or groups.
std::u16string ObcePlik(Los& los, const Slowa& slowa) {
  const uint32_t linii = 1 + los(10);
  const Wielkosc w = los.moneta(2) ? Wielkosc::Wielkie : Wielkosc::Wyrazy;
  std::vector<std::u16string> nazwy;
  for (uint32_t k = 0; k < linii; ++k) {
    std::u16string n = los.z(slowa);
    if (los.moneta(3)) n += u" " + los.z(kZwykle);
    nazwy.push_back(ZWielkoscia(n, w));
  }
  return Plik(los, los.moneta(2) ? Rodzaj::Towary : Rodzaj::Grupy, nazwy);
}

// Half the lines are fixed texts with degree, section, times and guillemet signs, kept in their
// own case; the other half are upper-case names from Polish or plain words.
std::u16string ZnakiPlik(Los& los) {
  static const Slowa kZnaki = {u"LODY -18°C",    u"MLEKO 4°C",    u"§ 5 UST. 2", u"«KAWA»",
                               u"ZESTAW 2×3",    u"»NOWOŚĆ«",     u"SER 8°C",    u"WINO 12°",
                               u"50 × 20 CM",    u"«ZŁOTA» KAWA", u"KAWA «MK»",  u"§ 3",
                               u"PIWO 5° PLATO", u"Kawa «Złota»", u"Lody -18°C", u"Woda 2×1,5l"};
  const uint32_t linii = 1 + los(10);
  std::vector<std::u16string> nazwy;
  for (uint32_t k = 0; k < linii; ++k)
    nazwy.push_back(los.moneta(2) ? los.z(kZnaki)
                                  : ZWielkoscia(Nazwa(los, los.moneta(2) ? kPolskie : kZwykle),
                                                Wielkosc::Wielkie));
  return Plik(los, los.moneta(2) ? Rodzaj::Towary : Rodzaj::Reklamy, nazwy);
}

// A header or an advertisement in frames: touching the text or apart from it.
std::u16string RamkiPlik(Los& los) {
  // los(4) picks any of the four cases, used for the framed text and for the optional header line
  // after it.
  const Wielkosc w = static_cast<Wielkosc>(los(4));
  const std::u16string tekst = ZWielkoscia(los.z(los.moneta(2) ? kNaglowki : kReklamy), w);
  // The framed text's length plus one space on each side: "NOWOŚĆ", six characters, gets eight
  // strokes when set apart and six when touching.
  const std::size_t szer = tekst.size() + 2;
  // Both coins are drawn before the branch, so every file uses them, whichever variant follows.
  const bool podwojna = los.moneta(2), przy = los.moneta(2);
  const char16_t pion = podwojna ? u'║' : u'│', poziom = podwojna ? u'═' : u'─';
  std::vector<std::u16string> l;
  // One file in four puts a shade bar or rule before the text on a single line; otherwise three
  // lines form a box.
  if (los.moneta(4)) {
    // A line of shades or a bar before the text.
    static const Slowa kPaski = {u"░░░░░░", u"▒▒▒▓▓▓", u"██████", u"■ ", u"────────"};
    l.push_back(los.z(kPaski) + u" " + tekst);
  } else if (przy) {
    l.push_back((podwojna ? u"╔" : u"┌") + std::u16string(tekst.size(), poziom) +
                (podwojna ? u"╗" : u"┐"));
    l.push_back(pion + tekst + pion);
    l.push_back((podwojna ? u"╚" : u"└") + std::u16string(tekst.size(), poziom) +
                (podwojna ? u"╝" : u"┘"));
  } else {
    l.push_back((podwojna ? u"╔" : u"┌") + std::u16string(szer, poziom) + (podwojna ? u"╗" : u"┐"));
    l.push_back(pion + (u" " + tekst + u" ") + pion);
    l.push_back((podwojna ? u"╚" : u"└") + std::u16string(szer, poziom) + (podwojna ? u"╝" : u"┘"));
  }
  // Half the files add a plain header line below the frame, in the same case as the framed text.
  if (los.moneta(2)) l.push_back(ZWielkoscia(los.z(kNaglowki), w));
  // Written as a header file, so the frame lines are numbered "$1", "$2" and so on.
  return Plik(los, Rodzaj::Naglowek, l);
}

// Words joined by a frame or a sign: "Kawa│Łowicka", lower-case text with "│" between words. Polish
// text of a few words has its letters somewhere (one word at least here): a lower-case file of
// words without any, joined by "│" alone, is "jabłka" in Windows-1250 as much as "jab│ka" in 852
// to any reading by letters, and is told as Windows-1250.
std::u16string ZlaczonePlik(Los& los) {
  // The single line is listed twice, so it is picked two times in five.
  static const Slowa kLaczniki = {u"│", u"│", u"║", u"─", u"■"};
  const Wielkosc w = static_cast<Wielkosc>(los(4));
  const uint32_t linii = 1 + los(8);
  std::vector<std::u16string> nazwy;
  const std::u16string lacznik = los.z(kLaczniki);
  for (uint32_t k = 0; k < linii; ++k) {
    // Each word is lower case in a lower-case file and title case otherwise; upper case is applied
    // to the joined line afterwards, so sentence case also ends up as title case per word.
    std::u16string n = ZWielkoscia(los.z(kPolskie), w == Wielkosc::Male ? w : Wielkosc::Wyrazy);
    // Two to four words per line: the first, then one to three more, all joined by the file's
    // single joiner.
    const uint32_t ile = 1 + los(3);
    for (uint32_t i = 0; i < ile; ++i)
      n += lacznik + ZWielkoscia(los.z(kPolskie), w == Wielkosc::Male ? w : Wielkosc::Wyrazy);
    nazwy.push_back(w == Wielkosc::Wielkie ? ZWielkoscia(n, w) : n);
  }
  // A closing line holds a word with exactly one Polish letter, so every file has a letter besides
  // the joiners, as the comment above requires.
  nazwy.push_back(ZWielkoscia(los.z(kJednaLitera), w));
  return Plik(los, los.moneta(2) ? Rodzaj::Towary : Rodzaj::Reklamy, nazwy);
}

// Plain words, no Polish letter among them, joined by a frame's line: "schab│kefir".
std::u16string ZlaczoneZwyklePlik(Los& los) {
  // The single line is listed twice, so it is picked two times in five.
  static const Slowa kLinie = {u"│", u"│", u"║", u"─", u"═"};
  const Wielkosc w = static_cast<Wielkosc>(los(4));
  const uint32_t linii = 1 + los(4);
  std::vector<std::u16string> nazwy;
  const std::u16string lacznik = los.z(kLinie);
  // Each word in the file's case: "Kawa│Herbata" in title case, "Kawa│herbata" as a sentence.
  const auto slowo = [&](bool pierwsze) {
    // In upper, lower or title case every word takes the file's case; only sentence case lowers
    // the words after the first.
    return ZWielkoscia(los.z(kZwykle), w == Wielkosc::Zdanie && !pierwsze ? Wielkosc::Male : w);
  };
  for (uint32_t k = 0; k < linii; ++k) {
    std::u16string n = slowo(true);
    // Two or three words per line, the first plus one or two, all joined by the same line
    // character throughout the file.
    for (uint32_t i = 0, ile = 1 + los(2); i < ile; ++i) n += lacznik + slowo(false);
    nazwy.push_back(n);
  }
  return Plik(los, los.moneta(2) ? Rodzaj::Towary : Rodzaj::Reklamy, nazwy);
}

// Words framed by 852's shades or lines touching them ("░PROMOCJA░", "│KAWA│", "▓▓ HIT ▓▓"),
// among plain or Polish names.
std::u16string OzdobionePlik(Los& los, const Slowa& ozdoby) {
  // Title case one file in three, upper case otherwise.
  const Wielkosc w = los.moneta(3) ? Wielkosc::Wyrazy : Wielkosc::Wielkie;
  const uint32_t linii = 1 + los(8);
  std::vector<std::u16string> nazwy;
  for (uint32_t k = 0; k < linii; ++k) {
    // One line in three is a plain or Polish goods name with no ornament.
    if (los.moneta(3)) {
      nazwy.push_back(ZWielkoscia(Nazwa(los, los.moneta(2) ? kPolskie : kZwykle), w));
      continue;
    }
    const std::u16string o = los.z(ozdoby);
    std::u16string lewa = o, prawa = o;
    // One ornamented line in three doubles the ornament on both sides, and then one in five drops
    // the right side: "░" doubled with the right dropped gives "░░PROMOCJA".
    if (los.moneta(3)) lewa = prawa = o + o;
    if (los.moneta(5)) prawa.clear();
    nazwy.push_back(lewa + ZWielkoscia(los.z(kOzdobne), w) + prawa);
  }
  // A coin writes the file as advertisements or groups.
  return Plik(los, los.moneta(2) ? Rodzaj::Reklamy : Rodzaj::Grupy, nazwy);
}

// One to three lines drawn from the given currency list, numbered like any non-goods kind.
std::u16string WalutyPlik(Los& los, const Slowa& waluty) {
  const uint32_t linii = 1 + los(3);
  std::vector<std::u16string> nazwy;
  for (uint32_t k = 0; k < linii; ++k) nazwy.push_back(los.z(waluty));
  return Plik(los, Rodzaj::Waluty, nazwy);
}

// A header typed in a Windows editor: mixed case, no data-file header, an office program's signs.
std::u16string EdytorPlik(Los& los, bool znakiBiurowe) {
  // One to four lines with no data-file header and no "$" numbers, each ended by CR LF and kept in
  // the case the lists hold.
  const uint32_t linii = 1 + los(4);
  std::u16string p;
  for (uint32_t k = 0; k < linii; ++k) {
    std::u16string l = los.z(los.moneta(2) ? kNaglowki : kReklamy);
    // Office quotes and the dash appear only when znakiBiurowe is set, each with a one-in-four
    // chance per line.
    if (znakiBiurowe && los.moneta(4)) l = u"„" + l + u"”";
    if (znakiBiurowe && los.moneta(4)) l += u" – " + los.z(kReklamy);
    p += l + u"\r\n";
  }
  return p;
}

// One goods name or payment form in any of the four cases, ending in CR LF half the time, with no
// file header at all.
std::u16string JednaLinia(Los& los) {
  const Wielkosc w = static_cast<Wielkosc>(los(4));
  return ZWielkoscia(los.moneta(2) ? Nazwa(los, kPolskie) : los.z(kPlatnosci), w) +
         (los.moneta(2) ? u"\r\n" : u"");
}

}  // namespace

// Returns one class per description in list order, each holding plikowWKlasie files; zero gives
// classes with no files.
std::vector<TKlasaKorpusu> KorpusPlikowDanych(int plikowWKlasie) {
  using Tworca = std::function<std::u16string(Los&)>;
  using Koder = std::function<std::string(const std::u16string&)>;
  // Describes a class: its name, the encoding its bytes are in, the encoder, the text generator,
  // whether the text is Polish, and whether its reading should be certain.
  struct TOpis {
    std::string nazwa;
    TDataFileCoding kodowanie;
    Koder koder;
    Tworca tworca;
    bool polska = true;
    bool pewna = true;
    int promile = 0;  // 0: 1000 for Polish text, else 980
  };
  // The plain encoders are wrapped as Koder so that the UTF classes can add lambdas to the same
  // list.
  const Koder k852 = W852, k1250 = W1250, kIso = WIso;
  // Returns a generator bound to one fixed case.
  const auto polskie = [](Wielkosc w) { return [w](Los& l) { return PolskiPlik(l, w); }; };
  const auto mieszane = [](Los& l) { return PolskiPlik(l, Mieszana(l)); };
  // The first list is 852 only: the first false marks foreign-name classes as not Polish, and the
  // second false marks the two joined classes as Polish but not certain.
  const std::vector<TOpis> opisy = {
      {"852 upper", TDataFileCoding::Cp852, k852, polskie(Wielkosc::Wielkie)},
      {"852 mixed", TDataFileCoding::Cp852, k852, mieszane},
      {"852 lower", TDataFileCoding::Cp852, k852, polskie(Wielkosc::Male)},
      {"852 one letter", TDataFileCoding::Cp852, k852,
       [](Los& l) {
         // Upper case for half the files, sentence or title case for the rest.
         return JednoSlowo(l, kJednaLitera, l.moneta(2) ? Wielkosc::Wielkie : Mieszana(l));
       }},
      {"852 Czech/Slovak", TDataFileCoding::Cp852, k852,
       [](Los& l) { return ObcePlik(l, kCzeskie); }, false},
      {"852 German/Hungarian", TDataFileCoding::Cp852, k852,
       [](Los& l) { return ObcePlik(l, kNiemieckieWegierskie); }, false},
      {"852 signs", TDataFileCoding::Cp852, k852, ZnakiPlik},
      {"852 frames", TDataFileCoding::Cp852, k852, RamkiPlik},
      {"852 joined by frames", TDataFileCoding::Cp852, k852, ZlaczonePlik, true, false},
      {"852 plain words joined", TDataFileCoding::Cp852, k852, ZlaczoneZwyklePlik, true, false},
      {"852 waluta", TDataFileCoding::Cp852, k852,
       [](Los& l) { return WalutyPlik(l, kWaluty852); }},
      {"852 shades touching", TDataFileCoding::Cp852, k852,
       [](Los& l) {
         // Shades touching the word on both sides, or on the left only.
         return OzdobionePlik(l, {u"░", u"▒", u"▓", u"█"});
       }},
      {"852 lines touching", TDataFileCoding::Cp852, k852,
       [](Los& l) {
         // Single and double lines and the small square touching the word.
         return OzdobionePlik(l, {u"│", u"║", u"─", u"═", u"■"});
       }},
  };
  std::vector<TOpis> wszystkie = opisy;
  // Adds, for each one-byte encoding, a class with one ź or Ź word among plain names, in any of
  // the four cases.
  for (const auto& [nazwa, kod, koder] : {std::tuple("852", TDataFileCoding::Cp852, k852),
                                          std::tuple("1250", TDataFileCoding::Windows1250, k1250),
                                          std::tuple("ISO", TDataFileCoding::Iso88592, kIso)})
    wszystkie.push_back({std::string(nazwa) + " one zi word", kod, koder,
                         [](Los& l) { return JednoSlowo(l, kZeZi, static_cast<Wielkosc>(l(4))); }});
  for (const auto& [nazwa, kod, koder] : {std::tuple("1250", TDataFileCoding::Windows1250, k1250),
                                          std::tuple("ISO", TDataFileCoding::Iso88592, kIso)}) {
    const std::string n = nazwa;
    // Only the Windows-1250 editor class gets the office quotes and dash.
    const bool w1250 = kod == TDataFileCoding::Windows1250;
    const std::vector<TOpis> inne = {
        {"upper", kod, koder, polskie(Wielkosc::Wielkie)},
        {"mixed", kod, koder, mieszane},
        {"lower", kod, koder, polskie(Wielkosc::Male)},
        {"one word", kod, koder,
         [](Los& l) {
           const auto w = static_cast<Wielkosc>(l(4));
           return JednoSlowo(l, l.moneta(2) ? kJednaLitera : kPolskie, w);
         }},
        {"one line", kod, koder, JednaLinia},
        {"editor", kod, koder, [w1250](Los& l) { return EdytorPlik(l, w1250); }},
        {"waluta", kod, koder, [](Los& l) { return WalutyPlik(l, kWalutyPolskie); }},
        {"Czech/Slovak", kod, koder, [](Los& l) { return ObcePlik(l, kCzeskie); }, false},
        {"German/Hungarian", kod, koder, [](Los& l) { return ObcePlik(l, kNiemieckieWegierskie); },
         false},
    };
    // Each description is taken by copy, so the prefix goes on the copy: "mixed" becomes "1250
    // mixed" or "ISO mixed".
    for (TOpis o : inne) {
      o.nazwa = n + " " + o.nazwa;
      wszystkie.push_back(o);
    }
  }
  // The neighbours' names: Slovenian and Croatian, Romanian, German words with Ä, one of their
  // letters among plain names, one word alone, all in capitals; Polish with a foreign name or two.
  const auto obceNazwy = [](Los& l) -> const Slowa& {
    static const std::vector<const Slowa*> wszystkie = {
        &kCzeskie, &kNiemieckieWegierskie, &kSlowenskieChorwackie, &kRumunskie, &kNiemieckieZA};
    // Picks one of the five foreign lists with equal odds, spending one draw.
    return *wszystkie[l(static_cast<uint32_t>(wszystkie.size()))];
  };
  // Adds seven foreign-name classes for each of the three one-byte encodings; all are marked not
  // Polish except the last, which is Polish but not certain.
  for (const auto& [nazwa, kod, koder] : {std::tuple("852", TDataFileCoding::Cp852, k852),
                                          std::tuple("1250", TDataFileCoding::Windows1250, k1250),
                                          std::tuple("ISO", TDataFileCoding::Iso88592, kIso)}) {
    const std::string n = nazwa;
    wszystkie.push_back({n + " Slovenian/Croatian", kod, koder,
                         [](Los& l) { return ObcePlik(l, kSlowenskieChorwackie); }, false});
    wszystkie.push_back(
        {n + " Romanian", kod, koder, [](Los& l) { return ObcePlik(l, kRumunskie); }, false});
    wszystkie.push_back({n + " German words with A-umlaut", kod, koder,
                         [](Los& l) { return ObcePlik(l, kNiemieckieZA); }, false});
    wszystkie.push_back(
        {n + " one foreign letter", kod, koder,
         [](Los& l) { return JednoSlowo(l, kJednaObca, static_cast<Wielkosc>(l(4))); }, false});
    wszystkie.push_back({n + " one foreign word", kod, koder,
                         [obceNazwy](Los& l) {
                           const Slowa& s = obceNazwy(l);
                           // A groups file of one line; the word is drawn before its case.
                           return Plik(l, Rodzaj::Grupy,
                                       {ZWielkoscia(l.z(s), static_cast<Wielkosc>(l(4)))});
                         },
                         false});
    wszystkie.push_back({n + " foreign capitals", kod, koder,
                         [obceNazwy](Los& l) {
                           const Slowa& s = obceNazwy(l);
                           std::vector<std::u16string> nazwy;
                           // One to eight lines, all upper case, each from the list drawn once per
                           // file.
                           for (uint32_t k = 0, linii = 1 + l(8); k < linii; ++k)
                             nazwy.push_back(ZWielkoscia(l.z(s), Wielkosc::Wielkie));
                           return Plik(l, l.moneta(2) ? Rodzaj::Towary : Rodzaj::Grupy, nazwy);
                         },
                         false});
    wszystkie.push_back({n + " Polish, foreign names", kod, koder,
                         [obceNazwy](Los& l) {
                           const Wielkosc w = l.moneta(3) ? Wielkosc::Wielkie : Mieszana(l);
                           std::vector<std::u16string> nazwy;
                           // 3 to 12 Polish names, then one or two of them replaced by foreign
                           // names at drawn positions; both draws may hit the same line and leave
                           // one foreign name.
                           const uint32_t linii = 3 + l(10);
                           for (uint32_t k = 0; k < linii; ++k)
                             nazwy.push_back(ZWielkoscia(Nazwa(l, kPolskie), w));
                           for (uint32_t k = 0, obcych = 1 + l(2); k < obcych; ++k)
                             nazwy[l(linii)] = ZWielkoscia(l.z(obceNazwy(l)), w);
                           return Plik(l, l.moneta(2) ? Rodzaj::Towary : Rodzaj::Grupy, nazwy);
                         },
                         true, false});
  }
  // Spreadsheets' exports: any of the texts.
  const auto cokolwiek = [](Los& l) {
    // Five choices with equal odds: upper-case Polish, mixed-case Polish, Czech or German and
    // Hungarian names, one Polish word among plain ones, or a single line.
    switch (l(5)) {
      case 0:
        return PolskiPlik(l, Wielkosc::Wielkie);
      case 1:
        return PolskiPlik(l, Mieszana(l));
      case 2:
        return ObcePlik(l, l.moneta(2) ? kCzeskie : kNiemieckieWegierskie);
      case 3:
        return JednoSlowo(l, kJednaLitera, static_cast<Wielkosc>(l(4)));
      default:
        return JednaLinia(l);
    }
  };
  // The UTF classes share one generator of any text; only their encoders differ.
  wszystkie.push_back({"UTF-8", TDataFileCoding::Utf8, WUtf8, cokolwiek});
  wszystkie.push_back({"UTF-8 BOM", TDataFileCoding::Utf8,
                       [](const std::u16string& t) { return "\xEF\xBB\xBF" + WUtf8(t); },
                       cokolwiek});
  wszystkie.push_back({"UTF-16LE BOM", TDataFileCoding::Utf16LE,
                       [](const std::u16string& t) { return WUtf16(t, true, true); }, cokolwiek});
  wszystkie.push_back({"UTF-16LE", TDataFileCoding::Utf16LE,
                       [](const std::u16string& t) { return WUtf16(t, true, false); }, cokolwiek});
  wszystkie.push_back({"UTF-16BE BOM", TDataFileCoding::Utf16BE,
                       [](const std::u16string& t) { return WUtf16(t, false, true); }, cokolwiek});
  // A spreadsheet's export repeating the byte-order mark every so many characters.
  const auto znacznikiWSrodku = [](bool le) {
    return [le](const std::u16string& t) {
      std::u16string z;
      for (std::size_t i = 0; i < t.size(); ++i) {
        // A mark goes before every 37th character, at indexes 36, 73, 110 and on: an 80-unit text
        // gains two marks, becoming 82 units after the leading one.
        if (i % 37 == 36) z += u'\uFEFF';
        z += t[i];
      }
      return WUtf16(z, le, true);
    };
  };
  wszystkie.push_back(
      {"UTF-16LE inner marks", TDataFileCoding::Utf16LE, znacznikiWSrodku(true), cokolwiek});
  wszystkie.push_back(
      {"UTF-16BE inner marks", TDataFileCoding::Utf16BE, znacznikiWSrodku(false), cokolwiek});

  // The floors of the classes added with the Slovenian, Croatian and Romanian names (measured at
  // 110 and 1000 files a class).
  const std::map<std::string, int> kProgi = {
      {"ISO Slovenian/Croatian", 940},     {"1250 one foreign letter", 770},
      {"ISO one foreign letter", 780},     {"1250 one foreign word", 940},
      {"ISO one foreign word", 930},       {"852 Polish, foreign names", 990},
      {"1250 Polish, foreign names", 990}, {"ISO Polish, foreign names", 960}};
  // Floor rule: a name in kProgi takes its value; any other class that is not Polish and whose
  // name marks it as one of the neighbours' classes gets 950; the rest keep 0. Example: "852
  // Slovenian/Croatian" gets 950, "ISO one foreign word" gets 930, and "852 German/Hungarian"
  // stays 0 because it does not contain "German words".
  for (TOpis& o : wszystkie) {
    const bool nowa = o.nazwa.find("Slovenian") != std::string::npos ||
                      o.nazwa.find("Romanian") != std::string::npos ||
                      o.nazwa.find("foreign") != std::string::npos ||
                      o.nazwa.find("German words") != std::string::npos;
    if (const auto p = kProgi.find(o.nazwa); p != kProgi.end())
      o.promile = p->second;
    else if (nowa && !o.polska)
      o.promile = 950;
  }
  std::vector<TKlasaKorpusu> korpus;
  // Seeds count up from here, one per class in list order, so adding a class in the middle changes
  // the files of every class after it.
  uint64_t ziarno = 20240501;
  for (const TOpis& o : wszystkie) {
    Los los(ziarno++);
    // A class is certain only when it is both Polish and pewna; a floor of 0 becomes 1000 for
    // Polish text and 980 otherwise.
    TKlasaKorpusu k{
        o.nazwa,  o.kodowanie,         {},
        o.polska, o.polska && o.pewna, o.promile > 0 ? o.promile : o.polska ? 1000 : 980};
    // Each file is generated and then encoded from the class's single generator, so file i depends
    // on every draw made for the files before it.
    for (int i = 0; i < plikowWKlasie; ++i) k.Pliki.push_back({o.koder(o.tworca(los))});
    korpus.push_back(std::move(k));
  }
  return korpus;
}
