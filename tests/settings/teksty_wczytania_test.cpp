// What the settings loads say of a file, and the sends that follow them: a box names the file and
// says "Zatrzymano" only where the load stopped, a trailing blank line stops no send, and a card
// settings file without its header leaves the shop's card read and sent as it is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devicelink/s_e_argu.h"
#include "editors/edycjakartyrab.h"
#include "platform/fileutils.h"
#include "settings/ustawieniakestrnowa.h"
#include "settings/ustawieniakestrnowa_lan.h"
#include "tests/support/fixture.h"
#include "zorpi/simcontrol.h"

namespace {
class TekstyWczytania : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    startProgram();
    ASSERT_TRUE(UseSimRegister(126));
    writeFile("KONFIG.TXT", "$1\tCOM1:9600:MUX0:1\t5\tNelbo\r\n");
    std::vector<std::string> Bity;
    for (int i = 1; i <= 192; ++i) Bity.push_back("$" + std::to_string(i) + "\t0");
    ASSERT_TRUE(zorpisim::StoreLines("bajty", Bity));
    PrzygotujOknoUstawienKestrNowa();
    o = fUstawieniaKestrNowa;
    boxes.clear();
  }
  bool mowi(const std::string& Tekst) const {
    for (const std::string& t : boxTexts())
      if (t.find(Tekst) != std::string::npos) return true;
    return false;
  }
  TfUstawieniaKestrNowa* o = nullptr;
};

// The load goes on past a gateway it cannot show: the box says what it shows instead, not that
// the load stopped, and the save asks before it writes that in the file's place.
TEST_F(TekstyWczytania, ABadAddressIsShownAsNoneAndAskedOfNotSaidToStopTheLoad) {
  const std::string Plik =
      "#1\r\n#\r\n#\r\n$10.0.0.5\t255.255.255.0\t6001\t10.0.0.999\t10.0.0.9\r\n";
  writeFile("ustlan.txt", Plik);
  OdczytajUstawieniaLAN("ustlan.txt");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("niepoprawny format pliku wejściowego\r\rNiepoprawny adres IP "
                               "\"10.0.0.999\" w wierszu 4 pliku ustlan.txt; w oknie pokazano go "
                               "jako 0.0.0.0."),
            std::string::npos)
      << boxes[0].text;
  EXPECT_EQ(boxes[0].text.find("Zatrzymano"), std::string::npos) << boxes[0].text;
  EXPECT_EQ(OdczytajIP(o->IPKasy), "10.0.0.5");
  EXPECT_EQ(OdczytajIP(o->Brama), "0.0.0.0");
  EXPECT_EQ(OdczytajIP(o->IPDocelowe), "10.0.0.9");
  EXPECT_EQ(o->sePort->Value(), 6001);
  boxes.clear();
  answers = {IDNO};
  EXPECT_FALSE(ZapiszUstawieniaLAN("ustlan.txt", "1"));
  EXPECT_EQ(boxTexts(), std::vector<std::string>{
                            "Z pliku USTLAN.TXT nie odczytano 1 wiersz(y) (błędny format pliku: "
                            "wiersz 4).\rZapis wpisze w miejsce wiersza 4 pliku USTLAN.TXT "
                            "wartości pokazane w oknie.\rCzy nadpisać plik USTLAN.TXT?"});
  EXPECT_EQ(readFile("ustlan.txt"), Plik);
}

TEST_F(TekstyWczytania, AHeaderOnlyLanFileIsNamed) {
  writeFile("ustlan.txt", "#1\r\n#\r\n#\r\n");
  OdczytajUstawieniaLAN("ustlan.txt");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("Plik ustlan.txt kończy się przed wierszem danych 4."),
            std::string::npos)
      << boxes[0].text;
  EXPECT_EQ(boxes[0].text.find("Zatrzymano"), std::string::npos) << boxes[0].text;
}

// The register's bits with a blank line after them: the send goes on to its end.
TEST_F(TekstyWczytania, ATrailingBlankLineOfTheBitsStopsNoSend) {
  std::vector<std::string> Bity;
  for (int i = 1; i <= 192; ++i) Bity.push_back("$" + std::to_string(i) + "\t0");
  Bity.push_back("");
  ASSERT_TRUE(zorpisim::StoreLines("bajty", Bity));
  std::string Plik = "#1\r\n#\r\n#\r\n";
  for (int i = 1; i <= 192; ++i) Plik += "$" + std::to_string(i) + "\t0\r\n";
  writeFile("bajty.txt", Plik + "\r\n");
  o->bOdczytajZPliku->Click();
  boxes.clear();
  o->bZapisDoKasy->Click();
  EXPECT_FALSE(mowi("Błędny format")) << testing::PrintToString(boxTexts());
  EXPECT_TRUE(mowi("Zapisano ustawienia do kasy i plików.")) << testing::PrintToString(boxTexts());
}

// kartust.txt as a spreadsheet leaves it, without its header: the shop's card is read, kept and
// sent, never the window's start-up card.
TEST_F(TekstyWczytania, ACardSettingsFileWithoutItsHeaderLeavesTheShopsCardRead) {
  const std::string Karta =
      "#1\r\n#\r\n#\r\n$2\t4\t9876\t6\t6\t17\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13\t14\t15"
      "\t16\r\n";
  writeFile("kartrab.txt", Karta);
  writeFile("kartust.txt", "$15\t1\r\n");
  o->bZapisDoKasy->Click();
  EXPECT_TRUE(mowi("Zapisano ustawienia do kasy i plików.")) << testing::PrintToString(boxTexts());
  EXPECT_NE(readFile("kartrab.txt").find("\t9876\t"), std::string::npos) << readFile("kartrab.txt");
  EXPECT_TRUE(OknoKartaRabatowa->cbEAN13->Checked());
  bool Wyslana = false;
  for (const auto& c : zorpisim::LoggedCalls()) Wyslana = Wyslana || c.function == "__ZKartRab";
  EXPECT_TRUE(Wyslana);
  const std::vector<std::string> Zapisana = zorpisim::StoredLines("kartrab");
  ASSERT_EQ(Zapisana.size(), 1u);
  EXPECT_NE(Zapisana[0].find("\t9876\t"), std::string::npos) << Zapisana[0];
}

}  // namespace
