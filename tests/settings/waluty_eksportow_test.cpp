// waluta.txt as an office program or a Windows editor exports it, loaded by each settings window:
// the names show their own letters ("Kč", "zł"), the load says the encoding in one box, and what
// the window then saves and sends holds the 852 bytes of those letters. The same file in 852
// loads with no box and is saved byte for byte.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "devicelink/s_e_argu.h"
#include "platform/datacodepage.h"
#include "settings/fustawienia1.h"
#include "settings/fustawienia1_rekord.h"
#include "settings/fustawienia1_wiersze.h"
#include "settings/ustawieniakestrnowa.h"
#include "tests/support/fixture.h"
#include "zorpi/simcontrol.h"

namespace {

const std::string kNaglowek = "#1\r\n#\r\n#\r\n";
// Two blanks before "do", as the window has always said it.
const std::string kZapisanoDoPliku = "Zapisano ustawienia  do pliku.";

// The names as the files hold them: č, ł and Š, whose ISO-8859-2 byte differs from Windows-1250's.
struct TNazwy {
  std::string Kc, Zl, Sk, Uwaga;
};
// "; kurs średni" after the currencies: ś is 98 in 852, 9C in Windows-1250, B6 in ISO-8859-2.
const TNazwy k852{"K\x9F", "z\x88", "\xE6k", "; kurs \x98redni"};
const TNazwy k1250{"K\xE8", "z\xB3", "\x8Ak", "; kurs \x9Credni"};
const TNazwy kIso{"K\xE8", "z\xB3", "\xA9k", "; kurs \xB6redni"};

std::string Waluty(const TNazwy& n) {
  return kNaglowek + "$1\t1\t" + n.Kc + "\r\n$2\t4.25\t" + n.Zl + "\r\n$3\t0.2\t" + n.Sk + "\r\n" +
         n.Uwaga + "\r\n";
}

struct TPlik {
  const char* nazwa;
  TNazwy w;
  std::string box;  // the default reading of the load's one question; empty for 852, not asked
};

void PrintTo(const TPlik& p, std::ostream* os) {
  *os << p.nazwa;
}

const TPlik kPliki[] = {
    {"Cp852", k852, ""},
    {"Windows1250", k1250, "Windows-1250"},
    {"Iso88592", kIso, "ISO-8859-2"},
};

std::string BezSpacji(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

bool Zawiera(const std::vector<std::string>& Teksty, const std::string& Tekst) {
  for (const std::string& t : Teksty)
    if (t.find(Tekst) != std::string::npos) return true;
  return false;
}

// Only "Kč" and "zł", whose bytes Windows-1250 and ISO-8859-2 share: read in one of them, with the
// same letters whichever it is.
const std::string kWspolne = kNaglowek + "$1\t1\tK\xE8\r\n$2\t4.25\tz\xB3\r\n";

int PytanOKodowanie(const std::vector<std::string>& Teksty) {
  int Pytan = 0;
  for (const std::string& t : Teksty)
    if (t.find("zapisze tymi samymi literami, w stronie kodowej 852 zamiast ") != std::string::npos)
      ++Pytan;
  return Pytan;
}

// What both windows' tests do: Okno gives its load (the window's "read from file" button), its
// save button and what it shows of the names.
template <class Okno>
class WalutaWOknie : public ProgramTest {
 protected:
  Okno& okno() { return static_cast<Okno&>(*this); }
  void laduj(const std::string& Bajty) {
    writeFile("waluta.txt", Bajty);
    boxes.clear();
    okno().o->bOdczytajZPliku->Click();
  }
  // The file of a table row: its one question (none for 852), the letters shown, Yes to the
  // save's question.
  void ladujPlik(const TPlik& p) {
    laduj(Waluty(p.w));
    ASSERT_EQ(boxes.size(), p.box.empty() ? 0u : 1u) << ::testing::PrintToString(boxTexts());
    if (!p.box.empty()) {
      EXPECT_EQ(boxes[0].captions.at(0), p.box);
    }
    okno().pokazuje();
    boxes.clear();
    answers = {IDYES};
  }
  // The save asks once of a file in another encoding, never of one in 852.
  void zapisz(int Pytan) {
    okno().o->KlawZapisz->Click();
    EXPECT_EQ(PytanOKodowanie(boxTexts()), Pytan) << ::testing::PrintToString(boxTexts());
  }
  void wspolneBajty(const std::string& Zapisane) {
    laduj(kWspolne);
    ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxTexts());
    EXPECT_EQ(boxes[0].captions.at(0), "Windows-1250 lub ISO-8859-2") << boxes[0].text;
    okno().pokazuje();
    boxes.clear();
    answers = {IDYES};
    zapisz(1);
    EXPECT_EQ(readFile("waluta.txt"), Zapisane);
  }
  // A file in Windows-1250 stays as it is, byte for byte, when the save's question is answered
  // No and when its write fails after a Yes; neither says it saved.
  void zostajeGdyNieZapisano() {
    laduj(Waluty(k1250));
    const auto Przed = EntriesOf();
    answers = {IDNO};
    zapisz(1);
    EXPECT_EQ(EntriesOf(), Przed);
    EXPECT_FALSE(Zawiera(boxTexts(), "Zapisano")) << ::testing::PrintToString(boxTexts());
    boxes.clear();
    answers = {IDYES};
    {
      FrozenDir Zamrozony;
      ASSERT_TRUE(Zamrozony.ok());
      zapisz(1);
    }
    EXPECT_EQ(EntriesOf(), Przed);
    EXPECT_FALSE(Zawiera(boxTexts(), "Zapisano")) << ::testing::PrintToString(boxTexts());
  }
};

// The newer registers' settings window.
class WalutaNowegoOkna : public WalutaWOknie<WalutaNowegoOkna> {
 public:
  void SetUp() override {
    ProgramTest::SetUp();
    startProgram();
    ASSERT_TRUE(UseSimRegister(126));
    writeFile("KONFIG.TXT", "$1\tCOM1:9600:MUX0:1\t5\tNelbo\r\n");
    std::vector<std::string> Bity;
    for (int i = 1; i <= 192; ++i) Bity.push_back("$" + std::to_string(i) + "\t0");
    ASSERT_TRUE(zorpisim::StoreLines("bajty", Bity));
    // The save writes the settings bits only over a bits file it read.
    std::string Bajty = kNaglowek;
    for (const std::string& b : Bity) Bajty += b + "\r\n";
    writeFile("bajty.txt", Bajty);
    PrzygotujOknoUstawienKestrNowa();
    o = fUstawieniaKestrNowa;
    boxes.clear();
  }
  void pokazuje() {
    EXPECT_EQ(BezSpacji(o->eWaluta[1]->Text()), "Kč");
    EXPECT_EQ(BezSpacji(o->eWaluta[2]->Text()), "zł");
  }
  TfUstawieniaKestrNowa* o = nullptr;
};

// The window writes its eight currencies, each name in three characters.
std::string ZapisaneNowe(const std::string& Trzecia) {
  return kNaglowek + "$1\t1\tK\x9F \r\n$2\t4.25\tz\x88 \r\n" + Trzecia +
         "$4\t0\t   \r\n$5\t0\t   \r\n$6\t0\t   \r\n$7\t0\t   \r\n$8\t0\t   \r\n";
}

TEST_F(WalutaNowegoOkna, OnlyBytesBothOneByteEncodingsShareAreReadAsTheirLetters) {
  wspolneBajty(ZapisaneNowe("$3\t0\t   \r\n"));
}

TEST_F(WalutaNowegoOkna, AFileInAnotherEncodingStaysAsItIsWhenItIsNotSaved) {
  zostajeGdyNieZapisano();
}

class WalutyNowegoOkna : public WalutaNowegoOkna, public testing::WithParamInterface<TPlik> {
 protected:
  void SetUp() override {
    WalutaNowegoOkna::SetUp();
    ladujPlik(GetParam());
    EXPECT_EQ(BezSpacji(o->eWaluta[3]->Text()), "Šk");
  }
  int pytan() const { return GetParam().box.empty() ? 0 : 1; }
  // The comment line after the currencies is no data of the window's: kept at the end, never in
  // another encoding.
  void zapisane() {
    EXPECT_EQ(readFile("waluta.txt"), ZapisaneNowe("$3\t0.2\t\xE6k \r\n") + k852.Uwaga + "\r\n");
  }
};

TEST_P(WalutyNowegoOkna, TheSaveWritesThe852BytesOfTheLetters) {
  zapisz(pytan());
  EXPECT_TRUE(Zawiera(boxTexts(), kZapisanoDoPliku)) << ::testing::PrintToString(boxTexts());
  zapisane();
  // Saved, the file is 852: it loads again with no box and the same letters, and is saved again
  // byte for byte with no question.
  laduj(readFile("waluta.txt"));
  EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxTexts());
  pokazuje();
  zapisz(0);
  EXPECT_EQ(boxTexts(), std::vector<std::string>{kZapisanoDoPliku});
  zapisane();
}

TEST_P(WalutyNowegoOkna, TheSendGivesTheRegisterThe852BytesOfTheLetters) {
  o->bZapisDoKasy->Click();
  EXPECT_EQ(PytanOKodowanie(boxTexts()), pytan()) << ::testing::PrintToString(boxTexts());
  EXPECT_TRUE(Zawiera(boxTexts(), "Zapisano ustawienia do kasy i plików."))
      << ::testing::PrintToString(boxTexts());
  zapisane();
  const std::vector<std::string> Wyslane = zorpisim::StoredLines("waluta");
  ASSERT_GE(Wyslane.size(), 3u) << ::testing::PrintToString(Wyslane);
  EXPECT_EQ(Wyslane[0], "$1\t1\tK\x9F ");
  EXPECT_EQ(Wyslane[1], "$2\t4.25\tz\x88 ");
  EXPECT_EQ(Wyslane[2], "$3\t0.2\t\xE6k ");
}

INSTANTIATE_TEST_SUITE_P(Pliki, WalutyNowegoOkna, testing::ValuesIn(kPliki),
                         [](const testing::TestParamInfo<TPlik>& i) {
                           return std::string(i.param.nazwa);
                         });

// The older registers' settings window: it shows the first currency, and keeps the others as
// the file has them, which for a file in another encoding is their 852 bytes.
class WalutaStaregoOkna : public WalutaWOknie<WalutaStaregoOkna> {
 public:
  void SetUp() override {
    ProgramTest::SetUp();
    startProgram();
    ASSERT_TRUE(UseSimRegister(103));
    o = fUstawienia;
    Ustawienia = TUstawienia{};
    o->cbTypKasy->setItemIndex(mkKestr);
    o->cbTypKasyChange(o);
  }
  void TearDown() override {
    Ustawienia = TUstawienia{};
    ProgramTest::TearDown();
  }
  std::string komorkaNazwy() {
    TExtStringGrid* g = o->Menu(mkKestr);
    g->ExpandAll();
    for (const TWiazanie& w : WiazaniaMenu(mkKestr))
      if (w.Pole == TPoleUstawien::NazwaWaluty) return g->Cells(2, w.Wiersz);
    return "<brak>";
  }
  void pokazuje() {
    EXPECT_EQ(Ustawienia.Waluty[1].Nazwa, "Kč");
    EXPECT_EQ(komorkaNazwy(), "Kč");
  }
  TfUstawienia* o = nullptr;
};

TEST_F(WalutaStaregoOkna, OnlyBytesBothOneByteEncodingsShareAreReadAsTheirLetters) {
  wspolneBajty(kNaglowek + "$1\t1\tK\x9F\r\n$2\t4.25\tz\x88\r\n");
}

TEST_F(WalutaStaregoOkna, AFileInAnotherEncodingStaysAsItIsWhenItIsNotSaved) {
  zostajeGdyNieZapisano();
}

class WalutyStaregoOkna : public WalutaStaregoOkna, public testing::WithParamInterface<TPlik> {
 protected:
  void SetUp() override {
    WalutaStaregoOkna::SetUp();
    ladujPlik(GetParam());
  }
};

TEST_P(WalutyStaregoOkna, TheSaveWritesThe852BytesOfEveryCurrency) {
  zapisz(GetParam().box.empty() ? 0 : 1);
  EXPECT_EQ(readFile("waluta.txt"), Waluty(k852));
  laduj(readFile("waluta.txt"));
  EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxTexts());
  pokazuje();
}

TEST_P(WalutyStaregoOkna, TheSendGivesTheRegisterThe852BytesOfEveryCurrency) {
  o->bZapisDoKasy->Click();
  EXPECT_EQ(readFile("waluta.txt"), Waluty(k852));
  const std::vector<std::string> Wyslane = zorpisim::StoredLines("waluta");
  ASSERT_GE(Wyslane.size(), 3u) << ::testing::PrintToString(Wyslane)
                                << ::testing::PrintToString(boxTexts());
  EXPECT_EQ(Wyslane[0], "$1\t1\tK\x9F");
  EXPECT_EQ(Wyslane[1], "$2\t4.25\tz\x88");
  EXPECT_EQ(Wyslane[2], "$3\t0.2\t\xE6k");
}

INSTANTIATE_TEST_SUITE_P(Pliki, WalutyStaregoOkna, testing::ValuesIn(kPliki),
                         [](const testing::TestParamInfo<TPlik>& i) {
                           return std::string(i.param.nazwa);
                         });

// The letters these tests build the 852 bytes of, as the program's own table gives them.
TEST(WalutyEksportow, TheExpectedBytesAreThoseOfThe852Table) {
  EXPECT_EQ(Cp1250To852("Kč"), k852.Kc);
  EXPECT_EQ(Cp1250To852("zł"), k852.Zl);
  EXPECT_EQ(Cp1250To852("Šk"), k852.Sk);
  EXPECT_EQ(std::string("Kč"), k1250.Kc);
  EXPECT_EQ(std::string("zł"), k1250.Zl);
  EXPECT_EQ(std::string("Šk"), k1250.Sk);
}

}  // namespace
