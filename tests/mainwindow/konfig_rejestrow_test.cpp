// KONFIG.TXT of a shop with several registers, each simulated on its own port: a connect, a
// failed refresh, the save of the connection's parameters and a modem disconnect change only the
// line of the register they reach, by the number it tells; every other line stays byte for byte.
#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "mainwindow/serwis_00.h"
#include "platform/messagebox.h"
#include "platform/sysutils.h"
#include "platform/textfile.h"
#include "tests/support/fixture.h"
#include "zorpi/simcontrol.h"

namespace {

struct KasaNaPorcie {
  int nr, port;
};

struct Ksztalt {
  const char* nazwa;
  std::vector<KasaNaPorcie> kasy;  // simulated registers, in the order of their lines
  std::string dopisek;             // a line of a register no port answers for, kept too
  const char* koniecLinii;         // "\r\n" or "\n"
};

enum class Czynnosc { Polaczenie, NieudaneOdswiezenie, ZapisParametrow, Rozlaczenie };

struct PrzypadekKonfigu {
  Ksztalt ksztalt;
  Czynnosc czynnosc;
};

const char* const kCzynnosci[] = {"ConnectToEach", "FailedRefresh", "SaveParameters",
                                  "ModemDisconnect"};

void PrintTo(const PrzypadekKonfigu& p, std::ostream* os) {
  *os << p.ksztalt.nazwa << "/" << kCzynnosci[static_cast<int>(p.czynnosc)];
}
std::string NazwaPrzypadkuKonfigu(const testing::TestParamInfo<PrzypadekKonfigu>& i) {
  return std::string(i.param.ksztalt.nazwa) + "_" + kCzynnosci[static_cast<int>(i.param.czynnosc)];
}

std::string LiniaKasy(const KasaNaPorcie& k) {
  return "$" + std::to_string(k.nr) + "\tCOM" + std::to_string(k.port) + ":9600:MUX0:1\t5\tNelbo";
}
std::string Telefon(const KasaNaPorcie& k) {
  return "55" + std::to_string(k.nr);
}

int NumerLinii(const std::string& l) {
  if (l.size() < 2 || l[0] != '$') return -1;
  return std::atoi(l.c_str() + 1);
}

class KonfigRejestrow : public ProgramTest, public testing::WithParamInterface<PrzypadekKonfigu> {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    const Ksztalt& k = GetParam().ksztalt;
    for (const KasaNaPorcie& kasa : k.kasy) {
      ASSERT_TRUE(zorpisim::SetRegister(126, kasa.nr, "COM" + std::to_string(kasa.port)));
      ASSERT_TRUE(zorpisim::SetRegister(126, kasa.nr, "MODEM-" + Telefon(kasa)));
      ASSERT_TRUE(zorpisim::SetRegisterValue("link", "1", "MODEM-" + Telefon(kasa)));
    }
    for (const KasaNaPorcie& kasa : k.kasy) plik += LiniaKasy(kasa) + k.koniecLinii;
    if (!k.dopisek.empty()) plik += k.dopisek + k.koniecLinii;
    writeFile("KONFIG.TXT", plik);
    startProgram();
    W = OknoGlowne;
    W->show();  // clicks reach shown controls only
    W->FormActivate(W);
  }

  // The user types the port into the page's field and clicks the connect button.
  void polaczPrzezPort(int port) {
    QTest::mouseClick(W->sePortSzeregowy, Qt::LeftButton);
    QTest::keyClick(W->sePortSzeregowy, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(W->sePortSzeregowy, QString::number(port));
    QTest::keyClick(W->sePortSzeregowy, Qt::Key_Tab);
    ASSERT_EQ(W->sePortSzeregowy->Value(), port);
    kliknij(W->KlawPolacz);
  }
  void polaczModemem(const KasaNaPorcie& k) {
    W->GrupaMux->setItemIndex(2);
    W->LiniaNrTel->setFocus();
    QTest::keyClick(W->LiniaNrTel, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(W->LiniaNrTel, QString::fromStdString(Telefon(k)));
    kliknij(W->KlawPolacz);
  }
  static void kliknij(QWidget* przycisk) { QTest::mouseClick(przycisk, Qt::LeftButton); }

  std::vector<std::string> linie() { return SplitTextLines(readFile("KONFIG.TXT")); }
  // Every line of the file as it was before that is not the register's own line of the kind of
  // connection reached is there, byte for byte (its line end aside), and no line more than the
  // register's own.
  void inneLinieBezZmian(int nr, const std::string& przed, bool modem = false) {
    const auto wlasna = [nr, modem](const std::string& l) {
      return NumerLinii(l) == nr && (l.find(":MUX2:") != std::string::npos) == modem;
    };
    const std::vector<std::string> teraz = linie();
    int wlasne = 0;
    for (const std::string& l : teraz) wlasne += wlasna(l);
    EXPECT_EQ(wlasne, 1) << "the register's own line";
    size_t inne = 0;
    for (const std::string& l : SplitTextLines(przed)) {
      if (wlasna(l)) continue;
      ++inne;
      EXPECT_NE(std::find(teraz.begin(), teraz.end(), l), teraz.end())
          << "lost: " << l.substr(0, 60);
    }
    EXPECT_EQ(teraz.size(), inne + 1);
  }

  std::string plik;
  TOknoGlowne* W = nullptr;
};

const Ksztalt kKsztalty[] = {
    {"Registers1And2", {{1, 1}, {2, 2}}, "", "\r\n"},
    {"Registers2And3", {{2, 2}, {3, 3}}, "", "\r\n"},
    {"ALongLine",
     {{1, 1}, {2, 2}},
     "$9\tCOM9:9600:MUX0:1\t5\tNelbo\tdopisek " + std::string(5000, 'x'),
     "\r\n"},
    {"LineFeedsOnly", {{1, 1}, {2, 2}}, "", "\n"},
};

std::vector<PrzypadekKonfigu> PrzypadkiKonfigu() {
  std::vector<PrzypadekKonfigu> w;
  for (const Ksztalt& k : kKsztalty)
    for (Czynnosc c : {Czynnosc::Polaczenie, Czynnosc::NieudaneOdswiezenie,
                       Czynnosc::ZapisParametrow, Czynnosc::Rozlaczenie})
      w.push_back({k, c});
  return w;
}

}  // namespace

TEST_P(KonfigRejestrow, OnlyTheLineOfTheRegisterReachedChanges) {
  const PrzypadekKonfigu& p = GetParam();
  if (p.czynnosc == Czynnosc::ZapisParametrow) {
    // Before any connect the page holds the parameters of the register whose line it was filled
    // from: the save is that register's.
    const KasaNaPorcie& pierwsza = p.ksztalt.kasy.front();
    ASSERT_EQ(W->sePortSzeregowy->Value(), pierwsza.port);
    kliknij(W->Button2);
    inneLinieBezZmian(pierwsza.nr, plik);
  }
  // The registers one after another, as the user goes round the shop.
  for (const KasaNaPorcie& k : p.ksztalt.kasy) {
    SCOPED_TRACE("register " + std::to_string(k.nr));
    const std::string przed = readFile("KONFIG.TXT");
    if (p.czynnosc == Czynnosc::Rozlaczenie) {
      polaczModemem(k);
    } else {
      polaczPrzezPort(k.port);
    }
    ASSERT_EQ(W->StatusBar->PanelText(0), "ON LINE") << ::testing::PrintToString(boxTexts());
    ASSERT_NE(W->StatusBar->PanelText(1).find("NR KASY: " + std::to_string(k.nr)),
              std::string::npos);
    inneLinieBezZmian(k.nr, przed, p.czynnosc == Czynnosc::Rozlaczenie);
    const std::string poPolaczeniu = readFile("KONFIG.TXT");
    switch (p.czynnosc) {
      case Czynnosc::Polaczenie:
        break;
      case Czynnosc::NieudaneOdswiezenie: {
        ASSERT_TRUE(zorpisim::FailNextCall(21, "__X000012X"));
        kliknij(W->bOdswiez);
        EXPECT_EQ(W->StatusBar->PanelText(0), "OFF LINE");
        EXPECT_EQ(readFile("KONFIG.TXT"), poPolaczeniu);
        break;
      }
      case Czynnosc::ZapisParametrow:
        kliknij(W->Button2);
        inneLinieBezZmian(k.nr, przed);
        break;
      case Czynnosc::Rozlaczenie:
        kliknij(W->bRozlacz);
        EXPECT_EQ(boxTexts().back(), "Rozłączono połączenie modemowe");
        inneLinieBezZmian(k.nr, przed, true);
        // Back to the direct line for the next register.
        W->GrupaMux->setItemIndex(0);
        break;
    }
    // What the connect wrote reaches the register again, and only that one.
    for (const std::string& l : linie()) {
      if (NumerLinii(l) == k.nr && p.czynnosc != Czynnosc::Rozlaczenie) {
        EXPECT_EQ(l.substr(0, l.find(':')),
                  "$" + std::to_string(k.nr) + "\tCOM" + std::to_string(k.port));
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Ksztalty, KonfigRejestrow, testing::ValuesIn(PrzypadkiKonfigu()),
                         NazwaPrzypadkuKonfigu);

namespace {
class KonfigPelnyDysk : public ProgramTest {};
}  // namespace

// A disk that fills while KONFIG.TXT is written during a connect: the file stays as it was,
// another register's long line included, and the connect fails.
TEST_F(KonfigPelnyDysk, AFullDiskLeavesKonfigAsItWas) {
  const std::string plik = "$1\tCOM1:9600:MUX0:1\t5\tNelbo\r\n$9\tCOM9:9600:MUX0:1\t5\tNelbo\t" +
                           std::string(5000, 'x') + "\r\n";
  ASSERT_TRUE(zorpisim::SetRegister(126, 2, "COM1"));
  writeFile("KONFIG.TXT", plik);
  startProgram();
  OknoGlowne->show();
  OknoGlowne->FormActivate(OknoGlowne);
  {
    FileSizeLimit limit(4000);
    QTest::mouseClick(OknoGlowne->KlawPolacz, Qt::LeftButton);
  }
  EXPECT_EQ(readFile("KONFIG.TXT"), plik);
  EXPECT_EQ(OknoGlowne->StatusBar->PanelText(0), "OFF LINE");
  EXPECT_FALSE(boxes.empty());
}

namespace {
// Lines of one number and different kinds of connection: a register reached one way gets or
// updates its line of that kind, first among its number's lines (the library reaches a number
// through its first line), and every other line stays byte for byte.
const char* const kSzeregowa1 = "$1\tCOM1:9600:MUX0:1\t5\tNelbo";
const char* const kModem551 = "$1\tCOM1:9600:MUX2:1\t5\tNelbo\tT551:TRAMSOLD:10:20:3";
const char* const kSzeregowa2 = "$2\tCOM2:9600:MUX0:1\t5\tNelbo";

struct PrzypadekRodzaju {
  const char* nazwa;
  std::vector<std::string> przed;                 // KONFIG.TXT's lines
  std::vector<std::pair<std::string, int>> kasy;  // simulated registers: connection, number
  bool modem;                                     // reached by modem, else by port 1
  const char* telefon;                            // the phone typed
  std::vector<std::string> po;                    // KONFIG.TXT's lines after the connect
};
void PrintTo(const PrzypadekRodzaju& p, std::ostream* os) {
  *os << p.nazwa;
}

class KonfigRodzajow : public ProgramTest, public testing::WithParamInterface<PrzypadekRodzaju> {};

const PrzypadekRodzaju kRodzaje[] = {
    // A register behind modem 552 answers 1, the number of the serial register on COM1.
    {"ModemAnswersASerialLinesNumber",
     {kSzeregowa1, kSzeregowa2},
     {{"COM1", 1}, {"COM2", 2}, {"MODEM-552", 1}},
     true,
     "552",
     {"$1\tCOM1:9600:MUX2:1\t5\tNelbo\tT552:TRAMSOLD:50:10:3", kSzeregowa1, kSzeregowa2}},
    // The register on COM1 answers 1, the number of the register behind modem 551.
    {"SerialAnswersAModemLinesNumber",
     {kModem551, kSzeregowa2},
     {{"COM1", 1}, {"COM2", 2}, {"MODEM-551", 1}},
     false,
     "",
     {kSzeregowa1, kModem551, kSzeregowa2}},
    // One register with both lines, reached the other way than its first line.
    {"BothLinesSerialFirst",
     {kSzeregowa1, kModem551, kSzeregowa2},
     {{"COM1", 1}, {"COM2", 2}, {"MODEM-551", 1}},
     true,
     "551",
     {kModem551, kSzeregowa1, kSzeregowa2}},
    {"BothLinesModemFirst",
     {kModem551, kSzeregowa1, kSzeregowa2},
     {{"COM1", 1}, {"COM2", 2}, {"MODEM-551", 1}},
     false,
     "",
     {kSzeregowa1, kModem551, kSzeregowa2}},
};

// The first line of the number the call's request names, as the call saw KONFIG.TXT.
std::string LiniaWywolania(const zorpisim::LoggedCall& c) {
  int nr = -1;
  const std::vector<std::string>* konfig = nullptr;
  for (const auto& [nazwa, l] : c.files) {
    if (UpperCase(nazwa).find("KONFIG") != std::string::npos)
      konfig = &l;
    else if (!l.empty() && l[0].size() > 1 && l[0][0] == '#')
      nr = std::atoi(l[0].c_str() + 1);
  }
  if (nr < 0 || !konfig) return {};
  for (const std::string& l : *konfig)
    if (NumerLinii(l) == nr) return l;
  return {};
}
}  // namespace

TEST_P(KonfigRodzajow, ALineOfAnotherKindIsNeverReplaced) {
  const PrzypadekRodzaju& p = GetParam();
  for (const auto& [polaczenie, nr] : p.kasy) {
    ASSERT_TRUE(zorpisim::SetRegister(126, nr, polaczenie));
    ASSERT_TRUE(zorpisim::SetRegisterValue("link", "1", polaczenie));
  }
  std::string plik;
  for (const std::string& l : p.przed) plik += l + "\r\n";
  writeFile("KONFIG.TXT", plik);
  startProgram();
  TOknoGlowne* W = OknoGlowne;
  W->show();
  W->FormActivate(W);
  // Leaving a field is told to an active window only.
  W->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(W));
  W->GrupaMux->setItemIndex(p.modem ? 2 : 0);
  if (p.modem) {
    QTest::mouseClick(W->LiniaNrTel, Qt::LeftButton);
    QTest::keyClick(W->LiniaNrTel, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(W->LiniaNrTel, p.telefon);
    QTest::keyClick(W->LiniaNrTel, Qt::Key_Tab);
  }
  zorpisim::ClearCallLog();
  QTest::mouseClick(W->KlawPolacz, Qt::LeftButton);
  SCOPED_TRACE(testing::PrintToString(boxTexts()));

  EXPECT_EQ(W->StatusBar->PanelText(0), "ON LINE");
  for (const MessageBoxRequest& b : boxes) EXPECT_EQ(b.flags & MB_YESNO, 0u) << b.text;
  std::string po;
  for (const std::string& l : p.po) po += l + "\r\n";
  EXPECT_EQ(readFile("KONFIG.TXT"), po);
  // Every call reached the register the page shows, by the line of its kind.
  const std::string rodzaj = p.modem ? ":MUX2:" : ":MUX0:";
  for (const zorpisim::LoggedCall& c : zorpisim::LoggedCalls()) {
    const std::string l = LiniaWywolania(c);
    if (l.empty()) continue;
    EXPECT_NE(l.find(rodzaj), std::string::npos) << c.function << " " << l;
    if (p.modem) {
      EXPECT_NE(l.find(std::string("T") + p.telefon + ":"), std::string::npos) << c.function;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Rodzaje, KonfigRodzajow, testing::ValuesIn(kRodzaje),
                         [](const testing::TestParamInfo<PrzypadekRodzaju>& i) {
                           return std::string(i.param.nazwa);
                         });
