// A value typed into a cell and not yet left, then a button of the window clicked: what the
// button saves or sends is the typed value, in the file and in the register.
#include <QApplication>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "devicelink/s_e_argu.h"
#include "devicelink/s_komunik.h"
#include "editors/s_e_gru.h"
#include "editors/s_e_jedn.h"
#include "platform/grids.h"
#include "settings/ustawieniakestrnowa.h"
#include "tests/support/fixture.h"
#include "zorpi/simcontrol.h"

namespace {

std::string Zlaczone(const std::vector<std::string>& Linie) {
  std::string s;
  for (const std::string& l : Linie) s += l + "\n";
  return s;
}

struct OknoZSiatka {
  TForm* Okno;
  TCustomGrid* Siatka;
  TButton* Zapis;    // "ZAPIS do pliku"
  TButton* DoKasy;   // "ZAPIS do kasy"
  std::string Plik;  // the file both buttons write
  std::string Zbior; // the register's data set "ZAPIS do kasy" fills
};

class WpisanePrzedZapisem : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    startProgram();
    ASSERT_TRUE(UseSimRegister(126));
    std::vector<std::string> bity;
    for (int i = 1; i <= 192; ++i) bity.push_back("$" + std::to_string(i) + "\t0");
    ASSERT_TRUE(zorpisim::StoreLines("bajty", bity));
  }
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

TEST_F(WpisanePrzedZapisem, TheButtonSavesAndSendsTheValueTypedIntoTheCell) {
  struct Przypadek {
    const char* Nazwa;
    std::function<OknoZSiatka()> Otworz;
    int Kol, Wiersz;
    const char* Wpisane;
    const char* WPliku;  // the line of the file, and of the register's set, with the value
  };
  const std::vector<Przypadek> Przypadki = {
      {"discounts of the groups",
       [] {
         PrzygotujOknoUstawienKestrNowa();
         TfUstawieniaKestrNowa* o = fUstawieniaKestrNowa;
         o->Show();
         o->pcKestrNowa->setActivePage(o->tsRabatyNarzuty);
         return OknoZSiatka{o, o->sgRabatNarzut, o->KlawZapisz, o->bZapisDoKasy, "rngrupa.txt",
                            "rngrupa"};
       },
       1, 5, "42", "$05\t42\t100"},
      {"goods groups",
       [] {
         TOknoEdGrup* o = OknoEdGrup;
         PokazOknoGrup("grupa.txt");
         o->Show();
         return OknoZSiatka{o, o->sgGrupy, o->KlawZapisz, o->bZapisDoKasy, "grupa.txt", "grupa"};
       },
       1, 3, "OWOCE", "$3\tOWOCE"},
      {"units",
       [] {
         TOknoEdJednost* o = OknoEdJednost;
         PokazOknoJednostek("jednost.txt");
         o->Show();
         return OknoZSiatka{o, o->sgJedn, o->KlawZapisz, o->bZapisDoKasy, "jednost.txt",
                            "jednost"};
       },
       1, 2, "LITR", "$2\tLITR"},
  };
  for (const Przypadek& p : Przypadki) {
    for (bool DoKasy : {false, true}) {
      SCOPED_TRACE(std::string(p.Nazwa) + (DoKasy ? ", ZAPIS do kasy" : ", ZAPIS do pliku"));
      DeleteFile(p.Plik == "grupa.txt" ? "GRUPA.TXT" : p.Plik);
      const OknoZSiatka o = p.Otworz();
      ASSERT_TRUE(QTest::qWaitForWindowActive(o.Okno));
      Wpisz(o.Siatka, p.Kol, p.Wiersz, p.Wpisane);
      ASSERT_NE(QApplication::focusWidget(), nullptr);
      ASSERT_NE(QApplication::focusWidget(), o.Siatka) << "no cell editor opened";
      boxes.clear();
      TButton* b = DoKasy ? o.DoKasy : o.Zapis;
      Kliknij(b, b->rect().center());
      EXPECT_EQ(boxes.size(), 1u) << Zlaczone(boxTexts());
      if (!boxes.empty()) {
        EXPECT_EQ(boxes.back().text.rfind("Zapisano", 0), 0u) << boxes.back().text;
      }
      std::string Plik = readFile(p.Plik);
      EXPECT_NE(Plik.find(std::string(p.WPliku)), std::string::npos) << Plik;
      if (DoKasy) {
        const std::string Kasa = Zlaczone(zorpisim::StoredLines(p.Zbior));
        EXPECT_NE(Kasa.find(std::string(p.WPliku)), std::string::npos) << Kasa;
      }
      o.Okno->Hide();
    }
  }
}

}  // namespace
