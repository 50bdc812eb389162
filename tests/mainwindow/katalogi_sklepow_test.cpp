// Two shops, each a data directory with its own KONFIG.TXT and its own register on its own port,
// in one session: a change of the data directory by the working-directory window takes the new
// directory's connection, so every send of a directory reaches its own register only.
#include <gtest/gtest.h>

#include <QTest>
#include <string>
#include <vector>

#include "devicelink/s_komunik.h"
#include "editors/s_e_gru.h"
#include "editors/s_e_wyb_okno.h"
#include "mainwindow/serwis_00.h"
#include "platform/fileutils.h"
#include "settings/fchangedir.h"
#include "tests/support/fixture.h"
#include "zorpi/simcontrol.h"

namespace {

struct Sklep {
  std::string katalog;
  int port;
  std::string litera;  // what its groups and goods are named by
};

std::string Konfig(int port) {
  return "$1\tCOM" + std::to_string(port) + ":9600:MUX0:1\t5\tNelbo\r\n";
}
std::string PortSklepu(int port) {
  return "COM" + std::to_string(port);
}

class KatalogiSklepow : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    A = {dataDir(), 1, "A"};
    B = {dataDir() + "/sklepB", 2, "B"};
    ASSERT_TRUE(CreateDir(B.katalog));
    for (const Sklep* s : {&A, &B}) {
      ASSERT_TRUE(zorpisim::SetRegister(126, 1, PortSklepu(s->port)));
      writeFile(s->katalog + "/KONFIG.TXT", Konfig(s->port));
      writeFile(s->katalog + "/grupa.txt", "#1\r\n#\r\n#\r\n$5\tGRUPA" + s->litera + "\r\n");
      writeFile(s->katalog + "/TOWARY.TXT",
                "#1\r\n#\r\n#\r\n$00001\tTOWAR" + s->litera + std::string(28, ' ') +
                    "\t1\t1\t0\t1\t0\t0000000000000\t150\t0\t0\t0\t0\t1\t0\r\n");
    }
    start(A);
  }

  void start(const Sklep& s) {
    startProgram({s.katalog});
    W = OknoGlowne;
    W->show();
    W->FormActivate(W);
  }
  void restart(const Sklep& s) {
    Application->ReleaseForms();
    ResetProgramState();
    start(s);
  }
  static void kliknij(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

  // "Zmień" on the connection page, the directory chosen in the window, its "Zmień".
  void doKatalogu(const Sklep& s) {
    modalAnswers.push_back([&s](TForm&) {
      fChangeDirectory->show();
      fChangeDirectory->UstawKatalog(s.katalog);
      kliknij(fChangeDirectory->bZmien);
      fChangeDirectory->hide();
      return fChangeDirectory->ModalResult();
    });
    kliknij(W->SpeedButton1);
    ASSERT_EQ(GetCurrentDir(), s.katalog);
  }
  void polacz() {
    kliknij(W->KlawPolacz);
    ASSERT_EQ(W->StatusBar->PanelText(0), "ON LINE") << ::testing::PrintToString(boxTexts());
  }
  // The groups window's "ZAPIS do kasy".
  void grupyDoKasy() {
    modalAnswers.push_back([](TForm&) {
      kliknij(OknoEdGrup->bZapisDoKasy);
      return mrCancel;
    });
    kliknij(W->bEdycjaGrupy);
  }
  // The goods window's "ZAPIS CAŁKOWITY całej bazy do kasy".
  void towaryDoKasy() {
    modalAnswers.push_back([](TForm&) {
      OknoWyborTowaru->show();
      kliknij(OknoWyborTowaru->bZapisCalkowity);
      return mrCancel;
    });
    kliknij(W->bEdycjaTowar);
  }
  // The register of the port holds the shop's groups and goods and no other shop's.
  void kasaSklepu(const Sklep& s, const Sklep& inny) {
    const auto ma = [](const std::vector<std::string>& linie, const std::string& tekst) {
      for (const std::string& l : linie)
        if (l.find(tekst) != std::string::npos) return true;
      return false;
    };
    const auto grupy = zorpisim::StoredLines("grupa", PortSklepu(s.port));
    const auto towary = zorpisim::StoredLines("towary", PortSklepu(s.port));
    EXPECT_TRUE(ma(grupy, "GRUPA" + s.litera)) << PortSklepu(s.port);
    EXPECT_FALSE(ma(grupy, "GRUPA" + inny.litera)) << PortSklepu(s.port);
    EXPECT_TRUE(ma(towary, "TOWAR" + s.litera)) << PortSklepu(s.port);
    EXPECT_FALSE(ma(towary, "TOWAR" + inny.litera)) << PortSklepu(s.port);
  }
  void stronaSklepu(const Sklep& s) {
    EXPECT_EQ(W->eBiezacyKatalog->Text(), s.katalog);
    EXPECT_EQ(W->sePortSzeregowy->Value(), s.port);
    // Not connected: the bar names the directory's register.
    EXPECT_EQ(W->StatusBar->PanelText(0), "OFF LINE");
    EXPECT_EQ(W->StatusBar->PanelText(1), "NR KASY: 1");
    EXPECT_EQ(W->StatusBar->PanelText(2), PortSklepu(s.port) + ",  9600");
    EXPECT_FALSE(W->tsStatus->TabVisible());
    EXPECT_TRUE(W->tsDane->TabVisible());
  }

  Sklep A, B;
  TOknoGlowne* W = nullptr;
};

}  // namespace

// Shop A connected, then B chosen, connected and sent to; back in A its sends go to A's register
// without a new connect, as they would after a start in A.
TEST_F(KatalogiSklepow, EachDirectorysSendsReachItsOwnRegister) {
  polacz();
  for (int runda = 0; runda < 2; ++runda) {
    SCOPED_TRACE(runda);
    doKatalogu(B);
    stronaSklepu(B);
    if (runda == 0) polacz();
    grupyDoKasy();
    towaryDoKasy();
    doKatalogu(A);
    stronaSklepu(A);
    grupyDoKasy();
    towaryDoKasy();
    kasaSklepu(A, B);
    kasaSklepu(B, A);
    EXPECT_EQ(readFile(A.katalog + "/KONFIG.TXT").find("COM2"), std::string::npos);
    EXPECT_EQ(readFile(B.katalog + "/KONFIG.TXT").find("COM1"), std::string::npos);
  }
  // A start in each directory connects its own register.
  for (const Sklep* s : {&A, &B}) {
    restart(*s);
    ASSERT_EQ(W->sePortSzeregowy->Value(), s->port);
    polacz();
    EXPECT_EQ(W->StatusBar->PanelText(2), PortSklepu(s->port) + ",  9600");
  }
}
