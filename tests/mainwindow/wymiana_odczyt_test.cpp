// The read run against the simulated register: every row into its file with its backup, the
// goods count and range, the scale question, and what a failed read leaves behind.
#include "devicelink/D2BCKonw.h"
#include "devicelink/s_e_argu_pliki.h"
#include "devicelink/s_komunik.h"
#include "devicelink/s_nrblad.h"
#include "devicelink/watek_obslugi_komunikatow.h"
#include "tests/mainwindow/wymiana_support.h"
#include "tests/zorpi/zorpi_test_util.h"

namespace {

// One register set for a read: the row whose tick fetches it, the set's name in the simulator, the
// file it lands in, and the lines the file must hold after its header. Several sets share a row;
// row 7 fills seven files.
struct ZestawKasy {
  int wiersz;
  const char* zestaw;  // the register's data set
  const char* plik;    // the file the read writes
  std::vector<std::string> linie;
};

// What the register holds for each row of a read, and the file each lands in.
// The register holds its letters in the data files' code page (852): NABIAŁ, GOTÓWKA.
std::vector<ZestawKasy> ZestawyOdczytu() {
  // Rows 8 and 16 have no set here. Their files, nrkasy.txt and VAT.TXT, are checked by value in
  // the full read test, and kartust.txt, which row 13 fills from dkbajty, is checked there as
  // well.
  return {
      {1, "towary", "TOWARY.TXT", {GoodsLine(1, "SOL"), GoodsLine(2, "CUKIER")}},
      {2, "grupa", "GRUPA.TXT", {"$1\tNABIA\x9D"}},
      {3, "jednost", "JEDNOST.TXT", {"$1\tszt."}},
      {4, "plat", "PLAT.TXT", {"$1\tGOT\xE0WKA"}},
      // A register with key definitions names its keys file on the row when it connects.
      {5, "xeqklaw", "xeqklaw.txt", {"$1\t65", "$3\t66"}},
      {6, "wiaz", "WIAZ.TXT", {"$1\t2"}},
      {7, "bajty", "bajty.txt", {"$1\t0", "$6\t0"}},
      {7, "ustdod", "ustdod.txt", {"$1\t1"}},
      {7, "sygpar", "sygpar.txt", {"$1\t2"}},
      {7, "rngrupa", "rngrupa.txt", {"$1\t3"}},
      {7, "dodatki", "dodatki.txt", {"$1\t4"}},
      {7, "halo", "halo.txt", {"$1\t5"}},
      {7, "szufmax", "szufmax.txt", {"$1\t6"}},
      {9, "rabat", "rabat.txt", {"$1\t50"}},
      {10, "narzut", "narzut.txt", {"$1\t20"}},
      {11, "wiersz", "wiersz.txt", {"$1\t3"}},
      {12, "pbarkod", "pbarkod.txt", {"$1\t27"}},
      {13, "kartrab", "kartrab.txt", {"$0\t3\t209\t3\t4\t11\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10"}},
      {14, "barkod", "BARKOD.TXT", {"$1\t5900000000001"}},
      {15, "twaga", "TWAGA.TXT", {"$1\t2", "$2\t3"}},
      {17, "kasjer", "KASJER.TXT", {"$1\tJAN"}},
      {17, "uprkas", "uprkas.txt", {"$1\t1"}},
      {17, "rkasjer", "rkasjer.txt", {"$1\t7"}},
      {18, "rodzaje", "rodzaje.txt", {"$1\tKIEROWNIK"}},
      {19, "waluta", "WALUTA.TXT", {"$1\tEUR"}},
  };
}

// Every file holds this before a run. No register set uses record $9, so finding it afterwards
// proves a file or backup was not overwritten by the read.
const std::vector<std::string> Stare = {"$9\tSTARE"};

}  // namespace

using OdczytTest = WymianaTest;

TEST_F(OdczytTest, EveryRowIsReadIntoItsFileAfterItsBackup) {
  for (const auto& z : ZestawyOdczytu()) {
    ASSERT_TRUE(zorpisim::StoreLines(z.zestaw, z.linie));
    // Because each file holds Stare before the read, the backup the run makes must hold exactly
    // Stare afterwards.
    writeFile(z.plik, PlikDanych(Stare));
  }
  // The card-settings source; with $15 set to 1, kartust.txt is expected to end up holding
  // "$15\t1".
  ASSERT_TRUE(zorpisim::StoreLines("dkbajty", {"$14\t0", "$15\t1", "$16\t0"}));
  for (int i = 1; i <= TOknoGlowne::IloscWierszyDanych; ++i) W->Check(i)->setCheckedProp(true);
  zakres();          // the whole range of the two goods
  answers = {IDNO};  // do not skip the scale assignments
  uruchom(Odczyt);

  // Exactly two boxes: the scale question and the summary. An error box from any row would raise
  // the count.
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text,
            "Odczyt przypisań towarów do wag może być operacją długotrwałą.\r"
            "        Wykryto, że system wag Gorlo jest nieużywany.\r\r"
            "                    Czy pominąć ten odczyt?");
  EXPECT_EQ(boxes[1].text, "Zakończono odczyt danych (wszystkie wybrane dane zostały odczytane)");
  EXPECT_EQ(boxes.back().title, "Informacja");
  // The range window is the only modal because the register holds two goods; with one good no
  // window opens, as OneGoodInTheRegisterNeedsNoRangeWindow shows.
  EXPECT_EQ(modals, std::vector<std::string>{"OknoZakresTowarow"});
  for (const auto& z : ZestawyOdczytu()) {
    SCOPED_TRACE(z.plik);
    EXPECT_EQ(dane(z.plik), z.linie);
    // The first header line names the register the data came from, here "#1".
    EXPECT_EQ(linie(z.plik).at(0), "#1");
    EXPECT_EQ(dane(NazwaKopiiZapasowej(z.plik)), Stare);
  }
  EXPECT_EQ(dane("nrkasy.txt"), std::vector<std::string>{"$1"});
  EXPECT_EQ(dane("VAT.TXT").at(0), "$1\t23.00");
  EXPECT_EQ(linie("kartust.txt"), (std::vector<std::string>{"#1", "#", "#", "$15\t1"}));
  for (int i = 1; i <= TOknoGlowne::IloscWierszyDanych; ++i) {
    SCOPED_TRACE(W->Check(i)->Name());
    EXPECT_EQ(W->Pasek(i)->Progress(), W->Pasek(i)->MaxValue());
  }
  // Two goods stored, so the goods bar ends at 2, the highest PLU.
  EXPECT_EQ(W->PasekTowary->MaxValue(), 2);
  // The whole base in one worker call; the scale read takes the goods just read.
  EXPECT_TRUE(wywolano("__TowarMax"));
  EXPECT_FALSE(wywolano("__OTowar"));
  EXPECT_TRUE(wywolano("__OTWaga"));
  EXPECT_FALSE(wywolano("__OTWagMax"));
  kontrolkiOddane();
}

TEST_F(OdczytTest, ANarrowerGoodsRangeReadsThoseGoodsAndLeavesThePlainRequest) {
  ASSERT_TRUE(zorpisim::StoreLines(
      "towary", {GoodsLine(1, "A"), GoodsLine(2, "B"), GoodsLine(3, "C"), GoodsLine(5, "E")}));
  tylko({1});
  // Out of PLUs 1, 2, 3 and 5, the range 2 to 3 brings back only B and C. Since the range is not
  // the whole base, the ranged __OTowar call is made instead of __TowarMax.
  zakres(2, 3);
  uruchom(Odczyt);
  EXPECT_EQ(dane("TOWARY.TXT"), (std::vector<std::string>{GoodsLine(2, "B"), GoodsLine(3, "C")}));
  EXPECT_TRUE(wywolano("__OTowar"));
  EXPECT_FALSE(wywolano("__TowarMax"));
  // The device's count (its highest PLU) bounds the window.
  EXPECT_EQ(OknoZakresTowarow->seDo->MaxValue(), 61439);
  // The bar's maximum is 5, the highest PLU, not the count of four goods.
  EXPECT_EQ(W->PasekTowary->MaxValue(), 5);
  // After the ranged read the request file is left with only the bare header.
  EXPECT_EQ(linie("in"), (std::vector<std::string>{"#1", "#", "#"}));
  EXPECT_EQ(boxTexts().back(),
            "Zakończono odczyt danych (wszystkie wybrane dane zostały odczytane)");
}

TEST_F(OdczytTest, ClosingTheRangeWindowStopsTheRunBeforeAnythingIsRead) {
  ASSERT_TRUE(zorpisim::StoreLines("towary", {GoodsLine(1, "A"), GoodsLine(7, "G")}));
  writeFile("TOWARY.TXT", PlikDanych(Stare));
  // No modal answer is queued, so the range window ends cancelled. The run stops before the groups
  // row, and the old goods file stays.
  tylko({1, 2});
  uruchom(Odczyt);  // the window is cancelled
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Odczyt danych przerwany przez użytkownika"});
  EXPECT_EQ(dane("TOWARY.TXT"), Stare);
  EXPECT_FALSE(wywolano("__OGrupa"));
  kontrolkiOddane();
}

TEST_F(OdczytTest, OneGoodInTheRegisterNeedsNoRangeWindow) {
  ASSERT_TRUE(zorpisim::StoreLines("towary", {GoodsLine(1, "A")}));
  tylko({1});
  uruchom(Odczyt);
  EXPECT_TRUE(modals.empty());
  EXPECT_EQ(dane("TOWARY.TXT"), std::vector<std::string>{GoodsLine(1, "A")});
}

TEST_F(OdczytTest, OverwriteQuestionAndItsNo) {
  ASSERT_TRUE(zorpisim::StoreLines("grupa", {"$1\tNOWA"}));
  ASSERT_TRUE(zorpisim::StoreLines("jednost", {"$1\tkg"}));
  writeFile("GRUPA.TXT", PlikDanych(Stare));
  writeFile("JEDNOST.TXT", PlikDanych(Stare));
  W->cbOstrzegaj->setCheckedProp(true);
  tylko({2, 3, 4});
  // Yes answers the groups question, so that file is read and its bar fills. No answers the units
  // question and stops the whole run, so payments, ticked after units, are never read.
  answers = {IDYES, IDNO};
  uruchom(Odczyt);
  ASSERT_EQ(boxTexts(), (std::vector<std::string>{"Czy nadpisać plik GRUPA.TXT?",
                                                  "Czy nadpisać plik JEDNOST.TXT?",
                                                  "Odczyt danych przerwany przez użytkownika"}));
  EXPECT_EQ(boxes[0].flags, MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL);
  EXPECT_EQ(dane("GRUPA.TXT"), std::vector<std::string>{"$1\tNOWA"});
  EXPECT_EQ(dane("JEDNOST.TXT"), Stare);
  EXPECT_FALSE(wywolano("__OJednost"));
  EXPECT_FALSE(wywolano("__OPlat"));
  EXPECT_EQ(W->PasekGrupy->Progress(), 100);
  kontrolkiOddane();
}

TEST_F(OdczytTest, TheGoodsOverwriteQuestionDefaultsToNo) {
  ASSERT_TRUE(zorpisim::StoreLines("towary", {GoodsLine(1, "A")}));
  writeFile("TOWARY.TXT", PlikDanych(Stare));
  W->cbOstrzegaj->setCheckedProp(true);
  tylko({1});
  answers = {IDNO};
  uruchom(Odczyt);
  ASSERT_EQ(boxTexts(), (std::vector<std::string>{"Czy nadpisać plik z bazą towarową TOWARY.TXT?",
                                                  "Odczyt danych przerwany przez użytkownika"}));
  // MB_DEFBUTTON2 makes No the default for the goods question. Answering No must also leave no
  // worker running.
  EXPECT_EQ(boxes[0].flags, MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL | MB_DEFBUTTON2);
  EXPECT_EQ(dane("TOWARY.TXT"), Stare);
  EXPECT_FALSE(wywolano("__TowarMax"));
  EXPECT_FALSE(WatekWTrakcieObslugi);
}

// A failed read: only the backup this run made goes back; a file that was not there before
// does not stay half-written, and an older backup is never brought back.
TEST_F(OdczytTest, AFailedReadLeavesTheFileAsItWas) {
  struct Przypadek {
    int wiersz;
    const char* funkcja;
    const char* plik;
    bool byl;    // the file existed before the run
    bool kopia;  // an older backup existed
  } przypadki[] = {
      {3, "__OJednost", "JEDNOST.TXT", true, false},  {3, "__OJednost", "JEDNOST.TXT", false, true},
      {1, "__TowarMax", "TOWARY.TXT", true, true},    {5, "__ODefKlaw", "KLAWISZ.TXT", true, false},
      {14, "__ODBarkod", "BARKOD.TXT", false, false},
  };
  const std::vector<std::string> starsza = {"$8\tSTARSZA"};
  for (const auto& p : przypadki) {
    SCOPED_TRACE(std::string(p.funkcja) + (p.byl ? " byl" : "") + (p.kopia ? " kopia" : ""));
    // Each case starts without the file and without its backup, so an earlier case cannot leave
    // either behind.
    DeleteFile(p.plik);
    DeleteFile(NazwaKopiiZapasowej(p.plik));
    if (p.byl) writeFile(p.plik, PlikDanych(Stare));
    if (p.kopia) writeFile(NazwaKopiiZapasowej(p.plik), PlikDanych(starsza));
    // Goods are stored again each time so the goods case has data to read before its call fails.
    ASSERT_TRUE(zorpisim::StoreLines("towary", {GoodsLine(1, "A")}));
    boxes.clear();
    // Groups and currencies are ticked around the failing row to show that the failure stops only
    // that row: both bars still reach 100.
    tylko({2, p.wiersz, 19});
    ASSERT_TRUE(zorpisim::FailNextCall(12, p.funkcja));
    uruchom(Odczyt);

    // If no file existed before, the half-written one is removed rather than replaced by an older
    // backup.
    if (p.byl)
      EXPECT_EQ(dane(p.plik), Stare);
    else
      EXPECT_FALSE(FileExists(p.plik));
    EXPECT_EQ(W->Pasek(p.wiersz)->Progress(), 0);
    EXPECT_EQ(W->PasekGrupy->Progress(), 100);
    EXPECT_EQ(W->PasekWaluty->Progress(), 100);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "niepoprawne dane w pliku wejściowym");
    EXPECT_EQ(boxes[1].text,
              "Zakończono odczyt danych (nie wszystkie wybrane dane zostały odczytane)");
    EXPECT_EQ(boxes[1].title, "Uwaga");
    EXPECT_EQ(boxes[1].flags, MB_OK | MB_ICONERROR);
    kontrolkiOddane();
  }
}

TEST_F(OdczytTest, AFailedCardSettingsReadKeepsKartustAndTheRowAtZero) {
  ASSERT_TRUE(zorpisim::StoreLines("kartrab", {"$0\t3\t209"}));
  const std::string kartust = PlikDanych({"$15\t1"});
  writeFile("kartust.txt", kartust);
  tylko({13});
  // The card-settings call fails while the cards could still be read. kartrab.txt must not appear
  // on its own, and kartust.txt keeps its bytes.
  ASSERT_TRUE(zorpisim::FailNextCall(12, "__ODKBajty"));
  uruchom(Odczyt);
  EXPECT_EQ(readFile("kartust.txt"), kartust);
  // The cards are still asked for, but a row is kept whole or not at all.
  EXPECT_TRUE(wywolano("__OKartRab"));
  EXPECT_FALSE(FileExists("kartrab.txt"));
  EXPECT_EQ(W->PasekKartRab->Progress(), 0);
  EXPECT_EQ(boxTexts().back(),
            "Zakończono odczyt danych (nie wszystkie wybrane dane zostały odczytane)");
}

TEST_F(OdczytTest, SkippingTheScaleReadUnticksItsRowAndGoesOn) {
  tylko({15, 16});
  answers = {IDYES};
  uruchom(Odczyt);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text,
            "Odczyt przypisań towarów do wag może być operacją długotrwałą.\r"
            "        Wykryto, że system wag Gorlo jest nieużywany.\r\r"
            "                    Czy pominąć ten odczyt?");
  // Answering Yes unticks the scale row and leaves its bar at 0, and the run goes on to the taxes
  // row.
  EXPECT_FALSE(W->CheckWaga->Checked());
  EXPECT_EQ(W->PasekWaga->Progress(), 0);
  EXPECT_FALSE(wywolano("__OTWagMax"));
  EXPECT_TRUE(wywolano("__OPodatek"));
  EXPECT_EQ(boxes[1].text, "Zakończono odczyt danych (wszystkie wybrane dane zostały odczytane)");
}

// The goods row is not ticked, so the scale read has no freshly read goods to go by and falls back
// to __OTWagMax. The bar then ends at the register capacity.
TEST_F(OdczytTest, WithoutTheGoodsTheScaleReadTakesTheWholeSet) {
  ASSERT_TRUE(zorpisim::StoreLines("twaga", {"$4\t2"}));
  tylko({15});
  answers = {IDNO};
  uruchom(Odczyt);
  EXPECT_TRUE(wywolano("__OTWagMax"));
  EXPECT_EQ(dane("TWAGA.TXT"), std::vector<std::string>{"$4\t2"});
  EXPECT_EQ(W->PasekWaga->Progress(), MaksymalnaIloscPLUWKasie);
}

// An answer that writes no "out" file ends the run at once. The currencies row is never read, the
// scale file keeps Stare, and the summary uses its own wording, different from the partial-read
// one.
TEST_F(OdczytTest, AnUnreadableScaleAnswerEndsTheRun) {
  writeFile("TWAGA.TXT", PlikDanych(Stare));
  DeleteFile("out");
  tylko({15, 19});
  ASSERT_TRUE(zorpisim::FailNextCall(0, "__ODNBajty"));  // answers without writing "out"
  uruchom(Odczyt);
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Nie wszystkie wybrane dane zostały odczytane - "
                                                 "zakończono odczyt danych"});
  EXPECT_EQ(dane("TWAGA.TXT"), Stare);
  EXPECT_FALSE(wywolano("__OTWagMax"));
  EXPECT_FALSE(wywolano("__OWaluta"));
  EXPECT_FALSE(WatekWTrakcieObslugi);
  kontrolkiOddane();
}

TEST_F(OdczytTest, ARegisterThatDoesNotTellItsCountOffersItsWholeCapacity) {
  ASSERT_TRUE(zorpisim::StoreLines("towary", {GoodsLine(1, "A"), GoodsLine(9, "I")}));
  tylko({1});
  // With the count call failing, the program has no goods count. The range window then offers the
  // whole capacity, and taking that offer reads the whole base through __TowarMax.
  ASSERT_TRUE(zorpisim::FailNextCall(24, "__ONrTowar"));
  int doPLU = 0;
  // Records the upper bound the window offers and confirms without changing anything.
  modalAnswers.push_back([&doPLU](TForm& f) {
    doPLU = dynamic_cast<TOknoZakresTowarow&>(f).seDo->Value();
    return mrOk;
  });
  uruchom(Odczyt);
  EXPECT_EQ(doPLU, MaksymalnaIloscPLUWKasie);
  EXPECT_TRUE(wywolano("__TowarMax"));  // the full range is the whole base
  EXPECT_EQ(dane("TOWARY.TXT"), (std::vector<std::string>{GoodsLine(1, "A"), GoodsLine(9, "I")}));
}
