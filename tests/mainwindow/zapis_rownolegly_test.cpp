// The parallel goods write of the main window's hidden page: several simulated registers written
// at once, each row's text and log lines, and nothing left behind.
#include <link.h>

#include <QtTest/QtTest>
#include <algorithm>

#include "platform/application.h"
#include "tests/mainwindow/zapis_rownolegly_support.h"

namespace {

bool ZaczynaSie(const std::string& s, const std::string& p) {
  return s.rfind(p, 0) == 0;
}

// Start, result, stop and duration lines of one thread; the result line is left out when empty.
void SprawdzLogWatku(const std::vector<std::string>& l, int n, const std::string& wynik) {
  const std::string w = "Wątek " + std::to_string(n);
  // Three lines for a row that ran without a result line, four when the result sits between start
  // and stop; with wynik "OK" the lines are start, "Wątek n ZAPIS TOWARÓW: OK", stop and duration.
  const size_t ile = wynik.empty() ? 3 : 4;
  ASSERT_EQ(ile, l.size()) << ::testing::PrintToString(l);
  EXPECT_TRUE(ZaczynaSie(l[0], w + "start       : ")) << l[0];
  size_t i = 1;
  if (!wynik.empty()) {
    EXPECT_EQ(w + " ZAPIS TOWARÓW: " + wynik, l[i++]);
  }
  EXPECT_TRUE(ZaczynaSie(l[i++], w + "stop        : ")) << l[i - 1];
  // The duration must start with 00:00:, so each thread finished in under a minute.
  EXPECT_TRUE(ZaczynaSie(l[i], w + "czas trwania: 00:00:")) << l[i];
}

// File names of the library copies loaded in this process, in order.
std::vector<std::string> ZaladowaneKopie() {
  std::vector<std::string> kopie;
  // dl_iterate_phdr visits each loaded object; the callback returns 0 so the walk goes on, and the
  // vector reaches it through the void pointer.
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* dane) {
        const std::string nazwa = std::filesystem::path(info->dlpi_name).filename().string();
        if (ZaczynaSie(nazwa, "ZORPI.DL"))
          static_cast<std::vector<std::string>*>(dane)->push_back(nazwa);
        return 0;
      },
      &kopie);
  // Sorted so the result can be compared with a sorted list whatever the load order.
  std::sort(kopie.begin(), kopie.end());
  return kopie;
}

// Every row's copy is loaded before any thread starts and stays until the last thread has ended:
// loaded and closed by the threads, one copy could be mapped where another thread's copy had just
// been closed, two threads writing the same global as the thread sanitizer saw it.
TEST_F(ZapisRownoleglyTest, TheCopiesAreLoadedBeforeTheThreadsStartAndClosedAfterTheLastEnds) {
  std::array<TWierszZapisu, IloscWierszyZapisu> wiersze{};
  wiersze[0] = {1, "1", "9600", false};
  wiersze[1] = {2, "2", "9600", true};
  // Both rows' copies are expected, though the first row's last field is false.
  const std::vector<std::string> obie = {"ZORPI.DL1", "ZORPI.DL2"};
  std::vector<std::string> bezKopii;
  TWidokZapisu widok;
  // Each log line written during the write is a moment a thread may be running; a line seen while
  // the loaded set is not both copies is kept for the report.
  widok.Dopisz = [&](const std::string& Linia) {
    if (ZaladowaneKopie() != obie) bezKopii.push_back(Linia);
  };
  widok.UstawStan = [](int, const std::string&) {};
  ASSERT_TRUE(WykonajZapisRownolegly(wiersze, widok));
  EXPECT_TRUE(bezKopii.empty()) << ::testing::PrintToString(bezKopii);
  // Once the call returns no copy may remain loaded.
  EXPECT_TRUE(ZaladowaneKopie().empty());
  EXPECT_EQ(Towary(), zorpisim::StoredLines("towary", "COM2"));
}

TEST_F(ZapisRownoleglyTest, TheGoodsGoToEveryRegisterAtOnceAndAnInjectedErrorStopsOnlyItsRow) {
  wiersz(1, "1", "COM1", " 9600");
  wiersz(2, "2", "COM2", "19200");
  wiersz(3, "3", "COM3", "28800");
  const auto przed = pliki();
  // The next __ZBPTowar call fails with 24; which row makes that call depends on thread order, so
  // the rows below are split by their state rather than by number.
  ASSERT_TRUE(zorpisim::FailNextCall(24, "__ZBPTowar"));

  W->bZapisz->click();

  // A failed row raises no message box; the error shows only in its state and its log.
  EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxTexts());
  std::vector<int> udane, nieudane;
  for (int n = 1; n <= 3; ++n) {
    const auto w = zorpisim::StoredLines("towary", "COM" + std::to_string(n));
    if (stan(n) == "OK") {
      udane.push_back(n);
      EXPECT_EQ(Towary(), w) << "COM" << n;
      SprawdzLogWatku(logWatku(n), n, "OK");
    } else {
      nieudane.push_back(n);
      EXPECT_EQ("BŁĄD24", stan(n));
      EXPECT_TRUE(w.empty()) << "COM" << n;
      SprawdzLogWatku(logWatku(n), n, "BŁĄD 24");
    }
  }
  EXPECT_EQ(2u, udane.size());
  EXPECT_EQ(1u, nieudane.size());
  // Row 4 was never filled, so it gets no state, no thread and no goods, though COM4 has a
  // register.
  EXPECT_EQ("", stan(4));
  EXPECT_TRUE(logWatku(4).empty());
  EXPECT_TRUE(zorpisim::StoredLines("towary", "COM4").empty());
  // Each register was reached with its own number, speed and files.
  int zapisy = 0;
  for (const auto& c : zorpisim::LoggedCalls()) {
    if (c.function != "__ZBPTowar") continue;
    ++zapisy;
    ASSERT_EQ(2u, c.args.size());
    // "towary.tx" is nine characters, so index 9 is the row digit; row 2 must have been called
    // with "towary.tx2;out2;serwer2".
    const std::string n = c.args[0].substr(9, 1);
    EXPECT_EQ("towary.tx" + n + ";out" + n + ";serwer" + n, c.args[0]);
    EXPECT_EQ("", c.args[1]);
  }
  EXPECT_EQ(3, zapisy);
  // The per-row files handed to each call are gone after the run and the user's files are
  // unchanged.
  EXPECT_EQ(przed, pliki()) << "per-row files left behind or the user's files changed";
  EXPECT_TRUE(kopieBiblioteki().empty());
  kontrolkiOddane();
}

TEST_F(ZapisRownoleglyTest, EachRegisterGetsTheGoodsUnderItsOwnNumber) {
  wiersz(1, "7", "COM2", "19200");
  wiersz(3, "12", "COM4", "19200");
  // The simulator gets registers 7 and 12 on COM2 and COM4 to match the numbers typed in the grid.
  zorpisim::SetRegister(126, 7, "COM2");
  zorpisim::SetRegister(126, 12, "COM4");

  W->bZapisz->click();

  EXPECT_EQ("OK", stan(1));
  EXPECT_EQ("OK", stan(3));
  EXPECT_EQ(Towary(), zorpisim::StoredLines("towary", "COM2"));
  EXPECT_EQ(Towary(), zorpisim::StoredLines("towary", "COM4"));
  std::map<std::string, std::string> konfig;
  // Takes the first line of each file handed to __ZBPTowar; the konfig file's suffix follows the
  // row (TX1, TX3), not the register number.
  for (const auto& c : zorpisim::LoggedCalls())
    if (c.function == "__ZBPTowar")
      for (const auto& [plik, linie] : c.files)
        if (!linie.empty()) konfig[plik] = linie[0];
  EXPECT_EQ("$7\tCOM2:19200:MUX0:1\t5\tNelbo", konfig["KONFIG.TX1"]);
  EXPECT_EQ("$12\tCOM4:19200:MUX0:1\t5\tNelbo", konfig["KONFIG.TX3"]);
  // The user's goods file is only read, never rewritten.
  EXPECT_EQ(PlikTowarow(), readFile("towary.txt"));
}

TEST_F(ZapisRownoleglyTest, AnUntickedRowOnlyLogsItsStartStopAndDuration) {
  // Only row 2 is filled, and it is left unticked; its thread still logs start, stop and duration.
  wiersz(2, "1", "COM1", "9600", false);

  W->bZapisz->click();

  EXPECT_EQ("", stan(2));
  SprawdzLogWatku(logWatku(2), 2, "");
  EXPECT_TRUE(zorpisim::StoredLines("towary", "COM1").empty());
  for (const auto& c : zorpisim::LoggedCalls()) EXPECT_NE("__ZBPTowar", c.function);
  kontrolkiOddane();
}

TEST_F(ZapisRownoleglyTest, TheUserTicksARowAndClicksWykonaj) {
  wiersz(1, "1", "COM1", "9600", false);
  wiersz(2, "2", "COM2", "9600", false);
  W->Show();
  W->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(W));
  TExtStringGrid* g = W->esgZapis;
  // Scans the tick cell pixel by pixel for the first point the grid counts as inside its box,
  // since where the box sits in the cell is up to the grid.
  const TRect rc = g->CellRect(5, 2);
  QPoint p(-1, -1);
  for (int y = rc.Top; y < rc.Bottom && p.x() < 0; ++y)
    for (int x = rc.Left; x < rc.Right && p.x() < 0; ++x)
      if (g->IsInCheckBox(5, 2, x, y)) p = {x, y};
  ASSERT_GE(p.x(), 0);

  // The click ticks row 2 in viewport coordinates; row 1 stays unticked, so only COM2 should
  // receive the goods.
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, p);
  QTest::mouseClick(W->bZapisz, Qt::LeftButton);

  EXPECT_EQ("", stan(1));
  EXPECT_EQ("OK", stan(2));
  EXPECT_TRUE(zorpisim::StoredLines("towary", "COM1").empty());
  EXPECT_EQ(Towary(), zorpisim::StoredLines("towary", "COM2"));
  kontrolkiOddane();
}

TEST_F(ZapisRownoleglyTest, TheLibraryProgressMovesEachRowsPie) {
  // Pies are added to the state column before the run so CellGraphics has one to read back for
  // each row.
  for (int r = 1; r <= 2; ++r) W->esgZapis->AddProgressPie(6, r, RGB(0, 255, 0), 0);
  wiersz(1, "1", "COM1", "9600");
  wiersz(2, "2", "COM2", "9600");
  OstatniePLUWKasie = 0;  // a progress message for every goods line
  std::vector<std::pair<int, int>> kolka;
  bool wTrakcie = true;
  auto poprzednie = UstawKolkoZapisuRownoleglego;
  // Wraps the pie hook: each call records row and value, then checks that mid-run the window
  // refuses to close, no other thread starter can be made and the pages and buttons are disabled,
  // and then passes on to the previous hook.
  UstawKolkoZapisuRownoleglego = [&](int w, int v) {
    kolka.emplace_back(w, v);
    // Meanwhile nothing else may reach a device, nor may the window close.
    bool zamknij = true;
    W->FormCloseQuery(W, zamknij);
    StarterWatku inny;
    wTrakcie = wTrakcie && !zamknij && !inny.Utworz() && !W->tsKomunikacja->isEnabled() &&
               !W->tsDane->isEnabled() && !W->tsEdycja->isEnabled() && !W->bZapisz->Enabled() &&
               !W->bWykryj->Enabled();
    poprzednie(w, v);
  };
  // Answers for the boxes the close query raises inside the hook.
  answers = {IDOK, IDOK};

  W->bZapisz->click();
  // The hook captures locals by reference, so the previous one is put back before they go out of
  // scope.
  UstawKolkoZapisuRownoleglego = poprzednie;

  EXPECT_TRUE(wTrakcie);
  for (int r = 1; r <= 2; ++r) {
    std::vector<int> wartosci;
    for (auto [w, v] : kolka)
      if (w == r) wartosci.push_back(v);
    EXPECT_EQ((std::vector<int>{0, 1, 2}), wartosci) << "row " << r;
    TCellGraphic* g = W->esgZapis->CellGraphics(6, r);
    ASSERT_NE(nullptr, g);
    EXPECT_EQ(2, g->CellAngle);
  }
  EXPECT_EQ(3, Licznik1);
  EXPECT_EQ(3, Licznik2);
  // The close question's refusals were the only boxes.
  for (const auto& b : boxes) EXPECT_EQ("Uwaga", b.title);
  kontrolkiOddane();
}

TEST_F(ZapisRownoleglyTest, NothingStartsWhileAnotherTransferRuns) {
  wiersz(1, "1", "COM1", "9600");
  // With another transfer marked as running, both buttons must refuse with the same message and
  // reach no library function.
  WatekWTrakcieObslugi = true;
  W->bZapisz->click();
  W->bWykryj->click();
  // Cleared before the checks, since kontrolkiOddane requires it false.
  WatekWTrakcieObslugi = false;

  EXPECT_EQ(
      (std::vector<std::string>{"Nie można rozpocząć transmisji - trwa inna operacja z kasą.",
                                "Nie można rozpocząć transmisji - trwa inna operacja z kasą."}),
      boxTexts());
  EXPECT_EQ("", stan(1));
  EXPECT_TRUE(zorpisim::LoggedCalls().empty());
  kontrolkiOddane();
}

TEST_F(ZapisRownoleglyTest, AFileThatCannotBeMadeStopsTheWriteBeforeAnyRegister) {
  wiersz(1, "1", "COM1", "9600");
  wiersz(2, "2", "COM2", "9600");
  const auto przed = pliki();
  {
    // The block ends FrozenDir's hold on the directory before pliki reads it again.
    FrozenDir zamrozony(".");
    ASSERT_TRUE(zamrozony.ok());
    W->bZapisz->click();
  }
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ("Nie zapamiętano parametrów komunikacji.", boxes.back().text);
  for (const auto& c : zorpisim::LoggedCalls()) EXPECT_NE("__ZBPTowar", c.function);
  EXPECT_EQ("", stan(1));
  // The write stops before any thread, so not even a start line is logged.
  EXPECT_TRUE(log().empty());
  EXPECT_EQ(przed, pliki());
  EXPECT_TRUE(kopieBiblioteki().empty());
  kontrolkiOddane();
}

TEST_F(ZapisRownoleglyTest, ARowWhoseLibraryCopyCannotBeMadeIsMarkedFailed) {
  wiersz(1, "1", "COM1", "9600");
  const auto przed = pliki();
  // No temporary folder can be made for the copies.
  ::setenv("TMPDIR", (tmp_ + "/brak/brak").c_str(), 1);

  W->bZapisz->click();

  EXPECT_EQ("BŁĄD", stan(1));
  const auto l = logWatku(1);
  ASSERT_EQ(4u, l.size()) << ::testing::PrintToString(l);
  // The reason sits in the second log line, between start and stop.
  EXPECT_EQ("Wątek 1 ZAPIS TOWARÓW: BŁĄD - nie można utworzyć folderu tymczasowego", l[1]);
  EXPECT_TRUE(zorpisim::StoredLines("towary", "COM1").empty());
  EXPECT_EQ(przed, pliki());
  kontrolkiOddane();
}

// A row set up wrongly: the write does not start, says why and leaves nothing behind.
struct ZlaKonfiguracja {
  const char* nazwa;
  std::vector<std::array<const char*, 3>> wiersze;  // NR KASY, PORT, SZYBKOŚĆ of rows 1..
  const char* komunikat;
  unsigned ikona;
};
void PrintTo(const ZlaKonfiguracja& p, std::ostream* os) {
  *os << p.nazwa;
}

class ZlaKonfiguracjaTest : public ZapisRownoleglyTest,
                            public ::testing::WithParamInterface<ZlaKonfiguracja> {};

TEST_P(ZlaKonfiguracjaTest, IsRefusedBeforeAnythingStarts) {
  const ZlaKonfiguracja& p = GetParam();
  int r = 1;
  // Parameter rows fill grid rows 1, 2, … in order.
  for (const auto& w : p.wiersze) wiersz(r++, w[0], w[1], w[2]);
  const auto przed = pliki();

  W->bZapisz->click();

  ASSERT_EQ(1u, boxes.size()) << ::testing::PrintToString(boxTexts());
  EXPECT_EQ(p.komunikat, boxes[0].text);
  EXPECT_EQ("Błędna konfiguracja", boxes[0].title);
  // 0xF0 keeps the message-box icon bits, so MB_ICONWARNING and MB_ICONERROR are told apart from
  // the button bits in the same flags.
  EXPECT_EQ(p.ikona, boxes[0].flags & 0xF0u);
  EXPECT_TRUE(zorpisim::LoggedCalls().empty());
  EXPECT_TRUE(log().empty());
  EXPECT_EQ(przed, pliki());
  kontrolkiOddane();
}

const char* const kBrak = "Brak prawidłowej konfiguracji kas";

// A row with an empty port is not counted, as row 3 of the duplicate-port case shows; only that
// case expects the error icon, and the others expect a warning.
INSTANTIATE_TEST_SUITE_P(
    Wiersze, ZlaKonfiguracjaTest,
    ::testing::Values(
        ZlaKonfiguracja{
            "NoRowHasAPort", {{"1", "", "9600"}, {"2", "COM01", "9600"}}, kBrak, MB_ICONWARNING},
        ZlaKonfiguracja{"SpeedTheProbeMayEnter", {{"1", "COM1", "57600"}}, kBrak, MB_ICONWARNING},
        ZlaKonfiguracja{
            "RowsTwoAndFourOnOnePort",
            {{"1", "COM1", "9600"}, {"2", "COM3", "9600"}, {"3", "", ""}, {"4", "COM3", "19200"}},
            "Wykryto powtarzające się numery portu szeregowego COM3",
            MB_ICONERROR},
        ZlaKonfiguracja{"RegisterNumberNotANumber",
                        {{"1", "COM1", "9600"}, {"x1", "COM2", "9600"}},
                        "Nieprawidłowy numer kasy w wierszu 2: „x1”. Numer kasy musi być "
                        "liczbą od 1 do 99.",
                        MB_ICONWARNING},
        ZlaKonfiguracja{"RegisterNumberAboveTheKonfigRange",
                        {{"100", "COM1", "9600"}},
                        "Nieprawidłowy numer kasy w wierszu 1: „100”. Numer kasy musi być "
                        "liczbą od 1 do 99.",
                        MB_ICONWARNING}),
    [](const ::testing::TestParamInfo<ZlaKonfiguracja>& i) { return i.param.nazwa; });

}  // namespace

// The goods file a Ctrl-Z cuts meets the send question once before its copies are made (the
// numbered copies pass no gate): No sends nothing and leaves every file, Yes sends what the
// Ctrl-Z leaves.
TEST_F(ZapisRownoleglyTest, AGoodsFileCutByACtrlZIsAskedAboutOnce) {
  const std::string uciety = PlikTowarow() + "\x1A" + GoodsLine(4, "SER") + "\r\n";
  writeFile("towary.txt", uciety);
  wiersz(1, "1", "COM1", "9600");
  wiersz(2, "2", "COM2", "9600");
  zorpisim::SetRegister(126, 2, "COM2");
  const std::string pytanie =
      "Odczyt pliku TOWARY.TXT przerwał znak Ctrl+Z w wierszu 7; nie odczytano 1 wiersz(y) od "
      "tego miejsca do końca pliku.\rNie zostaną one wysłane.\rCzy mimo to wysłać plik "
      "TOWARY.TXT?";
  const auto przed = pliki();
  // The question comes once for the whole run, though two rows are ticked.
  answers = {IDNO};
  W->bZapisz->click();
  EXPECT_EQ(boxTexts(), std::vector<std::string>{pytanie});
  EXPECT_TRUE(zorpisim::LoggedCalls().empty());
  EXPECT_EQ(pliki(), przed);
  kontrolkiOddane();

  // Cleared so the second run's question is the only box counted.
  boxes.clear();
  answers = {IDYES};
  W->bZapisz->click();
  EXPECT_EQ(boxTexts(), std::vector<std::string>{pytanie});
  EXPECT_EQ(Towary(), zorpisim::StoredLines("towary", "COM1"));
  EXPECT_EQ(Towary(), zorpisim::StoredLines("towary", "COM2"));
  // Sending after a Yes leaves the file as written, the Ctrl-Z and the line after it included.
  EXPECT_EQ(uciety, readFile("towary.txt"));
}

// A No to the send question leaves no row with an earlier write's result.
TEST_F(ZapisRownoleglyTest, ANoLeavesNoRowWithTheEarlierWritesResult) {
  wiersz(1, "1", "COM1", "9600");
  wiersz(2, "2", "COM2", "9600");
  // A first run gives both rows OK, so the later No can be seen clearing them.
  W->bZapisz->click();
  ASSERT_EQ("OK", stan(1));
  ASSERT_EQ("OK", stan(2));

  writeFile("towary.txt", PlikTowarow() + "\x1A" + GoodsLine(4, "SER") + "\r\n");
  answers = {IDNO};
  W->bZapisz->click();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ("", stan(1));
  EXPECT_EQ("", stan(2));
  kontrolkiOddane();
}

// A register that stops taking the goods (a PLU above its capacity): its row's log line says at
// which PLU and how many goods went in.
TEST_F(ZapisRownoleglyTest, ARowStoppedByItsRegisterSaysWhereAndHowMany) {
  // So PLU 600, the fourth goods line, is the first one the register refuses, after the three
  // before it went in.
  ASSERT_TRUE(zorpisim::SetRegister(107, 1, "COM1"));  // 511 PLU
  writeFile("towary.txt", PlikTowarow() + GoodsLine(600, "SER") + "\r\n");
  wiersz(1, "1", "COM1", "9600");
  W->bZapisz->click();
  // The state joins BŁĄD with the register's code, and the log line adds the PLU it stopped at and
  // how many goods went in.
  EXPECT_EQ("BŁĄD105", stan(1));
  const auto l = logWatku(1);
  EXPECT_NE(std::find(l.begin(), l.end(),
                      "Wątek 1 ZAPIS TOWARÓW: BŁĄD 105, zatrzymano na PLU 600, zapisano 3 towarów"),
            l.end())
      << ::testing::PrintToString(l);
  EXPECT_EQ(zorpisim::StoredLines("towary", "COM1").size(), 3u);
}
