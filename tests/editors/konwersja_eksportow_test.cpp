// The goods conversion of a source an office program or a Windows editor exported: its letters
// are read in its own encoding, the load says which in one box, and the converted goods file holds
// the 852 bytes of those letters, as the conversion of the same source in 852 writes them.
#include <gtest/gtest.h>

#include <QString>
#include <ostream>
#include <string>
#include <vector>

#include "editors/s_e_wyb_baza.h"
#include "editors/uKonwersja.h"
#include "tests/support/fixture.h"

namespace {

std::string Zrodlo(const std::vector<std::string>& Nazwy) {
  std::string plik = "#1\r\n#\r\n#\r\n";
  for (std::size_t k = 0; k < Nazwy.size(); ++k)
    plik += "$" + std::to_string(k + 1) + "\t" + Nazwy[k] + "\t1\t2\t0\t1\t0\t590\t150\t0\r\n";
  return plik;
}

// The goods file the conversion writes, built from the 852 bytes of the cleaned names.
std::string Cel852(const std::vector<std::string>& Nazwy) {
  std::string plik = "#1\r\n#\r\n#\r\n";
  for (std::size_t k = 0; k < Nazwy.size(); ++k) {
    std::string nr = std::to_string(k + 1);
    nr.insert(0, 5 - nr.size(), '0');
    std::string nazwa = Nazwy[k] + " ";
    nazwa.resize(19, ' ');
    plik += std::string("$") + nr + "\t" + nazwa + "\t1\t2\t0\t1\t0\t590\t150\t0\r\n";
  }
  return plik;
}

// "CHLEB ŻYTNI", "WÓDKA 0,5L", "MIÓD", "śliwki", "mąka" in 852: Ż BD, Ó E0, Ś 97, ś 98, Ą A4, ą A5.
const std::vector<std::string> kNazwy852 = {"CHLEB \xBDYTNI",
                                            "W\xE0"
                                            "DKA 0,5L",
                                            "MI\xE0"
                                            "D",
                                            "\x98liwki", "m\xA5ka"};
const std::string kCel = Cel852({"CHLEB \xBDYTNI",
                                 "W\xE0"
                                 "DKA 0,5L",
                                 "MI\xE0"
                                 "D",
                                 "\x97LIWKI", "M\xA4KA"});

struct TEksport {
  const char* nazwa;
  std::string zrodlo;
  std::string box;  // the load's one box, empty for a source in 852
};

void PrintTo(const TEksport& e, std::ostream* os) {
  *os << e.nazwa;
}

std::string Odczytano(const char* Kodowanie) {
  return std::string("Plik TOWARY.TXT jest zapisany w kodowaniu ") + Kodowanie +
         ": jego litery odczytano w tym kodowaniu.";
}

class KonwersjaEksportow : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    startProgram();
    o = fKonwersjaBazy;
    BazaTowarowa1_2Generacja.fill(PojedynczyTowar{});
    BazaTowarowa1_BezSpacji.fill(PojedynczyTowar{});
  }
  TfKonwersjaBazy* o = nullptr;
};

class KonwersjaEksportowTest : public KonwersjaEksportow,
                               public testing::WithParamInterface<TEksport> {};

TEST_P(KonwersjaEksportowTest, TheConvertedNamesAreThe852BytesOfTheSourcesLetters) {
  const TEksport& p = GetParam();
  writeFile("TOWARY.TXT", p.zrodlo);
  o->bKonwersja->Click();
  std::vector<std::string> oczekiwane;
  if (!p.box.empty()) oczekiwane.push_back(p.box);
  oczekiwane.push_back("Konwersja bazy zakończona");
  // A source in another encoding is asked about first, its judged reading the default.
  ASSERT_EQ(boxes.size(), oczekiwane.size()) << ::testing::PrintToString(boxTexts());
  if (!p.box.empty()) {
    EXPECT_EQ(boxes[0].title, "Pytanie");
  }
  EXPECT_EQ(boxes.back().text, oczekiwane.back());
  EXPECT_EQ(readFile("TOWARY2G.TXT"), kCel);
  EXPECT_EQ(readFile("TOWARY.TXT"), p.zrodlo);
  // The same source converted again reads as chosen, and says its encoding.
  boxes.clear();
  o->bKonwersja->Click();
  EXPECT_EQ(boxTexts(), oczekiwane);
  EXPECT_EQ(readFile("TOWARY2G.TXT"), kCel);
}

INSTANTIATE_TEST_SUITE_P(
    Zrodla, KonwersjaEksportowTest,
    testing::Values(TEksport{"Cp852", Zrodlo(kNazwy852), ""},
                    // Ż AF, Ó D3 in both one-byte encodings; Ś 8C, ś 9C, ą B9 in Windows-1250.
                    TEksport{"Windows1250",
                             Zrodlo({"CHLEB \xAFYTNI",
                                     "W\xD3"
                                     "DKA 0,5L",
                                     "MI\xD3"
                                     "D",
                                     "\x9Cliwki", "m\xB9ka"}),
                             Odczytano("Windows-1250")},
                    // ś B6, ą B1 in ISO-8859-2.
                    TEksport{"Iso88592",
                             Zrodlo({"CHLEB \xAFYTNI",
                                     "W\xD3"
                                     "DKA 0,5L",
                                     "MI\xD3"
                                     "D",
                                     "\xB6liwki", "m\xB1ka"}),
                             Odczytano("ISO-8859-2")},
                    // The literals are Windows-1250 text here.
                    TEksport{"Utf8",
                             toQ(Zrodlo({"CHLEB ŻYTNI", "WÓDKA 0,5L", "MIÓD", "śliwki", "mąka"}))
                                 .toUtf8()
                                 .toStdString(),
                             Odczytano("UTF-8")}),
    [](const testing::TestParamInfo<TEksport>& i) { return std::string(i.param.nazwa); });

// Only the three named letters' bytes, the same in Windows-1250 and ISO-8859-2: offered as one
// reading named by both, with the same letters whichever it is.
TEST_F(KonwersjaEksportow, ASourceBothOneByteEncodingsReadAlikeConvertsToTheSameLetters) {
  const std::string zrodlo = Zrodlo({"CHLEB \xAFYTNI",
                                     "W\xD3"
                                     "DKA 0,5L",
                                     "MI\xD3"
                                     "D"});
  writeFile("TOWARY.TXT", zrodlo);
  o->bKonwersja->Click();
  ASSERT_EQ(boxes.size(), 2u) << ::testing::PrintToString(boxTexts());
  EXPECT_EQ(boxes[0].captions.at(0), "Windows-1250 lub ISO-8859-2") << boxes[0].text;
  EXPECT_EQ(boxes[1].text, "Konwersja bazy zakończona");
  EXPECT_EQ(readFile("TOWARY2G.TXT"), Cel852({"CHLEB \xBDYTNI",
                                              "W\xE0"
                                              "DKA 0,5L",
                                              "MI\xE0"
                                              "D"}));
}

// A target that cannot be written: the source in Windows-1250 and the folder stay as they were,
// and no box says the conversion ended.
TEST_F(KonwersjaEksportow, ATargetThatCannotBeWrittenLeavesEveryFileAsItWas) {
  writeFile("TOWARY.TXT", Zrodlo({"CHLEB \xAFYTNI",
                                  "MI\xD3"
                                  "D"}));
  const auto Przed = EntriesOf();
  {
    FrozenDir Zamrozony;
    ASSERT_TRUE(Zamrozony.ok());
    o->bKonwersja->Click();
  }
  EXPECT_EQ(EntriesOf(), Przed);
  ASSERT_EQ(boxes.size(), 2u) << ::testing::PrintToString(boxTexts());
  EXPECT_EQ(boxes[0].title, "Pytanie");
  EXPECT_NE(boxes[1].text, "Konwersja bazy zakończona");
  EXPECT_TRUE(o->bKonwersja->Enabled());
}

}  // namespace
