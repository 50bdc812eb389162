// The list windows' reads from the register after the user typed the port of a register that
// does not tell its number: the read ends with the one box of the failed question, no request
// goes out without a register and nothing is asked again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <functional>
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
#include "tests/mainwindow/kasy_na_portach_support.h"
#include "tests/support/fixture.h"
#include "zorpi/simcontrol.h"

namespace {

struct OdczytListy {
  const char* nazwa;
  // The window shown on the read's page; gives its read button.
  std::function<TButton*()> otworz;
};

TButton* Pokazany(TForm* f, TButton* b) {
  f->Show();
  QApplication::processEvents();
  return b;
}
TButton* NaStronieRodzajow(TTabSheet* s, TButton* b) {
  fRodzaje->PageControl1->setActivePage(s);
  return Pokazany(fRodzaje, b);
}

const OdczytListy kOdczyty[] = {
    {"Groups", [] { return Pokazany(OknoEdGrup, OknoEdGrup->bOdczytZKasy); }},
    {"Units", [] { return Pokazany(OknoEdJednost, OknoEdJednost->bOdczytZKasy); }},
    {"Adverts", [] { return Pokazany(fTekstyReklamowe, fTekstyReklamowe->bOdczytZKasy); }},
    {"DiscountCard", [] { return Pokazany(OknoKartaRabatowa, OknoKartaRabatowa->bOdczytZKasy); }},
    {"CashierKinds", [] { return NaStronieRodzajow(fRodzaje->tsRodzaje, fRodzaje->bOdczytZKasy); }},
    {"Cashiers", [] { return NaStronieRodzajow(fRodzaje->tsKasjerzy, fRodzaje->Button2); }},
    {"CashierMessages", [] { return Pokazany(fWiadomosci, fWiadomosci->bOdczytZKasy); }},
    {"Keys", [] { return Pokazany(OknoEdKlawTow, OknoEdKlawTow->bOdczytKasa); }},
};

// With a connect to the register the page was filled with before the port was typed, or none.
struct Przypadek {
  OdczytListy odczyt;
  bool polaczenie;
};
void PrintTo(const Przypadek& p, std::ostream* os) {
  *os << p.odczyt.nazwa << (p.polaczenie ? "_Connected" : "_NotConnected");
}
std::vector<Przypadek> Przypadki() {
  std::vector<Przypadek> w;
  for (const OdczytListy& o : kOdczyty)
    for (bool polaczenie : {true, false}) w.push_back({o, polaczenie});
  return w;
}

class ListyBezNumeru : public ProgramTest, public testing::WithParamInterface<Przypadek> {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    std::string plik;
    for (int nr : {1, 2}) {
      ASSERT_TRUE(zorpisim::SetRegister(126, nr, kasy_na_portach::Port(nr)));
      plik += kasy_na_portach::LiniaKasy(nr, nr) + "\r\n";
    }
    writeFile("KONFIG.TXT", plik);
    startProgram();
    W = OknoGlowne;
    W->show();  // clicks reach shown controls only
    W->FormActivate(W);
  }
  void TearDown() override {
    for (TForm* f :
         std::initializer_list<TForm*>{OknoEdGrup, OknoEdJednost, fTekstyReklamowe,
                                       OknoKartaRabatowa, fRodzaje, fWiadomosci, OknoEdKlawTow})
      if (f && f->isVisible()) f->Hide();
    QApplication::processEvents();
    ProgramTest::TearDown();
  }
  TOknoGlowne* W = nullptr;
};

}  // namespace

TEST_P(ListyBezNumeru, OneBoxAndNoRequestWithoutARegister) {
  if (GetParam().polaczenie) {
    QTest::mouseClick(W->KlawPolacz, Qt::LeftButton);
    ASSERT_EQ(W->StatusBar->PanelText(0), "ON LINE") << testing::PrintToString(boxTexts());
  }
  W->pcGlowna->setActivePage(W->tsKomunikacja);
  ASSERT_NO_FATAL_FAILURE(kasy_na_portach::WpiszPort(*W, 2));
  const std::string konfig = readFile("KONFIG.TXT");
  TButton* odczyt = GetParam().odczyt.otworz();
  zorpisim::ClearCallLog();
  boxes.clear();
  ASSERT_TRUE(zorpisim::FailNextCall(21, "__ONrKasy"));

  QTest::mouseClick(odczyt, Qt::LeftButton);

  // Calls that name a register; none names none.
  std::vector<std::string> wywolania;
  for (const zorpisim::LoggedCall& c : zorpisim::LoggedCalls()) {
    EXPECT_NE(kasy_na_portach::NrWywolania(c), 0) << c.function << " without a register";
    if (kasy_na_portach::PortWywolania(c) != 0) wywolania.push_back(c.function);
  }
  EXPECT_EQ(wywolania, std::vector<std::string>{"__ONrKasy"});
  ASSERT_EQ(boxes.size(), 1u) << testing::PrintToString(boxTexts());
  EXPECT_NE(boxes[0].text.find("TIMEOUT ODBIERANIA"), std::string::npos) << boxes[0].text;
  EXPECT_EQ(readFile("KONFIG.TXT"), konfig);
}

INSTANTIATE_TEST_SUITE_P(Okna, ListyBezNumeru, testing::ValuesIn(Przypadki()),
                         [](const testing::TestParamInfo<Przypadek>& i) {
                           return std::string(i.param.odczyt.nazwa) +
                                  (i.param.polaczenie ? "_Connected" : "_NotConnected");
                         });
