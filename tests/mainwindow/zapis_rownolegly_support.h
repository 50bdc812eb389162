/*
 * Sets up each parallel-write test: the program is started on its parallel-write page with a
 * three-goods file, simulated registers of type 126 answer on COM1 to COM4, and TMPDIR points at a
 * folder of the test's own so the library copies made there can be listed and removed. Tests fill
 * grid rows with wiersz, press a button, then read each row's state column, the thread log lines
 * and the data directory. kontrolkiOddane checks that the run handed the controls back. SetUp must
 * run before any helper, since W and tmp_ are set there.
 */
#pragma once
// The parallel-write page of a started program, with simulated registers on COM1 to COM4 and the
// library copies' temporary folder under the test's own eyes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "devicelink/s_ozk.h"
#include "devicelink/stan_programu.h"
#include "devicelink/watek_obslugi_komunikatow.h"
#include "devicelink/zapis_rownolegly.h"
#include "extgrid/ExtGrid.h"
#include "extgrid/attachments.h"
#include "mainwindow/serwis_00.h"
#include "platform/memo.h"
#include "tests/support/fixture.h"
#include "tests/zorpi/zorpi_test_util.h"
#include "zorpi/simcontrol.h"

class ZapisRownoleglyTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    // These flags and counters live outside the fixture, so values left by an earlier test would
    // otherwise carry into this one.
    for (auto& f : WatekWTrakcieObslugi_) f = false;
    Licznik1 = Licznik2 = Licznik3 = Licznik4 = 0;
    const char* tmp = std::getenv("TMPDIR");
    // Whether TMPDIR existed is kept apart from its value, so TearDown can unset it rather than
    // leave it set to an empty string.
    if (tmp) staryTmp_ = tmp, mialTmp_ = true;
    tmp_ = dataDir() + "-tmp";
    std::filesystem::create_directories(tmp_);
    ::setenv("TMPDIR", tmp_.c_str(), 1);
    startProgram();
    W = OknoGlowne;
    W->pcGlowna->setActivePage(W->tsZapisRownolegly);
    writeFile("towary.txt", PlikTowarow());
    for (int n = 1; n <= 4; ++n) zorpisim::SetRegister(126, n, "COM" + std::to_string(n));
    // Calls made while the program started are dropped, so LoggedCalls holds only what the test
    // itself caused.
    zorpisim::ClearCallLog();
  }

  void TearDown() override {
    if (mialTmp_)
      ::setenv("TMPDIR", staryTmp_.c_str(), 1);
    else
      ::unsetenv("TMPDIR");
    std::error_code ec;
    std::filesystem::remove_all(tmp_, ec);
    ProgramTest::TearDown();
  }

  static std::vector<std::string> Towary() {
    return {GoodsLine(1, "CHLEB"), GoodsLine(2, "MAS\x9DO", 2, 599) /* MASŁO in 852 */,
            GoodsLine(3, "MLEKO")};
  }
  static std::string PlikTowarow() {
    std::string s = "#1\r\n#\r\n#\r\n";
    for (const auto& l : Towary()) s += l + "\r\n";
    return s;
  }

  // One row of the grid; an empty port leaves the row without one.
  void wiersz(int r, const std::string& nr, const std::string& port, const std::string& szybkosc,
              bool zapis = true) {
    W->esgZapis->SetCellEx(1, r, nr);
    W->esgZapis->SetCellEx(2, r, port);
    W->esgZapis->SetCellEx(3, r, szybkosc);
    W->esgZapis->SetCheckBoxState(5, r, zapis);
  }

  // Column 6 holds the row's result text, for example OK, BŁĄD24, or empty when the row did not
  // run.
  std::string stan(int r) { return W->esgZapis->GetCellEx(6, r); }
  std::vector<std::string> log() const {
    std::vector<std::string> l;
    for (int i = 0; i < W->mStan->Lines().Count(); ++i) l.push_back(W->mStan->Lines()[i]);
    return l;
  }
  // The log lines of one thread, in their order.
  std::vector<std::string> logWatku(int n) const {
    std::vector<std::string> l;
    const std::string p = "Wątek " + std::to_string(n);
    for (const auto& s : log())
      if (s.rfind(p, 0) == 0) l.push_back(s);
    return l;
  }

  // Every file of the data directory with its bytes.
  static std::map<std::string, std::string> pliki(const std::string& dir = ".") {
    std::map<std::string, std::string> m;
    // Only the top level is walked, and entries are keyed by bare file name.
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
      std::string b;
      zorpisim::ReadBytes(e.path().string(), b);
      m[e.path().filename().string()] = b;
    }
    return m;
  }
  std::map<std::string, std::string> kopieBiblioteki() const {
    std::map<std::string, std::string> m;
    for (const auto& e : std::filesystem::recursive_directory_iterator(tmp_))
      m[e.path().string()] = "";
    return m;
  }

  void kontrolkiOddane() const {
    EXPECT_TRUE(W->bZapisz->Enabled());
    EXPECT_TRUE(W->bWykryj->Enabled());
    for (TTabSheet* ts : {W->tsKomunikacja, W->tsStatus, W->tsDane, W->tsEdycja})
      EXPECT_TRUE(ts->isEnabled()) << ts->Name();
    EXPECT_FALSE(WatekWTrakcieObslugi);
    EXPECT_FALSE(ZapisRownoleglyTrwa);
    EXPECT_FALSE(WlaczKomunikaty);
  }

  TOknoGlowne* W = nullptr;
  std::string tmp_;

 private:
  std::string staryTmp_;
  bool mialTmp_ = false;
};
