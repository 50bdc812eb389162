// The worker thread: its operations, the starter protocol against the simulated register, and
// the progress-message hook that moves the gauges.
#include <gtest/gtest.h>

#include "devicelink/D2BCKonw.h"
#include "devicelink/s_nrblad.h"
#include "devicelink/s_ozk.h"
#include "devicelink/watek_obslugi_komunikatow.h"
#include "mainwindow/serwis_00.h"
#include "platform/messages.h"
#include "tests/support/fixture.h"
#include "zorpi/simcontrol.h"

namespace {

// Each operation code 1 to 16 names one library function. The padded file names come out trimmed.
// With the third argument false, everything goes into Arg1 joined by semicolons, ending in
// "serwer". With true, "serwer" is dropped and the parts are split into Arg1 and Arg2, except that
// code 13 keeps "in;serwer" as its only argument.
TEST(WorkerOperations, ArgumentsOfEveryOperation) {
  PlikiOperacji p{" TOWARY.TXT ", "KLAWISZ.TXT", "BARKOD.TXT", " TWAGA.TXT"};
  struct Case {
    uint16_t op;
    const char* funkcja;
    std::string a1, a2, bez1, bez2;
  } cases[] = {
      {1, "__TowarMax", "in;TOWARY.TXT;serwer", "", "in", "TOWARY.TXT"},
      {2, "__KTowMax", "in;serwer", "", "in", ""},
      {3, "__ZTowar", "TOWARY.TXT;serwer", "", "TOWARY.TXT", ""},
      {4, "__OKlawisz", "in;KLAWISZ.TXT;serwer", "", "in", "KLAWISZ.TXT"},
      {5, "__ZKlawisz", "KLAWISZ.TXT;serwer", "", "KLAWISZ.TXT", ""},
      {6, "__KKlawisz", "in;serwer", "", "in", ""},
      {7, "__ODefKlaw", "in;KLAWISZ.TXT;serwer", "", "in", "KLAWISZ.TXT"},
      {8, "__ZDefKlaw", "KLAWISZ.TXT;serwer", "", "KLAWISZ.TXT", ""},
      {9, "__KDefKMax", "in;serwer", "", "in", ""},
      {10, "__ODBarkod", "in;BARKOD.TXT;serwer", "", "in", "BARKOD.TXT"},
      {11, "__ZDBarkod", "BARKOD.TXT;serwer", "", "BARKOD.TXT", ""},
      {12, "__KDBarMax", "BARKOD.TXT;serwer", "", "BARKOD.TXT", ""},
      {13, "__ModStart", "in;serwer", "", "in;serwer", ""},
      {14, "__OTowar", "in;TOWARY.TXT;serwer", "", "in", "TOWARY.TXT"},
      {15, "__OTWagMax", "in;TWAGA.TXT;serwer", "", "in", "TWAGA.TXT"},
      {16, "__OTWaga", "TOWARY.TXT;TWAGA.TXT;serwer", "", "TOWARY.TXT", "TWAGA.TXT"},
  };
  for (const auto& c : cases) {
    const WywolanieOperacji z = ArgumentyOperacji(c.op, p, false);
    ASSERT_NE(z.Funkcja, nullptr) << c.op;
    EXPECT_STREQ(z.Funkcja, c.funkcja);
    EXPECT_EQ(z.Arg1, c.a1) << c.op;
    EXPECT_EQ(z.Arg2, c.a2) << c.op;
    const WywolanieOperacji b = ArgumentyOperacji(c.op, p, true);
    EXPECT_EQ(b.Arg1, c.bez1) << c.op;
    EXPECT_EQ(b.Arg2, c.bez2) << c.op;
    EXPECT_EQ(z.DwaArgumenty, b.DwaArgumenty);
  }
  // Codes outside 1 to 16, including 101 and 104, give no function.
  for (uint16_t op : {0, 17, 101, 104}) EXPECT_EQ(ArgumentyOperacji(op, p, false).Funkcja, nullptr);
}

class WorkerTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    startProgram();
    writeFile("KONFIG.TXT", "$1\tCOM1:9600:MUX0:1\t5\tNelbo\r\n");
    writeFile("in", "#1\r\n#\r\n#\r\n");
    // The hook tests send messages with this registered number. The cash-server file carries it
    // too.
    NumerKomunikatu[0] = RegisterWindowMessage("NELBOMESSAGE0");
  }
  // These globals are shared with the worker and the hook. They are reset so that the next test
  // starts with no operation running and messages off.
  void TearDown() override {
    WlaczKomunikaty = false;
    WatekWTrakcieObslugi = false;
    JakaFunkcjeObslugiwac = 0;
    NumerKomunikatu = {};
    ProgramTest::TearDown();
  }
  // The cash-server file asking for a message every `krok` items.
  void serwer(int krok) {
    std::string s;
    for (const std::string& l :
         {std::string("$0dh:0ah"), std::string("$KONFIG.TXT"), std::string("$RAPORT.TXT"),
          std::string("$KOMENT.TXT"), std::string("$MODKONF.TXT"), std::string("$ECRTBUF.TXT"),
          "$" + std::to_string(NumerKomunikatu[0]) + ":123456", std::string("$0"),
          std::string("$0"), std::string("$1"), "$" + std::to_string(krok), std::string("$0"),
          std::string("$0")})
      s += l + "\r\n";
    writeFile("serwer", s);
  }
  void towaryWKasie(int ile) {
    std::vector<std::string> linie;
    for (int plu = 1; plu <= ile; ++plu) {
      char b[16];
      // The PLU is zero-padded to five digits. For example, plu 7 gives "$00007", followed by the
      // name "TOWAR" padded with 29 spaces.
      std::snprintf(b, sizeof b, "$%05d", plu);
      linie.push_back(std::string(b) + "\tTOWAR" + std::string(29, ' ') +
                      "\t1\t1\t0\t1\t0\t1\t100\t0\t0\t0\t0\t1\t0");
    }
    ASSERT_TRUE(zorpisim::StoreLines("towary", linie));
  }
};

TEST_F(WorkerTest, AGoodsReadRunsInTheWorkerAndMovesTheGoodsGauge) {
  towaryWKasie(250);
  serwer(10);
  OknoGlowne->PasekTowary->setMaxValue(250);
  OknoGlowne->PasekTowary->setProgress(0);
  JakaFunkcjeObslugiwac = 1;
  // Set to 99 beforehand so that the 0 checked afterwards can only have been written by the run.
  NumerBledu = 99;
  StarterWatku s;
  ASSERT_TRUE(s.Utworz());
  EXPECT_TRUE(WatekWTrakcieObslugi);
  // Runs the thread and waits for it. Once it returns, the busy flag and the message switch are
  // both off.
  s.UruchomICzekaj();
  EXPECT_EQ(NumerBledu, 0);
  EXPECT_FALSE(WatekWTrakcieObslugi);
  EXPECT_FALSE(WlaczKomunikaty);
  // 250 goods with a message every 10 items bring the gauge to its maximum of 250.
  EXPECT_EQ(OknoGlowne->PasekTowary->Progress(), 250);
  EXPECT_EQ(readFile("TOWARY.TXT").substr(0, 12), "#1\r\n#\r\n#\r\n$0");
  const auto calls = zorpisim::LoggedCalls();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back().function, "__TowarMax");
  ASSERT_EQ(calls.back().args.size(), 2u);
  EXPECT_EQ(calls.back().args[0], "in;TOWARY.TXT;serwer");
}

TEST_F(WorkerTest, TheWorkerLeavesTheLibrarysErrorNumber) {
  serwer(1);
  // The simulated library fails the next __ZTowar with 21, and the worker leaves that number in
  // NumerBledu.
  ASSERT_TRUE(zorpisim::FailNextCall(21, "__ZTowar"));
  writeFile("TOWARY.TXT", "#1\r\n#\r\n#\r\n");
  JakaFunkcjeObslugiwac = 3;
  StarterWatku s;
  ASSERT_TRUE(s.Utworz());
  s.UruchomICzekaj();
  EXPECT_EQ(NumerBledu, 21);
  EXPECT_FALSE(WatekWTrakcieObslugi);
}

TEST_F(WorkerTest, ASecondStartIsRefusedWhileOneRuns) {
  StarterWatku pierwszy;
  ASSERT_TRUE(pierwszy.Utworz());
  {
    StarterWatku drugi;
    // While the first starter holds the busy flag, both a new starter and a second Utworz on the
    // first one are refused.
    EXPECT_FALSE(drugi.Utworz());
    EXPECT_FALSE(pierwszy.Utworz());
  }
  EXPECT_TRUE(WatekWTrakcieObslugi);  // the refused one took nothing from the first
}

TEST_F(WorkerTest, ARefusedStartChangesNothingAndSaysWhy) {
  writeFile("serwer", "$0\r\n");
  StarterWatku pierwszy;
  // Przygotuj(1) is accepted. The refused Przygotuj(3) must not overwrite the operation code, the
  // serwer file or the busy flag, and it shows exactly one error box.
  ASSERT_TRUE(pierwszy.Przygotuj(1));
  const std::string serwer = readFile("serwer");
  {
    StarterWatku drugi;
    EXPECT_FALSE(drugi.Przygotuj(3));
  }
  EXPECT_EQ(JakaFunkcjeObslugiwac, 1);
  EXPECT_EQ(readFile("serwer"), serwer);
  EXPECT_TRUE(WatekWTrakcieObslugi);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Błąd");
  EXPECT_EQ(boxes[0].text, "Nie można rozpocząć transmisji - trwa inna operacja z kasą.");
}

// Of the operations that name the barcodes file, the write hands its lines to the register and
// asks about a Ctrl-Z's unread lines; the erase sends none and asks nothing.
TEST_F(WorkerTest, OnlyASendAsksAboutAFileCutByACtrlZ) {
  // The 0x1A byte cuts the file before its second barcode line.
  writeFile("BARKOD.TXT", "#1\r\n#\r\n#\r\n$1\t5900000000001\r\n\x1A$2\t5900000000002\r\n");
  PlikiOperacji pliki;
  {
    StarterWatku kasowanie;
    EXPECT_TRUE(kasowanie.Przygotuj(12, pliki));
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxTexts());
  }
  // The queued IDNO answers the question with No, so the write is refused.
  answers = {IDNO};
  StarterWatku zapis;
  EXPECT_FALSE(zapis.Przygotuj(11, pliki));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Pytanie");
}

TEST_F(WorkerTest, AWorkerNeverStartedFreesTheBusyFlagWithoutACall) {
  zorpisim::ClearCallLog();
  {
    StarterWatku s;
    // A starter destroyed without running its thread clears the busy flag. It makes no library
    // call, and a new Utworz succeeds.
    ASSERT_TRUE(s.Utworz());
  }
  EXPECT_FALSE(WatekWTrakcieObslugi);
  StarterWatku s;
  EXPECT_TRUE(s.Utworz());
  EXPECT_TRUE(zorpisim::LoggedCalls().empty());
}

TEST_F(WorkerTest, AThreadAskedToTerminateBeforeItRanCallsNothing) {
  zorpisim::ClearCallLog();
  JakaFunkcjeObslugiwac = 2;
  NumerBledu = 77;
  WatekWTrakcieObslugi = true;
  {
    WatekObslugiKomunikatow w;
    // Terminate before Resume makes the thread return without any call. It still clears the busy
    // flag and leaves NumerBledu at 77.
    w.Terminate();
    w.Resume();
    w.WaitFor();
  }
  EXPECT_FALSE(WatekWTrakcieObslugi);
  EXPECT_EQ(NumerBledu, 77);
  EXPECT_TRUE(zorpisim::LoggedCalls().empty());
}

TEST_F(WorkerTest, WithoutTheCashServerFileNoArgumentNamesIt) {
  // With this flag on, the goods read gets two plain arguments and no "serwer" part.
  KomunikacjaPrzezPortWirtualnyLANWWindows98 = true;
  towaryWKasie(3);
  JakaFunkcjeObslugiwac = 1;
  StarterWatku s;
  ASSERT_TRUE(s.Utworz());
  s.UruchomICzekaj();
  KomunikacjaPrzezPortWirtualnyLANWWindows98 = false;
  EXPECT_EQ(NumerBledu, 0);
  const auto calls = zorpisim::LoggedCalls();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back().args, (std::vector<std::string>{"in", "TOWARY.TXT"}));
}

// ----- the message hook -----

class HookTest : public WorkerTest {
 protected:
  // Builds a message with the given number and second parameter, and reports whether the main
  // window's hook marked it handled.
  bool wyslij(UINT id, LPARAM drugi) {
    TMsg m{0, id, 0, drugi};
    bool obsluzony = false;
    OknoGlowne->ObslugaKomunikatowZFunkcji(m, obsluzony);
    return obsluzony;
  }
  // Packs a count above the low 8 bits with 'C' (67) in the low byte. For example, postep(5) is
  // 5·256+67 = 1347.
  static LPARAM postep(long ile) { return static_cast<LPARAM>((ile << 8) | 'C'); }
};

TEST_F(HookTest, OnlyHandledMessagesOfTheRunAreMarked) {
  JakaFunkcjeObslugiwac = 1;
  WlaczKomunikaty = false;
  EXPECT_FALSE(wyslij(NumerKomunikatu[0], postep(5)));
  WlaczKomunikaty = true;
  // A low byte of 'D' instead of 'C' is not handled. Neither is an unregistered message number,
  // nor any message while WlaczKomunikaty is off.
  EXPECT_FALSE(wyslij(NumerKomunikatu[0], (5 << 8) | 'D'));
  EXPECT_FALSE(wyslij(RegisterWindowMessage("INNY"), postep(5)));
  EXPECT_TRUE(wyslij(NumerKomunikatu[0], postep(5)));
}

TEST_F(HookTest, EachOperationMovesItsOwnGauge) {
  WlaczKomunikaty = true;
  struct Case {
    uint16_t op;
    uint32_t ostatnie;
    TGauge* pasek;
    int maks, oczekiwany;
  } cases[] = {
      {1, 0, OknoGlowne->PasekTowary, 65535, 12345},
      {2, 0, OknoGlowne->PasekTowary, 65535, 12345},
      {3, 0, OknoGlowne->PasekTowary, 100, 100},  // never beyond the upper bound
      {4, 255, OknoGlowne->PasekKlawisz, 255, 2},
      {9, 255, OknoGlowne->PasekKlawisz, 255, 2},
      {10, 412, OknoGlowne->PasekBarkody, 412, 4},
      {12, 412, OknoGlowne->PasekBarkody, 412, 4},
      {15, 3000, OknoGlowne->PasekWaga, 3000, 30},
      {14, 3000, nullptr, 0, 0},
      {16, 3000, nullptr, 0, 0},
      {13, 3000, nullptr, 0, 0},
      {0, 3000, nullptr, 0, 0},
  };
  for (const auto& c : cases) {
    // All 19 gauges start at 0 with a wide maximum, so any gauge the hook moves shows up in the
    // check.
    for (int w = 1; w <= 19; ++w) {
      OknoGlowne->Pasek(w)->setMaxValue(65535);
      OknoGlowne->Pasek(w)->setProgress(0);
    }
    // Sets only the gauge of the current operation to its case maximum, which for the goods ops
    // stays 65535. OstatniePLUWKasie feeds the scaling for the key, barcode and scale gauges. For
    // example, under code 4 a count of 12345 shows as 2 on the 255 gauge, and code 3 is held at
    // its maximum of 100.
    if (c.pasek) c.pasek->setMaxValue(c.maks);
    JakaFunkcjeObslugiwac = c.op;
    OstatniePLUWKasie = c.ostatnie;
    // 12345·256+67 is postep(12345). Operations with no gauge still mark the message handled, but
    // move nothing.
    EXPECT_TRUE(wyslij(NumerKomunikatu[0], static_cast<LPARAM>(12345 * 256 + 67))) << c.op;
    for (int w = 1; w <= 19; ++w) {
      TGauge* g = OknoGlowne->Pasek(w);
      EXPECT_EQ(g->Progress(), g == c.pasek ? c.oczekiwany : 0) << "op " << c.op << " row " << w;
    }
  }
}

TEST_F(HookTest, ParallelWriteMessagesCountTheirRowsPieFrom0To100) {
  WlaczKomunikaty = true;
  JakaFunkcjeObslugiwac = 102;
  for (int k = 1; k <= 4; ++k)
    NumerKomunikatu[k] = RegisterWindowMessage("NELBOMESSAGE" + std::to_string(k));
  std::vector<std::pair<int, int>> kolka;
  // Records each (message index, value) pair instead of drawing the parallel-write pie.
  UstawKolkoZapisuRownoleglego = [&](int w, int v) { kolka.emplace_back(w, v); };
  Licznik2 = 99;
  // Licznik2 starts at 99. The three messages report 99, 100 and 0, and leave it at 1: each
  // message reports the counter and then advances it, wrapping after 100.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(wyslij(NumerKomunikatu[2], postep(i)));
  EXPECT_TRUE(wyslij(NumerKomunikatu[4], postep(1)));
  // Cleared so that no later message calls this lambda, which refers to the local vector.
  UstawKolkoZapisuRownoleglego = nullptr;
  EXPECT_EQ(kolka, (std::vector<std::pair<int, int>>{{2, 99}, {2, 100}, {2, 0}, {4, 0}}));
  EXPECT_EQ(Licznik2, 1);
  EXPECT_EQ(Licznik4, 1);
  // Parallel-write messages move no gauge.
  for (int w = 1; w <= 19; ++w) EXPECT_EQ(OknoGlowne->Pasek(w)->Progress(), 0);
}

}  // namespace
