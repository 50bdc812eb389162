// The goods window's writes and deletes in the register.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "devicelink/s_komunik.h"
#include "editors/s_e_wyb.h"
#include "editors/s_e_wyb_okno.h"
#include "mainwindow/serwis_00.h"
#include "platform/fileutils.h"
#include "platform/shell.h"
#include "tests/editors/okno_towarow_kasa_support.h"
#include "tests/support/fixture.h"
#include "zorpi/simcontrol.h"

TEST_F(GoodsTransferTest, NothingMarkedIsSaid) {
  okno->bModDoKasyClick(nullptr);
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Nie zaznaczono żadnych towarów"});
  EXPECT_FALSE(FileExists("article.mod"));
  EXPECT_TRUE(okno->bModDoKasy->isEnabled());
}

TEST_F(GoodsTransferTest, AFullWriteReportsTheRefusedItem) {
  std::string line;
  DopiszLinieTowaru(line, towar(7, "CHLEB"), false);
  ASSERT_TRUE(zorpisim::StoreLines("towary", {line.substr(0, line.size() - 2)}));
  oznaczone({{1, "MLEKO"}, {2, "CHLEB"}, {3, "SER"}});
  okno->bModDoKasyClick(nullptr);

  ASSERT_EQ(boxes.size(), 1u) << (boxes.empty() ? "" : boxes[0].text);
  EXPECT_EQ(boxes[0].text,
            "Wysłano do kasy    : 3 towarów\nZapisano           : 2 towarów\n"
            "Błędów             : 1 towarów\n");
  ASSERT_EQ(opened.size(), 1u);
  const std::string raport = readFile("wynik.txt");
  EXPECT_EQ(raport.rfind("ZAPIS BAZY TOWAROWEJ DO KASY\r\nPLU\t2\t", 0), 0u) << raport;
  EXPECT_NE(raport.find("(PLU: 7)\r\n"), std::string::npos) << raport;
  EXPECT_FALSE(FileExists("TOWARY.TXT"));
  EXPECT_TRUE(slot(2).Modyfikowany);
  EXPECT_FALSE(slot(1).Modyfikowany);
  EXPECT_EQ(cell(K::kStatus, 1), std::string(21, ' '));
  EXPECT_FALSE(FileExists("article.mod"));
}

TEST_F(GoodsTransferTest, APartialWriteSavesTheFile) {
  oznaczone({{1, "MLEKO"}, {2, "CHLEB"}});
  slot(2).NowoZdefiniowanyTowar = true;
  okno->bModDoKasyCzesciowoClick(nullptr);
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back().text,
            "Wysłano do kasy    : 2 towarów\nZapisano           : 2 towarów\n"
            "Błędów             : 0 towarów\n");
  EXPECT_TRUE(opened.empty());
  EXPECT_NE(readFile("TOWARY.TXT").find("CHLEB"), std::string::npos);
  EXPECT_FALSE(FileExists("article.out"));
  EXPECT_FALSE(slot(2).NowoZdefiniowanyTowar);
  EXPECT_EQ(zorpisim::StoredLines("towary").size(), 2u);
}

TEST_F(GoodsTransferTest, ADeleteEmptiesTheMarkedSlotsAndSavesTheFile) {
  oznaczone({{1, "MLEKO"}, {2, "CHLEB"}, {3, "SER"}});
  for (int p : {1, 2, 3}) slot(p).Modyfikowany = false;
  slot(1).DoSkasowania = true;
  slot(2).DoSkasowania = true;
  okno->WypelnijStringGridTowarami(1, 26);
  okno->bKasujTowaryClick(nullptr);
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back().text, "Skasowano 2 towar(y)");
  EXPECT_EQ(slot(1).PLU, 0);
  EXPECT_EQ(slot(2).PLU, 0);
  EXPECT_FALSE(slot(2).DoSkasowania);
  EXPECT_EQ(slot(3).PLU, 3);
  EXPECT_EQ(cell(K::kNazwa, 1), "");
  EXPECT_EQ(okno->Caption(), "Baza z pliku TOWARY.TXT (1 towarów)");
  const std::string plik = readFile("TOWARY.TXT");
  EXPECT_NE(plik.find("SER"), std::string::npos);
  EXPECT_EQ(plik.find("CHLEB"), std::string::npos);
  EXPECT_FALSE(FileExists("article.clr"));
}

TEST_F(GoodsTransferTest, TheRegisterReadLoadsTheWindow) {
  std::string line;
  DopiszLinieTowaru(line, towar(5, "KEFIR"), false);
  ASSERT_TRUE(zorpisim::StoreLines("towary", {line.substr(0, line.size() - 2)}));
  okno->bOdczytajZKasyClick(nullptr);
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back().text, "1 towar(ów) odczytano z pliku TOWARY.TXT.");
  EXPECT_EQ(slot(5).PLU, 5);
  EXPECT_EQ(cell(K::kNazwa, 5).substr(0, 6), "KEFIR ");
  EXPECT_EQ(okno->Caption(), "Baza z pliku TOWARY.TXT (1 towarów)");
  EXPECT_TRUE(okno->bOdczytajZKasy->isEnabled());
  EXPECT_TRUE(okno->sgTowary->isEnabled());
}

namespace {

// A read from the register that fails at any of its library calls leaves the goods, their links
// and their scale numbers as they were; the goods go into the one file the window backs up and
// reloads, whatever file the data page names.
TEST_F(GoodsTransferTest, AFailedRegisterReadLeavesEveryFileItTouchesAsItWas) {
  ASSERT_TRUE(zorpisim::SetRegister(103, 1));
  std::string line;
  DopiszLinieTowaru(line, towar(5, "KEFIR"), false);
  ASSERT_TRUE(zorpisim::StoreLines("towary", {line.substr(0, line.size() - 2)}));
  ASSERT_TRUE(zorpisim::StoreLines("wiaz", {"$5\t7"}));
  ASSERT_TRUE(zorpisim::StoreLines("twaga", {"$5\t2"}));
  OknoGlowne->NazwaPlikuTowary->setTextProp("INNE.TXT");
  const std::map<std::string, std::string> przed = {
      {"TOWARY.TXT", "#1\r\n#\r\n#\r\n"},
      {"wiaz.txt", "#1\r\n#\r\n#\r\n$1\t2\r\n"},
      {"twaga.txt", "#1\r\n#\r\n#\r\n$1\t3\r\n"},
  };
  for (const char* funkcja : {"__OWiaz", "__TowarMax", "__OTWaga"}) {
    SCOPED_TRACE(funkcja);
    for (const auto& [plik, bajty] : przed) writeFile(plik, bajty);
    boxes.clear();
    answers = {IDOK, IDNO};  // the error, then: do not edit what a failed goods read brought
    ASSERT_TRUE(zorpisim::FailNextCall(11, funkcja));
    okno->bOdczytajZKasyClick(nullptr);
    answers.clear();
    for (const auto& [plik, bajty] : przed) EXPECT_EQ(readFile(plik), bajty) << plik;
    EXPECT_FALSE(FileExists("INNE.TXT"));
    EXPECT_TRUE(okno->bOdczytajZKasy->isEnabled());
  }
  boxes.clear();
  okno->bOdczytajZKasyClick(nullptr);
  EXPECT_EQ(boxes.back().text, "1 towar(ów) odczytano z pliku TOWARY.TXT.");
  EXPECT_FALSE(FileExists("INNE.TXT"));
  EXPECT_EQ(readFile("wiaz.txt").substr(10), "$5\t7\r\n");
}

}  // namespace
TEST_F(GoodsTransferTest, TheRegisterReadAsksFirstWhenThereAreUnsavedChanges) {
  const std::string pytanie =
      "Baza towarowa zawiera niezapisane zmiany.\rCzy zapisać ją do pliku przed odczytem z kasy?";
  slot(3) = towar(3, "SER");
  okno->WypelnijStringGridTowarami(1, 26);
  DaneWOkienkuBylyModyfikowane = true;
  zorpisim::ClearCallLog();
  answers = {IDCANCEL};
  okno->bOdczytajZKasyClick(nullptr);
  EXPECT_EQ(boxTexts(), std::vector<std::string>{pytanie});
  EXPECT_TRUE(zorpisim::LoggedCalls().empty());
  EXPECT_EQ(slot(3).PLU, 3);

  // Saved first, the typed goods are in the backup the read makes of the file.
  boxes.clear();
  answers = {IDYES};
  okno->bOdczytajZKasyClick(nullptr);
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes[0].text, pytanie);
  EXPECT_NE(readFile("TOWARY.TX_").find("SER"), std::string::npos);
}
