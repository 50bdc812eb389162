/*
 * Tests the data-exchange page of the main window. The page has rows of check box, file-name field
 * and gauge, plus the operation choice, the select and clear buttons, the restore at the end of a
 * run, and the data file-name check. Each test starts the program through the ProgramTest fixture
 * and reaches a row by its 1-based index through Check, NazwaPliku and Pasek. The Wiersze table
 * gives the expected names, caption, initial tick and file text for each index. widok folds each
 * row's visibility into one letter, so a whole page layout compares as a single string.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "devicelink/s_komunik.h"
#include "mainwindow/serwis_00.h"
#include "platform/screen.h"
#include "tests/support/fixture.h"

namespace {

// Expected start state of one row: check box name, its caption, whether it starts ticked,
// file-name field name, its text, and gauge name.
struct Wiersz {
  const char* check;
  const char* napis;
  bool zaznaczony;
  const char* pole;
  const char* plik;
  const char* pasek;
};

// Entry i-1 describes row i. The bound ties the table to IloscWierszyDanych, so an extra entry
// does not compile. Rows 13 to 15 are the only ones that start unticked.
const Wiersz Wiersze[TOknoGlowne::IloscWierszyDanych] = {
    {"CheckTowary", "TOWARY", true, "NazwaPlikuTowary", "TOWARY.TXT", "PasekTowary"},
    {"CheckGrupy", "GRUPY TOWAROWE", true, "NazwaPlikuGrupa", "GRUPA.TXT", "PasekGrupy"},
    {"CheckJednostki", "JEDNOSTKI", true, "NazwaPlikuJednostki", "JEDNOST.TXT", "PasekJednost"},
    {"CheckPlatnosci", "PŁATNOŚCI", true, "NazwaPlikuPlat", "PLAT.TXT", "PasekPlat"},
    {"CheckKlawTow", "KLAWISZE DEFINIOWALNE", true, "NazwaPlikuKlawisz", "KLAWISZ.TXT",
     "PasekKlawisz"},
    {"CheckWiazania", "WIĄZANIA", true, "NazwaPlikuWiazania", "WIAZ.TXT", "PasekWiaz"},
    {"CheckUstawienia", "USTAWIENIA", true, "NazwaPlikuUstawien",
     "BAJTY.TXT,DODATKI.TXT,HALO.TXT,SZUFMAX.TXT", "PasekBajty"},
    {"CheckNrKasy", "NUMER KASY", true, "NazwaPlikuNrKasy", "NRKASY.TXT", "PasekNrKasy"},
    {"CheckRabat", "MAKSYMALNY RABAT", true, "NazwaPlikuRabat", "RABAT.TXT", "PasekRabat"},
    {"CheckNarzut", "MAKSYMALNY NARZUT", true, "NazwaPlikuNarzut", "NARZUT.TXT", "PasekNarzut"},
    {"CheckWierszy", "ILOŚĆ WYSUWÓW", true, "NazwaPlikuWiersz", "WIERSZ.TXT", "PasekWiersz"},
    {"CheckPrzedrostki", "PRZEDROSTKI KODÓW KR.", true, "NazwaPlikuPrzedrostki", "PBARKOD.TXT",
     "PasekPrzedrostki"},
    {"CheckKartRab", "KARTY RABATOWE", false, "NazwaPlikuKartRab", "KARTRAB.TXT", "PasekKartRab"},
    {"CheckDodatkoweBarkody", "DODATKOWE BARKODY", false, "NazwaPlikuBarkody", "BARKOD.TXT",
     "PasekBarkody"},
    {"CheckWaga", "PRZYPISANIE DO WAG", false, "NazwaPlikuWaga", "TWAGA.TXT", "PasekWaga"},
    {"CheckPodatki", "STAWKI PODATKOWE", true, "NazwaPlikuPodatki", "VAT.TXT", "PasekVAT"},
    {"CheckKasjerzy", "KASJERZY", true, "NazwaPlikuKasjerzy", "KASJER.TXT", "PasekKasjerzy"},
    {"CheckRodzajeKasjerow", "RODZAJE KASJERÓW", true, "NazwaPlikuRodzajeKasjerow", "RODZAJE.TXT",
     "PasekRodzajeKasjerow"},
    {"CheckWaluty", "WALUTY", true, "NazwaPlikuWaluty", "WALUTA.TXT", "PasekWaluty"},
};

// Per row: "W" all shown, "C" check box and gauge shown, "-" nothing shown.
std::string widok(const TOknoGlowne& o) {
  // One letter per row in row order, so index i-1 of the result is row i. Example: 19 rows all
  // shown give nineteen 'W's.
  std::string s;
  for (int i = 1; i <= TOknoGlowne::IloscWierszyDanych; ++i) {
    const bool c = o.Check(i)->Visible(), p = o.NazwaPliku(i)->Visible(), g = o.Pasek(i)->Visible();
    // '?' marks any other mix, such as a field shown without its gauge, so it never equals an
    // expected 'W', 'C' or '-'.
    s += (c && p && g) ? 'W' : (c && g && !p) ? 'C' : (!c && !p && !g) ? '-' : '?';
  }
  return s;
}

// Puts every gauge at its maximum of 100, so a reset to zero shows up in sumaPaskow.
void wypelnijPaski(TOknoGlowne& o) {
  for (int i = 1; i <= TOknoGlowne::IloscWierszyDanych; ++i) o.Pasek(i)->setProgress(100);
}

// The range is 0 to 100, so the sum is 0 only when every gauge is at 0.
int sumaPaskow(const TOknoGlowne& o) {
  int s = 0;
  for (int i = 1; i <= TOknoGlowne::IloscWierszyDanych; ++i) s += o.Pasek(i)->Progress();
  return s;
}

}  // namespace

using StronaDanych = ProgramTest;

// Checks the start state: the page is at index 2 of pcGlowna, every row matches Wiersze, and the
// operation group lists read, write and erase with read chosen.
TEST_F(StronaDanych, RowsAndControlsAtStart) {
  startProgram();
  const TOknoGlowne& o = *OknoGlowne;
  EXPECT_EQ(o.tsDane->Caption(), "&Wymiana danych z kasą");
  EXPECT_EQ(o.pcGlowna->Pages(2), o.tsDane);
  EXPECT_EQ(o.GroupBox1->Caption(), "Zestaw danych");
  for (int i = 1; i <= TOknoGlowne::IloscWierszyDanych; ++i) {
    const Wiersz& w = Wiersze[i - 1];
    // Names the row's check box in any failure inside this iteration.
    SCOPED_TRACE(w.check);
    EXPECT_EQ(o.Check(i)->Name(), w.check);
    EXPECT_EQ(o.Check(i)->Caption(), w.napis);
    EXPECT_EQ(o.Check(i)->Checked(), w.zaznaczony);
    EXPECT_EQ(o.NazwaPliku(i)->Name(), w.pole);
    EXPECT_EQ(o.NazwaPliku(i)->Text(), w.plik);
    EXPECT_TRUE(o.NazwaPliku(i)->ReadOnly());
    EXPECT_EQ(o.NazwaPliku(i)->MaxLength(), 12);
    EXPECT_EQ(o.Pasek(i)->Name(), w.pasek);
    EXPECT_EQ(o.Pasek(i)->MinValue(), 0);
    EXPECT_EQ(o.Pasek(i)->MaxValue(), 100);
    EXPECT_EQ(o.Pasek(i)->Progress(), 0);
    // isHidden reports only an explicit hide of the widget itself, so it holds even though the
    // window has not been shown.
    for (QWidget* c : {static_cast<QWidget*>(o.Check(i)), static_cast<QWidget*>(o.NazwaPliku(i)),
                       static_cast<QWidget*>(o.Pasek(i))}) {
      EXPECT_TRUE(c->isEnabled());
      EXPECT_FALSE(c->isHidden());
    }
  }
  EXPECT_EQ(o.rgOperacja->Items().Count(), 3);
  EXPECT_EQ(o.rgOperacja->Items()[0], "Odczyt");
  EXPECT_EQ(o.rgOperacja->Items()[1], "Zapis");
  EXPECT_EQ(o.rgOperacja->Items()[2], "Kasowanie");
  EXPECT_EQ(o.rgOperacja->ItemIndex(), 0);
  EXPECT_EQ(o.KlawOZK->Caption(), "Wyko&naj");
  EXPECT_TRUE(o.KlawOZK->isDefault());
  EXPECT_EQ(o.bWybierz->Caption(), "Zaznacz wsz&ystkie");
  EXPECT_EQ(o.bZwolnij->Caption(), "&Odznacz wszystkie");
  EXPECT_EQ(o.cbOstrzegaj->Caption(), "Ostrze&gaj przed nadpisywaniem plików");
  EXPECT_FALSE(o.cbOstrzegaj->Checked());
}

// Each case gives the operation index, the first-generation flag, the type byte written to
// TypINrKasy[1], the expected layout and whether the overwrite warning shows. For example, write
// on type 43 hides rows 16 to 18, and type 121 hides only row 16. Erase leaves check box and gauge
// ('C') on 9 rows.
TEST_F(StronaDanych, RowsShownForReadWriteAndErase) {
  struct Case {
    int operacja;
    bool pierwszaGeneracja;
    int typ;
    const char* widok;
    bool ostrzegaj;
  };
  const Case cases[] = {
      {0, false, 43, "WWWWWWWWWWWWWWWWWWW", true},
      {1, false, 43, "WWWWWWWWWWWWWWW---W", false},
      {1, false, 121, "WWWWWWWWWWWWWWW-WWW", false},
      {1, true, 15, "WWWWWWWWWWWWWWW-W?W", false},  // row 18 kept as it was
      {2, false, 121, "CCCCCC-------CC---C", false},
      {2, true, 15, "CCCCCC-------CC---C", false},
  };
  // Every case starts the program afresh. ReleaseForms and ResetProgramState at the end keep one
  // case's forms and globals out of the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.operacja << " " << c.typ);
    startProgram();
    TOknoGlowne& o = *OknoGlowne;
    ObslugiwanaKasa1Generacji = c.pierwszaGeneracja;
    TypINrKasy[1] = static_cast<uint8_t>(c.typ);
    o.rgOperacja->setItemIndex(c.operacja);
    // The click handler runs after the index and flags are set, so the layout it builds follows
    // this case's flags.
    o.rgOperacjaClick(o.rgOperacja);
    const std::string oczekiwany = c.widok;
    const std::string jest = widok(o);
    // Compares row by row, skipping '?' positions, and reports the failing row 1-based.
    for (size_t i = 0; i < oczekiwany.size(); ++i)
      if (oczekiwany[i] != '?') {
        EXPECT_EQ(jest[i], oczekiwany[i]) << "row " << i + 1;
      }
    EXPECT_EQ(o.cbOstrzegaj->Visible(), c.ostrzegaj);
    Application->ReleaseForms();
    ResetProgramState();
  }
}

// With a first-generation register, write leaves row 18 in the state it had before. Coming from
// read it stays shown; coming from erase, which hides it, it stays hidden. Going back to read
// shows every row again.
TEST_F(StronaDanych, FirstGenerationWriteKeepsTheCashierKindsRowAsItWas) {
  startProgram();
  TOknoGlowne& o = *OknoGlowne;
  ObslugiwanaKasa1Generacji = true;
  TypINrKasy[1] = 15;
  o.rgOperacja->setItemIndex(1);  // from read
  EXPECT_EQ(widok(o), "WWWWWWWWWWWWWWW-WWW");
  o.rgOperacja->setItemIndex(2);
  o.rgOperacja->setItemIndex(1);  // from erase
  EXPECT_EQ(widok(o), "WWWWWWWWWWWWWWW-W-W");
  o.rgOperacja->setItemIndex(0);
  EXPECT_EQ(widok(o), "WWWWWWWWWWWWWWWWWWW");
}

// Choosing write, select all and clear all each bring every gauge back to 0.
TEST_F(StronaDanych, ChoosingAnOperationOrSelectingResetsEveryGauge) {
  startProgram();
  TOknoGlowne& o = *OknoGlowne;
  wypelnijPaski(o);
  o.rgOperacja->setItemIndex(1);
  EXPECT_EQ(sumaPaskow(o), 0);
  wypelnijPaski(o);
  o.bWybierz->Click();
  EXPECT_EQ(sumaPaskow(o), 0);
  wypelnijPaski(o);
  o.bZwolnij->Click();
  EXPECT_EQ(sumaPaskow(o), 0);
}

// Select all skips the disabled CheckWaga, but clear all unticks every row, including the disabled
// CheckKasjerzy. Inverting from all unticked then ticks only rows 1 to 7, 14 and 16. The rest stay
// unticked, including disabled rows 15 and 17.
TEST_F(StronaDanych, SelectAllSkipsDisabledRowsAndClearAllClearsThemToo) {
  startProgram();
  TOknoGlowne& o = *OknoGlowne;
  o.bZwolnij->Click();
  o.CheckWaga->setEnabled(false);
  o.bWybierz->Click();
  for (int i = 1; i <= TOknoGlowne::IloscWierszyDanych; ++i)
    EXPECT_EQ(o.Check(i)->Checked(), o.Check(i) != o.CheckWaga) << i;

  o.CheckKasjerzy->setEnabled(false);
  o.bZwolnij->Click();
  for (int i = 1; i <= TOknoGlowne::IloscWierszyDanych; ++i)
    EXPECT_FALSE(o.Check(i)->Checked()) << i;

  o.bOdwrocClick(&o);
  for (int i = 1; i <= TOknoGlowne::IloscWierszyDanych; ++i) {
    const bool odwrocony = i <= 7 || i == 14 || i == 16;
    EXPECT_EQ(o.Check(i)->Checked(), odwrocony) << i;
  }
}

// WlaczTS gives back the buttons, the warning box, pages 0, 1 and 3 and the arrow cursor. It
// leaves rgOperacja and page 4 disabled.
TEST_F(StronaDanych, EndOfRunGivesTheControlsBack) {
  startProgram();
  TOknoGlowne& o = *OknoGlowne;
  for (QWidget* w : std::initializer_list<QWidget*>{o.bWybierz, o.bZwolnij, o.KlawOZK,
                                                    o.cbOstrzegaj, o.rgOperacja})
    w->setEnabled(false);
  for (int i : {0, 1, 3, 4}) o.pcGlowna->Pages(i)->setEnabled(false);
  Screen->setCursor(crHourGlass);

  o.WlaczTS();
  EXPECT_TRUE(o.bWybierz->Enabled());
  EXPECT_TRUE(o.bZwolnij->Enabled());
  EXPECT_TRUE(o.KlawOZK->Enabled());
  EXPECT_TRUE(o.cbOstrzegaj->Enabled());
  EXPECT_FALSE(o.rgOperacja->Enabled());  // the run gives this back itself
  EXPECT_TRUE(o.pcGlowna->Pages(0)->Enabled());
  EXPECT_TRUE(o.pcGlowna->Pages(1)->Enabled());
  EXPECT_TRUE(o.pcGlowna->Pages(3)->Enabled());
  EXPECT_FALSE(o.pcGlowna->Pages(4)->Enabled());
  EXPECT_EQ(Screen->Cursor(), crArrow);
}

// A click hides the caret, and typing or Backspace leave the text GRUPA.TXT. Entering the field
// drops any selection.
TEST_F(StronaDanych, FileNameFieldsCannotBeEditedAndKeepNoSelection) {
  startProgram();
  TOknoGlowne& o = *OknoGlowne;
  o.Show();
  o.pcGlowna->setActivePage(o.tsDane);
  TEdit* pole = o.NazwaPlikuGrupa;
  QTest::mouseClick(pole, Qt::LeftButton);
  EXPECT_TRUE(pole->CaretHidden());
  QTest::keyClicks(pole, "abc");
  QTest::keyClick(pole, Qt::Key_Backspace);
  EXPECT_EQ(pole->Text(), "GRUPA.TXT");

  pole->selectAll();
  // The enter handler is called directly after selectAll, so a SelLength of 0 shows that the
  // handler itself cleared the selection.
  pole->OnEnter(pole);
  EXPECT_EQ(pole->SelLength(), 0);
}

// The static check accepts comma lists and non-ASCII letters, and refuses ';', tab, 0x01 and DEL.
// A run with the default names shows no box. A bad name counts only on a ticked row, and then
// gives one "Uwaga" box naming the text and the row caption, plus one beep.
TEST_F(StronaDanych, DataFileNameWithSemicolonOrControlCharacterIsRefused) {
  struct Case {
    std::string nazwa;
    bool dozwolona;
  };
  const Case cases[] = {
      {"TOWARY.TXT", true}, {"BAJTY.TXT,DODATKI.TXT,HALO.TXT,SZUFMAX.TXT", true},
      {"ŁĄKA.TXT", true},   {"A;B.TXT", false},
      {"A\tB.TXT", false},  {std::string("A\x01.TXT"), false},
      {"\x7F", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TOknoGlowne::NazwaPlikuDanychDozwolona(c.nazwa), c.dozwolona) << c.nazwa;

  startProgram();
  TOknoGlowne& o = *OknoGlowne;
  o.KlawOZK->Click();
  // Every default file name passes, so executing shows no box.
  EXPECT_TRUE(boxes.empty());

  o.NazwaPlikuWaluty->setTextProp("WALUTA.TXT;KONFIG.TXT");
  o.CheckWaluty->setCheckedProp(false);
  // With its row unticked, the bad name does not fail the check.
  EXPECT_TRUE(o.NazwyPlikowDanychPoprawne());  // not chosen, not used
  o.CheckWaluty->setCheckedProp(true);
  o.KlawOZK->Click();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Uwaga");
  EXPECT_EQ(boxes[0].text,
            "Niedozwolona nazwa pliku danych „WALUTA.TXT;KONFIG.TXT” (WALUTY).\rNazwa pliku nie "
            "może zawierać znaku „;” ani znaków sterujących.");
  EXPECT_EQ(beeps(), 1);
}
