// One action, one register: in a shop of several registers, each simulated on its own port, an
// action reaches the register the connection page shows, by its number and port, also after the
// user typed another port or picked another register; that register is asked its number first,
// only its KONFIG.TXT line may change, and the status bar names it. A register that does not
// answer leaves KONFIG.TXT byte for byte.
#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "devicelink/raporty.h"
#include "devicelink/s_komunik.h"
#include "devicelink/s_ozk_pliki.h"
#include "editors/s_e_wyb.h"
#include "editors/s_e_wyb_okno.h"
#include "mainwindow/serwis_00.h"
#include "platform/sysutils.h"
#include "platform/textfile.h"
#include "tests/mainwindow/kasy_na_portach_support.h"
#include "tests/support/fixture.h"
#include "zorpi/simcontrol.h"

namespace {

struct Kasa {
  int nr, port;
};

struct Uklad {
  const char* nazwa;
  std::vector<Kasa> kasy;  // in the order of their lines; the first fills the page
  const char* koniecLinii;
};

// The page as the start filled it, a port typed into "Port szeregowy", the second register
// picked in the register box.
enum class Strona { JakWypelniona, WpisanyPort, WybranaKasa };
const char* const kStrony[] = {"AsFilled", "TypedPort", "PickedRegister"};

enum class Czynnosc { Zegar, RaportDobowy, Fiskalizacja, NaglowekZKasy, Towary, Parametry, Numer };
const char* const kCzynnosci[] = {"Clock",      "DailyReport", "FiscalisationFirstQuestion",
                                  "HeaderRead", "GoodsSend",   "SaveParameters",
                                  "NumberQuery"};
void PrintTo(Czynnosc c, std::ostream* os) {
  *os << kCzynnosci[static_cast<int>(c)];
}

struct Przypadek {
  Uklad uklad;
  Strona strona;
  bool polaczenie;  // a connect to the page's register first
  Czynnosc czynnosc;
};

std::string Nazwa(const Przypadek& p) {
  return std::string(p.uklad.nazwa) + "_" + kStrony[static_cast<int>(p.strona)] + "_" +
         (p.polaczenie ? "Connected" : "NotConnected") + "_" +
         kCzynnosci[static_cast<int>(p.czynnosc)];
}
void PrintTo(const Przypadek& p, std::ostream* os) {
  *os << Nazwa(p);
}
std::string NazwaPrzypadku(const testing::TestParamInfo<Przypadek>& i) {
  return Nazwa(i.param);
}

using kasy_na_portach::NrLinii;
using kasy_na_portach::NrWywolania;
using kasy_na_portach::Port;
using kasy_na_portach::PortWywolania;

// Not fiscal, service from PC, jumper in service position; with the clock erased or set.
const char* const kZegarSkasowany = "33 11 00 20 00";
const char* const kZegarUstawiony = "33 01 00 20 00";

class CelCzynnosci : public ProgramTest {
 protected:
  void TearDown() override {
    okno.reset();
    OknoWyborTowaru = nullptr;
    PrzerwaMiedzyOdczytamiStatusuMs = 200;
    ProgramTest::TearDown();
  }

  void uruchom(const Uklad& u) {
    PrzerwaMiedzyOdczytamiStatusuMs = 0;
    kasy = u.kasy;
    std::string plik;
    for (const Kasa& k : kasy) {
      ASSERT_TRUE(zorpisim::SetRegister(126, k.nr, Port(k.port)));
      ASSERT_TRUE(zorpisim::SetRegisterValue("status", kZegarUstawiony, Port(k.port)));
      plik += kasy_na_portach::LiniaKasy(k.nr, k.port) + u.koniecLinii;
    }
    writeFile("KONFIG.TXT", plik);
    startProgram();
    W = OknoGlowne;
    W->show();  // clicks reach shown controls only
    W->FormActivate(W);
    ASSERT_EQ(W->sePortSzeregowy->Value(), kasy.front().port);
  }
  static void kliknij(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

  void polacz() {
    kliknij(W->KlawPolacz);
    ASSERT_EQ(W->StatusBar->PanelText(0), "ON LINE") << testing::PrintToString(boxTexts());
    W->pcGlowna->setActivePage(W->tsKomunikacja);
  }
  void wpiszPort(int port) { kasy_na_portach::WpiszPort(W, port); }
  void wybierzNastepnaKase() { kasy_na_portach::WybierzNastepnaKase(W); }
  void zmienStrone(Strona s) {
    if (s == Strona::WpisanyPort) wpiszPort(kasy[1].port);
    if (s == Strona::WybranaKasa) wybierzNastepnaKase();
  }

  // What the registers hold that the actions change.
  std::vector<std::string> stanKas() {
    std::vector<std::string> w;
    for (const Kasa& k : kasy)
      w.push_back(zorpisim::RegisterValue("status", Port(k.port)) + "|" +
                  zorpisim::RegisterValue("report", Port(k.port)) + "|" +
                  std::to_string(zorpisim::StoredLines("towary", Port(k.port)).size()));
    return w;
  }
  void przygotuj(Czynnosc c) {
    for (const Kasa& k : kasy) {
      ASSERT_TRUE(zorpisim::SetRegisterValue(
          "status", c == Czynnosc::Zegar ? kZegarSkasowany : kZegarUstawiony, Port(k.port)));
      // A read writes the counter's default out; set, it changes only by a report.
      ASSERT_TRUE(zorpisim::SetRegisterValue("report", "5", Port(k.port)));
    }
    przed = readFile("KONFIG.TXT");
    stany = stanKas();
    zorpisim::ClearCallLog();
    boxes.clear();
  }

  void wykonaj(Czynnosc c) {
    switch (c) {
      case Czynnosc::Zegar:
        W->pcGlowna->setActivePage(W->tsEdycja);
        modalAnswers.push_back(kasy_na_portach::ZegarOK);
        kliknij(W->bZegar);
        break;
      case Czynnosc::RaportDobowy:
        W->pcGlowna->setActivePage(W->tsEdycja);
        answers.push_back(IDYES);  // "Czy wykonać raport dobowy?"
        kliknij(W->RAPORTDOBOWY);
        break;
      case Czynnosc::Fiskalizacja:
        W->pcGlowna->setActivePage(W->tsEdycja);
        answers.push_back(IDNO);
        kliknij(W->bFiskalizacja);
        break;
      case Czynnosc::NaglowekZKasy:
        W->pcGlowna->setActivePage(W->tsEdycja);
        modalAnswers.push_back(kasy_na_portach::NaglowekZKasy);
        kliknij(W->bNaglowek);
        break;
      case Czynnosc::Towary:
        otworzTowary();
        kliknij(okno->bZapisCalkowity);
        break;
      case Czynnosc::Parametry:
        kliknij(W->Button2);
        break;
      case Czynnosc::Numer:
        OdczytajNrKasyZKasyIZmienKonfigTxt();
        break;
    }
  }

  // The goods window over two marked goods.
  void otworzTowary() {
    BazaTowarowaWPamieci1.fill(PojedynczyTowar{});
    TablicaNumerowModyfikowanychTowarow.fill(0);
    IleTowarowWPliku = 0;
    DaneTowarowBylyModyfikowane = false;
    DaneWOkienkuBylyModyfikowane = false;
    okno = std::make_unique<TOknoWyborTowaru>(nullptr);
    OknoWyborTowaru = okno.get();
    okno->rgDlugoscNazwy->setItemIndex(0);
    for (int plu : {1, 2}) {
      PojedynczyTowar& t = BazaTowarowaWPamieci1[static_cast<size_t>(plu)];
      t.PLU = static_cast<uint16_t>(plu);
      t.Nazwa = "TOWAR " + std::to_string(plu);
      t.Stawka = 1;
      t.Grupa = 1;
      t.JM = 1;
      t.BKOD = "0000000000000";
      t.cena = 150;
      t.Waga = 1;
    }
    okno->WypelnijStringGridTowarami(1, 26);
    okno->show();
  }

  // Calls that reached a register, each by the port it reached.
  static std::vector<int> PortyWywolan() {
    std::vector<int> w;
    for (const zorpisim::LoggedCall& c : zorpisim::LoggedCalls())
      if (const int p = PortWywolania(c); p != 0) w.push_back(p);
    return w;
  }

  // Every line but the register's own byte for byte (line ends aside), no line more, and the
  // register's own line naming its port.
  void tylkoLiniaKasy(const Kasa& cel) {
    const std::vector<std::string> teraz = SplitTextLines(readFile("KONFIG.TXT"));
    const std::vector<std::string> byly = SplitTextLines(przed);
    EXPECT_EQ(teraz.size(), byly.size());
    for (const std::string& l : byly) {
      if (NrLinii(l) == cel.nr) continue;
      EXPECT_NE(std::find(teraz.begin(), teraz.end(), l), teraz.end()) << "lost: " << l;
    }
    int wlasne = 0;
    for (const std::string& l : teraz) {
      if (NrLinii(l) != cel.nr) continue;
      ++wlasne;
      EXPECT_EQ(l.substr(0, l.find(':')), "$" + std::to_string(cel.nr) + "\t" + Port(cel.port));
    }
    EXPECT_EQ(wlasne, 1);
  }

  std::vector<Kasa> kasy;
  std::string przed;
  std::vector<std::string> stany;
  TOknoGlowne* W = nullptr;
  std::unique_ptr<TOknoWyborTowaru> okno;
};

class CelCzynnosciTabela : public CelCzynnosci, public testing::WithParamInterface<Przypadek> {};

const Uklad kUklady[] = {
    {"Registers1And2", {{1, 1}, {2, 2}}, "\r\n"},
    {"Registers2And1", {{2, 2}, {1, 1}}, "\r\n"},
    {"Registers2And3", {{2, 2}, {3, 3}}, "\r\n"},
    {"Registers1And2And3", {{1, 1}, {2, 2}, {3, 3}}, "\r\n"},
    {"LineFeedsOnly", {{1, 1}, {2, 2}}, "\n"},
};

std::vector<Przypadek> Przypadki() {
  std::vector<Przypadek> w;
  for (const Uklad& u : kUklady)
    for (Strona s : {Strona::JakWypelniona, Strona::WpisanyPort, Strona::WybranaKasa})
      for (bool polaczenie : {false, true})
        for (Czynnosc c :
             {Czynnosc::Zegar, Czynnosc::RaportDobowy, Czynnosc::Fiskalizacja,
              Czynnosc::NaglowekZKasy, Czynnosc::Towary, Czynnosc::Parametry, Czynnosc::Numer}) {
          // Each action in the first two shapes, the clock and the report in every one.
          const bool wszystkie = &u == &kUklady[0] || &u == &kUklady[2];
          if (wszystkie || c == Czynnosc::Zegar || c == Czynnosc::RaportDobowy)
            w.push_back({u, s, polaczenie, c});
        }
  return w;
}

}  // namespace

TEST_P(CelCzynnosciTabela, ReachesTheRegisterThePageShowsAndOnlyItsLineChanges) {
  const Przypadek& p = GetParam();
  ASSERT_NO_FATAL_FAILURE(uruchom(p.uklad));
  if (p.polaczenie) {
    ASSERT_NO_FATAL_FAILURE(polacz());
  }
  ASSERT_NO_FATAL_FAILURE(zmienStrone(p.strona));
  const Kasa cel = p.strona == Strona::JakWypelniona ? kasy[0] : kasy[1];
  ASSERT_EQ(W->sePortSzeregowy->Value(), cel.port);
  if (p.strona != Strona::JakWypelniona) {
    // The bar no longer claims the register held before as the next action's.
    EXPECT_EQ(W->StatusBar->PanelText(1).find("NR KASY: " + std::to_string(kasy[0].nr)),
              std::string::npos)
        << W->StatusBar->PanelText(1);
    EXPECT_EQ(W->StatusBar->PanelText(2).rfind(Port(cel.port) + ",", 0), 0u)
        << W->StatusBar->PanelText(2);
  }
  ASSERT_NO_FATAL_FAILURE(przygotuj(p.czynnosc));

  wykonaj(p.czynnosc);
  SCOPED_TRACE(testing::PrintToString(boxTexts()));

  // Every call went to the register the page shows.
  const std::vector<int> porty = PortyWywolan();
  for (int port : porty) EXPECT_EQ(port, cel.port);
  if (p.czynnosc != Czynnosc::Parametry || p.strona != Strona::JakWypelniona) {
    EXPECT_FALSE(porty.empty());
  }
  tylkoLiniaKasy(cel);

  // Only that register's memory changed, and only where the action changes it.
  const std::vector<std::string> teraz = stanKas();
  const bool zmienia = p.czynnosc == Czynnosc::Zegar || p.czynnosc == Czynnosc::RaportDobowy ||
                       p.czynnosc == Czynnosc::Towary;
  for (size_t i = 0; i < kasy.size(); ++i) {
    if (zmienia && kasy[i].nr == cel.nr) {
      EXPECT_NE(teraz[i], stany[i]) << "register " << kasy[i].nr;
    } else {
      EXPECT_EQ(teraz[i], stany[i]) << "register " << kasy[i].nr;
    }
  }

  // The bar names the register the action reached.
  if (p.strona != Strona::JakWypelniona) {
    EXPECT_NE(W->StatusBar->PanelText(1).find("NR KASY: " + std::to_string(cel.nr)),
              std::string::npos)
        << W->StatusBar->PanelText(1);
    EXPECT_EQ(W->StatusBar->PanelText(2).rfind(Port(cel.port) + ",", 0), 0u)
        << W->StatusBar->PanelText(2);
  }
}

INSTANTIATE_TEST_SUITE_P(Uklady, CelCzynnosciTabela, testing::ValuesIn(Przypadki()),
                         NazwaPrzypadku);

namespace {
class CelCzynnosciBezOdpowiedzi : public CelCzynnosci,
                                  public testing::WithParamInterface<Czynnosc> {};
std::string NazwaCzynnosci(const testing::TestParamInfo<Czynnosc>& i) {
  return kCzynnosci[static_cast<int>(i.param)];
}
}  // namespace

// The register on the typed port does not tell its number: KONFIG.TXT stays byte for byte, no
// register is reached past the question, and the error is shown.
TEST_P(CelCzynnosciBezOdpowiedzi, KonfigStaysByteForByte) {
  ASSERT_NO_FATAL_FAILURE(uruchom(kUklady[0]));
  ASSERT_NO_FATAL_FAILURE(polacz());
  ASSERT_NO_FATAL_FAILURE(wpiszPort(kasy[1].port));
  ASSERT_NO_FATAL_FAILURE(przygotuj(GetParam()));
  ASSERT_TRUE(zorpisim::FailNextCall(21, "__ONrKasy"));

  wykonaj(GetParam());

  EXPECT_EQ(readFile("KONFIG.TXT"), przed);
  EXPECT_EQ(stanKas(), stany);
  // The question alone reached a register.
  std::vector<std::string> doKasy;
  for (const zorpisim::LoggedCall& c : zorpisim::LoggedCalls())
    if (PortWywolania(c) != 0) doKasy.push_back(c.function);
  EXPECT_EQ(doKasy, std::vector<std::string>{"__ONrKasy"});
  EXPECT_FALSE(boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Czynnosci, CelCzynnosciBezOdpowiedzi,
                         testing::Values(Czynnosc::Zegar, Czynnosc::RaportDobowy,
                                         Czynnosc::Fiskalizacja, Czynnosc::NaglowekZKasy,
                                         Czynnosc::Towary, Czynnosc::Parametry),
                         NazwaCzynnosci);

namespace {
class CelPoZmianieKasy : public CelCzynnosci {};
}  // namespace

// The clock on the register the page was filled with, then the other register picked and the
// clock again: the second goes as that register's, by its number, and its line alone changes.
TEST_F(CelPoZmianieKasy, APickedRegisterIsNotTakenForTheEarlierOne) {
  ASSERT_NO_FATAL_FAILURE(uruchom(kUklady[2]));
  ASSERT_NO_FATAL_FAILURE(przygotuj(Czynnosc::Zegar));
  wykonaj(Czynnosc::Zegar);
  for (int port : PortyWywolan()) EXPECT_EQ(port, kasy[0].port);
  tylkoLiniaKasy(kasy[0]);

  ASSERT_NO_FATAL_FAILURE(wybierzNastepnaKase());
  ASSERT_NO_FATAL_FAILURE(przygotuj(Czynnosc::Zegar));
  wykonaj(Czynnosc::Zegar);
  SCOPED_TRACE(testing::PrintToString(boxTexts()));
  const std::vector<zorpisim::LoggedCall> wywolania = zorpisim::LoggedCalls();
  ASSERT_FALSE(wywolania.empty());
  for (const zorpisim::LoggedCall& c : wywolania) {
    if (PortWywolania(c) == 0) continue;
    EXPECT_EQ(PortWywolania(c), kasy[1].port) << c.function;
    // Asked under the number held so far, then by its own.
    if (c.function != "__ONrKasy") {
      EXPECT_EQ(NrWywolania(c), kasy[1].nr) << c.function;
    }
  }
  tylkoLiniaKasy(kasy[1]);
  const std::vector<std::string> teraz = stanKas();
  EXPECT_EQ(teraz[0], stany[0]);
  EXPECT_NE(teraz[1], stany[1]);
}
