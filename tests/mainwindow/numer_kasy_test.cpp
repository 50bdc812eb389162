// A register's number between registers, each simulated on its own port: the data page's
// register-number file read from one register and written to another never gives the target
// that register's number; a free number is taken only when the user says so, and then the
// target's own KONFIG.TXT line follows it. A register that tells a number KONFIG.TXT gives to
// another connection never takes that connection's line.
#include <gtest/gtest.h>

#include <QTest>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "devicelink/s_ozk_pliki.h"
#include "editors/s_e_gru.h"
#include "mainwindow/serwis_00.h"
#include "mainwindow/serwis_00_wymiana.h"
#include "platform/messagebox.h"
#include "platform/sysutils.h"
#include "platform/textfile.h"
#include "settings/ustawieniakestrnowa.h"
#include "tests/mainwindow/kasy_na_portach_support.h"
#include "tests/support/fixture.h"
#include "zorpi/simcontrol.h"

namespace {

using kasy_na_portach::NrWywolania;
using kasy_na_portach::Port;
using kasy_na_portach::PortWywolania;

struct Kasa {
  int nr, port;
};
struct Uklad {
  const char* nazwa;
  Kasa zrodlo, cel;  // the register read from, the one written to
};
const Uklad kUklady[] = {
    {"Registers1And2", {1, 1}, {2, 2}},
    {"Registers2And3", {2, 2}, {3, 3}},
};

// How the page came to show the target after the read from the source.
enum class Strona { Polaczona, WpisanyPort, WybranaKasa };
const char* const kStrony[] = {"Connected", "TypedPort", "PickedRegister"};

// The number the file gives: the source's as read, or a free one the user answers No or Yes to.
enum class Numer { ZeZrodla, WolnyNie, WolnyTak };
const char* const kNumery[] = {"SourcesNumber", "FreeNumberNo", "FreeNumberYes"};
constexpr int kWolny = 7;

struct Przypadek {
  Uklad uklad;
  Strona strona;
  Numer numer;
  bool kasjerzy;  // the cashiers' row with the number's
};
std::string Nazwa(const Przypadek& p) {
  return std::string(p.uklad.nazwa) + "_" + kStrony[static_cast<int>(p.strona)] + "_" +
         kNumery[static_cast<int>(p.numer)] + (p.kasjerzy ? "_WithCashiers" : "_NumberAlone");
}
void PrintTo(const Przypadek& p, std::ostream* os) {
  *os << Nazwa(p);
}

// Not fiscal, service from PC, jumper in service position, the clock set.
const char* const kStatus = "33 01 00 20 00";

class NumerKasy : public ProgramTest {
 protected:
  void uruchom(const Uklad& u) {
    uklad = u;
    for (const Kasa& k : {u.zrodlo, u.cel}) {
      ASSERT_TRUE(zorpisim::SetRegister(126, k.nr, Port(k.port)));
      ASSERT_TRUE(zorpisim::SetRegisterValue("status", kStatus, Port(k.port)));
      konfig += kasy_na_portach::LiniaKasy(k.nr, k.port) + "\r\n";
    }
    // The source's cashiers, to be copied.
    for (const char* zestaw : {"kasjer", "uprkas", "rkasjer"})
      ASSERT_TRUE(zorpisim::StoreLines(
          zestaw, {std::string("$1\t") + (*zestaw == 'k' ? "JAN" : "1")}, Port(u.zrodlo.port)));
    writeFile("KONFIG.TXT", konfig);
    startProgram();
    W = OknoGlowne;
    W->show();  // clicks reach shown controls only
    W->FormActivate(W);
    ASSERT_EQ(W->sePortSzeregowy->Value(), u.zrodlo.port);
  }
  static void kliknij(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

  void polacz() {
    W->pcGlowna->setActivePage(W->tsKomunikacja);
    kliknij(W->KlawPolacz);
    ASSERT_EQ(W->StatusBar->PanelText(0), "ON LINE") << testing::PrintToString(boxTexts());
  }
  void wpiszPort(int port) {
    W->pcGlowna->setActivePage(W->tsKomunikacja);
    kasy_na_portach::WpiszPort(*W, port);
  }
  void wybierzNastepnaKase() {
    W->pcGlowna->setActivePage(W->tsKomunikacja);
    kasy_na_portach::WybierzNastepnaKase(*W);
  }

  void wymiana(std::initializer_list<int> wiersze, int operacja) {
    kasy_na_portach::Wymiana(*W, wiersze, operacja);
  }

  std::vector<std::string> numery() {
    return {zorpisim::RegisterValue("number", Port(uklad.zrodlo.port)),
            zorpisim::RegisterValue("number", Port(uklad.cel.port))};
  }
  std::string pamiecZrodla() {
    return testing::PrintToString(zorpisim::StoredLines("kasjer", Port(uklad.zrodlo.port))) +
           zorpisim::RegisterValue("status", Port(uklad.zrodlo.port));
  }
  // The number question answered so, every other box with OK.
  void odpowiedz(int naPytanie) {
    SetMessageBoxHandler([this, naPytanie](const MessageBoxRequest& r) {
      boxes.push_back(r);
      return (r.flags & MB_YESNO) != 0 ? naPytanie : IDOK;
    });
  }
  // The box that names the number given, first of them.
  const MessageBoxRequest* pytanieONumer() const {
    for (const MessageBoxRequest& b : boxes)
      if (b.text.rfind("Zapis numeru kasy", 0) == 0) return &b;
    return nullptr;
  }
  bool wywolano(const std::string& funkcja) {
    for (const zorpisim::LoggedCall& c : zorpisim::LoggedCalls())
      if (c.function == funkcja) return true;
    return false;
  }

  Uklad uklad{};
  std::string konfig;
  TOknoGlowne* W = nullptr;
};

class NumerKasyTabela : public NumerKasy, public testing::WithParamInterface<Przypadek> {};

std::vector<Przypadek> Przypadki() {
  std::vector<Przypadek> w;
  for (const Uklad& u : kUklady)
    for (Strona s : {Strona::Polaczona, Strona::WpisanyPort, Strona::WybranaKasa})
      for (Numer n : {Numer::ZeZrodla, Numer::WolnyNie, Numer::WolnyTak})
        for (bool kasjerzy : {false, true}) w.push_back({u, s, n, kasjerzy});
  return w;
}

const char* const kWszystkie = "Zakończono zapis danych (wszystkie wybrane dane zostały zapisane)";
const char* const kNieWszystkie =
    "Zakończono zapis danych (nie wszystkie wybrane dane zostały zapisane)";

}  // namespace

TEST_P(NumerKasyTabela, TheTargetTakesAnotherNumberOnlyWhenChosenAndFree) {
  const Przypadek& p = GetParam();
  ASSERT_NO_FATAL_FAILURE(uruchom(p.uklad));
  ASSERT_NO_FATAL_FAILURE(polacz());
  // The rows read from the source register.
  std::initializer_list<int> wiersze = {wNrKasy};
  std::initializer_list<int> zKasjerami = {wNrKasy, wKasjerzy};
  if (p.kasjerzy) wiersze = zKasjerami;
  wymiana(wiersze, 0);
  ASSERT_EQ(SplitTextLines(readFile("NRKASY.TXT")).back(), "$" + std::to_string(p.uklad.zrodlo.nr))
      << testing::PrintToString(boxTexts());
  const int dany = p.numer == Numer::ZeZrodla ? p.uklad.zrodlo.nr : kWolny;
  if (p.numer != Numer::ZeZrodla)
    writeFile("NRKASY.TXT", "#" + std::to_string(p.uklad.zrodlo.nr) + "\r\n#\r\n#\r\n$" +
                                std::to_string(kWolny) + "\r\n");

  switch (p.strona) {
    case Strona::Polaczona:
      ASSERT_NO_FATAL_FAILURE(wpiszPort(p.uklad.cel.port));
      ASSERT_NO_FATAL_FAILURE(polacz());
      break;
    case Strona::WpisanyPort:
      ASSERT_NO_FATAL_FAILURE(wpiszPort(p.uklad.cel.port));
      break;
    case Strona::WybranaKasa:
      ASSERT_NO_FATAL_FAILURE(wybierzNastepnaKase());
      break;
  }
  ASSERT_EQ(W->sePortSzeregowy->Value(), p.uklad.cel.port);
  const std::string przed = readFile("KONFIG.TXT");
  ASSERT_EQ(przed, konfig);
  const std::string zrodloPrzed = pamiecZrodla();
  zorpisim::ClearCallLog();
  boxes.clear();
  odpowiedz(p.numer == Numer::WolnyTak ? IDYES : IDNO);

  wymiana(wiersze, 1);
  SCOPED_TRACE(testing::PrintToString(boxTexts()));

  ASSERT_FALSE(boxes.empty());
  const std::string zrodlo = std::to_string(p.uklad.zrodlo.nr),
                    cel = std::to_string(p.uklad.cel.nr);
  const std::string nadalby = "Zapis numeru kasy nadałby kasie nr " + cel + " (" +
                              Port(p.uklad.cel.port) + ") numer " + std::to_string(dany);
  EXPECT_EQ(boxes.front().text.rfind(nadalby, 0), 0u) << boxes.front().text;
  if (p.numer == Numer::ZeZrodla) {
    // Refused outright: that number is the source's, on its own port.
    EXPECT_NE(boxes.front().text.find("w pliku KONFIG.TXT ma kasa na " + Port(p.uklad.zrodlo.port)),
              std::string::npos)
        << boxes.front().text;
    EXPECT_EQ(boxes.front().flags & MB_YESNO, 0u);
  } else {
    EXPECT_EQ(boxes.front().flags & (MB_YESNO | MB_DEFBUTTON2), unsigned(MB_YESNO | MB_DEFBUTTON2));
  }
  EXPECT_EQ(boxes.back().text, p.numer == Numer::WolnyTak ? kWszystkie : kNieWszystkie);

  // Every call reached the target, by its number as it stood at the call.
  int poZmianie = 0;
  for (const zorpisim::LoggedCall& c : zorpisim::LoggedCalls()) {
    if (PortWywolania(c) == 0) continue;
    EXPECT_EQ(PortWywolania(c), p.uklad.cel.port) << c.function;
    if (poZmianie > 0) {
      EXPECT_EQ(NrWywolania(c), kWolny) << c.function;
    }
    if (c.function == "__ZNrKasy") ++poZmianie;
  }
  EXPECT_EQ(poZmianie, p.numer == Numer::WolnyTak ? 1 : 0);
  EXPECT_EQ(pamiecZrodla(), zrodloPrzed);

  if (p.numer == Numer::WolnyTak) {
    EXPECT_EQ(numery(), (std::vector<std::string>{zrodlo, std::to_string(kWolny)}));
    // The target's own line, renumbered in its place; the source's byte for byte.
    std::string po = przed;
    po.replace(po.find("$" + cel + "\t"), cel.size() + 1, "$" + std::to_string(kWolny));
    EXPECT_EQ(readFile("KONFIG.TXT"), po);
  } else {
    EXPECT_EQ(numery(), (std::vector<std::string>{zrodlo, cel}));
    EXPECT_EQ(readFile("KONFIG.TXT"), przed);
    EXPECT_FALSE(wywolano("__ZNrKasy"));
  }
}

INSTANTIATE_TEST_SUITE_P(Uklady, NumerKasyTabela, testing::ValuesIn(Przypadki()),
                         [](const testing::TestParamInfo<Przypadek>& i) { return Nazwa(i.param); });

namespace {
class NumerKasyAwarie : public NumerKasy {};
}  // namespace

// KONFIG.TXT cannot be replaced when the target's line is to follow its new number: the file
// stays byte for byte, the user is told and the run goes no further under either number.
TEST_F(NumerKasyAwarie, AKonfigThatCannotBeWrittenStaysByteForByte) {
  ASSERT_NO_FATAL_FAILURE(uruchom(kUklady[0]));
  ASSERT_NO_FATAL_FAILURE(wpiszPort(kUklady[0].cel.port));
  ASSERT_NO_FATAL_FAILURE(polacz());
  writeFile("NRKASY.TXT", "#2\r\n#\r\n#\r\n$" + std::to_string(kWolny) + "\r\n");
  const std::string przed = readFile("KONFIG.TXT");
  bool zamrozony = false;
  SetMessageBoxHandler([&](const MessageBoxRequest& r) {
    boxes.push_back(r);
    if ((r.flags & MB_YESNO) == 0) return IDOK;
    zamrozony = SetImmutable("KONFIG.TXT", true);
    return IDYES;
  });
  zorpisim::ClearCallLog();
  wymiana({wNrKasy, wKasjerzy}, 1);
  if (zamrozony) SetImmutable("KONFIG.TXT", false);
  if (!zamrozony) GTEST_SKIP() << "files cannot be made immutable here";
  SCOPED_TRACE(testing::PrintToString(boxTexts()));

  EXPECT_EQ(readFile("KONFIG.TXT"), przed);
  EXPECT_EQ(boxTexts().back(), "Nie zapamiętano parametrów komunikacji.");
  // Nothing after the number went out.
  EXPECT_EQ(zorpisim::LoggedCalls().back().function, "__ZNrKasy");
}

namespace {
enum class Pytanie { Polaczenie, Numer, Zegar, RaportDobowy, Parametry, Grupy };
struct Pytajacy {
  const char* nazwa;
  Pytanie pytanie;
};
void PrintTo(const Pytajacy& p, std::ostream* os) {
  *os << p.nazwa;
}
class NumerInnejKasy : public NumerKasy, public testing::WithParamInterface<Pytajacy> {};
}  // namespace

// The register on port 2 answers number 1, which KONFIG.TXT gives to the register on port 1:
// that line stays, the user is told which register told what, and nothing goes on as number 1.
TEST_P(NumerInnejKasy, NeverTakesAnotherConnectionsLine) {
  ASSERT_NO_FATAL_FAILURE(uruchom(kUklady[0]));
  ASSERT_TRUE(zorpisim::SetRegisterValue("number", "1", Port(2)));
  ASSERT_NO_FATAL_FAILURE(wpiszPort(2));
  const std::string przed = readFile("KONFIG.TXT");
  zorpisim::ClearCallLog();
  switch (GetParam().pytanie) {
    case Pytanie::Polaczenie:
      kliknij(W->KlawPolacz);
      break;
    case Pytanie::Numer:
      OdczytajNrKasyZKasyIZmienKonfigTxt();
      break;
    case Pytanie::Zegar:
      W->pcGlowna->setActivePage(W->tsEdycja);
      modalAnswers.push_back(kasy_na_portach::ZegarOK);
      kliknij(W->bZegar);
      break;
    case Pytanie::RaportDobowy:
      W->pcGlowna->setActivePage(W->tsEdycja);
      kliknij(W->RAPORTDOBOWY);
      break;
    case Pytanie::Parametry:
      kliknij(W->Button2);
      break;
    case Pytanie::Grupy:
      OknoEdGrup->Show();
      kliknij(OknoEdGrup->bOdczytZKasy);
      OknoEdGrup->Hide();
      break;
  }
  SCOPED_TRACE(testing::PrintToString(boxTexts()));

  EXPECT_EQ(readFile("KONFIG.TXT"), przed);
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back().text,
            "Kasa na COM2 podała numer 1, który w pliku KONFIG.TXT ma kasa na COM1.\r"
            "Dwie kasy nie mogą mieć tego samego numeru: linia kasy nr 1 pozostaje bez zmian, a "
            "czynność przerwano.");
  // Told once; no other box but a question the action asks before it reaches the register.
  for (size_t i = 0; i + 1 < boxes.size(); ++i) EXPECT_NE(boxes[i].flags & MB_YESNO, 0u);
  for (const zorpisim::LoggedCall& c : zorpisim::LoggedCalls())
    EXPECT_NE(PortWywolania(c), 1) << c.function;
  EXPECT_EQ(W->StatusBar->PanelText(1).find("NR KASY: 1"), std::string::npos)
      << W->StatusBar->PanelText(1);
  EXPECT_EQ(zorpisim::RegisterValue("number", Port(1)), "1");
}

INSTANTIATE_TEST_SUITE_P(Pytania, NumerInnejKasy,
                         testing::Values(Pytajacy{"Connect", Pytanie::Polaczenie},
                                         Pytajacy{"NumberQuery", Pytanie::Numer},
                                         Pytajacy{"Clock", Pytanie::Zegar},
                                         Pytajacy{"DailyReport", Pytanie::RaportDobowy},
                                         Pytajacy{"SaveParameters", Pytanie::Parametry},
                                         Pytajacy{"GroupsRead", Pytanie::Grupy}),
                         [](const testing::TestParamInfo<Pytajacy>& i) {
                           return std::string(i.param.nazwa);
                         });

namespace {
// The newer registers' settings window, its answer to the number question given.
enum class Okno { NumerZrodla, WolnyNie, WolnyTak };
const char* const kOkna[] = {"SourcesNumber", "FreeNumberNo", "FreeNumberYes"};
void PrintTo(Okno o, std::ostream* os) {
  *os << kOkna[static_cast<int>(o)];
}
class NumerKasyUstawienia : public NumerKasy, public testing::WithParamInterface<Okno> {};
}  // namespace

// "ODCZYT z kasy" on register 1, port 2 typed, "ZAPIS do kasy": the window's number is register
// 1's, refused; a free one is asked and taken only on Yes, with register 2's own line.
TEST_P(NumerKasyUstawienia, TheWindowsNumberAfterATypedPort) {
  ASSERT_NO_FATAL_FAILURE(uruchom(kUklady[0]));
  std::vector<std::string> bity;
  for (int i = 1; i <= 192; ++i) bity.push_back("$" + std::to_string(i) + "\t0");
  for (int port : {1, 2}) ASSERT_TRUE(zorpisim::StoreLines("bajty", bity, Port(port)));
  PrzygotujOknoUstawienKestrNowa();
  TfUstawieniaKestrNowa* o = fUstawieniaKestrNowa;
  o->show();
  kliknij(o->bOdczytZKasy);
  ASSERT_EQ(o->seNrKasy->Value(), 1) << testing::PrintToString(boxTexts());
  if (GetParam() != Okno::NumerZrodla) o->seNrKasy->setValueProp(kWolny);
  ASSERT_NO_FATAL_FAILURE(wpiszPort(2));
  const std::string przed = readFile("KONFIG.TXT");
  zorpisim::ClearCallLog();
  boxes.clear();
  odpowiedz(GetParam() == Okno::WolnyTak ? IDYES : IDNO);

  kliknij(o->bZapisDoKasy);
  SCOPED_TRACE(testing::PrintToString(boxTexts()));
  o->hide();

  const MessageBoxRequest* pytanie = pytanieONumer();
  ASSERT_NE(pytanie, nullptr);
  const std::string dany = GetParam() == Okno::NumerZrodla ? "1" : std::to_string(kWolny);
  EXPECT_EQ(pytanie->text.rfind("Zapis numeru kasy nadałby kasie nr 2 (COM2) numer " + dany, 0),
            0u);
  for (const zorpisim::LoggedCall& c : zorpisim::LoggedCalls())
    EXPECT_NE(PortWywolania(c), 1) << c.function;
  EXPECT_EQ(zorpisim::RegisterValue("number", Port(1)), "1");
  if (GetParam() == Okno::WolnyTak) {
    EXPECT_EQ(zorpisim::RegisterValue("number", Port(2)), std::to_string(kWolny));
    std::string po = przed;
    po.replace(po.find("$2\t"), 2, "$" + std::to_string(kWolny));
    // The line as before but for its number, in its place.
    EXPECT_EQ(readFile("KONFIG.TXT"), po);
    EXPECT_EQ(boxes.back().text, "Zapisano ustawienia do kasy i plików.");
  } else {
    EXPECT_EQ(zorpisim::RegisterValue("number", Port(2)), "2");
    EXPECT_EQ(readFile("KONFIG.TXT"), przed);
    EXPECT_FALSE(wywolano("__ZNrKasy"));
    EXPECT_EQ(pytanie, &boxes.back());
  }
}

INSTANTIATE_TEST_SUITE_P(Odpowiedzi, NumerKasyUstawienia,
                         testing::Values(Okno::NumerZrodla, Okno::WolnyNie, Okno::WolnyTak),
                         [](const testing::TestParamInfo<Okno>& i) {
                           return std::string(kOkna[static_cast<int>(i.param)]);
                         });
