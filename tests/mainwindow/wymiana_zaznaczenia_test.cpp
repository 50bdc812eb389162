// Rows ticked while a run goes on: the run does what was ticked when "Wykonaj" was pressed and
// says so in its closing message; the ticks stay for the next run. The run is held in its goods
// transfer on the worker while the rows are clicked on the shown page.
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/sysutils.h"
#include "tests/mainwindow/wymiana_support.h"
#include "tests/zorpi/zorpi_test_util.h"

namespace wymiana_zaznaczenia {

// The register's data sets as its state folder holds them, the goods and the report of the last
// call left out.
std::map<std::string, std::string> ZbioryKasy() {
  std::map<std::string, std::string> zbiory;
  for (auto& [nazwa, bajty] : FilesUnder(ExtractFilePath(zorpisim::RegisterPath("towary.txt")))) {
    const std::string male = LowerCase(nazwa);
    if (male == "towary.txt" || male == "raport.txt") continue;
    zbiory[nazwa] = bajty;
  }
  return zbiory;
}

// The data directory's files but the goods file, the working files and the backups.
std::map<std::string, std::string> PlikiFolderu() {
  static const char* const robocze[] = {"in",      "out",        "raport.txt",  "serwer",
                                        "xyz.xyz", "konfig.txt", "ecrtbuf.txt", "towary.txt"};
  std::map<std::string, std::string> pliki;
  for (auto& [nazwa, bajty] : FilesUnder(".")) {
    const std::string male = LowerCase(nazwa);
    bool roboczy = male.size() > 4 && male.substr(male.size() - 4) == ".tx_";
    for (const char* r : robocze) roboczy = roboczy || male == r;
    if (!roboczy) pliki[nazwa] = bajty;
  }
  return pliki;
}

// The names of the files that differ between the two snapshots, made or gone included.
std::vector<std::string> Zmienione(const std::map<std::string, std::string>& po,
                                   const std::map<std::string, std::string>& przed) {
  std::vector<std::string> nazwy;
  for (const auto& [n, bajty] : przed)
    if (!po.count(n) || po.at(n) != bajty) nazwy.push_back(n);
  for (const auto& [n, bajty] : po)
    if (!przed.count(n)) nazwy.push_back(n);
  return nazwy;
}

std::vector<std::string> Towary(int ile) {
  std::vector<std::string> linie;
  for (int plu = 1; plu <= ile; ++plu) linie.push_back(GoodsLine(plu, "TOWAR " + IntToStr(plu)));
  return linie;
}

struct Przebieg {
  int operacja;
  const char* nazwa;
  const char* transfer;  // the goods' library call, held on the worker
  const char* zakonczenie;
};

void PrintTo(const Przebieg& p, std::ostream* os) {
  *os << p.nazwa;
}

const Przebieg Przebiegi[] = {
    {Zapis, "Zapis", "__ZTowar",
     "Zakończono zapis danych (wszystkie wybrane dane zostały zapisane)"},
    {Odczyt, "Odczyt", "__TowarMax",
     "Zakończono odczyt danych (wszystkie wybrane dane zostały odczytane)"},
    {Kasowanie, "Kasowanie", "__KTowMax",
     "Zakończono kasowanie danych (wszystkie wybrane dane zostały skasowane)"},
};

constexpr int IloscTowarow = 20000;
constexpr int WierszTowarow = 1;

class ZaznaczeniaWTrakcieTest : public WymianaTest, public ::testing::WithParamInterface<Przebieg> {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    zorpisim::SetSampleShop(true);  // every set of the register holds something to overwrite
    startProgram();
    W = OknoGlowne;
    polacz();
    const bool zapis = GetParam().operacja == Zapis;
    if (zapis) writeFile("TOWARY.TXT", PlikDanych(Towary(IloscTowarow)));
    ASSERT_TRUE(zorpisim::StoreLines("towary", zapis ? Towary(1) : Towary(IloscTowarow)));
    // The user's files differ from what the register holds; the other rows' files are missing.
    writeFile("GRUPA.TXT", PlikDanych({"$1\tNOWA GRUPA"}));
    writeFile("JEDNOST.TXT", PlikDanych({"$1\tpacz."}));
    writeFile("PLAT.TXT", PlikDanych({"$1\tBON"}));
    W->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(W));
    W->pcGlowna->setActivePage(W->tsDane);
    W->rgOperacja->setItemIndex(GetParam().operacja);
    tylko({WierszTowarow});
  }

  // A click as the window system gives it: on a row's box (past a short caption the row takes no
  // click) or in the middle of a button.
  void kliknij(QWidget* w, QPoint gdzie) {
    QTest::mouseClick(W->windowHandle(), Qt::LeftButton, {}, w->mapTo(W, gdzie));
  }
  void kliknij(TCheckBox* c) { kliknij(c, QPoint(c->height() / 2, c->height() / 2)); }

  // Runs the page's "Wykonaj" while the goods transfer waits on the worker until every other row
  // shown has been clicked on; the rows clicked.
  std::vector<int> uruchomIZaznaczWTrakcie() {
    zorpisim::CallHold wstrzymanie(GetParam().transfer);
    EXPECT_TRUE(wstrzymanie.ok());
    std::vector<int> zaznaczone;
    QTimer czuwanie;
    QObject::connect(&czuwanie, &QTimer::timeout, [&] {
      if (!zorpisim::CallHold::Waiting()) return;
      czuwanie.stop();
      for (int i = WierszTowarow + 1; i <= TOknoGlowne::IloscWierszyDanych; ++i) {
        if (!W->Check(i)->isVisible() || !W->Check(i)->isEnabled()) continue;
        kliknij(W->Check(i));
        zaznaczone.push_back(i);
      }
      wstrzymanie.Release();
    });
    czuwanie.start(0);
    kliknij(W->KlawOZK, W->KlawOZK->rect().center());
    EXPECT_FALSE(czuwanie.isActive()) << "the goods transfer was never held";
    return zaznaczone;
  }
};

TEST_P(ZaznaczeniaWTrakcieTest, RowsTickedDuringTheRunAreLeftForTheNextRun) {
  const auto kasa = ZbioryKasy();
  const auto pliki = PlikiFolderu();
  if (GetParam().operacja == Odczyt) zakres();

  const std::vector<int> zaznaczone = uruchomIZaznaczWTrakcie();

  // The goods row alone was sent, read or erased.
  EXPECT_EQ(boxTexts(), std::vector<std::string>{GetParam().zakonczenie});
  EXPECT_TRUE(wywolano(GetParam().transfer));
  EXPECT_EQ(W->PasekTowary->Progress(), W->PasekTowary->MaxValue());
  switch (GetParam().operacja) {
    case Zapis:
      EXPECT_EQ(zorpisim::StoredLines("towary").size(), static_cast<size_t>(IloscTowarow));
      break;
    case Odczyt:
      EXPECT_EQ(dane("TOWARY.TXT").size(), static_cast<size_t>(IloscTowarow));
      break;
    default:
      EXPECT_EQ(zorpisim::StoredLines("towary"), std::vector<std::string>{});
  }
  // Nothing else of the register or of the data directory changed.
  EXPECT_EQ(Zmienione(ZbioryKasy(), kasa), std::vector<std::string>{});
  EXPECT_EQ(Zmienione(PlikiFolderu(), pliki), std::vector<std::string>{});
  for (int i = WierszTowarow + 1; i <= TOknoGlowne::IloscWierszyDanych; ++i)
    EXPECT_EQ(W->Pasek(i)->Progress(), 0) << i;

  // Every other row shown was clicked, the groups among them, and its tick waits for the next run.
  EXPECT_NE(std::find(zaznaczone.begin(), zaznaczone.end(), 2), zaznaczone.end());
  for (int i : zaznaczone) EXPECT_TRUE(W->Check(i)->Checked()) << i;
  kontrolkiOddane();
}

INSTANTIATE_TEST_SUITE_P(Operacje, ZaznaczeniaWTrakcieTest, ::testing::ValuesIn(Przebiegi),
                         [](const ::testing::TestParamInfo<Przebieg>& i) {
                           return std::string(i.param.nazwa);
                         });

}  // namespace wymiana_zaznaczenia
