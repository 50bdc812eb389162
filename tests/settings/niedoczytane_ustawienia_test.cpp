// Every settings window that reads a user's file and saves it back: a Ctrl-Z that leaves lines
// unread and a file that is there but cannot be read are told of at the load; the save asks
// before it drops them (No the default), a No leaves every file byte for byte and says nothing,
// a Yes saves.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "devicelink/s_e_argu.h"
#include "platform/fileutils.h"
#include "platform/regularfile.h"
#include "platform/replaceconsent.h"
#include "platform/sysutils.h"
#include "settings/fUqi.h"
#include "settings/fustawienia1.h"
#include "settings/fustawienia1_rekord.h"
#include "settings/ustawieniakestrnowa.h"
#include "settings/ustawieniakestrnowa_modem.h"
#include "tests/support/fixture.h"

namespace {

enum class Okno { Nowe, Modem, Uqi, Starsze };
enum class Ksztalt { CtrlZ, NieDoOdczytu };

struct PlikOkna {
  Okno okno;
  const char* plik;
  Ksztalt ksztalt;
  // A save that leaves a file it cannot read alone (it needs what the file holds) asks nothing.
  bool zostawia = false;
};

std::string NazwaPrzypadku(const PlikOkna& p) {
  static const char* const Okna[] = {"Nowe", "Modem", "Uqi", "Starsze"};
  std::string n = p.plik;
  n = n.substr(0, n.find('.'));
  return std::string(Okna[static_cast<int>(p.okno)]) + "_" + n + "_" +
         (p.ksztalt == Ksztalt::CtrlZ ? "CtrlZ" : "NieDoOdczytu");
}
void PrintTo(const PlikOkna& p, std::ostream* os) {
  *os << NazwaPrzypadku(p);
}

bool Zawiera(const std::vector<std::string>& Teksty, const std::string& Szukany) {
  return std::any_of(Teksty.begin(), Teksty.end(),
                     [&](const std::string& t) { return t.find(Szukany) != std::string::npos; });
}

class NiedoczytaneUstawienia : public ProgramTest, public testing::WithParamInterface<PlikOkna> {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    startProgram();
    ASSERT_TRUE(UseSimRegister(126));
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
      case Okno::Nowe:
        fUstawieniaKestrNowa->bOdczytajZPliku->Click();
        break;
      case Okno::Modem:
        OdczytajPlikKonfiguracjiModemu("modem.txt");
        break;
      case Okno::Uqi:
        PokazTekstyUqi("uqitekst.txt");
        break;
      case Okno::Starsze:
        fUstawienia->bOdczytajZPliku->Click();
        break;
    }
  }
  void zapisz() {
    switch (GetParam().okno) {
      case Okno::Nowe:
        fUstawieniaKestrNowa->KlawZapisz->Click();
        break;
      case Okno::Modem:
        fUstawieniaKestrNowa->bZapisModem->Click();
        break;
      case Okno::Uqi:
        fTekstyUqi->KlawZapisz->Click();
        break;
      case Okno::Starsze:
        fUstawienia->KlawZapisz->Click();
        break;
    }
  }
  // What a save says when every file was written (none for the modem, which goes on to the
  // register, nor the older window).
  std::string zapisano() const {
    switch (GetParam().okno) {
      case Okno::Nowe:
        return "Zapisano ustawienia  do pliku.";
      case Okno::Uqi:
        return "Zapisano teksty drukarki etykiet do pliku.";
      default:
        return "";
    }
  }
};

TEST_P(NiedoczytaneUstawienia, TheLoadSaysSoAndTheSaveAsksFirst) {
  const PlikOkna& p = GetParam();
  const std::string Pokazana = UpperCase(p.plik);
  // The files first as the window writes them, bajty.txt as the register gives it.
  std::string Bity = "#1\r\n#\r\n#\r\n";
  for (int i = 1; i <= 192; ++i) Bity += "$" + std::to_string(i) + "\t0\r\n";
  writeFile("bajty.txt", Bity);
  wczytaj();
  zapisz();
  ASSERT_TRUE(FileExists(p.plik));
  ASSERT_EQ(DoubtOf(p.plik).Kind, TFileDoubtKind::None);
  if (p.ksztalt == Ksztalt::CtrlZ) {
    writeFile(p.plik, readFile(p.plik) + "\x1A$99\tRESZTA\r\n;koniec\r\n");
  } else {
    // Sparse: one byte over the readers' bound without the disk.
    ASSERT_EQ(::truncate(p.plik, static_cast<off_t>(kMaxDataFileBytes + 1)), 0);
  }

  boxes.clear();
  wczytaj();
  EXPECT_TRUE(Zawiera(boxTexts(), p.ksztalt == Ksztalt::CtrlZ
                                      ? "Odczyt pliku " + Pokazana + " przerwał znak Ctrl+Z"
                                      : "Nie można odczytać pliku " + Pokazana))
      << testing::PrintToString(boxTexts());

  const auto Przed = EntriesOf();
  boxes.clear();
  answers = {IDNO};
  zapisz();
  if (p.zostawia) {
    EXPECT_FALSE(Zawiera(boxTexts(), "Czy nadpisać"));
    EXPECT_EQ(EntriesOf().at(p.plik), Przed.at(p.plik));
    return;
  }
  ASSERT_EQ(boxes.size(), 1u) << testing::PrintToString(boxTexts());
  EXPECT_EQ(boxes[0].flags & 0xF0F, MB_YESNO | MB_DEFBUTTON2);
  EXPECT_NE(boxes[0].text.find("Czy nadpisać plik " + Pokazana + "?"), std::string::npos)
      << boxes[0].text;
  EXPECT_EQ(EntriesOf(), Przed);

  boxes.clear();
  answers = {IDYES};
  zapisz();
  ASSERT_FALSE(boxes.empty());
  EXPECT_NE(boxes[0].text.find("Czy nadpisać plik " + Pokazana + "?"), std::string::npos);
  EXPECT_EQ(DoubtOf(p.plik).Kind, TFileDoubtKind::None);
  EXPECT_NE(EntriesOf().at(p.plik), Przed.at(p.plik));
  if (!zapisano().empty()) {
    EXPECT_EQ(boxTexts().back(), zapisano());
  }
}

std::vector<PlikOkna> Przypadki() {
  const std::pair<Okno, std::vector<const char*>> Okna[] = {
      {Okno::Nowe,
       {"bajty.txt", "dodatki.txt", "halo.txt", "szufmax.txt", "waluta.txt", "pbarkod.txt",
        "rabat.txt", "narzut.txt", "nrkasy.txt", "rngrupa.txt", "ustdod.txt", "sygpar.txt",
        "ustlan.txt"}},
      {Okno::Modem, {"modem.txt"}},
      {Okno::Uqi, {"uqitekst.txt"}},
      {Okno::Starsze,
       {"nrkasy.txt", "wiersz.txt", "bajty.txt", "waluta.txt", "rabat.txt", "narzut.txt",
        "szufmax.txt", "halo.txt", "pbarkod.txt", "dodatki.txt"}},
  };
  std::vector<PlikOkna> p;
  for (const auto& [okno, pliki] : Okna)
    for (const char* plik : pliki)
      for (Ksztalt k : {Ksztalt::CtrlZ, Ksztalt::NieDoOdczytu})
        // The bits of bajty.txt that no window shows are taken from the file at the save: one
        // that cannot be read is left as it is.
        p.push_back(
            {okno, plik, k, k == Ksztalt::NieDoOdczytu && std::string(plik) == "bajty.txt"});
  return p;
}

INSTANTIATE_TEST_SUITE_P(KazdyPlik, NiedoczytaneUstawienia, testing::ValuesIn(Przypadki()),
                         [](const testing::TestParamInfo<PlikOkna>& i) {
                           return NazwaPrzypadku(i.param);
                         });

}  // namespace
