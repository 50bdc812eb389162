// Keys and pastes in the list and goods windows' cells land where the user sees them, or nowhere:
// a character typed on a column without an editor is dropped, a cell copied from a spreadsheet
// is pasted as one line and a value the cell refuses is told, and a hidden column is passed over.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "editors/s_e_gru.h"
#include "editors/s_e_jedn.h"
#include "platform/codepage.h"
#include "platform/sysutils.h"
#include "tests/editors/okno_towarow_kasa_support.h"
#include "tests/support/input_notice.h"

namespace {

class KlawiszeWKomorkachTest : public GoodsTransferTest {
 protected:
  void pokaz(TForm* o) {
    o->Show();
    o->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(o));
    QApplication::processEvents();
  }
  void pokazTowary() {
    okno->WypelnijStringGridTowarami(1, 26);
    okno->setKeyPreview(true);
    pokaz(okno.get());
    okno->FormShow(nullptr);
    QApplication::processEvents();
  }
  static void klikKomorki(TColStringGrid* g, int col, int row) {
    const TRect r = g->CellRect(col, row);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, QPoint(r.Left + 4, r.Top + 4));
    QApplication::processEvents();
  }
  static void klawisz(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), k, m);
    QApplication::processEvents();
  }
  static void pisz(const char* tekst) {
    QTest::keyClicks(QApplication::focusWidget(), tekst);
    QApplication::processEvents();
  }
};

struct SiatkaZNumerem {
  const char* opis;
  std::function<TForm*()> okno;
  std::function<TColStringGrid*()> siatka;
  int nazwa;  // the column of the name, beside the column without an editor
  const char* klawisz;
};

}  // namespace

// The number cell current (a click leaves it there), a digit: nothing shows; Right or Down and on
// to the name leave every name as it was, the digit in none of them.
TEST_F(KlawiszeWKomorkachTest, ADigitTypedOnTheNumberColumnIsDropped) {
  TypINrKasy[1] = 0;
  slot(5) = towar(5, "CHLEB");
  slot(6) = towar(6, "MASLO");
  const std::vector<SiatkaZNumerem> siatki = {
      {"groups", []() -> TForm* { return OknoEdGrup; }, [] { return OknoEdGrup->sgGrupy; }, 1, "5"},
      {"units", []() -> TForm* { return OknoEdJednost; }, [] { return OknoEdJednost->sgJedn; }, 1,
       "5"},
      {"goods", [this]() -> TForm* { return okno.get(); }, [this] { return okno->sgTowary; },
       K::kNazwa, "7"},
  };
  for (const SiatkaZNumerem& s : siatki) {
    TForm* o = s.okno();
    TColStringGrid* g = s.siatka();
    if (o == okno.get()) {
      pokazTowary();
    } else {
      g->setCells(1, 5, "SZT.");
      g->setCells(1, 6, "KG");
      pokaz(o);
    }
    for (Qt::Key ruch : {Qt::Key_Right, Qt::Key_Down}) {
      SCOPED_TRACE(std::string(s.opis) + (ruch == Qt::Key_Right ? " Right" : " Down"));
      const std::string piaty = g->Cells(s.nazwa, 5), szosty = g->Cells(s.nazwa, 6);
      klikKomorki(g, 0, 5);
      ASSERT_EQ(g->Col(), 0);
      ASSERT_EQ(g->Row(), 5);
      pisz(s.klawisz);
      EXPECT_EQ(g->CellEditor(), nullptr);
      klawisz(ruch);
      if (ruch == Qt::Key_Down) klawisz(Qt::Key_Right);
      const int wiersz = ruch == Qt::Key_Right ? 5 : 6;
      EXPECT_EQ(g->Col(), s.nazwa);
      ASSERT_NE(g->CellEditor(), nullptr);
      auto* m = dynamic_cast<TMaskEditCellEditor*>(g->CellEditor());
      ASSERT_NE(m, nullptr);
      EXPECT_EQ(Trim(m->MaskEdit()->Text()), Trim(wiersz == 5 ? piaty : szosty));
      klawisz(Qt::Key_Down);
      EXPECT_EQ(Trim(g->Cells(s.nazwa, 5)), Trim(piaty));
      EXPECT_EQ(Trim(g->Cells(s.nazwa, 6)), Trim(szosty));
      if (o == okno.get()) {
        EXPECT_FALSE(slot(5).Modyfikowany);
        EXPECT_FALSE(slot(6).Modyfikowany);
        EXPECT_EQ(Trim(g->Cells(K::kStatus, wiersz)), "");
      }
    }
    o->hide();
  }
}

// One cell copied from a spreadsheet, pasted with Ctrl+V into the price or the barcode cell and
// taken by Enter; a value the cell refuses is told by the notice at the cell, no box, and the
// cell shows what the goods record holds.
TEST_F(KlawiszeWKomorkachTest, APastedSpreadsheetCellIsTakenOrToldInThePriceAndBarcode) {
  slot(1) = towar(1, "CHLEB");
  pokazTowary();
  struct Przypadek {
    int kolumna;
    const char* schowek;
    const char* komorka;
    const char* powiedziano;  // the start of the box, or none
  } przypadki[] = {
      {K::kCena, "399\r\n", "399", nullptr},
      {K::kCena, "1250\n", "1250", nullptr},
      {K::kBarkod, "5901234123457\r\n", "5901234123457", nullptr},
      {K::kCena, "3,99\r\n", "1250", "Cena „3,99” (PLU 1) nie została przyjęta"},
      {K::kBarkod, "59012A\r\n", "5901234123457", "Barkod „59012A” (PLU 1) nie został przyjęty"},
  };
  TColStringGrid* g = okno->sgTowary;
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.schowek);
    boxes.clear();
    CloseInputNotices();
    klikKomorki(g, p.kolumna, 1);
    ASSERT_EQ(g->Col(), p.kolumna);
    ASSERT_NE(g->CellEditor(), nullptr);
    QApplication::clipboard()->setText(QString::fromUtf8(p.schowek));
    klawisz(Qt::Key_A, Qt::ControlModifier);
    klawisz(Qt::Key_V, Qt::ControlModifier);
    klawisz(Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(g->Cells(p.kolumna, 1), p.komorka);
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxTexts());
    if (p.powiedziano)
      EXPECT_TRUE(ShownInputNotice().startsWith(toQ(p.powiedziano)))
          << ShownInputNotice().toStdString();
    else
      EXPECT_TRUE(ShownInputNotice().isEmpty()) << ShownInputNotice().toStdString();
  }
  EXPECT_EQ(slot(1).cena, 1250u);
  EXPECT_EQ(slot(1).BKOD.str(), "5901234123457");
  EXPECT_TRUE(slot(1).Modyfikowany);
}

// A value refused as the edit ends by Down, and the next row's value typed at once: the refusal
// is a notice under the cell that takes no key, so every key typed for the next row lands there;
// the refused row keeps its value and the notice quotes what was refused. The linked PLU's arrows
// step a number they can hold, so its next value is taken by Enter.
TEST_F(KlawiszeWKomorkachTest, ARefusedValueTakesNoKeyTypedForTheNextRow) {
  for (int plu = 1; plu <= 5; ++plu) slot(plu) = towar(static_cast<uint16_t>(plu), "TOWAR");
  pokazTowary();
  struct Przypadek {
    int kolumna;
    const char* odrzucony;
    bool wklejony;  // a barcode's editor takes digits only: the refused one comes by a paste
    const char* nastepny;
    Qt::Key konczy;  // the key that takes the next row's value
    int wierszPo;
    const char* powiedziano;
    std::function<std::string(const PojedynczyTowar&)> pole;
  } przypadki[] = {
      {K::kCena, "1234567890", false, "321", Qt::Key_Down, 5,
       "Cena „1234567890” (PLU 3) nie została przyjęta: cena w groszach to same cyfry, najwyżej 8.",
       [](const PojedynczyTowar& t) { return std::to_string(t.cena); }},
      {K::kBarkod, "59012A", true, "5901234123457", Qt::Key_Down, 5,
       "Barkod „59012A” (PLU 3) nie został przyjęty: barkod to same cyfry.",
       [](const PojedynczyTowar& t) { return t.BKOD.str(); }},
      {K::kPLUWiazane, "70000", false, "321", Qt::Key_Return, 4,
       "PLU wiązane „70000” (PLU 3) nie zostało przyjęte: to liczba od 0 do 65535.",
       [](const PojedynczyTowar& t) { return std::to_string(t.PLUTowaruZwiazanego); }},
  };
  TColStringGrid* g = okno->sgTowary;
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.odrzucony);
    boxes.clear();
    CloseInputNotices();
    const std::string trzeci = p.pole(slot(3)), komorka = g->Cells(p.kolumna, 3);
    klikKomorki(g, p.kolumna, 3);
    ASSERT_EQ(g->Col(), p.kolumna);
    ASSERT_EQ(g->Row(), 3);
    klawisz(Qt::Key_A, Qt::ControlModifier);
    if (p.wklejony) {
      QApplication::clipboard()->setText(QString::fromUtf8(p.odrzucony));
      klawisz(Qt::Key_V, Qt::ControlModifier);
    } else {
      pisz(p.odrzucony);
    }
    klawisz(Qt::Key_Down);
    pisz(p.nastepny);
    klawisz(p.konczy);
    QApplication::processEvents();
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxTexts());
    EXPECT_EQ(ShownInputNotice(), toQ(p.powiedziano));
    EXPECT_EQ(p.pole(slot(4)), p.nastepny);
    EXPECT_EQ(p.pole(slot(3)), trzeci);
    EXPECT_EQ(g->Cells(p.kolumna, 3), komorka);
    EXPECT_EQ(g->Row(), p.wierszPo);
  }
}

// "34 znaki" hides the description column (0 wide): Tab from the name, a letter and Tab put the
// letter in the tax cell that shows; Left from there comes back to the name.
TEST_F(KlawiszeWKomorkachTest, TabAndLeftPassOverTheHiddenDescription) {
  slot(1) = towar(1, "CHLEB");
  okno->rgDlugoscNazwy->setItemIndex(1);
  okno->rgDlugoscNazwyClick(nullptr);
  TColStringGrid* g = okno->sgTowary;
  ASSERT_EQ(g->ColWidths(K::kOpis), 0);
  pokazTowary();
  klikKomorki(g, K::kNazwa, 1);
  klawisz(Qt::Key_F2);
  klawisz(Qt::Key_Tab);
  EXPECT_EQ(g->Col(), K::kStawka);
  // The tax is a list: a letter picks its item.
  pisz("C");
  klawisz(Qt::Key_Tab);
  EXPECT_EQ(g->Cells(K::kStawka, 1), "C");
  EXPECT_EQ(slot(1).Stawka, 3);
  EXPECT_EQ(Trim(slot(1).Opis.str()), "");
  EXPECT_EQ(g->Col(), K::kGrupa);
  klawisz(Qt::Key_Left);
  klawisz(Qt::Key_Left);
  EXPECT_EQ(g->Col(), K::kNazwa);
  klawisz(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(g->Col(), K::kPLU);
}
