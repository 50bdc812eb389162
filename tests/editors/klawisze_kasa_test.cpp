// The key definitions of the active family sent to the register and fetched from it.
#include <gtest/gtest.h>

#include "devicelink/s_komunik.h"
#include "devicelink/s_nrblad.h"
#include "editors/s_e_klaw_tablice_kasa.h"
#include "platform/fileutils.h"
#include "tests/support/fixture.h"
#include "zorpi/simcontrol.h"

namespace {
// TypINrKasy[2] and KONFIG.TXT name register type 1, while the simulator is set with
// SetRegister(140, 3); after a send TypINrKasy[2] is 3 and the file header reads #3.
class KlawiszeKasaTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    startProgram();
    TypINrKasy[2] = 1;
    writeFile("KONFIG.TXT", "$1\tCOM1:9600:MUX0:1\t5\tNelbo\r\n");
    ASSERT_TRUE(zorpisim::SetRegister(140, 3));
  }
};
}  // namespace

// Kestr key A is set to function 3 and sent; the register stores it as "$65 2 5", the translated
// number, and one information box with MB_OK reports the write to register and file.
TEST_F(KlawiszeKasaTest, TheActiveFamilyGoesToTheRegisterAndComesBack) {
  TablicaDefinicjiKestr[2][0][1].RodzajKlawisza = KL_FUNKCJA;
  TablicaDefinicjiKestr[2][0][1].Funkcja = 3;
  ASSERT_TRUE(ZapiszDefinicjeKlawiszyDoKasy(RodzinaKlawiatury::Kestr));
  EXPECT_EQ(boxTexts(),
            std::vector<std::string>{"Zapisano definicje klawiszy do kasy i do pliku."});
  EXPECT_EQ(boxes[0].title, "Informacja");
  EXPECT_EQ(boxes[0].flags & 0xFF, MB_OK);
  EXPECT_EQ(TypINrKasy[2], 3);
  EXPECT_EQ(readFile("xeqklaw.txt").substr(0, 4), "#3\r\n");
  const auto stored = zorpisim::StoredLines("xeqklaw");
  EXPECT_NE(std::find(stored.begin(), stored.end(), "$65\t2\t5"), stored.end());

  // Refilled tables and a deleted file mean the function read back can only come from the
  // register; a clean fetch shows no box.
  boxes.clear();
  WypelnijTabliceDefinicjiKlawiszy();
  DeleteFile("xeqklaw.txt");
  ASSERT_TRUE(OdczytajDefinicjeKlawiszyZKasy());
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(TablicaDefinicjiKestr[2][0][1].RodzajKlawisza, KL_FUNKCJA);
  EXPECT_EQ(TablicaDefinicjiKestr[2][0][1].Funkcja, 3);
}

// A NAK on the fetch leaves the earlier file byte for byte and the Xeq table as refilled, with one
// box and NumerBledu set to NAK's value.
TEST_F(KlawiszeKasaTest, AFailedFetchLeavesTheEarlierFileAndTheTable) {
  const std::string Stary = "#1\r\n#\r\n#\r\n$65\t1\t5\t0\t0\t0\r\n";
  writeFile("xeqklaw.txt", Stary);
  ASSERT_TRUE(zorpisim::FailNextCall(WartoscNumeruBledu(NAK), "__ODefKlaw"));
  EXPECT_FALSE(OdczytajDefinicjeKlawiszyZKasy());
  EXPECT_EQ(readFile("xeqklaw.txt"), Stary);
  EXPECT_EQ(TablicaDefinicjiXeq[2][0][1].RodzajKlawisza, KL_BRAK);
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_EQ(NumerBledu, WartoscNumeruBledu(NAK));

  // Without an earlier file nothing is left behind.
  DeleteFile("xeqklaw.txt");
  // The backup file is deleted too, so nothing can be brought back after the failed fetch.
  DeleteFile("xeqklaw.tx_");
  ASSERT_TRUE(zorpisim::FailNextCall(WartoscNumeruBledu(NAK), "__ODefKlaw"));
  EXPECT_FALSE(OdczytajDefinicjeKlawiszyZKasy());
  EXPECT_FALSE(FileExists("xeqklaw.txt"));
}

TEST_F(KlawiszeKasaTest, ARefusedWriteIsShownWithoutTheSuccessMessage) {
  // A NAK on the send gives one box, not the success text, and xeqklaw.txt still exists.
  ASSERT_TRUE(zorpisim::FailNextCall(WartoscNumeruBledu(NAK), "__ZDefKlaw"));
  EXPECT_FALSE(ZapiszDefinicjeKlawiszyDoKasy(RodzinaKlawiatury::Xeq));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text, "Zapisano definicje klawiszy do kasy i do pliku.");
  EXPECT_TRUE(FileExists("xeqklaw.txt"));
}
