// Every loader of a settings file (the newer and the older settings window, modem.txt, the
// label-printer texts, the discount card's two files) over every shape of its header and lines: a
// file whose header lines are missing keeps its data, a line that is no header line in the
// header's place is no header, a line taken is written back or asked of, blank lines and a
// trailing comment are no bad lines. Whatever a save would lose it asks of first (No the
// default): a No keeps every file byte for byte, says nothing more and calls the register for
// nothing; a Yes saves. A save that asks nothing writes back every data line the file held.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "devicelink/s_e_argu.h"
#include "editors/edycjakartyrab.h"
#include "platform/fileutils.h"
#include "platform/sysutils.h"
#include "platform/textfile.h"
#include "settings/fUqi.h"
#include "settings/fustawienia1.h"
#include "settings/fustawienia1_rekord.h"
#include "settings/ustawieniakestrnowa.h"
#include "settings/ustawieniakestrnowa_modem.h"
#include "tests/support/fixture.h"
#include "zorpi/simcontrol.h"

namespace {

enum class OknoPliku { Nowe, Modem, Uqi, Starsze, Karta };

struct PlikLadowany {
  OknoPliku okno;
  const char* plik;
};

std::string NazwaPlikuLadowanego(const PlikLadowany& p) {
  static const char* const Okna[] = {"Nowe", "Modem", "Uqi", "Starsze", "Karta"};
  const std::string n = p.plik;
  return std::string(Okna[static_cast<int>(p.okno)]) + "_" + n.substr(0, n.find('.'));
}
void PrintTo(const PlikLadowany& p, std::ostream* os) {
  *os << NazwaPlikuLadowanego(p);
}

enum class Ksztalt {
  Czysty,
  BezNaglowka,
  BezJednejLiniiNaglowka,
  BezDwochLiniiNaglowka,
  DolarWMiejscuNaglowka,
  PowtorzonaLinia,
  PustaLinia,
  KoncowaPustaLinia,
  KoncowyKomentarz,
};
const char* const NazwyKsztaltow[] = {"czysty",
                                      "bez nagłówka",
                                      "bez jednej linii nagłówka",
                                      "bez dwóch linii nagłówka",
                                      "linia $ w miejscu nagłówka",
                                      "linia wzięta dwa razy",
                                      "pusta linia",
                                      "końcowa pusta linia",
                                      "końcowy komentarz"};

std::vector<std::string> LiniePliku(const std::string& Bajty) {
  std::vector<std::string> l = SplitTextLines(Bajty);
  if (!l.empty() && l.back().empty()) l.pop_back();
  return l;
}
std::string BajtyLinii(const std::vector<std::string>& Linie) {
  std::string b;
  for (const std::string& l : Linie) b += l + "\r\n";
  return b;
}
// The data lines of a file: neither header lines nor blanks nor comments.
std::vector<std::string> DaneZ(const std::string& Bajty) {
  std::vector<std::string> d;
  for (const std::string& l : LiniePliku(Bajty))
    if (l.find_first_not_of(" \t") != std::string::npos && l[0] != ';' && l[0] != '#')
      d.push_back(l);
  return d;
}

std::string WKsztalcie(const std::string& Czysty, Ksztalt k) {
  std::vector<std::string> l = LiniePliku(Czysty);
  switch (k) {
    case Ksztalt::Czysty:
      break;
    case Ksztalt::BezNaglowka:
      l.erase(l.begin(), l.begin() + 3);
      break;
    case Ksztalt::BezJednejLiniiNaglowka:
      l.erase(l.begin() + 2);
      break;
    case Ksztalt::BezDwochLiniiNaglowka:
      l.erase(l.begin() + 1, l.begin() + 3);
      break;
    case Ksztalt::DolarWMiejscuNaglowka:
      l[1] = "$ZLE";
      break;
    case Ksztalt::PowtorzonaLinia:
      l.push_back(l[3]);
      break;
    case Ksztalt::PustaLinia:
      l.insert(l.begin() + 4, "");
      break;
    case Ksztalt::KoncowaPustaLinia:
      l.push_back("");
      break;
    case Ksztalt::KoncowyKomentarz:
      l.push_back(";koniec");
      break;
  }
  return BajtyLinii(l);
}

class WierszeUstawien : public ProgramTest, public testing::WithParamInterface<PlikLadowany> {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    startProgram();
    ASSERT_TRUE(UseSimRegister(126));
    writeFile("KONFIG.TXT", "$1\tCOM1:9600:MUX0:1\t5\tNelbo\r\n");
    PrzygotujOknoUstawienKestrNowa();
    fUstawieniaKestrNowa->eNazwaKonfiguracji->setTextProp("PROBA");
    Ustawienia = TUstawienia{};
  }
  void TearDown() override {
    Ustawienia = TUstawienia{};
    ProgramTest::TearDown();
  }

  void wczytaj() {
    switch (GetParam().okno) {
      case OknoPliku::Nowe:
        fUstawieniaKestrNowa->bOdczytajZPliku->Click();
        break;
      case OknoPliku::Modem:
        OdczytajPlikKonfiguracjiModemu("modem.txt");
        break;
      case OknoPliku::Uqi:
        PokazTekstyUqi("uqitekst.txt");
        break;
      case OknoPliku::Starsze:
        fUstawienia->bOdczytajZPliku->Click();
        break;
      case OknoPliku::Karta:
        PokazOknoKartRabatowych("kartrab.txt");
        break;
    }
  }
  void zapisz() {
    switch (GetParam().okno) {
      case OknoPliku::Nowe:
        fUstawieniaKestrNowa->KlawZapisz->Click();
        break;
      case OknoPliku::Modem:
        fUstawieniaKestrNowa->bZapisModem->Click();
        break;
      case OknoPliku::Uqi:
        fTekstyUqi->KlawZapisz->Click();
        break;
      case OknoPliku::Starsze:
        fUstawienia->KlawZapisz->Click();
        break;
      case OknoPliku::Karta:
        OknoKartaRabatowa->KlawZapisz->Click();
        break;
    }
  }
  // What a save says when every file was written (none for the older window and the card).
  std::string zapisano() const {
    switch (GetParam().okno) {
      case OknoPliku::Nowe:
        return "Zapisano ustawienia  do pliku.";
      case OknoPliku::Uqi:
        return "Zapisano teksty drukarki etykiet do pliku.";
      case OknoPliku::Modem:
        return "Zapisano ustawienia modemu użytkownika";
      default:
        return "";
    }
  }
  // The older window keeps the lines after those it writes (the bits it does not know, the
  // currencies it does not show) as the file has them.
  bool resztaZostaje() const {
    const std::string p = GetParam().plik;
    return GetParam().okno == OknoPliku::Starsze && (p == "waluta.txt" || p == "bajty.txt");
  }
};

TEST_P(WierszeUstawien, ASaveKeepsEveryLineOrAsksFirst) {
  const std::string Plik = GetParam().plik;

  // Every file first as the window writes it, bajty.txt as the register gives it.
  std::string Bity = "#1\r\n#\r\n#\r\n";
  for (int i = 1; i <= 192; ++i) Bity += "$" + std::to_string(i) + "\t0\r\n";
  writeFile("bajty.txt", Bity);
  wczytaj();
  zapisz();
  boxes.clear();
  ASSERT_TRUE(FileExists(Plik));
  const std::map<std::string, std::string> Czyste = FilesUnder(".");
  const std::string Czysty = Czyste.at(Plik);
  ASSERT_GE(LiniePliku(Czysty).size(), 4u);
  ASSERT_EQ(LiniePliku(Czysty)[2], "#");

  for (int n = 0; n < static_cast<int>(std::size(NazwyKsztaltow)); ++n) {
    const Ksztalt k = static_cast<Ksztalt>(n);
    SCOPED_TRACE(NazwyKsztaltow[n]);
    for (const auto& [Nazwa, Bajty] : Czyste) writeFile(Nazwa, Bajty);
    const std::string Wejscie = WKsztalcie(Czysty, k);
    writeFile(Plik, Wejscie);
    // A card settings file not read leaves the card file unread, but the save writes that one
    // back as it stands: only the file whose lines change is asked of.
    const std::string Pokazana = UpperCase(Plik);
    const bool Pyta =
        k == Ksztalt::DolarWMiejscuNaglowka || (k == Ksztalt::PowtorzonaLinia && !resztaZostaje());

    boxes.clear();
    wczytaj();
    if (!Pyta) {
      EXPECT_TRUE(boxes.empty()) << testing::PrintToString(boxTexts());
    }
    const auto Przed = EntriesOf();
    boxes.clear();
    answers = {IDNO};
    zorpisim::ClearCallLog();
    zapisz();
    if (!Pyta) {
      EXPECT_TRUE(boxTexts() == std::vector<std::string>{zapisano()} || boxes.empty())
          << testing::PrintToString(boxTexts());
      const std::vector<std::string> Zapisane = DaneZ(readFile(Plik)), Dane = DaneZ(Wejscie);
      for (size_t i = 0; i < std::min(Zapisane.size(), Dane.size()); ++i)
        EXPECT_EQ(Zapisane[i], Dane[i]);
      EXPECT_EQ(Zapisane.size(), Dane.size());
      continue;
    }
    ASSERT_EQ(boxes.size(), 1u) << testing::PrintToString(boxTexts());
    EXPECT_EQ(boxes[0].flags & 0xF0F, MB_YESNO | MB_DEFBUTTON2);
    EXPECT_NE(boxes[0].text.find("Czy nadpisać plik " + Pokazana + "?"), std::string::npos)
        << boxes[0].text;
    EXPECT_EQ(EntriesOf(), Przed);
    EXPECT_TRUE(zorpisim::LoggedCalls().empty());

    boxes.clear();
    answers = {IDYES};
    zapisz();
    ASSERT_FALSE(boxes.empty());
    EXPECT_NE(boxes[0].text.find("Czy nadpisać plik " + Pokazana + "?"), std::string::npos);
    EXPECT_NE(readFile(Plik), Wejscie);
    if (!zapisano().empty()) {
      EXPECT_EQ(boxTexts().back(), zapisano());
    }
  }
}

std::vector<PlikLadowany> PlikiLadowane() {
  const std::pair<OknoPliku, std::vector<const char*>> Okna[] = {
      {OknoPliku::Nowe,
       {"bajty.txt", "dodatki.txt", "halo.txt", "szufmax.txt", "waluta.txt", "pbarkod.txt",
        "rabat.txt", "narzut.txt", "nrkasy.txt", "rngrupa.txt", "ustdod.txt", "sygpar.txt",
        "ustlan.txt"}},
      {OknoPliku::Modem, {"modem.txt"}},
      {OknoPliku::Uqi, {"uqitekst.txt"}},
      {OknoPliku::Starsze,
       {"nrkasy.txt", "wiersz.txt", "bajty.txt", "waluta.txt", "rabat.txt", "narzut.txt",
        "szufmax.txt", "halo.txt", "pbarkod.txt", "dodatki.txt"}},
      {OknoPliku::Karta, {"kartrab.txt", "kartust.txt"}},
  };
  std::vector<PlikLadowany> p;
  for (const auto& [okno, pliki] : Okna)
    for (const char* plik : pliki) p.push_back({okno, plik});
  return p;
}

INSTANTIATE_TEST_SUITE_P(KazdyLadowanyPlik, WierszeUstawien, testing::ValuesIn(PlikiLadowane()),
                         [](const testing::TestParamInfo<PlikLadowany>& i) {
                           return NazwaPlikuLadowanego(i.param);
                         });

}  // namespace
