// A value typed into a cell and not yet left, then a button of the window clicked: what the
// button saves or sends is the typed value, in the file and in the register.
#include <QApplication>
#include <QTest>
#include <ostream>
#include <string>
#include <vector>

#include "devicelink/s_e_argu.h"
#include "devicelink/s_komunik.h"
#include "devicelink/s_ozk.h"
#include "editors/s_e_gru.h"
#include "editors/s_e_jedn.h"
#include "platform/grids.h"
#include "settings/ustawieniakestrnowa.h"
#include "tests/settings/ustawienia_support.h"
#include "tests/support/fixture.h"
#include "zorpi/simcontrol.h"

namespace wpisane_w_komorce {

std::string Zlaczone(const std::vector<std::string>& Linie) {
  std::string s;
  for (const std::string& l : Linie) s += l + "\n";
  return s;
}

struct OknoZSiatka {
  TForm* Okno;
  TCustomGrid* Siatka;
  TButton* Zapis;     // "ZAPIS do pliku"
  TButton* DoKasy;    // "ZAPIS do kasy"
  std::string Plik;   // the file both buttons write
  std::string Zbior;  // the register's data set "ZAPIS do kasy" fills
};

class WpisanePrzedZapisem : public KasaBezBitow {
 protected:
  // A click at a point of a widget as the window system gives it.
  static void Kliknij(QWidget* w, QPoint p) {
    QWidget* okno = w->window();
    QTest::mouseClick(okno->windowHandle(), Qt::LeftButton, {}, w->mapTo(okno, p));
  }
  // Clicks the cell and types into it, as a user does; the cell is not left.
  static void Wpisz(TCustomGrid* g, int Kol, int Wiersz, const std::string& Tekst) {
    const TRect r = g->CellRect(Kol, Wiersz);
    Kliknij(g->viewport(), QPoint(r.Left + 5, r.Top + 5));
    for (char c : Tekst) QTest::keyClick(QApplication::focusWidget(), c);
  }
};

enum class Okno { Rabaty, Grupy, Jednostki };

OknoZSiatka Otworz(Okno W) {
  switch (W) {
    case Okno::Rabaty: {
      PrzygotujOknoUstawienKestrNowa();
      TfUstawieniaKestrNowa* o = fUstawieniaKestrNowa;
      o->Show();
      o->pcKestrNowa->setActivePage(o->tsRabatyNarzuty);
      return {o, o->sgRabatNarzut, o->KlawZapisz, o->bZapisDoKasy, "rngrupa.txt", "rngrupa"};
    }
    case Okno::Grupy: {
      TOknoEdGrup* o = OknoEdGrup;
      PokazOknoGrup(NazwyPlikow[4]);
      o->Show();
      return {o, o->sgGrupy, o->KlawZapisz, o->bZapisDoKasy, NazwyPlikow[4], "grupa"};
    }
    case Okno::Jednostki:
      break;
  }
  TOknoEdJednost* o = OknoEdJednost;
  PokazOknoJednostek(NazwyPlikow[5]);
  o->Show();
  return {o, o->sgJedn, o->KlawZapisz, o->bZapisDoKasy, NazwyPlikow[5], "jednost"};
}

struct Przypadek {
  const char* Nazwa;
  Okno W;
  bool DoKasy;  // "ZAPIS do kasy"; else "ZAPIS do pliku"
  int Kol, Wiersz;
  const char* Wpisane;
  const char* WPliku;  // the line of the file, and of the register's set, with the value
  friend void PrintTo(const Przypadek& p, std::ostream* os) { *os << p.Nazwa; }
};

class WpisaneWKomorce : public WpisanePrzedZapisem,
                        public ::testing::WithParamInterface<Przypadek> {};

TEST_P(WpisaneWKomorce, TheButtonSavesAndSendsTheValueTypedIntoTheCell) {
  const Przypadek& p = GetParam();
  const OknoZSiatka o = Otworz(p.W);
  ASSERT_TRUE(QTest::qWaitForWindowActive(o.Okno));
  Wpisz(o.Siatka, p.Kol, p.Wiersz, p.Wpisane);
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  ASSERT_NE(QApplication::focusWidget(), o.Siatka) << "no cell editor opened";
  boxes.clear();
  TButton* b = p.DoKasy ? o.DoKasy : o.Zapis;
  Kliknij(b, b->rect().center());
  EXPECT_EQ(boxes.size(), 1u) << Zlaczone(boxTexts());
  if (!boxes.empty()) {
    EXPECT_EQ(boxes.back().text.rfind("Zapisano", 0), 0u) << boxes.back().text;
  }
  const std::string Plik = readFile(o.Plik);
  EXPECT_NE(Plik.find(p.WPliku), std::string::npos) << Plik;
  if (p.DoKasy) {
    const std::string Kasa = Zlaczone(zorpisim::StoredLines(o.Zbior));
    EXPECT_NE(Kasa.find(p.WPliku), std::string::npos) << Kasa;
  }
  o.Okno->Hide();
}

INSTANTIATE_TEST_SUITE_P(
    Okna, WpisaneWKomorce,
    ::testing::Values(
        Przypadek{"Discounts_ToFile", Okno::Rabaty, false, 1, 5, "42", "$05\t42\t100"},
        Przypadek{"Discounts_ToRegister", Okno::Rabaty, true, 1, 6, "43", "$06\t43\t100"},
        Przypadek{"Groups_ToFile", Okno::Grupy, false, 1, 3, "OWOCE", "$3\tOWOCE"},
        Przypadek{"Groups_ToRegister", Okno::Grupy, true, 1, 4, "NAPOJE", "$4\tNAPOJE"},
        Przypadek{"Units_ToFile", Okno::Jednostki, false, 1, 2, "LITR", "$2\tLITR"},
        Przypadek{"Units_ToRegister", Okno::Jednostki, true, 1, 3, "PARA", "$3\tPARA"}),
    [](const ::testing::TestParamInfo<Przypadek>& i) { return std::string(i.param.Nazwa); });

}  // namespace wpisane_w_komorce
