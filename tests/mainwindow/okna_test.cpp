// The service page's window launchers and the hidden main menu.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <QApplication>
#include <QPointer>
#include <QSignalBlocker>
#include <QTest>

#include "devicelink/D2BCKonw.h"
#include "devicelink/s_komunik.h"
#include "devicelink/s_ozk.h"
#include "editors/edycjakartyrab.h"
#include "editors/s_e_gru.h"
#include "editors/s_e_jedn.h"
#include "editors/s_e_wyb.h"
#include "editors/s_e_wyb_okno.h"
#include "mainwindow/serwis_00.h"
#include "platform/commctl.h"
#include "platform/fileutils.h"
#include "settings/fUqi.h"
#include "settings/testat.h"
#include "settings/ustawieniakestrnowa.h"
#include "tests/support/fixture.h"
#include "zorpi/simcontrol.h"

namespace {

// Three header lines that every goods file written in these tests begins with, ahead of its
// records.
const std::string kNaglowek = "#1\r\n#\r\n#\r\n";
// A five-letter name padded with 29 spaces, 34 characters in all.
const std::string kNazwa = "ABCDE" + std::string(29, ' ');
// The fields after the name in a record the goods window accepts.
// RejectedGoodsLinesAreCountedOnASecondLine changes only the first of them, from 1 to 8, to get a
// rejected line.
const std::string kOgon = "\t1\t1\t0\t1\t0\t0000000000000\t150\t0\t0\t0\t0\t1\t0";

class OknaTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    startProgram();
    // W is taken only after startProgram has run, and each test reaches the main window's
    // launchers and menus through it.
    W = OknoGlowne;
  }
  void TearDown() override {
    // The port is uninitialised after every test, before the base teardown, whichever port the
    // test selected or opened.
    UnInitializePort();
    ProgramTest::TearDown();
  }
  TOknoGlowne* W = nullptr;
};

}  // namespace

TEST_F(OknaTest, MainMenuExistsHiddenWithItsCaptions) {
  TMenuItem& M = W->MenuGlowne->Items();
  // The main menu keeps its six top items, and each one is hidden.
  ASSERT_EQ(M.Count(), 6);
  for (int i = 0; i < M.Count(); ++i) EXPECT_FALSE(M.Items(i)->Visible()) << i;
  // Serwis is also switched off, so its items cannot be reached even if the menu is shown.
  EXPECT_FALSE(W->Serwis1->Enabled());
  // Captions are listed in menu order. Comparing the whole vectors catches a missing, extra or
  // reordered item in each submenu.
  const std::vector<std::pair<TMenuItem*, std::vector<std::string>>> menus = {
      {W->Wy1, {"Odczyt danych z kasy", "Zapis danych do kasy", "Kasowanie danych z kasy"}},
      {W->Testy,
       {"Podatki", "Status kasy", "Kasjerzy", "Data i czas", "Numer paragonu", "Numer unikatowy"}},
      {W->Edycja1, {"Grupy", "Jednostki", "Płatności", "Towar pod klawiszem", "Wiązania"}},
      {W->Serwis1, {"Nagłówek", "Fiskalizacja"}},
  };
  for (const auto& [menu, captions] : menus) {
    std::vector<std::string> got;
    for (int i = 0; i < menu->Count(); ++i) got.push_back(menu->Items(i)->Caption());
    EXPECT_EQ(got, captions) << menu->Caption();
  }
  std::vector<std::string> tops;
  for (int i = 0; i < M.Count(); ++i) tops.push_back(M.Items(i)->Caption());
  EXPECT_EQ(tops, (std::vector<std::string>{"Komunikacja", "Odczyt/zapis danych", "Testy online",
                                            "Edycja", "O programie", "Serwis"}));
}

TEST_F(OknaTest, OnlyTheReachableLaunchersAreVisible) {
  // These launchers are hidden. HiddenPaymentsLauncherShowsThePaymentsFile still clicks the first
  // of them.
  for (TButton* b : {W->bEdycjaPlatnosci, W->bUstawienia, W->bBarkody, W->bRodzajeKasjerow,
                     W->bbRabatyAutomatyczne})
    EXPECT_FALSE(b->Visible()) << b->Name();
  for (TButton* b :
       {W->bEdycjaTowar, W->bEdycjaGrupy, W->bEdycjaJednostki, W->bEdycjaKlawisz, W->bEdycjaKartRab,
        W->bReklamy, W->bNaglowek, W->bWiadomosci, W->bKonwersjaBaz, W->bKonwersjaKlawiszy,
        W->bTekstyUqi, W->bUstawieniaNowaKestr, W->btestat, W->bTestCzytnikaWagi})
    EXPECT_TRUE(b->Visible()) << b->Name();
  EXPECT_EQ(W->bKonwersjaKlawiszy->Caption(), "Konwersja definicji klawiszy");
  EXPECT_EQ(W->bTestCzytnikaWagi->Caption(), "Test czytnika szeregowego lub wagi");
}

TEST_F(OknaTest, StateMemoCannotBeEdited) {
  // The memo is read-only, and the key handler also drops typed keys.
  EXPECT_TRUE(W->mStatus->ReadOnly());
  char Key = 'a';
  // The key is passed by reference, and the handler sets it to 0 to discard it, so 'a' comes back
  // as 0.
  W->mStatusKeyPress(W->mStatus, Key);
  EXPECT_EQ(Key, 0);
}

// Each case points to a button of TOknoGlowne, names the only form its click must show modally,
// and says whether the click beeps once.
struct LauncherCase {
  TButton* TOknoGlowne::*button;
  const char* form;
  bool beep;
};

TEST_F(OknaTest, EachLauncherShowsItsWindowModally) {
  const LauncherCase cases[] = {
      {&TOknoGlowne::bEdycjaGrupy, "OknoEdGrup", true},
      {&TOknoGlowne::bEdycjaJednostki, "OknoEdJednost", true},
      {&TOknoGlowne::bEdycjaKlawisz, "OknoEdKlawTow", true},
      {&TOknoGlowne::bEdycjaKartRab, "OknoKartaRabatowa", true},
      {&TOknoGlowne::bReklamy, "fTekstyReklamowe", true},
      {&TOknoGlowne::bNaglowek, "OknoNaglowek", true},
      {&TOknoGlowne::bWiadomosci, "fWiadomosci", false},
      {&TOknoGlowne::bKonwersjaBaz, "fKonwersjaBazy", false},
      {&TOknoGlowne::bKonwersjaKlawiszy, "fKonwersjaklawiszy", false},
      {&TOknoGlowne::bTekstyUqi, "fTekstyUqi", true},
      {&TOknoGlowne::bUstawieniaNowaKestr, "fUstawieniaKestrNowa", false},
      {&TOknoGlowne::bUstawienia, "fUstawienia", false},
      {&TOknoGlowne::bBarkody, "fDodatkoweBarkody", false},
      {&TOknoGlowne::bRodzajeKasjerow, "fRodzaje", false},
      {&TOknoGlowne::bbRabatyAutomatyczne, "fRabatyAutomatyczne", false},
  };
  // The card window says which of its files is missing.
  writeFile(
      "kartrab.txt",
      "#1\r\n#\r\n#\r\n$0\t3\t209\t3\t4\t11\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\r\n");
  writeFile("kartust.txt", "#1\r\n#\r\n#\r\n$15\t0\r\n");
  for (const auto& c : cases) {
    // modals is cleared on each pass, so it holds only the window shown by this click.
    modals.clear();
    // Beeps are counted as a difference, because startup and earlier clicks may already have
    // beeped.
    const int before = beeps();
    (W->*c.button)->Click();
    EXPECT_EQ(modals, std::vector<std::string>{c.form});
    EXPECT_EQ(beeps() - before, c.beep ? 1 : 0) << c.form;
    // Every launcher leaves the handed-over file name empty once its window closes.
    EXPECT_TRUE(NazwaPlikuZDanymiDoOdczytania.empty()) << c.form;
  }
  EXPECT_TRUE(boxes.empty());
}

TEST_F(OknaTest, HandedOverFileNameIsClearedByTheMenuItems) {
  for (TButton* b : {W->bEdycjaGrupy, W->bEdycjaJednostki, W->bEdycjaPlatnosci}) {
    // The name is set to "x" before each click, so finding it empty afterwards shows the click
    // cleared it.
    NazwaPlikuZDanymiDoOdczytania = "x";
    b->Click();
    EXPECT_TRUE(NazwaPlikuZDanymiDoOdczytania.empty()) << b->Name();
  }
  NazwaPlikuZDanymiDoOdczytania = "x";
  // The bindings handler is called directly, with the main window as its sender.
  W->bEdycjaWiazaniaClick(W);
  EXPECT_TRUE(NazwaPlikuZDanymiDoOdczytania.empty());
}

TEST_F(OknaTest, GoodsWindowIsCreatedAnewEachTime) {
  writeFile("TOWARY.TXT", kNaglowek + "$00001\t" + kNazwa + kOgon + "\r\n");
  W->bEdycjaTowar->Click();
  // The QPointer becomes null when the window it tracks is deleted. Its being null after the
  // second click shows that the click replaced the first window.
  QPointer<TOknoWyborTowaru> first = OknoWyborTowaru;
  ASSERT_FALSE(first.isNull());
  W->bEdycjaTowar->Click();
  EXPECT_TRUE(first.isNull());
  ASSERT_NE(OknoWyborTowaru, nullptr);
  EXPECT_EQ(modals, (std::vector<std::string>{"OknoWyborTowaru", "OknoWyborTowaru"}));
  // After the modal window closes, the launcher is enabled again and the main window's cursor is
  // back to the arrow.
  EXPECT_TRUE(W->bEdycjaTowar->Enabled());
  EXPECT_EQ(W->Cursor(), crArrow);
}

TEST_F(OknaTest, GoodsWindowIsPreparedBeforeItShows) {
  ZapiszZnaki34(true);
  writeFile("TOWARY.TXT", kNaglowek + "$00001\t" + kNazwa + kOgon + "\r\n" + "$00002\t" + kNazwa +
                              kOgon + "\r\n");
  int nameItem = -1;
  std::string caption, firstGroup, lastGroup;
  int groups = 0;
  bool gotowe = false;
  // The answer runs while the window is modal, so it reads the window as the user first sees it.
  // mrCancel then closes it.
  modalAnswers.push_back([&](TForm&) {
    nameItem = OknoWyborTowaru->rgDlugoscNazwy->ItemIndex();
    caption = OknoWyborTowaru->Caption();
    groups = OknoWyborTowaru->cbGrupa->Items().Count();
    firstGroup = OknoWyborTowaru->cbGrupa->Items()[0];
    // Index 98 is the 99th item. The group list runs from "1" to "99".
    lastGroup = OknoWyborTowaru->cbGrupa->Items()[98];
    // The window's buttons are switched on, with the arrow over the window and its grid.
    gotowe =
        OknoWyborTowaru->Cursor() == crArrow && OknoWyborTowaru->sgTowary->Cursor() == crArrow &&
        OknoWyborTowaru->bZapisCalkowity->Enabled() && OknoWyborTowaru->bKasujTowary->Enabled();
    return mrCancel;
  });
  const int before = beeps();
  W->bEdycjaTowar->Click();
  EXPECT_EQ(nameItem, 1);
  // The caption counts both records read from the file.
  EXPECT_EQ(caption, "Baza z pliku TOWARY.TXT (2 towarów)");
  EXPECT_EQ(groups, 99);
  EXPECT_EQ(firstGroup, "1");
  EXPECT_EQ(lastGroup, "99");
  EXPECT_TRUE(gotowe);
  // Loading sounds exactly one beep and shows one Informacja box, whose count matches the caption.
  EXPECT_EQ(beeps() - before, 1);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Informacja");
  EXPECT_EQ(boxes[0].text, "2 towar(ów) odczytano z pliku TOWARY.TXT.");
  // Unlike after the launchers above, the goods file's name stays handed over after the window
  // closes.
  EXPECT_EQ(NazwaPlikuZDanymiDoOdczytania, "TOWARY.TXT");
}

TEST_F(OknaTest, RejectedGoodsLinesAreCountedOnASecondLine) {
  // This line is the same as a good one except for the first field after the name, which is 8
  // instead of 1.
  const std::string zla =
      "$00005\t" + kNazwa + "\t8\t1\t0\t1\t0\t0000000000000\t150\t0\t0\t0\t0\t1\t0";
  writeFile("TOWARY.TXT", kNaglowek + "$00001\t" + kNazwa + kOgon + "\r\n" + zla + "\r\n" +
                              "$00002\t" + kNazwa + kOgon + "\r\n");
  W->bEdycjaTowar->Click();
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back().title, "Informacja");
  // The count of rejected records goes on a second line, after "\r". Here one of three records is
  // rejected and two are read.
  EXPECT_EQ(boxes.back().text,
            "2 towar(ów) odczytano z pliku TOWARY.TXT.\r"
            "1 towar(ów) nie odczytano (błędny format pliku).");
}

TEST_F(OknaTest, KeysOfTheSmallRegisterFamilyPointToTheMakersTool) {
  // 107, 132 and 133 form the small family, which gets an Informacja box. 126 and 100 get no box.
  // The file name is cleared in either case.
  for (int typ : {107, 132, 133, 126, 100}) {
    boxes.clear();
    // The register type is kept in TypINrKasy[1].
    TypINrKasy[1] = static_cast<uint8_t>(typ);
    NazwaPlikuZDanymiDoOdczytania = "x";
    W->Towarpodklawiszem1->Click();
    const bool maly = typ == 107 || typ == 132 || typ == 133;
    ASSERT_EQ(boxes.size(), maly ? 1u : 0u) << typ;
    if (maly) {
      EXPECT_EQ(boxes[0].title, "Informacja");
    }
    EXPECT_TRUE(NazwaPlikuZDanymiDoOdczytania.empty());
  }
}

TEST_F(OknaTest, HiddenDataMenuItemsKeepTheOperation) {
  // Each hidden data item records its operation: 1 for reading, 2 for writing, 3 for deleting.
  W->Odczytdanych1->Click();
  EXPECT_EQ(CzyOLubZLubK, 1);
  W->Zapisdanych1->Click();
  EXPECT_EQ(CzyOLubZLubK, 2);
  W->Kasowaniedanych1->Click();
  EXPECT_EQ(CzyOLubZLubK, 3);
}

TEST_F(OknaTest, ReaderTestOnAPortThatDoesNotOpenSaysSo) {
  // Port 4 is pointed at a path that does not exist, so opening it fails.
  ASSERT_TRUE(zorpisim::SetPortPath(4, dataDir() + "/no-such-port"));
  W->sePortSzeregowy->setValueProp(4);
  // The log is cleared so that only calls made by this click are examined.
  zorpisim::ClearCallLog();
  W->bTestCzytnikaWagi->Click();
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Nie udało otworzy się portu COM4"});
  EXPECT_TRUE(modals.empty());
  // The library keeps its port open again and the handshake is back on.
  std::vector<std::string> sterowanie;
  // Only the keep-open and CTS calls are collected, each as "name(first argument)". The last three
  // must be keep-open off, keep-open on, then CTS on.
  for (const auto& c : zorpisim::LoggedCalls())
    if (c.function == "_UstawieniePozostawiacOtwartyPortSzeregowy" || c.function == "UstawCTS")
      sterowanie.push_back(c.function + "(" + c.args.at(0) + ")");
  ASSERT_GE(sterowanie.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(sterowanie.end() - 3, sterowanie.end()),
            (std::vector<std::string>{"_UstawieniePozostawiacOtwartyPortSzeregowy(false)",
                                      "_UstawieniePozostawiacOtwartyPortSzeregowy(true)",
                                      "UstawCTS(true)"}));
}

TEST_F(OknaTest, PortTestsOpenThePageSPortAndCloseItAfterwards) {
  // A pseudo-terminal master. Its slave's name becomes port 3, so that port opens without any
  // hardware.
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(0, grantpt(master));
  ASSERT_EQ(0, unlockpt(master));
  ASSERT_TRUE(zorpisim::SetPortPath(3, ptsname(master)));
  W->sePortSzeregowy->setValueProp(3);
  for (TButton* b : {W->btestat, W->bTestCzytnikaWagi}) {
    int handle = -1;
    // The handle is read while the test window is modal. A handle of 0 or more shows the port was
    // open then, and one below 0 after the click shows it was closed.
    modalAnswers.push_back([&](TForm&) {
      handle = GetCOMHandle(1);
      return mrCancel;
    });
    modals.clear();
    b->Click();
    EXPECT_GE(handle, 0) << b->Name();
    EXPECT_EQ(modals.size(), 1u) << b->Name();
    EXPECT_LT(GetCOMHandle(1), 0) << b->Name();
  }
  EXPECT_TRUE(boxes.empty());
  close(master);
}

// DTR and RTS are ticked only when the time-outs were set and both lines went up; a box ticked
// by an earlier test does not stay so over a line that is down.
TEST_F(OknaTest, ModemTestTicksTheLinesOnlyWhenTheyWentUp) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(0, grantpt(master));
  ASSERT_EQ(0, unlockpt(master));
  ASSERT_TRUE(zorpisim::SetPortPath(3, ptsname(master)));
  // Port 3 opens, on the pseudo-terminal; port 4 does not open.
  ASSERT_TRUE(zorpisim::SetPortPath(4, dataDir() + "/no-such-port"));
  struct Przypadek {
    int port;
    const char* opis;
    bool otwarty;
  };
  for (const Przypadek& p : {Przypadek{3, "pseudo-terminal: no modem lines to raise", true},
                             Przypadek{4, "port that does not open", false}}) {
    SCOPED_TRACE(p.opis);
    {
      // The blockers tick both boxes without running their handlers, as an earlier test could
      // leave them. The blockers end at the closing brace.
      const QSignalBlocker b1(fTestAT->cbDTR), b2(fTestAT->cbRTS);
      fTestAT->cbDTR->setChecked(true);
      fTestAT->cbRTS->setChecked(true);
    }
    W->sePortSzeregowy->setValueProp(p.port);
    bool otwarty = false, podnosi = true, dtr = true, rts = true, odbiera = false;
    modalAnswers.push_back([&](TForm&) {
      otwarty = GetCOMHandle(1) >= 0;
      // Raising DTR fails in both cases: the pseudo-terminal has no modem lines, and port 4 has no
      // open handle. So both boxes must end unticked.
      podnosi = EscapeCommFunction(GetCOMHandle(1), SETDTR);
      dtr = fTestAT->cbDTR->Checked();
      rts = fTestAT->cbRTS->Checked();
      odbiera = fTestAT->TimerOdbierz->Enabled();
      return mrCancel;
    });
    W->btestat->Click();
    EXPECT_EQ(otwarty, p.otwarty);
    EXPECT_FALSE(podnosi);
    EXPECT_FALSE(dtr);
    EXPECT_FALSE(rts);
    EXPECT_TRUE(odbiera);
    EXPECT_FALSE(fTestAT->TimerOdbierz->Enabled());
  }
  EXPECT_TRUE(boxes.empty());
  close(master);
}

// Escape in the groups and units windows ends an open cell editor, its typing dropped, and
// never closes the window with its edits, from the grid or from the editor.
TEST_F(OknaTest, EscapeKeepsTheGroupsAndUnitsWindowsOpen) {
  struct Przypadek {
    TForm* okno;
    TColStringGrid* siatka;
  };
  for (const Przypadek& p : {Przypadek{OknoEdGrup, OknoEdGrup->sgGrupy},
                             Przypadek{OknoEdJednost, OknoEdJednost->sgJedn}}) {
    // Each window is first loaded from its own file, then shown.
    if (p.okno == OknoEdGrup)
      PokazOknoGrup("GRUPA.TXT");
    else
      PokazOknoJednostek("JEDNOST.TXT");
    p.okno->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(p.okno));
    // Escape is tried from the grid itself and from a cell editor that typing has opened.
    for (const bool edycja : {false, true}) {
      SCOPED_TRACE(p.okno->Name() + (edycja ? " editing" : ""));
      p.siatka->SetFocus();
      ASSERT_TRUE(QTest::qWaitFor([&] { return p.siatka->hasFocus(); }));
      // The grid moves to column 1, row 2. That cell's text is recorded to check that the typed
      // letters are dropped.
      p.siatka->MoveColRow(1, 2, true, true);
      const std::string przed = p.siatka->Cells(1, 2);
      if (edycja) {
        // Typing opens the cell's editor.
        QTest::keyClicks(p.siatka, "SERY");
        ASSERT_NE(QApplication::focusWidget(), p.siatka);
        ASSERT_TRUE(QApplication::focusWidget());
      }
      // The key goes to whichever widget has focus: the grid, or its editor.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
      EXPECT_TRUE(p.okno->isVisible());
      // Focus comes back to the grid, and the window stays open with the cell unchanged.
      EXPECT_EQ(QApplication::focusWidget(), p.siatka);
      EXPECT_EQ(p.siatka->Cells(1, 2), przed);
    }
    p.okno->Hide();
  }
  EXPECT_TRUE(boxes.empty());
}

// The window never shows values that a save would put over the card file's: it loads what is
// there, and says which file is missing.
TEST_F(OknaTest, DiscountCardWindowLoadsTheCardFileWhicheverFileIsMissing) {
  OknoKartaRabatowa->eIdentyfikator->setTextProp("123");
  // The cards are saved with identifier 123 so that each later load has a known value to find.
  ASSERT_TRUE(ZapiszKartyDoPliku());
  for (bool obaPliki : {false, true}) {
    // The first pass runs with kartust.txt renamed away; the second puts it back.
    if (!obaPliki) RenameFile("kartust.txt", "kartust.old");
    if (obaPliki) RenameFile("kartust.old", "kartust.txt");
    // "456" is typed before each click, so seeing "123" shows the window loaded the file instead
    // of keeping its fields.
    OknoKartaRabatowa->eIdentyfikator->setTextProp("456");
    std::string shown;
    modalAnswers.push_back([&](TForm&) {
      shown = OknoKartaRabatowa->eIdentyfikator->Text();
      return mrCancel;
    });
    boxes.clear();
    W->bEdycjaKartRab->Click();
    EXPECT_EQ(shown, "123");
    // A box appears only when kartust.txt is missing, and it says a save will create the file.
    EXPECT_EQ(boxTexts(), obaPliki ? std::vector<std::string>{}
                                   : std::vector<std::string>{
                                         "Nie ma pliku KARTUST.TXT; zapis utworzy go z wartości "
                                         "pokazanych w oknie."});
  }
}

TEST_F(OknaTest, AdvertisingTextsWindowShowsItsFile) {
  std::string caption;
  modalAnswers.push_back([&](TForm& f) {
    caption = f.Caption();
    return mrCancel;
  });
  W->bReklamy->Click();
  EXPECT_EQ(caption, "Definicje tekstów reklamowych z pliku SREKLAM.TXT");
}

TEST_F(OknaTest, GroupsAndUnitsWindowsShowTheirFiles) {
  std::vector<std::string> captions;
  auto zapisz = [&](TForm& f) {
    captions.push_back(f.Caption());
    return mrCancel;
  };
  // Two answers are queued, one per window, and are used in click order.
  modalAnswers.push_back(zapisz);
  modalAnswers.push_back(zapisz);
  W->bEdycjaGrupy->Click();
  W->bEdycjaJednostki->Click();
  EXPECT_EQ(captions,
            (std::vector<std::string>{"Grupy z pliku GRUPA.TXT", "Jednostki z pliku JEDNOST.TXT"}));
}

TEST_F(OknaTest, UnitsWindowWithABadFileIsNotShown) {
  // A line that is not a record makes the units window refuse to open, and a box explains why.
  writeFile("jednost.txt", "#1\r\n#\r\n#\r\nzla linia\r\n");
  W->bEdycjaJednostki->Click();
  EXPECT_TRUE(modals.empty());
  EXPECT_FALSE(boxes.empty());
}

TEST_F(OknaTest, NewerSettingsWindowOpensOnItsFirstPageWithDefaults) {
  // The separator is saved and set to ','. It is restored right after the click, before the
  // checks.
  const char saved = DecimalSeparator;
  DecimalSeparator = ',';
  TfUstawieniaKestrNowa& O = *fUstawieniaKestrNowa;
  // Page 2 and an unticked box are set beforehand, so the window has to reset both as it opens.
  O.pcKestrNowa->setActivePageIndex(2);
  O.cbDataBrak->setCheckedProp(false);
  int page = -1;
  bool defaults = false;
  modalAnswers.push_back([&](TForm&) {
    page = O.pcKestrNowa->ActivePageIndex();
    defaults = O.cbDataBrak->Checked();
    return mrCancel;
  });
  W->bUstawieniaNowaKestr->Click();
  DecimalSeparator = saved;
  EXPECT_EQ(page, 0);
  EXPECT_TRUE(defaults);
  // The separator in force when the window opened is kept in OldLocale.
  EXPECT_EQ(OldLocale, ",");
  EXPECT_EQ(modals, std::vector<std::string>{"fUstawieniaKestrNowa"});
}

TEST_F(OknaTest, LabelPrinterTextsFollowTheFirmwareLetter) {
  // With firmware letter 'A', e13a is enabled and the shorter mass label is used. With 'C', e13a
  // is disabled and "MASA NETTO: " is used.
  for (char litera : {'A', 'C'}) {
    LiteraWersjiUqi = litera;
    bool enabled = false;
    std::string masa;
    modalAnswers.push_back([&](TForm&) {
      enabled = fTekstyUqi->e13a->Enabled();
      masa = fTekstyUqi->e15->Text();
      return mrCancel;
    });
    W->bTekstyUqi->Click();
    EXPECT_EQ(enabled, litera == 'A') << litera;
    EXPECT_EQ(masa, litera == 'A' ? "MASA: " : "MASA NETTO: ") << litera;
  }
  // The letter is set back to 'A' for the tests that follow.
  LiteraWersjiUqi = 'A';
}

TEST_F(OknaTest, HiddenPaymentsLauncherShowsThePaymentsFile) {
  std::string caption;
  modalAnswers.push_back([&](TForm& f) {
    caption = f.Caption();
    return mrCancel;
  });
  // The hidden payments launcher still opens its window, and the window's caption names PLAT.TXT.
  W->bEdycjaPlatnosci->Click();
  EXPECT_EQ(modals, std::vector<std::string>{"OknoEdPlat"});
  EXPECT_EQ(caption, "Płatności z pliku PLAT.TXT");
}
