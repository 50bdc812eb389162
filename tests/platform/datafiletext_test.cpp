// Data files in another encoding read as what they are, in the data files' code page (852); a
// file in 852 never taken for one of them.
#include "platform/datafiletext.h"

#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/datacodepage.h"
#include "platform/textfile.h"
#include "platform/utf8text.h"
#include "tests/platform/datafile_corpus.h"
#include "tests/support/fixture.h"
#include "tests/support/teksty852.h"

namespace {

using DataFileTextTest = MarbolTest;

// The goods names of an office program's export, as 852 holds them.
const std::string k852 =
    "JAB\x9DKA\tM\xA4KA\t\xBDUREK \x97L\xA4SKI\tKAWA CAF\x90 M\x9ANCHEN\tG\x99TZ \x84\x8B\xFB\xE1";

std::string utf16(const std::u16string& s, bool le, bool bom) {
  std::string out;
  if (bom) out += le ? "\xFF\xFE" : "\xFE\xFF";
  for (const char16_t c : s) {
    const char lo = static_cast<char>(c & 0xFF), hi = static_cast<char>(c >> 8);
    out += le ? std::string{lo, hi} : std::string{hi, lo};
  }
  return out;
}

struct Kodowanie {
  const char* nazwa;
  std::string bajty;
};

const std::u16string kTekst =
    u"#1\r\n$1\tJABŁKA\tMĄKA\tŻUREK ŚLĄSKI\tKAWA CAFÉ MÜNCHEN\tGÖTZ äőűß\r\n";

const Kodowanie kKodowania[] = {
    {"UTF-8",
     "#1\r\n$1\tJAB\xC5\x81KA\tM\xC4\x84KA\t\xC5\xBBUREK \xC5\x9AL\xC4\x84SKI\tKAWA CAF\xC3\x89 "
     "M\xC3\x9CNCHEN\tG\xC3\x96TZ \xC3\xA4\xC5\x91\xC5\xB1\xC3\x9F\r\n"},
    {"UTF-8 z BOM",
     "\xEF\xBB\xBF#1\r\n$1\tJAB\xC5\x81KA\tM\xC4\x84KA\t\xC5\xBBUREK \xC5\x9AL\xC4\x84SKI\tKAWA "
     "CAF\xC3\x89 M\xC3\x9CNCHEN\tG\xC3\x96TZ \xC3\xA4\xC5\x91\xC5\xB1\xC3\x9F\r\n"},
    {"Windows-1250",
     "#1\r\n$1\tJAB\xA3KA\tM\xA5KA\t\xAFUREK \x8CL\xA5SKI\tKAWA CAF\xC9 M\xDCNCHEN\tG\xD6TZ "
     "\xE4\xF5\xFB\xDF\r\n"},
    {"ISO-8859-2",
     "#1\r\n$1\tJAB\xA3KA\tM\xA1KA\t\xAFUREK \xA6L\xA1SKI\tKAWA CAF\xC9 M\xDCNCHEN\tG\xD6TZ "
     "\xE4\xF5\xFB\xDF\r\n"},
    {"UTF-16LE z BOM", utf16(kTekst, true, true)},
    {"UTF-16LE", utf16(kTekst, true, false)},
    {"UTF-16BE z BOM", utf16(kTekst, false, true)},
};

// Every reader of a data file takes the same letters, whatever the file's encoding.
TEST_F(DataFileTextTest, AFileInAnotherEncodingIsReadAsItsLettersIn852) {
  for (const Kodowanie& k : kKodowania) {
    SCOPED_TRACE(k.nazwa);
    writeFile("dane.txt", k.bajty);
    std::vector<std::string> linie;
    ASSERT_TRUE(ReadTextLines("dane.txt", linie));
    EXPECT_EQ(linie, (std::vector<std::string>{"#1", "$1\t" + k852}));
    TextFileReader czytnik;
    ASSERT_TRUE(czytnik.Open("dane.txt"));
    std::string linia;
    ASSERT_TRUE(czytnik.ReadLn(linia) && czytnik.ReadLn(linia));
    EXPECT_EQ(linia, "$1\t" + k852);
    EXPECT_TRUE(czytnik.Coding().Lacking.empty());
  }
}

// Real data files the program and the register wrote: goods and group names with every Polish
// letter, signs and a header framed in box drawing all stay 852, byte for byte.
TEST_F(DataFileTextTest, AFileIn852StaysAsItIs) {
  const std::string pliki[] = {
      "#1\r\n#\r\n#\r\n$00001\t\xA4\xA5\x8F\x86\xA8\xA9\x9D\x88\xE3\xE4\xE0\xA2\x97\x98\x8D\xAB"
      "\xBD\xBE\t1\t1\t0\t1\t0\t0\t150\r\n",
      "$1\tS\x9DODYCZE\r\n$2\tPIECZYWO \xA2W\r\n$3\tWARZYWA I OWOCE\r\n$4\t\x8D"
      "R\xE0"
      "DLANA\r\n$5\tNAPOJE \xBDYWIEC\r\n$6\tMI\xA9SO\r\n$7\tW\xA9GLE\r\n",
      "$1\tZIEMNIAKI M\x9DODE\r\n$2\tMI\xA9SO WO\x9BOWE\r\n$3\tKASZA GRYCZANA\r\n$4\tJAJA "
      "\x98WIE\xBE\x82\r\n$5\tMas\x9Do ro\x98linne\r\n$6\tp\xA2\x9D\x86 "
      "ceny\r\n$7\tga\x9D\xA5zka\r\n",
      "$1\t\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB\r\n$2\t\xBA SKLEP \xBA\r\n$3\t\xC8\xCD\xCD\xCD\xBC"
      "\r\n$4\tCENA 5\xF8 \xF5 1 \xAE\xAF\r\n",
  };
  for (const std::string& p : pliki) {
    SCOPED_TRACE(p);
    EXPECT_EQ(DataFileCoding(p), TDataFileCoding::Cp852);
    std::string b = p;
    EXPECT_TRUE(DataFileTo852(b).Lacking.empty());
    EXPECT_EQ(b, p);
  }
}

// A letter the data files' code page lacks is named with its line, never turned into another.
TEST_F(DataFileTextTest, ALetterThe852LacksIsNamedWithItsLine) {
  struct Przypadek {
    const char* nazwa;
    std::string bajty, w852, litera;
  };
  const Przypadek przypadki[] = {
      {"euro w Windows-1250", "$1\tKAWA\r\n$2\tCENA 5\x80 \xA3\xA5KA\r\n",
       "$1\tKAWA\r\n$2\tCENA 5? \x9D\xA4KA\r\n", "„\x80”"},
      {"euro w UTF-8", "$1\tKAWA\r\n$2\tCENA 5\xE2\x82\xAC \xC5\x81\r\n",
       "$1\tKAWA\r\n$2\tCENA 5? \x9D\r\n", "„\x80”"},
      {"cyrylica w UTF-8", "$1\t\xD0\x96\xD0\x98\xD0\x9C \xC5\x81\r\n", "$1\t??? \x9D\r\n",
       "U+0416"},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    std::string b = p.bajty;
    const TDataFileText t = DataFileTo852(b);
    EXPECT_EQ(b, p.w852);
    EXPECT_EQ(t.Lacking, p.litera);
    EXPECT_EQ(t.LackingLine, p.nazwa == std::string("cyrylica w UTF-8") ? 1u : 2u);
    EXPECT_NE(DataFileLackingText("TOWARY.TXT", t).find(p.litera), std::string::npos);
  }
}

// Every real 852 text as a data file's lines: 852, byte for byte.
TEST_F(DataFileTextTest, RealFilesIn852AreReadAs852) {
  for (const TTeksty852& t852 : Teksty852()) {
    SCOPED_TRACE(t852.nazwa);
    std::string plik = "#1\r\n#\r\n#\r\n";
    for (std::size_t k = 0; k < t852.linie.size(); ++k)
      plik += "$" + std::to_string(k + 1) + "\t" + t852.linie[k] + "\r\n";
    EXPECT_EQ(DataFileCoding(plik), TDataFileCoding::Cp852);
    std::string b = plik;
    const TDataFileText t = DataFileTo852(b);
    EXPECT_EQ(t.Coding, TDataFileCoding::Cp852);
    EXPECT_EQ(b, plik);
  }
}

// Office programs' exports of Polish shop names, upper and mixed case: each read as its letters,
// and told as an encoding other than 852.
struct Eksport {
  const char* nazwa;
  const char8_t* utf8;
  std::string windows1250, iso;
};
const Eksport kEksporty[] = {
    {"JablkaSame", u8"$1\tJABŁKA\r\n", "$1\tJAB\xA3KA\r\n", "$1\tJAB\xA3KA\r\n"},
    {"MakaSama", u8"$1\tMĄKA PSZENNA\r\n", "$1\tM\xA5KA PSZENNA\r\n", "$1\tM\xA1KA PSZENNA\r\n"},
    {"LososSam", u8"$1\tŁOSOŚ WĘDZONY\r\n",
     "$1\t\xA3OSO\x8C W\xCA"
     "DZONY\r\n",
     "$1\t\xA3OSO\xA6 W\xCA"
     "DZONY\r\n"},
    {"MasloSame", u8"$1\tMASŁO\r\n", "$1\tMAS\xA3O\r\n", "$1\tMAS\xA3O\r\n"},
    {"Wielkie",
     u8"$1\tJABŁKA\r\n$2\tMĄKA PSZENNA\r\n$3\tŁOSOŚ WĘDZONY\r\n$4\tŻUREK ŚLĄSKI\r\n$5\tGĘŚ\r\n",
     "$1\tJAB\xA3KA\r\n$2\tM\xA5KA PSZENNA\r\n$3\t\xA3OSO\x8C W\xCA"
     "DZONY\r\n$4\t\xAFUREK \x8CL\xA5SKI\r\n$5\tG\xCA\x8C\r\n",
     "$1\tJAB\xA3KA\r\n$2\tM\xA1KA PSZENNA\r\n$3\t\xA3OSO\xA6 W\xCA"
     "DZONY\r\n$4\t\xAFUREK \xA6L\xA1SKI\r\n$5\tG\xCA\xA6\r\n"},
    {"Mieszane",
     u8"$1\tŻółty ser\r\n$2\tMasło extra\r\n$3\tChleb żytni\r\n$4\tŚliwki suszone\r\n$5\tMąka "
     u8"pszenna\r\n",
     "$1\t\xAF\xF3\xB3ty ser\r\n$2\tMas\xB3o extra\r\n$3\tChleb \xBFytni\r\n$4\t\x8Cliwki "
     "suszone\r\n$5\tM\xB9ka pszenna\r\n",
     "$1\t\xAF\xF3\xB3ty ser\r\n$2\tMas\xB3o extra\r\n$3\tChleb \xBFytni\r\n$4\t\xA6liwki "
     "suszone\r\n$5\tM\xB1ka pszenna\r\n"},
    {"Wszystkie",
     u8"$1\tJABŁKA\r\n$2\tŻółty ser\r\n$3\tMĄKA PSZENNA\r\n$4\tŁOSOŚ WĘDZONY\r\n$5\tChleb "
     u8"żytni\r\n",
     "$1\tJAB\xA3KA\r\n$2\t\xAF\xF3\xB3ty ser\r\n$3\tM\xA5KA PSZENNA\r\n$4\t\xA3OSO\x8C W\xCA"
     "DZONY\r\n$5\tChleb \xBFytni\r\n",
     "$1\tJAB\xA3KA\r\n$2\t\xAF\xF3\xB3ty ser\r\n$3\tM\xA1KA PSZENNA\r\n$4\t\xA3OSO\xA6 W\xCA"
     "DZONY\r\n$5\tChleb \xBFytni\r\n"},
};

std::string utf16le(const std::string& utf8) {
  std::string out = "\xFF\xFE";
  for (const char16_t c : QString::fromUtf8(utf8).toStdU16String()) {
    out.push_back(static_cast<char>(c & 0xFF));
    out.push_back(static_cast<char>(c >> 8));
  }
  return out;
}

TEST_F(DataFileTextTest, RealExportsInAnotherEncodingAreReadAsTheirLetters) {
  for (const Eksport& e : kEksporty) {
    const std::string utf8(reinterpret_cast<const char*>(e.utf8));
    const std::string w852 = Cp1250To852(Utf8ToCp1250(utf8));
    const std::pair<const char*, std::string> pliki[] = {{"UTF-8", utf8},
                                                         {"UTF-16", utf16le(utf8)},
                                                         {"Windows-1250", e.windows1250},
                                                         {"ISO-8859-2", e.iso}};
    for (const auto& [kodowanie, bajty] : pliki) {
      SCOPED_TRACE(std::string(e.nazwa) + " " + kodowanie);
      std::string b = bajty;
      const TDataFileText t = DataFileTo852(b);
      EXPECT_NE(t.Coding, TDataFileCoding::Cp852);
      EXPECT_EQ(b, w852);
      EXPECT_TRUE(t.Lacking.empty());
    }
  }
}

// The shop texts of Windows-1250 and ISO-8859-2 exports with few Polish letters, in any case,
// each read with its letters and told; the same texts in 852 stay 852 with no question, and so do
// 852 texts whose bytes happen to be UTF-8 or read as Polish letters elsewhere.
struct Przyklad {
  const char* nazwa;
  std::vector<std::u16string> linie;
  bool tylko852 = false;  // no Windows-1250 or ISO-8859-2 row: an 852 text alone
  // The 852 text is as likely read otherwise: asked, 852 the default.
  bool pytany852 = false;
};
const Przyklad kPrzyklady[] = {
    {"GrupyBiurowe", {u"Gotówka", u"Karta płatnicza", u"Bon"}},
    {"Jablka", {u"Jabłka"}},
    {"Maka", {u"Mąka"}},
    {"Losos", {u"Łosoś wędzony"}},
    {"Wodka", {u"WÓDKA"}},
    {"Zubrowka", {u"ŻUBRÓWKA"}},
    {"PlatnoscGotowka", {u"GOTÓWKA", u"CZEK", u"BON"}},
    {"Sliwki", {u"ŚLIWKI"}},
    {"GrupyMieszane", {u"Pieczywo", u"Nabiał", u"Mięso", u"Słodycze", u"Napoje"}},
    {"Naglowek", {u"Sklep Spożywczy", u"ul. Źródlana 5", u"90-001 Łódź"}},
    {"Waluta", {u"Kč", u"zł"}},
    {"TowaryDoKonwersji", {u"CHLEB ŻYTNI", u"WÓDKA 0,5L", u"MIÓD"}},
    {"WiezCzeska", {u"Věž"}, true},
    {"TezCzeskie", {u"těž"}, true},
    {"DaCzeskie", {u"ďá"}, true},
    {"KawaLowicka", {u"Kawa│Łowicka"}, true},
    {"SerLomza", {u"Ser│Łomża"}, true},
    {"ZnakiemZlaczone", {u"Kawa│Łowicka", u"Ser│Łomża", u"mleko│kefir│jogurt"}, true},
    {"MaleZeZnakiem", {u"kawa│herbata│mleko", u"masło│ser", u"chleb"}, true},
    {"MaleZRamka", {u"│ kawa │ herbata │", u"kawa│cukier"}, true},
    // Words without a Polish letter joined by a frame's line, whose byte is "ł" elsewhere:
    // "schabłkefir" is no likelier a word than "schab" and "kefir" are two.
    {"ZwykleZlaczoneMale", {u"schab│kefir"}, true},
    {"ZwykleZlaczoneWielkie", {u"KAWA║HERBATA", u"PIWO─BANAN", u"MLEKO│SER"}, true},
    {"ZwykleZlaczoneWyrazy", {u"Mleko│Kakao"}, true},
    // "ł" with a word's length of letters before it and three after: one word, not two.
    {"Przedplata", {u"Przedpłata"}},
    {"Nadplata", {u"nadpłata"}},
};

std::u16string Linie(const std::vector<std::u16string>& linie) {
  std::u16string p = u"#1\r\n#\r\n#\r\n";
  for (std::size_t k = 0; k < linie.size(); ++k)
    p += u"$" + QString::number(k + 1).toStdU16String() + u"\t" + linie[k] + u"\r\n";
  return p;
}

TEST_F(DataFileTextTest, ExportsWithFewPolishLettersAreReadInTheirEncoding) {
  for (const Przyklad& p : kPrzyklady) {
    const std::u16string tekst = Linie(p.linie);
    const std::string w852 = W852(tekst);
    {
      SCOPED_TRACE(std::string(p.nazwa) + " 852");
      const TDataFileJudgement j = JudgeDataFile(w852);
      EXPECT_EQ(j.Coding, TDataFileCoding::Cp852);
      EXPECT_EQ(j.Close, p.pytany852);
    }
    if (p.tylko852) continue;
    for (const auto& [kodowanie, bajty] : {std::pair(TDataFileCoding::Windows1250, W1250(tekst)),
                                           std::pair(TDataFileCoding::Iso88592, WIso(tekst))}) {
      SCOPED_TRACE(std::string(p.nazwa) + " " + DataFileCodingName(kodowanie));
      const TDataFileJudgement j = JudgeDataFile(bajty);
      EXPECT_NE(j.Coding, TDataFileCoding::Cp852);
      EXPECT_FALSE(j.Close);
      std::string b = bajty;
      DataFileTo852(b);
      EXPECT_EQ(b, w852);
    }
  }
}

// The judgement names the closest other reading that gives other text, and a close call only
// where two readings with different text stay too close to tell.
TEST_F(DataFileTextTest, TheJudgementNamesTheOtherReadingAndTheCloseCalls) {
  struct Przypadek {
    const char* nazwa;
    std::string bajty;
    TDataFileJudgement oczekiwana;
  };
  const Przypadek przypadki[] = {
      {"ASCII", "#1\r\n$1\tKAWA\r\n", {TDataFileCoding::Cp852, TDataFileCoding::Cp852, false}},
      // Windows-1250 "Jabłka": ISO-8859-2 gives the same text, so the other one is 852.
      {"Windows-1250",
       W1250(u"$1\tJabłka\r\n"),
       {TDataFileCoding::Windows1250, TDataFileCoding::Cp852, false}},
      // ISO-8859-2 "Śliwki" is "¦liwki" in Windows-1250: closer than 852's "Žliwki".
      {"ISO-8859-2",
       WIso(u"$1\tŚliwki węgierki\r\n"),
       {TDataFileCoding::Iso88592, TDataFileCoding::Windows1250, false}},
      {"UTF-8",
       WUtf8(u"$1\tŻółty ser\r\n"),
       {TDataFileCoding::Utf8, TDataFileCoding::Cp852, false}},
      // Czech "Škoda" in 852 is "ćkoda" in Windows-1250, which Polish never spells.
      {"Skoda",
       W852(u"$1\tŠkoda\r\n"),
       {TDataFileCoding::Cp852, TDataFileCoding::Windows1250, false}},
      {"852",
       W852(u"$1\tMasło\r\n$2\tŻółty ser\r\n"),
       {TDataFileCoding::Cp852, TDataFileCoding::Cp852, false}},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    const TDataFileJudgement j = JudgeDataFile(p.bajty);
    EXPECT_EQ(j.Coding, p.oczekiwana.Coding);
    EXPECT_EQ(j.Other, p.oczekiwana.Other);
    EXPECT_EQ(j.Close, p.oczekiwana.Close);
    EXPECT_EQ(DataFileCoding(p.bajty), j.Coding);
  }
}

// Shop files whose letters were misjudged: a Polish ź among plain names, the neighbours' letters
// in a Windows-1250 or ISO-8859-2 export, 852 words framed by shades. Each is judged by its
// letters, read silently only where its reading is certain (Polish words, frames where frames
// stand: not a frame inside a word nor a neighbour's letter), and its own text is among the
// readings the load offers.
TEST_F(DataFileTextTest, NeighboursLettersTiesAndShadesAreJudgedByTheirLetters) {
  struct Przypadek {
    const char* nazwa;
    std::u16string tekst;
    TDataFileCoding zapisany, oceniony;
    bool cicho;
  };
  const auto W = TDataFileCoding::Windows1250, I = TDataFileCoding::Iso88592,
             D = TDataFileCoding::Cp852;
  const Przypadek przypadki[] = {
      {"Gozdziki", Linie({u"Orzeszki ziemne", u"Musztarda", u"Goździki"}), W, W, false},
      {"GOZDZIKI", Linie({u"ORZESZKI ZIEMNE", u"MUSZTARDA", u"GOŹDZIKI"}), W, W, false},
      {"Kava", Linie({u"Orzeszki ziemne", u"Káva"}), W, W, false},
      // "Íl" in 852 as likely as "Öl": a tie, asked, 852 the default.
      {"Ol", Linie({u"Öl"}), I, D, false},
      {"PivoZatec", Linie({u"Pivo Žatec", u"Halušky", u"Šunka"}), I, I, false},
      {"Pecet", Linie({u"Studentská pečeť", u"Chuť"}), I, I, false},
      {"Promocja", Linie({u"░PROMOCJA░", u"░KAWA░"}), D, D, true},
      {"PromocjaB1", Linie({u"▒PROMOCJA▒", u"▒KAWA▒"}), D, D, true},
      {"Sklep", Linie({u"│SKLEP│"}), D, D, true},
      {"KakaoKakao", Linie({u"Kakao│kakao"}), D, D, false},
      // Slovak "Cibuľa" beside Czech words; alone, "Cibuża" in 852 is as likely: asked.
      {"CibulaBudvar", Linie({u"Cibuľa", u"Budějovický Budvar Piwo"}), W, W, false},
      {"Cibula", Linie({u"Cibuľa"}), W, D, false},
      {"Chut", Linie({u"CHUŤ"}), W, D, false},
      // Windows-1250 "Rýľe" and "Těľké" are no Czech or Slovak spelling.
      {"Ryze", Linie({u"Rýže", u"Těžké"}), I, I, false},
      // Windows-1250 "Sěr" and "Kuýe" are no Czech spelling either.
      {"SyrKure", Linie({u"Sýr", u"Kuře"}), D, D, false},
      {"Tatransky", Linie({u"Tatranský Olej"}), I, W, false},
      {"ZlatyBazant", Linie({u"Zlatý Bažant Papryka"}), I, W, false},
      {"GyoriKeksz", Linie({u"GYŐRI KEKSZ"}), I, W, false},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    const std::string bajty = p.zapisany == W   ? W1250(p.tekst)
                              : p.zapisany == I ? WIso(p.tekst)
                                                : W852(p.tekst);
    const TDataFileJudgement j = JudgeDataFile(bajty);
    EXPECT_EQ(j.Coding, p.oceniony);
    EXPECT_EQ(DataFileReadSilently(j), p.cicho);
    const std::vector<TDataFileCoding> wybory = DataFileChoices(j);
    EXPECT_EQ(wybory.front(), j.Coding);
    std::string wlasny = bajty;
    DataFileTo852(wlasny, p.zapisany);
    EXPECT_TRUE(std::any_of(wybory.begin(), wybory.end(), [&](TDataFileCoding c) {
      std::string b = bajty;
      DataFileTo852(b, c);
      return b == wlasny;
    }));
  }
}

// The load's box speaks of other characters only when there are others.
TEST_F(DataFileTextTest, TheLoadTellsOfOtherLostCharactersOnlyWhenThereAreSome) {
  const std::pair<std::string, bool> pliki[] = {
      {"$1\tKAWA 5\xE2\x82\xAC \xC5\x81\r\n", false},
      {"$1\tKAWA 5\xE2\x82\xAC \xC5\x81\r\n$2\t\xD0\x96\r\n", true},
      {"$1\tKAWA 5\x80 \xA3\xA5KA\r\n", false},
      {"$1\tKAWA 5\x80 \xA3\xA5KA 2\x80\r\n", true},
  };
  for (const auto& [bajty, inne] : pliki) {
    SCOPED_TRACE(bajty);
    std::string b = bajty;
    const std::string tekst = DataFileLackingText("GRUPA.TXT", DataFileTo852(b));
    EXPECT_EQ(
        tekst.find("(i inne znaki spoza strony kodowej 852 plików danych)") != std::string::npos,
        inne)
        << tekst;
    EXPECT_NE(tekst.find("odczytano w jego miejscu „?”."), std::string::npos) << tekst;
    EXPECT_EQ(tekst.find('"'), std::string::npos) << tekst;
  }
}

}  // namespace
