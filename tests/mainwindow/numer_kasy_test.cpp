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
  const std::vector<std::string> teksty = boxTexts();
  ASSERT_GE(teksty.size(), 2u);
  EXPECT_EQ(teksty[teksty.size() - 2], "Nie zapamiętano parametrów komunikacji.");
  // The register has the new number: told so, and the page names it.
  EXPECT_EQ(teksty.back(),
            "Kasa ma już numer 7, ale linii kasy nr 2 (COM2) w pliku KONFIG.TXT nie udało się "
            "zmienić: pozostała bez zmian.\rPrzy następnym połączeniu z kasą jej linia otrzyma "
            "numer 7.");
  EXPECT_EQ(zorpisim::RegisterValue("number", Port(2)), "7");
  EXPECT_NE(W->StatusBar->PanelText(1).find("NR KASY: 7"), std::string::npos)
      << W->StatusBar->PanelText(1);
  // Nothing after the number went out.
  EXPECT_EQ(zorpisim::LoggedCalls().back().function, "__ZNrKasy");

  // The next connect: the register's own line follows it, in its place; no second line for COM2.
  ASSERT_NO_FATAL_FAILURE(polacz());
  std::string po = przed;
  po.replace(po.find("$2\t"), 2, "$7");
  EXPECT_EQ(readFile("KONFIG.TXT"), po);
}

namespace {
enum class Pytanie {
  Polaczenie,
  Numer,
  Zegar,
  RaportDobowy,
  Parametry,
  Grupy,
  OdczytUstawien,
  ZapisUstawien
};
struct Pytajacy {
  const char* nazwa;
  Pytanie pytanie;
  bool tak;  // the answer to whether the register moved
};
void PrintTo(const Pytajacy& p, std::ostream* os) {
  *os << p.nazwa << (p.tak ? "_Yes" : "_No");
}
class NumerInnejKasy : public NumerKasy, public testing::WithParamInterface<Pytajacy> {
 protected:
  // The register that told the number is register 1 moved from COM1 to COM4.
  static constexpr int kNowyPort = 4;
  void przygotujUstawienia() {
    std::vector<std::string> bity;
    for (int i = 1; i <= 192; ++i) bity.push_back("$" + std::to_string(i) + "\t0");
    for (int port : {1, 2, kNowyPort}) ASSERT_TRUE(zorpisim::StoreLines("bajty", bity, Port(port)));
    PrzygotujOknoUstawienKestrNowa();
  }
};
const char* const kPrzeniesiona =
    "Kasa na COM4 podała numer 1, który w pliku KONFIG.TXT ma kasa na COM1.\r\rCzy kasa nr 1 jest "
    "teraz na COM4 zamiast na COM1?\rTak: linia kasy nr 1 otrzyma połączenie COM4 (pozostałe pola "
    "bez zmian).\rNie: plik KONFIG.TXT pozostaje bez zmian, a czynność zostanie przerwana (dwie "
    "kasy nie mogą mieć tego samego numeru).";
}  // namespace

// Register 1 now answers on COM4 (a cable moved, an adapter renumbered): every action that asks
// the register its number asks once whether register 1 moved, No the default. No: KONFIG.TXT
// byte for byte and the action ends with that box. Yes: register 1's line takes COM4 in its
// place, register 2's stays byte for byte, and the action goes on to register 1 on COM4.
TEST_P(NumerInnejKasy, ARegisterFoundOnAnotherPortIsAskedAbout) {
  const Pytajacy& p = GetParam();
  ASSERT_NO_FATAL_FAILURE(uruchom(kUklady[0]));
  ASSERT_TRUE(zorpisim::SetRegister(126, 1, Port(kNowyPort)));
  ASSERT_TRUE(zorpisim::SetRegisterValue("status", kStatus, Port(kNowyPort)));
  const bool ustawienia =
      p.pytanie == Pytanie::OdczytUstawien || p.pytanie == Pytanie::ZapisUstawien;
  if (ustawienia) {
    ASSERT_NO_FATAL_FAILURE(przygotujUstawienia());
  }
  TfUstawieniaKestrNowa* o = fUstawieniaKestrNowa;
  if (p.pytanie == Pytanie::ZapisUstawien) {
    // The window's settings read from register 1 where its line names it.
    o->show();
    kliknij(o->bOdczytZKasy);
    ASSERT_EQ(o->seNrKasy->Value(), 1) << testing::PrintToString(boxTexts());
  }
  ASSERT_NO_FATAL_FAILURE(wpiszPort(kNowyPort));
  ASSERT_EQ(readFile("KONFIG.TXT"), konfig);
  zorpisim::ClearCallLog();
  boxes.clear();
  odpowiedz(p.tak ? IDYES : IDNO);
  switch (p.pytanie) {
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
    case Pytanie::OdczytUstawien:
      o->show();
      kliknij(o->bOdczytZKasy);
      break;
    case Pytanie::ZapisUstawien:
      kliknij(o->bZapisDoKasy);
      break;
  }
  if (ustawienia) o->hide();
  SCOPED_TRACE(testing::PrintToString(boxTexts()));

  // Asked once; before it only a question the action asks before it reaches the register.
  std::vector<const MessageBoxRequest*> pytania;
  for (const MessageBoxRequest& b : boxes)
    if (b.text == kPrzeniesiona) pytania.push_back(&b);
  ASSERT_EQ(pytania.size(), 1u);
  EXPECT_EQ(pytania[0]->flags & (MB_YESNO | MB_DEFBUTTON2), unsigned(MB_YESNO | MB_DEFBUTTON2));
  // (The settings write reads its files first, and tells what it finds in them.)
  for (const MessageBoxRequest* b = boxes.data(); b != pytania[0] && !ustawienia; ++b)
    EXPECT_NE(b->flags & MB_YESNO, 0u) << b->text;
  std::vector<std::string> dalej;
  bool zapytana = false;
  for (const zorpisim::LoggedCall& c : zorpisim::LoggedCalls()) {
    EXPECT_NE(NrWywolania(c), 0) << c.function;
    if (PortWywolania(c) == 0) continue;
    EXPECT_EQ(PortWywolania(c), kNowyPort) << c.function;
    // The calls after the number was asked.
    if (c.function == "__ONrKasy")
      zapytana = true;
    else if (zapytana)
      dalej.push_back(c.function);
  }
  EXPECT_EQ(zorpisim::RegisterValue("number", Port(1)), "1");
  EXPECT_EQ(zorpisim::RegisterValue("number", Port(kNowyPort)), "1");
  if (p.tak) {
    std::string po = konfig;
    po.replace(po.find("COM1"), 4, "COM4");
    EXPECT_EQ(readFile("KONFIG.TXT"), po);
    if (p.pytanie != Pytanie::Numer && p.pytanie != Pytanie::Parametry) {
      EXPECT_FALSE(dalej.empty());
    }
    EXPECT_NE(W->StatusBar->PanelText(1).find("NR KASY: 1"), std::string::npos)
        << W->StatusBar->PanelText(1);
    EXPECT_EQ(W->StatusBar->PanelText(2), "COM4,  9600");
  } else {
    EXPECT_EQ(readFile("KONFIG.TXT"), konfig);
    EXPECT_EQ(pytania[0], &boxes.back());
    EXPECT_EQ(dalej, std::vector<std::string>{});
    EXPECT_EQ(W->StatusBar->PanelText(1).find("NR KASY: 1"), std::string::npos)
        << W->StatusBar->PanelText(1);
  }
}

// Two registers whose cables were swapped: each connect asks about its own register alone, and
// after two Yes each line names the port its register answers on.
TEST_F(NumerKasy, SwappedCablesAreTwoQuestions) {
  ASSERT_NO_FATAL_FAILURE(uruchom(kUklady[0]));
  for (int port : {1, 2})
    ASSERT_TRUE(zorpisim::SetRegisterValue("number", port == 1 ? "2" : "1", Port(port)));
  odpowiedz(IDYES);
  std::vector<std::string> pytania;
  for (int port : {2, 1}) {
    ASSERT_NO_FATAL_FAILURE(wpiszPort(port));
    boxes.clear();
    kliknij(W->KlawPolacz);
    SCOPED_TRACE(testing::PrintToString(boxTexts()));
    EXPECT_EQ(W->StatusBar->PanelText(0), "ON LINE");
    for (const MessageBoxRequest& b : boxes)
      if (b.flags & MB_YESNO) pytania.push_back(b.text.substr(0, b.text.find('.')));
  }
  EXPECT_EQ(pytania,
            (std::vector<std::string>{"Kasa na COM2 podała numer 1, który w pliku KONFIG",
                                      "Kasa na COM1 podała numer 2, który w pliku KONFIG"}));
  EXPECT_EQ(readFile("KONFIG.TXT"),
            kasy_na_portach::LiniaKasy(1, 2) + "\r\n" + kasy_na_portach::LiniaKasy(2, 1) + "\r\n");
}

std::vector<Pytajacy> Pytajacy_() {
  const std::pair<const char*, Pytanie> kCzynnosci[] = {{"Connect", Pytanie::Polaczenie},
                                                        {"NumberQuery", Pytanie::Numer},
                                                        {"Clock", Pytanie::Zegar},
                                                        {"DailyReport", Pytanie::RaportDobowy},
                                                        {"SaveParameters", Pytanie::Parametry},
                                                        {"GroupsRead", Pytanie::Grupy},
                                                        {"SettingsRead", Pytanie::OdczytUstawien},
                                                        {"SettingsWrite", Pytanie::ZapisUstawien}};
  std::vector<Pytajacy> w;
  for (const auto& [nazwa, pytanie] : kCzynnosci)
    for (bool tak : {false, true}) w.push_back({nazwa, pytanie, tak});
  return w;
}

INSTANTIATE_TEST_SUITE_P(Pytania, NumerInnejKasy, testing::ValuesIn(Pytajacy_()),
                         [](const testing::TestParamInfo<Pytajacy>& i) {
                           return std::string(i.param.nazwa) + (i.param.tak ? "_Yes" : "_No");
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
    EXPECT_NE(W->StatusBar->PanelText(1).find("NR KASY: " + std::to_string(kWolny)),
              std::string::npos)
        << W->StatusBar->PanelText(1);
  } else {
    EXPECT_EQ(zorpisim::RegisterValue("number", Port(2)), "2");
    EXPECT_EQ(readFile("KONFIG.TXT"), przed);
    EXPECT_FALSE(wywolano("__ZNrKasy"));
    // Every other setting went, and the last box says the number did not.
    EXPECT_TRUE(wywolano("__ZBajtMax"));
    EXPECT_TRUE(wywolano("__ZUstLAN"));
    EXPECT_EQ(boxes.back().text,
              "Zapisano ustawienia do kasy i plików z wyjątkiem numeru kasy: numer kasy nie "
              "został zapisany (nie wszystkie ustawienia zostały zapisane).");
    EXPECT_NE(W->StatusBar->PanelText(1).find("NR KASY: 2"), std::string::npos)
        << W->StatusBar->PanelText(1);
  }
}

// The settings window's read whose number question fails: that box alone, and no request for a
// register numbered 0.
TEST_F(NumerKasy, TheSettingsReadStopsAfterAFailedNumberQuestion) {
  ASSERT_NO_FATAL_FAILURE(uruchom(kUklady[0]));
  PrzygotujOknoUstawienKestrNowa();
  TfUstawieniaKestrNowa* o = fUstawieniaKestrNowa;
  ASSERT_NO_FATAL_FAILURE(wpiszPort(2));
  ASSERT_TRUE(zorpisim::FailNextCall(21, "__ONrKasy"));
  zorpisim::ClearCallLog();
  boxes.clear();
  o->show();
  kliknij(o->bOdczytZKasy);
  o->hide();
  SCOPED_TRACE(testing::PrintToString(boxTexts()));
  EXPECT_EQ(boxes.size(), 1u);
  int pytania = 0;
  for (const zorpisim::LoggedCall& c : zorpisim::LoggedCalls()) {
    EXPECT_NE(NrWywolania(c), 0) << c.function;
    if (NrWywolania(c) < 0) continue;
    EXPECT_EQ(c.function, "__ONrKasy");
    ++pytania;
  }
  EXPECT_EQ(pytania, 1);
  EXPECT_EQ(readFile("KONFIG.TXT"), konfig);
}

INSTANTIATE_TEST_SUITE_P(Odpowiedzi, NumerKasyUstawienia,
                         testing::Values(Okno::NumerZrodla, Okno::WolnyNie, Okno::WolnyTak),
                         [](const testing::TestParamInfo<Okno>& i) {
                           return std::string(kOkna[static_cast<int>(i.param)]);
                         });
