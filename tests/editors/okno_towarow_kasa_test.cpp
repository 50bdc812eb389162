// The goods window's writes and deletes in the register.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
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

// The write's report and its list of unlinked goods are the program's own files: links planted
// at their names are replaced, and the files they point to keep their bytes and permissions.
TEST_F(GoodsTransferTest, AWriteNeverWritesThroughLinksAtItsOwnFiles) {
  for (const char* plik : {"wynik.txt", "kwiaz.txt"}) {
    const std::string obcy = startDir() + "/" + plik;
    ASSERT_TRUE(ReplaceFileBytes(obcy, "obcy plik\r\n"));
    ASSERT_EQ(::chmod(obcy.c_str(), 0444), 0);
    ASSERT_EQ(::symlink(obcy.c_str(), plik), 0);
  }
  const auto poza = FilesUnder(startDir());
  oznaczone({{1, "MLEKO"}, {2, "CHLEB"}});
  okno->bModDoKasyClick(nullptr);
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back().text,
            "Wysłano do kasy    : 2 towarów\nZapisano           : 2 towarów\n"
            "Błędów             : 0 towarów\n");
  EXPECT_EQ(FilesUnder(startDir()), poza);
  for (const char* plik : {"wynik.txt", "kwiaz.txt"}) {
    SCOPED_TRACE(plik);
    EXPECT_FALSE(std::filesystem::is_symlink(plik));
    EXPECT_EQ(std::filesystem::status(startDir() + "/" + plik).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                  std::filesystem::perms::others_read);
  }
  EXPECT_EQ(readFile("wynik.txt"), "ZAPIS BAZY TOWAROWEJ DO KASY\r\n");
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
// and their scale numbers as they were, also when the user keeps them elsewhere behind links;
// the goods go into the one file the window backs up and reloads, whatever file the data page
// names.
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
  for (bool linki : {false, true}) {
    if (linki)
      for (const auto& [plik, bajty] : przed) {
        ASSERT_TRUE(DeleteFile(plik));
        ASSERT_EQ(::symlink((startDir() + "/" + plik).c_str(), plik.c_str()), 0);
      }
    // The device-type query comes after the goods are in: its failure too is a failed read.
    for (const char* funkcja : {"__OWiaz", "__TowarMax", "__OTypUrz", "__OTWaga"}) {
      SCOPED_TRACE(std::string(funkcja) + (linki ? " links" : ""));
      for (const auto& [plik, bajty] : przed) writeFile(plik, bajty);
      boxes.clear();
      answers = {IDOK, IDNO};  // the error, then: do not edit what a failed goods read brought
      ASSERT_TRUE(zorpisim::FailNextCall(11, funkcja));
      okno->bOdczytajZKasyClick(nullptr);
      answers.clear();
      for (const auto& [plik, bajty] : przed) {
        EXPECT_EQ(readFile(plik), bajty) << plik;
        EXPECT_EQ(std::filesystem::is_symlink(plik), linki) << plik;
        if (linki) {
          EXPECT_EQ(readFile(startDir() + "/" + plik), bajty) << plik;
        }
      }
      EXPECT_FALSE(FileExists("INNE.TXT"));
      EXPECT_TRUE(okno->bOdczytajZKasy->isEnabled());
    }
  }
  boxes.clear();
  okno->bOdczytajZKasyClick(nullptr);
  EXPECT_EQ(boxes.back().text, "1 towar(ów) odczytano z pliku TOWARY.TXT.");
  EXPECT_FALSE(FileExists("INNE.TXT"));
  EXPECT_EQ(readFile("wiaz.txt").substr(10), "$5\t7\r\n");
}

}  // namespace
// The read replaces what memory holds and the file it reads into: the question says so, and No
// keeps the typed goods in the window without touching a file.
TEST_F(GoodsTransferTest, TheRegisterReadAsksBeforeItReplacesUnsavedChanges) {
  const std::string pytanie =
      "Baza towarowa zawiera niezapisane zmiany.\rOdczyt z kasy zastąpi je bazą odczytaną z "
      "kasy.\rCzy odczytać bazę z kasy?";
  std::string line;
  DopiszLinieTowaru(line, towar(5, "KEFIR"), false);
  ASSERT_TRUE(zorpisim::StoreLines("towary", {line.substr(0, line.size() - 2)}));
  const std::string plik = "#1\r\n#\r\n#\r\n";
  writeFile("TOWARY.TXT", plik);
  slot(3) = towar(3, "SER");
  okno->WypelnijStringGridTowarami(1, 26);
  DaneWOkienkuBylyModyfikowane = true;
  zorpisim::ClearCallLog();
  answers = {IDNO};
  okno->bOdczytajZKasyClick(nullptr);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, pytanie);
  EXPECT_EQ(boxes[0].flags & 0x0F, MB_YESNO);
  EXPECT_TRUE(zorpisim::LoggedCalls().empty());
  EXPECT_EQ(slot(3).PLU, 3);
  EXPECT_EQ(cell(K::kNazwa, 3).substr(0, 3), "SER");
  EXPECT_EQ(readFile("TOWARY.TXT"), plik);
  EXPECT_FALSE(FileExists("TOWARY.TX_"));
  EXPECT_TRUE(DaneWOkienkuBylyModyfikowane);
  EXPECT_TRUE(okno->bOdczytajZKasy->isEnabled());

  boxes.clear();
  answers = {IDYES};
  okno->bOdczytajZKasyClick(nullptr);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, pytanie);
  EXPECT_EQ(boxes[1].text, "1 towar(ów) odczytano z pliku TOWARY.TXT.");
  EXPECT_EQ(slot(3).PLU, 0);
  EXPECT_EQ(slot(5).PLU, 5);
}

// Memory and TOWARY.TXT are equal after each of these, so nothing is left to ask about.
TEST_F(GoodsTransferTest, NoQuestionAboutUnsavedChangesOnceMemoryAndFileAreEqual) {
  struct Przypadek {
    const char* opis;
    std::function<void()> krok;
  };
  const Przypadek przypadki[] = {
      {"ZAPIS do pliku", [&] { okno->bZapiszBazeClick(nullptr); }},
      {"full write", [&] { okno->bModDoKasyClick(nullptr); }},
      {"partial write", [&] { okno->bModDoKasyCzesciowoClick(nullptr); }},
      {"ODCZYT z pliku", [&] { okno->bOdczytajBazeClick(nullptr); }},
      {"ODCZYT bazy z kasy", [&] { okno->bOdczytajZKasyClick(nullptr); }},
  };
  std::string line;
  DopiszLinieTowaru(line, towar(5, "KEFIR"), false);
  ASSERT_TRUE(zorpisim::StoreLines("towary", {line.substr(0, line.size() - 2)}));
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.opis);
    BazaTowarowaWPamieci1.fill(PojedynczyTowar{});
    oznaczone({{1, "MLEKO"}});
    DaneWOkienkuBylyModyfikowane = true;
    answers = {IDYES, IDOK, IDOK};  // overwrite or read, then the closing information
    p.krok();
    answers.clear();
    boxes.clear();
    okno->Show();
    okno->Close();
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxTexts());
    EXPECT_FALSE(okno->isVisible());
    EXPECT_FALSE(DaneWOkienkuBylyModyfikowane);
    EXPECT_FALSE(DaneTowarowBylyModyfikowane);
  }
}

// A whole-base write, full or partial, that the register stops with an error of its own (a PLU
// above its capacity of 511): the box says where it stopped and how many went in, the rows of the
// items it took are cleared, the one it stopped at says so and the rest stay marked; the user's
// files keep their bytes.
TEST_F(GoodsTransferTest, AWholeBaseWriteStoppedByTheRegisterSaysWhereAndHowMany) {
  for (auto Zapis : {&K::bZapisCalkowityClick, &K::bZapisCzesciowyClick}) {
    SCOPED_TRACE(Zapis == &K::bZapisCalkowityClick ? "full" : "partial");
    ASSERT_TRUE(zorpisim::SetRegister(107, 1));
    oznaczone({{1, "MLEKO"},
               {2, "CHLEB"},
               {600, "SER"},
               {601, "MAS\x9DO"}});  // MASŁO in 852, as the base holds names
    for (int plu : {1, 2, 600, 601}) slot(plu).Modyfikowany = false;
    std::map<std::string, std::string> pliki;
    for (const char* p : {"TOWARY.TXT", "wiaz.txt", "twaga.txt"}) {
      writeFile(p, "#1\r\n#\r\n#\r\n$00001\t00002\r\n");
      pliki[p] = readFile(p);
    }
    boxes.clear();
    (okno.get()->*Zapis)(nullptr);

    ASSERT_EQ(boxTexts(), std::vector<std::string>{"Błędny numer towaru.\r\rZapis zatrzymano na "
                                                   "towarze PLU 600.\rZapisano do kasy 2 z 4 "
                                                   "towarów."});
    EXPECT_EQ(boxes[0].title, "Błąd");
    EXPECT_EQ(cell(K::kStatus, 1), std::string(21, ' '));
    EXPECT_EQ(cell(K::kStatus, 2), std::string(21, ' '));
    EXPECT_EQ(cell(K::kStatus, 600), "ZATRZYMANO: BŁĄD 105");
    EXPECT_EQ(cell(K::kStatus, 601), "DO ZAPISU");
    EXPECT_FALSE(slot(1).Modyfikowany);
    EXPECT_TRUE(slot(600).Modyfikowany);
    EXPECT_TRUE(slot(601).Modyfikowany);
    EXPECT_EQ(zorpisim::StoredLines("towary").size(), 2u);
    for (const auto& [p, bajty] : pliki) EXPECT_EQ(readFile(p), bajty) << p;
    EXPECT_TRUE(okno->bZapisCalkowity->isEnabled());
  }
}
