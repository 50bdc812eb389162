// The frame of the data-exchange run: what it checks first, what it locks while it runs and
// gives back on every way out, and the timeout stop of each operation.
#include "devicelink/s_komunik.h"
#include "devicelink/s_nrblad.h"
#include "devicelink/watek_obslugi_komunikatow.h"
#include "platform/fileutils.h"
#include "tests/mainwindow/wymiana_support.h"
#include "tests/zorpi/zorpi_test_util.h"

using WymianaRamaTest = WymianaTest;

TEST_F(WymianaRamaTest, NothingChosenIsOnlyAWarning) {
  struct Przypadek {
    int operacja;
    std::vector<int> wiersze;
  } przypadki[] = {
      {Odczyt, {}}, {Kasowanie, {7, 8, 16}},  // rows the erase hides
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.operacja);
    boxes.clear();
    zorpisim::ClearCallLog();
    for (int i = 1; i <= TOknoGlowne::IloscWierszyDanych; ++i) W->Check(i)->setCheckedProp(false);
    for (int i : p.wiersze) W->Check(i)->setCheckedProp(true);
    uruchom(p.operacja);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Żadne dane nie zostały zaznaczone");
    EXPECT_EQ(boxes[0].title, "Uwaga");
    EXPECT_EQ(boxes[0].flags, MB_OK | MB_ICONWARNING | MB_TASKMODAL);
    EXPECT_EQ(zorpisim::LoggedCalls().size(), 1u);  // only the port is emptied
    kontrolkiOddane();
  }
}

TEST_F(WymianaRamaTest, WithoutADeviceTheRunShowsTheConnectionPage) {
  TypINrKasy = {};
  W->pcGlowna->setActivePage(W->tsDane);
  tylko({2});
  uruchom(Odczyt);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(W->pcGlowna->ActivePageIndex(), 0);
  EXPECT_FALSE(wywolano("__OGrupa"));
  // The connection page lays out its own modem buttons once it shows.
  kontrolkiOddane({"bZmianaDzwonkow", "bModemHaslo", "bNumerWersji", "btestat"});
}

// A timeout on the second of three rows: the first is done, the third never touched, the
// stop message of the operation and no closing message.
TEST_F(WymianaRamaTest, ATimeoutEndsEveryOperationAtItsRow) {
  struct Przypadek {
    int operacja;
    int blad;
    const char* funkcja;
    const char* nastepna;
    const char* komunikat;
  } przypadki[] = {
      {Odczyt, 21, "__OJednost", "__OPlat",
       "Nie wszystkie wybrane dane zostały odczytane - zakończono odczyt danych"},
      {Zapis, 20, "__ZJednost", "__ZPlat",
       "Nie wszystkie wybrane dane zostały zapisane - zakończono zapis danych"},
      {Kasowanie, 21, "__ZJednost", "__ZPlat",
       "Nie wszystkie wybrane dane zostały skasowane - zakończono kasowanie danych"},
  };
  const std::vector<std::string> stare = {"$9\tSTARE"};
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.funkcja);
    for (const char* f : {"GRUPA.TXT", "JEDNOST.TXT", "PLAT.TXT"}) writeFile(f, PlikDanych(stare));
    boxes.clear();
    zorpisim::ClearCallLog();
    tylko({2, 3, 4});
    ASSERT_TRUE(zorpisim::FailNextCall(p.blad, p.funkcja));
    uruchom(p.operacja);

    ASSERT_EQ(boxes.size(), 2u) << ::testing::PrintToString(boxTexts());
    EXPECT_EQ(boxes[0].text.rfind(p.blad == 20 ? "TIMEOUT NADAWANIA" : "TIMEOUT ODBIERANIA", 0),
              0u);
    EXPECT_EQ(boxes[1].text, p.komunikat);
    EXPECT_EQ(boxes[1].title, "Uwaga");
    EXPECT_EQ(boxes[1].flags, MB_OK | MB_ICONERROR | MB_TASKMODAL);
    EXPECT_TRUE(wywolano(p.funkcja));
    EXPECT_FALSE(wywolano(p.nastepna));
    EXPECT_EQ(W->PasekGrupy->Progress(), 100);
    EXPECT_EQ(W->PasekJednost->Progress(), 0);
    EXPECT_EQ(W->PasekPlat->Progress(), 0);
    // The read put the units file back; nothing else touched the files.
    EXPECT_EQ(dane("JEDNOST.TXT"), stare);
    EXPECT_EQ(dane("PLAT.TXT"), stare);
    kontrolkiOddane();
  }
}

TEST_F(WymianaRamaTest, NothingThatStartsADeviceOperationIsEnabledWhileARunGoesOn) {
  std::vector<std::string> wlaczone;
  SetMessageBoxHandler([&](const MessageBoxRequest& r) {
    boxes.push_back(r);
    if (boxes.size() > 1) return IDOK;
    // The scale question comes while the run holds the screen.
    auto sprawdz = [&](const std::string& nazwa, bool wlaczona) {
      if (wlaczona) wlaczone.push_back(nazwa);
    };
    sprawdz("KlawOZK", W->KlawOZK->Enabled());
    sprawdz("bWybierz", W->bWybierz->Enabled());
    sprawdz("bZwolnij", W->bZwolnij->Enabled());
    sprawdz("cbOstrzegaj", W->cbOstrzegaj->Enabled());
    sprawdz("rgOperacja", W->rgOperacja->Enabled());
    for (int i : {0, 1, 3})
      sprawdz("strona " + std::to_string(i), W->pcGlowna->Pages(i)->Enabled());
    for (int i = 0; i < TOknoGlowne::IloscKlawiszySerwisowych; ++i)
      sprawdz(W->KlawiszeSerwisowe(i)->Name(), W->KlawiszeSerwisowe(i)->Enabled());
    EXPECT_EQ(Screen->Cursor(), crHourGlass);
    return IDYES;
  });
  tylko({15});
  uruchom(Odczyt);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(wlaczone, std::vector<std::string>{});
  kontrolkiOddane();
}

TEST_F(WymianaRamaTest, TheClosingMessageSaysWhetherAllWasDone) {
  tylko({2});
  uruchom(Zapis);  // GRUPA.TXT is missing
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].title, "Błąd");
  EXPECT_EQ(boxes[1].text, "Zakończono zapis danych (nie wszystkie wybrane dane zostały zapisane)");
  EXPECT_EQ(boxes[1].flags, MB_OK | MB_ICONERROR);
  EXPECT_EQ(W->PasekGrupy->Progress(), 0);

  writeFile("GRUPA.TXT", PlikDanych({"$1\tA"}));
  boxes.clear();
  uruchom(Zapis);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Zakończono zapis danych (wszystkie wybrane dane zostały zapisane)");
  EXPECT_EQ(boxes[0].flags, MB_OK | MB_ICONINFORMATION);
  EXPECT_EQ(W->PasekGrupy->Progress(), 100);
}

// Closing deletes "in", "serwer" and the backups a failing transfer restores from, so the main
// window stays open while a run or the worker is busy, and closes when asked again afterwards.
TEST_F(WymianaRamaTest, TheMainWindowDoesNotCloseWhileARunGoesOn) {
  const char* odmowa =
      "Trwa wymiana danych z kasą - program nie może teraz zostać zamknięty.\r"
      "Zamknij program ponownie po jej zakończeniu.";
  ASSERT_TRUE(zorpisim::StoreLines("towary", {GoodsLine(1, "SOL"), GoodsLine(2, "CUKIER")}));
  writeFile("TOWARY.TXT", PlikDanych({GoodsLine(9, "STARE")}));
  tylko({1});
  bool zamknietoWTrakcie = true;
  modalAnswers.push_back([&](TForm&) {
    W->Close();  // the range window of the goods read is the run's own
    zamknietoWTrakcie = !W->isVisible() || !FileExists("in");
    return mrOk;
  });
  W->show();
  uruchom(Odczyt);
  EXPECT_FALSE(zamknietoWTrakcie);
  ASSERT_EQ(boxes.size(), 2u) << ::testing::PrintToString(boxTexts());
  EXPECT_EQ(boxes[0].text, odmowa);
  EXPECT_EQ(boxes[0].title, "Uwaga");
  EXPECT_EQ(dane("TOWARY.TXT"),
            (std::vector<std::string>{GoodsLine(1, "SOL"), GoodsLine(2, "CUKIER")}));

  boxes.clear();
  {
    StarterWatku zajety;  // the worker slot is taken as while a transfer runs in it
    ASSERT_TRUE(zajety.Utworz());
    W->Close();
    EXPECT_TRUE(W->isVisible());
    EXPECT_EQ(boxTexts(), std::vector<std::string>{odmowa});
  }
  writeFile("serwer", "$0\r\n");
  W->Close();
  EXPECT_FALSE(W->isVisible());
  EXPECT_FALSE(FileExists("serwer"));
}

TEST_F(WymianaRamaTest, ATransferRefusedForABusyWorkerFailsItsRowWithAMessage) {
  writeFile("TOWARY.TXT", PlikDanych({GoodsLine(1, "SOL")}));
  writeFile("GRUPA.TXT", PlikDanych({"$1\tNABIA\x9D"}));  // NABIAŁ in 852
  tylko({1, 2});
  StarterWatku zajety;
  ASSERT_TRUE(zajety.Utworz());
  uruchom(Zapis);
  EXPECT_EQ(boxTexts(),
            (std::vector<std::string>{
                "Nie można rozpocząć transmisji - trwa inna operacja z kasą.",
                "Zakończono zapis danych (nie wszystkie wybrane dane zostały zapisane)"}));
  EXPECT_EQ(W->PasekTowary->Progress(), 0);
  EXPECT_FALSE(wywolano("__ZTowar"));
  EXPECT_EQ(zorpisim::StoredLines("grupa"), std::vector<std::string>{"$1\tNABIA\x9D"});
}
