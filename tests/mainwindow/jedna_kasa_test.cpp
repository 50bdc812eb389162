// Actions that reach a register from a window of their own (each list window's read from the
// register and its write, the keys file, the modem's version query and ring count) and the data
// page's read and write, in shops of several registers each simulated on its own port: every call
// of an action reaches the register the connection page shows, whatever request an earlier call
// left, every other register's memory and KONFIG.TXT line stay byte for byte, and every file the
// data page writes carries the number of the register it goes to.
#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "editors/Unit1aa.h"
#include "editors/edycjakartyrab.h"
#include "editors/fWiadomosc.h"
#include "editors/s_e_gru.h"
#include "editors/s_e_jedn.h"
#include "editors/s_e_klaw.h"
#include "editors/uTekstyReklamowe.h"
#include "mainwindow/serwis_00.h"
#include "platform/sysutils.h"
#include "platform/textfile.h"
#include "settings/uIlDzw.h"
#include "settings/uZmianaHasla.h"
#include "tests/support/fixture.h"
#include "tests/zorpi/zorpi_test_util.h"
#include "zorpi/simcontrol.h"

namespace jedna_kasa_test {
namespace {

struct Kasa {
  int nr, port;
};

// A shop: its registers in the order of their KONFIG.TXT lines; the first fills the page.
struct Sklep {
  const char* nazwa;
  std::vector<Kasa> kasy;
};

const Sklep kSklepy[] = {
    {"Registers2And1", {{2, 2}, {1, 1}}},
    {"Registers1And2", {{1, 1}, {2, 2}}},
    {"Registers2And3", {{2, 2}, {3, 3}}},
};

// How the page came to show the register the action is for.
enum class Wejscie {
  PoStarcie,          // a fresh start, no request file: the first line's register
  ZeStarymZadaniem,   // a request an earlier call left names the other register
  PoPolaczeniuZDruga  // the user typed the other register's port and connected, and a request
                      // naming the first is left
};
const char* const kWejscia[] = {"AfterStart", "StaleRequest", "ConnectedToTheOther"};

std::string Port(int port) {
  return "COM" + std::to_string(port);
}
std::string Telefon(int nr) {
  return "55" + std::to_string(nr);
}
std::string Modem(int nr) {
  return "MODEM-" + Telefon(nr);
}
std::string LiniaKasy(const Kasa& k) {
  return "$" + std::to_string(k.nr) + "\t" + Port(k.port) + ":9600:MUX0:1\t5\tNelbo";
}
std::string LiniaModemu(const Kasa& k) {
  return "$" + std::to_string(k.nr) + "\tCOM1:9600:MUX2:1\t5\tNelbo\tT" + Telefon(k.nr) +
         ":TRAMSOLD:10:20:3";
}
int NrLinii(const std::string& l) {
  if (l.size() < 2 || l[0] != '$') return -1;
  return std::atoi(l.c_str() + 1);
}
std::string Zadanie(int nr) {
  return "#" + std::to_string(nr) + "\r\n#\r\n#\r\n";
}

// The register a logged call reached: the number its request (or data) file names, through the
// KONFIG.TXT the call saw, as the simulator's connection name; "" when the file names none.
std::string PolaczenieWywolania(const zorpisim::LoggedCall& c) {
  int nr = -1;
  const std::vector<std::string>* konfig = nullptr;
  for (const auto& [nazwa, linie] : c.files) {
    if (UpperCase(nazwa).find("KONFIG") != std::string::npos)
      konfig = &linie;
    else if (!linie.empty() && linie[0].size() > 1 && linie[0][0] == '#')
      nr = std::atoi(linie[0].c_str() + 1);
  }
  if (nr < 0) return "";
  if (!konfig) return "?";
  for (const std::string& l : *konfig) {
    if (NrLinii(l) != nr) continue;
    const size_t mux = l.find(":MUX");
    if (mux != std::string::npos && l.compare(mux + 4, 1, "2") == 0) {
      const size_t t = l.find("\tT");
      return t == std::string::npos ? "?" : "MODEM-" + l.substr(t + 2, l.find(':', t) - t - 2);
    }
    const size_t com = l.find("COM");
    return com == std::string::npos ? "?" : Port(std::atoi(l.c_str() + com + 3));
  }
  return "? no line $" + std::to_string(nr);
}

class JednaKasa : public ProgramTest {
 protected:
  // Each register on its own connection, told apart by its groups and its modem version.
  void sklep(const std::vector<Kasa>& kasy, bool modemem) {
    kasy_ = kasy;
    modemem_ = modemem;
    std::string konfig;
    for (const Kasa& k : kasy) {
      const std::string p = polaczenie(k);
      ASSERT_TRUE(zorpisim::SetRegister(126, k.nr, p));
      ASSERT_TRUE(zorpisim::SetRegisterValue("modemversion", std::to_string(k.nr) + ".07", p));
      ASSERT_TRUE(zorpisim::SetRegisterValue("link", "1", p));
      ASSERT_TRUE(zorpisim::StoreLines("grupa", {"$1\tGRUPA KASY " + std::to_string(k.nr)}, p));
      konfig += (modemem ? LiniaModemu(k) : LiniaKasy(k)) + "\r\n";
    }
    writeFile("KONFIG.TXT", konfig);
    startProgram();
    W = OknoGlowne;
    W->show();  // clicks reach shown controls only
    W->FormActivate(W);
  }

  std::string polaczenie(const Kasa& k) const { return modemem_ ? Modem(k.nr) : Port(k.port); }

  static void kliknij(QWidget* w) {
    ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
    ASSERT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    QTest::mouseClick(w, Qt::LeftButton);
  }

  // The user types the port into the page's field and connects.
  void polaczZ(const Kasa& k) {
    W->pcGlowna->setActivePage(W->tsKomunikacja);
    QTest::mouseClick(W->sePortSzeregowy, Qt::LeftButton);
    QTest::keyClick(W->sePortSzeregowy, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(W->sePortSzeregowy, QString::number(k.port));
    QTest::keyClick(W->sePortSzeregowy, Qt::Key_Tab);
    kliknij(W->KlawPolacz);
    ASSERT_EQ(W->StatusBar->PanelText(0), "ON LINE") << testing::PrintToString(boxTexts());
    ASSERT_NE(W->StatusBar->PanelText(1).find("NR KASY: " + std::to_string(k.nr)),
              std::string::npos);
  }

  // Before an action for register cel: what must stay as it is.
  void przed(const Kasa& cel) {
    cel_ = cel;
    konfig_ = readFile("KONFIG.TXT");
    pamieci_.clear();
    for (const Kasa& k : kasy_)
      pamieci_[polaczenie(k)] = FilesUnder(zorpisim::RegisterDir(polaczenie(k)));
    zorpisim::ClearCallLog();
    boxes.clear();
  }

  // After it: every call reached cel, each function named was called and succeeded, every other
  // register's memory and KONFIG.TXT line is byte for byte as it was.
  void poDzialaniu(const std::vector<std::string>& funkcje, const char* zakonczenie = nullptr) {
    SCOPED_TRACE(testing::PrintToString(boxTexts()));
    std::string nieudane;
    for (const zorpisim::LoggedCall& c : zorpisim::LoggedCalls())
      if (c.result != 0) nieudane += c.function + "=" + std::to_string(c.result) + " ";
    SCOPED_TRACE("failed calls: " + nieudane);
    if (zakonczenie) {
      ASSERT_FALSE(boxes.empty());
      EXPECT_EQ(boxTexts().back(), zakonczenie);
    }
    const std::string cel = polaczenie(cel_);
    int wywolan = 0;
    for (const zorpisim::LoggedCall& c : zorpisim::LoggedCalls()) {
      const std::string p = PolaczenieWywolania(c);
      if (p.empty()) continue;
      ++wywolan;
      EXPECT_EQ(p, cel) << c.function;
    }
    EXPECT_GT(wywolan, 0);
    for (const std::string& f : funkcje) {
      bool udane = false;
      for (const zorpisim::LoggedCall& c : zorpisim::LoggedCalls())
        udane = udane || (c.function == f && c.result == 0);
      EXPECT_TRUE(udane) << f;
    }
    for (const Kasa& k : kasy_) {
      if (k.nr == cel_.nr) continue;
      EXPECT_EQ(FilesUnder(zorpisim::RegisterDir(polaczenie(k))), pamieci_[polaczenie(k)])
          << "register " << k.nr << "'s memory";
    }

    const std::vector<std::string> teraz = SplitTextLines(readFile("KONFIG.TXT"));
    const std::vector<std::string> byly = SplitTextLines(konfig_);
    EXPECT_EQ(teraz.size(), byly.size());
    for (const std::string& l : byly) {
      if (NrLinii(l) == cel_.nr) continue;
      EXPECT_NE(std::find(teraz.begin(), teraz.end(), l), teraz.end()) << "lost: " << l;
    }
    int wlasne = 0;
    for (const std::string& l : teraz) {
      if (NrLinii(l) != cel_.nr) continue;
      ++wlasne;
      const std::string poczatek = "$" + std::to_string(cel_.nr) + "\t";
      EXPECT_EQ(l.substr(0, l.find(':')), poczatek + (modemem_ ? "COM1" : Port(cel_.port)));
    }
    EXPECT_EQ(wlasne, 1);
  }

  // The window the service page's button opens, shown, with the user's clicks in it.
  void wOknie(TButton* przycisk, const std::function<void()>& klikniecia) {
    W->pcGlowna->setActivePage(W->tsEdycja);
    const size_t modalne = modals.size();
    modalAnswers.push_back([klikniecia](TForm& f) {
      f.show();
      klikniecia();
      f.hide();
      return mrCancel;
    });
    // The cashiers' window has no visible launcher (only its hidden button opens it); inside,
    // every window is clicked as the user would.
    if (przycisk->isVisible())
      kliknij(przycisk);
    else
      przycisk->Click();
    ASSERT_EQ(modals.size(), modalne + 1) << "the window did not open";
  }

  std::vector<Kasa> kasy_;
  bool modemem_ = false;
  Kasa cel_{};
  std::string konfig_;
  std::map<std::string, std::map<std::string, std::string>> pamieci_;
  TOknoGlowne* W = nullptr;
};

// ----- the list windows: "ODCZYT z kasy", then "ZAPIS do kasy" -----

struct OknoListy {
  const char* nazwa;
  TButton* TOknoGlowne::*przycisk;
  std::function<void()> klikniecia;
  std::vector<std::string> funkcje;
};

void Kliknij(QWidget* w) {
  ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
  QTest::mouseClick(w, Qt::LeftButton);
}

// The keys file's header as the window's save to the file wrote it.
std::string NaglowekKlawiszy;

const OknoListy kOkna[] = {
    {"Groups",
     &TOknoGlowne::bEdycjaGrupy,
     [] {
       Kliknij(OknoEdGrup->bOdczytZKasy);
       Kliknij(OknoEdGrup->bZapisDoKasy);
     },
     {"__OGrupa", "__ZGrupa"}},
    {"Units",
     &TOknoGlowne::bEdycjaJednostki,
     [] {
       Kliknij(OknoEdJednost->bOdczytZKasy);
       Kliknij(OknoEdJednost->bZapisDoKasy);
     },
     {"__OJednost", "__ZJednost"}},
    {"Ads",
     &TOknoGlowne::bReklamy,
     [] {
       Kliknij(fTekstyReklamowe->bOdczytZKasy);
       Kliknij(fTekstyReklamowe->bZapisDoKasy);
     },
     {"__OSReklam", "__ZSReklam"}},
    {"Message",
     &TOknoGlowne::bWiadomosci,
     [] {
       Kliknij(fWiadomosci->bOdczytZKasy);
       fWiadomosci->eWiadomosc->setFocus();
       QTest::keyClicks(fWiadomosci->eWiadomosc, "Dostawa o 7");
       Kliknij(fWiadomosci->cbPoZalogowaniu);
       Kliknij(fWiadomosci->bZapisDoKasy);
     },
     {"__OWiad", "__ZWiad"}},
    {"CashierKinds",
     &TOknoGlowne::bRodzajeKasjerow,
     [] {
       fRodzaje->PageControl1->setActivePage(fRodzaje->tsRodzaje);
       Kliknij(fRodzaje->bOdczytZKasy);
       Kliknij(fRodzaje->bZapisDoKasy);
     },
     {"__ORodzKas", "__ZRodzKas"}},
    {"Cashiers",
     &TOknoGlowne::bRodzajeKasjerow,
     [] {
       fRodzaje->PageControl1->setActivePage(fRodzaje->tsKasjerzy);
       Kliknij(fRodzaje->Button2);
       Kliknij(fRodzaje->Button1);
     },
     {"__ORKasjer", "__ZRKasjer"}},
    {"DiscountCard",
     &TOknoGlowne::bEdycjaKartRab,
     [] {
       Kliknij(OknoKartaRabatowa->bOdczytZKasy);
       Kliknij(OknoKartaRabatowa->bZapisDoKasy);
     },
     {"__OKartRab", "__ZKartRab"}},
    // The file first, before any call has told a number: its header names the page's register.
    {"Keys",
     &TOknoGlowne::bEdycjaKlawisz,
     [] {
       Kliknij(OknoEdKlawTow->bZapisPlik);
       std::vector<std::string> l;
       NaglowekKlawiszy = ReadTextLines("xeqklaw.txt", l) && !l.empty() ? l[0] : "<none>";
       Kliknij(OknoEdKlawTow->bOdczytKasa);
       Kliknij(OknoEdKlawTow->bZapisKasa);
     },
     {"__ODefKlaw", "__ZDefKlaw"}},
};

struct PrzypadekOkna {
  Sklep sklep;
  Wejscie wejscie;
  const OknoListy* okno;
};
void PrintTo(const PrzypadekOkna& p, std::ostream* os) {
  *os << p.sklep.nazwa << "/" << kWejscia[static_cast<int>(p.wejscie)] << "/" << p.okno->nazwa;
}

class JednaKasaOkna : public JednaKasa, public testing::WithParamInterface<PrzypadekOkna> {};

TEST_P(JednaKasaOkna, ReadAndWriteReachTheRegisterThePageShows) {
  const PrzypadekOkna& p = GetParam();
  ASSERT_NO_FATAL_FAILURE(sklep(p.sklep.kasy, false));
  const Kasa& pierwsza = p.sklep.kasy[0];
  const Kasa& druga = p.sklep.kasy[1];
  Kasa cel = pierwsza;
  switch (p.wejscie) {
    case Wejscie::PoStarcie:
      break;
    case Wejscie::ZeStarymZadaniem:
      writeFile("in", Zadanie(druga.nr));
      break;
    case Wejscie::PoPolaczeniuZDruga:
      ASSERT_NO_FATAL_FAILURE(polaczZ(druga));
      writeFile("in", Zadanie(pierwsza.nr));
      cel = druga;
      break;
  }
  ASSERT_EQ(W->sePortSzeregowy->Value(), cel.port);
  przed(cel);
  ASSERT_NO_FATAL_FAILURE(wOknie(W->*(p.okno->przycisk), p.okno->klikniecia));
  poDzialaniu(p.okno->funkcje);
  if (std::string(p.okno->nazwa) == "Groups") {
    EXPECT_EQ(boxTexts().back(), "Zapisano 16 grup towarowych do kasy i pliku.");
    EXPECT_EQ(Trim(OknoEdGrup->sgGrupy->Cells(1, 1)), "GRUPA KASY " + std::to_string(cel.nr));
  }
  if (std::string(p.okno->nazwa) == "Keys") {
    // The file the user saved before the register told its number.
    EXPECT_EQ(NaglowekKlawiszy, "#" + std::to_string(cel.nr));
    EXPECT_EQ(boxTexts().back(), "Zapisano definicje klawiszy do kasy i do pliku.");
  }
}

std::vector<PrzypadekOkna> PrzypadkiOkien() {
  std::vector<PrzypadekOkna> w;
  for (const Sklep& s : kSklepy)
    for (Wejscie we : {Wejscie::PoStarcie, Wejscie::ZeStarymZadaniem, Wejscie::PoPolaczeniuZDruga})
      for (const OknoListy& o : kOkna) w.push_back({s, we, &o});
  return w;
}

INSTANTIATE_TEST_SUITE_P(Sklepy, JednaKasaOkna, testing::ValuesIn(PrzypadkiOkien()),
                         [](const testing::TestParamInfo<PrzypadekOkna>& i) {
                           return std::string(i.param.sklep.nazwa) + "_" +
                                  kWejscia[static_cast<int>(i.param.wejscie)] + "_" +
                                  i.param.okno->nazwa;
                         });

// ----- the cash-register modem: the version query and the ring count -----

enum class ZModemem { Wersja, Dzwonki };

struct PrzypadekModemu {
  Sklep sklep;
  Wejscie wejscie;
  ZModemem dzialanie;
};
void PrintTo(const PrzypadekModemu& p, std::ostream* os) {
  *os << p.sklep.nazwa << "/" << kWejscia[static_cast<int>(p.wejscie)] << "/"
      << (p.dzialanie == ZModemem::Wersja ? "Version" : "Rings");
}

class JednaKasaModem : public JednaKasa, public testing::WithParamInterface<PrzypadekModemu> {};

TEST_P(JednaKasaModem, TheQueryReachesTheModemThePageShows) {
  const PrzypadekModemu& p = GetParam();
  ASSERT_NO_FATAL_FAILURE(sklep(p.sklep.kasy, true));
  const Kasa& cel = p.sklep.kasy[0];
  if (p.wejscie == Wejscie::ZeStarymZadaniem) writeFile("in", Zadanie(p.sklep.kasy[1].nr));
  ASSERT_EQ(W->LiniaNrTel->Text(), Telefon(cel.nr));
  przed(cel);
  W->pcGlowna->setActivePage(W->tsEdycja);
  if (p.dzialanie == ZModemem::Wersja) {
    kliknij(W->bNumerWersji);
    poDzialaniu({"__ModNrWer"});
    EXPECT_EQ(boxTexts(),
              std::vector<std::string>{"Wersja kontrolera: " + std::to_string(cel.nr) + ".07"});
  } else {
    ASSERT_NO_FATAL_FAILURE(wOknie(W->bZmianaDzwonkow, [] { Kliknij(fIlDzw->Button1); }));
    poDzialaniu({"__ModIlDzw"});
    EXPECT_EQ(SplitTextLines(readFile("modildzw.in")).at(0), "#" + std::to_string(cel.nr));
    EXPECT_EQ(zorpisim::RegisterValue("rings", Modem(cel.nr)),
              std::to_string(fIlDzw->seIloscDzwonkow->Value()));
  }
}

// The link a connect opened is the one the disconnect closes, whatever number the user typed on
// the page since; the connected register's line keeps the number it was dialled by.
TEST_F(JednaKasa, TheDisconnectClosesTheLinkTheConnectOpened) {
  const Sklep& s = kSklepy[0];
  for (const bool wpisany : {false, true}) {
    SCOPED_TRACE(wpisany ? "another number typed" : "the page as connected");
    ASSERT_NO_FATAL_FAILURE(sklep(s.kasy, true));
    const Kasa& cel = s.kasy[0];
    W->pcGlowna->setActivePage(W->tsKomunikacja);
    kliknij(W->KlawPolacz);
    ASSERT_EQ(W->StatusBar->PanelText(0), "ON LINE") << testing::PrintToString(boxTexts());
    W->pcGlowna->setActivePage(W->tsKomunikacja);  // the connect shows the state page
    if (wpisany) {
      QTest::mouseClick(W->LiniaNrTel, Qt::LeftButton);
      QTest::keyClick(W->LiniaNrTel, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(W->LiniaNrTel, QString::fromStdString(Telefon(s.kasy[1].nr)));
      QTest::keyClick(W->LiniaNrTel, Qt::Key_Tab);
    }
    przed(cel);
    kliknij(W->bRozlacz);
    poDzialaniu({"__ModStop"});
    EXPECT_EQ(readFile("KONFIG.TXT"), konfig_);
    EXPECT_EQ(boxTexts().back(), "Rozłączono połączenie modemowe");
    TearDown();
    SetUp();
  }
}

std::vector<PrzypadekModemu> PrzypadkiModemu() {
  std::vector<PrzypadekModemu> w;
  for (const Sklep& s : kSklepy)
    for (Wejscie we : {Wejscie::PoStarcie, Wejscie::ZeStarymZadaniem})
      for (ZModemem d : {ZModemem::Wersja, ZModemem::Dzwonki}) w.push_back({s, we, d});
  return w;
}

INSTANTIATE_TEST_SUITE_P(Sklepy, JednaKasaModem, testing::ValuesIn(PrzypadkiModemu()),
                         [](const testing::TestParamInfo<PrzypadekModemu>& i) {
                           return std::string(i.param.sklep.nazwa) + "_" +
                                  kWejscia[static_cast<int>(i.param.wejscie)] + "_" +
                                  (i.param.dzialanie == ZModemem::Wersja ? "Version" : "Rings");
                         });

// ----- the modem's ring count and password change after another phone typed -----

// Register 1 on modem 551 and register 2 on a serial line have lines; register 3 on modem 552
// has none.
const char* const kLiniaModemu551 = "$1\tCOM1:9600:MUX2:1\t5\tNelbo\tT551:TRAMSOLD:10:20:3\r\n";
const char* const kLiniaKasy2 = "$2\tCOM2:9600:MUX0:1\t5\tNelbo\r\n";

enum class UstawienieModemu { Dzwonki, Haslo };

struct PrzypadekUstawienia {
  const char* nazwa;
  UstawienieModemu ustawienie;
  bool nieudane;  // the modem refuses the send
};

const PrzypadekUstawienia kUstawienia[] = {
    {"Rings", UstawienieModemu::Dzwonki, false},
    {"RingsRefused", UstawienieModemu::Dzwonki, true},
    {"Password", UstawienieModemu::Haslo, false},
    {"PasswordRefused", UstawienieModemu::Haslo, true},
};
void PrintTo(const PrzypadekUstawienia& p, std::ostream* os) {
  *os << p.nazwa;
}

class JednaKasaUstawienieModemu : public JednaKasa,
                                  public testing::WithParamInterface<PrzypadekUstawienia> {};

// Connected to modem 551, the user types 552: the setting reaches modem 552 alone, and
// KONFIG.TXT gains only register 3's line, with the password modem 552 holds.
TEST_P(JednaKasaUstawienieModemu, ReachesTheModemThePageShows) {
  const PrzypadekUstawienia& p = GetParam();
  for (const auto& [nr, polaczenie] :
       std::vector<std::pair<int, std::string>>{{1, Modem(1)}, {2, Port(2)}, {3, Modem(2)}}) {
    ASSERT_TRUE(zorpisim::SetRegister(126, nr, polaczenie));
    ASSERT_TRUE(zorpisim::SetRegisterValue("link", "1", polaczenie));
  }
  writeFile("KONFIG.TXT", std::string(kLiniaModemu551) + kLiniaKasy2);
  startProgram();
  W = OknoGlowne;
  W->show();
  W->FormActivate(W);
  kliknij(W->KlawPolacz);
  ASSERT_EQ(W->StatusBar->PanelText(0), "ON LINE") << testing::PrintToString(boxTexts());
  W->pcGlowna->setActivePage(W->tsKomunikacja);
  QTest::mouseClick(W->LiniaNrTel, Qt::LeftButton);
  QTest::keyClick(W->LiniaNrTel, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(W->LiniaNrTel, QString::fromStdString(Telefon(2)));
  QTest::keyClick(W->LiniaNrTel, Qt::Key_Tab);
  zorpisim::ClearCallLog();
  boxes.clear();

  const char* const funkcja =
      p.ustawienie == UstawienieModemu::Dzwonki ? "__ModIlDzw" : "__ModHaslo";
  if (p.nieudane) {
    ASSERT_TRUE(zorpisim::FailNextCall(30, funkcja));
  }
  if (p.ustawienie == UstawienieModemu::Dzwonki) {
    ASSERT_NO_FATAL_FAILURE(wOknie(W->bZmianaDzwonkow, [] {
      fIlDzw->seIloscDzwonkow->setFocus();
      QTest::keyClick(fIlDzw->seIloscDzwonkow, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(fIlDzw->seIloscDzwonkow, "7");
      Kliknij(fIlDzw->Button1);
    }));
  } else {
    ASSERT_NO_FATAL_FAILURE(wOknie(W->bModemHaslo, [] {
      for (TMaskEdit* e :
           {fZmianaHasla->mePoprzednie, fZmianaHasla->meNowe1, fZmianaHasla->meNowe2}) {
        e->setFocus();
        QTest::keyClick(e, Qt::Key_Home);
        QTest::keyClicks(e, e == fZmianaHasla->mePoprzednie ? "TRAMSOLD" : "NOWEHAS1");
      }
      Kliknij(fZmianaHasla->bZapiszDoModemuKasowego);
    }));
  }
  SCOPED_TRACE(testing::PrintToString(boxTexts()));

  // Every call up to the setting's own reached modem 552; the setting was sent once.
  int wyslane = 0;
  for (const zorpisim::LoggedCall& c : zorpisim::LoggedCalls()) {
    const std::string polaczenie = PolaczenieWywolania(c);
    if (polaczenie.empty()) continue;
    EXPECT_EQ(polaczenie, Modem(2)) << c.function;
    if (c.function != funkcja) continue;
    ++wyslane;
    EXPECT_EQ(c.result, p.nieudane ? 30 : 0);
    break;  // the reconnect after a new password hangs up the link the connect dialled
  }
  EXPECT_EQ(wyslane, 1);

  const bool noweHaslo = p.ustawienie == UstawienieModemu::Haslo && !p.nieudane;
  const bool dzwonki = p.ustawienie == UstawienieModemu::Dzwonki && !p.nieudane;
  EXPECT_EQ(zorpisim::RegisterValue("password", Modem(1)), "TRAMSOLD");
  EXPECT_EQ(zorpisim::RegisterValue("password", Modem(2)), noweHaslo ? "NOWEHAS1" : "TRAMSOLD");
  EXPECT_EQ(zorpisim::RegisterValue("rings", Modem(1)), "3");
  EXPECT_EQ(zorpisim::RegisterValue("rings", Modem(2)), dzwonki ? "7" : "3");
  // A new register's line goes last: the next start opens on the first line's register still.
  EXPECT_EQ(readFile("KONFIG.TXT"), std::string(kLiniaModemu551) + kLiniaKasy2 +
                                        "$3\tCOM1:9600:MUX2:1\t5\tNelbo\tT552:" +
                                        (noweHaslo ? "NOWEHAS1" : "TRAMSOLD") + ":10:20:3\r\n");
}

INSTANTIATE_TEST_SUITE_P(Ustawienia, JednaKasaUstawienieModemu, testing::ValuesIn(kUstawienia),
                         [](const testing::TestParamInfo<PrzypadekUstawienia>& i) {
                           return i.param.nazwa;
                         });

// ----- modem lines further down KONFIG.TXT -----

const char* const kLiniaModemu552 = "$3\tCOM1:9600:MUX2:1\t5\tNelbo\tT552:HASLO552:10:20:3\r\n";

struct PrzypadekHasla {
  const char* nazwa;
  const char* telefon;   // typed on the page
  const char* aktualne;  // the current password typed
  bool przyjete;
};
const PrzypadekHasla kHasla[] = {
    {"SecondLine", "551", "TRAMSOLD", true},
    {"ThirdLine", "552", "HASLO552", true},
    {"ThirdLineWithTheSecondsPassword", "552", "TRAMSOLD", false},
};
void PrintTo(const PrzypadekHasla& p, std::ostream* os) {
  *os << p.nazwa;
}
class JednaKasaHaslo : public JednaKasa, public testing::WithParamInterface<PrzypadekHasla> {
 protected:
  // Register 2 on COM2 first, registers 1 and 3 behind modems 551 and 552; the page shows the
  // phone typed, filled from its line.
  void sklepZModemami() {
    for (const auto& [nr, polaczenie] :
         std::vector<std::pair<int, std::string>>{{1, Modem(1)}, {2, Port(2)}, {3, Modem(2)}}) {
      ASSERT_TRUE(zorpisim::SetRegister(126, nr, polaczenie));
      ASSERT_TRUE(zorpisim::SetRegisterValue("link", "1", polaczenie));
    }
    ASSERT_TRUE(zorpisim::SetRegisterValue("password", "HASLO552", Modem(2)));
    konfig = std::string(kLiniaKasy2) + kLiniaModemu551 + kLiniaModemu552;
    writeFile("KONFIG.TXT", konfig);
    startProgram();
    W = OknoGlowne;
    W->show();
    W->FormActivate(W);
    // Leaving a field is told to an active window only.
    W->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(W));
  }
  void wpiszTelefon(const char* telefon) {
    W->pcGlowna->setActivePage(W->tsKomunikacja);
    W->GrupaMux->setItemIndex(2);
    QTest::mouseClick(W->LiniaNrTel, Qt::LeftButton);
    QTest::keyClick(W->LiniaNrTel, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(W->LiniaNrTel, telefon);
    QTest::keyClick(W->LiniaNrTel, Qt::Key_Tab);
  }
  std::string konfig;
};
}  // namespace

// "Zmiana hasła" checks the current password against the line of the register the page shows,
// wherever it stands in KONFIG.TXT, and the new one reaches that register's modem alone.
TEST_P(JednaKasaHaslo, TheCurrentPasswordIsThePagesRegisters) {
  const PrzypadekHasla& p = GetParam();
  ASSERT_NO_FATAL_FAILURE(sklepZModemami());
  ASSERT_NO_FATAL_FAILURE(wpiszTelefon(p.telefon));
  zorpisim::ClearCallLog();
  boxes.clear();
  ASSERT_NO_FATAL_FAILURE(wOknie(W->bModemHaslo, [&p] {
    for (TMaskEdit* e :
         {fZmianaHasla->mePoprzednie, fZmianaHasla->meNowe1, fZmianaHasla->meNowe2}) {
      e->setFocus();
      QTest::keyClick(e, Qt::Key_Home);
      QTest::keyClicks(e, e == fZmianaHasla->mePoprzednie ? p.aktualne : "NOWEHAS1");
    }
    Kliknij(fZmianaHasla->bZapiszDoModemuKasowego);
  }));
  SCOPED_TRACE(testing::PrintToString(boxTexts()));

  const std::string cel = std::string(p.telefon) == "551" ? Modem(1) : Modem(2);
  const std::string inny = cel == Modem(1) ? Modem(2) : Modem(1);
  const std::string haslo = cel == Modem(1) ? "TRAMSOLD" : "HASLO552";
  EXPECT_EQ(zorpisim::RegisterValue("password", cel), p.przyjete ? "NOWEHAS1" : haslo);
  EXPECT_NE(zorpisim::RegisterValue("password", inny), "NOWEHAS1");
  bool wyslane = false;
  for (const zorpisim::LoggedCall& c : zorpisim::LoggedCalls()) {
    if (c.function != "__ModHaslo") continue;
    wyslane = true;
    EXPECT_EQ(PolaczenieWywolania(c), cel);
  }
  EXPECT_EQ(wyslane, p.przyjete);
  if (!p.przyjete) {
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.front().text, "Aktualne hasło niezgodne z hasłem w pliku konfig.txt");
    EXPECT_EQ(readFile("KONFIG.TXT"), konfig);
  }
}

INSTANTIATE_TEST_SUITE_P(Hasla, JednaKasaHaslo, testing::ValuesIn(kHasla),
                         [](const testing::TestParamInfo<PrzypadekHasla>& i) {
                           return std::string(i.param.nazwa);
                         });

namespace {
class JednaKasaTelefon : public JednaKasaHaslo {};
}  // namespace

// A phone typed whose line exists: the page takes that line's port, password and timeouts before
// anything is written, so a connect leaves the line byte for byte.
TEST_F(JednaKasaTelefon, ATypedPhoneOfAnExistingLineFillsThePage) {
  ASSERT_NO_FATAL_FAILURE(sklepZModemami());
  ASSERT_EQ(W->sePortSzeregowy->Value(), 2);
  ASSERT_NO_FATAL_FAILURE(wpiszTelefon("552"));
  EXPECT_EQ(W->sePortSzeregowy->Value(), 1);
  EXPECT_EQ(W->LiniaHasloAutor->Text(), "HASLO552");
  EXPECT_EQ(W->WartTimSekwAT->Value(), 10);
  EXPECT_EQ(W->WartTimNadDoMod->Value(), 20);
  EXPECT_EQ(W->WartRetrans->Value(), 3);
  kliknij(W->KlawPolacz);
  SCOPED_TRACE(testing::PrintToString(boxTexts()));
  EXPECT_EQ(W->StatusBar->PanelText(0), "ON LINE");
  EXPECT_NE(W->StatusBar->PanelText(1).find("NR KASY: 3"), std::string::npos);
  EXPECT_EQ(W->StatusBar->PanelText(2), "TEL. 552");
  EXPECT_EQ(readFile("KONFIG.TXT"), konfig);
}

namespace {
class JednaKasaInnyTelefon : public JednaKasa, public testing::WithParamInterface<bool> {};
}  // namespace

// Register 1's modem line names 551; the register now answers behind 552. A connect asks whether
// it moved, No the default: Yes gives its line the new phone, its port, password and timeouts
// kept; No leaves KONFIG.TXT byte for byte after that one box.
TEST_P(JednaKasaInnyTelefon, ARegisterFoundBehindAnotherPhoneIsAskedAbout) {
  const bool tak = GetParam();
  for (const std::string& polaczenie : {Modem(2), Port(2)}) {
    ASSERT_TRUE(zorpisim::SetRegister(126, polaczenie == Port(2) ? 2 : 1, polaczenie));
    ASSERT_TRUE(zorpisim::SetRegisterValue("link", "1", polaczenie));
  }
  const std::string konfig = std::string(kLiniaModemu551) + kLiniaKasy2;
  writeFile("KONFIG.TXT", konfig);
  startProgram();
  W = OknoGlowne;
  W->show();
  W->FormActivate(W);
  QTest::mouseClick(W->LiniaNrTel, Qt::LeftButton);
  QTest::keyClick(W->LiniaNrTel, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(W->LiniaNrTel, "552");
  QTest::keyClick(W->LiniaNrTel, Qt::Key_Tab);
  // The page's own defaults for what the line holds otherwise.
  W->WartTimSekwAT->setValueProp(50);
  boxes.clear();
  SetMessageBoxHandler([this, tak](const MessageBoxRequest& r) {
    boxes.push_back(r);
    return (r.flags & MB_YESNO) != 0 ? (tak ? IDYES : IDNO) : IDOK;
  });
  kliknij(W->KlawPolacz);
  SCOPED_TRACE(testing::PrintToString(boxTexts()));

  const std::string pytanie =
      "Kasa na tel. 552 podała numer 1, który w pliku KONFIG.TXT ma kasa na tel. 551.\r\rCzy kasa "
      "nr 1 jest teraz na tel. 552 zamiast na tel. 551?\rTak: linia kasy nr 1 otrzyma połączenie "
      "tel. 552 (pozostałe pola bez zmian).\rNie: plik KONFIG.TXT pozostaje bez zmian, a czynność "
      "zostanie przerwana (dwie kasy nie mogą mieć tego samego numeru).";
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(std::count_if(boxes.begin(), boxes.end(),
                          [&](const MessageBoxRequest& b) { return b.text == pytanie; }),
            1);
  if (tak) {
    EXPECT_EQ(readFile("KONFIG.TXT"), "$1\tCOM1:9600:MUX2:1\t5\tNelbo\tT552:TRAMSOLD:10:20:3\r\n" +
                                          std::string(kLiniaKasy2));
    EXPECT_EQ(W->StatusBar->PanelText(0), "ON LINE");
    EXPECT_EQ(W->StatusBar->PanelText(2), "TEL. 552");
    EXPECT_EQ(W->WartTimSekwAT->Value(), 10);
  } else {
    EXPECT_EQ(readFile("KONFIG.TXT"), konfig);
    EXPECT_EQ(boxes.back().text, pytanie);
    EXPECT_EQ(W->StatusBar->PanelText(0), "OFF LINE");
  }
  for (const zorpisim::LoggedCall& c : zorpisim::LoggedCalls()) {
    const std::string polaczenie = PolaczenieWywolania(c);
    if (!polaczenie.empty()) {
      EXPECT_EQ(polaczenie, Modem(2)) << c.function;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Odpowiedzi, JednaKasaInnyTelefon, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& i) {
                           return std::string(i.param ? "Yes" : "No");
                         });

namespace {

// ----- the data page: every row read from one register, then written to the other -----

void PrintTo(const Sklep& s, std::ostream* os) {
  *os << s.nazwa;
}

// What each register holds besides its groups, so that every row has a data line to send back.
const std::map<std::string, std::vector<std::string>> kZestawy = {
    {"towary", {GoodsLine(1, "SOL"), GoodsLine(4, "CUKIER")}},
    {"jednost", {"$1\tszt."}},
    {"plat", {"$1\tGOTOWKA"}},
    {"xeqklaw", {"$1\t65", "$3\t66"}},
    {"wiaz", {"$1\t2"}},
    {"ustdod", {"$1\t1"}},
    {"sygpar", {"$1\t2"}},
    {"rngrupa", {"$1\t3"}},
    {"dodatki", {"$1\t4"}},
    {"halo", {"$1\t5"}},
    {"szufmax", {"$1\t6"}},
    {"bajty", {"$1\t1", "$6\t0"}},
    {"rabat", {"$1\t50"}},
    {"narzut", {"$1\t20"}},
    {"wiersz", {"$1\t3"}},
    {"pbarkod", {"$1\t27"}},
    {"kartrab", {"$0\t3\t209"}},
    {"dkbajty", {"$14\t0", "$15\t1", "$16\t0"}},
    {"barkod", {"$1\t5900000000001"}},
    {"twaga", {"$1\t2", "$4\t3"}},
    {"kasjer", {"$1\tJAN"}},
    {"uprkas", {"$1\t1"}},
    {"rkasjer", {"$1\t7"}},
    {"rodzaje", {"$1\tKIEROWNIK"}},
    {"waluta", {"$1\tEUR"}},
};

class JednaKasaDane : public JednaKasa, public testing::WithParamInterface<Sklep> {
 protected:
  void SetUp() override {
    JednaKasa::SetUp();
    for (const Kasa& k : GetParam().kasy)
      for (const auto& [zestaw, linie] : kZestawy)
        ASSERT_TRUE(zorpisim::StoreLines(zestaw, linie, Port(k.port)));
    ASSERT_NO_FATAL_FAILURE(sklep(GetParam().kasy, false));
  }
  void uruchom(int Operacja) {
    W->pcGlowna->setActivePage(W->tsDane);
    W->rgOperacja->setItemIndex(Operacja);
    kliknij(W->bWybierz);
    if (Operacja == 0) {
      // The range window takes the register's whole range.
      modalAnswers.push_back([](TForm&) { return mrOk; });
    }
    answers = {IDNO};  // the scale assignments are not skipped
    kliknij(W->KlawOZK);
    answers.clear();
  }
};

const char* const kOdczytano =
    "Zakończono odczyt danych (wszystkie wybrane dane zostały odczytane)";
const char* const kZapisano = "Zakończono zapis danych (wszystkie wybrane dane zostały zapisane)";
const char* const kSkasowano =
    "Zakończono kasowanie danych (wszystkie wybrane dane zostały skasowane)";

TEST_P(JednaKasaDane, EveryRowGoesToTheRegisterThePageShows) {
  const Kasa& pierwsza = GetParam().kasy[0];
  const Kasa& druga = GetParam().kasy[1];

  W->pcGlowna->setActivePage(W->tsKomunikacja);
  kliknij(W->KlawPolacz);
  ASSERT_EQ(W->StatusBar->PanelText(0), "ON LINE") << testing::PrintToString(boxTexts());
  przed(pierwsza);
  uruchom(0);
  poDzialaniu({"__OGrupa", "__X000027X", "__OSygPara", "__ORKasjer", "__ORodzKas"}, kOdczytano);
  for (const char* plik : {"ustdod.txt", "sygpar.txt", "rkasjer.txt", "rodzaje.txt", "GRUPA.TXT"})
    EXPECT_EQ(SplitTextLines(readFile(plik)).at(0), "#" + std::to_string(pierwsza.nr)) << plik;

  ASSERT_NO_FATAL_FAILURE(polaczZ(druga));
  // The register's number row sends the second register its own number, not the first's.
  writeFile("nrkasy.txt", Zadanie(pierwsza.nr) + "$" + std::to_string(druga.nr) + "\r\n");
  przed(druga);
  uruchom(1);
  poDzialaniu({"__ZGrupa", "__X000026X", "__ZSygPara", "__ZRKasjer", "__ZRodzKas"}, kZapisano);
  // The first register's groups, read into the file, are the second's now.
  EXPECT_EQ(zorpisim::StoredLines("grupa", Port(druga.port)),
            zorpisim::StoredLines("grupa", Port(pierwsza.port)));

  // A read now, with a request an earlier call left naming the first register.
  writeFile("in", Zadanie(pierwsza.nr));
  przed(druga);
  uruchom(0);
  poDzialaniu({"__OGrupa", "__X000027X", "__ORodzKas"}, kOdczytano);

  // An erase with the barcodes' file a read from the first register left: the library finds the
  // register by that file's header.
  writeFile("barkod.txt", Zadanie(pierwsza.nr) + "$1\t5900000000001\r\n");
  przed(druga);
  uruchom(2);
  poDzialaniu({"__KGrupMax", "__KDBarMax"}, kSkasowano);
}

INSTANTIATE_TEST_SUITE_P(Sklepy, JednaKasaDane, testing::ValuesIn(kSklepy),
                         [](const testing::TestParamInfo<Sklep>& i) { return i.param.nazwa; });

}  // namespace
}  // namespace jedna_kasa_test
