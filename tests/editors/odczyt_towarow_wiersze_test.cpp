// "ODCZYT z pliku" in the goods window leaves every row holding what it read, seen or not: the
// last PLU, a row scrolled past before the read and a row never shown save as the file holds
// them, also after the name-length switch, and a save that fails after a read keeps the files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QRadioButton>
#include <QTest>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "devicelink/s_e_argu.h"
#include "editors/s_e_wyb_plik.h"
#include "platform/sysutils.h"
#include "tests/editors/okno_towarow_kasa_support.h"

namespace {

void klik(QWidget* w, QPoint p) {
  QTest::mouseClick(w, Qt::LeftButton, {}, p);
  QApplication::processEvents();
}
void klikPrzycisku(QWidget* b) {
  klik(b, b->rect().center());
}
void klikKomorki(TColStringGrid* g, int col, int row) {
  const TRect r = g->CellRect(col, row);
  klik(g->viewport(), QPoint(r.Left + 4, r.Top + 4));
}
void klawisz(Qt::Key k) {
  QTest::keyClick(QApplication::focusWidget(), k);
  QApplication::processEvents();
}

std::string plikTowarow(const std::vector<PojedynczyTowar>& towary, bool Nazwa34) {
  std::string s = "#1\r\n#\r\n#\r\n";
  for (const PojedynczyTowar& t : towary) DopiszLinieTowaru(s, t, Nazwa34);
  return s;
}

// Byte for byte, told by the first line that differs: a diff of two large files would not fit.
::testing::AssertionResult TeSameBajty(const std::string& jest, const std::string& ma) {
  if (jest == ma) return ::testing::AssertionSuccess();
  size_t p = 0;
  while (p < jest.size() && p < ma.size() && jest[p] == ma[p]) ++p;
  const size_t od = jest.rfind('\n', p) == std::string::npos ? 0 : jest.rfind('\n', p) + 1;
  return ::testing::AssertionFailure()
         << "differ at byte " << p << ": " << ::testing::PrintToString(jest.substr(od, 100))
         << " instead of " << ::testing::PrintToString(ma.substr(od, 100));
}

class OdczytTowarowTest : public GoodsTransferTest {
 protected:
  // A good as the window keeps it: the name in code page 852.
  static PojedynczyTowar towar852(uint16_t plu, const std::string& nazwa, uint32_t cena,
                                  const std::string& opis = "") {
    PojedynczyTowar t = towar(plu, PrzerobNapisNaLatin2(nazwa));
    t.Opis = PrzerobNapisNaLatin2(opis);
    t.cena = cena;
    return t;
  }
  // The goods of the simulated register's sample shop.
  static std::vector<PojedynczyTowar> sklep() {
    return {towar852(1, "CHLEB ZWYKŁY", 450),    towar852(2, "MLEKO 3,2% 1L", 329),
            towar852(3, "JABŁKA", 599),          towar852(4, "SER GOUDA", 2999),
            towar852(5, "BUTELKA ZWROTNA", 50),  towar852(6, "WODA MINERAL. 1,5L", 199),
            towar852(7, "MĄKA PSZENNA 1KG", 289)};
  }
  // The window opened over TOWARY.TXT as the main window opens it, the name editor on PLU 1.
  void otworz() {
    // A file a save of an earlier case wrote beside TOWARY.TXT is no part of this one.
    for (const char* p : {"wiaz.txt", "twaga.txt", "towary.tx_", "wiaz.tx_", "twaga.tx_"})
      std::filesystem::remove(p);
    uint16_t zle = 0;
    PokazOknoWyboru(true, zle);
    ASSERT_EQ(zle, 0);
    okno->WypelnijStringGridTowarami(1, K::WidoczneWiersze);
    okno->show();
    okno->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(okno.get()));
    okno->FormShow(nullptr);
    QApplication::processEvents();
    boxes.clear();
  }
  void odczyt(const std::string& box) {
    boxes.clear();
    klikPrzycisku(okno->bOdczytajBaze);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{box});
    boxes.clear();
  }
  void zapis(const std::string& box) {
    boxes.clear();
    answers = {IDYES};
    klikPrzycisku(okno->bZapiszBaze);
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{"Czy nadpisać plik TOWARY.TXT?", box}));
    boxes.clear();
  }
  // Names of the grid row as the user sees it, trimmed.
  std::string nazwaWSiatce(int row) const { return Trim(cell(K::kNazwa, row)); }
};

}  // namespace

// The file gains PLU 65535, or holds it with another name and price: the read takes it, the row
// shows it and the save writes the file as read, byte for byte, with the editor open where the
// user left it.
TEST_F(OdczytTowarowTest, TheLastPluReadIsSavedAsRead) {
  struct Przypadek {
    const char* opis;
    std::vector<PojedynczyTowar> stare, nowe;
    const char* odczytano;
  };
  std::vector<PojedynczyTowar> zNowym = sklep(), zeStarym = sklep(), zNowszym = sklep();
  zNowym.push_back(towar852(65535, "PIWO ŻYWIEC 0,5L", 349));
  zeStarym.push_back(towar852(65535, "PIWO STARE OLD", 100));
  zNowszym.push_back(towar852(65535, "PIWO NOWE NEW", 250));
  // The row under the open editor changes too.
  zNowszym[1] = towar852(2, "MLEKO 2% 1L", 300);
  const Przypadek przypadki[] = {
      {"a new PLU 65535", sklep(), zNowym, "8 towar(ów) odczytano z pliku TOWARY.TXT."},
      {"PLU 65535 changed", zeStarym, zNowszym, "8 towar(ów) odczytano z pliku TOWARY.TXT."},
      {"PLU 65535 gone", zeStarym, sklep(), "7 towar(ów) odczytano z pliku TOWARY.TXT."},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.opis);
    BazaTowarowaWPamieci1.fill(PojedynczyTowar{});
    writeFile("TOWARY.TXT", plikTowarow(p.stare, false));
    otworz();
    // The user has looked at the last PLU and come back to PLU 2's name.
    klawisz(Qt::Key_End);
    klawisz(Qt::Key_Home);
    klikKomorki(okno->sgTowary, K::kNazwa, 2);
    const std::string nowy = plikTowarow(p.nowe, false);
    writeFile("TOWARY.TXT", nowy);

    odczyt(p.odczytano);
    const bool jest = p.nowe.back().PLU == 65535;
    EXPECT_EQ(BazaTowarowaWPamieci1[65535].PLU, jest ? 65535 : 0);
    EXPECT_EQ(BazaTowarowaWPamieci1[65535].cena, jest ? p.nowe.back().cena : 0u);
    klawisz(Qt::Key_End);
    EXPECT_EQ(okno->sgTowary->Row(), 65535);
    EXPECT_EQ(nazwaWSiatce(65535), jest ? PrzerobNapisZLatin2(p.nowe.back().Nazwa.str()) : "");
    klawisz(Qt::Key_Home);
    zapis(jest ? "8 towar(ów) zapisano" : "7 towar(ów) zapisano");
    EXPECT_EQ(readFile("TOWARY.TXT"), nowy);
    EXPECT_FALSE(DaneWOkienkuBylyModyfikowane);
    okno->hide();
  }
}

// A base of every PLU read over a smaller one is saved and sent whole.
TEST_F(OdczytTowarowTest, AFullBaseReadIsSavedAndSentWhole) {
  writeFile("TOWARY.TXT", plikTowarow(sklep(), false));
  otworz();
  std::string plik = "#1\r\n#\r\n#\r\n";
  for (uint32_t plu = 1; plu <= 65535; ++plu) {
    char nazwa[32];
    std::snprintf(nazwa, sizeof nazwa, "TOWAR %05u", plu);
    DopiszLinieTowaru(plik, towar852(static_cast<uint16_t>(plu), nazwa, plu), false);
  }
  // "Czyść zakresy" gives every row cells of its own, which the read fills anew.
  klikPrzycisku(okno->SpeedButton2);
  writeFile("TOWARY.TXT", plik);
  odczyt("65535 towar(ów) odczytano z pliku TOWARY.TXT.");
  for (const int row : {2, 40000, 65535})
    EXPECT_EQ(nazwaWSiatce(row),
              "TOWAR " + std::string(5 - std::to_string(row).size(), '0') + std::to_string(row));
  zapis("65535 towar(ów) zapisano");
  EXPECT_TRUE(TeSameBajty(readFile("TOWARY.TXT"), plik));

  // A device that holds every PLU number.
  ASSERT_TRUE(zorpisim::SetRegister(146, 1));
  klikPrzycisku(okno->bZapisCzesciowy);
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Wysłano do kasy    : 65535 towarów\n"
                                                 "Zapisano           : 65535 towarów\n"
                                                 "Błędów             : 0 towarów\n"});
  EXPECT_TRUE(TeSameBajty(readFile("TOWARY.TXT"), plik));
}

// 80 goods with long names, the grid scrolled down past them, the file read anew: the name-length
// switch, either way, writes the new names of every row, seen, scrolled past or not.
TEST_F(OdczytTowarowTest, TheNameLengthSwitchAfterAReadTakesTheNamesRead) {
  for (const bool z34 : {false, true}) {
    SCOPED_TRACE(z34 ? "34 to 18/19" : "18/19 to 34");
    BazaTowarowaWPamieci1.fill(PojedynczyTowar{});
    okno->rgDlugoscNazwy->setItemIndex(z34 ? 1 : 0);
    auto towary = [](const char* poczatek) {
      std::vector<PojedynczyTowar> w;
      for (uint16_t plu = 1; plu <= 80; ++plu) {
        char reszta[16];
        std::snprintf(reszta, sizeof reszta, "%03u DLUGI", plu);
        w.push_back(towar852(plu, poczatek, 100 + plu, reszta));
      }
      return w;
    };
    // Each name is 18 characters and the rest: both layouts write the same name field.
    const std::vector<PojedynczyTowar> stare = towary("STARY TOWAR NUMER ");
    const std::vector<PojedynczyTowar> nowe = towary("NOWY  TOWAR NUMER ");
    ASSERT_EQ(plikTowarow(stare, false), plikTowarow(stare, true));
    writeFile("TOWARY.TXT", plikTowarow(stare, z34));
    otworz();
    for (int i = 0; i < 3; ++i) klawisz(Qt::Key_PageDown);
    EXPECT_GE(okno->sgTowary->Row(), 76);
    EXPECT_EQ(nazwaWSiatce(60), z34 ? "STARY TOWAR NUMER 060 DLUGI" : "STARY TOWAR NUMER");
    const std::string nowy = plikTowarow(nowe, z34);
    writeFile("TOWARY.TXT", nowy);

    odczyt("80 towar(ów) odczytano z pliku TOWARY.TXT.");
    EXPECT_EQ(nazwaWSiatce(1), z34 ? "NOWY  TOWAR NUMER 001 DLUGI" : "NOWY  TOWAR NUMER");
    klikPrzycisku(okno->rgDlugoscNazwy->Button(z34 ? 0 : 1));
    ASSERT_EQ(okno->rgDlugoscNazwy->ItemIndex(), z34 ? 0 : 1);
    for (const int row : {1, 40, 60})
      EXPECT_EQ(nazwaWSiatce(row),
                Trim(PrzerobNapisZLatin2(z34 ? nowe[static_cast<size_t>(row - 1)].Nazwa.str()
                                             : nowe[static_cast<size_t>(row - 1)].Nazwa.str() +
                                                   nowe[static_cast<size_t>(row - 1)].Opis.str())));
    zapis("80 towar(ów) zapisano");
    EXPECT_EQ(readFile("TOWARY.TXT"), nowy);
    okno->hide();
  }
}

// A save after a read that cannot write its files (a disk that fills, a directory that takes no
// new file) tells so and leaves the files the read took, byte for byte.
TEST_F(OdczytTowarowTest, AFailedSaveAfterAReadKeepsTheFiles) {
  for (const bool pelny : {true, false}) {
    SCOPED_TRACE(pelny ? "a full disk" : "a frozen directory");
    BazaTowarowaWPamieci1.fill(PojedynczyTowar{});
    writeFile("TOWARY.TXT", plikTowarow(sklep(), false));
    otworz();
    std::vector<PojedynczyTowar> nowe = sklep();
    nowe.push_back(towar852(65535, "PIWO ŻYWIEC 0,5L", 349));
    writeFile("TOWARY.TXT", plikTowarow(nowe, false));
    odczyt("8 towar(ów) odczytano z pliku TOWARY.TXT.");
    const std::map<std::string, std::string> przed = EntriesOf();
    answers = {IDYES};
    {
      std::unique_ptr<FileSizeLimit> limit;
      std::unique_ptr<FrozenDir> zamrozony;
      if (pelny)
        limit = std::make_unique<FileSizeLimit>(200);
      else
        zamrozony = std::make_unique<FrozenDir>();
      if (zamrozony) {
        ASSERT_TRUE(zamrozony->ok());
      }
      klikPrzycisku(okno->bZapiszBaze);
    }
    ASSERT_EQ(boxes.size(), 2u) << ::testing::PrintToString(boxTexts());
    EXPECT_EQ(boxes[0].text, "Czy nadpisać plik TOWARY.TXT?");
    EXPECT_NE(boxes[1].text.find("TOWARY.TXT"), std::string::npos) << boxes[1].text;
    EXPECT_EQ(boxes[1].text.find("zapisano"), std::string::npos) << boxes[1].text;
    EXPECT_EQ(EntriesOf(), przed);
    boxes.clear();
    // The window still holds what it read: a save that can write writes it.
    zapis("8 towar(ów) zapisano");
    EXPECT_EQ(readFile("TOWARY.TXT"), plikTowarow(nowe, false));
    okno->hide();
  }
}
