// The register's data the data page reads stays the program's own 852 whatever becomes of it: a
// file read from one register and stamped for another loads with no box, goes to either register
// with every byte it came with, also after a restart; goods, keys and barcodes read back go back
// to the register they came from as they came.
#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "editors/s_e_gru.h"
#include "mainwindow/serwis_00.h"
#include "mainwindow/serwis_00_wymiana.h"
#include "platform/fileutils.h"
#include "platform/messagebox.h"
#include "tests/mainwindow/kasy_na_portach_support.h"
#include "tests/support/fixture.h"
#include "tests/support/inny_przebieg.h"
#include "tests/zorpi/zorpi_test_util.h"
#include "zorpi/simcontrol.h"

namespace {

using kasy_na_portach::Port;

constexpr int Odczyt = 0, Zapis = 1;
const char* const kOdczytano =
    "Zakończono odczyt danych (wszystkie wybrane dane zostały odczytane)";
const char* const kZapisano = "Zakończono zapis danych (wszystkie wybrane dane zostały zapisane)";

// "Chuť", "mleko│ser" in 852: as Windows-1250 they would read "Chuś", "mlekołser".
const std::vector<std::string> kGrupy = {"$1\tChu\x9C", "$2\tmleko\xB3ser"};

std::string Plik(const std::vector<std::string>& linie, int kasa) {
  std::string s = "#" + std::to_string(kasa) + "\r\n#\r\n#\r\n";
  for (const std::string& l : linie) s += l + "\r\n";
  return s;
}

std::string BezSpacjiNaKoncu(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}
// The register's first two groups, their names without the padding.
std::vector<std::string> PierwszeGrupy(const std::vector<std::string>& linie) {
  std::vector<std::string> w;
  for (std::size_t i = 0; i < std::min<std::size_t>(2, linie.size()); ++i)
    w.push_back(BezSpacjiNaKoncu(linie[i]));
  return w;
}

class Wlasne852Kasy : public ProgramTest {
 protected:
  // Registers 1 and 2 on ports 1 and 2, the page on port 1.
  void SetUp() override {
    ProgramTest::SetUp();
    std::string konfig;
    for (int nr : {1, 2}) {
      ASSERT_TRUE(zorpisim::SetRegister(126, nr, Port(nr)));
      konfig += kasy_na_portach::LiniaKasy(nr, nr) + "\r\n";
    }
    writeFile("KONFIG.TXT", konfig);
    startProgram();
    W = OknoGlowne;
    W->show();  // clicks reach shown controls only
    W->FormActivate(W);
  }
  static void kliknij(QWidget* w) {
    ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
    QTest::mouseClick(w, Qt::LeftButton);
  }
  void polaczZ(int port) {
    W->pcGlowna->setActivePage(W->tsKomunikacja);
    kasy_na_portach::WpiszPort(*W, port);
    kliknij(W->KlawPolacz);
    ASSERT_EQ(W->StatusBar->PanelText(0), "ON LINE") << testing::PrintToString(boxTexts());
    boxes.clear();
  }
  void wymiana(std::initializer_list<int> wiersze, int operacja) {
    kasy_na_portach::Wymiana(*W, wiersze, operacja);
  }

  TOknoGlowne* W = nullptr;
};

struct Przebieg {
  const char* nazwa;
  bool oknoGrup;  // "Grupy" opened and "ZAPIS do kasy" clicked before the restart
};
void PrintTo(const Przebieg& p, std::ostream* os) {
  *os << p.nazwa;
}
class Wlasne852Grupy : public Wlasne852Kasy, public testing::WithParamInterface<Przebieg> {};

}  // namespace

// Register 1's groups read, then written to register 2 (the file stamped "#2"); "Grupy" shows
// them with no box and "ZAPIS do kasy" sends 9C and B3; after a restart the data page sends the
// file to register 1.
TEST_P(Wlasne852Grupy, GroupsReadFromOneRegisterGoToTheOtherAndBackAfterARestart) {
  ASSERT_TRUE(zorpisim::StoreLines("grupa", kGrupy, Port(1)));
  ASSERT_TRUE(zorpisim::StoreLines("grupa", {"$1\tINNA"}, Port(2)));
  std::vector<std::string> wyslane = kGrupy;
  WInnymPrzebiegu([&] {
    ASSERT_NO_FATAL_FAILURE(polaczZ(1));
    wymiana({wGrupy}, Odczyt);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{kOdczytano});
    ASSERT_EQ(readFile("GRUPA.TXT"), Plik(kGrupy, 1));

    ASSERT_NO_FATAL_FAILURE(polaczZ(2));
    wymiana({wGrupy}, Zapis);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{kZapisano});
    EXPECT_EQ(readFile("GRUPA.TXT"), Plik(kGrupy, 2));
    EXPECT_EQ(zorpisim::StoredLines("grupa", Port(2)), kGrupy);
    if (!GetParam().oknoGrup) return;

    boxes.clear();
    W->pcGlowna->setActivePage(W->tsEdycja);
    modalAnswers.push_back([this](TForm& f) {
      f.show();
      EXPECT_TRUE(boxes.empty()) << testing::PrintToString(boxTexts());
      EXPECT_EQ(BezSpacjiNaKoncu(OknoEdGrup->sgGrupy->Cells(1, 1)), "Chu\x9D");  // ť
      kliknij(OknoEdGrup->bZapisDoKasy);
      f.hide();
      return mrCancel;
    });
    kliknij(W->bEdycjaGrupy);
    EXPECT_TRUE(modalAnswers.empty()) << "the window did not open";
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"Zapisano 16 grup towarowych do kasy i pliku."});
    EXPECT_EQ(PierwszeGrupy(zorpisim::StoredLines("grupa", Port(2))), kGrupy);
  });
  // The window sends every slot, its names padded.
  if (GetParam().oknoGrup) wyslane = zorpisim::StoredLines("grupa", Port(2));
  ASSERT_EQ(PierwszeGrupy(wyslane), kGrupy);

  // The restarted program knows the file only by what the earlier run left on disk.
  ASSERT_NO_FATAL_FAILURE(polaczZ(1));
  ASSERT_TRUE(zorpisim::StoreLines("grupa", {}, Port(1)));
  wymiana({wGrupy}, Zapis);
  EXPECT_EQ(boxTexts(), std::vector<std::string>{kZapisano});
  EXPECT_EQ(zorpisim::StoredLines("grupa", Port(1)), wyslane);
}

INSTANTIATE_TEST_SUITE_P(Przebiegi, Wlasne852Grupy,
                         testing::Values(Przebieg{"DataPageAlone", false},
                                         Przebieg{"ThroughTheGroupsWindow", true}),
                         [](const testing::TestParamInfo<Przebieg>& i) {
                           return std::string(i.param.nazwa);
                         });

// Goods, keys and barcodes read by the data page go back to the same register after a restart
// with no refusal, byte for byte.
TEST_F(Wlasne852Kasy, GoodsKeysAndBarcodesReadGoBackAfterARestart) {
  struct Zestaw {
    int wiersz;
    const char* zestaw;
    std::vector<std::string> linie;
  };
  const std::vector<Zestaw> zestawy = {
      {wTowary, "towary", {GoodsLine(1, "Chu\x9C")}},
      {wKlawisze, "xeqklaw", {"$1\t1", "$3\t1"}},
      {wBarkody, "barkod", {"$1\t5900000000001"}},
  };
  for (const Zestaw& z : zestawy) ASSERT_TRUE(zorpisim::StoreLines(z.zestaw, z.linie, Port(1)));
  WInnymPrzebiegu([&] {
    ASSERT_NO_FATAL_FAILURE(polaczZ(1));
    wymiana({wTowary, wKlawisze, wBarkody}, Odczyt);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{kOdczytano});
  });
  ASSERT_NO_FATAL_FAILURE(polaczZ(1));
  for (const Zestaw& z : zestawy) ASSERT_TRUE(zorpisim::StoreLines(z.zestaw, {}, Port(1)));
  wymiana({wTowary, wKlawisze, wBarkody}, Zapis);
  EXPECT_EQ(boxTexts(), std::vector<std::string>{kZapisano});
  for (const Zestaw& z : zestawy)
    EXPECT_EQ(zorpisim::StoredLines(z.zestaw, Port(1)), z.linie) << z.zestaw;
}
