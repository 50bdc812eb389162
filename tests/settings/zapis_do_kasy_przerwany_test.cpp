// The newer settings window's send of many sets: a file the user does not let go stops the send
// before its first set, the register as before; a register that refuses a set after others went
// is told with the sets it took.
#include <string>
#include <vector>

#include "devicelink/s_nrblad.h"
#include "devicelink/s_ozk.h"
#include "settings/ustawieniakestrnowa.h"
#include "tests/settings/ustawienia_support.h"
#include "tests/support/fixture.h"
#include "zorpi/simcontrol.h"

namespace {
class ZapisDoKasyPrzerwany : public KasaBezBitow {
 protected:
  void SetUp() override {
    KasaBezBitow::SetUp();
    PrzygotujOknoUstawienKestrNowa();
    o = fUstawieniaKestrNowa;
  }
  // Every set the send writes, as the register holds it.
  static std::vector<std::vector<std::string>> kasa() {
    std::vector<std::vector<std::string>> k;
    for (const char* z : {"nrkasy", "kartrab", "bajty", "waluta", "rngrupa", "sygpar", "ustdod",
                          "rabat", "narzut", "pbarkod", "dodatki", "halo", "szufmax", "ustlan"})
      k.push_back(zorpisim::StoredLines(z));
    return k;
  }
  TfUstawieniaKestrNowa* o = nullptr;
};
}  // namespace

// dodatki.txt, which the send writes anew, holds lines after a Ctrl-Z: the question comes before
// anything goes, and a No leaves every set of the register as it was.
TEST_F(ZapisDoKasyPrzerwany, AFileTheUserKeepsBackStopsTheSendBeforeItsFirstSet) {
  writeFile(NazwyPlikow[9], "#1\r\n#\r\n#\r\n$1\r\n\x1A$2\r\n");
  o->seRabat->setValueProp(17);
  const auto przed = kasa();
  answers = {IDNO};
  o->bZapisDoKasy->Click();
  ASSERT_FALSE(boxes.empty());
  EXPECT_NE(boxes[0].text.find("Czy nadpisać plik DODATKI.TXT?"), std::string::npos)
      << boxes[0].text;
  EXPECT_EQ(kasa(), przed);
  EXPECT_EQ(boxes.size(), 1u) << boxTexts().back();
}

// The register refuses the eighth set (ustdod.txt): its error box names the seven sets it took.
TEST_F(ZapisDoKasyPrzerwany, ARefusalAfterSomeSetsNamesTheSetsTheRegisterTook) {
  ASSERT_TRUE(zorpisim::FailNextCall(WartoscNumeruBledu(NAK), "__X000026X"));
  o->bZapisDoKasy->Click();
  ASSERT_EQ(boxes.size(), 1u) << boxTexts()[1];
  const std::string wyslane =
      "\r\rZapis do kasy przerwano. Kasa przyjęła już ustawienia z plików: NRKASY.TXT, "
      "KARTRAB.TXT, KARTUST.TXT, BAJTY.TXT, WALUTA.TXT, RNGRUPA.TXT, SYGPAR.TXT.\r"
      "Pozostałych ustawień nie wysłano.";
  ASSERT_GT(boxes[0].text.size(), wyslane.size());
  EXPECT_EQ(boxes[0].text.substr(boxes[0].text.size() - wyslane.size()), wyslane) << boxes[0].text;
  EXPECT_EQ(boxes[0].title, "Błąd");
}
