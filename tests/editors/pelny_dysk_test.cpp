// Every editor's file save on a disk that fills part-way through the file, and a save killed at a
// random instant: the user's file is the old one or the new one, whole; a failure is shown and
// never said saved.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "devicelink/s_e_argu.h"
#include "devicelink/s_komunik.h"
#include "editors/Unit1aa.h"
#include "editors/edycjakartyrab.h"
#include "editors/edytory_pliki.h"
#include "editors/s_e_gru.h"
#include "editors/s_e_jedn.h"
#include "editors/s_e_klaw_tablice_plik.h"
#include "editors/s_e_nagl.h"
#include "editors/s_e_nrkasy.h"
#include "editors/s_e_plat.h"
#include "editors/s_e_przed.h"
#include "editors/s_e_rabat.h"
#include "editors/s_e_wyb_baza.h"
#include "editors/s_e_wyb_plik.h"
#include "editors/uTekstyReklamowe.h"
#include "platform/dialogs.h"
#include "platform/fileutils.h"
#include "platform/sysutils.h"
#include "tests/support/fixture.h"
#include "tests/support/pisarz.h"

namespace {

// Three header lines, 10 bytes. This is under kLimit (12), so a copy of this file fits while any
// longer new file is cut.
const std::string kNaglowek = "#1\r\n#\r\n#\r\n";

class PelnyDyskEdytorow : public ProgramTest {
 protected:
  void SetUp() override {
    // Every editor test runs with the program started and the same register number and
    // TypINrKasy[2].
    ProgramTest::SetUp();
    startProgram();
    NrKasy = "1";
    TypINrKasy[2] = 1;
  }
};

// A click whose failure shows a box: the boxes tell.
std::function<bool()> Klik(std::function<void()> otworz, std::function<TButton*()> przycisk) {
  // Always returns true. Success is judged by the test's boxes check, which any error box fails.
  return [otworz, przycisk] {
    otworz();
    przycisk()->Click();
    return true;
  };
}

// One writer per editor: a name, the file it saves, and the save itself. Rabat's opener does
// nothing; its window is clicked as it stands.
const Pisarz kEdytory[] = {
    {"Grupy", "grupa.txt",
     Klik([] { PokazOknoGrup("grupa.txt"); }, [] { return OknoEdGrup->KlawZapisz; })},
    {"Jednostki", "jednost.txt",
     Klik([] { PokazOknoJednostek("jednost.txt"); }, [] { return OknoEdJednost->KlawZapisz; })},
    {"Platnosci", "plat.txt",
     Klik([] { PokazOknoPlatnosci("plat.txt"); }, [] { return OknoEdPlat->KlawZapisz; })},
    {"Przedrostki", "pbarkod.txt",
     Klik([] { PokazOknoPrzedrostki("pbarkod.txt"); }, [] { return OknoEdPrzed->KlawZapisz; })},
    {"Rabat", "rabat.txt", Klik([] {}, [] { return OknoEdRabat->KlawZapisz; })},
    {"NrKasy", "nrkasy.txt",
     Klik([] { PokazOknoNrKasy("nrkasy.txt"); }, [] { return OknoEdNrKasy->KlawZapisz; })},
    {"Naglowek", "naglowek.txt",
     [] {
       // Answers the save dialog with naglowek.txt. The handler is cleared afterwards so no later
       // dialog gets this answer.
       SetFileDialogHandler([](FileDialogRequest& r) {
         r.fileName = "naglowek.txt";
         return true;
       });
       OknoNaglowek->RadioGroupOZ->setItemIndex(0);
       OknoNaglowek->KlawZapisz->Click();
       SetFileDialogHandler({});
       return true;
     }},
    {"Reklamy", "sreklam.txt", [] { return ZapiszReklamyDoPliku("sreklam.txt"); }},
    {"KartyRabatowe", "kartrab.txt", [] { return ZapiszKartyDoPliku(); }},
    {"Klawisze", "klawisz.txt", [] { return ZapiszDefinicjeKlawiszyDoPliku("klawisz.txt", 1); }},
    {"Rodzaje", "rodzaje.txt", [] { return fRodzaje->ZapiszRodzajeDoPlikow("rodzaje.txt"); }},
    {"Kasjerzy", "rkasjer.txt", [] { return fRodzaje->ZapiszKasjerowDoPliku("rkasjer.txt"); }},
    {"Towary", "TOWARY.TXT",
     [] {
       // A single item, PLU 1, goes into the memory base before the save.
       PojedynczyTowar t;
       t.PLU = 1;
       t.Nazwa = "CHLEB";
       t.Stawka = 1;
       t.Grupa = 1;
       t.JM = 1;
       t.BKOD = "0000000000000";
       t.cena = 150;
       BazaTowarowaWPamieci1[1] = t;
       uint16_t ile = 0;
       return ZapiszBazeTowarowaZPamieciDoPliku("TOWARY.TXT", ile);
     }},
};

class PelnyDyskTabela : public PelnyDyskEdytorow, public ::testing::WithParamInterface<Pisarz> {};

TEST_P(PelnyDyskTabela, TheFileStaysAsItWasAndTheFailureIsShown) {
  // A file of the header alone: its backup fits, the new file does not.
  writeFile(GetParam().plik, kNaglowek);
  // The bytes a failed save must leave in place.
  const std::string przed = readFile(GetParam().plik);
  constexpr unsigned long kLimit = 12;
  bool zapisano = true;
  {
    // The limit lives only inside these braces. The checks and the unlimited save below run
    // without it.
    FileSizeLimit limit(kLimit);
    try {
      // A save counts only if it returns true and shows no box. A thrown Exception is recorded as
      // a box, so the boxes check sees it as well.
      zapisano = GetParam().zapisz() && boxes.empty();
    } catch (const Exception& e) {
      zapisano = false;
      boxes.push_back({"", e.what(), 0});
    }
  }
  EXPECT_FALSE(zapisano);
  EXPECT_EQ(readFile(GetParam().plik), przed);
  EXPECT_FALSE(boxes.empty());
  // No box may claim the file was saved.
  for (const std::string& t : boxTexts()) EXPECT_EQ(t.find("Zapisano"), std::string::npos) << t;
  // Without the limit the file is longer than it: the limit stopped the write part-way.
  EXPECT_TRUE(GetParam().zapisz());
  EXPECT_GT(readFile(GetParam().plik).size(), kLimit);
}

INSTANTIATE_TEST_SUITE_P(EveryEditor, PelnyDyskTabela, ::testing::ValuesIn(kEdytory), NazwaPisarza);

// A second failed save does not put a cut file into the backup: there is none.
TEST_F(PelnyDyskEdytorow, ABackupIsTakenOnlyFromAWholeFile) {
  // The old file is the header plus one group, 23 bytes. The limit of 25 lets its backup be copied
  // whole but stops the longer new list.
  const std::string stary = kNaglowek + "$1\tPIECZYWO\r\n";
  writeFile("GRUPA.TXT", stary);
  const std::vector<std::string> nowe = {"#1", "#", "#", "$1\tPIECZYWO JASNE I CIEMNE"};
  // The second failed attempt would back up whatever the first left in GRUPA.TXT. Both the file
  // and GRUPA.TX_ must still equal the old bytes.
  for (int proba = 0; proba < 2; ++proba) {
    FileSizeLimit limit(stary.size() + 2);
    EXPECT_FALSE(ZapiszPlikDanychZKopia("grupa.txt", nowe));
  }
  EXPECT_EQ(readFile("GRUPA.TXT"), stary);
  EXPECT_EQ(readFile("GRUPA.TX_"), stary);
}

TEST_F(PelnyDyskEdytorow, AKilledGroupListSaveLeavesTheOldOrTheNewFileWhole) {
  std::vector<std::string> a = {"#1", "#", "#"}, b = a;
  // Every line of a differs from b, so a file cut anywhere matches neither list in full.
  for (int i = 1; i <= 5000; ++i) {
    a.push_back("$" + std::to_string(i) + "\tGRUPA PIERWSZA " + std::to_string(i));
    b.push_back("$" + std::to_string(i) + "\tGRUPA DRUGA " + std::to_string(i));
  }
  // Joins the lines with CRLF, the form the comparison expects the save to write.
  auto bajty = [](const std::vector<std::string>& l) {
    std::string out;
    for (const auto& x : l) out += x + "\r\n";
    return out;
  };
  // The file is made whole before any kill, so "old" is already a or b.
  ASSERT_TRUE(ZapiszPlikDanychZKopia("grupa.txt", a));
  // Odd rounds write a and even rounds write b, so each round changes the file.
  KillWhileSaving([&](int runda) { ZapiszPlikDanychZKopia("grupa.txt", runda % 2 ? a : b); }, 50,
                  [&](int zabicie) {
                    const std::string teraz = readFile("grupa.txt");
                    EXPECT_TRUE(teraz == bajty(a) || teraz == bajty(b))
                        << "kill " << zabicie << ": " << teraz.size();
                  });
}

TEST_F(PelnyDyskEdytorow, AKilledGoodsSaveLeavesTheOldOrTheNewFileWhole) {
  // Fills PLUs 1 to 2000 with the given price. The two prices make the two files differ.
  auto baza = [](int cena) {
    for (uint16_t plu = 1; plu <= 2000; ++plu) {
      PojedynczyTowar t;
      t.PLU = plu;
      t.Nazwa = "TOWAR " + std::to_string(plu);
      t.Stawka = 1;
      t.Grupa = 1;
      t.JM = 1;
      t.BKOD = "0000000000000";
      t.cena = cena;
      BazaTowarowaWPamieci1[plu] = t;
    }
  };
  uint16_t ile = 0;
  baza(100);
  ASSERT_TRUE(ZapiszBazeTowarowaZPamieciDoPliku("TOWARY.TXT", ile));
  // a and b are taken from real saves, so the check needs no knowledge of the goods file's format.
  const std::string a = readFile("TOWARY.TXT");
  baza(200);
  ASSERT_TRUE(ZapiszBazeTowarowaZPamieciDoPliku("TOWARY.TXT", ile));
  const std::string b = readFile("TOWARY.TXT");
  KillWhileSaving(
      [&](int runda) {
        baza(runda % 2 ? 200 : 100);
        uint16_t n = 0;
        ZapiszBazeTowarowaZPamieciDoPliku("TOWARY.TXT", n);
      },
      50,
      [&](int zabicie) {
        const std::string teraz = readFile("TOWARY.TXT");
        EXPECT_TRUE(teraz == a || teraz == b) << "kill " << zabicie << ": " << teraz.size();
      });
}

}  // namespace
