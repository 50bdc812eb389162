// Every settings writer on a disk that fills part-way through its file: the file stays as it was,
// the failure is shown (never a success), and nothing goes to the register.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>

#include "devicelink/s_e_argu.h"
#include "devicelink/s_komunik.h"
#include "devicelink/s_ozk.h"
#include "mainwindow/serwis_00.h"
#include "platform/fileutils.h"
#include "platform/sysutils.h"
#include "settings/fUqi.h"
#include "settings/fustawienia1_rekord.h"
#include "settings/ustawieniakestrnowa.h"
#include "settings/ustawieniakestrnowa_bajty.h"
#include "settings/ustawieniakestrnowa_lan.h"
#include "settings/ustawieniakestrnowa_modem.h"
#include "settings/ustawieniakestrnowa_rabaty.h"
#include "settings/ustawieniakestrnowa_waluty.h"
#include "tests/support/fixture.h"
#include "tests/support/pisarz.h"
#include "zorpi/simcontrol.h"

namespace {

class PelnyDyskUstawien : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    startProgram();
    ASSERT_TRUE(UseSimRegister(126));
    NrKasy = "1";
    std::string bajty = "#1\r\n#\r\n#\r\n";
    for (int i = 1; i <= 192; ++i) bajty += "$" + std::to_string(i) + "\t0\r\n";
    writeFile("bajty.txt", bajty);
    PrzygotujOknoUstawienKestrNowa();
  }
  // The files of the settings windows, as the test found them.
  std::map<std::string, std::string> pliki() {
    std::map<std::string, std::string> m = FilesUnder(".");
    for (auto it = m.begin(); it != m.end();)
      it = it->first.size() > 4 && it->first.compare(it->first.size() - 4, 4, ".txt") == 0
               ? std::next(it)
               : m.erase(it);
    return m;
  }
};

// The file before the save: the header alone, or (for bajty.txt, which must be whole to be
// saved) all bits with lines ended by LF only, so that its backup fits the limit and the new file
// does not.
std::string Stary(const std::string& plik) {
  std::string s = "#1\r\n#\r\n#\r\n";
  if (plik == "bajty.txt")
    for (int i = 1; i <= 192; ++i) s += "$" + std::to_string(i) + "\t0\n";
  return s;
}

const Pisarz kPisarze[] = {
    {"Dodatki", "dodatki.txt",
     [] { return ZapiszUstawieniaSerwisoweDoPlikow() == TZapisBitow::Zapisane; }},
    {"Bajty", "bajty.txt",
     [] { return ZapiszUstawieniaSerwisoweDoPlikow() == TZapisBitow::Zapisane; }},
    {"Waluty", "waluta.txt", [] { return ZapiszWaluty(NazwyPlikow[27]); }},
    {"Przedrostki", "pbarkod.txt",
     [] {
       ZapiszPrzedrostkiDoPliku(NazwyPlikow[24]);
       return true;
     }},
    {"RabatNarzutNrKasy", "rabat.txt",
     [] {
       ZapiszRabatNarzutINrKasy(NazwyPlikow[21], NazwyPlikow[22], NazwyPlikow[20]);
       return true;
     }},
    {"RabatyGrup", "rngrupa.txt", [] { return ZapiszRabatNarzutDlaGrupy(); }},
    {"UstawieniaDodatkowe", "ustdod.txt", [] { return ZapiszUstawieniaX26X27(NazwyPlikow[38]); }},
    {"Sygnalizacja", "sygpar.txt",
     [] {
       ZapiszSygnalizacjeCoNParagon(NazwyPlikow[41]);
       return true;
     }},
    {"Lan", "ustlan.txt", [] { return ZapiszUstawieniaLAN(NazwyPlikow[36], NrKasy); }},
    {"Modem", "modem.txt", [] { return TworzPlikKonfiguracjiModemu(); }},
    {"TekstyUqi", "uqitekst.txt", [] { return ZapiszTekstyUqiDoPliku("uqitekst.txt"); }},
    {"StarszeUstawienia", "nrkasy.txt", [] { return ZapiszUstawieniaDoPlikow(); }},
};

class PelnyDyskTabela : public PelnyDyskUstawien, public ::testing::WithParamInterface<Pisarz> {};

TEST_P(PelnyDyskTabela, TheFileStaysAsItWasAndTheFailureIsShown) {
  writeFile(GetParam().plik, Stary(GetParam().plik));
  const auto przed = pliki();
  const uint64_t tenSam = FileIdentity(GetParam().plik);
  const unsigned long dopuszczalny = Stary(GetParam().plik).size() + 2;
  bool zapisano = true;
  {
    FileSizeLimit limit(dopuszczalny);
    try {
      zapisano = GetParam().zapisz();
    } catch (const Exception& e) {
      zapisano = false;
      boxes.push_back({"", e.what(), 0});
    }
  }
  EXPECT_FALSE(zapisano);
  EXPECT_EQ(pliki().at(GetParam().plik), przed.at(GetParam().plik));
  // Not even put back from a copy: a copy that could not take the name would lose the file.
  EXPECT_EQ(FileIdentity(GetParam().plik), tenSam);
  EXPECT_FALSE(boxes.empty());
  for (const std::string& t : boxTexts()) EXPECT_EQ(t.find("Zapisano"), std::string::npos) << t;
  // Written without the limit, the file is longer than the limit: the limit stopped it part-way.
  boxes.clear();
  EXPECT_TRUE(GetParam().zapisz());
  EXPECT_GT(readFile(GetParam().plik).size(), dopuszczalny);
}

INSTANTIATE_TEST_SUITE_P(EveryWriter, PelnyDyskTabela, ::testing::ValuesIn(kPisarze), NazwaPisarza);

// The window's save-and-send on a disk that fills: no file is cut and nothing is sent.
TEST_F(PelnyDyskUstawien, SaveAndSendSendsNothingAndCutsNoFile) {
  fUstawieniaKestrNowa->KlawZapisz->Click();
  ASSERT_EQ(boxTexts(), std::vector<std::string>{"Zapisano ustawienia  do pliku."});
  boxes.clear();
  const auto przed = pliki();
  zorpisim::ClearCallLog();
  {
    FileSizeLimit limit(64);
    fUstawieniaKestrNowa->bZapisDoKasy->Click();
  }
  EXPECT_EQ(pliki(), przed);
  EXPECT_FALSE(boxes.empty());
  for (const std::string& t : boxTexts()) EXPECT_EQ(t.find("Zapisano"), std::string::npos) << t;
  for (const auto& c : zorpisim::LoggedCalls())
    EXPECT_NE(c.function.rfind("__Z", 0), 0u) << c.function;
}

}  // namespace
